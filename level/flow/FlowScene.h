#pragma once
// The level flow's objects of "GameScene": the level controller, with the node under which
// spawned enemies are put.
namespace Corvane::Zandrel {

void BuildFlowScene();

} // namespace Corvane::Zandrel
