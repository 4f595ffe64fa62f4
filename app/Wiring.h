#pragma once
// The runner's composition root: every hook and seam that has an owner is installed here, once, in
// the order that matters. The top README's table of seams lists each one with its installer.
#include <string>

namespace Zandrel::App {

struct RunnerOptions;

// Puts the game in place before the first frame: the content folder and its prefabs, the save
// folder, the seeds (before the server's first start), the wall clock, the network settings and
// hosts, the cross-layer hooks, then the scenes (before the first scene is looked up). Returns false
// with a one-line error when an option can not be used.
bool InstallGame(const RunnerOptions& options, std::string& error);

// The instant a seeded run's wall clock starts at when no --clock is given, so that two runs with the
// same seed see the same dates (daily resets, refill and reward times, ids).
inline constexpr const char* SeededRunClock = "2024-01-01T00:00:00Z";

// The content folder the run reads: --content, else $ZANDREL_CONTENT_DIR, else "content".
std::string ContentFolder(const RunnerOptions& options);
// Why the run can not use the content folder (missing, not a folder, unreadable), or empty when it can.
std::string ContentFolderFault(const std::string& folder);

// Why the game could not run, once the start-up has tried: the local game server did not start, or
// it started without its configuration tables. Empty while nothing is wrong (or nothing has tried).
std::string GameStartFault();

} // namespace Zandrel::App
