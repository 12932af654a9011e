/*
 * Runs the game through a shell pipe, draining all its output before collecting the exit status.
 */
#include "run_app.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

AppRun RunApp(const std::string& arguments) {
    AppRun run;
    const std::string command = std::string("'") + SLINGSWARM_APP_PATH + "' " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    std::size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
    const int raw = pclose(pipe);
    // A process ended by a signal has no exit code, so -1 is reported.
    run.exitCode = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}
