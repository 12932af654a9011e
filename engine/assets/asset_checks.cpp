/*
 * Loads the scenes, prefabs and data assets found under one assets folder and returns, as lines of
 * text, what failed to load or broke a rule. Run applies the game settings first, then fills a
 * CheckContext with whatever loaded, and hands that context to the built-in binding check and to
 * the registered rules. Rules reach the objects through ForEachObject and append to a shared
 * problem list. The rules sit in one process-wide list, which outlasts each run.
 */
#include "engine/assets/asset_checks.h"

#include <algorithm>

#include "engine/assets/asset_library.h"
#include "engine/assets/detail/library.h"
#include "engine/assets/game_settings.h"
#include "engine/core/scene.h"
#include "engine/core/type_registry.h"

namespace engine {

namespace {

// Built on the first call, so a rule can be registered from another file's static initialiser. A
// vector rather than a map, because its order is the order in which the rules run.
std::vector<std::pair<std::string, AssetChecks::Rule>>& Rules() {
    static std::vector<std::pair<std::string, AssetChecks::Rule>> rules;
    return rules;
}

// The size test comes first because the subtraction is unsigned and would wrap for a name shorter
// than the ending.
bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// Parents come before their children. A destroyed child is skipped along with everything below it.
void Visit(const std::string& file, const GameObject& go,
           const std::function<void(const std::string&, const GameObject&)>& visit) {
    visit(file, go);
    for (const Transform* child : go.GetTransform()->GetChildren())
        if (!child->IsDestroyed()) Visit(file, *child->GetGameObject(), visit);
}

// A binding that names an operation but no target does nothing when the list is raised:
// a play button wired so can never start the game.
void CheckBindings(const CheckContext& context, std::vector<std::string>& problems) {
    context.ForEachObject([&](const std::string& file, const GameObject& go) {
        for (const auto& c : go.GetAllComponents()) {
            if (c->IsDestroyed() || !c->GetType()) continue;
            for (const FieldInfo* f : c->GetType()->AllFields()) {
                // This test is what makes the cast on the next line valid.
                if (f->type->kind != ValueKind::EventList) continue;
                const auto& list = *static_cast<const EventList*>(f->Get(static_cast<const Object*>(c.get())));
                // The index goes into the message counted from 0, so "[1]" means the second
                // binding.
                for (std::size_t i = 0; i < list.bindings.size(); ++i)
                    if (!list.bindings[i].target)
                        problems.push_back(file + ": object \"" + go.GetName() + "\": " + c->GetType()->name + "." +
                                           f->name + "[" + std::to_string(i) + "] calls " +
                                           list.bindings[i].operation + " on no target");
            }
        }
    });
}

}  // namespace

// Scene objects come straight from the scene's own list with no descent into children, while a
// prefab is walked down from its root.
void CheckContext::ForEachObject(const std::function<void(const std::string&, const GameObject&)>& visit) const {
    for (const CheckedScene& s : m_Scenes)
        for (const auto& go : s.scene->GetObjects())
            if (go && !go->IsDestroyed()) visit(s.path, *go);
    for (const CheckedPrefab& p : m_Prefabs) Visit(p.path, *p.root, visit);
}

void AssetChecks::Register(std::string name, Rule rule) {
    // A known name has its rule replaced in place and so keeps its turn in the run order.
    for (auto& [n, r] : Rules())
        if (n == name) {
            r = std::move(rule);
            return;
        }
    Rules().emplace_back(std::move(name), std::move(rule));
}

void AssetChecks::Unregister(const std::string& name) {
    auto& rules = Rules();
    rules.erase(std::remove_if(rules.begin(), rules.end(), [&](const auto& r) { return r.first == name; }), rules.end());
}

std::vector<std::string> AssetChecks::Run(const std::filesystem::path& root) {
    std::vector<std::string> problems;
    AssetLibrary::SetRoot(root);
    AssetLibrary::Forget();

    GameSettings settings;
    CheckContext context;
    context.m_Root = root;
    std::string error;
    // A missing settings file is reported and the run goes on without settings; one that fails to
    // load ends the run.
    if (!std::filesystem::exists(root / "game.json")) {
        problems.push_back("game.json: missing from the assets folder " + root.string());
    } else if (!LoadGameSettings(root, settings, error)) {
        // Without its layers and tags every other file would fail for that one reason.
        problems.push_back(error);
        return problems;
    } else {
        ApplyGameSettings(settings);
        // Points at a local of this function, so a rule must not keep the pointer after it
        // returns.
        context.m_Settings = &settings;
        for (const auto& [name, file] : settings.scenes) {
            // Caught per scene, so one path that cannot be resolved does not hide the problems of
            // the next.
            try {
                if (!std::filesystem::is_regular_file(assets_detail::Library::Get().Resolve(file)))
                    problems.push_back("game.json: scene \"" + name + "\": \"" + file + "\" is not a file");
            } catch (const assets_detail::LoadError& e) {
                problems.push_back("game.json: scene \"" + name + "\": " + e.what());
            }
        }
    }

    std::vector<std::string> scenes, prefabs, assets;
    // With an error code the walk stops on a failure instead of throwing, and the files found up
    // to then are still checked.
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        // Forward slashes on every platform keep the reported paths alike.
        const std::string rel = std::filesystem::relative(it->path(), root).generic_string();
        if (EndsWith(rel, ".scene.json")) scenes.push_back(rel);
        else if (EndsWith(rel, ".prefab.json")) prefabs.push_back(rel);
        else if (EndsWith(rel, ".asset.json")) assets.push_back(rel);
    }
    if (ec) problems.push_back(root.string() + ": cannot list the folder: " + ec.message());
    // Directory order is unspecified; sorting gives the problems the same order on each run.
    for (auto* list : {&scenes, &prefabs, &assets}) std::sort(list->begin(), list->end());

    for (const std::string& path : assets) {
        if (const DataAsset* a = AssetLibrary::LoadDataAsset(path, error)) context.m_DataAssets.push_back({path, a});
        else problems.push_back(error);
    }
    for (const std::string& path : prefabs) {
        if (const GameObject* r = AssetLibrary::LoadPrefab(path, error)) context.m_Prefabs.push_back({path, r});
        else problems.push_back(error);
    }
    // Owns the scenes while the context holds bare pointers to them, so it must live until the
    // last rule has run.
    std::vector<std::unique_ptr<Scene>> loaded;
    for (const std::string& path : scenes) {
        auto scene = std::make_unique<Scene>(path, Scene::Kind::Level);
        if (!AssetLibrary::LoadScene(path, *scene, error)) {
            problems.push_back(error);
            continue;
        }
        // Taken before the move below, which leaves `scene` null; the Scene itself stays at the
        // same address.
        context.m_Scenes.push_back({path, scene.get()});
        loaded.push_back(std::move(scene));
    }

    CheckBindings(context, problems);
    // Iterates over a copy, so a rule may register or unregister rules while it runs; the change
    // counts from the next run.
    for (const auto& [name, rule] : std::vector(Rules())) {
        try {
            rule(context, problems);
        } catch (const std::exception& e) {
            problems.push_back("check \"" + name + "\" failed: " + e.what());
        }
    }
    return problems;
}

}  // namespace engine
