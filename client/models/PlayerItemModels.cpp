/*
 * Holds the bindable state of two kinds of list items: a selectable head icon and the reward entry
 * of a player level. The head icon is plain state with setters. The level entry looks at the first
 * reward of its row once, in the constructor, and derives from it the reward model, the fly
 * target, the background and the character name. Setters can replace most of these later, but the
 * reward is not examined again. The icon and count texts are read through the reward model on each
 * call.
 */
#include "client/models/PlayerItemModels.h"

#include "client/models/RewardItemModel.h"
#include "databinding/AnimatorTrigger.h"
#include "databinding/BooleanEvent.h"
#include "databinding/ICommand.h"
#include "engine/reflection/Type.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/tables/ScreenItemRecords.h"
#include "gamedata/tables/SpecialItemContainer.h"
#include "gamedata/text/Localization.h"

ZANDREL_REFLECT(Corvane::Zandrel::HeadIconItemModel, Corvane::DataBinding::BindableObject)
{
    using M = Corvane::Zandrel::HeadIconItemModel;
    prop("ItemIconName", &M::ItemIconName, &M::SetItemIconName);
    prop("IsSelected", &M::IsSelected, &M::SetIsSelected);
    prop("SelectedCommand", &M::SelectedCommand, &M::SetSelectedCommand);
}

ZANDREL_REFLECT(Corvane::Zandrel::PlayerLevelItemModel, Corvane::DataBinding::BindableObject)
{
    using M = Corvane::Zandrel::PlayerLevelItemModel;
    prop("ShowRewardTrigger", &M::ShowRewardTrigger, &M::SetShowRewardTrigger);
    prop("HideRewardTrigger", &M::HideRewardTrigger, &M::SetHideRewardTrigger);
    prop("TargetLevel", &M::TargetLevel);
    prop("FlyTargetType", &M::FlyTargetType, &M::SetFlyTargetType);
    prop("HasReward", &M::HasReward);
    // The property shares its name with the RewardItemModel class, so the getter carries a Get
    // prefix.
    prop("RewardItemModel", &M::GetRewardItemModel);
    prop("RewardItemIcon", &M::RewardItemIcon);
    prop("RewardItemCount", &M::RewardItemCount);
    prop("IsCharacter", &M::IsCharacter, &M::SetIsCharacter);
    prop("RewardName", &M::RewardName, &M::SetRewardName);
    prop("IsClaimed", &M::IsClaimed, &M::SetIsClaimed);
    prop("ItemRewardBgStatus", &M::ItemRewardBgStatus, &M::SetItemRewardBgStatus);
    prop("FlyEvent", &M::FlyEvent, &M::SetFlyEvent);
}

namespace Corvane::Zandrel {

// ---- HeadIconItemModel ----

HeadIconItemModel::HeadIconItemModel(std::string iconName) : itemIconName(std::move(iconName)) {}
HeadIconItemModel::~HeadIconItemModel() = default;

void HeadIconItemModel::SetItemIconName(const std::string& value)
{
    SetProperty(itemIconName, value, "ItemIconName");
}
void HeadIconItemModel::SetIsSelected(bool value)
{
    SetProperty(isSelected, value, "IsSelected");
}
void HeadIconItemModel::SetSelectedCommand(std::shared_ptr<DataBinding::ICommand> value)
{
    SetProperty(selectedCommand, std::move(value), "SelectedCommand");
}

// ---- PlayerLevelItemModel ----

PlayerLevelItemModel::PlayerLevelItemModel(std::shared_ptr<const PlayerLevelData> data)
    : nestData(std::move(data)), showRewardTrigger(std::make_shared<DataBinding::AnimatorTrigger>()),
      hideRewardTrigger(std::make_shared<DataBinding::AnimatorTrigger>()), flyEvent(std::make_shared<BooleanEvent>())
{
    // The triggers and the fly event are already created in the initialiser list, so they exist
    // even when this returns early. Without a row or a reward, the remaining fields keep their
    // defaults.
    if (!nestData || nestData->Rewards.empty()) return;
    // Only the first reward of the level is shown; further ones in the row are not read.
    const Reward& reward = nestData->Rewards.front();
    rewardItemModel = std::make_shared<RewardItemModel>(reward);
    const GameDataSet& tables = GameDataSet::Instance();
    switch (reward.ItemType) {
    case ItemType::SpecialItem:
        // A special item changes the fly target only when its record exists and its category is
        // Energy; otherwise the default target stays.
        if (const auto special = tables.GetSpecialItemData(reward.ItemID);
            special && special->ItemCategory == SpecialItemData::Category::Energy)
            flyTargetType = TargetType::Energy;
        break;
    case ItemType::Currency:
        // A currency that is neither Gold nor Diamond, or that the table lacks, leaves the default
        // target. The mission models differ here: they send every currency but Diamond to the gold
        // counter.
        if (const auto currency = tables.GetCurrencyItemData(reward.ItemID)) {
            if (currency->CurrencyType == CurrencyType::Gold) flyTargetType = TargetType::Gold;
            if (currency->CurrencyType == CurrencyType::Diamond) flyTargetType = TargetType::Diamond;
        }
        break;
    case ItemType::Character:
        // The background and the flag are set before the lookup, so they hold even when the
        // character table lacks the id; only rewardName then keeps its default.
        itemRewardBgStatus = RewardBgStatus::Special;
        isCharacter = true;
        if (const auto car = tables.GetCharacterItemData(reward.ItemID))
            rewardName = Localization::Instance().Get(std::string_view(car->Name)).value_or(car->Name);
        break;
    default:
        break;
    }
}

PlayerLevelItemModel::~PlayerLevelItemModel() = default;

int32_t PlayerLevelItemModel::TargetLevel() const
{
    return nestData ? nestData->Level : 0;
}

std::optional<std::string> PlayerLevelItemModel::RewardItemIcon() const
{
    // An entry without a reward gives nullopt, which a caller can tell apart from a reward whose
    // icon name is empty.
    if (!rewardItemModel) return std::nullopt;
    return rewardItemModel->IconName();
}

std::optional<std::string> PlayerLevelItemModel::RewardItemCount() const
{
    if (!rewardItemModel) return std::nullopt;
    // A character is shown by name in place of a number, while a reward of 250 gold gives the text
    // 250.
    if (rewardItemModel->ItemType() == ItemType::Character) return rewardItemModel->Name();
    return std::to_string(rewardItemModel->Count());
}

void PlayerLevelItemModel::SetShowRewardTrigger(Trigger value)
{
    SetProperty(showRewardTrigger, std::move(value), "ShowRewardTrigger");
}
void PlayerLevelItemModel::SetHideRewardTrigger(Trigger value)
{
    SetProperty(hideRewardTrigger, std::move(value), "HideRewardTrigger");
}
void PlayerLevelItemModel::SetFlyTargetType(TargetType value)
{
    // Replaces the target that the constructor derived from the reward.
    SetProperty(flyTargetType, value, "FlyTargetType");
}
void PlayerLevelItemModel::SetIsCharacter(bool value)
{
    SetProperty(isCharacter, value, "IsCharacter");
}
void PlayerLevelItemModel::SetRewardName(const std::string& value)
{
    SetProperty(rewardName, value, "RewardName");
}
void PlayerLevelItemModel::SetIsClaimed(bool value)
{
    // The constructor does not derive this from the row, so the code that knows the claim state
    // has to set it.
    SetProperty(isClaimed, value, "IsClaimed");
}
void PlayerLevelItemModel::SetItemRewardBgStatus(RewardBgStatus value)
{
    SetProperty(itemRewardBgStatus, value, "ItemRewardBgStatus");
}
void PlayerLevelItemModel::SetFlyEvent(std::shared_ptr<BooleanEvent> value)
{
    SetProperty(flyEvent, std::move(value), "FlyEvent");
}

} // namespace Corvane::Zandrel
