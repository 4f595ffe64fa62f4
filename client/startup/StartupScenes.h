#pragma once
// The start-up scenes, registered by RegisterStartupScenes (the runner calls it):
//   "Splash"    a few short splash actions on a screen manager, then "Start";
//   "Start"     the start-up chain (save-version check, a short delay, the local log-in, scene
//               loading to "MainMenu"), the local server manager, and the objects kept across loads
//               (TimeService with the ServiceProviderManager, GameGlobalManager);
//   "MainMenu"  empty until the menus fill it.
// "StartOnline" is the same chain with the online log-in (master server, configuration download,
// patch check, connection and session controllers) in place of the local one.
#include <functional>
#include <string>

namespace Corvane::Zandrel {

// Adds the objects of one part of the game to the start scenes ("Start" and "StartOnline"); the
// builders run at the end of the recipe, in the order first added.
using StartSceneBuilder = std::function<void()>;

// Adds (or replaces) the builder of a name; an empty builder removes the name.
void AddStartSceneBuilder(const std::string& name, StartSceneBuilder builder);

void RegisterStartupScenes();

// The start scenes' two message boxes with their screen manager and box manager (part of the
// "Start" and "StartOnline" recipes).
void BuildStartMessageBoxes();

} // namespace Corvane::Zandrel
