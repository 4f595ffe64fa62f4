#pragma once
// Table "Common/WingmanData": the drones that fly beside the car, their upgrades, their attribute rows
// and the drone research box.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/tables/AttributeUpgradeData.h"
#include "gamedata/tables/Gachabox.h"
#include "gamedata/tables/TableColumns.h"
#include "gamedata/tables/TableIndex.h"

namespace Corvane::Zandrel {

struct WingmanData {
    std::string ItemID;
    std::string ItemName;
    std::string Description;
    std::string UpgradeDesc;
    std::string IconName;
    std::string AssetName;
    std::vector<std::string> EquipAssetName; // models when placed in a slot
    int32_t InitLevel = 0;
    std::string UnlockDesFormat;
    std::string UnlockDes;
    std::string UpgradeCostFrag; // the fragment item that upgrades it
    int32_t UnlockCostFrag = 0;
};
ZANDREL_RECORD(
    WingmanData,
    (ItemID)(ItemName)(Description)(UpgradeDesc)(IconName)(AssetName)(EquipAssetName)(InitLevel)(UnlockDesFormat)(UnlockDes)(UpgradeCostFrag)(UnlockCostFrag))

struct WingmanUpgradeData {
    std::string ItemID; // the wingman
    int32_t MaxLevel = 0;
    std::vector<std::string> WeaponAbility; // ids of its AttributeUpgradeData rows
    ListDataColumn<int32_t> UpgradeCostFragColumn;
    std::string AttackNameKey;
    int32_t AttackMaxValue = 0;
    ListDataColumn<int32_t> AttackColumn;
    std::string SpeedNameKey;
    int32_t SpeedMaxValue = 0;
    ListDataColumn<int32_t> SpeedColumn;
};
ZANDREL_RECORD(
    WingmanUpgradeData,
    (ItemID)(MaxLevel)(WeaponAbility)(UpgradeCostFragColumn)(AttackNameKey)(AttackMaxValue)(AttackColumn)(SpeedNameKey)(SpeedMaxValue)(SpeedColumn))

struct UAVGachaboxConfig : GachaboxConfig {
    int32_t NeedHomeUAVLevel = 0;
    std::string UnlockHintFormat;
};
ZANDREL_DERIVED_RECORD(UAVGachaboxConfig, GachaboxConfig, (NeedHomeUAVLevel)(UnlockHintFormat))

struct WingmanContainer {
    std::vector<WingmanData> WingmanItems;
    std::vector<WingmanUpgradeData> WingmanUpgradeItems;
    std::vector<AttributeUpgradeData> WingmanAttributeUpgradeItems;
    std::vector<UAVGachaboxConfig> Configs;
    // Shared with the drone research box, which writes the running totals into it.
    std::shared_ptr<std::vector<GachaboxEntry>> UAVAGachabox = std::make_shared<std::vector<GachaboxEntry>>();
};
ZANDREL_RECORD(WingmanContainer,
               (WingmanItems)(WingmanUpgradeItems)(WingmanAttributeUpgradeItems)(Configs)(UAVAGachabox))

struct WingmanTable {
    using Container = WingmanContainer;
    static constexpr const char* Path = "Common/WingmanData";
    std::shared_ptr<WingmanContainer> table;
    RecordIndex<std::string, WingmanData> wingmanDictionary;
    RecordIndex<std::string, WingmanUpgradeData> wingmanUpgradeDictionary;
    RecordIndex<std::string, AttributeUpgradeData> wingmanAttributeDictionary;
    // One entry, UAVResearchA: the box over UAVAGachabox with the first UAVResearchA configuration (or none).
    TableIndex<GachaboxType, std::shared_ptr<Gachabox<GachaboxEntry>>> wingmanGacahboxDictionary;

    bool Build(std::shared_ptr<WingmanContainer> loaded, std::string& error);
};

} // namespace Corvane::Zandrel
