#pragma once
// The level scene "GameScene" and the level's prefab recipes, registered by RegisterLevelScenes
// (the runner calls it). The scene is built by one builder per folder of the level, in a fixed
// order (input, flow, hud, screens, camera, render, road, enemies, weapons, items, player: the touch
// input, the level controller, the HUD, its screens, the camera and the ambient styles before the
// road and the car that read them), each making only its own objects,
// then by the builders other layers add with AddLevelSceneBuilder, in the order first added.
//
// The level's shipped prefabs are files under content/Resources; a recipe is registered here only
// for a prefab that needs code.
#include <functional>
#include <string>

namespace Corvane::Zandrel {

// Adds the scene's objects for one part of the game (runs inside the scene's recipe).
using LevelSceneBuilder = std::function<void()>;

// Adds (or replaces) the builder of a name; an empty builder removes the name.
void AddLevelSceneBuilder(const std::string& name, LevelSceneBuilder builder);

// Registers (again) the level's prefab recipes, "GameScene" and the loading scene "LevelLoader".
void RegisterLevelScenes();

} // namespace Corvane::Zandrel
