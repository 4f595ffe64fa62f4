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

} // namespace Zandrel::App
