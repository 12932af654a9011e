// What the game asks of the platform: which one it runs on, where it keeps its data,
// opening addresses, quitting, and a debug log.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class RuntimePlatform { Linux, Windows, MacOS, Android, IPhone };

class Application {
public:
    static RuntimePlatform Platform();
    // Tests set the platform to take the phone branches.
    static void SetPlatform(RuntimePlatform platform);

    // The persistent data folder, made on first use: the set one, else
    // $SLINGSWARM_DATA_DIR, else $XDG_DATA_HOME/slingswarm, else ~/.local/share/slingswarm.
    static std::filesystem::path PersistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path path);

    // Hands the address to the system's opener as one argument, with no shell. In headless
    // runs (and always) the address is recorded.
    static void OpenURL(const std::string& url);
    static const std::vector<std::string>& OpenedUrls();
    static void SetHeadless(bool headless);
    static bool IsHeadless();

    static void Quit();
    static bool IsQuitRequested();
    static void ClearQuitRequest();

    // Code that runs once per launch (per Runtime), before the first scene loads.
    static void AddStartupHook(std::function<void()> hook);
    static void RunStartupHooksOnce();
};

class Debug {
public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    // Tests capture the log; null restores standard error.
    static void SetSink(std::function<void(int level, std::string_view)> sink);
};

}  // namespace engine
