// Cost of loading a scene file (parse, objects, fields, references) and of making a copy
// of a loaded prefab.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/assets/asset_library.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace bench_assets {
enum class Tint { Plain, Warm, Cold };
}
// Stands at global scope with the qualified type name, which is why the namespace is closed before
// it and opened again after. The strings are the spellings used in scene text, such as "Warm".
ENGINE_ENUM_NAMES(bench_assets::Tint, {"Plain", 0}, {"Warm", 1}, {"Cold", 2})

namespace bench_assets {

// Covers the plain field kinds: a float, a vector, an integer and a string.
class Mover : public engine::Component {
public:
    float m_Speed = 1.0f;
    engine::Vec3 m_Axis{0, 1, 0};
    int m_Steps = 0;
    std::string m_Label;
    // These strings are the keys ObjectText writes under "fields", so a renamed field has to
    // change in both places.
    static void Reflect(engine::TypeBuilder<Mover>& t) {
        t.Field("m_Speed", &Mover::m_Speed).Field("m_Axis", &Mover::m_Axis).Field("m_Steps", &Mover::m_Steps).Field("m_Label", &Mover::m_Label);
    }
};

// Covers the fields that need a lookup: two references, written as the id of an object in the same
// text, and a mask written as layer names. The same kind of id serves a GameObject handle and a
// Transform handle.
class Linker : public engine::Component {
public:
    engine::Handle<engine::GameObject> m_Next;
    engine::Handle<engine::Transform> m_Target;
    engine::LayerMask m_Mask;
    static void Reflect(engine::TypeBuilder<Linker>& t) {
        t.Field("m_Next", &Linker::m_Next).Field("m_Target", &Linker::m_Target).Field("m_Mask", &Linker::m_Mask);
    }
};

// Covers values whose text differs from their stored form: a colour as a hex string, an enum by
// name and a rotation as three angles for a quaternion.
class Tinted : public engine::Component {
public:
    engine::Color m_Colour;
    Tint m_Tint = Tint::Plain;
    engine::Quat m_Turn{1, 0, 0, 0};
    static void Reflect(engine::TypeBuilder<Tinted>& t) {
        t.Field("m_Colour", &Tinted::m_Colour).Field("m_Tint", &Tinted::m_Tint).Field("m_Turn", &Tinted::m_Turn);
    }
};

// The registered names are what the "type" entries in ObjectText refer to.
ENGINE_REGISTER_COMPONENT(Mover, engine::Component)
ENGINE_REGISTER_COMPONENT(Linker, engine::Component)
ENGINE_REGISTER_COMPONENT(Tinted, engine::Component)

}  // namespace bench_assets

namespace {

// One object as a designer would write it: a transform, three components, references to
// another object and to its group's root.
std::string ObjectText(int i, int next, int group, const std::string& children = {}) {
    // The index serves as id, as part of the name and as m_Steps, so ids stay unique as long as
    // the indices do.
    const std::string id = std::to_string(i);
    return R"({ "name": "Object )" + id + R"(", "id": )" + id + R"(, "layer": "Weapon",
      "transform": { "position": [)" + std::to_string(i % 17) + R"(, 0.5, 3], "rotation": [0, 45, 0] },
      "components": [
        { "type": "Mover", "fields": { "m_Speed": 2.5, "m_Axis": [0, 0, 1], "m_Steps": )" + id + R"(, "m_Label": "mover" } },
        { "type": "Linker", "fields": { "m_Next": { "ref": )" + std::to_string(next) + R"( }, "m_Target": { "ref": )" +
           std::to_string(group) + R"( }, "m_Mask": ["Weapon", "Enemy"] } },
        { "type": "Tinted", "fields": { "m_Colour": "#ff8800ff", "m_Tint": "Warm", "m_Turn": [0, 90, 0] } } ])" +
           (children.empty() ? "" : R"(, "children": [)" + children + "]") + " }";
}

// A root and nine children, each referring to the next object; the last one to `after`.
std::string GroupText(int first, int after) {
    std::string children;
    // For first 20 and after 30, children 21 to 28 point to their successor and 29 points to 30.
    // Each child targets the root, 20.
    for (int c = first + 1; c < first + 10; ++c)
        children += (children.empty() ? "" : ",") + ObjectText(c, c + 1 < first + 10 ? c + 1 : after, first);
    return ObjectText(first, first + 1, first, children);
}

// Writes whole groups of ten, so `objects` should be a multiple of ten for the per-object counters
// to hold: 25 would give 30 objects. With 2000 there are 200 groups, and the last object points
// back to 0, so every reference has a target in the text.
std::string SceneText(int objects) {
    std::string text = R"({ "objects": [)";
    for (int g = 0; g < objects; g += 10) text += (g ? "," : "") + GroupText(g, g + 10 < objects ? g + 10 : 0);
    return text + "] }";
}

// The generated objects name these layers in "layer" and "m_Mask", so the benchmarks that load
// them call this first.
void NameLayers() {
    engine::Layers::SetName(0, "Default");
    engine::Layers::SetName(8, "Weapon");
    engine::Layers::SetName(11, "Enemy");
}

void BM_LoadScene(benchmark::State& state) {
    engine::Runtime rt;
    NameLayers();
    const int objects = static_cast<int>(state.range(0));
    // Built once outside the loop, so string building is not timed.
    const std::string text = SceneText(objects);
    std::string error;
    for (auto _ : state) {
        auto scene = std::make_unique<engine::Scene>("bench", engine::Scene::Kind::Level);
        if (!engine::AssetLibrary::LoadSceneText(text, "bench.scene.json", *scene, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        // Tearing the scene down is not part of a load, so the clock stops for it. The reset also
        // keeps scenes from piling up across iterations.
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    // Shown in seconds with an SI prefix: "9m" reads as 9 ms per 1,000 objects.
    state.counters["per_1000_objects"] = benchmark::Counter(
        objects / 1000.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    // Adds a throughput figure: the same text is read once per iteration, so bytes are its size
    // times the iterations.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_LoadScene)->Arg(2000)->Unit(benchmark::kMillisecond);

// The JSON library's part of a load alone (parse into its tree, free the tree): the floor
// under BM_LoadScene.
void BM_ParseSceneText(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    const std::string text = SceneText(objects);
    // The parsed tree is a temporary that dies at the end of the statement, so freeing it falls
    // inside the timed loop.
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::ordered_json::parse(text));
    state.counters["per_1000_objects"] = benchmark::Counter(
        objects / 1000.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ParseSceneText)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_InstantiatePrefab(benchmark::State& state) {
    engine::Runtime rt;
    NameLayers();
    // The process id keeps two runs at the same time from sharing, or deleting, each other's
    // folder.
    const std::string dir = "/tmp/assets_bench_" + std::to_string(::getpid());
    std::filesystem::create_directories(dir + "/prefabs");
    // Ten objects whose references all point inside the prefab: each is remapped into
    // the copy.
    std::ofstream(dir + "/prefabs/group.prefab.json") << R"({ "root": )" + GroupText(0, 0) + " }";
    // The temporary stream above is destroyed at the end of its statement, so the file is flushed
    // and closed before the library reads it.
    engine::AssetLibrary::SetRoot(dir);
    std::string error;
    engine::GameObject* prefab = engine::AssetLibrary::LoadPrefab("prefabs/group.prefab.json", error);
    if (!prefab) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<engine::GameObject*> copies;
    for (auto _ : state) {
        copies.push_back(engine::Instantiate(prefab));
        // Copies are cleared in batches of 1000 with the clock stopped, which bounds memory
        // without timing destruction. Destroyed objects are reclaimed at the end of a frame, hence
        // the step of zero seconds.
        if (copies.size() == 1000) {
            state.PauseTiming();
            for (engine::GameObject* c : copies) engine::Destroy(c);
            copies.clear();
            rt.Step(0.0f);
            state.ResumeTiming();
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_InstantiatePrefab)->Unit(benchmark::kMicrosecond);

}  // namespace
