// Test types holding every stored field kind, a scratch assets folder, and a comparison
// of two scenes field by field.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/asset_library.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace assets_test {

enum class Mood { Calm, Angry, Sleepy };

struct Door {
    float MoveDuration = 1.0f;
    engine::Handle<engine::Transform> EndPosition;
    Mood Ease = Mood::Calm;
    static void Reflect(engine::StructBuilder<Door>& s);
};

class Settings : public engine::DataAsset {
public:
    int m_MaxLevel = 15;
    std::vector<std::string> m_Order;
    engine::Handle<engine::GameObject> m_Template;
    static void Reflect(engine::TypeBuilder<Settings>& t);
};

class OtherSettings : public engine::DataAsset {
public:
    int m_Unused = 0;
    static void Reflect(engine::TypeBuilder<OtherSettings>& t);
};

// Takes bound calls from event lists.
class Receiver : public engine::Component {
public:
    int m_Count = 0;
    std::string m_Said;
    engine::Handle<engine::Object> m_Pointed;
    void Hit() { ++m_Count; }
    void SetCount(int n) { m_Count = n; }
    void Say(std::string s) { m_Said = std::move(s); }
    void Point(engine::GameObject* go) { m_Pointed = engine::Handle<engine::Object>(go); }
    void Scale(float) {}
    void Toggle(bool) {}
    static void Reflect(engine::TypeBuilder<Receiver>& t);
};

class Everything : public engine::Component {
public:
    bool m_Bool = false;
    int m_Int = 0;
    float m_Float = 0.0f;
    std::string m_String;
    Mood m_Mood = Mood::Calm;
    engine::Vec2 m_V2{0.0f};
    engine::Vec3 m_V3{0.0f};
    engine::Vec4 m_V4{0.0f};
    engine::Quat m_Rotation{1, 0, 0, 0};
    engine::Color m_Colour;
    engine::LayerMask m_Mask;
    engine::Handle<engine::GameObject> m_Object;
    engine::Handle<engine::Transform> m_Transform;
    engine::Handle<Receiver> m_Receiver;
    engine::Handle<Settings> m_Settings;
    engine::Handle<engine::GameObject> m_Prefab;
    engine::AnimationCurve m_Curve;
    engine::Gradient m_Gradient;
    engine::EventList m_OnClick;
    std::vector<int> m_Ints;
    std::vector<engine::Handle<engine::GameObject>> m_Objects;
    Door m_Door;
    std::vector<Door> m_Doors;
    int m_AwakeSawInt = -1;
    void Awake() override { m_AwakeSawInt = m_Int; }
    static void Reflect(engine::TypeBuilder<Everything>& t);
};

// Names a file of the assets folder, as an image names its picture.
class Picture : public engine::Component {
public:
    std::string m_File;
    static void Reflect(engine::TypeBuilder<Picture>& t);
};

// Cannot work without its target and its list of parts, nor without a Receiver in its
// scene.
class Needy : public engine::Component {
public:
    engine::Handle<engine::Transform> m_Target;
    std::vector<engine::Handle<engine::GameObject>> m_Parts;
    engine::Handle<engine::GameObject> m_Spare;
    static void Reflect(engine::TypeBuilder<Needy>& t);
};

// Notes the order of its notifications in a log shared by all of them.
class Notified : public engine::Component {
public:
    static inline std::vector<std::string> s_Log;
    int m_Value = 0;
    engine::Handle<engine::GameObject> m_Other;
    // Stands for what a map keeps as two stored lists: filled just before storing.
    std::vector<int> m_Stored;
    void OnBeforeSerialize() override {
        m_Stored = {m_Value, m_Value + 1};
        s_Log.push_back("before " + GetObjectName());
    }
    void OnAfterDeserialize() override {
        s_Log.push_back("after " + GetObjectName() + " value=" + std::to_string(m_Value) +
                        (m_Other ? " other=" + m_Other->GetName() : ""));
    }
    void Awake() override { s_Log.push_back("awake " + GetObjectName()); }
    static void Reflect(engine::TypeBuilder<Notified>& t);
};

// A scratch assets folder with the test layers and tags, removed afterwards.
class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    void Write(const std::string& path, const std::string& text);
    // Loads a scene file into a fresh scene that is not live.
    std::unique_ptr<engine::Scene> Load(const std::string& path);
    std::unique_ptr<engine::Scene> LoadText(const std::string& text);

    std::filesystem::path m_Root;
    engine::Runtime m_Runtime;
};

// The first object of `scene` (in creation order) with that name.
engine::GameObject* Named(const engine::Scene& scene, const std::string& name);

// Two scenes hold the same trees, the same components and equal field values;
// references inside each scene correspond, references outside are the same object.
void ExpectSameScene(const engine::Scene& a, const engine::Scene& b);

}  // namespace assets_test
