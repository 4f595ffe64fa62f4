#include "level/road/AvoidItems.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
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

namespace {
Engine::Ref<FodderSpawnerManager>& StoredInstance()
{
    static Engine::Ref<FodderSpawnerManager> instance;
    return instance;
}
} // namespace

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
    FodderSpawnerUtility::UnRegisterCreater(Engine::Ref<INavAIAvoidItem>(this));
}

Engine::Ref<FodderSpawnerManager> FodderSpawnerManager::Instance()
{
    auto& stored = StoredInstance();
    if (stored) return stored;
    stored = Engine::Object::FindObjectOfType<FodderSpawnerManager>();
    if (!stored) Engine::Debug::Log("Can not find FodderSpawnerManager instance");
    return stored;
}

Engine::Ref<FodderSpawnerManager> FodderSpawnerManager::Find()
{
    auto& stored = StoredInstance();
    if (!stored) stored = Engine::Object::FindObjectOfType<FodderSpawnerManager>();
    return stored;
}

void FodderSpawnerManager::RegisterCreater(const Engine::Ref<INavAIAvoidItem>& item)
{
    if (std::find(spawnObjects.begin(), spawnObjects.end(), item) == spawnObjects.end()) spawnObjects.push_back(item);
}

void FodderSpawnerManager::UnRegisterCreater(const Engine::Ref<INavAIAvoidItem>& item)
{
    auto it = std::find(spawnObjects.begin(), spawnObjects.end(), item);
    if (it != spawnObjects.end()) spawnObjects.erase(it);
}

void FodderSpawnerManager::Awake()
{
    StoredInstance() = Engine::Ref<FodderSpawnerManager>(this);
}

void FodderSpawnerManager::OnDisable()
{
    auto& stored = StoredInstance();
    if (stored.Get() == this) stored = nullptr;
}

void FodderSpawnerUtility::RegisterCreater(const Engine::Ref<INavAIAvoidItem>& item)
{
    if (!item) return;
    if (auto manager = FodderSpawnerManager::Instance()) manager->RegisterCreater(item);
}

void FodderSpawnerUtility::UnRegisterCreater(const Engine::Ref<INavAIAvoidItem>& item)
{
    if (!item) return;
    if (auto manager = FodderSpawnerManager::Instance()) manager->UnRegisterCreater(item);
}
