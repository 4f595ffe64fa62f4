#pragma once
// The enemies' objects of "GameScene": the enemy spawner and the blast queue.
namespace Corvane::Zandrel {

struct LevelContext;

void BuildEnemiesScene(LevelContext& context);

} // namespace Corvane::Zandrel
