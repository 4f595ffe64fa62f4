#pragma once
// DailyRewardItemModel: one day of the seven-day sign-in: its row of the daily-reward table, the
// reward entry of its first reward, and whether it is signed or the one to sign today ("today" and
// "now" from TimeUtility). It follows the mirrored player's SignDays: when the push names this day
// as the one just signed, SignInEvent fires and GoldFlyTrigger raises the reward's flight; the view
// sets FlyDone when the flight ends, which closes "DailyRewardMessageBox".
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "client/models/WatchedEntry.h"
#include "databinding/BindableObject.h"
#include "engine/Event.h"

class BooleanEvent;
namespace Corvane::DataBinding {
class AnimatorTrigger;
class ICommand;
} // namespace Corvane::DataBinding

namespace Corvane::Zandrel {

struct DailyRewardData;
class PlayerMessage;
class RewardItemModel;

class DailyRewardItemModel : public DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(DailyRewardItemModel)
    using Command = std::shared_ptr<DataBinding::ICommand>;
    using Trigger = std::shared_ptr<DataBinding::AnimatorTrigger>;

    // A null row gives day 0 without texts or reward.
    explicit DailyRewardItemModel(std::shared_ptr<const DailyRewardData> data);
    ~DailyRewardItemModel() override;

    // Drops the player subscription.
    void Clear();

    const std::shared_ptr<const DailyRewardData>& NestDailyRewardData() const { return nestDailyRewardData; }
    const std::shared_ptr<RewardItemModel>& NestRewardItemModel() const { return nestRewardItemModel; }
    int32_t Day() const;
    std::string Title() const;
    std::string Desc() const;
    std::string AwardIconName() const;
    std::string AwardName() const;
    int32_t AwardValue() const;
    // The last sign is on an earlier day than today.
    bool CanSign() const;
    bool IsSignIn() const;
    bool IsCurrentSign() const;
    const Trigger& SignInEvent() const { return signInEvent; }
    void SetSignInEvent(Trigger value);
    const std::shared_ptr<::BooleanEvent>& GoldFlyTrigger() const { return goldFlyTrigger; }
    void SetGoldFlyTrigger(std::shared_ptr<::BooleanEvent> value);
    const Command& SignCommand() const { return signCommand; }
    void SetSignCommand(Command value);
    bool FlyDone() const { return flyDone; }
    // A change closes the pending box "DailyRewardMessageBox".
    void SetFlyDone(bool value);

private:
    void OnPlayerChanged(std::string_view name);

    std::shared_ptr<const DailyRewardData> nestDailyRewardData;
    std::shared_ptr<RewardItemModel> nestRewardItemModel;
    Trigger signInEvent;
    std::shared_ptr<::BooleanEvent> goldFlyTrigger;
    Command signCommand;
    bool flyDone = false;
    WatchedEntry<PlayerMessage> player;
    Engine::Subscription languageChanged;
};

// The sign-in rule of the screens: the last sign lies on an earlier day than now (a last sign later
// than now, from a clock set back, allows none).
bool DailyRewardCanSign();

} // namespace Corvane::Zandrel
