/*
 * Switches backdrop nodes on and off from a list filled in by the scene. Awake hides the nodes
 * before registering the controller for Instance(), SetMainMenuScene then decides the nodes afresh
 * on a call, and OnDestroy withdraws the registration. The chosen type is not stored here, so it
 * cannot be read back from this class.
 */
#include "meta/menu/MainMenuSceneController.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SceneInstance.h"
#include "engine/reflection/Type.h"

#include <algorithm>

ZANDREL_REFLECT_STRUCT(Corvane::Zandrel::MainMenuSceneItem)
{
    using C = Corvane::Zandrel::MainMenuSceneItem;
    setting("menuSceneType", &C::menuSceneType);
    setting("sceneNode", &C::sceneNode);
}

ZANDREL_REFLECT(Corvane::Zandrel::MainMenuSceneController, Engine::MonoBehaviour)
{
    setting("MainMenuSceneItems", &Corvane::Zandrel::MainMenuSceneController::MainMenuSceneItems);
}

namespace Corvane::Zandrel {

Engine::Ref<MainMenuSceneController> MainMenuSceneController::Instance()
{
    return Engine::SceneInstance<MainMenuSceneController>::Get({.name = "MainMenuSceneController"});
}

void MainMenuSceneController::Awake()
{
    for (const auto& item : MainMenuSceneItems)
        if (item.sceneNode) item.sceneNode->SetActive(false);
    Engine::SceneInstance<MainMenuSceneController>::Register(this);
}

void MainMenuSceneController::OnDestroy()
{
    Engine::SceneInstance<MainMenuSceneController>::Unregister(this);
}

void MainMenuSceneController::SetMainMenuScene(MainMenuSceneType type)
{
    for (const auto& item : MainMenuSceneItems) {
        if (!item.sceneNode) continue;
        const bool show =
            std::find(item.menuSceneType.begin(), item.menuSceneType.end(), type) != item.menuSceneType.end();
        // Items are applied in list order, so when two items share a node the later one decides
        // its visibility.
        item.sceneNode->SetActive(show);
    }
}

} // namespace Corvane::Zandrel
