/*
 * Runs small developer scenes on the test runtime and checks what their scripts do. The first
 * group loads a level holding a WeaponTest script, sends keys through PressKeys and reads the
 * weapon count from whichever WeaponManager the scene then holds. The second builds a sphere body,
 * a kinematic box and a ReactiveCollisionEnterTest script, steps the runtime, and reads
 * velocities, captured log lines and observers. A scene has to be registered before it is loaded,
 * and the script's fields are filled while it is being built. The last test looks types up by
 * name.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_colliders.h"
#include "engine/rx/contact_observers.h"
#include "engine/services/case_name.h"
#include "game/devtools/devtools_scenes.h"
#include "game/devtools/empty_test_scripts.h"
#include "game/devtools/reactive_collision_enter_test.h"
#include "game/devtools/weapon_test.h"
#include "game/weapons/weapon_manager.h"

namespace {

using engine::Key;

class WeaponTestScript : public DevtoolsTest {
protected:
    void SetUp() override {
        RegisterFirstLevel("KeysLevel", [](engine::Scene&) {
            engine::GameObject::Create("Keys")->AddComponent<WeaponTest>();
        });
        Load("KeysLevel");
    }
    // Searches the scene at each call, so a pointer kept from before a Destroy may no longer be
    // the current group.
    static WeaponManager* Group() { return engine::FindObjectOfType<WeaponManager>(); }
};

struct KeysCase {
    std::string name;
    // The keys that go down, one frame each.
    std::vector<std::vector<Key>> frames;
    int slots;
};

class WeaponTestKeys : public WeaponTestScript, public ::testing::WithParamInterface<KeysCase> {};

TEST_P(WeaponTestKeys, GrowOrShrinkTheGroupInTheSlingshot) {
    ASSERT_EQ(Group()->WeaponCount(), 1);
    for (const auto& keys : GetParam().frames)
        PressKeys(keys);
    EXPECT_EQ(Group()->WeaponCount(), GetParam().slots);
}

// The group starts at 1. A then S gives 1 + 30 - 2 = 29, but both in one frame give 31, so S is
// ignored beside A. The empty frames after an A leave 31: the add does not repeat without a new
// press.
const KeysCase kKeysCases[] = {
    {"NoKeyChangesNothing", {{}, {Key::D}}, 1},
    {"AAddsThirty", {{Key::A}}, 31},
    {"SAfterATakesTwo", {{Key::A}, {Key::S}}, 29},
    {"AAndSInOneFrameOnlyAdd", {{Key::S, Key::A}}, 31},
    {"HeldKeysActOncePerPress", {{Key::A}, {}, {}}, 31},
};
INSTANTIATE_TEST_SUITE_P(Keys, WeaponTestKeys, ::testing::ValuesIn(kKeysCases), CaseName());

TEST_F(WeaponTestScript, FindsTheNextGroupOnceTheFlownOneHasGone) {
    WeaponManager* flown = Group();
    WeaponManager::OnWeaponHitCompleted.Raise();
    engine::Destroy(flown);
    // The next group is looked up after a whole frame has run past the Destroy.
    m_Runtime.Step(kFrame);
    WeaponManager* next = Group();
    ASSERT_NE(next, nullptr);
    ASSERT_NE(next, flown);

    PressKeys({Key::A});
    EXPECT_EQ(next->WeaponCount(), 31);
}

TEST_F(WeaponTestScript, WithNoGroupInTheSceneTheKeysDoNothing) {
    engine::Destroy(Group());
    m_Runtime.Step(kFrame);
    ASSERT_EQ(Group(), nullptr);
    PressKeys({Key::A});
    PressKeys({Key::S});
    // The message is evaluated on failure alone, when the list has an element, so front() is not
    // called on an empty vector.
    EXPECT_TRUE(m_Errors.empty()) << m_Errors.front();
}

// A body pushed along x towards a box, with the log captured.
class ReactiveCollisionScript : public GameTest {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    ReactiveCollisionScript() {
        engine::Debug::SetSink([this](int level, std::string_view message) {
            // Messages of another level are dropped, so they cannot become the first entry a test
            // compares.
            if (level == 0)
                m_Log.emplace_back(message);
        });
    }
    // Made in one go, so that the script wakes with its bodies set.
    void Build(float speedX) {
        // The builder runs inside LoadSceneNow below, so m_Bullet and m_Cube are set once Build
        // returns.
        engine::SceneManager::Register("Contacts", [this, speedX](engine::Scene&, std::string&) {
            engine::GameObject* bullet = engine::GameObject::Create("Bullet");
            // The sphere's edge starts at x = -1.75 and the box's near face is at -0.5, a gap of
            // 1.25.
            bullet->GetTransform()->SetPosition({-2.0f, 0.0f, 0.0f});
            bullet->AddComponent<engine::SphereCollider>()->SetRadius(0.25f);
            m_Bullet = bullet->AddComponent<engine::Rigidbody>();
            m_Bullet->SetUseGravity(false);

            m_Cube = engine::GameObject::Create("Cube");
            m_Cube->AddComponent<engine::BoxCollider>()->SetSize(engine::Vec3(1.0f));
            auto* cubeBody = m_Cube->AddComponent<engine::Rigidbody>();
            cubeBody->SetKinematic(true);

            auto* script =
                engine::GameObject::Create("Script")->AddComponent<ReactiveCollisionEnterTest>();
            FieldOf<engine::Handle<engine::Rigidbody>>(*script, "bulletRigidbody") = m_Bullet;
            FieldOf<engine::Handle<engine::Rigidbody>>(*script, "cubeRigidbody") = cubeBody;
            FieldOf<float>(*script, "speedX") = speedX;
            return true;
        });
        // ASSERT_TRUE needs a void function, so Build hands its bodies over through members.
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Contacts"));
    }

    std::vector<std::string> m_Log;
    engine::Rigidbody* m_Bullet = nullptr;
    engine::GameObject* m_Cube = nullptr;
};

struct PushCase {
    std::string name;
    float speedX;
    // Expected x velocity after a physics step: speedX times the fixed step, 500 * 0.02 = 10.
    float velocityX;
};

class ReactivePush : public ReactiveCollisionScript,
                     public ::testing::WithParamInterface<PushCase> {};

TEST_P(ReactivePush, SetsTheVelocityInEveryPhysicsStep) {
    Build(GetParam().speedX);
    ASSERT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.02f);
    // Three steps at 10 units a second cover 0.6, less than the gap to the box, so no contact
    // disturbs the velocity.
    for (int step = 0; step < 3; ++step) {
        // Put back before each step, so the zeros below show that the script replaces y and z too,
        // and does so in each step.
        m_Bullet->SetVelocity({0.0f, 5.0f, -3.0f});
        m_Runtime.Step(engine::Time::FixedDeltaTime());
        const engine::Vec3 v = m_Bullet->GetVelocity();
        EXPECT_NEAR(v.x, GetParam().velocityX, 1e-4f) << step;
        EXPECT_NEAR(v.y, 0.0f, 1e-4f) << step;
        EXPECT_NEAR(v.z, 0.0f, 1e-4f) << step;
    }
}

const PushCase kPushCases[] = {
    {"ZeroSpeedHoldsTheBodyStill", 0.0f, 0.0f},
    {"Speed500AtAFiftiethOfASecondGivesTen", 500.0f, 10.0f},
};
INSTANTIATE_TEST_SUITE_P(Speeds, ReactivePush, ::testing::ValuesIn(kPushCases), CaseName());

TEST_F(ReactiveCollisionScript, LogsTheNameOfWhatTheBoxTouchesThenDestroyWhenItGoes) {
    Build(500.0f);
    // 10 units a second from 2 units away: the touch comes within a quarter of a second.
    m_Runtime.RunFrames(30, kFrame);
    ASSERT_FALSE(m_Log.empty());
    EXPECT_EQ(m_Log.front(), "Bullet");

    // Emptied so that the exact comparison below sees nothing from the contact.
    m_Log.clear();
    engine::Destroy(m_Cube);
    m_Runtime.Step(kFrame);
    EXPECT_EQ(m_Log, (std::vector<std::string>{"destroy"}));
}

TEST_F(ReactiveCollisionScript, AddsAnObserverOfItsOwnBesideOneTheBoxHasAlready) {
    engine::SceneManager::Register("Observed", [](engine::Scene&, std::string&) {
        engine::GameObject* cube = engine::GameObject::Create("Cube");
        auto* body = cube->AddComponent<engine::Rigidbody>();
        cube->AddComponent<engine::CollisionObserver>();
        auto* script =
            engine::GameObject::Create("Script")->AddComponent<ReactiveCollisionEnterTest>();
        FieldOf<engine::Handle<engine::Rigidbody>>(*script, "cubeRigidbody") = body;
        return true;
    });
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Observed"));
    m_Runtime.Step(kFrame);
    // One observer was placed by the builder and the other comes from the script, which does not
    // reuse the first.
    EXPECT_EQ(engine::FindObjectsOfType<engine::CollisionObserver>().size(), 2u);
}

TEST(EmptyTestScripts, AreTypesAScenePlacesByName) {
    for (const char* name :
         {"CollisionTest", "NewBehaviourScript", "WeaponTest", "ReactiveCollisionEnterTest"})
        EXPECT_NE(engine::TypeRegistry::Get().Find(name), nullptr) << name;
}

}  // namespace
