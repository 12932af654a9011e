// The game's executable: parses the command line, sets up the engine and runs the frames.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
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

    engine::SceneManager::Register("Starter", BuildStarterScene);
    const std::string first = options.scene.empty() ? "Starter" : options.scene;
    if (!engine::SceneManager::LoadSceneNow(first, &error)) {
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
