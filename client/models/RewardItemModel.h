#pragma once
// RewardItemModel: one entry of a reward list: the item's icon, localised name and description, the
// count as two texts, and what the view needs to fly the icon to a counter of the top bar.
//
//   auto entry = std::make_shared<RewardItemModel>(Reward(ItemType::Currency, "Gold_One", 3));
//   entry->Name();           // the currency's localised name; follows language changes
//   entry->DoFly(true);      // raises FlyEvent unless TargetType is None
//
// Entries built from a Reward (or filled by SetRewardItemInfo) derive their texts from the tables
// and derive them again after every language change; entries built from an icon name and a count
// keep what they were given. The language subscription goes with the entry.
#include <cstdint>
#include <memory>
#include <string>

#include "databinding/BindableObject.h"
#include "engine/Event.h"
#include "gamedata/model/Enums.h"
#include "ui/effects/UIItemFlyManager.h"

class BooleanEvent;
namespace Corvane::DataBinding {
class AnimatorTrigger;
class ICommand;
} // namespace Corvane::DataBinding

namespace Corvane::Zandrel {

class Reward;

class RewardItemModel : public DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(RewardItemModel)
    using TargetType = UIItemFlyManager::TargetType;

    RewardItemModel();
    explicit RewardItemModel(const Reward& reward);
    RewardItemModel(const std::string& iconName, int32_t count);
    RewardItemModel(const std::string& itemID, const std::string& iconName, int32_t count);
    ~RewardItemModel() override;
    RewardItemModel(const RewardItemModel&) = delete;
    RewardItemModel& operator=(const RewardItemModel&) = delete;

    // The same as the construction from a Reward, on an existing entry.
    void SetRewardItemInfo(ItemType type, const std::string& id, int32_t amountValue);
    // Icon, texts, count and fly target from the item's table record.
    void SetRewardItemBaseInfo(ItemType type, const std::string& id, int32_t amountValue);
    // Raises FlyEvent with true, except when checkTargetType is set and TargetType is None.
    void DoFly(bool checkTargetType);
    // Turns the entry into gold: `amount` minutes of the home workshop's output at its level.
    void RefreshUseWorkshopRewardCount();

    Corvane::Zandrel::ItemType ItemType() const { return itemType; }
    const std::string& ItemID() const { return itemID; }
    void SetItemID(const std::string& value) { itemID = value; }
    const std::string& Name() const { return name; }
    void SetName(const std::string& value) { SetProperty(name, value, "Name"); }
    const std::string& IconName() const { return iconName; }
    void SetIconName(const std::string& value) { SetProperty(iconName, value, "IconName"); }
    const std::string& Desc() const { return desc; }
    void SetDesc(const std::string& value) { SetProperty(desc, value, "Desc"); }
    const std::string& CollectCount() const { return collectCount; }
    void SetCollectCount(const std::string& value) { SetProperty(collectCount, value, "CollectCount"); }
    const std::shared_ptr<DataBinding::AnimatorTrigger>& IsScaleAnimate() const { return isScaleAnimate; }
    void SetIsScaleAnimate(std::shared_ptr<DataBinding::AnimatorTrigger> value);
    const std::shared_ptr<::BooleanEvent>& FlyEvent() const { return flyEvent; }
    void SetFlyEvent(std::shared_ptr<::BooleanEvent> value);
    bool FlyDone() const { return flyDone; }
    void SetFlyDone(bool value) { SetProperty(flyDone, value, "FlyDone"); }
    int32_t Count() const { return count; }
    // Also sets CollectCount to the new count's decimal text when the count changed.
    void SetCount(int32_t value);
    TargetType GetTargetType() const { return targetType; }
    void SetTargetType(TargetType value) { SetProperty(targetType, value, "TargetType"); }
    const std::shared_ptr<DataBinding::ICommand>& FlyFinishCommand() const { return flyFinishCommand; }
    void SetFlyFinishCommand(std::shared_ptr<DataBinding::ICommand> value);
    // The count as an amount text, shortened with a suffix letter from 1000 on.
    std::string AllCount() const;
    // The localised reward format filled with the icon name, the icon size 90 and the count.
    virtual std::string RewardString() const;
    // The counter the icon flies to, from the record (independent of TargetType).
    TargetType FlyTargetType() const;

    // The amount given at construction, before any currency multiplier.
    int32_t Amount() const { return amount; }
    bool LocalizationData() const { return localizationData; }

private:
    void SubscribeLanguage();
    void OnLanguageChanged();

    int32_t amount = 0;
    bool localizationData = false;
    Corvane::Zandrel::ItemType itemType = Corvane::Zandrel::ItemType::None;
    std::string itemID;
    std::string name;
    std::string iconName;
    std::string desc;
    std::string collectCount;
    std::shared_ptr<DataBinding::AnimatorTrigger> isScaleAnimate;
    std::shared_ptr<::BooleanEvent> flyEvent;
    bool flyDone = false;
    int32_t count = 0;
    TargetType targetType = TargetType::None;
    std::shared_ptr<DataBinding::ICommand> flyFinishCommand;
    Engine::Subscription languageChanged;
};

} // namespace Corvane::Zandrel
