#pragma once
// The player car's part of "GameScene": the body and equipment lookups of the level controller,
// the car with its lane mover, and the follow of the level's camera rig (made by the camera's part).
namespace Corvane::Zandrel {

struct LevelContext;
void BuildPlayerScene(LevelContext& context);
} // namespace Corvane::Zandrel
