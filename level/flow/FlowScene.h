#pragma once

namespace Corvane::Zandrel {

struct LevelContext;
// The flow part of "GameScene": the time and pause machine, the level controller with its nodes,
// the HUD's anchors with its canvas and the message boxes; the HUD's canvas goes into the context.
void BuildFlowScene(LevelContext& context);
// The scene's main light as the boss section's light (after the render part made it).
void BuildBossSectionLight();
// The loading scene "LevelLoader": its loading panel and the loader.
void BuildLevelLoaderScene();
} // namespace Corvane::Zandrel
