#pragma once
// The runner's developer tools: the debug windows of --debug-tools, the presses of --debug-press and
// the generators of --generate.
#include "app/RunnerOptions.h"

#include <cstdint>
#include <vector>

namespace Zandrel::App {

class DebugToolsRun {
public:
    // Makes the debug windows when the run asked for them.
    explicit DebugToolsRun(const RunnerOptions& options);
    // After frame N: queues the presses due, checks those the last pass should have answered and
    // prints the window of each answered press one pass later. False when a press found no button
    // (a one-line message is on stderr).
    bool AfterFrame(int64_t frame);
    // Prints what an early end left unprinted.
    void AfterRun();

private:
    enum class Stage { Waiting, Queued, Answered, Printed };
    struct Pending {
        RunnerOptions::DebugPress press;
        Stage stage = Stage::Waiting;
        int64_t at = 0;
    };
    void Print(const Pending& p) const;
    std::vector<Pending> pending;
};

// Prints the text of --generate's generator; the exit code.
int RunGenerator(const RunnerOptions& options);

} // namespace Zandrel::App
