#pragma once
// The enemies' objects of "GameScene": the enemy spawner.
namespace Corvane::Zandrel {

void BuildEnemiesScene();

} // namespace Corvane::Zandrel
