#pragma once
// WeaponItemModel: one car part of the weapon table (a weapon or an armour) with its upgrade record
// and, once pushed, its inventory entry. The asset names pick the upgrade record's menu model of a
// break-through stage; RequireCharacterModel is the car the part belongs to (none when no car lists it).
#include <cstdint>
#include <memory>
#include <string>

#include "client/models/WatchedEntry.h"
#include "databinding/BindableObject.h"

namespace Corvane::Zandrel {

struct WeaponItemData;
struct WeaponItemUpgradeData;
class WeaponItem;
class CharacterItemModel;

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

    const std::string& ItemID() const;
    int32_t Level() const;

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
    std::shared_ptr<const WeaponItemData> data;
    std::shared_ptr<const WeaponItemUpgradeData> upgradeData;
    WatchedEntry<WeaponItem> itemMsg;
    std::shared_ptr<CharacterItemModel> requireCharacterModel;
};

} // namespace Corvane::Zandrel
