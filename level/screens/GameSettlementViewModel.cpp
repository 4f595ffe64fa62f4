#include "level/screens/GameSettlementViewModel.h"

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/reflection/Type.h"
#include "ui/shell/ScreenManagerEx.h"
#include "ui/shell/ScreenPanelsContainer.h"

ZANDREL_REFLECT(GameSettlementViewModel, Engine::MonoBehaviour) {}

namespace {
Engine::Ref<GameSettlementViewModel>& StoredInstance()
{
    static Engine::Ref<GameSettlementViewModel> instance;
    return instance;
}
} // namespace

Engine::Ref<GameSettlementViewModel> GameSettlementViewModel::Instance()
{
    auto& stored = StoredInstance();
    if (stored) return stored;
    stored = Engine::Object::FindObjectOfType<GameSettlementViewModel>();
    if (!stored) Engine::Debug::Log("Can not find GameSettlementViewModel instance");
    return stored;
}

void GameSettlementViewModel::OpenSettlementPanel(int32_t battleWinType,
                                                  const std::vector<Corvane::Zandrel::Reward>& levelEndRewards)
{
    battleWinType_ = battleWinType;
    levelEndRewards_ = levelEndRewards;
    if (auto screens = ScreenManagerEx::Instance()) screens->PushState(ScreenPanelsContainer::SettlementMenu);
}

void GameSettlementViewModel::Awake()
{
    StoredInstance() = Engine::Ref<GameSettlementViewModel>(this);
}

void GameSettlementViewModel::OnDisable()
{
    auto& stored = StoredInstance();
    if (stored.Get() == this) stored = nullptr;
}
