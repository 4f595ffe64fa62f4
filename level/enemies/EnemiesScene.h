#pragma once
// The enemies' objects of "GameScene": the enemy spawner and the blast queue.
namespace Corvane::Zandrel {

void BuildEnemiesScene();

} // namespace Corvane::Zandrel
