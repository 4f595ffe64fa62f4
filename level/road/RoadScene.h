#pragma once
// The road's objects of "GameScene": the avoid list (FodderSpawnerManager), the element spawner
// with the level's shared object pool (GameElementController), and the road (ChunkManager) with
// its nodes, the initial chunk ("Road/Initial", placed at the origin) and the two template lists
// (LevelConfig::ConfigPath and ModelConfigPath); chunks and scenery come from the shared pool.
namespace Corvane::Zandrel {

struct LevelContext;

void BuildRoadScene(LevelContext& context);

} // namespace Corvane::Zandrel
