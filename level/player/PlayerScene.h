#pragma once
// The player car's part of "GameScene": the body and equipment lookups of the level controller,
// the car with its lane mover, and the camera rig that follows it.
namespace Corvane::Zandrel {
void BuildPlayerScene();
}
