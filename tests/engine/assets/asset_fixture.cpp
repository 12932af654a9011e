/*
 * Registers the test types and their fields, gives each test a scratch assets folder, and compares
 * two scenes field by field. SetUp points AssetLibrary at an empty folder, tests fill it through
 * Write, and Load or LoadText turn asset text into a scene that the caller owns. ExpectSameScene
 * makes two passes with one SceneComparer: PairTrees walks both hierarchies and notes which object
 * or component of one stands for which of the other, then CompareFields uses those pairs to judge
 * references. The passes can't be merged, because a field may refer to an object further along in
 * the tree.
 */
#include "asset_fixture.h"

#include <fstream>
#include <unistd.h>

#include "engine/core/layers.h"

// Messages list these names too: the EnumValueOutOfTheEnum row in bad_file_test.cpp expects "one
// of Calm, Angry, Sleepy", so a change here must be made there as well.
ENGINE_ENUM_NAMES(assets_test::Mood, {"Calm", 0}, {"Angry", 1}, {"Sleepy", 2})

namespace assets_test {

using namespace engine;

// OtherSettings gives tests a data asset of the wrong type to put where a Settings is expected.
ENGINE_REGISTER_DATA_ASSET(Settings, engine::DataAsset)
ENGINE_REGISTER_DATA_ASSET(OtherSettings, engine::DataAsset)
ENGINE_REGISTER_COMPONENT(Receiver, engine::Component)
ENGINE_REGISTER_COMPONENT(Everything, engine::Component)
ENGINE_REGISTER_COMPONENT(Notified, engine::Component)
ENGINE_REGISTER_COMPONENT(Picture, engine::Component)
ENGINE_REGISTER_COMPONENT(Needy, engine::Component)

void Door::Reflect(StructBuilder<Door>& s) {
    // These strings are the keys a stored Door may use; a key outside them, such as "Speed", fails
    // the load.
    s.Field("MoveDuration", &Door::MoveDuration).Field("EndPosition", &Door::EndPosition).Field("Ease", &Door::Ease);
}

void Settings::Reflect(TypeBuilder<Settings>& t) {
    t.Field("m_MaxLevel", &Settings::m_MaxLevel).Field("m_Order", &Settings::m_Order).Field("m_Template", &Settings::m_Template);
}

void OtherSettings::Reflect(TypeBuilder<OtherSettings>& t) { t.Field("m_Unused", &OtherSettings::m_Unused); }

// The operations cover the argument kinds a binding can carry: none, int, string, object, float
// and bool. m_Said and m_Pointed are not reflected, so ExpectSameScene does not compare them.
void Receiver::Reflect(TypeBuilder<Receiver>& t) {
    t.Field("m_Count", &Receiver::m_Count)
        .Operation("Hit", &Receiver::Hit)
        .Operation("SetCount", &Receiver::SetCount)
        .Operation("Say", &Receiver::Say)
        .Operation("Point", &Receiver::Point)
        .Operation("Scale", &Receiver::Scale)
        .Operation("Toggle", &Receiver::Toggle);
}

// CompareFields walks the reflected fields, so a member added to the class but not here goes
// uncompared. m_AwakeSawInt is left out: it records what Awake saw and is not asset data.
void Everything::Reflect(TypeBuilder<Everything>& t) {
    t.Field("m_Bool", &Everything::m_Bool)
        .Field("m_Int", &Everything::m_Int)
        .Field("m_Float", &Everything::m_Float)
        .Field("m_String", &Everything::m_String)
        .Field("m_Mood", &Everything::m_Mood)
        .Field("m_V2", &Everything::m_V2)
        .Field("m_V3", &Everything::m_V3)
        .Field("m_V4", &Everything::m_V4)
        .Field("m_Rotation", &Everything::m_Rotation)
        .Field("m_Colour", &Everything::m_Colour)
        .Field("m_Mask", &Everything::m_Mask)
        .Field("m_Object", &Everything::m_Object)
        .Field("m_Transform", &Everything::m_Transform)
        .Field("m_Receiver", &Everything::m_Receiver)
        .Field("m_Settings", &Everything::m_Settings)
        .Field("m_Prefab", &Everything::m_Prefab)
        .Field("m_Curve", &Everything::m_Curve)
        .Field("m_Gradient", &Everything::m_Gradient)
        .Field("m_OnClick", &Everything::m_OnClick)
        .Field("m_Ints", &Everything::m_Ints)
        .Field("m_Objects", &Everything::m_Objects)
        .Field("m_Door", &Everything::m_Door)
        .Field("m_Doors", &Everything::m_Doors);
}

// AssetPath makes the load check the string as a file of the assets folder; a missing file or a
// path leading outside is an error.
void Picture::Reflect(TypeBuilder<Picture>& t) { t.Field("m_File", &Picture::m_File).AssetPath(); }

// m_Spare lacks kRequired, so it may stay empty without failing the load, unlike the two fields
// before it.
void Needy::Reflect(TypeBuilder<Needy>& t) {
    t.Field("m_Target", &Needy::m_Target, engine::kRequired)
        .Field("m_Parts", &Needy::m_Parts, engine::kRequired)
        .Field("m_Spare", &Needy::m_Spare)
        .NeedsInScene<Receiver>();
}

void Notified::Reflect(TypeBuilder<Notified>& t) {
    t.Field("m_Value", &Notified::m_Value).Field("m_Other", &Notified::m_Other).Field("m_Stored", &Notified::m_Stored);
}

void AssetsTest::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    // Parameterised tests have slashes in their names, as in "Table/BadFiles". Left in, they would
    // nest folders, and m_Root would no longer sit directly in the folder of this process.
    for (char& c : name)
        if (c == '/') c = '_';
    m_Root = std::filesystem::temp_directory_path() / ("assets_test_" + std::to_string(getpid())) / name;
    // A folder left by an earlier run that had the same process id would otherwise mix its files
    // with this test's.
    std::filesystem::remove_all(m_Root);
    std::filesystem::create_directories(m_Root);
    AssetLibrary::SetRoot(m_Root);
    // Tests reuse relative paths such as "prefabs/a.prefab.json" for different content, so nothing
    // cached under an earlier root may survive.
    AssetLibrary::Forget();
    Layers::Clear();
    // The layer and tag tables are static and shared by the tests of a process, hence the Clear
    // before naming. Tests for unknown names rely on "Nowhere" and "Enemyy" being absent here.
    Layers::SetName(0, "Default");
    Layers::SetName(8, "Weapon");
    Layers::SetName(9, "Enemy");
    Layers::SetName(13, "Ground");
    Layers::SetTags({"Enemy", "MainCamera"});
    Notified::s_Log.clear();
}

void AssetsTest::TearDown() {
    AssetLibrary::Forget();
    // remove_all deletes symbolic links themselves and does not follow them, so links that tests
    // make to places outside are harmless here.
    std::filesystem::remove_all(m_Root);
    // This sibling file is written by LinkOut in bad_file_test.cpp and lies outside m_Root. For
    // tests that made none, remove just returns false.
    std::filesystem::remove(m_Root.parent_path() / (m_Root.filename().string() + "-outside.json"));
}

void AssetsTest::Write(const std::string& path, const std::string& text) {
    const auto full = m_Root / path;
    std::filesystem::create_directories(full.parent_path());
    // Binary mode keeps line breaks as given, so lines and columns in messages match the text. The
    // temporary stream closes at the end of the statement, so the file is complete before a load
    // reads it.
    std::ofstream(full, std::ios::binary) << text;
}

std::unique_ptr<Scene> AssetsTest::Load(const std::string& path) {
    auto scene = std::make_unique<Scene>(path, Scene::Kind::Level);
    std::string error;
    // EXPECT is used because ASSERT needs a function returning void; after a failure the caller
    // still receives the scene.
    EXPECT_TRUE(AssetLibrary::LoadScene(path, *scene, error)) << error;
    return scene;
}

std::unique_ptr<Scene> AssetsTest::LoadText(const std::string& text) {
    auto scene = std::make_unique<Scene>("text", Scene::Kind::Level);
    std::string error;
    EXPECT_TRUE(AssetLibrary::LoadSceneText(text, "text.scene.json", *scene, error)) << error;
    return scene;
}

GameObject* Named(const Scene& scene, const std::string& name) {
    // Inactive objects are found too; empty entries and destroyed objects are passed over.
    for (const auto& go : scene.GetObjects())
        if (go && !go->IsDestroyed() && go->GetName() == name) return go.get();
    return nullptr;
}

namespace {

class SceneComparer {
public:
    // Counts are asserted before the loops because both sides are read with the same index. A
    // failed ASSERT leaves just the current call, which is why ExpectSameScene checks for one
    // itself.
    void PairTrees(const GameObject& a, const GameObject& b) {
        m_Map[&a] = &b;
        ASSERT_EQ(a.GetName(), b.GetName());
        EXPECT_EQ(a.GetLayer(), b.GetLayer()) << a.GetName();
        EXPECT_EQ(a.GetTag(), b.GetTag()) << a.GetName();
        EXPECT_EQ(a.IsActiveSelf(), b.IsActiveSelf()) << a.GetName();
        const Transform& ta = *a.GetTransform();
        const Transform& tb = *b.GetTransform();
        ExpectNear(ta.GetLocalPosition(), tb.GetLocalPosition(), a.GetName() + " position");
        // q and -q are the same rotation, so a dot product of -1 is as good as 1.
        EXPECT_NEAR(std::abs(glm::dot(ta.GetLocalRotation(), tb.GetLocalRotation())), 1.0f, 1e-5f) << a.GetName();
        ExpectNear(ta.GetLocalScale(), tb.GetLocalScale(), a.GetName() + " scale");
        const auto& ca = a.GetAllComponents();
        const auto& cb = b.GetAllComponents();
        ASSERT_EQ(ca.size(), cb.size()) << a.GetName();
        for (std::size_t i = 0; i < ca.size(); ++i) {
            // Fatal, because CompareFields reads both components through the fields of the first
            // one's type.
            ASSERT_EQ(ca[i]->GetType(), cb[i]->GetType()) << a.GetName();
            EXPECT_EQ(ca[i]->IsEnabled(), cb[i]->IsEnabled()) << a.GetName();
            m_Map[ca[i].get()] = cb[i].get();
            m_Components.emplace_back(ca[i].get(), cb[i].get());
        }
        ASSERT_EQ(ta.GetChildCount(), tb.GetChildCount()) << a.GetName();
        for (int i = 0; i < ta.GetChildCount(); ++i)
            PairTrees(*ta.GetChild(i)->GetGameObject(), *tb.GetChild(i)->GetGameObject());
    }

    void CompareFields() {
        for (auto [a, b] : m_Components)
            for (const FieldInfo* f : a->GetType()->AllFields())
                Compare(*f->type, f->Get(static_cast<const Object*>(a)), f->Get(static_cast<const Object*>(b)),
                        a->GetObjectName() + "." + f->name);
    }

private:
    static void ExpectNear(const Vec3& a, const Vec3& b, const std::string& what) {
        EXPECT_NEAR(glm::distance(a, b), 0.0f, 1e-5f) << what;
    }
    // A target with no pair, such as a data asset or null, must be the very same pointer on both
    // sides.
    void SameTarget(const Object* a, const Object* b, const std::string& what) {
        auto it = m_Map.find(a);
        EXPECT_EQ(it != m_Map.end() ? it->second : a, b) << what;
    }
    // Lists and structs recurse instead of using t.equal, so that references inside them also go
    // through the pairs. `what` grows on the way, for example to "Door1.m_Doors[1].EndPosition"
    // for an object named Door1.
    void Compare(const ValueType& t, const void* a, const void* b, const std::string& what) {
        switch (t.kind) {
            case ValueKind::ObjectRef:
            case ValueKind::ComponentRef:
            case ValueKind::AssetRef:
                SameTarget(static_cast<const HandleBase*>(a)->GetObject(), static_cast<const HandleBase*>(b)->GetObject(), what);
                break;
            case ValueKind::Quat: {
                const Quat& qa = *static_cast<const Quat*>(a);
                const Quat& qb = *static_cast<const Quat*>(b);
                EXPECT_NEAR(std::abs(glm::dot(qa, qb)), 1.0f, 1e-5f) << what;
                break;
            }
            case ValueKind::EventList: {
                const auto& la = static_cast<const EventList*>(a)->bindings;
                const auto& lb = static_cast<const EventList*>(b)->bindings;
                ASSERT_EQ(la.size(), lb.size()) << what;
                for (std::size_t i = 0; i < la.size(); ++i) {
                    SameTarget(la[i].target.GetObject(), lb[i].target.GetObject(), what + " target");
                    SameTarget(la[i].argument.objectValue.GetObject(), lb[i].argument.objectValue.GetObject(),
                               what + " argument");
                    EXPECT_EQ(la[i].operation, lb[i].operation) << what;
                    EXPECT_EQ(la[i].argument.kind, lb[i].argument.kind) << what;
                    EXPECT_EQ(la[i].argument.intValue, lb[i].argument.intValue) << what;
                    EXPECT_EQ(la[i].argument.floatValue, lb[i].argument.floatValue) << what;
                    EXPECT_EQ(la[i].argument.boolValue, lb[i].argument.boolValue) << what;
                    EXPECT_EQ(la[i].argument.stringValue, lb[i].argument.stringValue) << what;
                }
                break;
            }
            case ValueKind::List: {
                const std::size_t n = t.listSize(a);
                ASSERT_EQ(n, t.listSize(b)) << what;
                // The const_cast is there because listAt takes a non-const pointer; the elements
                // are just read.
                for (std::size_t i = 0; i < n; ++i)
                    Compare(*t.element, t.listAt(const_cast<void*>(a), i), t.listAt(const_cast<void*>(b), i),
                            what + "[" + std::to_string(i) + "]");
                break;
            }
            case ValueKind::Struct:
                for (const FieldInfo& f : t.fields) Compare(*f.type, f.Get(a), f.Get(b), what + "." + f.name);
                break;
            default: EXPECT_TRUE(t.equal(a, b)) << what; break;
        }
    }

    std::map<const Object*, const Object*> m_Map;
    std::vector<std::pair<const Component*, const Component*>> m_Components;
};

}  // namespace

void ExpectSameScene(const Scene& a, const Scene& b) {
    const auto ra = a.GetRootObjects();
    const auto rb = b.GetRootObjects();
    ASSERT_EQ(ra.size(), rb.size());
    SceneComparer c;
    for (std::size_t i = 0; i < ra.size(); ++i) {
        c.PairTrees(*ra[i], *rb[i]);
        // A fatal failure in PairTrees does not stop this function. Going on with incomplete pairs
        // would report references as different merely because their targets were not paired.
        if (::testing::Test::HasFatalFailure()) return;
    }
    c.CompareFields();
}

}  // namespace assets_test
