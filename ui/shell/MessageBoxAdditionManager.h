#pragma once
// Extra menus shown beside message boxes. A MessageBoxAdditionMenu registers under its menu
// object's name; a MessageBoxAdditionItem (inside a box or panel) asks for its menu while it is
// enabled. A menu is shown while at least one of its items wants it.
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

#include <map>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
}
class MessageBoxAdditionItem;

class MessageBoxAdditionMenu : public Engine::Cloneable<MessageBoxAdditionMenu, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(MessageBoxAdditionMenu)
    Engine::Ref<Engine::GameObject> menuNode;
    std::vector<Engine::Ref<MessageBoxAdditionItem>> allControlItems;

    void OpenMenu(MessageBoxAdditionItem& item);
    void CloseMenu(MessageBoxAdditionItem& item);

protected:
    void Start() override;
    void OnDestroy() override;
};

class MessageBoxAdditionItem : public Engine::Cloneable<MessageBoxAdditionItem, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(MessageBoxAdditionItem)
    std::string additionMenuName;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// A scene singleton: stored when created, cleared when disabled.
class MessageBoxAdditionManager : public Engine::Cloneable<MessageBoxAdditionManager, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(MessageBoxAdditionManager)
    // Logs "Can not find MessageBoxAdditionManager instance" and is empty when there is none.
    static Engine::Ref<MessageBoxAdditionManager> Instance();

    void RegisterMenu(MessageBoxAdditionMenu& menu);
    void UnRegisterMenu(MessageBoxAdditionMenu& menu);
    void OpenAdditionMenu(MessageBoxAdditionItem& item);
    void CloseAdditionMenu(MessageBoxAdditionItem& item);

    std::map<std::string, Engine::Ref<MessageBoxAdditionMenu>> additionMenuDic;

protected:
    void Awake() override;
    void OnDisable() override;
};
