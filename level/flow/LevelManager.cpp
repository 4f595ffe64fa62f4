/*
 * Makes a scene's LevelManager reachable through Engine::SceneInstance: Awake registers it,
 * Instance looks it up, and OnDisable withdraws it.
 */
#include "level/flow/LevelManager.h"

#include "engine/Object.h"
#include "engine/SceneInstance.h"
#include "engine/reflection/Type.h"

ZANDREL_REFLECT(LevelManager, Engine::MonoBehaviour)
{
    setting("levelType", &LevelManager::levelType);
    setting("timeRef", &LevelManager::timeRef);
}

Engine::Ref<LevelManager> LevelManager::Instance()
{
    return Engine::SceneInstance<LevelManager>::Get({.searchOnce = true});
}

void LevelManager::Awake()
{
    Engine::SceneInstance<LevelManager>::Register(this);
}

void LevelManager::OnDisable()
{
    // A new search is allowed only when Unregister reports true for this component.
    if (Engine::SceneInstance<LevelManager>::Unregister(this)) Engine::SceneInstance<LevelManager>::SearchAgain();
}
