/*
 * Turns the command line into a RunnerOptions and derives values from it. ParseRunnerOptions walks
 * the arguments once, splits flag from value, checks and stores each value, then tests the rules
 * that tie options to one another. The first failure sets error and ends parsing, with the fields
 * stored so far left as they are. A repeated single-valued option keeps its last value, while
 * --dump-ui-at, --snapshot-at and --debug-press collect. FramesToRun and SnapshotFileAt later work
 * out the run length and file names.
 */
#include "app/RunnerOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>

namespace Zandrel::App {

namespace {
// from_chars skips no spaces and takes no plus sign, and the end test rejects leftovers, so 12x,
// an empty text and a number beyond 64 bits all fail. -5 passes, so callers check the range.
bool ParseInt(const std::string& s, int64_t& v)
{
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
// For an unsigned type from_chars accepts no minus sign, so -1 fails here instead of wrapping to a
// huge number.
bool ParseUInt(const std::string& s, uint64_t& v)
{
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
bool ParseDouble(const std::string& s, double& v)
{
    // strtod converts nothing in an empty text and leaves end at the start, which is also the
    // text's end, so the test below would accept it as 0.
    if (s.empty()) return false;
    char* end = nullptr;
    v = std::strtod(s.c_str(), &end);
    // The finite test turns away inf, nan and numbers too large for a double, such as 1e999.
    return end == s.c_str() + s.size() && std::isfinite(v);
}
} // namespace

const char* RunnerUsage()
{
    return "usage: zandrel [--frames N] [--seconds S] [--dt SECONDS] [--seed N] [--save-dir DIR]\n"
           "               [--content DIR] [--log-level error|warning|log|none] [--clock TIME]\n"
           "               [--autoplay SCRIPT] [--scene NAME]\n"
           "               [--dump-ui] [--dump-ui-at N]... [--snapshot-ui FILE [--snapshot-at N]...]\n"
           "               [--debug-tools [--debug-press WINDOW/CAPTION@N]...]\n"
           "               [--generate audio-names|model-wrapper]\n"
           "               [--window [--window-size WxH] [--window-script FILE]] [--player-look]\n"
           "\n"
           "  --window             play in a window (540x960 unless --window-size), in real time, from the\n"
           "                       first scene until the window closes (or --frames/--seconds have run).\n"
           "                       Mouse or touch: a drag steers, a tap presses. Left/A, Right/D: change lane.\n"
           "                       Escape: back. P: pause the level. Losing the focus pauses the game.\n"
           "  --window-size WxH    the window's size in pixels (the game's screen), e.g. 720x1280\n"
           "  --window-script FILE timed window events and pixel read-backs, for tests (one a line:\n"
           "                       WHEN ACTION, WHEN a frame N or SCENE+N; ACTION key NAME | click X Y |\n"
           "                       tap TEXT | snapshot FILE); a scripted window does not wait for the clock\n"
           "  --player-look        --snapshot-ui pictures as a player sees them (icons, no sprite names)\n";
}

bool ParseRunnerOptions(const std::vector<std::string>& args, RunnerOptions& o, std::string& error)
{
    for (size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i];
        std::string value;
        bool inlineValue = false;
        // Cuts at the first equals sign, so --clock=a=b gives the value a=b. inlineValue is kept
        // apart from value because --save-dir= has a value that is empty, and must not take the
        // next argument.
        if (auto eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = flag.substr(eq + 1);
            flag = flag.substr(0, eq);
            inlineValue = true;
        }
        if (flag == "--help" || flag == "-h") {
            o.help = true;
            continue;
        }
        if (flag == "--dump-ui") {
            if (inlineValue) {
                error = "--dump-ui takes no value (--dump-ui-at N dumps after frame N)";
                return false;
            }
            o.dumpUi = true;
            continue;
        }
        if (flag == "--window" || flag == "--player-look") {
            if (inlineValue) {
                error = flag + " takes no value";
                return false;
            }
            (flag == "--window" ? o.window : o.playerLook) = true;
            continue;
        }
        if (flag == "--debug-tools") {
            if (inlineValue) {
                error = "--debug-tools takes no value";
                return false;
            }
            o.debugTools = true;
            continue;
        }
        // A name listed here also needs a branch in the chain below; with none, its value would be
        // read and dropped without an error. Flags that take no value are handled above and never
        // get this far.
        static const char* withValue[] = {
            "--frames",      "--seconds",     "--dt",       "--seed",        "--save-dir",     "--content",
            "--log-level",   "--clock",       "--autoplay", "--scene",       "--dump-ui-at",   "--snapshot-ui",
            "--snapshot-at", "--debug-press", "--generate", "--window-size", "--window-script"};
        if (std::find_if(std::begin(withValue), std::end(withValue), [&](const char* f) { return flag == f; }) ==
            std::end(withValue)) {
            error = "unknown option: " + flag;
            return false;
        }
        if (!inlineValue) {
            if (i + 1 >= args.size()) {
                error = "missing value for " + flag;
                return false;
            }
            // The next argument is taken whatever it looks like: in --frames -1 the -1 reaches the
            // range check and gets its message instead of being read as a flag.
            value = args[++i];
        }
        if (flag == "--frames") {
            int64_t n;
            if (!ParseInt(value, n) || n < 0) {
                error = "--frames needs a whole number >= 0, got: " + value;
                return false;
            }
            o.frames = n;
        } else if (flag == "--seconds") {
            double s;
            if (!ParseDouble(value, s) || s < 0) {
                error = "--seconds needs a number >= 0, got: " + value;
                return false;
            }
            o.seconds = s;
        } else if (flag == "--dt") {
            double d;
            // FramesToRun divides by dt, so zero must not pass.
            if (!ParseDouble(value, d) || d <= 0 || d > 10) {
                error = "--dt needs a number of seconds in (0, 10], got: " + value;
                return false;
            }
            o.dt = d;
        } else if (flag == "--seed") {
            uint64_t s;
            if (!ParseUInt(value, s) || s > 0xFFFFFFFFull) {
                error = "--seed needs a whole number from 0 to 4294967295, got: " + value;
                return false;
            }
            o.seed = s;
            // Tells --seed 0 from no seed at all, as both leave seed at 0.
            o.seedGiven = true;
        } else if (flag == "--save-dir") {
            o.saveDir = value;
        } else if (flag == "--content") {
            o.contentDir = value;
        } else if (flag == "--log-level") {
            if (value != "error" && value != "warning" && value != "log" && value != "none") {
                error = "--log-level must be error, warning, log or none, got: " + value;
                return false;
            }
            o.logLevel = value;
        } else if (flag == "--clock") {
            o.clock = value;
        } else if (flag == "--autoplay") {
            o.autoplay = value;
        } else if (flag == "--scene") {
            o.firstScene = value;
        } else if (flag == "--dump-ui-at" || flag == "--snapshot-at") {
            int64_t n;
            if (!ParseInt(value, n) || n < 0) {
                error = flag + " needs a frame number >= 0, got: " + value;
                return false;
            }
            (flag == "--dump-ui-at" ? o.dumpUiAt : o.snapshotAt).push_back(n);
        } else if (flag == "--debug-press") {
            RunnerOptions::DebugPress press;
            if (!ParseDebugPress(value, press)) {
                error = "--debug-press needs WINDOW/CAPTION@FRAME, got: " + value;
                return false;
            }
            o.debugPresses.push_back(std::move(press));
        } else if (flag == "--generate") {
            if (value != "audio-names" && value != "model-wrapper") {
                error = "--generate must be audio-names or model-wrapper, got: " + value;
                return false;
            }
            o.generate = value;
        } else if (flag == "--window-size") {
            const auto x = value.find('x');
            int64_t w = 0, h = 0;
            // The npos test comes first, since the substr calls rely on x being a position. The
            // range is checked in 64 bits, before the narrowing below. 720x1280 gives w 720 and h
            // 1280; 720x fails in ParseInt on the empty height.
            if (x == std::string::npos || !ParseInt(value.substr(0, x), w) || !ParseInt(value.substr(x + 1), h) ||
                w < 64 || h < 64 || w > 4096 || h > 4096) {
                error = "--window-size needs WIDTHxHEIGHT, 64 to 4096 pixels a side, got: " + value;
                return false;
            }
            o.windowWidth = static_cast<int32_t>(w);
            o.windowHeight = static_cast<int32_t>(h);
        } else if (flag == "--window-script") {
            if (value.empty()) {
                error = "--window-script needs a file name";
                return false;
            }
            o.windowScript = value;
        } else if (flag == "--snapshot-ui") {
            if (value.empty()) {
                error = "--snapshot-ui needs a file name";
                return false;
            }
            o.snapshotUi = value;
        }
    }
    // Rules between options wait until the whole line is read, so --debug-press may stand before
    // --debug-tools.
    if (!o.debugPresses.empty() && !o.debugTools) {
        error = "--debug-press needs --debug-tools (no debug window exists without it)";
        return false;
    }
    // Looks at the arguments themselves, because a given size of 540x960 leaves the fields at
    // their defaults and would go unnoticed.
    const bool sized = std::find_if(args.begin(), args.end(), [](const std::string& a) {
                           return a == "--window-size" || a.rfind("--window-size=", 0) == 0;
                       }) != args.end();
    if (sized && !o.window) {
        error = "--window-size needs --window (the headless screen keeps its size)";
        return false;
    }
    if (!o.windowScript.empty() && !o.window) {
        error = "--window-script needs --window (it drives the window)";
        return false;
    }
    if (!o.snapshotAt.empty() && o.snapshotUi.empty()) {
        error = "--snapshot-at needs --snapshot-ui FILE (its files are named after it)";
        return false;
    }
    return true;
}

bool ParseDebugPress(const std::string& text, RunnerOptions::DebugPress& out)
{
    // The last @ and the first slash are the separators, so a caption may hold both characters but
    // a window name no slash. Cheats/Give@30 has its slash at 6 and its @ at 11, which gives
    // Cheats, Give and 30.
    const auto at = text.rfind('@');
    if (at == std::string::npos) return false;
    const auto slash = text.find('/');
    // Rejects an empty window name, an empty caption as in A/@5 (slash at 1, @ at 2) and a first
    // slash that comes after the @.
    if (slash == std::string::npos || slash == 0 || slash + 1 >= at) return false;
    int64_t frame;
    if (!ParseInt(text.substr(at + 1), frame) || frame < 0) return false;
    // out is written only once everything has been checked, so a failed parse leaves it as it was.
    out.window = text.substr(0, slash);
    out.caption = text.substr(slash + 1, at - slash - 1);
    out.frame = frame;
    return true;
}

std::string SnapshotFileAt(const std::string& file, int64_t frame)
{
    std::filesystem::path p(file);
    // Only the last suffix counts as the extension: at frame 30 menu.v2.png becomes
    // menu.v2-30.png, and menu.v2 becomes menu-30.v2.
    std::string ext = p.has_extension() ? p.extension().string() : ".png";
    return (p.parent_path() / (p.stem().string() + "-" + std::to_string(frame) + ext)).string();
}

int64_t FramesToRun(const RunnerOptions& o)
{
    std::optional<int64_t> bySeconds;
    if (o.seconds) {
        // Very long runs saturate instead of overflowing the frame count.
        const double frames = std::ceil(*o.seconds / o.dt - 1e-9);
        // 9.2e18 lies just below the largest int64_t, about 9.223e18. Converting a double beyond
        // that range is undefined, so the comparison decides before any cast.
        bySeconds = frames < 9.2e18 ? static_cast<int64_t>(frames) : std::numeric_limits<int64_t>::max();
    }
    if (o.frames && bySeconds) return std::min(*o.frames, *bySeconds);
    if (o.frames) return *o.frames;
    if (bySeconds) return *bySeconds;
    if (o.window) return std::numeric_limits<int64_t>::max();
    return 600;
}

} // namespace Zandrel::App
