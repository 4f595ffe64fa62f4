/*
 * Drives the daily and weekly mission box: opening and closing it, switching between its two tabs,
 * and showing what a claim brought in. Start builds the commands, subscribes to the three claim
 * replies and registers the binding source, and OnDestroy drops the replies and the source again.
 * The mission data stays in GameStateManager, and the getters here read it on demand. While the
 * box is visible, LateUpdate names its entries after the items they show.
 */
#include "meta/missions/DailyAndWeeklyMissionViewModel.h"

#include "client/mirrors/GameStateManager.h"
#include "client/models/MissionItemModels.h"
#include "databinding/BindUtility.h"
#include "databinding/RelayCommand.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/SceneInstance.h"
#include "engine/reflection/Type.h"
#include "meta/menu/MenuBoxes.h"
#include "meta/shop/EntryNames.h"
#include "server/clientservice/ClientService.h"
#include "ui/shell/MessageBoxManager.h"
#include "ui/shell/ScreenPanelsContainer.h"

ZANDREL_REFLECT(Corvane::Zandrel::DailyAndWeeklyMissionViewModel, Corvane::DataBinding::BindableComponent)
{
    using C = Corvane::Zandrel::DailyAndWeeklyMissionViewModel;
    // Bound without a setter, so a view changes the tab through the two switch commands;
    // SetDailyAndWeeklyPanelState announces the change under this same name.
    prop("DailyAndWeeklyPanelState", &C::GetDailyAndWeeklyPanelState);
    prop("DailyPointMissionItemModel", &C::DailyPointMissionItemModel);
    prop("DailyMissionItemModels", &C::DailyMissionItemModels);
    prop("WeeklyMissionItemModels", &C::WeeklyMissionItemModels);
    prop("OpenCommand", &C::OpenCommand);
    prop("CloseCommand", &C::CloseCommand);
    prop("SwitchDailyPanelCommand", &C::SwitchDailyPanelCommand);
    prop("SwitchWeeklyPanelCommand", &C::SwitchWeeklyPanelCommand);
    setting("missionBoxPanel", &C::missionBoxPanel);
}

namespace Corvane::Zandrel {

namespace {
using DataBinding::RelayCommand;

// A list of the mirror, held by the view without owning it (the mirror outlives every screen).
template <class T> std::shared_ptr<T> Borrow(const T& list)
{
    // The aliasing constructor with an empty owner gives a pointer that is not null yet counts no
    // owners, so nothing is freed when it goes. A weak_ptr made from it reads as expired, so hold
    // the shared_ptr itself.
    return std::shared_ptr<T>(std::shared_ptr<T>(), const_cast<T*>(&list));
}
} // namespace

DailyAndWeeklyMissionViewModel::DailyAndWeeklyMissionViewModel() = default;

// Only the scene setting is copied; a copy gets its commands, subscriptions and binding source
// from its own Start.
DailyAndWeeklyMissionViewModel::DailyAndWeeklyMissionViewModel(const DailyAndWeeklyMissionViewModel& other)
    : Cloneable(other), missionBoxPanel(other.missionBoxPanel)
{
}

DailyAndWeeklyMissionViewModel::~DailyAndWeeklyMissionViewModel() = default;

Engine::Ref<DailyAndWeeklyMissionViewModel> DailyAndWeeklyMissionViewModel::Instance()
{
    return Engine::SceneInstance<DailyAndWeeklyMissionViewModel>::Get();
}

void DailyAndWeeklyMissionViewModel::Init()
{
    openCommand = std::make_shared<RelayCommand>([] {
        if (auto boxes = MessageBoxManager::Instance())
            boxes->Open(MessageBoxName, ScreenPanelsContainer::DummyMsgBoxArgs());
    });
    closeCommand = std::make_shared<RelayCommand>([] {
        if (auto boxes = MessageBoxManager::Instance()) boxes->Close(MessageBoxName, true);
    });
    // Unlike the open and close commands, these two capture this, so they must not be executed
    // after the view is gone.
    switchDailyPanelCommand = std::make_shared<RelayCommand>(
        [this] { SwitchDailyAndWeeklyPanelState(DailyAndWeeklyPanelState::DailyMission); });
    switchWeeklyPanelCommand = std::make_shared<RelayCommand>(
        [this] { SwitchDailyAndWeeklyPanelState(DailyAndWeeklyPanelState::WeeklyMission); });
}

void DailyAndWeeklyMissionViewModel::Start()
{
    // Goes before AddSource, so that bindings find the commands already built.
    Init();
    auto& client = ClientService::Instance();
    // All three replies come down to a success flag and the rewards; their other arguments play no
    // part.
    pointReply = client.ReplyClaimDailyPointRewardEvent.Subscribe(
        [this](InventoryResult result, int32_t, const RewardList& rewards) {
            OnClaimReply(result == InventoryResult::Success, rewards);
        });
    dailyReply = client.ReplyClaimDailyMissionRewardEvent.Subscribe(
        [this](InventoryResult result, MissionResult, int32_t, const RewardList& rewards) {
            OnClaimReply(result == InventoryResult::Success, rewards);
        });
    weeklyReply = client.ReplyClaimWeeklyMissionRewardEvent.Subscribe(
        [this](InventoryResult result, MissionResult, int32_t, const RewardList& rewards) {
            OnClaimReply(result == InventoryResult::Success, rewards);
        });
    BindUtility::AddSource(*this, BindName);
    sourceAdded = true;
}

void DailyAndWeeklyMissionViewModel::OnDestroy()
{
    pointReply.Reset();
    dailyReply.Reset();
    weeklyReply.Reset();
    if (sourceAdded) BindUtility::RemoveSource(*this);
    sourceAdded = false;
}

void DailyAndWeeklyMissionViewModel::OnClaimReply(bool success, const std::vector<Reward>& rewards)
{
    if (!success) return;
    if (const auto ensure = EnsureViewModel::Instance()) ensure->OpenGrantedRewards(rewards);
}

bool DailyAndWeeklyMissionViewModel::SwitchDailyAndWeeklyPanelState(DailyAndWeeklyPanelState state)
{
    // False means the tab was already showing and nothing was announced, so pressing the daily
    // button on the daily tab has no effect.
    if (state == panelState) return false;
    SetDailyAndWeeklyPanelState(state);
    return true;
}

void DailyAndWeeklyMissionViewModel::SetDailyAndWeeklyPanelState(DailyAndWeeklyPanelState value)
{
    SetProperty(panelState, value, "DailyAndWeeklyPanelState");
}

std::shared_ptr<DailyPointMissionItemModel> DailyAndWeeklyMissionViewModel::DailyPointMissionItemModel() const
{
    // Takes the first model in list order that is Underway: if the first two are in another state
    // and the third is Underway, the third is returned. Null entries are skipped, and the result
    // is null when none qualifies.
    for (const auto& model : GameStateManager::Instance().DailyPointMissionItemModels())
        if (model && model->State() == MissionState::Underway) return model;
    return nullptr;
}

std::shared_ptr<DailyAndWeeklyMissionViewModel::List<DailyMissionItemModel>>
DailyAndWeeklyMissionViewModel::DailyMissionItemModels() const
{
    return Borrow(GameStateManager::Instance().DailyMissionItemModels());
}

std::shared_ptr<DailyAndWeeklyMissionViewModel::List<WeeklyMissionItemModel>>
DailyAndWeeklyMissionViewModel::WeeklyMissionItemModels() const
{
    return Borrow(GameStateManager::Instance().WeeklyMissionItemModels());
}

void DailyAndWeeklyMissionViewModel::LateUpdate()
{
    // This runs every frame, so a missing or hidden panel ends it before any naming work.
    if (!missionBoxPanel || !missionBoxPanel->activeInHierarchy()) return;
    NameEntriesByItem(missionBoxPanel, [](const Engine::Value& source) -> std::optional<std::string> {
        const auto object = source.AsObject();
        // Tells the item kinds apart by cast. A dot with index 2 yields "2" and a mission with id
        // 14 yields "14"; a source of another type yields no name.
        if (const auto dot = std::dynamic_pointer_cast<DailyPointDotItemModel>(object))
            return std::to_string(dot->Index);
        if (const auto daily = std::dynamic_pointer_cast<DailyMissionItemModel>(object))
            return std::to_string(daily->MissionID());
        if (const auto weekly = std::dynamic_pointer_cast<WeeklyMissionItemModel>(object))
            return std::to_string(weekly->MissionID());
        return std::nullopt;
    });
}

} // namespace Corvane::Zandrel
