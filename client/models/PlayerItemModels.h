#pragma once
// The item models of the player screen:
//   - HeadIconItemModel: one avatar choice (its sprite name, whether it is the player's, the command
//     that chooses it).
//   - PlayerLevelItemModel: one entry of the player-level track: the level record, the entry of its
//     first reward (none without rewards), the counter the reward flies to, and the view states the
//     player screen sets (claimed, background).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "databinding/BindableObject.h"
#include "engine/reflection/Enum.h"
#include "ui/effects/UIItemFlyManager.h"

namespace Corvane::DataBinding {
class AnimatorTrigger;
class ICommand;
} // namespace Corvane::DataBinding
class BooleanEvent;

namespace Corvane::Zandrel {

struct PlayerLevelData;
class RewardItemModel;

class HeadIconItemModel : public DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(HeadIconItemModel)
    explicit HeadIconItemModel(std::string iconName);
    ~HeadIconItemModel() override;

    const std::string& ItemIconName() const { return itemIconName; }
    void SetItemIconName(const std::string& value);
    bool IsSelected() const { return isSelected; }
    void SetIsSelected(bool value);
    const std::shared_ptr<DataBinding::ICommand>& SelectedCommand() const { return selectedCommand; }
    void SetSelectedCommand(std::shared_ptr<DataBinding::ICommand> value);

private:
    std::string itemIconName;
    bool isSelected = false;
    std::shared_ptr<DataBinding::ICommand> selectedCommand;
};

class PlayerLevelItemModel : public DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(PlayerLevelItemModel)
    ZANDREL_NESTED_ENUM(RewardBgStatus, int32_t, (Normal, 0)(Current, 1)(Special, 2))
    using TargetType = UIItemFlyManager::TargetType;
    using Trigger = std::shared_ptr<DataBinding::AnimatorTrigger>;

    // The record may be null: an entry without a level or reward.
    explicit PlayerLevelItemModel(std::shared_ptr<const PlayerLevelData> nestData);
    ~PlayerLevelItemModel() override;

    const std::shared_ptr<const PlayerLevelData>& NestData() const { return nestData; }
    int32_t TargetLevel() const;
    bool HasReward() const { return rewardItemModel != nullptr; }
    const std::shared_ptr<RewardItemModel>& GetRewardItemModel() const { return rewardItemModel; }
    // The reward's icon; none without a reward.
    std::optional<std::string> RewardItemIcon() const;
    // The car's name for a car reward, else the count as decimal text; none without a reward.
    std::optional<std::string> RewardItemCount() const;

    const Trigger& ShowRewardTrigger() const { return showRewardTrigger; }
    void SetShowRewardTrigger(Trigger value);
    const Trigger& HideRewardTrigger() const { return hideRewardTrigger; }
    void SetHideRewardTrigger(Trigger value);
    TargetType FlyTargetType() const { return flyTargetType; }
    void SetFlyTargetType(TargetType value);
    bool IsCharacter() const { return isCharacter; }
    void SetIsCharacter(bool value);
    const std::string& RewardName() const { return rewardName; }
    void SetRewardName(const std::string& value);
    bool IsClaimed() const { return isClaimed; }
    void SetIsClaimed(bool value);
    RewardBgStatus ItemRewardBgStatus() const { return itemRewardBgStatus; }
    void SetItemRewardBgStatus(RewardBgStatus value);
    const std::shared_ptr<BooleanEvent>& FlyEvent() const { return flyEvent; }
    void SetFlyEvent(std::shared_ptr<BooleanEvent> value);

private:
    std::shared_ptr<RewardItemModel> rewardItemModel;
    std::shared_ptr<const PlayerLevelData> nestData;
    Trigger showRewardTrigger, hideRewardTrigger;
    TargetType flyTargetType = TargetType::None;
    bool isCharacter = false;
    std::string rewardName;
    bool isClaimed = false;
    RewardBgStatus itemRewardBgStatus = RewardBgStatus::Normal;
    std::shared_ptr<BooleanEvent> flyEvent;
};

} // namespace Corvane::Zandrel
