#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/services/case_name.h"
#include "enemy_figure.h"

namespace {

// Eyes built in code: a controller at the origin with two eyeballs, crosses, brows and
// closed eyes, limited as the designer sets them.
class EyesTest : public GameTest {
protected:
    EyesTest() {
        eyes = engine::GameObject::Create("Eyes")->AddComponent<EyesController>();
        auto object = [&](const char* name, bool active) {
            engine::GameObject* go = engine::GameObject::Create(name);
            go->GetTransform()->SetParent(eyes->GetTransform(), false);
            go->SetActive(active);
            return go;
        };
        eyeLeft = object("Eye L", true)->GetTransform();
        eyeRight = object("Eye R", true)->GetTransform();
        Set("m_EyeLeft", eyeLeft);
        Set("m_EyeRight", eyeRight);
        for (const char* name : {"m_CrossLeft", "m_CrossRight", "m_BlinkLeft", "m_BlinkRight"})
            FieldOf<engine::Handle<engine::GameObject>>(*eyes, name) = engine::Handle<engine::GameObject>(object(name, false));
        for (const char* name : {"m_EyebrowLeft", "m_EyebrowRight"})
            FieldOf<engine::Handle<engine::GameObject>>(*eyes, name) = engine::Handle<engine::GameObject>(object(name, true));
        FieldOf<engine::Vec3>(*eyes, "m_MaxRotation") = {30, 30, 0};
        target = engine::GameObject::Create("Target")->GetTransform();
    }
    void Set(const char* field, engine::Transform* t) {
        FieldOf<engine::Handle<engine::Transform>>(*eyes, field) = engine::Handle<engine::Transform>(t);
    }
    bool Shown(const char* field) {
        return FieldOf<engine::Handle<engine::GameObject>>(*eyes, field)->IsActiveSelf();
    }
    // A frame long enough that the eyes turn all the way to their goal.
    void TurnFully() { m_Runtime.Step(0.25f); }

    EyesController* eyes = nullptr;
    engine::Transform* eyeLeft = nullptr;
    engine::Transform* eyeRight = nullptr;
    engine::Transform* target = nullptr;
};

struct ClampCase {
    std::string name;
    engine::Vec3 targetPosition;
    float expectedX;
};

class EyesClamp : public EyesTest, public testing::WithParamInterface<ClampCase> {};

TEST_P(EyesClamp, EachAngleOnTheZeroTo360Scale) {
    target->SetPosition(GetParam().targetPosition);
    eyes->LookAtTarget(target);
    TurnFully();
    for (engine::Transform* eye : {eyeLeft, eyeRight}) {
        const engine::Vec3 e = eye->GetLocalEulerAngles();
        EXPECT_NEAR(engine::Repeat360(e.x + 0.5f) - 0.5f, GetParam().expectedX, 0.05f);
        EXPECT_NEAR(engine::Repeat360(e.y + 0.5f) - 0.5f, 0.0f, 0.05f);
        // The roll the world-right up hint asks for is limited away.
        EXPECT_NEAR(engine::Repeat360(e.z + 0.5f) - 0.5f, 0.0f, 0.05f);
    }
}

// The eyeballs face away from their target: a target behind and above turns them down.
INSTANTIATE_TEST_SUITE_P(
    Limits, EyesClamp,
    testing::Values(ClampCase{"TenDegreesStaysTen", {0, 0.17633f, -1}, 10.0f},
                    ClampCase{"FortyIsCutToThirty", {0, 0.8391f, -1}, 30.0f},
                    ClampCase{"ThreeFiftyReadsAsThirtyNotZero", {0, -0.17633f, -1}, 30.0f}),
    CaseName());

TEST_F(EyesTest, WithoutATargetTheEyesStayAsPlaced) {
    eyeLeft->SetLocalEulerAngles({5, 6, 0});
    m_Runtime.RunFrames(5, 1.0f / 60.0f);
    EXPECT_NEAR(eyeLeft->GetLocalEulerAngles().y, 6.0f, 1e-3f);
}

TEST_F(EyesTest, ABlinkLastsOneSecondOfRealTimeAndASecondHitDoesNotLengthenIt) {
    eyeLeft->SetLocalEulerAngles({0, 20, 0});
    m_Runtime.Step(1.0f / 60.0f);  // the start rotation is taken before the first frame
    target->SetPosition({0, 0.17633f, -1});
    eyes->LookAtTarget(target);
    engine::Time::SetTimeScale(0.0f);  // a paused game does not stretch the blink
    eyes->OnHitEyes();
    EXPECT_FALSE(eyeLeft->GetGameObject()->IsActiveSelf());
    EXPECT_TRUE(Shown("m_BlinkLeft"));
    EXPECT_TRUE(Shown("m_BlinkRight"));
    m_Runtime.RunFrames(30, 1.0f / 60.0f);
    eyes->OnHitEyes();
    m_Runtime.RunFrames(29, 1.0f / 60.0f);
    EXPECT_TRUE(Shown("m_BlinkLeft"));
    m_Runtime.RunFrames(2, 1.0f / 60.0f);
    EXPECT_FALSE(Shown("m_BlinkLeft"));
    EXPECT_TRUE(eyeRight->GetGameObject()->IsActiveSelf());
    // Both back at the left eye's start rotation.
    EXPECT_NEAR(eyeRight->GetEulerAngles().y, 20.0f, 1e-3f);
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(EyesTest, ADeathDuringABlinkShowsCrossesOverClosedEyesForGood) {
    eyes->OnHitEyes();
    m_Runtime.RunFrames(20, 1.0f / 60.0f);
    eyes->DeadEyes();
    m_Runtime.RunFrames(60, 1.0f / 60.0f);
    EXPECT_TRUE(Shown("m_CrossLeft"));
    EXPECT_TRUE(Shown("m_CrossRight"));
    EXPECT_TRUE(Shown("m_BlinkLeft"));
    EXPECT_FALSE(Shown("m_EyebrowLeft"));
    EXPECT_FALSE(eyeLeft->GetGameObject()->IsActiveSelf());
    eyes->OnHitEyes();
    EXPECT_FALSE(eyeLeft->GetGameObject()->IsActiveSelf());
}

TEST_F(EyesTest, ChickensThatStruckAreLookedAtInTurnOnePerLoopTime) {
    std::vector<Weapon*> chickens;
    for (const char* name : {"A", "B", "C"}) {
        auto* chicken = engine::GameObject::Create(name)->AddComponent<StrikingWeapon>();
        chicken->WeaponType = ::WeaponType::Chicken;
        chickens.push_back(chicken);
    }
    m_Runtime.RunFrames(70, 1.0f / 60.0f);  // the game has run past one loop time
    for (Weapon* c : chickens) eyes->AddEyeTarget(c);
    std::vector<std::string> looked;
    engine::Transform* last = nullptr;
    for (int frame = 0; frame < 260; ++frame) {
        m_Runtime.Step(1.0f / 60.0f);
        // The loop keeps turning the look target while the eyes are dead too.
        if (frame == 100) eyes->DeadEyes();
        engine::Transform* now = eyes->GetLookTarget();
        if (now && now != last) looked.push_back(now->GetObjectName());
        last = now;
    }
    EXPECT_EQ(looked, (std::vector<std::string>{"A", "B", "C", "A", "B"}));
}

}  // namespace
