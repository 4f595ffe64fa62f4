/*
 * Keeps an extra menu visible for as long as some enabled item names it. A menu registers with the
 * manager in Start; an item asks for it by name in OnEnable and gives it up in OnDisable, and the
 * manager passes both requests to the menu's OpenMenu and CloseMenu. The menu's own list of items
 * decides its visibility. A request for a name that is not registered at that moment is dropped.
 */
#include "ui/shell/MessageBoxAdditionManager.h"
#include "engine/SceneInstance.h"
#include "engine/reflection/Type.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"

#include <algorithm>

Engine::Ref<MessageBoxAdditionManager> MessageBoxAdditionManager::Instance()
{
    return Engine::SceneInstance<MessageBoxAdditionManager>::Get({.name = "MessageBoxAdditionManager"});
}

void MessageBoxAdditionManager::Awake()
{
    Engine::SceneInstance<MessageBoxAdditionManager>::Register(this);
}

void MessageBoxAdditionManager::OnDisable()
{
    Engine::SceneInstance<MessageBoxAdditionManager>::Unregister(this);
}

void MessageBoxAdditionManager::RegisterMenu(MessageBoxAdditionMenu& menu)
{
    if (!menu.menuNode) return;
    additionMenuDic.emplace(menu.menuNode->name(), Engine::Ref<MessageBoxAdditionMenu>(&menu)); // first one stays
}

void MessageBoxAdditionManager::UnRegisterMenu(MessageBoxAdditionMenu& menu)
{
    // Searched by object, not by name: a second menu with a taken name was never stored, and
    // erasing by name would remove the first one instead.
    for (auto it = additionMenuDic.begin(); it != additionMenuDic.end(); ++it) {
        if (it->second.Get() == &menu) {
            additionMenuDic.erase(it);
            return;
        }
    }
}

void MessageBoxAdditionManager::OpenAdditionMenu(MessageBoxAdditionItem& item)
{
    const auto it = additionMenuDic.find(item.additionMenuName);
    if (it != additionMenuDic.end() && it->second) it->second->OpenMenu(item);
}

void MessageBoxAdditionManager::CloseAdditionMenu(MessageBoxAdditionItem& item)
{
    const auto it = additionMenuDic.find(item.additionMenuName);
    if (it != additionMenuDic.end() && it->second) it->second->CloseMenu(item);
}

void MessageBoxAdditionMenu::Start()
{
    // Cleared before registering, as items reach this list through the manager's table and none of
    // them must be lost.
    allControlItems.clear();
    if (const auto manager = MessageBoxAdditionManager::Instance()) manager->RegisterMenu(*this);
}

void MessageBoxAdditionMenu::OnDestroy()
{
    if (const auto manager = MessageBoxAdditionManager::Instance()) manager->UnRegisterMenu(*this);
}

void MessageBoxAdditionMenu::OpenMenu(MessageBoxAdditionItem& item)
{
    const Engine::Ref<MessageBoxAdditionItem> ref(&item);
    if (std::find(allControlItems.begin(), allControlItems.end(), ref) == allControlItems.end())
        allControlItems.push_back(ref);
    if (menuNode && !menuNode->activeInHierarchy()) menuNode->SetActive(true);
}

void MessageBoxAdditionMenu::CloseMenu(MessageBoxAdditionItem& item)
{
    const Engine::Ref<MessageBoxAdditionItem> ref(&item);
    std::erase(allControlItems, ref);
    // Two items A and B naming this menu give a list of two; disabling A leaves B and the menu
    // stays, disabling B empties the list and hides it.
    if (allControlItems.empty() && menuNode && menuNode->activeInHierarchy()) menuNode->SetActive(false);
}

void MessageBoxAdditionItem::OnEnable()
{
    if (const auto manager = MessageBoxAdditionManager::Instance()) manager->OpenAdditionMenu(*this);
}

void MessageBoxAdditionItem::OnDisable()
{
    if (const auto manager = MessageBoxAdditionManager::Instance()) manager->CloseAdditionMenu(*this);
}

ZANDREL_REFLECT(MessageBoxAdditionMenu, Engine::MonoBehaviour)
{
    setting("menuNode", &MessageBoxAdditionMenu::menuNode);
    setting("allControlItems", &MessageBoxAdditionMenu::allControlItems);
}

ZANDREL_REFLECT(MessageBoxAdditionItem, Engine::MonoBehaviour)
{
    setting("additionMenuName", &MessageBoxAdditionItem::additionMenuName);
}

ZANDREL_REFLECT(MessageBoxAdditionManager, Engine::MonoBehaviour) {}
