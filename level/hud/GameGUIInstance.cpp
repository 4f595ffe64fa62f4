#include "level/hud/GameGUIInstance.h"

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/reflection/Type.h"

ZANDREL_REFLECT(GameGUIInstance, Engine::MonoBehaviour) {}

namespace {
Engine::Ref<GameGUIInstance>& StoredInstance()
{
    static Engine::Ref<GameGUIInstance> instance;
    return instance;
}
} // namespace

Engine::Ref<GameGUIInstance> GameGUIInstance::Instance()
{
    auto& stored = StoredInstance();
    if (stored) return stored;
    stored = Engine::Object::FindObjectOfType<GameGUIInstance>();
    if (!stored) Engine::Debug::Log("Can not find GameGUIInstance instance");
    return stored;
}

void GameGUIInstance::Awake()
{
    StoredInstance() = Engine::Ref<GameGUIInstance>(this);
}

void GameGUIInstance::OnDisable()
{
    auto& stored = StoredInstance();
    if (stored.Get() == this) stored = nullptr;
}
