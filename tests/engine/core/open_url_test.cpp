/*
 * Puts a shell script named xdg-open in front on PATH, opens three addresses and waits until /proc
 * shows no child of this process, so a finished child that nobody reaped fails the test. PATH and
 * the headless switch outlive the test body, which is why both are set back at the end.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/core/application.h"
#include "engine/core/runtime.h"

using namespace engine;

namespace {

// Processes whose parent is this one, zombies included.
int ChildCount() {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream in(entry.path() / "stat");
        std::string line;
        // Entries of /proc that are no process, and processes that ended since the listing, give
        // no line here and are skipped.
        if (!std::getline(in, line)) continue;
        // "pid (name) state ppid ...": the name may hold spaces, so read after the ')'.
        const auto close = line.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(line.substr(close + 1));
        char state = 0;
        long parent = 0;
        // For "12 (a b) Z 77 ..." the rest starts at " Z 77", so state is 'Z' and parent is 77.
        if (rest >> state >> parent && parent == getpid()) ++count;
    }
    return count;
}

}  // namespace

TEST(Application, OpeningAnAddressLeavesNoProcessBehind) {
    Runtime rt;
    // A stand-in for the desktop's opener that is done at once.
    const auto folder = std::filesystem::temp_directory_path() / ("open_url_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "xdg-open") << "#!/bin/sh\nexit 0\n";
    std::filesystem::permissions(folder / "xdg-open", std::filesystem::perms::owner_all);
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (folder.string() + ":" + path).c_str(), 1);
    Application::SetHeadless(false);

    // Every child counts, whoever started it, so the later zero means something only from a zero
    // start.
    ASSERT_EQ(ChildCount(), 0);
    for (int i = 0; i < 3; ++i) Application::OpenURL("https://example.com/" + std::to_string(i));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Children end in their own time, so the count is polled, for ten seconds at most.
    while (ChildCount() > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(ChildCount(), 0);

    Application::SetHeadless(true);
    setenv("PATH", path.c_str(), 1);
    std::filesystem::remove_all(folder);
}
