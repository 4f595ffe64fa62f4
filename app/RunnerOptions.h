#pragma once
// Command line of the zandrel runner.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Zandrel::App {

struct RunnerOptions {
    std::optional<int64_t> frames;
    std::optional<double> seconds;
    double dt = 1.0 / 60.0;
    uint64_t seed = 0;
    bool seedGiven = false;
    std::string saveDir;
    std::string contentDir;
    std::string logLevel = "warning"; // error | warning | log | none
    std::string clock;                // start of the wall clock (wired by the clock service)
    std::string autoplay;             // input script (wired by the autoplay driver)
    std::string firstScene = "Splash";
    bool help = false;
    // The screen: --dump-ui prints the UI tree dump after the last frame, each --dump-ui-at N after
    // frame N (0: before the first); --snapshot-ui FILE draws it to a PNG after the last frame, each
    // --snapshot-at N to SnapshotFileAt(FILE, N) after frame N.
    bool dumpUi = false;
    std::vector<int64_t> dumpUiAt;
    std::string snapshotUi;
    std::vector<int64_t> snapshotAt;
    // Developer tools: --debug-tools adds the debug windows to every scene; each --debug-press
    // "Window/Caption@N" presses that window's button in the first GUI pass after frame N;
    // --generate audio-names|model-wrapper prints a generator's text instead of running.
    struct DebugPress {
        std::string window;
        std::string caption;
        int64_t frame = 0;
    };
    bool debugTools = false;
    std::vector<DebugPress> debugPresses;
    std::string generate;
    // The window: --window plays in an SDL window of --window-size WxH (a phone's 540x960 by
    // default) in real time, until it closes or the frames asked for have run; --player-look draws
    // --snapshot-ui pictures as the window does (icons, no sprite labels); --window-script FILE
    // sends the window timed events and reads its pixels back (see WindowScript.h).
    bool window = false;
    int32_t windowWidth = 540;
    int32_t windowHeight = 960;
    bool playerLook = false;
    std::string windowScript;
};

// Reads "Window/Caption@N". False on any other form.
bool ParseDebugPress(const std::string& text, RunnerOptions::DebugPress& out);

// Parses argv. On a bad command line returns false and sets error to a one-line message.
bool ParseRunnerOptions(const std::vector<std::string>& args, RunnerOptions& out, std::string& error);

// Frames to run: --frames, or --seconds / --dt rounded up, the smaller when both are given;
// 600 when neither is (with --window: no bound, the run lasts until the window closes).
int64_t FramesToRun(const RunnerOptions& o);

const char* RunnerUsage();

// The file of a snapshot after a frame: the frame number joins the file's stem
// ("shots/menu.png", 30 -> "shots/menu-30.png"; without an extension, ".png" is added).
std::string SnapshotFileAt(const std::string& file, int64_t frame);

} // namespace Zandrel::App
