/*
 * Keeps the scene's list of things to steer around in step with which items are enabled. A
 * NavAIAvoidItem passes itself to FodderSpawnerUtility when enabled and disabled; the utility
 * looks up the scene's manager and forwards the call, and the manager edits spawnObjects. The
 * manager registers itself as the scene instance in Awake and withdraws in OnDisable.
 */
#include "level/road/AvoidItems.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SceneInstance.h"
#include "engine/reflection/Type.h"

#include <algorithm>

ZANDREL_REFLECT(NavAIAvoidItem, Engine::MonoBehaviour)
{
    setting("avoidObjType", &NavAIAvoidItem::avoidObjType);
}
ZANDREL_REFLECT(FodderSpawnerManager, Engine::MonoBehaviour) {}
ZANDREL_REFLECT(FodderRampItem, Engine::MonoBehaviour)
{
    setting("type", &FodderRampItem::type);
}

Engine::Ref<Engine::GameObject> NavAIAvoidItem::AvoidObject() const
{
    return Engine::Ref<Engine::GameObject>(&gameObject());
}

void NavAIAvoidItem::OnEnable()
{
    FodderSpawnerUtility::RegisterCreater(Engine::Ref<INavAIAvoidItem>(this));
}

void NavAIAvoidItem::OnDisable()
{
    // Wrapped as the same interface reference as in OnEnable, so that the manager's comparison
    // finds the entry.
    FodderSpawnerUtility::UnRegisterCreater(Engine::Ref<INavAIAvoidItem>(this));
}

Engine::Ref<FodderSpawnerManager> FodderSpawnerManager::Instance()
{
    return Engine::SceneInstance<FodderSpawnerManager>::Get({.name = "FodderSpawnerManager"});
}

Engine::Ref<FodderSpawnerManager> FodderSpawnerManager::Find()
{
    return Engine::SceneInstance<FodderSpawnerManager>::Get();
}

void FodderSpawnerManager::RegisterCreater(const Engine::Ref<INavAIAvoidItem>& item)
{
    // Because an item is never added twice, one UnRegisterCreater call is enough to remove it.
    if (std::find(spawnObjects.begin(), spawnObjects.end(), item) == spawnObjects.end()) spawnObjects.push_back(item);
}

void FodderSpawnerManager::UnRegisterCreater(const Engine::Ref<INavAIAvoidItem>& item)
{
    auto it = std::find(spawnObjects.begin(), spawnObjects.end(), item);
    // Erasing keeps the order of the rest but moves later entries down, so code looping over
    // spawnObjects must not disable a listed item midway.
    if (it != spawnObjects.end()) spawnObjects.erase(it);
}

void FodderSpawnerManager::Awake()
{
    Engine::SceneInstance<FodderSpawnerManager>::Register(this);
}

void FodderSpawnerManager::OnDisable()
{
    Engine::SceneInstance<FodderSpawnerManager>::Unregister(this);
}

void FodderSpawnerUtility::RegisterCreater(const Engine::Ref<INavAIAvoidItem>& item)
{
    if (!item) return;
    // A registration made while no manager can be found is dropped, not queued for later.
    if (auto manager = FodderSpawnerManager::Instance()) manager->RegisterCreater(item);
}

void FodderSpawnerUtility::UnRegisterCreater(const Engine::Ref<INavAIAvoidItem>& item)
{
    if (!item) return;
    if (auto manager = FodderSpawnerManager::Instance()) manager->UnRegisterCreater(item);
}
