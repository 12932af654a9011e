// The command line of the game.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct Options {
    bool headless = false;
    std::optional<int> frames;
    std::string scene;
    std::string screenshot;
    std::string dataDir;
    std::string assetsDir;
    std::optional<unsigned> seed;
    std::string touchScript;
    bool checkAssets = false;
};

// Parses argv; on a bad option or value returns false with a one-line reason in `error`.
bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error);
const char* Usage();
