#pragma once
// The runner's views of the screen: the UI tree dump (printed) and the UI snapshot (a PNG) after
// the frames the command line names.
#include "app/RunnerOptions.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Engine {
struct UIPicture;
}

namespace Zandrel::App {

class UIInspection {
public:
    explicit UIInspection(const RunnerOptions& options) : options_(options) {}
    // Where snapshots come from: by default the screen drawn headless (the world under the canvases,
    // with the player's look under --player-look); a window run gives the window's pixels.
    void SetPictureSource(std::function<Engine::UIPicture()> source) { source_ = std::move(source); }
    // After `frame` frames have run (0: before the first).
    void AfterFrame(int64_t frame);
    // After the last frame; `frames` ran. Also names the frames asked for that the run never reached.
    void AfterRun(int64_t frames);

private:
    void WriteSnapshot(const std::string& file, int64_t frame) const;
    const RunnerOptions& options_;
    std::function<Engine::UIPicture()> source_;
};

} // namespace Zandrel::App
