#pragma once
// Table "Common/CharacterItems": the player's cars with their qualities, levels, break-throughs and
// the car research box. Each car owns its main weapon, secondary weapon and armour; per-level values
// are data columns whose row is the car's level.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/numbers/BigNumber.h"
#include "gamedata/model/Enums.h"
#include "gamedata/model/Payment.h"
#include "gamedata/model/Range.h"
#include "gamedata/tables/Gachabox.h"
#include "gamedata/tables/ItemRecord.h"
#include "gamedata/tables/TableColumns.h"
#include "gamedata/tables/TableIndex.h"

namespace Corvane::Zandrel {

struct CharacterQualityData {
    CharacterQualityStatus QualityStatus = CharacterQualityStatus::Normal;
    std::string Frame;
    std::string PutFrame;
};
ZANDREL_RECORD(CharacterQualityData, (QualityStatus)(Frame)(PutFrame))

struct FixedAbility {
    std::string AbilityID; // attribute key
    float AbilityValue = 0.0f;
};
ZANDREL_RECORD(FixedAbility, (AbilityID)(AbilityValue))

struct CharacterItemData : ItemRecord {
    CharacterItemData() { itemType = Corvane::Zandrel::ItemType::Character; }

    std::string IconName;
    std::string AssetName;
    std::string Name;
    std::string UnlockEnemyCarIcon;
    std::string CarImageName;
    std::string Description;
    std::string MasterWeapon;
    std::string SecondlyWeapon;
    std::string Armor;
    std::vector<FixedAbility> FixedAbilitys;
    std::string InGameAssetName;
    Range EnemyLevelRange;
    CharacterQualityStatus Quality = CharacterQualityStatus::Normal;
    ItemLockStatus InitUnlockState = ItemLockStatus::Lock;
    int32_t InitLevel = 0;
    int32_t MaxLevel = 0;
    std::string FragID;
    int32_t UnlockCostFrag = 0;
};
ZANDREL_DERIVED_RECORD(
    CharacterItemData, ItemRecord,
    (IconName)(AssetName)(Name)(UnlockEnemyCarIcon)(CarImageName)(Description)(MasterWeapon)(SecondlyWeapon)(Armor)(FixedAbilitys)(InGameAssetName)(EnemyLevelRange)(Quality)(InitUnlockState)(InitLevel)(MaxLevel)(FragID)(UnlockCostFrag))

struct CharacterLevelData {
    std::string ItemID;                                               // the car
    ObjectListDataColumn<BigNumberPayment> UpgradeCostCurrencyColumn; // price of the next level by level
    ListDataColumn<BigNumber> CharacterLifeColumn;
    ListDataColumn<BigNumber> CharacterATKColumn;
    ListDataColumn<float> CharacterOffLineRatioColumn;
};
ZANDREL_RECORD(
    CharacterLevelData,
    (ItemID)(UpgradeCostCurrencyColumn)(CharacterLifeColumn)(CharacterATKColumn)(CharacterOffLineRatioColumn))

// The break-throughs that raise a car's level cap. Every list is indexed by the current break-through
// count, 0 to MaxBreakThroughTime.
struct CharacterBreakThroughData {
    struct BreakThroughAttributeData {
        BreakThroughAttributeData() = default;
        BreakThroughAttributeData(int32_t time, int32_t maxLevel, int32_t atk, int32_t life, float offLine,
                                  float energy)
            : time(time), maxLevel(maxLevel), atk(atk), life(life), offLine(offLine), energy(energy)
        {
        }
        int32_t time = 0;
        int32_t maxLevel = 0;
        int32_t atk = 0;
        int32_t life = 0;
        float offLine = 0.0f;
        float energy = 0.0f;
    };

    std::string ItemID; // the car
    int32_t InitBreakThroughTime = 0;
    int32_t MaxBreakThroughTime = 0;
    std::vector<int32_t> CharacterBreakThroughCostFrags;
    std::vector<BigNumberPayment> CharacterBreakThroughPayments;
    std::vector<int32_t> CharacterBreakThroughLevels;
    std::vector<int32_t> CharacterBreakThroughAtks;
    std::vector<int32_t> CharacterBreakThroughLifes;
    std::vector<float> CharacterBreakThroughOffLines;
    std::vector<float> CharacterBreakThroughEnergy;

    // Fragments the next break-through costs at count c; 0 outside 0..MaxBreakThroughTime (or past a
    // list shorter than the table promises).
    int32_t GetBreakThroughNeedFrag(int32_t c) const;
    // The currency the next break-through costs at count c; null outside the same bounds.
    const BigNumberPayment* GetBreakThroughNeedPayment(int32_t c) const;
    // The values at count c; all zero outside the bounds.
    BreakThroughAttributeData GetBreakThroughAttributes(int32_t c) const;
};
ZANDREL_RECORD(
    CharacterBreakThroughData,
    (ItemID)(InitBreakThroughTime)(MaxBreakThroughTime)(CharacterBreakThroughCostFrags)(CharacterBreakThroughPayments)(CharacterBreakThroughLevels)(CharacterBreakThroughAtks)(CharacterBreakThroughLifes)(CharacterBreakThroughOffLines)(CharacterBreakThroughEnergy))

struct CarGachaboxConfig : GachaboxConfig {
    int32_t NeedHomeGarageLevel = 0;
    std::string UnlockHintFormat;
};
ZANDREL_DERIVED_RECORD(CarGachaboxConfig, GachaboxConfig, (NeedHomeGarageLevel)(UnlockHintFormat))

struct CharacterDataContainer {
    std::vector<CharacterQualityData> CharacterQualitys;
    std::vector<CharacterItemData> CharacterItems;
    std::vector<CharacterLevelData> CharacterLevelDatas;
    std::vector<CharacterBreakThroughData> CharacterBreakThroughDatas;
    std::vector<CarGachaboxConfig> Configs;
    // Shared with the car research box, which writes the running totals into it.
    std::shared_ptr<std::vector<GachaboxEntry>> CarAGachabox = std::make_shared<std::vector<GachaboxEntry>>();
};
ZANDREL_RECORD(
    CharacterDataContainer,
    (CharacterQualitys)(CharacterItems)(CharacterLevelDatas)(CharacterBreakThroughDatas)(Configs)(CarAGachabox))

struct CharacterTable {
    using Container = CharacterDataContainer;
    static constexpr const char* Path = "Common/CharacterItems";
    std::shared_ptr<CharacterDataContainer> table;
    RecordIndex<CharacterQualityStatus, CharacterQualityData> characterQualityDataDic;
    RecordIndex<std::string, CharacterItemData> characterDataDictionary;
    RecordIndex<std::string, CharacterLevelData> characterLevelDataDictionary;
    RecordIndex<std::string, CharacterBreakThroughData> characterBreakThroughDataDictionary;
    // Weapon or armour id -> the car it belongs to; a part named by two cars refuses the load.
    TableIndex<std::string, std::string> weaponRequireCharacterDictionary;
    // One entry, CarResearchA: the box over CarAGachabox with the first CarResearchA configuration (or none).
    TableIndex<GachaboxType, std::shared_ptr<Gachabox<GachaboxEntry>>> carGacahboxDictionary;

    bool Build(std::shared_ptr<CharacterDataContainer> loaded, std::string& error);
};

} // namespace Corvane::Zandrel
