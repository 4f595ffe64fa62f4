#pragma once
// The runner's views of the screen: the UI tree dump (printed) and the UI snapshot (a PNG) after
// the frames the command line names.
#include "app/RunnerOptions.h"

#include <cstdint>

namespace Zandrel::App {

class UIInspection {
public:
    explicit UIInspection(const RunnerOptions& options) : options_(options) {}
    // After `frame` frames have run (0: before the first).
    void AfterFrame(int64_t frame);
    // After the last frame; `frames` ran. Also names the frames asked for that the run never reached.
    void AfterRun(int64_t frames);

private:
    const RunnerOptions& options_;
};

} // namespace Zandrel::App
