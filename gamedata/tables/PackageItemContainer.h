#pragma once
// Table "Common/PackageItemData": packages of rewards sold in the shop.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "gamedata/model/Enums.h"
#include "gamedata/model/Reward.h"
#include "gamedata/tables/ItemRecord.h"
#include "gamedata/tables/ModelRecordFields.h"
#include "gamedata/tables/TableIndex.h"

namespace Corvane::Zandrel {

// When a package becomes available: with UnlockType SubLevel, once the sub-level IntID is reached.
struct PackageUnlock {
    PackageUnlockType UnlockType = PackageUnlockType::None;
    int32_t IntID = 0;
    std::string StringID;
};
ZANDREL_RECORD(PackageUnlock, (UnlockType)(IntID)(StringID))

struct PackageItemData : ItemRecord {
    // The window in which the package is offered (date-times of the device's clock, TableValueForms.h).
    struct ValidityPeriod {
        Engine::DateTime StartDate;
        Engine::DateTime EndDate;
    };

    PackageItemData() { itemType = Corvane::Zandrel::ItemType::Package; }

    PackageCategoryFlag ItemCategory = PackageCategoryFlag::None;
    Corvane::Zandrel::PackageUnlock PackageUnlock;
    std::string IconName;
    std::string BG;
    std::string Name;
    std::string Description;
    std::string UnlockDescription;
    std::string SaleSlogan;
    std::string AlreadyBuyHintText;
    bool IsRepeatBuy = false;
    bool EnablePeriod = false; // Period applies
    ValidityPeriod Period;
    std::vector<Reward> Data; // the contents
};
ZANDREL_RECORD(PackageItemData::ValidityPeriod, (StartDate)(EndDate))
ZANDREL_DERIVED_RECORD(
    PackageItemData, ItemRecord,
    (ItemCategory)(PackageUnlock)(IconName)(BG)(Name)(Description)(UnlockDescription)(SaleSlogan)(AlreadyBuyHintText)(IsRepeatBuy)(EnablePeriod)(Period)(Data))

struct PackageItemContainer {
    std::vector<PackageItemData> PackageItems;
};
ZANDREL_RECORD(PackageItemContainer, (PackageItems))

struct PackageItemTable {
    using Container = PackageItemContainer;
    static constexpr const char* Path = "Common/PackageItemData";
    std::shared_ptr<PackageItemContainer> table;
    RecordIndex<std::string, PackageItemData> packageItemDataDictionary;

    bool Build(std::shared_ptr<PackageItemContainer> loaded, std::string& error);
};

} // namespace Corvane::Zandrel
