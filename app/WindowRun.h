#pragma once
// The runner's window (--window): opens it, feeds its events to the game before each frame, draws
// and shows each frame, keeps the real-time pace, and plays the --window-script.
//
// A window script has one action a line ('#' starts a comment), run after the frame it names:
//   WHEN key NAME        a key press (down, then up after the next frame), by SDL's key name
//   WHEN click X Y       the left mouse button down at window pixel (X, Y), up after the next frame
//   WHEN tap TEXT        the same where a player taps the widget showing TEXT (the first one)
//   WHEN snapshot FILE   the window's pixels read back and written to FILE (a PNG)
// WHEN is a frame number N, or SCENE+N: N frames after the scene SCENE was loaded.
#include "app/RunnerOptions.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
struct UIPicture;
}

namespace Zandrel::App {

class WindowRun {
public:
    explicit WindowRun(const RunnerOptions& options);
    ~WindowRun();
    WindowRun(const WindowRun&) = delete;
    WindowRun& operator=(const WindowRun&) = delete;

    // Opens the window when --window is given (and reads the script). False with a one-line error.
    bool Open(std::string& error);
    bool active() const;
    // Before frame `frame` (from 1) runs: the window's events become the game's input.
    void BeforeFrame(int64_t frame);
    // After frame `frame` ran: draws and shows it, runs the script's actions, keeps the pace.
    void AfterFrame(int64_t frame);
    bool closeRequested() const;
    // What the window shows, read back (for --snapshot-ui in a window run).
    Engine::UIPicture ReadPixels() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace Zandrel::App
