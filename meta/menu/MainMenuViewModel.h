#pragma once
// MainMenuViewModel (binding source "MainMenuViewModel"): the main menu's bottom bar and its
// announcement queue.
//
//   - The bar: ten commands (HomeCommand, GarageCommand, UAVCommand, ...), the panel shown
//     (CurMainMenuPanelState, which also picks the 3D backdrop), the state of each bar button and
//     the visibility of the side buttons.
//   - The queue: other screens add announcements (AddMainMenuPendingPanel); each time the bare
//     menu comes back on top (the start state on top of the screen stack, no message box open) the
//     menu opens exactly one, lowest PendingPanelType first. Kinds without a box are consumed
//     silently; the entry behind one waits for the next return to the top.
//   - The purchase-wait mask: StartMask schedules StopMaskTask after maskTimeout seconds of real
//     time; the shop's reply stops it earlier.
//   - The boss-fail hint: while FailedBossShowing, a timer of unscaled time runs; past 5 s the
//     hint ends and FailedBossShowTrigger fires.
// The menu opens on the home panel. Tutorial requests go through ITutorialManager and are skipped
// while no director is installed.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/models/WatchedEntry.h"
#include "databinding/BindableComponent.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/reflection/Enum.h"
#include "meta/menu/MainMenuSceneController.h"
#include "ui/shell/PendingPanel.h"

class ScreenManagerEx;
class MessageBoxManager;

namespace Engine {
class IEnumerator;
}

namespace Corvane::DataBinding {
class AnimatorTrigger;
class RelayCommand;
} // namespace Corvane::DataBinding

namespace Corvane::Zandrel {

class PlayerMessage;

class MainMenuViewModel : public Engine::Cloneable<MainMenuViewModel, Corvane::DataBinding::BindableComponent> {
public:
    ZANDREL_OBJECT(MainMenuViewModel)
    ZANDREL_NESTED_ENUM(MainMenuPanelState, int32_t,
                        (GaragePanel, 0)(UAVPanel, 1)(HomePanel, 2)(DefGaragePanel, 3)(ShopPanel, 4))
    ZANDREL_NESTED_ENUM(SystemButtonState, int32_t, (Normal, 0)(Select, 1)(Lock, 2))
    using Command = std::shared_ptr<Corvane::DataBinding::RelayCommand>;

    static constexpr const char* BindName = "MainMenuViewModel";
    // How long the boss-fail hint shows, in seconds of unscaled time.
    static constexpr float FailedBossShowSeconds = 5.0f;

    MainMenuViewModel();
    MainMenuViewModel(const MainMenuViewModel& other);
    ~MainMenuViewModel() override;

    // Scene setting: the purchase-wait time-out in seconds.
    float maskTimeout = 30.0f;

    // The stored menu, else the first one in the loaded scenes (stored); logs "Can not find
    // MainMenuViewModel instance" and is empty when there is none.
    static Engine::Ref<MainMenuViewModel> Instance();

    // Queues an announcement; it opens the next time the bare menu comes back on top.
    void AddMainMenuPendingPanel(PendingPanel::PendingPanelType type, std::function<void()> openPanelCallBack);
    // The purchase-wait time-out: started once (a running one is kept), stopped by StopMaskTask.
    void StartMask();
    void StopMaskTask();
    bool MaskRunning() const { return timeoutTask != nullptr; }

    // Hooks of the menu's return to the top: they look, and change nothing.
    static void ShowFailedBossAnim();
    static void RefreshTutorialStage();

    MainMenuPanelState CurMainMenuPanelState() const { return curMainMenuPanelState; }
    // A new value is stored, announced, shows its backdrop, then the three bar button states are
    // announced; the same value does nothing.
    void SetCurMainMenuPanelState(MainMenuPanelState value);
    SystemButtonState GarageButtonState() const;
    SystemButtonState WingmanButtonState() const;
    SystemButtonState HomeButtonState() const;
    SystemButtonState DefGarageButtonState() const { return SystemButtonState::Lock; }
    SystemButtonState ShopButtonState() const { return SystemButtonState::Lock; }
    bool UnlockWingmanSystem() const;
    bool UnlockShopSystem() const { return false; }
    bool UnlockDefGarageSystem() const { return false; }
    bool ShouPowerUpButton() const;
    bool ShowWingmanButton() const;
    bool ShowMasterSystemButton() const;
    bool ShowDailyRewardButton() const;
    bool ClaimedAllDailyReward() const;
    bool IsCN() const { return false; }
    bool FailedBossShowing() const { return failedBossShowing; }
    void SetFailedBossShowing(bool value);
    const std::shared_ptr<Corvane::DataBinding::AnimatorTrigger>& FailedBossShowTrigger() const
    {
        return failedBossShowTrigger;
    }
    void SetFailedBossShowTrigger(std::shared_ptr<Corvane::DataBinding::AnimatorTrigger> value);

    const Command& HomeCommand() const { return homeCommand; }
    const Command& GarageCommand() const { return garageCommand; }
    const Command& UAVCommand() const { return uavCommand; }
    const Command& WingmanCommand() const { return wingmanCommand; }
    const Command& DefGarageCommand() const { return defGarageCommand; }
    const Command& ShopCommand() const { return shopCommand; }
    const Command& MapCommand() const { return mapCommand; }
    const Command& StoryCommand() const { return storyCommand; }
    const Command& SettingCommand() const { return settingCommand; }
    const Command& CharacterCommand() const { return characterCommand; }

    // The announcements waiting, in opening order (the queue, then those added since the last merge).
    size_t PendingPanelCount() const { return pendingPanelQueue.size() + newPendingPanelList.size(); }
    float FailedBossAnimTimer() const { return failedBossAnimTimer; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void BuildCommands();
    void OnHome();
    void OnGarage();
    void OnUAV();
    void ShowLockedToast();
    void PushState(const char* name);
    void StartTutorialStages();
    bool MenuOnTop() const;
    void PumpPendingPanels();
    void TutorialHook();
    void OnTutorialStage(bool inStage);
    Engine::Routine RefreshTutorialStageNextFrame();
    static MainMenuSceneType SceneTypeOf(MainMenuPanelState state);

    // Garage until the first Home command, which runs before the first frame.
    MainMenuPanelState curMainMenuPanelState = MainMenuPanelState::GaragePanel;
    std::shared_ptr<Engine::IEnumerator> timeoutTask;
    bool mainMenuOnTop = false;
    bool mainMenuOnTopTutorialFlag = false;
    bool waitAFrame = false;
    std::deque<PendingPanel> pendingPanelQueue;
    std::vector<PendingPanel> newPendingPanelList;
    bool showHintFlag = false;
    bool failedBossShowing = false;
    float failedBossAnimTimer = 0.0f;
    std::shared_ptr<Corvane::DataBinding::AnimatorTrigger> failedBossShowTrigger;
    Engine::Ref<ScreenManagerEx> screenManagerEx;
    bool sourceAdded = false;

    Command homeCommand, garageCommand, uavCommand, wingmanCommand, defGarageCommand, shopCommand, mapCommand,
        storyCommand, settingCommand, characterCommand;
    WatchedEntry<PlayerMessage> playerMsg;
    Engine::Subscription tutorialStage;
};

} // namespace Corvane::Zandrel
