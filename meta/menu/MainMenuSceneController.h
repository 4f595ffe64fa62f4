#pragma once
// MainMenuSceneController: the 3D backdrops of the main menu (the car garage, the wingman hangar).
// Each item names the menu scene types it is shown in; SetMainMenuScene(type) shows exactly the
// items whose list holds the type (one node may serve several types; an empty list never shows).
// All nodes start hidden.
#include <cstdint>
#include <vector>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/reflection/Enum.h"
#include "engine/reflection/IReflectable.h"

namespace Engine {
class GameObject;
}

namespace Corvane::Zandrel {

ZANDREL_ENUM(MainMenuSceneType, int32_t, (None, 0)(Character, 1)(UAV, 2)(Master, 3))

struct MainMenuSceneItem {
    ZANDREL_TYPE(MainMenuSceneItem)
    std::vector<MainMenuSceneType> menuSceneType;
    Engine::Ref<Engine::GameObject> sceneNode;
};

class MainMenuSceneController : public Engine::Cloneable<MainMenuSceneController, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(MainMenuSceneController)

    // Scene settings.
    std::vector<MainMenuSceneItem> MainMenuSceneItems;

    // The stored controller, else the first one in the loaded scenes (stored); logs "Can not find
    // MainMenuSceneController instance" and is empty when there is none.
    static Engine::Ref<MainMenuSceneController> Instance();

    void SetMainMenuScene(MainMenuSceneType type);

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace Corvane::Zandrel
