/*
 * Turns the argument list into an Options record in one pass from left to right, and holds the two
 * usage texts. Options that take a value fetch the next argument through one shared lambda, which
 * also moves the loop index on, and numeric values then go through a strict whole-string parser.
 * The first bad argument ends the pass with a message in error, while fields set by earlier
 * arguments keep their values.
 */
#include "options.h"

#include <charconv>

namespace {
// Succeeds only if the whole string is a number that fits T: "12" gives 12, but "12x" stops at the
// x, short of the end, and fails. Leading spaces and a plus sign are refused, and so is a minus
// sign when T is unsigned.
template <class T>
bool ParseNumber(const std::string& s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

const char* Usage() {
    return "usage: slingswarm [--headless] [--frames N] [--scene NAME] [--screenshot FILE.png] "
           "[--data-dir DIR] [--assets DIR] [--seed N] [--touch-script FILE] [--check-assets] [--help]";
}

const char* Help() {
    return "  --headless           no window and no GL; a fixed frame time of 1/60 s\n"
           "  --frames N           stop after N frames\n"
           "  --scene NAME         start in the scene NAME of game.json instead of the boot scene\n"
           "  --screenshot FILE    render offscreen and write the last frame to FILE.png\n"
           "  --data-dir DIR       where the save file lives\n"
           "  --assets DIR         the assets folder: a folder holding game.json\n"
           "  --seed N             seed the random generator, so a headless run repeats exactly\n"
           "  --touch-script FILE  feed the touches of FILE (lines \"frame x y phase\")\n"
           "  --check-assets       check every scene, prefab and data file, print the problems\n"
           "  --help               print this and exit\n";
}

bool ParseOptions(const std::vector<std::string>& args, Options& o, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = a + " needs a value";
                return false;
            }
            // "--data-dir --headless" forgot the folder: the next option is not taken as it.
            if (args[i + 1].rfind("--", 0) == 0) {
                error = a + " needs a value, got the option \"" + args[i + 1] + "\"";
                return false;
            }
            // The index now rests on the value, so the loop's own increment goes on to the next
            // option. In "--frames 5 --headless" it moves from 0 to 1 here and the loop resumes at
            // 2.
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help") {
            o.help = true;
            // Later arguments go unchecked: "--help --bogus" succeeds, while "--bogus --help"
            // fails.
            return true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--check-assets") {
            o.checkAssets = true;
        } else if (a == "--frames") {
            int n = 0;
            if (!value(v)) return false;
            // A single dash gets past the "--" test, so "-5" arrives here and the sign check turns
            // it away.
            if (!ParseNumber(v, n) || n < 0) {
                error = "--frames needs a whole number of 0 or more, got \"" + v + "\"";
                return false;
            }
            // Being optional, the field tells "--frames 0" from no --frames at all, where the
            // caller picks its own default.
            o.frames = n;
        } else if (a == "--seed") {
            unsigned n = 0;
            if (!value(v)) return false;
            if (!ParseNumber(v, n)) {
                error = "--seed needs a whole number of 0 or more, got \"" + v + "\"";
                return false;
            }
            o.seed = n;
        } else if (a == "--scene") {
            if (!value(o.scene)) return false;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return false;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return false;
        } else if (a == "--assets") {
            if (!value(o.assetsDir)) return false;
        } else if (a == "--touch-script") {
            if (!value(o.touchScript)) return false;
        } else {
            error = "unknown option \"" + a + "\"";
            return false;
        }
    }
    return true;
}
