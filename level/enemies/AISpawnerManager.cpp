#include "level/enemies/AISpawnerManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/reflection/Type.h"

ZANDREL_REFLECT(AISpawnerManager, Engine::MonoBehaviour) {}

namespace {
Engine::Ref<AISpawnerManager>& StoredInstance()
{
    static Engine::Ref<AISpawnerManager> instance;
    return instance;
}
} // namespace

Engine::Ref<AISpawnerManager> AISpawnerManager::Instance()
{
    auto& stored = StoredInstance();
    if (stored) return stored;
    stored = Engine::Object::FindObjectOfType<AISpawnerManager>();
    if (!stored) Engine::Debug::Log("Can not find AISpawnerManager instance");
    return stored;
}

void AISpawnerManager::InitElementSpawnEnemyData(const Engine::Ref<Engine::GameObject>& /*object*/)
{
    // No object carries an enemy car: there are no attributes to set.
}

void AISpawnerManager::Awake()
{
    StoredInstance() = Engine::Ref<AISpawnerManager>(this);
}

void AISpawnerManager::OnDisable()
{
    auto& stored = StoredInstance();
    if (stored.Get() == this) stored = nullptr;
}
