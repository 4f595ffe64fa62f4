/*
 * Ties the radar station model to the main menu's boxes in two directions. Outward, Awake fills
 * three slots of the shared ScreenHooks with functions that staff a mission, find a wingman and
 * show rewards. Inward, Start registers for the closing of the dispatch box and the chooser, and
 * each closing is passed on to the radar station. Staffing runs through callbacks left with the
 * chooser, which share one remembered wingman id until the player confirms. OnDestroy undoes the
 * registrations and then the hooks.
 */
#include "meta/missions/DispatchBoxView.h"

#include "client/mirrors/BagManager.h"
#include "client/mirrors/GameStateManager.h"
#include "client/models/HomeRadarStationItemModels.h"
#include "client/models/ScreenHooks.h"
#include "client/models/WingmanItemModel.h"
#include "databinding/ICommand.h"
#include "engine/GameObject.h"
#include "engine/reflection/Type.h"
#include "gamedata/model/ItemMessages.h"
#include "meta/garage/WingmanViewModel.h"
#include "meta/levelmap/ChooseItemViewModel.h"
#include "meta/menu/InstanceManager.h"
#include "meta/menu/MenuBoxes.h"
#include "meta/shop/EntryNames.h"
#include "server/clientservice/ClientService.h"
#include "server/rules/NewUserTutorialAnalyticsFlag.h"
#include "ui/shell/MessageBoxManager.h"
#include "ui/shell/ScreenPanelsContainer.h"

ZANDREL_REFLECT(Corvane::Zandrel::DispatchBoxView, Engine::MonoBehaviour)
{
    setting("dispatchBoxPanel", &Corvane::Zandrel::DispatchBoxView::dispatchBoxPanel);
}

namespace Corvane::Zandrel {

namespace {

// The view whose slots are installed: one going away after its successor was made leaves the
// successor's slots alone.
const DispatchBoxView*& HooksOwner()
{
    static const DispatchBoxView* owner = nullptr;
    return owner;
}

std::shared_ptr<HomeRadarStationItemModel> FindRadarStation()
{
    return std::dynamic_pointer_cast<HomeRadarStationItemModel>(
        BagManager::Instance().GetHomeBuildItemModel(HomeBuildType::RadarStation));
}

// Linear search over the wingman screen's items. The result is null when that screen or its list
// is absent, the id is empty or nothing matches, so callers have to test it.
std::shared_ptr<WingmanItemModel> WingmanModelOf(const std::string& itemID)
{
    const auto wingmen = WingmanViewModel::Instance();
    if (!wingmen || !wingmen->WingmanItems() || itemID.empty()) return nullptr;
    for (const auto& wingman : *wingmen->WingmanItems())
        if (wingman && wingman->ItemID() == itemID) return wingman;
    return nullptr;
}

void ShowGrantedRewards(const std::vector<Reward>& rewards)
{
    if (const auto ensure = EnsureViewModel::Instance()) ensure->OpenGrantedRewards(rewards);
}

void Run(const std::shared_ptr<DataBinding::ICommand>& command)
{
    if (command) command->Execute();
}

} // namespace

DispatchBoxView::DispatchBoxView(const DispatchBoxView& other)
    : Cloneable(other), dispatchBoxPanel(other.dispatchBoxPanel)
{
}

DispatchBoxView::~DispatchBoxView() = default;

void DispatchBoxView::Awake()
{
    // Null when the building is absent or of another type; the uses below test for that.
    radar = FindRadarStation();
    // The radar station outlives the scene: a panel left open by the last menu is not open here.
    if (radar) radar->ClearPanelFlags();
    InstallHooks();
}

void DispatchBoxView::Start()
{
    if (auto boxes = MessageBoxManager::Instance()) {
        boxes->RegisterStateEvent(ScreenPanelsContainer::DispatchMessageBox,
                                  MessageBoxManager::Action(this, &DispatchBoxView::OnDispatchBoxOpened),
                                  MessageBoxManager::Action(this, &DispatchBoxView::OnDispatchBoxClosed));
        boxes->RegisterStateEvent(ChooseItemViewModel::MessageBoxName,
                                  MessageBoxManager::Action(this, &DispatchBoxView::OnChooserOpened),
                                  MessageBoxManager::Action(this, &DispatchBoxView::OnChooserClosed));
        boxesWatched = true;
    }
}

void DispatchBoxView::OnDestroy()
{
    if (boxesWatched)
        if (auto boxes = MessageBoxManager::Instance()) {
            boxes->UnregisterStateEvent(ScreenPanelsContainer::DispatchMessageBox,
                                        MessageBoxManager::Action(this, &DispatchBoxView::OnDispatchBoxOpened),
                                        MessageBoxManager::Action(this, &DispatchBoxView::OnDispatchBoxClosed));
            boxes->UnregisterStateEvent(ChooseItemViewModel::MessageBoxName,
                                        MessageBoxManager::Action(this, &DispatchBoxView::OnChooserOpened),
                                        MessageBoxManager::Action(this, &DispatchBoxView::OnChooserClosed));
        }
    boxesWatched = false;
    RemoveHooks();
}

void DispatchBoxView::InstallHooks()
{
    // Install takes a whole set, so this starts from a copy of the installed one; slots filled by
    // others keep their functions.
    ScreenHooks hooks = ScreenHooks::Installed() ? *ScreenHooks::Installed() : ScreenHooks();
    Engine::Ref<DispatchBoxView> self(this);
    // Of the three hooks only this one needs the view, and it checks the Ref because the installed
    // set is shared and a call could come after the view is gone.
    hooks.dispatchStaff = [self] {
        if (self) self->StaffCurrentMission();
    };
    hooks.wingmanItemModel = [](const std::string& itemID) { return WingmanModelOf(itemID); };
    hooks.rewardConfirm = [](const std::vector<Reward>& rewards) { ShowGrantedRewards(rewards); };
    ScreenHooks::Install(std::make_shared<ScreenHooks>(std::move(hooks)));
    HooksOwner() = this;
}

void DispatchBoxView::RemoveHooks()
{
    if (HooksOwner() != this) return;
    HooksOwner() = nullptr;
    const auto* installed = ScreenHooks::Installed();
    if (!installed) return;
    ScreenHooks hooks = *installed;
    // Only the three slots filled by InstallHooks are emptied; the rest of the copied set goes
    // back unchanged.
    hooks.dispatchStaff = nullptr;
    hooks.wingmanItemModel = nullptr;
    hooks.rewardConfirm = nullptr;
    ScreenHooks::Install(std::make_shared<ScreenHooks>(std::move(hooks)));
}

void DispatchBoxView::OnDispatchBoxClosed()
{
    if (radar) radar->OnPanelBoxClosed(HomeRadarStationPanelFlag::Dispatch);
}

void DispatchBoxView::OnChooserClosed()
{
    if (radar) radar->OnPanelBoxClosed(HomeRadarStationPanelFlag::ChooseItem);
}

// The order matters: old callbacks are cleared before the filter and the current occupant are
// applied, and the new ones are set before the box opens. Without a radar station or chooser
// nothing happens; without a current mission the chooser can still open, but confirming sends
// nothing.
void DispatchBoxView::StaffCurrentMission()
{
    const auto registry = InstanceManager::Instance();
    const auto chooser = registry ? registry->chooseItemViewModel : Engine::Ref<ChooseItemViewModel>();
    if (!radar || !chooser) return;
    const auto mission = radar->CurHomeDispatchMissionItemModel();
    chooser->BuildEntries();
    // A callback left by the chooser's last user must not hear this set-up.
    chooser->SetCallBack(nullptr, nullptr, nullptr);
    // Shared by the put and confirm callbacks, which run after this method has returned. It starts
    // empty even when the mission already has an occupant.
    auto chosen = std::make_shared<std::string>();
    const std::shared_ptr<DataBinding::BindableObject> occupant = mission ? mission->CurDispatchItemModel() : nullptr;
    chooser->RefreshChooseItemsFilter(ChooItemEnum::Wingman, [](const ChooseItemModel& entry) {
        const auto wingman = std::dynamic_pointer_cast<WingmanItemModel>(entry.BindObject());
        // Entries bound to something other than a wingman are dropped, as are those without a
        // message, which the last test dereferences.
        if (!wingman) return false;
        const auto& message = wingman->NestMessage();
        return message && wingman->IsUnlock() && !message->Dispatch();
    });
    // Grid 0 gets the mission's present wingman, or null when there is none. No callback is set at
    // this point, so the occupant is not taken for a choice by the player.
    chooser->RefreshPutItems({0}, {occupant});
    // Weak, so that callbacks kept by the chooser do not hold the station or the mission alive.
    std::weak_ptr<HomeRadarStationItemModel> weakRadar = radar;
    std::weak_ptr<HomeDispatchMissionItemModel> weakMission = mission;
    // The three callbacks handle put or take-out, close, and confirm, in that order. Putting
    // wingman A and then B leaves B in chosen; taking B out again leaves it empty.
    chooser->SetCallBack(
        [chosen](int32_t, ChooseItemModel& entry, bool put) {
            const auto wingman = std::dynamic_pointer_cast<WingmanItemModel>(entry.BindObject());
            // A take-out forgets the wingman, so that confirming afterwards sends nothing.
            *chosen = put && wingman ? wingman->ItemID() : std::string();
        },
        [weakRadar] {
            if (const auto station = weakRadar.lock()) Run(station->CloseChooseItemPanelCommand);
        },
        [chosen, chooser, weakMission] {
            // Comes before the test of chosen, so a put reported during this call is still
            // counted.
            if (chooser) chooser->PutCurSelectWingmanToFirstGrid();
            const auto target = weakMission.lock();
            if (!target || chosen->empty()) return;
            ClientService::Instance().ServerService().ClaimStartDispatchMission(target->MissionID(), *chosen);
        });
    if (auto boxes = MessageBoxManager::Instance())
        boxes->Open(ChooseItemViewModel::MessageBoxName, ScreenPanelsContainer::DummyMsgBoxArgs());
    // Reached whether or not the box manager was there, but not after the early return above.
    GameStateManager::Instance().TrySetGameStorageFlagState(NewUserTutorialAnalyticsFlag::TFirstEnterDispatchMenu);
}

void DispatchBoxView::LateUpdate()
{
    if (!dispatchBoxPanel || !dispatchBoxPanel->activeInHierarchy()) return;
    NameEntriesByItem(dispatchBoxPanel, [](const Engine::Value& source) -> std::optional<std::string> {
        if (const auto slot = std::dynamic_pointer_cast<HomeDispatchGridItemModel>(source.AsObject()))
            return std::to_string(slot->BindMissionID());
        // Sources other than a dispatch grid item leave their object's name alone.
        return std::nullopt;
    });
}

} // namespace Corvane::Zandrel
