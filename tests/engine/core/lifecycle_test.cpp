/*
 * Pins down the order in which components are woken, stepped, disabled and destroyed, and what
 * lookups and handles see meanwhile. Recorder components append each notification to one global
 * log; a test acts on objects or scenes, then drains the log and compares it with the exact
 * sequence expected. Later tests use handlers that create, search or reactivate in the middle of
 * an unload or a destroy, where the object lists change while they are being worked through. Each
 * test has its own Runtime, but the log is shared, so it has to be emptied between steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"

using namespace engine;

namespace {
std::vector<std::string> g_Log;

// Writes every notification it gets as "<object>.<notification>".
class Recorder : public Component {
public:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Note(const char* what) { g_Log.push_back(GetObjectName() + "." + what); }
};

// On Awake, deactivates the object named in `m_Victim`.
class Deactivator : public Component {
public:
    std::string m_Victim;
    // Runs while the scene is still being woken, so the victim can be an object whose own Awake
    // has not come yet. Entries of the object list may be empty, hence the test of go.
    void Awake() override {
        for (const auto& go : GetGameObject()->GetScene()->GetObjects())
            if (go && go->GetName() == m_Victim) go->SetActive(false);
    }
};

// An empty pair of types that lets the lookup test ask for Base and find Derived.
class Base : public Component {};
class Derived : public Base {};

class LifecycleTest : public ::testing::Test {
protected:
    // Clearing here and not after a test also drops whatever was logged while the previous test's
    // runtime was being destroyed.
    void SetUp() override { g_Log.clear(); }
    Runtime runtime;
};

// Takes the log and leaves it empty, so each comparison covers only what happened since the last
// call.
std::vector<std::string> Drain() { return std::exchange(g_Log, {}); }
}  // namespace

TEST_F(LifecycleTest, SceneLoadMakesEverythingThenWakesInFileOrder) {
    SceneManager::Register("two", [](Scene&, std::string&) {
        GameObject::Create("a")->AddComponent<Recorder>();
        GameObject::Create("b")->AddComponent<Recorder>();
        // Nothing wakes while the scene is being built.
        EXPECT_TRUE(g_Log.empty());
        return true;
    });
    ASSERT_TRUE(SceneManager::LoadSceneNow("two"));
    // Each object gets Awake and OnEnable together before the next object is woken; it is not
    // every Awake first and then every OnEnable.
    EXPECT_EQ(Drain(), (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    // 0.02 seconds is one physics step, so FixedUpdate appears once for each object. Each phase
    // runs over both objects before the next phase begins.
    runtime.Step(0.02f);
    EXPECT_EQ(Drain(), (std::vector<std::string>{"a.Start", "b.Start", "a.FixedUpdate", "b.FixedUpdate",
                                                 "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, AnEarlierAwakeThatDeactivatesALaterObjectSkipsItUntilActivated) {
    SceneManager::Register("victim", [](Scene&, std::string&) {
        // The killer must be made first: waking follows creation order, and its Awake has to run
        // before that of the late object.
        GameObject::Create("killer")->AddComponent<Deactivator>()->m_Victim = "late";
        GameObject::Create("late")->AddComponent<Recorder>();
        return true;
    });
    ASSERT_TRUE(SceneManager::LoadSceneNow("victim"));
    EXPECT_TRUE(Drain().empty());
    // Index 1 is the late object, as the builder made it second. It is reached through the scene's
    // list, which holds inactive objects too.
    auto* late = FindObjectsOfType<Deactivator>().front()->GetGameObject()->GetScene()->GetObjects()[1].get();
    late->SetActive(true);
    EXPECT_EQ(Drain(), (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
}

TEST_F(LifecycleTest, AddComponentWakesInsideTheCallOnlyOnActiveObjects) {
    GameObject* on = GameObject::Create("on");
    on->AddComponent<Recorder>();
    EXPECT_EQ(Drain(), (std::vector<std::string>{"on.Awake", "on.OnEnable"}));

    GameObject* off = GameObject::Create("off");
    off->SetActive(false);
    // Nothing is logged here, as the object is inactive. Awake waits for the object to become
    // active, while OnEnable also needs the component to be enabled, so the two can come apart as
    // they do below.
    auto* r = off->AddComponent<Recorder>();
    r->SetEnabled(false);
    EXPECT_TRUE(Drain().empty());
    off->SetActive(true);  // awake, but not enabled
    EXPECT_EQ(Drain(), (std::vector<std::string>{"off.Awake"}));
    r->SetEnabled(true);
    EXPECT_EQ(Drain(), (std::vector<std::string>{"off.OnEnable"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildrenAndStopsTheirSteps) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c");
    child->GetTransform()->SetParent(parent->GetTransform());
    child->AddComponent<Recorder>();
    // Gets Start and the first updates out of the way, so the logs below hold only what the
    // changes of the parent cause.
    runtime.Step(0.0f);
    Drain();
    parent->SetActive(false);
    EXPECT_EQ(Drain(), (std::vector<std::string>{"c.OnDisable"}));
    // The child's own flag stays set; only the state worked out through its parents changes. That
    // is why activating the parent is enough to bring the child back.
    EXPECT_FALSE(child->IsActiveInHierarchy());
    EXPECT_TRUE(child->IsActiveSelf());
    runtime.Step(0.02f);
    EXPECT_TRUE(Drain().empty());
    parent->SetActive(true);
    // Coming back gives OnEnable alone: Awake is not repeated.
    EXPECT_EQ(Drain(), (std::vector<std::string>{"c.OnEnable"}));
}

TEST_F(LifecycleTest, StartRunsBeforeTheFirstPhysicsStepOfAnObjectMadeInOne) {
    struct Spawner : Component {
        bool m_Done = false;
        void FixedUpdate() override {
            // Without this guard the second physics step would make another object and double the
            // log.
            if (m_Done) return;
            m_Done = true;
            GameObject::Create("spawned")->AddComponent<Recorder>();
        }
    };
    GameObject::Create("s")->AddComponent<Spawner>();
    runtime.Step(0.04f);  // two physics steps
    // Two physics steps but a single FixedUpdate: the object is made during the first and takes
    // part in the second. Its Start has to come between the two, not wait for the frame's Update.
    EXPECT_EQ(Drain(), (std::vector<std::string>{"spawned.Awake", "spawned.OnEnable", "spawned.Start",
                                                 "spawned.FixedUpdate", "spawned.Update",
                                                 "spawned.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyRunsDisableThenDestroyAndHandlesTestFalseAtOnce) {
    GameObject* go = GameObject::Create("x");
    auto* rec = go->AddComponent<Recorder>();
    GameObject* child = GameObject::Create("y");
    child->GetTransform()->SetParent(go->GetTransform());
    child->AddComponent<Recorder>();
    Drain();
    Handle<GameObject> h(go);
    Handle<Recorder> hc(rec);
    Destroy(go);
    // The whole subtree is disabled, parent first, before OnDestroy reaches any part of it. So no
    // OnDestroy here runs while a part of the tree is still enabled.
    EXPECT_EQ(Drain(), (std::vector<std::string>{"x.OnDisable", "y.OnDisable", "x.OnDestroy", "y.OnDestroy"}));
    EXPECT_FALSE(h);
    EXPECT_FALSE(hc);
    // Searches stop finding the object at once as well, although its memory is still there.
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
    // The memory lives to the end of the frame: the object can still be read.
    EXPECT_EQ(go->GetName(), "x");
    // The frame ends here and the raw pointers go and rec must not be read after it. The handle
    // can still be asked.
    runtime.Step(0.0f);
    EXPECT_FALSE(h);
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheObject) {
    GameObject* go = GameObject::Create("x");
    auto* rec = go->AddComponent<Recorder>();
    Drain();
    Destroy(rec);
    EXPECT_EQ(Drain(), (std::vector<std::string>{"x.OnDisable", "x.OnDestroy"}));
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    runtime.Step(0.02f);
    EXPECT_TRUE(Drain().empty());
    // The one left is a component the object had from its creation, since the only one added here
    // is gone.
    EXPECT_EQ(go->GetAllComponents().size(), 1u);
}

TEST_F(LifecycleTest, LookupsArePolymorphicAndSkipInactiveObjects) {
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Derived>();
    GameObject* hidden = GameObject::Create("hidden");
    hidden->AddComponent<Derived>();
    hidden->SetActive(false);
    GameObject* child = GameObject::Create("child");
    child->GetTransform()->SetParent(a->GetTransform());
    child->AddComponent<Derived>();

    EXPECT_NE(a->GetComponent<Base>(), nullptr);
    // Three objects carry a Derived, and the inactive one is left out, which gives two.
    EXPECT_EQ(FindObjectsOfType<Base>().size(), 2u);
    EXPECT_EQ(FindObjectOfType<Base>()->GetGameObject(), a);
    EXPECT_EQ(a->GetComponentsInChildren<Base>().size(), 2u);
    // The search upwards starts at the object itself, so the child's own component wins over the
    // one on its parent.
    EXPECT_EQ(child->GetComponentInParent<Base>()->GetGameObject(), child);
    child->SetActive(false);
    EXPECT_EQ(a->GetComponentsInChildren<Base>().size(), 1u);
    // Passing true counts inactive objects too, so the child is back in the result.
    EXPECT_EQ(a->GetComponentsInChildren<Base>(true).size(), 2u);
}

TEST_F(LifecycleTest, UnloadingASceneDisablesAndDestroysItsObjects) {
    SceneManager::Register("one", [](Scene&, std::string&) {
        GameObject::Create("old")->AddComponent<Recorder>();
        return true;
    });
    SceneManager::Register("other", [](Scene&, std::string&) {
        GameObject::Create("new")->AddComponent<Recorder>();
        return true;
    });
    ASSERT_TRUE(SceneManager::LoadSceneNow("one"));
    Drain();
    // LoadScene only asks for the change; the current scene stays until the step below, unlike
    // with LoadSceneNow.
    ASSERT_TRUE(SceneManager::LoadScene("other"));
    runtime.Step(0.0f);
    const auto log = Drain();
    // The old scene still gets its full frame before it is swapped out. A step of zero seconds
    // holds no physics step, so there is no FixedUpdate, and the new object wakes in this frame
    // but is not started yet.
    const std::vector<std::string> expected{"old.Start", "old.Update", "old.LateUpdate", "old.OnDisable",
                                            "old.OnDestroy", "new.Awake", "new.OnEnable"};
    EXPECT_EQ(log, expected);
}

TEST_F(LifecycleTest, AFailingOrUnknownSceneLeavesTheCurrentOne) {
    SceneManager::Register("good", [](Scene&, std::string&) {
        GameObject::Create("keep")->AddComponent<Recorder>();
        return true;
    });
    SceneManager::Register("bad", [](Scene&, std::string& error) {
        // Made before the builder fails, so a half-built scene exists that must be thrown away
        // without replacing the current one.
        GameObject::Create("half")->AddComponent<Recorder>();
        error = "broken";
        return false;
    });
    ASSERT_TRUE(SceneManager::LoadSceneNow("good"));
    std::string error;
    EXPECT_FALSE(SceneManager::LoadSceneNow("bad", &error));
    EXPECT_EQ(error, "broken");
    // An unknown name is refused in the call itself. The step after it shows that no change of
    // scene was left waiting.
    EXPECT_FALSE(SceneManager::LoadScene("missing"));
    runtime.Step(0.0f);
    ASSERT_NE(FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(FindObjectOfType<Recorder>()->GetObjectName(), "keep");
}

namespace {
// Unload handlers that make objects and search, as a manager's OnDisable or OnDestroy might.
class UnloadHelper : public Component {
public:
    void OnDisable() override {
        Note("disable");
    }
    void OnDestroy() override { Note("destroy"); }
    // Creates and copies before it searches. The copy carries a Recorder as well, yet the search
    // is expected to find the later object, so a copy that has not been woken must not turn up.
    // With no original set, the copying is skipped.
    void Note(const std::string& when) {
        GameObject::Create(GetObjectName() + "." + when + ".made");
        if (const GameObject* prefab = m_Original.Get()) Instantiate(prefab)->SetName(GetObjectName() + ".copy");
        const Recorder* found = FindObjectOfType<Recorder>();
        g_Log.push_back(GetObjectName() + "." + when + " finds " + (found ? found->GetObjectName() : "nothing"));
    }
    Handle<GameObject> m_Original;
};

// Passes over empty entries and objects already marked as destroyed, which may stay in the list
// until the end of the frame.
std::vector<std::string> ObjectNames(const Scene& scene) {
    std::vector<std::string> names;
    for (const auto& go : scene.GetObjects())
        if (go && !go->IsDestroyed()) names.push_back(go->GetName());
    return names;
}
}  // namespace

TEST_F(LifecycleTest, UnloadHandlersCreateInTheNewSceneAndSearchWhatIsStillLoaded) {
    SceneManager::Register("old", [](Scene&, std::string&) {
        GameObject::Create("helper")->AddComponent<UnloadHelper>();
        GameObject::Create("later")->AddComponent<Recorder>();
        return true;
    });
    SceneManager::Register("new", [](Scene&, std::string&) {
        GameObject::Create("fresh");
        return true;
    });
    ASSERT_TRUE(SceneManager::LoadSceneNow("old"));
    // The original sits in the asset scene, so unloading the old scene does not take it away and
    // both handlers can still copy it.
    GameObject* original = Runtime::Current().AssetScene().CreateObject("original");
    original->AddComponent<Recorder>();
    FindObjectOfType<UnloadHelper>()->m_Original = original;
    Drain();

    ASSERT_TRUE(SceneManager::LoadSceneNow("new"));
    const auto log = Drain();
    // The later object is still loaded while the helper goes; the copies made then wake
    // with the new scene.
    EXPECT_EQ(log, (std::vector<std::string>{"helper.disable finds later", "helper.destroy finds later",
                                             "later.OnDisable", "later.OnDestroy", "helper.copy.Awake",
                                             "helper.copy.OnEnable", "helper.copy.Awake", "helper.copy.OnEnable"}));
    // The builder's object comes first, then two objects from each of the helper's two handlers,
    // in the order they were made: 1 + 2 x 2 = 5.
    EXPECT_EQ(ObjectNames(*SceneManager::GetActiveScene()),
              (std::vector<std::string>{"fresh", "helper.disable.made", "helper.copy", "helper.destroy.made",
                                        "helper.copy"}));
    // Nothing is compared here; the frames only have to pass with the old objects gone and the new
    // ones in the step lists.
    runtime.RunFrames(2);
}

namespace {
enum class Undo { AddInOnDisable, AddInOnDestroy, ReactivateInOnDisable, ReactivateInOnDestroy };

// While its object is being destroyed, tries to keep a part of it alive.
class Stubborn : public Component {
public:
    Undo m_Undo = Undo::AddInOnDisable;
    void OnDisable() override {
        if (m_Undo == Undo::AddInOnDisable) GetGameObject()->AddComponent<Recorder>();
        if (m_Undo == Undo::ReactivateInOnDisable) Reactivate();
    }
    void OnDestroy() override {
        if (m_Undo == Undo::AddInOnDestroy) {
            GetGameObject()->AddComponent<Recorder>();
            // A child given now goes with its parent too.
            GameObject::Create("late child")->GetTransform()->SetParent(GetTransform());
        }
        if (m_Undo == Undo::ReactivateInOnDestroy) Reactivate();
    }
    // Switches both the object and this component off and on, because either change could
    // otherwise lead to another OnEnable.
    void Reactivate() {
        GetGameObject()->SetActive(false);
        GetGameObject()->SetActive(true);
        SetEnabled(false);
        SetEnabled(true);
    }
};

struct UndoCase {
    const char* name;
    Undo undo;
};

class DestroyedStaysDestroyed : public LifecycleTest, public ::testing::WithParamInterface<UndoCase> {};
}  // namespace

TEST_P(DestroyedStaysDestroyed, NothingOfItStepsOrWakesAgain) {
    GameObject* go = GameObject::Create("doomed");
    // A Recorder added by Stubborn would log under the same object name, so any late waking shows
    // up as an extra line starting with doomed.
    go->AddComponent<Recorder>();
    go->AddComponent<Stubborn>()->m_Undo = GetParam().undo;
    GameObject::Create("child")->GetTransform()->SetParent(go->GetTransform());
    // One full frame starts the components and puts them in the step lists, so destroying has
    // something to take out of them.
    runtime.RunFrames(1);
    Drain();
    Handle<GameObject> handle(go);
    Destroy(go);
    EXPECT_FALSE(handle);
    EXPECT_EQ(Drain(), (std::vector<std::string>{"doomed.OnDisable", "doomed.OnDestroy"}));
    // Under AddressSanitizer a component left in the step lists is a use after free here.
    runtime.RunFrames(3);
    EXPECT_TRUE(Drain().empty());
    // The child has no Recorder and leaves no trace in the log, so its removal, like that of the
    // late child, is seen only in this list.
    EXPECT_TRUE(ObjectNames(*SceneManager::GetActiveScene()).empty());
}

INSTANTIATE_TEST_SUITE_P(Lifecycle, DestroyedStaysDestroyed,
                         ::testing::Values(UndoCase{"AddInOnDisable", Undo::AddInOnDisable},
                                           UndoCase{"AddInOnDestroy", Undo::AddInOnDestroy},
                                           UndoCase{"ReactivateInOnDisable", Undo::ReactivateInOnDisable},
                                           UndoCase{"ReactivateInOnDestroy", Undo::ReactivateInOnDestroy}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(LifecycleTest, ADestroyedObjectTakesNoChildrenAndItsNewComponentsAreGone) {
    GameObject* gone = GameObject::Create("gone");
    GameObject* other = GameObject::Create("other");
    Destroy(gone);
    // The destroyed parent is still readable in this frame, but the request is ignored and the
    // other object stays without a parent. Instantiating under it gives null in the same way.
    other->GetTransform()->SetParent(gone->GetTransform());
    EXPECT_EQ(other->GetTransform()->GetParent(), nullptr);
    EXPECT_EQ(Instantiate(other, gone->GetTransform()), nullptr);
    // The new component counts as destroyed from the start: its handle tests false at once, and
    // the empty log below shows that it never gets Awake.
    Handle<Recorder> late(gone->AddComponent<Recorder>());
    EXPECT_FALSE(late);
    runtime.RunFrames(2);
    EXPECT_TRUE(Drain().empty());
}
