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
#include "engine/render/render_app.h"
#include "engine/services/analytics_sink.h"
#include "engine/services/haptics.h"
#include "engine/services/save_store.h"
#include "options.h"

namespace {
// Headless frames advance by this fixed step however long they take to compute, so a run of N
// frames covers N/60 seconds of game time.
constexpr float kHeadlessFrame = 1.0f / 60.0f;
// Headless without --frames stops after ten minutes of game time.
constexpr int kHeadlessFrameLimit = 10 * 60 * 60;

bool BuildStarterScene(engine::Scene&, std::string&) {
    engine::GameObject::Create("Main Camera")->SetTag("MainCamera");
    engine::GameObject::Create("Ground");
    return true;
}

// A usage error is two lines on standard error: what was wrong, then the synopsis.
int UsageError(const std::string& error) {
    std::fprintf(stderr, "slingswarm: %s\n%s\n", error.c_str(), Usage());
    return 2;
}

bool IsAssetsFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    return std::filesystem::is_directory(folder, ec) && std::filesystem::is_regular_file(folder / "game.json", ec);
}

// Registers the scenes of the assets folder's game file and names the scene to start
// with; without a game file, the built-in starter scene.
bool RegisterScenes(const std::filesystem::path& assets, const std::string& wanted, std::string& first,
                    std::string& error) {
    // Only a missing game file leads to the starter scene; one that exists but does not load makes
    // the function fail with the loader's reason.
    if (!std::filesystem::exists(assets / "game.json")) {
        engine::SceneManager::Register("Starter", BuildStarterScene);
        first = wanted.empty() ? "Starter" : wanted;
        return true;
    }
    engine::AssetLibrary::SetRoot(assets);
    engine::GameSettings settings;
    if (!engine::LoadGameSettings(assets, settings, error)) return false;
    engine::ApplyGameSettings(settings);
    engine::ApplyLayerCollisions(settings);
    // The wanted name is not checked here. An unknown one surfaces when main passes it to
    // LoadSceneNow.
    first = wanted.empty() ? settings.bootScene : wanted;
    return true;
}

// --check-assets: one line per problem on stdout; 1 when there was any.
int CheckAssets(const std::filesystem::path& assets) {
    // Problems go to stdout and their total to stderr, so a script can read stdout as one problem
    // per line.
    const std::vector<std::string> problems = engine::AssetChecks::Run(assets);
    for (const std::string& p : problems) std::printf("%s\n", p.c_str());
    if (!problems.empty()) {
        std::fprintf(stderr, "slingswarm: %zu problem(s) in %s\n", problems.size(), assets.string().c_str());
        return 1;
    }
    std::printf("slingswarm: no problems in %s\n", assets.string().c_str());
    return 0;
}
// What a headless run would have made the phone feel, in order.
void PrintHapticsSummary() {
    const auto& played = engine::Haptics::Instance().GetPlayed();
    std::printf("slingswarm: %zu haptic(s) played", played.size());
    for (std::size_t i = 0; i < played.size(); ++i) {
        // A string_view need not end in a zero byte, so the kind is printed with an explicit
        // length, which printf takes as an int.
        const std::string_view kind = engine::ToString(played[i].kind);
        std::printf("%s%.*s", i == 0 ? ": " : ", ", static_cast<int>(kind.size()), kind.data());
    }
    std::printf("\n");
}
}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!ParseOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) return UsageError(error);
    if (options.help) {
        std::printf("%s\n%s", Usage(), Help());
        return 0;
    }
    // A folder named on the command line must be an assets folder; only the built-in one
    // may lack its game file (the starter scene then runs).
    if (!options.assetsDir.empty() && !IsAssetsFolder(options.assetsDir))
        return UsageError("--assets needs a folder holding game.json, got \"" + options.assetsDir + "\"");
    if (!options.dataDir.empty()) engine::Application::SetPersistentDataPath(options.dataDir);
    // --screenshot renders offscreen: it needs no display and no window.
    const bool drawsToWindow = !options.headless && options.screenshot.empty() && !options.checkAssets;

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
    const std::filesystem::path data = engine::Application::PersistentDataPath();
    engine::SaveStore::Instance().SetDataFolder(data);
    engine::FileAnalyticsSink::Shared()->SetDataFolder(data);

    std::string first;
    if (!RegisterScenes(assets, options.scene, first, error) || !engine::SceneManager::LoadSceneNow(first, &error)) {
        std::fprintf(stderr, "slingswarm: %s\n", error.c_str());
        return 2;
    }

    if (!options.screenshot.empty()) {
        engine::ScreenshotOptions shot;
        shot.path = options.screenshot;
        shot.frames = options.frames.value_or(1);
        shot.assetsDir = assets.string();
        return engine::RenderScreenshot(runtime, shot);
    }
    if (drawsToWindow) {
        engine::WindowOptions window;
        window.assetsDir = assets.string();
        window.maxFrames = options.frames;
        return engine::RunWindowed(runtime, window);
    }

    const int limit = options.frames ? *options.frames : kHeadlessFrameLimit;
    int frames = 0;
    while (frames < limit && !engine::Application::IsQuitRequested()) {
        runtime.Step(kHeadlessFrame);
        ++frames;
    }
    std::printf("slingswarm: ran %d frames\n", frames);
    PrintHapticsSummary();
    return 0;
}
