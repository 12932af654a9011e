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
    bool help = false;
};

// Parses argv; on a bad option or value returns false with a one-line reason in `error`.
// A value may not begin with "--". Parsing stops at --help.
bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error);
// The one-line synopsis, and a line on each option for --help.
const char* Usage();
const char* Help();
