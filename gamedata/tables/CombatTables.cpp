// JSON hooks and index building of the car, weapon, wingman and enemy tables.
#include "gamedata/tables/CharacterDataContainer.h"
#include "gamedata/tables/EnemyContainer.h"
#include "gamedata/tables/RecordReader.h"
#include "gamedata/tables/WeaponDataContainer.h"
#include "gamedata/tables/WingmanContainer.h"

namespace Corvane::Zandrel {

ZANDREL_RECORD_JSON(CharacterQualityData)
ZANDREL_RECORD_JSON(FixedAbility)
ZANDREL_RECORD_JSON(CharacterItemData)
ZANDREL_RECORD_JSON(CharacterLevelData)
ZANDREL_RECORD_JSON(CharacterBreakThroughData)
ZANDREL_RECORD_JSON(CarGachaboxConfig)
ZANDREL_RECORD_JSON(CharacterDataContainer)
ZANDREL_RECORD_JSON(WeaponItemData)
ZANDREL_RECORD_JSON(WeaponItemUpgradeData)
ZANDREL_RECORD_JSON(WeaponAttributeUpgradeData)
ZANDREL_RECORD_JSON(WeaponDataContainer)
ZANDREL_RECORD_JSON(AttributeUpgradeData)
ZANDREL_RECORD_JSON(WingmanData)
ZANDREL_RECORD_JSON(WingmanUpgradeData)
ZANDREL_RECORD_JSON(UAVGachaboxConfig)
ZANDREL_RECORD_JSON(WingmanContainer)
ZANDREL_RECORD_JSON(EnemyData)
ZANDREL_RECORD_JSON(EnemyContainer)

namespace {

// The first configuration of the type, as a configuration that shares ownership of the table; null
// when the table has none.
template <class Owner, class Config>
std::shared_ptr<const GachaboxConfig> FirstConfig(const std::shared_ptr<Owner>& owner,
                                                  const std::vector<Config>& configs, GachaboxType type)
{
    for (const Config& config : configs)
        if (config.Type == type) return std::shared_ptr<const GachaboxConfig>(owner, &config);
    return nullptr;
}

template <class T> bool InBounds(int32_t c, int32_t max, const std::vector<T>& list)
{
    return c >= 0 && c <= max && static_cast<size_t>(c) < list.size();
}

} // namespace

int32_t CharacterBreakThroughData::GetBreakThroughNeedFrag(int32_t c) const
{
    return InBounds(c, MaxBreakThroughTime, CharacterBreakThroughCostFrags)
               ? CharacterBreakThroughCostFrags[static_cast<size_t>(c)]
               : 0;
}

const BigNumberPayment* CharacterBreakThroughData::GetBreakThroughNeedPayment(int32_t c) const
{
    return InBounds(c, MaxBreakThroughTime, CharacterBreakThroughPayments)
               ? &CharacterBreakThroughPayments[static_cast<size_t>(c)]
               : nullptr;
}

CharacterBreakThroughData::BreakThroughAttributeData
CharacterBreakThroughData::GetBreakThroughAttributes(int32_t c) const
{
    if (!InBounds(c, MaxBreakThroughTime, CharacterBreakThroughLevels) ||
        !InBounds(c, MaxBreakThroughTime, CharacterBreakThroughAtks) ||
        !InBounds(c, MaxBreakThroughTime, CharacterBreakThroughLifes) ||
        !InBounds(c, MaxBreakThroughTime, CharacterBreakThroughOffLines) ||
        !InBounds(c, MaxBreakThroughTime, CharacterBreakThroughEnergy))
        return BreakThroughAttributeData(0, 0, 0, 0, 0.0f, 0.0f);
    const auto i = static_cast<size_t>(c);
    return BreakThroughAttributeData(c, CharacterBreakThroughLevels[i], CharacterBreakThroughAtks[i],
                                     CharacterBreakThroughLifes[i], CharacterBreakThroughOffLines[i],
                                     CharacterBreakThroughEnergy[i]);
}

bool CharacterTable::Build(std::shared_ptr<CharacterDataContainer> loaded, std::string& error)
{
    if (!KeepTable(table, std::move(loaded), error)) return false;
    characterQualityDataDic.Clear();
    characterDataDictionary.Clear();
    characterLevelDataDictionary.Clear();
    characterBreakThroughDataDictionary.Clear();
    weaponRequireCharacterDictionary.Clear();
    carGacahboxDictionary.Clear();

    if (!IndexRecords(characterQualityDataDic, table, table->CharacterQualitys, &CharacterQualityData::QualityStatus,
                      "CharacterQualitys", error))
        return false;
    for (CharacterItemData& car : table->CharacterItems) {
        if (!characterDataDictionary.TryAdd(car.ItemID(), std::shared_ptr<CharacterItemData>(table, &car))) {
            error = "duplicate key " + car.ItemID() + " in CharacterItems";
            return false;
        }
        for (const std::string* part : {&car.Armor, &car.MasterWeapon, &car.SecondlyWeapon}) {
            if (!weaponRequireCharacterDictionary.TryAdd(*part, car.ItemID())) {
                error = "weapon " + *part + " of car " + car.ItemID() + " already belongs to car " +
                        weaponRequireCharacterDictionary.Get(*part);
                return false;
            }
        }
    }
    if (!IndexRecords(characterLevelDataDictionary, table, table->CharacterLevelDatas, &CharacterLevelData::ItemID,
                      "CharacterLevelDatas", error) ||
        !IndexRecords(characterBreakThroughDataDictionary, table, table->CharacterBreakThroughDatas,
                      &CharacterBreakThroughData::ItemID, "CharacterBreakThroughDatas", error))
        return false;
    auto box = std::make_shared<Gachabox<GachaboxEntry>>(
        table->CarAGachabox, FirstConfig(table, table->Configs, GachaboxType::CarResearchA));
    carGacahboxDictionary.TryAdd(GachaboxType::CarResearchA, std::move(box));
    return true;
}

bool WeaponTable::Build(std::shared_ptr<WeaponDataContainer> loaded, std::string& error)
{
    if (!KeepTable(table, std::move(loaded), error)) return false;
    weaponDataDictionary.Clear();
    weaponUpgradeDataDictionary.Clear();
    weaponAttributeDataDictionary.Clear();
    return IndexRecords(weaponDataDictionary, table, table->WeaponItems, &WeaponItemData::ItemID, "WeaponItems",
                        error) &&
           IndexRecords(weaponUpgradeDataDictionary, table, table->WeaponItemUpgrade, &WeaponItemUpgradeData::ItemID,
                        "WeaponItemUpgrade", error) &&
           IndexRecords(weaponAttributeDataDictionary, table, table->WeaponAbility, &WeaponAttributeUpgradeData::ItemID,
                        "WeaponAbility", error);
}

bool WingmanTable::Build(std::shared_ptr<WingmanContainer> loaded, std::string& error)
{
    if (!KeepTable(table, std::move(loaded), error)) return false;
    wingmanDictionary.Clear();
    wingmanUpgradeDictionary.Clear();
    wingmanAttributeDictionary.Clear();
    wingmanGacahboxDictionary.Clear();
    if (!IndexRecords(wingmanDictionary, table, table->WingmanItems, &WingmanData::ItemID, "WingmanItems", error) ||
        !IndexRecords(wingmanUpgradeDictionary, table, table->WingmanUpgradeItems, &WingmanUpgradeData::ItemID,
                      "WingmanUpgradeItems", error) ||
        !IndexRecords(wingmanAttributeDictionary, table, table->WingmanAttributeUpgradeItems,
                      &AttributeUpgradeData::ItemID, "WingmanAttributeUpgradeItems", error))
        return false;
    auto box = std::make_shared<Gachabox<GachaboxEntry>>(
        table->UAVAGachabox, FirstConfig(table, table->Configs, GachaboxType::UAVResearchA));
    wingmanGacahboxDictionary.TryAdd(GachaboxType::UAVResearchA, std::move(box));
    return true;
}

bool EnemyTable::Build(std::shared_ptr<EnemyContainer> loaded, std::string& error)
{
    if (!KeepTable(table, std::move(loaded), error)) return false;
    enemyDataDic.Clear();
    enemyAttributeUpgradeDic.Clear();
    return IndexRecords(enemyDataDic, table, table->EnemyItems, &EnemyData::Name, "EnemyItems", error) &&
           IndexRecords(enemyAttributeUpgradeDic, table, table->EnemyAttributeItems, &AttributeUpgradeData::ItemID,
                        "EnemyAttributeItems", error);
}

} // namespace Corvane::Zandrel
