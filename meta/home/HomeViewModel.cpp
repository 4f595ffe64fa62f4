/*
 * Connects the home screen to the player's buildings: it picks the building models out of
 * BagManager, publishes them to bindings and tracks which one is chosen. Awake fills the building
 * pointers and installs callbacks that other screens reach through ScreenHooks; Start then adds
 * the player watch, the server replies and the binding source. Replies and gold changes become
 * toasts or property notifications, while Update polls the menu state and drives timed refreshes.
 * OnDestroy undoes this wiring. The hook slots are shared by all screens, so a single owner
 * pointer decides which home screen may clear them.
 */
#include "meta/home/HomeViewModel.h"

#include "client/mirrors/BagManager.h"
#include "client/mirrors/PlayerCharacter.h"
#include "client/models/HomeBuildItemModels.h"
#include "client/models/HomeMarketItemModels.h"
#include "client/models/HomeRadarStationItemModels.h"
#include "client/models/ScreenHooks.h"
#include "client/models/ValuableItemModel.h"
#include "client/models/WatchedEntry.h"
#include "databinding/BindUtility.h"
#include "databinding/BooleanEvent.h"
#include "databinding/RelayCommand.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SceneInstance.h"
#include "engine/Time.h"
#include "engine/reflection/Type.h"
#include "gamedata/model/PlayerMessage.h"
#include "gamedata/text/Localization.h"
#include "gamedata/text/TranslationID.h"
#include "meta/menu/InstanceManager.h"
#include "meta/menu/MainMenuViewModel.h"
#include "meta/menu/PlayerViewModel.h"
#include "meta/missions/DailyAndWeeklyMissionViewModel.h"
#include "meta/shop/EntryNames.h"
#include "meta/tutorial/ITutorialManager.h"
#include "server/clientservice/ClientService.h"
#include "ui/shell/MessageBoxManager.h"
#include "ui/shell/ScreenPanelsContainer.h"
#include "ui/shell/ToastController.h"

// Bindings find properties by these strings. The names passed to NotifyPropertyChanged below have
// to match them exactly, since the compiler can't check one against the other.
ZANDREL_REFLECT(Corvane::Zandrel::HomeViewModel, Corvane::DataBinding::BindableComponent)
{
    using C = Corvane::Zandrel::HomeViewModel;
    prop("InHomePanel", &C::InHomePanel);
    prop("HomeHeadquarters", &C::HomeHeadquarters);
    prop("HomeGarage", &C::HomeGarage);
    prop("HomeUAVResearch", &C::HomeUAVResearch);
    prop("HomeMarket", &C::HomeMarket);
    prop("HomeDefBuild", &C::HomeDefBuild);
    prop("HomeWorkshop", &C::HomeWorkshop);
    prop("HomeRadarStation", &C::HomeRadarStation);
    prop("CurChooseBuild", &C::CurChooseBuild);
    prop("CurChooseBuildType", &C::CurChooseBuildType);
    prop("MissionCommand", &C::MissionCommand);
    // Registers the field itself rather than a getter. It is also the one member that the copy
    // constructor carries over.
    setting("sellBoxPanel", &C::sellBoxPanel);
}

namespace Corvane::Zandrel {

namespace {

// The screen whose slots are installed: a screen going away after its successor was made leaves
// the successor's slots alone.
const HomeViewModel*& HooksOwner()
{
    // Only compared with this and never dereferenced, so a pointer to a screen that has gone does
    // no harm here.
    static const HomeViewModel* owner = nullptr;
    return owner;
}

// A missing translation shows as an empty text, and without a toast controller nothing happens.
void Toast(int32_t id)
{
    if (auto toasts = ToastController::Instance()) toasts->Show(Localization::Instance().Get(id).value_or(""));
}

// Looks the command up at the moment of the call, so the hooks that use it hold no pointer to the
// player view model. If the registry, the view model or the command is missing, the call does
// nothing.
void RunPlayerCommand(bool gold)
{
    const auto registry = InstanceManager::Instance();
    if (!registry || !registry->playerViewModel) return;
    const auto& command = gold ? registry->playerViewModel->AddGoldCommand() : registry->playerViewModel->AddDiamondCommand();
    if (command) command->Execute();
}

} // namespace

HomeViewModel::HomeViewModel() = default;

// Copies only the scene setting. Buildings, subscriptions and flags start fresh in the clone,
// because its own Awake and Start have to fill them; sharing them would tie two screens to one
// registration.
HomeViewModel::HomeViewModel(const HomeViewModel& other) : Cloneable(other), sellBoxPanel(other.sellBoxPanel) {}

HomeViewModel::~HomeViewModel() = default;

Engine::Ref<HomeViewModel> HomeViewModel::Instance()
{
    return Engine::SceneInstance<HomeViewModel>::Get();
}

void HomeViewModel::Awake()
{
    Engine::SceneInstance<HomeViewModel>::Register(this);
    PickBuildings();
    // Captures nothing and resolves the mission screen on each execution, so the command can be
    // made before that screen exists and does nothing while it is absent.
    missionCommand = std::make_shared<Corvane::DataBinding::RelayCommand>([] {
        const auto registry = InstanceManager::Instance();
        if (registry && registry->dailyAndWeeklyMissionViewModel &&
            registry->dailyAndWeeklyMissionViewModel->OpenCommand())
            registry->dailyAndWeeklyMissionViewModel->OpenCommand()->Execute();
    });
    // The market outlives the scene: a panel left open by the last one is not open here.
    if (homeMarket) {
        // Has to follow PickBuildings, which sets homeMarket.
        homeMarket->ClearPanelFlags();
        homeMarket->SubscribeBuyItemReply();
    }
    InstallHooks();
}

// Sorts the models into one pointer per building type. If two models share a type, the later one
// wins; a type that does not occur leaves its pointer as it was.
void HomeViewModel::PickBuildings()
{
    for (const auto& model : BagManager::Instance().HomeBuildItemModels()) {
        if (!model) continue;
        switch (model->BuildType()) {
        case HomeBuildType::Headquarters: homeHeadquarters = model; break;
        case HomeBuildType::Garage: homeGarage = model; break;
        case HomeBuildType::UAVResearch: homeUAVResearch = model; break;
        // The cast yields null when the model reports this type but is of another class, so users
        // of the specific pointers must test them even if the list holds such a building.
        case HomeBuildType::DefBuild: homeDefBuild = std::dynamic_pointer_cast<HomeDefBuildItemModel>(model); break;
        case HomeBuildType::Market: homeMarket = std::dynamic_pointer_cast<HomeMarketItemModel>(model); break;
        case HomeBuildType::Workshop: homeWorkshop = std::dynamic_pointer_cast<HomeWorkshopItemModel>(model); break;
        case HomeBuildType::RadarStation:
            homeRadarStation = std::dynamic_pointer_cast<HomeRadarStationItemModel>(model);
            break;
        default: break;
        }
    }
}

void HomeViewModel::InstallHooks()
{
    // Starts from a copy of the installed set, so slots filled by other screens survive. Starting
    // from an empty ScreenHooks would wipe them.
    ScreenHooks hooks = ScreenHooks::Installed() ? *ScreenHooks::Installed() : ScreenHooks();
    // The callbacks are stored outside this object, so those that need the screen hold a Ref and
    // test it on each call instead of capturing this.
    Engine::Ref<HomeViewModel> self(this);
    // The kind arrives as a plain number. One that matches no case in BuildOf gives null, which
    // clears the current choice.
    hooks.homeChooseBuild = [self](int32_t kind) {
        if (self) self->SetCurChooseBuild(static_cast<HomeBuildType>(kind));
    };
    hooks.homeSwitchUpLevelPanel = [self](bool open) {
        if (self) self->SwitchUpLevelPanel(open);
    };
    // Answers 0 when the screen or the building is missing, so the caller gets a number in either
    // case.
    hooks.homeBaseProfitRatio = [self](int32_t kind) {
        const auto build = self ? self->BuildOf(static_cast<HomeBuildType>(kind)) : nullptr;
        return build ? build->BaseProfitRatio() : 0.0f;
    };
    hooks.homeMarketSellClosed = [] {
        if (auto* tutorial = ITutorialManager::Current()) {
            tutorial->AchiveStage(GuideStageConfig::GarageCarGachabox);
            tutorial->AchiveStep(GuideStepConfig::ExitMarketOrEnterHomeMenu);
        }
    };
    hooks.addGold = [] { RunPlayerCommand(true); };
    hooks.addDiamond = [] { RunPlayerCommand(false); };
    ScreenHooks::Install(std::make_shared<ScreenHooks>(std::move(hooks)));
    // Taking ownership here makes a later RemoveHooks on the previous screen return early, so it
    // can't clear the slots just installed.
    HooksOwner() = this;
}

void HomeViewModel::RemoveHooks()
{
    if (HooksOwner() != this) return;
    HooksOwner() = nullptr;
    const auto* installed = ScreenHooks::Installed();
    if (!installed) return;
    // Again a copy: only the six slots set by InstallHooks are emptied, and the rest go back as
    // they were. A slot added there has to be cleared here too.
    ScreenHooks hooks = *installed;
    hooks.homeChooseBuild = nullptr;
    hooks.homeSwitchUpLevelPanel = nullptr;
    hooks.homeBaseProfitRatio = nullptr;
    hooks.homeMarketSellClosed = nullptr;
    hooks.addGold = nullptr;
    hooks.addDiamond = nullptr;
    ScreenHooks::Install(std::make_shared<ScreenHooks>(std::move(hooks)));
}

void HomeViewModel::Start()
{
    // Without a player message at this point no watch is made, and gold changes then don't reach
    // OnGoldChanged.
    if (const auto& player = PlayerCharacter::Instance().PlayerMsg()) {
        playerWatch = std::make_unique<WatchedEntry<PlayerMessage>>();
        playerWatch->Set(player, [this](std::string_view name) {
            if (name == "Gold") OnGoldChanged();
        });
    }
    auto& client = ClientService::Instance();
    // Both reply handlers capture this directly, so OnDestroy has to reset the subscriptions
    // before the object goes.
    upLevelReply = client.ReplyClaimHomeBuildUpLevelEvent.Subscribe(
        [this](InventoryResult result, const std::string& itemID) { OnUpLevelReply(result, itemID); });
    claimReply = client.ReplyClaimHomeBuildAccumulateRewardEvent.Subscribe(
        [this](HomeBuildType type, InventoryResult result, const RewardList&) { OnAccumulateRewardReply(type, result); });
    if (auto boxes = MessageBoxManager::Instance()) {
        boxes->RegisterStateEvent(ScreenPanelsContainer::MarketSellMessageBox,
                                  MessageBoxManager::Action(this, &HomeViewModel::OnSellBoxOpened),
                                  MessageBoxManager::Action(this, &HomeViewModel::OnSellBoxClosed));
        // Records that the registration took place, so OnDestroy unregisters only what was
        // registered.
        sellBoxWatched = true;
    }
    // Gives Update its starting value, so the first frame notifies only if the panel state has
    // changed since Start.
    lastInHomePanel = InHomePanel();
    // Comes after Awake has picked the buildings, so bindings attached from here on find the
    // models in place.
    BindUtility::AddSource(*this, BindName);
    sourceAdded = true;
}

void HomeViewModel::OnDisable()
{
    Engine::SceneInstance<HomeViewModel>::Unregister(this);
}

void HomeViewModel::OnDestroy()
{
    // A successor made before this screen went keeps the market's answers it took.
    if (HooksOwner() == this)
        for (const auto& model : BagManager::Instance().HomeBuildItemModels())
            if (model) model->Release();
    upLevelReply.Reset();
    claimReply.Reset();
    playerWatch.reset();
    // The actions are built again from the same object and methods as in Start, so the two lists
    // must stay in step.
    if (sellBoxWatched)
        if (auto boxes = MessageBoxManager::Instance())
            boxes->UnregisterStateEvent(ScreenPanelsContainer::MarketSellMessageBox,
                                        MessageBoxManager::Action(this, &HomeViewModel::OnSellBoxOpened),
                                        MessageBoxManager::Action(this, &HomeViewModel::OnSellBoxClosed));
    sellBoxWatched = false;
    RemoveHooks();
    if (sourceAdded) BindUtility::RemoveSource(*this);
    sourceAdded = false;
    Engine::SceneInstance<HomeViewModel>::Unregister(this);
}

// Worked out from the main menu on each call and false when there is no menu. Nothing here signals
// a change, which is why Update compares it with the last value.
bool HomeViewModel::InHomePanel() const
{
    const auto menu = MainMenuViewModel::Instance();
    return menu && menu->CurMainMenuPanelState() == MainMenuViewModel::MainMenuPanelState::HomePanel;
}

std::shared_ptr<HomeBuildItemModel> HomeViewModel::BuildOf(HomeBuildType type) const
{
    switch (type) {
    case HomeBuildType::Headquarters: return homeHeadquarters;
    case HomeBuildType::Garage: return homeGarage;
    case HomeBuildType::UAVResearch: return homeUAVResearch;
    case HomeBuildType::DefBuild: return homeDefBuild;
    case HomeBuildType::Market: return homeMarket;
    case HomeBuildType::Workshop: return homeWorkshop;
    case HomeBuildType::RadarStation: return homeRadarStation;
    default: return nullptr;
    }
}

// Derived from the chosen model, with None when nothing is chosen, so it can't drift from
// CurChooseBuild.
HomeBuildType HomeViewModel::CurChooseBuildType() const
{
    return curChooseBuild ? curChooseBuild->BuildType() : HomeBuildType::None;
}

void HomeViewModel::SetCurChooseBuild(HomeBuildType homeBuildType)
{
    auto next = BuildOf(homeBuildType);
    // Compares pointers, so choosing the same building again sends no notifications. Choosing a
    // missing building while nothing is chosen ends here too, as both are null.
    if (next == curChooseBuild) return;
    curChooseBuild = std::move(next);
    // The field is already set, so a binding that reads back at once gets the new building. Both
    // names are sent because the type is derived from the same field.
    NotifyPropertyChanged("CurChooseBuild");
    NotifyPropertyChanged("CurChooseBuildType");
}

void HomeViewModel::SwitchUpLevelPanel(bool open)
{
    auto boxes = MessageBoxManager::Instance();
    if (!boxes) return;
    if (open)
        boxes->Open(ScreenPanelsContainer::HomeBuildUpLevelMessageBox, ScreenPanelsContainer::DummyMsgBoxArgs());
    else
        boxes->Close(ScreenPanelsContainer::HomeBuildUpLevelMessageBox, true);
}

void HomeViewModel::OnGoldChanged()
{
    // A braced list in a range-for needs elements of one type, so the specific pointers are
    // converted to the base pointer. The headquarters pointer already has that type.
    for (const std::shared_ptr<HomeBuildItemModel>& build :
         {homeHeadquarters, std::shared_ptr<HomeBuildItemModel>(homeWorkshop),
          std::shared_ptr<HomeBuildItemModel>(homeMarket), std::shared_ptr<HomeBuildItemModel>(homeRadarStation)}) {
        if (!build) continue;
        // No value is stored here: the two notifications only tell bindings to read the properties
        // again now that the gold has changed.
        build->PubNotifyPropertyChanged("CanUpLevel");
        build->PubNotifyPropertyChanged("ShowRedPoint");
    }
}

void HomeViewModel::OnUpLevelReply(InventoryResult result, const std::string& itemID)
{
    switch (result) {
    case InventoryResult::Success:
        // The success toast appears only if the id belongs to one of the player's buildings; an
        // unknown id passes silently.
        for (const auto& model : BagManager::Instance().HomeBuildItemModels()) {
            if (model && model->ItemID() == itemID) {
                Toast(TranslationID::HomeBuildUpLevel_Success);
                // Leaves only the loop, so one reply gives one toast; the break after the loop
                // ends the case.
                break;
            }
        }
        break;
    case InventoryResult::NotEnoughDiamond: Toast(TranslationID::Store_NotEnoughDiamond); break;
    case InventoryResult::NotEnoughGold: Toast(TranslationID::Store_NotEnoughGold); break;
    case InventoryResult::ReachMaxLevel: Toast(TranslationID::HomeBuildUpLevel_ReachMaxLevel); break;
    case InventoryResult::NotEnoughItem: Toast(TranslationID::HomeBuildUpLevel_MaterialNotEnough); break;
    // Results without a text of their own show nothing.
    default: break;
    }
}

void HomeViewModel::OnAccumulateRewardReply(HomeBuildType type, InventoryResult result)
{
    // Only a successful workshop claim has an effect here. Claims for other buildings and failed
    // ones are dropped without a message.
    if (type != HomeBuildType::Workshop || result != InventoryResult::Success || !homeWorkshop) return;
    homeWorkshop->CollectFlyItem()->Raise(true);
    homeWorkshop->RefreshAccumulateReward();
}

void HomeViewModel::OnSellBoxClosed()
{
    if (homeMarket) homeMarket->OnSellBoxClosed();
}

void HomeViewModel::LateUpdate()
{
    // The hierarchy test also covers a hidden parent, so the entries are named only while the
    // panel is really showing.
    if (!sellBoxPanel || !sellBoxPanel->activeInHierarchy()) return;
    // Runs on each such frame, so entries that appear later get names too. The first matching
    // class decides the name: an order uses its item id, and a grid slot with index 2 becomes
    // "Slot2". Other sources yield no name.
    NameEntriesByItem(sellBoxPanel, [](const Engine::Value& source) -> std::optional<std::string> {
        const auto object = source.AsObject();
        if (const auto valuable = std::dynamic_pointer_cast<ValuableItemModel>(object))
            return std::to_string(valuable->InstanceID());
        if (const auto order = std::dynamic_pointer_cast<HomeMarketOrderItemModel>(object)) return order->ItemID();
        if (const auto slot = std::dynamic_pointer_cast<HomeMarketItemGridItemModel>(object))
            return "Slot" + std::to_string(slot->Index());
        return std::nullopt;
    });
}

void HomeViewModel::Update()
{
    const bool inHome = InHomePanel();
    if (inHome != lastInHomePanel) {
        lastInHomePanel = inHome;
        NotifyPropertyChanged("InHomePanel");
    }
    // Outside the home panel the timer stands still and keeps its partial sum, and neither the
    // market nor the radar station is updated.
    if (!inHome) return;
    refreshPassTimer += Engine::Time::deltaTime();
    if (refreshPassTimer >= refreshPassTimeInterval) {
        if (homeWorkshop) homeWorkshop->PubNotifyPropertyChanged("NextRewardProgress");
        // Restarts from zero and drops the excess. With an interval of 1 s and frames of 0.4 s,
        // the sum runs 0.4, 0.8, 1.2, then notifies and begins again at 0, so refreshes come
        // slightly later than the interval.
        refreshPassTimer = 0.0f;
    }
    // Also guards the comparisons below. With a chosen building that isn't null, equality proves
    // that homeMarket or homeRadarStation isn't null either, so they can be used without a test.
    if (!curChooseBuild) return;
    if (curChooseBuild == homeMarket)
        homeMarket->Updata();
    else if (curChooseBuild == homeRadarStation)
        homeRadarStation->Updata();
}

} // namespace Corvane::Zandrel
