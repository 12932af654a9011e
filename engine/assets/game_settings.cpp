/*
 * Turns game.json into a GameSettings value and then hands that value to the rest of the engine.
 * LoadGameSettings parses and checks the text with a Cursor that tracks the place for error
 * messages, and changes no shared state. ApplyGameSettings stores a copy in one function-local
 * static, which CurrentGameSettings reads back, and passes layer names, tags and scenes on.
 * Collision rows reach the physics module only through ApplyLayerCollisions, a separate call.
 */
#include "engine/assets/game_settings.h"

#include "engine/physics/physics.h"

#include "engine/assets/asset_library.h"
#include "engine/assets/detail/library.h"
#include "engine/assets/detail/value_io.h"
#include "engine/core/layers.h"
#include "engine/core/scene_manager.h"
#include "engine/core/text_file.h"

namespace engine {

using assets_detail::Cursor;
using assets_detail::Expect;
using assets_detail::ForEachListed;
using assets_detail::Json;
using assets_detail::WithKey;

namespace {

GameSettings& Current() {
    static GameSettings s;
    return s;
}

void ReadScenes(const Json& j, GameSettings& out, Cursor& at) {
    Expect(j.is_object(), j, "an object of scene name -> file", at);
    for (auto it = j.begin(); it != j.end(); ++it) {
        Cursor::Step s(at, it.key());
        if (it.key().empty()) at.Fail("a scene needs a name");
        out.scenes.emplace_back(it.key(), assets_detail::CheckedPath(it.value(), at));
    }
}

void ReadLayers(const Json& j, GameSettings& out, Cursor& at) {
    Expect(j.is_object(), j, "an object of layer name -> index 0..31", at);
    for (auto it = j.begin(); it != j.end(); ++it) {
        Cursor::Step s(at, it.key());
        const Json& v = it.value();
        if (it.key().empty()) at.Fail("a layer needs a name");
        // The type test comes first so that the conversions see only integers. Comparing as 64
        // bits matters too: 4294967296 is refused here, whereas the narrowing to int below could
        // turn it into 0.
        if (!v.is_number_integer() || v.get<std::int64_t>() < 0 || v.get<std::int64_t>() >= GameSettings::kLayerCount)
            at.Fail("expected a layer index from 0 to 31, got " + assets_detail::Describe(v));
        std::string& slot = out.layerNames[static_cast<std::size_t>(v.get<int>())];
        // An empty slot means the index is still free, which is why empty layer names are refused
        // above.
        if (!slot.empty()) at.Fail("layer " + v.dump() + " is named twice (\"" + slot + "\" and \"" + it.key() + "\")");
        slot = it.key();
    }
}

// Linear search that gives the index of the layer named by j. It reads s.layerNames, so the layers
// must already have been read.
int LayerIn(const GameSettings& s, const Json& j, Cursor& at) {
    if (j.is_string())
        for (int i = 0; i < GameSettings::kLayerCount; ++i)
            if (s.layerNames[static_cast<std::size_t>(i)] == j.get_ref<const std::string&>()) return i;
    at.Fail("expected a layer name from \"layers\", got " + assets_detail::Describe(j));
}

}  // namespace

const std::string* GameSettings::SceneFile(const std::string& name) const {
    // The pointer returned points into `scenes`, so it lasts only until that vector is changed or
    // destroyed.
    for (const auto& [n, file] : scenes)
        if (n == name) return &file;
    return nullptr;
}

bool LoadGameSettings(const std::filesystem::path& root, GameSettings& out, std::string& error) {
    assets_detail::SourceFile file;
    file.path = "game.json";
    std::string why;
    if (!ReadTextFile(root / "game.json", kGameFileLimit, file.text, why)) {
        error = "game.json: cannot read " + (root / "game.json").string() + ": " + why;
        return false;
    }
    try {
        assets_detail::Parse(file);
        // Everything is gathered in a local value and moved to `out` at the end, so a fault
        // halfway leaves the caller's settings as they were.
        GameSettings s;
        Cursor at(file);
        Expect(file.doc.is_object(), file.doc, "the game file { \"bootScene\", \"scenes\", ... }", at);
        assets_detail::CheckKeys(file.doc, {"bootScene", "scenes", "layers", "tags", "ignoredCollisions"}, at);
        // Scenes come before the boot scene, whatever their order in the file, because the boot
        // scene is looked up among them.
        WithKey(file.doc, "scenes", at, [&](const Json& j) { ReadScenes(j, s, at); });
        const bool hasBoot = WithKey(file.doc, "bootScene", at, [&](const Json& j) {
            Expect(j.is_string(), j, "a scene name", at);
            s.bootScene = j.get<std::string>();
            if (!s.SceneFile(s.bootScene)) at.Fail("the boot scene \"" + s.bootScene + "\" is not in \"scenes\"");
        });
        if (!hasBoot) at.Fail("the game file needs \"bootScene\"");
        // Must precede "ignoredCollisions", whose names are resolved through the layer table.
        WithKey(file.doc, "layers", at, [&](const Json& j) { ReadLayers(j, s, at); });
        ForEachListed(file.doc, "tags", "a list of tag names", at, [&](const Json& t) {
            Expect(t.is_string() && !t.get_ref<const std::string&>().empty(), t, "a tag name", at);
            s.tags.push_back(t.get<std::string>());
        });
        ForEachListed(file.doc, "ignoredCollisions", "a list of layer pairs [\"A\", \"B\"]", at, [&](const Json& pair) {
            Expect(pair.is_array() && pair.size() == 2, pair, "a layer pair [\"A\", \"B\"]", at);
            int ab[2];
            for (std::size_t k = 0; k < 2; ++k) {
                Cursor::Step ks(at, k);
                ab[k] = LayerIn(s, pair[k], at);
            }
            // Both rows change to keep the matrix symmetric: for layers 3 and 5, row 3 loses bit 5
            // (0xffffffdf) and row 5 loses bit 3 (0xfffffff7). Repeating a pair changes nothing
            // more.
            s.collisionRows[static_cast<std::size_t>(ab[0])] &= ~(1u << ab[1]);
            s.collisionRows[static_cast<std::size_t>(ab[1])] &= ~(1u << ab[0]);
        });
        out = std::move(s);
        return true;
    } catch (const assets_detail::LoadError& e) {
        error = e.what();
        return false;
    }
}

void ApplyGameSettings(const GameSettings& settings) {
    Current() = settings;
    Layers::Clear();
    for (int i = 0; i < GameSettings::kLayerCount; ++i) Layers::SetName(i, settings.layerNames[static_cast<std::size_t>(i)]);
    Layers::SetTags(settings.tags);
    for (const auto& [name, file] : settings.scenes) {
        // The builder owns a copy of the path, since it can run after `settings` is gone.
        SceneManager::Register(name, [path = file](Scene& into, std::string& error) {
            return AssetLibrary::LoadScene(path, into, error);
        });
    }
}

void ApplyLayerCollisions(const GameSettings& settings) {
    // Starting b at a visits each unordered pair once, including a layer with itself: 528 calls
    // for 32 layers.
    for (int a = 0; a < GameSettings::kLayerCount; ++a)
        for (int b = a; b < GameSettings::kLayerCount; ++b) Physics::SetLayerCollision(a, b, settings.LayersCollide(a, b));
}

const GameSettings& CurrentGameSettings() { return Current(); }

}  // namespace engine
