#include "client/startup/GameGlobalManager.h"

#include "engine/Log.h"
#include "engine/Object.h"

namespace Corvane::Zandrel {

namespace {
Engine::Ref<GameGlobalManager>& StoredInstance()
{
    static Engine::Ref<GameGlobalManager> instance;
    return instance;
}
} // namespace

Engine::Ref<GameGlobalManager> GameGlobalManager::Instance()
{
    auto& stored = StoredInstance();
    if (stored) return stored;
    stored = Engine::Object::FindObjectOfType<GameGlobalManager>();
    if (!stored) Engine::Debug::Log("Can not find GameGlobalManager instance");
    return stored;
}

void GameGlobalManager::Awake()
{
    StoredInstance() = Engine::Ref<GameGlobalManager>(this);
    globalLevelInfo = GlobalLevelMessage{};
}

void GameGlobalManager::OnDisable()
{
    auto& stored = StoredInstance();
    if (stored.Get() == this) stored = nullptr;
}

} // namespace Corvane::Zandrel
