// Runs the built game as its own process, as a player or a script would.
#pragma once

#include <string>

struct AppRun {
    int exitCode = -1;
    std::string output;  // standard output and standard error together
};

// `arguments` are passed through a shell: quote paths with single quotes.
AppRun RunApp(const std::string& arguments);
