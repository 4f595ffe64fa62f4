/*
 * Drives the main menu's navigation, its button states and the announcements waiting to be shown.
 * Commands push a screen state and may set the current panel; that setter switches the backdrop
 * and notifies the button properties, which are computed when read. Start builds the commands and
 * subscriptions, publishes the object as a binding source and then runs the home command. Update
 * watches for the menu becoming uncovered, and at that moment opens one waiting announcement and
 * runs the tutorial hook. OnDestroy stops the timer and drops the subscriptions and the source.
 */
#include "meta/menu/MainMenuViewModel.h"

#include "meta/garage/WingmanViewModel.h"
#include "meta/levelmap/LevelViewModel.h"
#include "meta/menu/InstanceManager.h"
#include "meta/missions/DailyRewardViewModel.h"

#include "client/mirrors/GameStateManager.h"
#include "client/mirrors/PlayerCharacter.h"
#include "client/models/LevelItemModels.h"
#include "client/startup/GameGlobalManager.h"
#include "core/tasks/TimeService.h"
#include "databinding/AnimatorTrigger.h"
#include "databinding/BindUtility.h"
#include "databinding/RelayCommand.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SceneInstance.h"
#include "engine/Time.h"
#include "engine/TimeSpan.h"
#include "engine/Transform.h"
#include "engine/reflection/Type.h"
#include "gamedata/model/LevelMessages.h"
#include "gamedata/model/PlayerMessage.h"
#include "gamedata/model/StateMessage.h"
#include "gamedata/model/TutorialStorageFlag.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/text/Localization.h"
#include "gamedata/text/TranslationID.h"
#include "meta/tutorial/ITutorialManager.h"
#include "platform/ads/AdvertisementHelper.h"
#include "server/rules/NewUserTutorialAnalyticsFlag.h"
#include "ui/audio/GameAudioContent.h"
#include "ui/audio/GameAudioManager.h"
#include "ui/shell/MessageBoxManager.h"
#include "ui/shell/ScreenManagerEx.h"
#include "ui/shell/ScreenPanelsContainer.h"
#include "ui/shell/ToastController.h"

#include <algorithm>

ZANDREL_REFLECT(Corvane::Zandrel::MainMenuViewModel, Corvane::DataBinding::BindableComponent)
{
    using C = Corvane::Zandrel::MainMenuViewModel;
    setting("maskTimeout", &C::maskTimeout);
    // The names given here must match the strings passed to NotifyPropertyChanged and SetProperty
    // below. A rename on one side alone still compiles, but the notification then names a property
    // that is not registered.
    prop("CurMainMenuPanelState", &C::CurMainMenuPanelState, &C::SetCurMainMenuPanelState);
    prop("GarageButtonState", &C::GarageButtonState);
    prop("WingmanButtonState", &C::WingmanButtonState);
    prop("HomeButtonState", &C::HomeButtonState);
    prop("DefGarageButtonState", &C::DefGarageButtonState);
    prop("ShopButtonState", &C::ShopButtonState);
    prop("UnlockWingmanSystem", &C::UnlockWingmanSystem);
    prop("UnlockShopSystem", &C::UnlockShopSystem);
    prop("UnlockDefGarageSystem", &C::UnlockDefGarageSystem);
    prop("ShouPowerUpButton", &C::ShouPowerUpButton);
    prop("ShowWingmanButton", &C::ShowWingmanButton);
    prop("ShowMasterSystemButton", &C::ShowMasterSystemButton);
    prop("ShowDailyRewardButton", &C::ShowDailyRewardButton);
    prop("ClaimedAllDailyReward", &C::ClaimedAllDailyReward);
    prop("IsCN", &C::IsCN);
    prop("FailedBossShowing", &C::FailedBossShowing, &C::SetFailedBossShowing);
    prop("FailedBossShowTrigger", &C::FailedBossShowTrigger, &C::SetFailedBossShowTrigger);
    prop("HomeCommand", &C::HomeCommand);
    prop("GarageCommand", &C::GarageCommand);
    prop("UAVCommand", &C::UAVCommand);
    prop("WingmanCommand", &C::WingmanCommand);
    prop("DefGarageCommand", &C::DefGarageCommand);
    prop("ShopCommand", &C::ShopCommand);
    prop("MapCommand", &C::MapCommand);
    prop("StoryCommand", &C::StoryCommand);
    prop("SettingCommand", &C::SettingCommand);
    prop("CharacterCommand", &C::CharacterCommand);
}

namespace Corvane::Zandrel {

namespace {

// The sub-level's model is there and its state says finished.
bool SubLevelFinished(int32_t subLevelID)
{
    const auto& nodes = GameStateManager::Instance().SubLevelNodeDic();
    const auto found = nodes.find(subLevelID);
    // A sub-level without a node, or with a null one, counts as not finished, so the buttons that
    // depend on it stay hidden.
    if (found == nodes.end() || !found->second) return false;
    const auto& state = found->second->NestMessage();
    return state && state->UnlockState() == LevelUnlockState::Finish;
}

std::shared_ptr<BattleMessage> BattleState()
{
    // Null while there is no player message; callers test the result and treat null as not
    // unlocked.
    const auto& player = PlayerCharacter::Instance().PlayerMsg();
    return player ? player->BattleState() : nullptr;
}

// The announcement kinds that open a box, and the box.
const char* BoxOf(PendingPanel::PendingPanelType type)
{
    switch (type) {
    case PendingPanel::PendingPanelType::BattledWinBoss:
        return ScreenPanelsContainer::BattleWinBossRewardMessageBox;
    case PendingPanel::PendingPanelType::LevelUp:
        return ScreenPanelsContainer::PlayerLevelUpMessageBox;
    case PendingPanel::PendingPanelType::DailyReward:
        return ScreenPanelsContainer::DailyRewardMessageBox;
    case PendingPanel::PendingPanelType::MasterDefense:
        return ScreenPanelsContainer::MasterDefenseHintMessageBox;
    default:
        // A kind without a box is still valid in the queue: PumpPendingPanels skips the opening
        // and runs the panel's callback.
        return nullptr;
    }
}

} // namespace

MainMenuViewModel::MainMenuViewModel()
    : failedBossShowTrigger(std::make_shared<Corvane::DataBinding::AnimatorTrigger>())
{
}

// A copy takes over the maskTimeout setting but gets its own trigger, so firing one menu's
// animation does not fire the other's. Commands, queues and subscriptions are not copied, since
// the commands and subscriptions hold the original's this pointer; Start creates them for the
// copy.
MainMenuViewModel::MainMenuViewModel(const MainMenuViewModel& other)
    : Cloneable(other), maskTimeout(other.maskTimeout),
      failedBossShowTrigger(std::make_shared<Corvane::DataBinding::AnimatorTrigger>())
{
}

MainMenuViewModel::~MainMenuViewModel() = default;

Engine::Ref<MainMenuViewModel> MainMenuViewModel::Instance()
{
    return Engine::SceneInstance<MainMenuViewModel>::Get({.name = "MainMenuViewModel"});
}

void MainMenuViewModel::Awake()
{
    // An audio manager that already exists is kept. A new one is detached from any parent, so it
    // does not hang below a menu object.
    if (!GameAudioManager::Instance()) {
        auto audio = GameAudioContent::CreateManager();
        if (audio) audio->transform().SetParent(nullptr, true);
    }
    Engine::SceneInstance<MainMenuViewModel>::Register(this);
}

void MainMenuViewModel::Start()
{
    // The flag is written when a state message exists and its bit is still clear, so later visits
    // to the menu do not set it again.
    if (const auto& state = GameStateManager::Instance().StateMsg();
        state &&
        (state->GameStorageFlagState() & static_cast<uint32_t>(NewUserTutorialAnalyticsFlag::TFirstEnterMainMenu)) == 0)
        GameStateManager::Instance().TrySetGameStorageFlagState(NewUserTutorialAnalyticsFlag::TFirstEnterMainMenu);
    // Announcements added before Start are dropped here; callers must add theirs afterwards.
    pendingPanelQueue.clear();
    newPendingPanelList.clear();
    BuildCommands();
    // ShowWingmanButton is computed on read and has no setter that could report a change, so a
    // change of the player's Level triggers its re-read.
    playerMsg.Set(PlayerCharacter::Instance().PlayerMsg(), [this](std::string_view name) {
        if (name == "Level") NotifyPropertyChanged("ShowWingmanButton");
    });
    if (auto* tutorial = ITutorialManager::Current())
        tutorialStage = tutorial->InTutorialStageCallBack.Subscribe([this](bool inStage) { OnTutorialStage(inStage); });
    // The commands must exist by now: BuildCommands sends no notification, so a binding that had
    // read a null command would not be told of the later one.
    BindUtility::AddSource(*this, BindName);
    sourceAdded = true;
    screenManagerEx = ScreenManagerEx::Instance();
    // Going through the command gives the start the same path as a press on Home: the state is
    // pushed, the panel is set and the tutorial stages are offered.
    homeCommand->Execute();
}

// Lambdas that capture this are valid as long as the menu lives, so a holder of such a command
// must not execute it after the menu is destroyed. The settings and wingman commands capture
// nothing and look up their target when executed, which lets that target appear later than the
// menu.
void MainMenuViewModel::BuildCommands()
{
    using Corvane::DataBinding::RelayCommand;
    characterCommand = std::make_shared<RelayCommand>([] {});
    settingCommand = std::make_shared<RelayCommand>([] {
        if (auto boxes = MessageBoxManager::Instance())
            boxes->Open(ScreenPanelsContainer::SettingMessageBox,
                        std::make_shared<MessageBoxManager::MessageBoxArgs>());
    });
    wingmanCommand = std::make_shared<RelayCommand>([] {
        if (auto wingmen = WingmanViewModel::Instance()) wingmen->OpenWingmanPanel();
    });
    homeCommand = std::make_shared<RelayCommand>([this] { OnHome(); });
    garageCommand = std::make_shared<RelayCommand>([this] { OnGarage(); });
    defGarageCommand = std::make_shared<RelayCommand>([this] { ShowLockedToast(); });
    uavCommand = std::make_shared<RelayCommand>([this] { OnUAV(); });
    shopCommand = std::make_shared<RelayCommand>([this] { ShowLockedToast(); });
    mapCommand = std::make_shared<RelayCommand>([this] { PushState(ScreenPanelsContainer::LevelMapMenu); });
    storyCommand = std::make_shared<RelayCommand>([this] { PushState(ScreenPanelsContainer::StoryMessageBox); });
}

void MainMenuViewModel::PushState(const char* name)
{
    // The lookup is repeated while the reference is empty, which covers a screen manager that
    // appears after Start. If there is still none, the push is dropped silently, yet OnHome,
    // OnGarage and OnUAV go on to set the panel state.
    if (!screenManagerEx) screenManagerEx = ScreenManagerEx::Instance();
    if (screenManagerEx) screenManagerEx->PushState(name);
}

void MainMenuViewModel::OnHome()
{
    PushState(ScreenPanelsContainer::HomeMessageBox);
    SetCurMainMenuPanelState(MainMenuPanelState::HomePanel);
    StartTutorialStages();
}

// Offers the tutorial manager the stages and steps that can begin on the home screen, on each run
// of the home command. The calls are made in a fixed order, and three of the stages are left out
// once their bit is saved.
void MainMenuViewModel::StartTutorialStages()
{
    auto* tutorial = ITutorialManager::Current();
    if (!tutorial) return;
    const auto& state = GameStateManager::Instance().StateMsg();
    // With no state message saved is 0, so all three bits read as clear and their stages are
    // offered. If just the Leave4StageUnlockCarAndEquip bit is set, Stage4GoUnlockCarAndEquip is
    // skipped and the other two are still offered.
    const uint32_t saved = state ? state->TriggerTutorialState() : 0;
    auto clear = [saved](TutorialStorageFlag bit) { return (saved & static_cast<uint32_t>(bit)) == 0; };
    tutorial->AchiveStage(GuideStageConfig::FirstGame);
    tutorial->AchiveStage(GuideStageConfig::IntroWorkshop);
    tutorial->AchiveStage(GuideStageConfig::IntroMarket);
    tutorial->AchiveStage(GuideStageConfig::GarageCarGachabox);
    if (clear(TutorialStorageFlag::Leave4StageUnlockCarAndEquip))
        tutorial->AchiveStage(GuideStageConfig::Stage4GoUnlockCarAndEquip);
    tutorial->AchiveStage(GuideStageConfig::PutLevelOffLineCar);
    tutorial->AchiveStage(GuideStageConfig::HomeCarAnimAndSecondGame);
    tutorial->AchiveStage(GuideStageConfig::WingmanGachaboxOne);
    if (clear(TutorialStorageFlag::LeaveStage7UnlockWingmanAndEquip))
        tutorial->AchiveStage(GuideStageConfig::Stage7GoUnlockWingmanAndEquip);
    tutorial->AchiveStage(GuideStageConfig::ThirdGame);
    tutorial->AchiveStage(GuideStageConfig::WingmanGachaboxTwo);
    if (clear(TutorialStorageFlag::LeaveStage9UnlockWingmanAndEquip))
        tutorial->AchiveStage(GuideStageConfig::Stage9GoUnlockWingmanAndEquip);
    tutorial->AchiveStage(GuideStageConfig::IntroDispatchMission);
    tutorial->AchiveStep(GuideStepConfig::EnterHomeMenu);
    tutorial->AchiveStep(GuideStepConfig::ExitMarketOrEnterHomeMenu);
}

void MainMenuViewModel::OnGarage()
{
    PushState(ScreenPanelsContainer::GarageMessageBox);
    SetCurMainMenuPanelState(MainMenuPanelState::GaragePanel);
    GameStateManager::Instance().TrySetGameStorageFlagState(NewUserTutorialAnalyticsFlag::TFirstEnterGarage);
}

void MainMenuViewModel::OnUAV()
{
    // Repeats the test behind the Lock button state, so executing the command while locked changes
    // nothing, whatever the view shows.
    if (!UnlockWingmanSystem()) return;
    PushState(ScreenPanelsContainer::WingmanMessageBox);
    SetCurMainMenuPanelState(MainMenuPanelState::UAVPanel);
    auto& states = GameStateManager::Instance();
    // TrySetGameStorageFlagState reports through its result whether it set the flag. When the
    // first-entry flag is refused, the second-entry flag is tried; one visit therefore never sets
    // both.
    if (!states.TrySetGameStorageFlagState(NewUserTutorialAnalyticsFlag::TFirstEnterWingmanMenu))
        states.TrySetGameStorageFlagState(NewUserTutorialAnalyticsFlag::TSecondEnterWingmanMenu);
}

void MainMenuViewModel::ShowLockedToast()
{
    if (auto toasts = ToastController::Instance())
        toasts->Show(Localization::Instance().Get(static_cast<int32_t>(TranslationID::Unlock_DecalTab)).value_or(""));
}

MainMenuSceneType MainMenuViewModel::SceneTypeOf(MainMenuPanelState state)
{
    if (state == MainMenuPanelState::GaragePanel) return MainMenuSceneType::Character;
    if (state == MainMenuPanelState::UAVPanel) return MainMenuSceneType::UAV;
    // Home and the remaining panels map to None, which hides the backdrops except for items that
    // list None themselves.
    return MainMenuSceneType::None;
}

void MainMenuViewModel::SetCurMainMenuPanelState(MainMenuPanelState value)
{
    // Setting the current panel again does nothing: no backdrop call and no notifications.
    if (value == curMainMenuPanelState) return;
    // The field must change before the notifications, because the button states are derived from
    // it. Going from HomePanel to GaragePanel, a re-read then gives Garage Select and Home Normal,
    // and the backdrop type becomes Character.
    curMainMenuPanelState = value;
    NotifyPropertyChanged("CurMainMenuPanelState");
    if (auto scenes = MainMenuSceneController::Instance()) scenes->SetMainMenuScene(SceneTypeOf(value));
    NotifyPropertyChanged("GarageButtonState");
    NotifyPropertyChanged("WingmanButtonState");
    NotifyPropertyChanged("HomeButtonState");
}

MainMenuViewModel::SystemButtonState MainMenuViewModel::GarageButtonState() const
{
    return curMainMenuPanelState == MainMenuPanelState::GaragePanel ? SystemButtonState::Select
                                                                    : SystemButtonState::Normal;
}

MainMenuViewModel::SystemButtonState MainMenuViewModel::WingmanButtonState() const
{
    // The lock is tested first, so a locked wingman button never reads as selected.
    if (!UnlockWingmanSystem()) return SystemButtonState::Lock;
    return curMainMenuPanelState == MainMenuPanelState::UAVPanel ? SystemButtonState::Select
                                                                 : SystemButtonState::Normal;
}

MainMenuViewModel::SystemButtonState MainMenuViewModel::HomeButtonState() const
{
    return curMainMenuPanelState == MainMenuPanelState::HomePanel ? SystemButtonState::Select
                                                                  : SystemButtonState::Normal;
}

bool MainMenuViewModel::UnlockWingmanSystem() const
{
    const auto battle = BattleState();
    // A count of 1 still leaves the wingmen locked; 2 unlocks them. A missing battle state counts
    // as locked.
    return battle && battle->BattleCount() > 1;
}

bool MainMenuViewModel::ShouPowerUpButton() const
{
    // Progress gates this button only while a tutorial manager exists; without one it is shown at
    // once. The other Show properties below follow the same rule.
    return !ITutorialManager::Current() || SubLevelFinished(203);
}

bool MainMenuViewModel::ShowWingmanButton() const
{
    return !ITutorialManager::Current() || SubLevelFinished(102);
}

bool MainMenuViewModel::ShowMasterSystemButton() const
{
    if (!ITutorialManager::Current()) return true;
    const auto battle = BattleState();
    return battle && battle->ChallengedKing();
}

bool MainMenuViewModel::ShowDailyRewardButton() const
{
    if (!ITutorialManager::Current()) return true;
    const auto& state = GameStateManager::Instance().StateMsg();
    if (!state) return false;
    std::shared_ptr<SubLevelState> entry;
    // Reads the saved state message directly, not the node models SubLevelFinished uses. A missing
    // or null entry for 201 hides the button.
    return state->SubLevelStates().TryGetValue(201, entry) && entry && entry->UnlockState() == LevelUnlockState::Finish;
}

bool MainMenuViewModel::ClaimedAllDailyReward() const
{
    const auto registry = InstanceManager::Instance();
    // Reads false until the registry and its daily reward screen are both there.
    return registry && registry->dailyRewardViewModel && registry->dailyRewardViewModel->ClaimedAllDailyReward();
}

void MainMenuViewModel::SetFailedBossShowing(bool value)
{
    SetProperty(failedBossShowing, value, "FailedBossShowing");
}

void MainMenuViewModel::SetFailedBossShowTrigger(std::shared_ptr<Corvane::DataBinding::AnimatorTrigger> value)
{
    SetProperty(failedBossShowTrigger, std::move(value), "FailedBossShowTrigger");
}

// Only parks the announcement. It is opened by PumpPendingPanels when the menu next changes from
// covered to on top, so one added while the menu is already on top waits until something has
// covered the menu and gone again.
void MainMenuViewModel::AddMainMenuPendingPanel(PendingPanel::PendingPanelType type,
                                                std::function<void()> openPanelCallBack)
{
    PendingPanel panel;
    panel.panelType = type;
    panel.PanelOnOpendCallBack = std::move(openPanelCallBack);
    newPendingPanelList.push_back(std::move(panel));
}

void MainMenuViewModel::StartMask()
{
    // One time-out runs at a time: a second call while it is pending neither restarts nor extends
    // it.
    if (timeoutTask) return;
    auto service = TimeService::Instance();
    if (!service) return;
    timeoutTask =
        TimeService::CreateScheduledAction([this] { StopMaskTask(); }, Engine::TimeSpan::FromSeconds(maskTimeout));
    service->StartTask(timeoutTask);
}

void MainMenuViewModel::StopMaskTask()
{
    if (!timeoutTask) return;
    // The member is emptied before the service is called, so a nested StopMaskTask returns at its
    // first check and StartMask can create a new task. The local keeps the task alive through
    // StopTask.
    auto task = std::move(timeoutTask);
    timeoutTask = nullptr;
    if (auto service = TimeService::Instance()) service->StopTask(task);
}

void MainMenuViewModel::ShowFailedBossAnim()
{
    const auto global = Engine::Object::FindObjectOfType<GameGlobalManager>();
    if (global && global->GlobalLevelInfo().curLevelID != 0)
        (void)GameDataSet::Instance().subLevelDataDic.Find(global->GlobalLevelInfo().curLevelID);
}

void MainMenuViewModel::RefreshTutorialStage()
{
    (void)ITutorialManager::Current();
}

// On top means that the screen manager's peek state is its start state and no message box is open.
// A missing box manager counts as no open boxes, while a missing screen manager means not on top.
bool MainMenuViewModel::MenuOnTop() const
{
    if (!screenManagerEx) return false;
    if (screenManagerEx->GetPeekStateName() != screenManagerEx->startState) return false;
    const auto boxes = MessageBoxManager::Instance();
    return !boxes || boxes->MsgboxNameStack().empty();
}

void MainMenuViewModel::Update()
{
    // Stands before the early returns below, so the first-frame wait and the level map animation
    // do not hold this timer back. Unscaled time keeps it running when the game's time scale is 0.
    if (failedBossShowing) {
        failedBossAnimTimer += Engine::Time::unscaledDeltaTime();
        if (failedBossAnimTimer > FailedBossShowSeconds) {
            SetFailedBossShowing(false);
            if (failedBossShowTrigger) failedBossShowTrigger->SetTrigger();
        }
    }
    // One frame passes before the first pump, which gives the state pushed in Start time to
    // settle.
    if (!waitAFrame) {
        waitAFrame = true;
        return;
    }
    // The level map's animation after a load holds the announcements and the tutorial back.
    if (const auto registry = InstanceManager::Instance();
        registry && registry->levelViewModel && registry->levelViewModel->ShowingMainMenuAnim())
        return;
    // The pump goes first: if the box it opens is on the stack at once, TutorialHook already finds
    // the menu covered and waits until it is closed.
    PumpPendingPanels();
    TutorialHook();
}

void MainMenuViewModel::PumpPendingPanels()
{
    const bool onTop = MenuOnTop();
    // Acts on the change to on top, not on the condition itself, so one announcement opens per
    // return to the menu. With three waiting, the first opens now, and closing its box uncovers
    // the menu and brings the next.
    if (onTop == mainMenuOnTop) return;
    mainMenuOnTop = onTop;
    if (!onTop) return;
    if (pendingPanelQueue.empty() && newPendingPanelList.empty()) return;
    if (!newPendingPanelList.empty()) {
        std::vector<PendingPanel> merged(pendingPanelQueue.begin(), pendingPanelQueue.end());
        merged.insert(merged.end(), std::make_move_iterator(newPendingPanelList.begin()),
                      std::make_move_iterator(newPendingPanelList.end()));
        // Lower panelType values come first. The stable sort keeps arrival order within a kind,
        // with queued panels before new ones: a queue of 5a and new panels 3 and 5b give 3, 5a,
        // 5b.
        std::stable_sort(merged.begin(), merged.end(), [](const PendingPanel& a, const PendingPanel& b) {
            return static_cast<int32_t>(a.panelType) < static_cast<int32_t>(b.panelType);
        });
        pendingPanelQueue.assign(std::make_move_iterator(merged.begin()), std::make_move_iterator(merged.end()));
        newPendingPanelList.clear();
    }
    // The panel leaves the queue before its box opens and its callback runs, so a callback may add
    // further announcements without disturbing this one.
    PendingPanel panel = std::move(pendingPanelQueue.front());
    pendingPanelQueue.pop_front();
    if (const char* box = BoxOf(panel.panelType))
        if (auto boxes = MessageBoxManager::Instance()) boxes->Open(box, ScreenPanelsContainer::DummyMsgBoxArgs());
    if (panel.PanelOnOpendCallBack) panel.PanelOnOpendCallBack();
}

void MainMenuViewModel::TutorialHook()
{
    const bool onTop = MenuOnTop();
    // This flag is separate from mainMenuOnTop because the pump has already updated that one in
    // the same Update; with a shared flag the change would never be seen here.
    if (onTop == mainMenuOnTopTutorialFlag) return;
    mainMenuOnTopTutorialFlag = onTop;
    if (!onTop) return;
    // The failed-boss step runs on the first time on top only, the stage refresh on each return.
    if (!showHintFlag) {
        showHintFlag = true;
        ShowFailedBossAnim();
    }
    RefreshTutorialStage();
}

void MainMenuViewModel::OnTutorialStage(bool inStage)
{
    if (inStage) return;
    auto* tutorial = ITutorialManager::Current();
    // A stage has just ended. If another is already current, or the menu is covered, the refresh
    // is skipped; TutorialHook makes up for the covered case when the menu is on top again.
    if (tutorial && tutorial->CurrentTutorialStage() != GuideStageConfig::None) return;
    if (!MenuOnTop()) return;
    StartCoroutine(RefreshTutorialStageNextFrame());
}

Engine::Routine MainMenuViewModel::RefreshTutorialStageNextFrame()
{
    // Waits a frame, so the refresh runs outside the tutorial manager's own callback.
    co_yield nullptr;
    RefreshTutorialStage();
}

void MainMenuViewModel::OnDisable()
{
    Engine::SceneInstance<MainMenuViewModel>::Unregister(this);
}

void MainMenuViewModel::OnDestroy()
{
    // The time-out runs on the kept time service: it must not outlive the menu it calls.
    StopMaskTask();
    // Both subscriptions call lambdas that hold this, so they must end with the menu.
    playerMsg.Reset();
    tutorialStage.Reset();
    // Destroy can come without Start having run, and then no source was added.
    if (sourceAdded) BindUtility::RemoveSource(*this);
    AdvertisementHelper::ClearBannerState();
}

} // namespace Corvane::Zandrel
