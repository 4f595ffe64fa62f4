#pragma once
// The level's touch input in "GameScene": one object "GameInput" with the drag reader
// (InputControl, whose drags steer the car and whose blocks the level's states set), the gesture
// reader (TouchInput) and the virtual-button hub (GameInput, binding source "GameInput") that reads
// the gestures. Built before the level controller and the car, which subscribe to its drags when
// they are created.
namespace Corvane::Zandrel {

struct LevelContext;

void BuildInputScene(LevelContext& context);

} // namespace Corvane::Zandrel
