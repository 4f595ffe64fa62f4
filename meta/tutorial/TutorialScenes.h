#pragma once
// Where the tutorial lives in the scenes:
//   - the start scenes get the director with its overlay (canvas on render layer "Tutorial", the
//     camera "UI Camera", the button container, image panel, touch mask, both hollow masks, the
//     dialogue panel and the hints), all kept across loads, so the saved bits the start-up reads
//     reach it. The overlay is the prefab "UI/Tutorial/TutorialOverlay", the script
//     "UI/Tutorial/TutorialScript". A missing or malformed script logs one error and installs no
//     director: the game then plays without a tutorial.
//   - the level scene gets its trigger volumes.
// RegisterTutorialScenes adds both builders (RegisterMetaScenes calls it).
#include <string>

namespace Corvane::Zandrel {

namespace TutorialScenes {

inline constexpr const char* OverlayPrefab = "UI/Tutorial/TutorialOverlay";
inline constexpr const char* BuilderName = "Tutorial";
inline constexpr const char* CameraName = "UI Camera";
// Where the level's first trigger volume begins, in road units from the start, and how far down the
// road it reaches: a run puts the car on the road past its first pieces (80 units on), and the car
// must begin inside the volume or pass into it.
inline constexpr float FirstTriggerZ = 30.0f;
inline constexpr float FirstTriggerLength = 200.0f;

// Creates the director and its overlay unless one exists; the script is read from scriptPath.
void BuildDirector(const std::string& scriptPath);
// Adds the level's trigger volumes.
void BuildLevelTriggers();
// Adds the two builders to the start scenes and the level scene.
void RegisterTutorialScenes();

} // namespace TutorialScenes

} // namespace Corvane::Zandrel
