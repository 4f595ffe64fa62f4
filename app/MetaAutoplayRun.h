#pragma once
// The runner's `--autoplay meta` (`meta:days=N`, 3 days when not given): plays the meta-game from
// whatever the save folder holds until the plan ends (or --frames/--seconds cut it), printing the
// trace and the summary. Exit code 0 when every goal was reached with a clean log, else 1.
#include <optional>
#include <string>

namespace Zandrel::App {

struct RunnerOptions;

// The days of a `--autoplay meta...` value, or none when the value asks for something else. A
// malformed meta value sets error.
std::optional<int> MetaAutoplayDays(const std::string& autoplay, std::string& error);

// Runs it (after InstallGame); the process's exit code.
int RunMetaAutoplay(const RunnerOptions& options, int days);

} // namespace Zandrel::App
