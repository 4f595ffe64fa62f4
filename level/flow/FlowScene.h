#pragma once

namespace Corvane::Zandrel {
// The flow part of "GameScene": the time and pause machine, the level controller with its nodes,
// the HUD's anchors with its canvas, the level's view models and message boxes.
void BuildFlowScene();
// The scene's main light as the boss section's light (after the render part made it).
void BuildBossSectionLight();
// The loading scene "LevelLoader": its loading panel and the loader.
void BuildLevelLoaderScene();
} // namespace Corvane::Zandrel
