#include "meta/menu/MainMenuSceneController.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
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

namespace {
Engine::Ref<MainMenuSceneController>& StoredInstance()
{
    static Engine::Ref<MainMenuSceneController> instance;
    return instance;
}
} // namespace

Engine::Ref<MainMenuSceneController> MainMenuSceneController::Instance()
{
    auto& stored = StoredInstance();
    if (!stored) stored = Engine::Object::FindObjectOfType<MainMenuSceneController>();
    if (!stored) Engine::Debug::Log("Can not find MainMenuSceneController instance");
    return stored;
}

void MainMenuSceneController::Awake()
{
    for (const auto& item : MainMenuSceneItems)
        if (item.sceneNode) item.sceneNode->SetActive(false);
    StoredInstance() = Engine::Ref<MainMenuSceneController>(this);
}

void MainMenuSceneController::OnDestroy()
{
    auto& stored = StoredInstance();
    if (stored.Get() == this) stored = nullptr;
}

void MainMenuSceneController::SetMainMenuScene(MainMenuSceneType type)
{
    for (const auto& item : MainMenuSceneItems) {
        if (!item.sceneNode) continue;
        const bool show =
            std::find(item.menuSceneType.begin(), item.menuSceneType.end(), type) != item.menuSceneType.end();
        item.sceneNode->SetActive(show);
    }
}

} // namespace Corvane::Zandrel
