#include "level/hud/GameMenuViewModel.h"

#include "engine/Log.h"
#include "engine/Object.h"

namespace {
Engine::Ref<GameMenuViewModel>& StoredInstance()
{
    static Engine::Ref<GameMenuViewModel> instance;
    return instance;
}
} // namespace

Engine::Ref<GameMenuViewModel> GameMenuViewModel::Instance()
{
    auto& stored = StoredInstance();
    if (stored) return stored;
    stored = Engine::Object::FindObjectOfType<GameMenuViewModel>();
    if (!stored) Engine::Debug::Log("Can not find GameMenuViewModel instance");
    return stored;
}

void GameMenuViewModel::Awake()
{
    StoredInstance() = Engine::Ref<GameMenuViewModel>(this);
}

void GameMenuViewModel::OnDisable()
{
    auto& stored = StoredInstance();
    if (stored.Get() == this) stored = nullptr;
}
