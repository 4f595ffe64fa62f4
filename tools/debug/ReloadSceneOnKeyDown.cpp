#include "tools/debug/ReloadSceneOnKeyDown.h"

#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/reflection/Type.h"

ZANDREL_REFLECT(ReloadSceneOnKeyDown, Engine::MonoBehaviour) {}

void ReloadSceneOnKeyDown::Update()
{
    // A scene's recipe name stands for its build index.
    if (Engine::Input::GetKeyDown(reloadKey))
        Engine::SceneManager::LoadScene(Engine::SceneManager::GetActiveScene().name());
}
