#pragma once
// DailyRewardViewModel (binding source "DailyRewardViewModel"): the seven-day sign-in box
// "DailyRewardMessageBox". It builds the seven days from the daily-reward table for the player's
// round, points CurrentDay at the day to sign (8 once all seven are signed), lights the daily-reward
// red dot while a sign is due, and queues the box once per run of the game as the main menu's
// pending panel DailyReward. "Today" and "now" come from TimeUtility.
//
// SignCommand sends ClaimDailyReward(false); MultipleRewardSignCommand plays the DoubleDailyReward
// video first and sends ClaimDailyReward(true) when it finished. Either is executable only before
// the scene's first sign request and while a sign is due (CanGetAward, or CanAdsGetAward for the
// video), so the views offer them only then. The days follow the pushed SignDays: the signed day's
// flight ends by setting its FlyDone, which closes the box. While the box is open the banner ad
// shows with the state DailySignIn.
//
// Days are named "Day1".."Day7" under the box's "Days".
#include <cstdint>
#include <memory>

#include "databinding/BindableComponent.h"
#include "databinding/ObservableList.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace Corvane::DataBinding {
class ICommand;
}
namespace Engine {
class GameObject;
}

namespace Corvane::Zandrel {

class DailyRewardItemModel;
class PlayerMessage;
template <class M> class WatchedEntry;

class DailyRewardViewModel : public Engine::Cloneable<DailyRewardViewModel, Corvane::DataBinding::BindableComponent> {
public:
    ZANDREL_OBJECT(DailyRewardViewModel)
    using Command = std::shared_ptr<Corvane::DataBinding::ICommand>;
    using DayList = DataBinding::ObservableList<std::shared_ptr<DailyRewardItemModel>>;
    static constexpr const char* BindName = "DailyRewardViewModel";
    static constexpr int32_t DayCount = 7;

    DailyRewardViewModel();
    DailyRewardViewModel(const DailyRewardViewModel& other);
    ~DailyRewardViewModel() override;

    // Scene setting: the box whose days are named "Day<day>".
    Engine::Ref<Engine::GameObject> dailyRewardPanel;

    static Engine::Ref<DailyRewardViewModel> Instance();

    // Queues the box as the main menu's pending panel once per run, while a sign is due and the
    // menu shows its daily-reward button.
    void PopDailyRewardMenu();
    // Waits 0.6 s of real time, then opens the box.
    Engine::Routine DelayOpenDailyRewardMessage();
    void RegisterService() {}

    const std::shared_ptr<DayList>& SignInItemList() const { return signInItemList; }
    void SetSignInItemList(std::shared_ptr<DayList> value);
    int32_t SignDoneCount() const;
    int32_t CurrentDay() const { return currentDay; }
    void SetCurrentDay(int32_t value);
    bool SignInComplete() const;
    bool CanGetAward() const;
    bool ClaimedAllDailyReward() const;
    bool CanAdsGetAward() const;
    bool CurrencyReward() const;
    bool WaitSignIn() const { return waitSignIn; }

    const Command& CloseCommand() const { return closeCommand; }
    const Command& SignCommand() const { return signCommand; }
    const Command& MultipleRewardSignCommand() const { return multipleRewardSignCommand; }
    // Opens the box (the home panel's daily-reward button).
    const Command& OpenCommand() const { return openCommand; }

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void LoadData();
    void RefreshRedPoint();
    void SignAction();
    void MultipleRewardSignAction();
    void ClickSignInAction(DailyRewardItemModel&) {}
    void OnBoxOpened();
    void OnBoxClosed();
    void OnPlayerChanged(std::string_view name);

    std::shared_ptr<PlayerMessage> playerMsg;
    std::shared_ptr<DayList> signInItemList;
    bool waitSignIn = false;
    int32_t currentDay = 0;
    Command closeCommand, signCommand, multipleRewardSignCommand, openCommand;
    std::unique_ptr<WatchedEntry<PlayerMessage>> playerWatch;
    Engine::Subscription reply;
    bool boxWatched = false;
    bool sourceAdded = false;
};

} // namespace Corvane::Zandrel
