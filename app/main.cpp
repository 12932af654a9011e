// The game's executable: parses the command line, sets up the engine and runs the frames.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/asset_checks.h"
#include "engine/assets/asset_library.h"
#include "engine/assets/game_settings.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/collider.h"  // physics.h needs Collider complete
#include "engine/physics/physics.h"
#include "options.h"

namespace {
constexpr float kHeadlessFrame = 1.0f / 60.0f;
// Headless without --frames stops after ten minutes of game time.
constexpr int kHeadlessFrameLimit = 10 * 60 * 60;

bool BuildStarterScene(engine::Scene&, std::string&) {
    engine::GameObject::Create("Main Camera")->SetTag("MainCamera");
    engine::GameObject::Create("Ground");
    return true;
}

// Registers the scenes of the assets folder's game file and names the scene to start
// with; without a game file, the built-in starter scene.
bool RegisterScenes(const std::filesystem::path& assets, const std::string& wanted, std::string& first,
                    std::string& error) {
    if (!std::filesystem::exists(assets / "game.json")) {
        engine::SceneManager::Register("Starter", BuildStarterScene);
        first = wanted.empty() ? "Starter" : wanted;
        return true;
    }
    engine::AssetLibrary::SetRoot(assets);
    engine::GameSettings settings;
    if (!engine::LoadGameSettings(assets, settings, error)) return false;
    engine::ApplyGameSettings(settings);
    for (int a = 0; a < engine::GameSettings::kLayerCount; ++a)
        for (int b = a; b < engine::GameSettings::kLayerCount; ++b)
            engine::Physics::SetLayerCollision(a, b, settings.LayersCollide(a, b));
    first = wanted.empty() ? settings.bootScene : wanted;
    return true;
}

// --check-assets: one line per problem on stdout; 1 when there was any.
int CheckAssets(const std::filesystem::path& assets) {
    const std::vector<std::string> problems = engine::AssetChecks::Run(assets);
    for (const std::string& p : problems) std::printf("%s\n", p.c_str());
    if (!problems.empty()) {
        std::fprintf(stderr, "slingswarm: %zu problem(s) in %s\n", problems.size(), assets.string().c_str());
        return 1;
    }
    std::printf("slingswarm: no problems in %s\n", assets.string().c_str());
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!ParseOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "slingswarm: %s\n%s\n", error.c_str(), Usage());
        return 2;
    }
    if (!options.dataDir.empty()) engine::Application::SetPersistentDataPath(options.dataDir);

    engine::Runtime runtime;
    engine::Application::SetHeadless(options.headless);
    if (options.seed) engine::Random::Seed(*options.seed);
    if (!options.touchScript.empty()) {
        auto script = engine::ScriptedTouches::Load(options.touchScript, error);
        if (!script) {
            std::fprintf(stderr, "slingswarm: %s\n", error.c_str());
            return 2;
        }
        engine::Input::AddSource(script);
    }

    const std::filesystem::path assets = options.assetsDir.empty() ? SLINGSWARM_DEFAULT_ASSETS : options.assetsDir;
    if (options.checkAssets) return CheckAssets(assets);
    std::string first;
    if (!RegisterScenes(assets, options.scene, first, error) || !engine::SceneManager::LoadSceneNow(first, &error)) {
        std::fprintf(stderr, "slingswarm: %s\n", error.c_str());
        return 2;
    }

    const int limit = options.frames ? *options.frames : kHeadlessFrameLimit;
    int frames = 0;
    while (frames < limit && !engine::Application::IsQuitRequested()) {
        runtime.Step(kHeadlessFrame);
        ++frames;
    }
    std::printf("slingswarm: ran %d frames\n", frames);
    return 0;
}
