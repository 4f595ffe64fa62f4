/*
 * Keeps one scene-wide level record, reachable through Instance between Awake and OnDisable.
 */
#include "client/startup/GameGlobalManager.h"

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SceneInstance.h"

namespace Corvane::Zandrel {

Engine::Ref<GameGlobalManager> GameGlobalManager::Instance()
{
    return Engine::SceneInstance<GameGlobalManager>::Get({.name = "GameGlobalManager"});
}

void GameGlobalManager::Awake()
{
    Engine::SceneInstance<GameGlobalManager>::Register(this);
    // Each new component starts from defaults: level 0, no start type, an empty scene name.
    globalLevelInfo = GlobalLevelMessage{};
}

void GameGlobalManager::OnDisable()
{
    Engine::SceneInstance<GameGlobalManager>::Unregister(this);
}

} // namespace Corvane::Zandrel
