#pragma once
// The start-up scenes, registered by RegisterStartupScenes (the runner calls it):
//   "Splash"    a few short splash actions on a screen manager, then "Start";
//   "Start"     the start-up chain (save-version check, a short delay, the local log-in, scene
//               loading to "MainMenu"), the local server manager, and the objects kept across loads
//               (TimeService with the ServiceProviderManager, GameGlobalManager);
//   "MainMenu"  empty until the menus fill it.
// "StartOnline" is the same chain with the online log-in (master server, configuration download,
// patch check, connection and session controllers) in place of the local one.
namespace Corvane::Zandrel {

void RegisterStartupScenes();

} // namespace Corvane::Zandrel
