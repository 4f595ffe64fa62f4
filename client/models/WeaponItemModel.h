#pragma once
// WeaponItemModel: one car part of the weapon table (a weapon or an armour) with its upgrade record
// and, once pushed, its inventory entry. The asset names pick the upgrade record's menu model of a
// break-through stage; RequireCharacterModel is the car the part belongs to (none when no car lists it).
#include <cstdint>
#include <memory>
#include <string>

#include <vector>

#include "client/models/WatchedEntry.h"
#include "databinding/BindableObject.h"
#include "engine/Event.h"
#include "gamedata/model/Enums.h"

namespace Corvane::Zandrel {

struct WeaponItemData;
struct WeaponItemUpgradeData;
struct WeaponAttributeUpgradeData;
class WeaponItem;
class CharacterItemModel;
}
namespace Corvane::DataBinding {
class AnimatorTrigger;
class ICommand;
}
namespace Corvane::Zandrel {

class WeaponItemModel : public DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(WeaponItemModel)

    explicit WeaponItemModel(std::shared_ptr<const WeaponItemData> data);

    // Attaches the part's inventory entry and follows it; a null entry is ignored.
    void SetWeaponItemMsg(std::shared_ptr<WeaponItem> message);

    const std::shared_ptr<const WeaponItemData>& NestWeaponItemData() const { return data; }
    const std::shared_ptr<WeaponItem>& NestWeaponItemMsg() const { return itemMsg.Get(); }
    const std::shared_ptr<CharacterItemModel>& RequireCharacterModel() const { return requireCharacterModel; }
    void SetRequireCharacterModel(std::shared_ptr<CharacterItemModel> value);

    const std::shared_ptr<const WeaponItemUpgradeData>& NestUpgradeData() const { return upgradeData; }
    const std::vector<std::shared_ptr<const WeaponAttributeUpgradeData>>& NestAbilityUpgradeDatas() const
    {
        return abilityData;
    }

    const std::string& ItemID() const;
    int32_t Level() const;
    int32_t CurrentLevel() const { return Level(); }
    std::string ItemName() const;
    const std::string& ItemIcon() const;
    WeaponCategory Category() const;
    bool IsArmor() const;
    int32_t MaxLevel() const;
    // Level - 1 clamped to 0 .. MaxLevel - 1.
    int32_t LevelProgress() const;
    // Level >= MaxLevel (logs the weapon's id as an error without an upgrade record).
    bool IsMaxLevel() const;
    std::string LevelDesc() const;
    // The player's total level of the part's kind.
    int32_t CurrentTotalLevel() const;
    int32_t UpgradeCost() const { return upgradeCost; }
    void SetUpgradeCost(int32_t value);
    CurrencyType UpgradeCurrencyType() const { return upgradeCurrencyType; }
    const std::string& UpgradePaymentFormat() const { return upgradePaymentFormat; }
    // An owned car carries it, it is below its maximum and the player has the price.
    bool CanUpgrade() const;
    // Its car is owned and is the last owned car of the car list.
    bool IsCurHighLevelWeapon() const;
    const std::shared_ptr<DataBinding::AnimatorTrigger>& LevelUpAnimateTrigger() const { return levelUpAnimateTrigger; }
    void SetLevelUpAnimateTrigger(std::shared_ptr<DataBinding::AnimatorTrigger> value);
    const std::shared_ptr<DataBinding::ICommand>& UpgradeCommand() const { return upgradeCommand; }
    void SetUpgradeCommand(std::shared_ptr<DataBinding::ICommand> value);

    // Rebuilds the price of the next level and announces "UpgradePaymentFormat".
    void RefreshUpgradePaymentForamt();
    // Announces a property (every property for an empty name).
    void RefreshProperty(std::string_view propertyName);
    // Adds the part to the car-upgrade red dots when it can be upgraded on the last owned car,
    // removes it otherwise.
    void RefreshRedPoint();

    // The upgrade record's asset name at index breakThroughTime; the first name when the index is out
    // of range; empty without names.
    std::string GetAssetName(int32_t breakThroughTime) const;
    // That name with "_F_" replaced by "_L_" or "_R_".
    std::string GetArmorLeftAssetName(int32_t breakThroughTime) const;
    std::string GetArmorRightAssetName(int32_t breakThroughTime) const;
    // That name with "_Left_" replaced by "_Right_".
    std::string GetSecondlyWeaponRightAssetName(int32_t breakThroughTime) const;
    // The colour name at the part's level progress (level over the maximum level, spread evenly over
    // the colour names); empty without names.
    std::string ColorName() const;
    std::string GetSecondlyWeaponRightColorName(int32_t breakThroughTime) const;

private:
    void RebuildPrice();

    std::shared_ptr<const WeaponItemData> data;
    std::shared_ptr<const WeaponItemUpgradeData> upgradeData;
    std::vector<std::shared_ptr<const WeaponAttributeUpgradeData>> abilityData;
    int32_t upgradeCost = 0;
    CurrencyType upgradeCurrencyType = CurrencyType::Gold;
    std::string upgradePaymentFormat;
    std::shared_ptr<DataBinding::AnimatorTrigger> levelUpAnimateTrigger;
    std::shared_ptr<DataBinding::ICommand> upgradeCommand;
    Engine::Subscription languageChanged;
    WatchedEntry<WeaponItem> itemMsg;
    std::shared_ptr<CharacterItemModel> requireCharacterModel;
};

} // namespace Corvane::Zandrel
