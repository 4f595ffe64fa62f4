/*
 * Start launches a coroutine that waits out the delay and then loads the scene.
 */
#include "client/startup/DelayLoadingScene.h"

#include "engine/SceneManager.h"

namespace Corvane::Zandrel {

void DelayLoadingScene::Start()
{
    StartCoroutine(LoadLater());
}

Engine::Routine DelayLoadingScene::LoadLater()
{
    co_yield Engine::WaitForSeconds(delay);
    Engine::SceneManager::LoadScene(nextScene);
}

} // namespace Corvane::Zandrel
