/*
 * Keeps process-wide settings and requests in one state object and sends log lines to a sink or to
 * standard error. Setters and getters only touch that state: a quit request, for instance, is a
 * flag that other code has to poll. Startup hooks are split: the list belongs to the process,
 * while the mark that they ran belongs to the current runtime, so a new runtime runs the same
 * hooks again.
 */
#include "engine/core/application.h"

#include "engine/core/detail/runtime_impl.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <thread>

extern char** environ;

namespace engine {

namespace {
struct AppState {
    RuntimePlatform platform = RuntimePlatform::Linux;
    std::filesystem::path dataPath;
    std::vector<std::string> urls;
    bool headless = false;
    bool quit = false;
    std::vector<std::function<void()>> startupHooks;
    std::function<void(int, std::string_view)> sink;
};
// Built at the first call, so code that runs during static initialization can already use it.
AppState& State() {
    static AppState s;
    return s;
}

// An empty variable counts as unset. The first variable is used as it stands, the later choices
// get a subfolder.
std::filesystem::path DefaultDataPath() {
    if (const char* d = std::getenv("SLINGSWARM_DATA_DIR"); d && *d) return d;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::filesystem::path(x) / "slingswarm";
    if (const char* h = std::getenv("HOME"); h && *h) return std::filesystem::path(h) / ".local/share/slingswarm";
    return std::filesystem::temp_directory_path() / "slingswarm";
}
}  // namespace

RuntimePlatform Application::Platform() { return State().platform; }
void Application::SetPlatform(RuntimePlatform p) { State().platform = p; }

std::filesystem::path Application::PersistentDataPath() {
    auto& s = State();
    // Resolved once and kept, so later changes to the environment have no effect. Setting an empty
    // path makes the next call resolve it again.
    if (s.dataPath.empty()) s.dataPath = DefaultDataPath();
    std::error_code ec;
    // Runs on each call, so a folder deleted meanwhile is made again. A failure is only logged and
    // the path still returned: callers must expect their writes to fail.
    std::filesystem::create_directories(s.dataPath, ec);
    if (ec) Debug::LogWarning("cannot make the data folder " + s.dataPath.string() + ": " + ec.message());
    return s.dataPath;
}
void Application::SetPersistentDataPath(std::filesystem::path p) { State().dataPath = std::move(p); }

void Application::OpenURL(const std::string& url) {
    // Recorded before the checks below, so the list also holds addresses that are then refused.
    State().urls.push_back(url);
    if (State().headless) return;
    // Only web addresses, handed over as one argument with no shell in between: an address
    // cannot turn into an option or a command.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        Debug::LogWarning("OpenURL: refusing an address that is not http(s): " + url);
        return;
    }
    pid_t pid;
    std::string prog = "xdg-open";
    char* argv[] = {prog.data(), const_cast<char*>(url.c_str()), nullptr};
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        Debug::LogWarning("OpenURL: could not start xdg-open");
        return;
    }
    // Waited for aside, so that the frame goes on and no zombie is left behind.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}
const std::vector<std::string>& Application::OpenedUrls() { return State().urls; }
void Application::SetHeadless(bool h) { State().headless = h; }
bool Application::IsHeadless() { return State().headless; }

void Application::Quit() { State().quit = true; }
bool Application::IsQuitRequested() { return State().quit; }
void Application::ClearQuitRequest() { State().quit = false; }

void Application::AddStartupHook(std::function<void()> hook) { State().startupHooks.push_back(std::move(hook)); }
void Application::RunStartupHooksOnce() {
    // Once per runtime: a runtime is one launch of the game (tests make several).
    auto& ran = Runtime::Current().GetImpl().startupHooksRan;
    if (ran) return;
    // Set before the hooks run, so a hook that calls back in here does not start a second round.
    ran = true;
    // Walks a copy, because a hook may add another and move the list. One added now waits for the
    // next runtime.
    for (auto& h : std::vector<std::function<void()>>(State().startupHooks)) h();
}

void Debug::Log(std::string_view m) {
    if (State().sink) return State().sink(0, m);
    // A string_view need not end in a zero byte, so the length is passed as the precision.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(m.size()), m.data());
}
void Debug::LogWarning(std::string_view m) {
    if (State().sink) return State().sink(1, m);
    std::fprintf(stderr, "warning: %.*s\n", static_cast<int>(m.size()), m.data());
}
void Debug::LogError(std::string_view m) {
    if (State().sink) return State().sink(2, m);
    std::fprintf(stderr, "error: %.*s\n", static_cast<int>(m.size()), m.data());
}
void Debug::SetSink(std::function<void(int, std::string_view)> sink) { State().sink = std::move(sink); }

}  // namespace engine
