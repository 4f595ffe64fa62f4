#pragma once
// PlayerOffLineViewModel (binding source "PlayerOffLineViewModel"): the offline reward panel. It
// shows the player's offline-reward state as the player mirror holds it: the time since the last
// claim (none before the first claim) against the cap OffLineMaxMinute, and the gathered rewards,
// one entry per item type and id with the amounts summed. It sends nothing.
#include <memory>
#include <string>

#include "databinding/BindableComponent.h"
#include "databinding/ObservableList.h"
#include "engine/DateTime.h"
#include "engine/Ref.h"
#include "engine/TimeSpan.h"

namespace Corvane::DataBinding {
class RelayCommand;
}

namespace Corvane::Zandrel {

class RewardItemModel;
class PlayerOffLineRewardMessage;
template <class M> class WatchedEntry;

class PlayerOffLineViewModel
    : public Engine::Cloneable<PlayerOffLineViewModel, Corvane::DataBinding::BindableComponent> {
public:
    ZANDREL_OBJECT(PlayerOffLineViewModel)
    using List = Corvane::DataBinding::ObservableList<std::shared_ptr<RewardItemModel>>;
    static constexpr const char* BindingName = "PlayerOffLineViewModel";

    PlayerOffLineViewModel();
    PlayerOffLineViewModel(const PlayerOffLineViewModel& other);
    ~PlayerOffLineViewModel() override;

    const std::shared_ptr<List>& PlayerOffLineReward() const { return playerOffLineReward; }
    void SetPlayerOffLineReward(std::shared_ptr<List> value);
    float OffLineMaxMinute() const;
    Engine::DateTime LastClaimeTime() const;
    Engine::TimeSpan OffLineTime() const;
    // Total minutes over the cap, not clamped.
    float OffLineProgress() const;
    // "hh:mm:ss" with the total hours (at least 0 each).
    std::string OffLineTimeString() const;
    std::string OffLineMinuteString() const;
    std::string OffLineMinuteProgressString() const;
    // The minutes shown: the total minutes, at most the cap, truncated.
    int32_t OffLineMinutes() const;

    // Open and close the panel, the box "PlayerOffLineMessageBox" (the home panel's button).
    const std::shared_ptr<Corvane::DataBinding::RelayCommand>& OpenOffLineCommand() const { return openCommand; }
    const std::shared_ptr<Corvane::DataBinding::RelayCommand>& CloseCommand() const { return closeCommand; }
    static constexpr const char* BoxName = "PlayerOffLineMessageBox";

    // The list again from the state's rewards.
    void RefreshOffLineReward();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::shared_ptr<PlayerOffLineRewardMessage> Message() const;

    std::shared_ptr<List> playerOffLineReward;
    std::unique_ptr<WatchedEntry<PlayerOffLineRewardMessage>> watch;
    std::shared_ptr<Corvane::DataBinding::RelayCommand> openCommand, closeCommand;
    bool sourceAdded = false;
};

} // namespace Corvane::Zandrel
