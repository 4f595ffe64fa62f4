/*
 * Reads the configuration tables in one pass and then answers lookups against them. Init calls
 * LoadData, which fills a temporary Tables step by step and hands it to Commit once the chain of
 * steps has succeeded, so a failed load leaves the members as they were. The getters then read the
 * committed dictionaries: the keyed ones go through Lookup, which warns on a miss, some scan for a
 * matching field, and a few work out an answer from several records. Init has to succeed before
 * the getters have table data to answer from.
 */
#include "gamedata/tables/GameDataSet.h"

#include <cmath>
#include <exception>
#include <limits>
#include <string_view>

#include "core/log/ILogger.h"
#include "core/util/JsonExtension.h"
#include "core/log/LoggerFactory.h"
#include "gamedata/tables/DataManager.h"
#include "gamedata/tables/NameContainer.h"
#include "gamedata/tables/RecordReader.h"
#include "gamedata/tables/TableLoad.h"

namespace Corvane::Zandrel {

// Table "Client/HeadNames": the avatar picture names, the same names the avatar atlas of the menu
// scene lists. Read when no scene component gives them (the server starts before any menu exists).
struct HeadNameContainer {
    // Taken over as headNameList in file order, without sorting or removal of duplicates.
    std::vector<std::string> HeadNameItems;
};
ZANDREL_RECORD(HeadNameContainer, (HeadNameItems))
ZANDREL_RECORD_JSON(HeadNameContainer)

namespace {

// A constant here because this list has no table type whose Path the load step could read; the log
// messages use it too.
constexpr const char* HeadNamesPath = "Client/HeadNames";

// A keyed lookup: the record, or null after the warning with the key as its argument.
template <class K, class V>
V Lookup(Corvane::ILogger& logger, const TableIndex<K, V>& index, const K& key, std::string_view warning)
{
    // Returns a copy of the stored value. For an index of shared pointers that copies the pointer,
    // not the record, so the caller shares the record with the dictionary.
    if (const V* found = index.Find(key)) return *found;
    logger.Warn(warning, KeyText(key));
    // For the pointer values the getters return, this is null. Callers must test the result before
    // using it, as a miss is reported in the log but does not throw here.
    return V{};
}

} // namespace

// Everything one load attempt reads, built aside and taken over only when the whole load succeeds.
struct GameDataSet::Tables {
    // The members stand in the order LoadData reads them. A new table needs a member here, a step
    // in LoadData's chain and its moves in Commit; without the last, it loads but its lookups find
    // nothing.
    NameTable names;
    // A bare list and not a table type, since the names may come from the scene instead of a data
    // file.
    std::vector<std::string> headNames;
    EnemyTable enemies;
    KPITable kpis;
    MissionTable missions;
    CurrencyItemTable currencies;
    HeartItemTable hearts;
    AdvertisementTable advertisements;
    ShopItemTable shopItems;
    PackageItemTable packages;
    PowerupItemTable powerups;
    CharacterTable characters;
    WeaponTable weapons;
    DecorateTable decorates;
    SpecialItemTable specials;
    LevelDataTable levels;
    DailyRewardTable dailyRewards;
    WingmanTable wingmen;
    FragmentItemTable fragments;
    PaymentTable payments;
    HomeTable home;
    HomeDefCannonTable homeDefCannons;
    PlayerOffLineTable playerOffLine;
    ValuableItemTable valuables;
    LuckSpinTable luckSpin;
};

GameDataSet& GameDataSet::Instance()
{
    // Constructed on the first call, and C++ makes that construction happen once even if first
    // calls overlap. The constructor is defaulted; table data arrives with Init.
    static GameDataSet instance;
    return instance;
}

GameDataSet::GameDataSet() = default;
GameDataSet::~GameDataSet() = default;

Corvane::ILogger& GameDataSet::Logger()
{
    // The reference is fetched on first use and kept, so the warnings in the getters do not ask
    // the factory again.
    static Corvane::ILogger& logger = Corvane::LoggerFactory::GetLogger("Corvane.Zandrel.GameDataSet");
    return logger;
}

void GameDataSet::Init()
{
    // The flag is set at the end of a successful load. Calling Init again after success does
    // nothing, while calling it after a failure repeats the whole load from the first table.
    if (initialized) return;
    // Must come before LoadData, which dereferences dm in its steps and in the avatar list read.
    dm = &DataManager::Instance();
    LoadData();
}

void GameDataSet::LoadData()
{
    // Owned by this call. On the failing return it is destroyed together with the tables already
    // read, so no half-loaded set reaches the getters.
    auto loaded = std::make_unique<Tables>();
    std::string failedAt;
    // Loads one table and, on failure, notes its path. The parameter is a reference, so its type
    // is decayed before the static Path can be named. As the chain below stops at the first false,
    // failedAt holds the path of the table that stopped it.
    auto step = [&](auto& table) {
        if (LoadTable(table, *dm)) return true;
        failedAt = std::decay_t<decltype(table)>::Path;
        return false;
    };

    // The avatar names: the scene's component when there is one, else the content list.
    auto readHeadNames = [&] {
        // The optional keeps two cases apart: no value means the scene has nothing to say and the
        // file is read, while an empty list is an answer and is accepted as it stands.
        std::optional<std::vector<std::string>> fromScene;
        if (headNameSource) fromScene = headNameSource();
        if (fromScene) {
            loaded->headNames = std::move(*fromScene);
            return;
        }
        // This read has its own catch because avatar names are not required: an exception must not
        // leave LoadData and end the whole load. The steps for the tables, in contrast, end it by
        // returning false.
        try {
            if (const auto list = dm->Load<HeadNameContainer>(HeadNamesPath)) {
                loaded->headNames = list->HeadNameItems;
                return;
            }
        } catch (const std::exception& e) {
            Engine::Debug::LogError(std::string("Failed to load table ") + HeadNamesPath + ": " + e.what());
        }
        // Reached both when Load gives null and after a caught exception, so an exception leaves
        // two log entries, the error with its text and this warning. headNames stays empty and the
        // load goes on.
        Logger().Warn("No avatar names, table {0} missing", HeadNamesPath);
    };

    // && runs the steps from left to right and stops at the first false. If the enemies step
    // fails, kpis and the tables after it are not read, and failedAt is the enemy table's path.
    // The comma expression runs readHeadNames and then yields true, so the avatar names cannot
    // break the chain.
    const bool ok = step(loaded->names) && (readHeadNames(), true) && step(loaded->enemies) && step(loaded->kpis) &&
                    step(loaded->missions) && step(loaded->currencies) && step(loaded->hearts) &&
                    step(loaded->advertisements) && step(loaded->shopItems) && step(loaded->packages) &&
                    step(loaded->powerups) && step(loaded->characters) && step(loaded->weapons) &&
                    step(loaded->decorates) && step(loaded->specials) && step(loaded->levels) &&
                    step(loaded->dailyRewards) && step(loaded->wingmen) && step(loaded->fragments) &&
                    step(loaded->payments) && step(loaded->home) && step(loaded->homeDefCannons) &&
                    step(loaded->playerOffLine) && step(loaded->valuables) && step(loaded->luckSpin);
    if (!ok) {
        // Init returns nothing, so this log entry is how a failed load shows itself here. The flag
        // stays false, which leaves a later Init free to try again.
        Logger().Error("Configuration tables not loaded, failed at {0}", failedAt);
        return;
    }
    // The flag follows Commit, so if a move threw, the set would not be marked as loaded.
    Commit(*loaded);
    initialized = true;
}

// Takes the contents out of t, which afterwards is fit for little but destruction. It makes no
// checks of its own and relies on LoadData to call it with a fully loaded set. Members are
// replaced, not merged, so nothing from an earlier state remains in them.
void GameDataSet::Commit(Tables& t)
{
    nameDataList = std::move(t.names.nameDataList);
    headNameList = std::move(t.headNames);
    enemyDataDic = std::move(t.enemies.enemyDataDic);
    enemyAttributeUpgradeDic = std::move(t.enemies.enemyAttributeUpgradeDic);
    kpiConfigDictionary = std::move(t.kpis.kpiConfigDictionary);
    // Maps one KPIType to another instead of to a record; GetAccumulativeKpiRequireType reads it.
    KpiAccumulativeTypeToKpiTypeDictionary = std::move(t.kpis.KpiAccumulativeTypeToKpiTypeDictionary);
    dailyPointMissionDic = std::move(t.missions.dailyPointMissionDic);
    dailyMissionDic = std::move(t.missions.dailyMissionDic);
    weeklyMissionDic = std::move(t.missions.weeklyMissionDic);
    dispatchMissionDic = std::move(t.missions.dispatchMissionDic);
    currencyItemDataDictionary = std::move(t.currencies.currencyItemDataDictionary);
    heartItemDataDictionary = std::move(t.hearts.heartItemDataDictionary);
    heartCapacityDataDictionary = std::move(t.hearts.heartCapacityDataDictionary);
    // The next two dictionaries come from the same advertisement table and serve the two overloads
    // of GetAdvertisementItemData, so they have to be replaced together.
    advertisementItemDictionary = std::move(t.advertisements.advertisementItemDictionary);
    advertisementItemCategoryDictionary = std::move(t.advertisements.advertisementItemCategoryDictionary);
    shopItemDataDictionary = std::move(t.shopItems.shopItemDataDictionary);
    packageItemDataDictionary = std::move(t.packages.packageItemDataDictionary);
    powerupItemDataDictionary = std::move(t.powerups.powerupItemDataDictionary);
    characterQualityDataDic = std::move(t.characters.characterQualityDataDic);
    characterDataDictionary = std::move(t.characters.characterDataDictionary);
    characterLevelDataDictionary = std::move(t.characters.characterLevelDataDictionary);
    characterBreakThroughDataDictionary = std::move(t.characters.characterBreakThroughDataDictionary);
    // Holds plain ID strings as values, which is why GetCharacterIDByWeapon does not use Lookup.
    weaponRequireCharacterDictionary = std::move(t.characters.weaponRequireCharacterDictionary);
    carGacahboxDictionary = std::move(t.characters.carGacahboxDictionary);
    weaponDataDictionary = std::move(t.weapons.weaponDataDictionary);
    weaponUpgradeDataDictionary = std::move(t.weapons.weaponUpgradeDataDictionary);
    weaponAttributeDataDictionary = std::move(t.weapons.weaponAttributeDataDictionary);
    decorateDataDictionary = std::move(t.decorates.decorateDataDictionary);
    specialItemDataDictionary = std::move(t.specials.specialItemDataDictionary);
    // The level limits must come from the same load as the level dictionaries below, or a range
    // taken from them could name levels that are not there.
    minGameLevel = t.levels.minGameLevel;
    maxGameLevel = t.levels.maxGameLevel;
    subLevelDataDic = std::move(t.levels.subLevelDataDic);
    levelDataDictionary = std::move(t.levels.levelDataDictionary);
    subRequireLevelDataDic = std::move(t.levels.subRequireLevelDataDic);
    levelOffLineGridDataDic = std::move(t.levels.levelOffLineGridDataDic);
    levelBossDataDictionary = std::move(t.levels.levelBossDataDictionary);
    levelMasterDataDictionary = std::move(t.levels.levelMasterDataDictionary);
    endlessPlayData = std::move(t.levels.endlessPlayData);
    endlessRewardDataDic = std::move(t.levels.endlessRewardDataDic);
    endlessBossDataDic = std::move(t.levels.endlessBossDataDic);
    masterUpdateConfigDic = std::move(t.levels.masterUpdateConfigDic);
    levelChunkDataDictionary = std::move(t.levels.levelChunkDataDictionary);
    chunkPoolDictionary = std::move(t.levels.chunkPoolDictionary);
    chunkModelGroupDic = std::move(t.levels.chunkModelGroupDic);
    // Copied before the next line moves the whole table away, so the number is not read from a
    // moved-from object.
    MaxDailyRewardRoundIndex = t.dailyRewards.MaxDailyRewardRoundIndex;
    // Kept whole, not taken apart into dictionaries, because GetDailyRewardData calls the table's
    // own FindOrHighestRound.
    dailyRewards = std::move(t.dailyRewards);
    wingmanDictionary = std::move(t.wingmen.wingmanDictionary);
    wingmanUpgradeDictionary = std::move(t.wingmen.wingmanUpgradeDictionary);
    wingmanAttributeDictionary = std::move(t.wingmen.wingmanAttributeDictionary);
    wingmanGacahboxDictionary = std::move(t.wingmen.wingmanGacahboxDictionary);
    fragmentItemDataDictionary = std::move(t.fragments.fragmentItemDataDictionary);
    paymentItemDataDictionary = std::move(t.payments.paymentItemDataDictionary);
    ticketOwnFragShopItemDataDic = std::move(t.payments.ticketOwnFragShopItemDataDic);
    ticketOwnNotFragShopItemDataDic = std::move(t.payments.ticketOwnNotFragShopItemDataDic);
    ticketCurrencyShopItemDataDic = std::move(t.payments.ticketCurrencyShopItemDataDic);
    homeBuildDataDic = std::move(t.home.homeBuildDataDic);
    // The building records that do not depend on a level are single pointers;
    // GetHomeBuildOtherData picks among them by type, while the level dictionaries beside them
    // serve the per-level getters.
    homeHeadquartersData = std::move(t.home.homeHeadquartersData);
    homeHeadquartersLevelDataDictionary = std::move(t.home.homeHeadquartersLevelDataDictionary);
    homeGarageData = std::move(t.home.homeGarageData);
    homeGarageLevelDataDictionary = std::move(t.home.homeGarageLevelDataDictionary);
    homeUAVResearchData = std::move(t.home.homeUAVResearchData);
    homeUAVResearchLevelDataDictionary = std::move(t.home.homeUAVResearchLevelDataDictionary);
    homeMarketData = std::move(t.home.homeMarketData);
    homeMarketLevelDataDictionary = std::move(t.home.homeMarketLevelDataDictionary);
    homeDefBuildData = std::move(t.home.homeDefBuildData);
    homeDefBuildLevelDataDictionary = std::move(t.home.homeDefBuildLevelDataDictionary);
    homeWorkshopData = std::move(t.home.homeWorkshopData);
    homeWorkshopLevelDataDictionary = std::move(t.home.homeWorkshopLevelDataDictionary);
    homeRadarStationData = std::move(t.home.homeRadarStationData);
    homeRadarStationLevelDataDictionary = std::move(t.home.homeRadarStationLevelDataDictionary);
    homeDefCannonDataDictionary = std::move(t.homeDefCannons.homeDefCannonDataDictionary);
    playerOffLineTimeData = std::move(t.playerOffLine.playerOffLineTimeData);
    playerOffLineLevelDatas = std::move(t.playerOffLine.playerOffLineLevelDatas);
    valuableItemDatas = std::move(t.valuables.valuableItemDatas);
    luckDictionary = std::move(t.luckSpin.luckDictionary);
    freeGachaDictionary = std::move(t.luckSpin.freeGachaDictionary);
    luckSpinSlotDic = std::move(t.luckSpin.luckSpinSlotDic);
    // The two totals are plain integers and are copied. They belong to the slots committed around
    // them, so a change that replaces the slots must replace the totals as well.
    luckSpinTotalWeight = t.luckSpin.luckSpinTotalWeight;
    freeSpinTotalWeight = t.luckSpin.freeSpinTotalWeight;
    luckSpinSlot = std::move(t.luckSpin.luckSpinSlot);
    luckSpinConfig = std::move(t.luckSpin.luckSpinConfig);
}

// ---- keyed lookups ----

std::shared_ptr<const KPIConfig> GameDataSet::GetKPIConfig(KPIType type) const
{
    // Lookup deduces K from the index and from the key alike, so a getter's parameter must have
    // the exact key type of its index; one that merely converts would not compile.
    return Lookup(Logger(), kpiConfigDictionary, type, "Invalid kpi type {0}");
}

std::shared_ptr<const AdvertisementItem> GameDataSet::GetAdvertisementItemData(AdCategory category) const
{
    // Searches the index by category, while the overload below searches the one by ID. Both return
    // the same record type, so the caller's argument type decides which dictionary is asked.
    return Lookup(Logger(), advertisementItemCategoryDictionary, category, "Invalid AdCategory {0}");
}

std::shared_ptr<const AdvertisementItem> GameDataSet::GetAdvertisementItemData(const std::string& itemID) const
{
    return Lookup(Logger(), advertisementItemDictionary, itemID, "Invalid itemID {0}");
}

std::shared_ptr<const LevelData> GameDataSet::GetLevelData(int32_t levelID) const
{
    return Lookup(Logger(), levelDataDictionary, levelID, "Invalid level ID {0}");
}

std::shared_ptr<const LevelOffLineGridData> GameDataSet::GetLevelOffLineGridData(int32_t itemID) const
{
    return Lookup(Logger(), levelOffLineGridDataDic, itemID, "Invalid itemID {0}");
}

std::shared_ptr<const LevelData> GameDataSet::GetSubRequireLevelData(int32_t subLevelID) const
{
    // The key is a sub level ID, yet the result is a LevelData. GetSubLevelData takes the same
    // kind of key and gives the SubLevelData instead.
    return Lookup(Logger(), subRequireLevelDataDic, subLevelID, "Invalid sub level ID {0}");
}

std::shared_ptr<const SubLevelData> GameDataSet::GetSubLevelData(int32_t subLevelID) const
{
    return Lookup(Logger(), subLevelDataDic, subLevelID, "Invalid sub level ID {0}");
}

std::shared_ptr<const LevelBossData> GameDataSet::GetLevelBossData(const std::string& levelID) const
{
    // The key here is a string, unlike the integer level ID of GetLevelData, so the two cannot be
    // exchanged without a conversion.
    return Lookup(Logger(), levelBossDataDictionary, levelID, "Invalid level boss ID {0}");
}

std::shared_ptr<const LevelMasterData> GameDataSet::GetLevelMasterData(const std::string& levelID) const
{
    return Lookup(Logger(), levelMasterDataDictionary, levelID, "Invalid level master ID {0}");
}

std::shared_ptr<const EndlessRewardData> GameDataSet::GetEndlessRewardData(int32_t index) const
{
    return Lookup(Logger(), endlessRewardDataDic, index, "Invalid level index {0}");
}

std::shared_ptr<const EndlessBossData> GameDataSet::GetEndlessBossData(const std::string& itemID) const
{
    return Lookup(Logger(), endlessBossDataDic, itemID, "Invalid ItemID {0}");
}

std::shared_ptr<const MasterUpdateConfig> GameDataSet::GetMasterUpdateConfig(const std::string& itemID) const
{
    return Lookup(Logger(), masterUpdateConfigDic, itemID, "Invalid level MasterUpdateConfig ID {0}");
}

std::shared_ptr<const LevelChunkData> GameDataSet::GetLevelChunkData(int32_t levelID) const
{
    return Lookup(Logger(), levelChunkDataDictionary, levelID, "Invalid level Chunk ID {0}");
}

std::shared_ptr<const ChunkPoolData> GameDataSet::GetChunkPoolData(const std::string& itemID) const
{
    return Lookup(Logger(), chunkPoolDictionary, itemID, "Invalid level Chunk Pool ID {0}");
}

std::shared_ptr<const ChunkModelGroupData> GameDataSet::GetChunkGroupData(const std::string& itemID) const
{
    return Lookup(Logger(), chunkModelGroupDic, itemID, "Invalid level Chunk Group ID {0}");
}

std::shared_ptr<const PackageItemData> GameDataSet::GetPackageItemData(const std::string& itemID) const
{
    return Lookup(Logger(), packageItemDataDictionary, itemID, "Invalid itemID {0}");
}

std::shared_ptr<const PackageItemData> GameDataSet::GetPackageItemData(PackageCategoryFlag category) const
{
    // There is no index by category, so this walks the packages and returns the first match in the
    // index's own order; later packages with the same category are not seen. The comparison is
    // plain equality and not a bit test, so a record that combines two flags is not found by
    // asking for one of them.
    for (const auto& [id, record] : packageItemDataDictionary)
        if (record->ItemCategory == category) return record;
    Logger().Warn("Invalid PackageCategoryFlag {0}", KeyText(category));
    return nullptr;
}

std::shared_ptr<const ShopItemData> GameDataSet::GetShopItemData(const std::string& id) const
{
    return Lookup(Logger(), shopItemDataDictionary, id, "Invalid ShopItem ID {0}");
}

std::shared_ptr<const PaymentItemData> GameDataSet::GetPaymentItemData(const std::string& itemID) const
{
    return Lookup(Logger(), paymentItemDataDictionary, itemID, "Invalid itemID {0}");
}

std::shared_ptr<const TicketOwnFragShopItemData>
GameDataSet::GetTicketOwnFragShopItemData(const std::string& itemID) const
{
    // The three ticket getters read separate dictionaries. The caller has to know which kind of
    // ticket item it holds, since a miss in one is not followed by a search in the others.
    return Lookup(Logger(), ticketOwnFragShopItemDataDic, itemID, "Invalid itemID {0}");
}

std::shared_ptr<const TicketOwnNotFragShopItemData>
GameDataSet::GetTicketOwnNotFragShopItemData(const std::string& itemID) const
{
    return Lookup(Logger(), ticketOwnNotFragShopItemDataDic, itemID, "Invalid itemID {0}");
}

std::shared_ptr<const TicketCurrencyShopItemData>
GameDataSet::GetTicketCurrencyShopItemData(const std::string& itemID) const
{
    return Lookup(Logger(), ticketCurrencyShopItemDataDic, itemID, "Invalid itemID {0}");
}

std::shared_ptr<const HomeBuildData> GameDataSet::GetHomeBuildData(const std::string& itemID) const
{
    return Lookup(Logger(), homeBuildDataDic, itemID, "Invalid itemID {0}");
}

std::shared_ptr<const HomeBuildData> GameDataSet::GetHomeBuildData(HomeBuildType itemType) const
{
    // A scan like the one for packages: the first building of this type wins. It dereferences the
    // records directly and so relies on the index holding no null pointers.
    for (const auto& [id, record] : homeBuildDataDic)
        if (record->BuildType == itemType) return record;
    Logger().Warn("Invalid itemType {0}", KeyText(itemType));
    return nullptr;
}

std::shared_ptr<const HomeHeadquartersLevelData> GameDataSet::GetHeadquartersLevelData(int32_t level) const
{
    return Lookup(Logger(), homeHeadquartersLevelDataDictionary, level, "Invalid level {0}");
}

std::shared_ptr<const HomeGarageLevelData> GameDataSet::GetHomeGarageLevelData(int32_t level) const
{
    return Lookup(Logger(), homeGarageLevelDataDictionary, level, "Invalid level {0}");
}

std::shared_ptr<const HomeUAVResearchLevelData> GameDataSet::GetHomeUAVResearchLevelData(int32_t level) const
{
    return Lookup(Logger(), homeUAVResearchLevelDataDictionary, level, "Invalid level {0}");
}

std::shared_ptr<const HomeDefBuildLevelData> GameDataSet::GetHomeDefBuildLevelData(int32_t level) const
{
    return Lookup(Logger(), homeDefBuildLevelDataDictionary, level, "Invalid level {0}");
}

std::shared_ptr<const HomeMarketLevelData> GameDataSet::GetHomeMarketLevelData(int32_t level) const
{
    return Lookup(Logger(), homeMarketLevelDataDictionary, level, "Invalid level {0}");
}

std::shared_ptr<const HomeWorkshopLevelData> GameDataSet::GetHomeWorkshopLevelData(int32_t level) const
{
    return Lookup(Logger(), homeWorkshopLevelDataDictionary, level, "Invalid level {0}");
}

std::shared_ptr<const HomeRadarStationLevelData> GameDataSet::GetHomeRadarStationLevelData(int32_t level) const
{
    return Lookup(Logger(), homeRadarStationLevelDataDictionary, level, "Invalid level {0}");
}

std::shared_ptr<const HomeBuildOtherData> GameDataSet::GetHomeBuildOtherData(HomeBuildType itemType) const
{
    // A type without a case gives null and logs nothing. A listed type can give null too, when its
    // record has not been loaded, so callers have to check either way. A new building type needs a
    // case both here and in GetHomeBuildLevelData.
    switch (itemType) {
    case HomeBuildType::Headquarters: return homeHeadquartersData;
    case HomeBuildType::Garage: return homeGarageData;
    case HomeBuildType::UAVResearch: return homeUAVResearchData;
    case HomeBuildType::DefBuild: return homeDefBuildData;
    case HomeBuildType::Market: return homeMarketData;
    case HomeBuildType::Workshop: return homeWorkshopData;
    case HomeBuildType::RadarStation: return homeRadarStationData;
    default: return nullptr;
    }
}

std::shared_ptr<const HomeBuildLevelData> GameDataSet::GetHomeBuildLevelData(HomeBuildType itemType,
                                                                             int32_t level) const
{
    // Forwards to the getter for the building's own level dictionary and returns the result as a
    // pointer to the common base. For Garage and level 99 with no such row, GetHomeGarageLevelData
    // logs the warning and null comes back.
    switch (itemType) {
    case HomeBuildType::Headquarters:
        return GetHeadquartersLevelData(level);
    case HomeBuildType::Garage:
        return GetHomeGarageLevelData(level);
    case HomeBuildType::UAVResearch:
        return GetHomeUAVResearchLevelData(level);
    case HomeBuildType::DefBuild:
        return GetHomeDefBuildLevelData(level);
    case HomeBuildType::Market:
        return GetHomeMarketLevelData(level);
    case HomeBuildType::Workshop:
        return GetHomeWorkshopLevelData(level);
    case HomeBuildType::RadarStation:
        return GetHomeRadarStationLevelData(level);
    // Unlike a missing level, an unlisted type is not logged, so a null without a warning points
    // to the type and not to the level.
    default:
        return nullptr;
    }
}

std::shared_ptr<const HomeDefCannonData> GameDataSet::GetHomeDefCannonData(const std::string& itemID) const
{
    return Lookup(Logger(), homeDefCannonDataDictionary, itemID, "Invalid itemID {0}");
}

std::shared_ptr<const PlayerOffLineLevelData> GameDataSet::GetPlayerOffLineLevelData(int32_t itemID) const
{
    return Lookup(Logger(), playerOffLineLevelDatas, itemID, "Invalid itemID {0}");
}

std::vector<std::shared_ptr<const LevelOffLineGridData>> GameDataSet::GetLevelOffLineGridsData(int32_t levelID) const
{
    std::vector<std::shared_ptr<const LevelOffLineGridData>> grids;
    // Compares the owning level of every grid, so the cost grows with the whole grid table and not
    // with the size of one level. A level without grids gives an empty vector and no warning, and
    // the order is that of the index.
    for (const auto& [id, grid] : levelOffLineGridDataDic)
        if (grid->OwnLevelID == levelID) grids.push_back(grid);
    return grids;
}

std::shared_ptr<const PowerupItemData> GameDataSet::GetPowerupItemData(const std::string& itemId) const
{
    return Lookup(Logger(), powerupItemDataDictionary, itemId, "Invalid powerupItem ID {0}");
}

std::shared_ptr<const CharacterItemData> GameDataSet::GetCharacterItemData(const std::string& itemID) const
{
    return Lookup(Logger(), characterDataDictionary, itemID, "Invalid character item Id {0}");
}

std::shared_ptr<const CharacterLevelData> GameDataSet::GetCharacterLevelData(const std::string& itemID) const
{
    return Lookup(Logger(), characterLevelDataDictionary, itemID, "Invalid character item Id {0}");
}

std::shared_ptr<const CharacterBreakThroughData>
GameDataSet::GetCharacterBreakThroughData(const std::string& itemID) const
{
    return Lookup(Logger(), characterBreakThroughDataDictionary, itemID, "Invalid character item Id {0}");
}

std::optional<std::string> GameDataSet::GetCharacterIDByWeapon(const std::string& itemID) const
{
    // The dictionary holds strings, for which Lookup would answer a miss with an empty string. The
    // optional makes the miss explicit instead.
    if (const std::string* car = weaponRequireCharacterDictionary.Find(itemID)) return *car;
    Logger().Warn("Invalid character item Id {0}", itemID);
    return std::nullopt;
}

std::shared_ptr<const WeaponItemData> GameDataSet::GetWeaponItemData(const std::string& itemId) const
{
    return Lookup(Logger(), weaponDataDictionary, itemId, "Invalid weapon item Id {0}");
}

std::shared_ptr<const WeaponItemUpgradeData> GameDataSet::GetWeaponItemUpgradeData(const std::string& itemId) const
{
    return Lookup(Logger(), weaponUpgradeDataDictionary, itemId, "Invalid weapon item upgrade Id {0}");
}

std::shared_ptr<const WeaponAttributeUpgradeData>
GameDataSet::GetWeaponAttributeUpgradeData(const std::string& itemId) const
{
    return Lookup(Logger(), weaponAttributeDataDictionary, itemId, "Invalid weapon attribute upgrade Id {0}");
}

std::shared_ptr<const DecorateItemData> GameDataSet::GetDecorateItemData(const std::string& itemId) const
{
    return Lookup(Logger(), decorateDataDictionary, itemId, "Invalid decorate item Id {0}");
}

std::shared_ptr<const SpecialItemData> GameDataSet::GetSpecialItemData(const std::string& itemID) const
{
    return Lookup(Logger(), specialItemDataDictionary, itemID, "Invalid itemID {0}");
}

std::shared_ptr<const DailyPointMissionData> GameDataSet::GetDailyPointMissionData(int32_t id) const
{
    return Lookup(Logger(), dailyPointMissionDic, id, "Invalid ID {0}");
}

std::shared_ptr<const MissionData> GameDataSet::GetDailyMissionData(int32_t id) const
{
    // Daily and weekly missions share a record type but live in separate dictionaries, so the same
    // number may name a different mission in each. An id has to be kept together with its kind.
    return Lookup(Logger(), dailyMissionDic, id, "Invalid ID {0}");
}

std::shared_ptr<const MissionData> GameDataSet::GetWeeklyMissionData(int32_t id) const
{
    return Lookup(Logger(), weeklyMissionDic, id, "Invalid ID {0}");
}

std::shared_ptr<const DispatchMissionData> GameDataSet::GetDispatchMissionData(int32_t id) const
{
    return Lookup(Logger(), dispatchMissionDic, id, "Invalid ID {0}");
}

std::shared_ptr<const HeartItemData> GameDataSet::GetHeartItemData(const std::string& itemID) const
{
    return Lookup(Logger(), heartItemDataDictionary, itemID, "Invalid HeartItem ID {0}");
}

std::shared_ptr<const HeartCapacityData> GameDataSet::GetHeartCapacityData(int32_t itemID) const
{
    return Lookup(Logger(), heartCapacityDataDictionary, itemID, "Invalid heart capacity ID {0}");
}

std::shared_ptr<const WingmanData> GameDataSet::GetWingmanData(const std::string& itemID) const
{
    return Lookup(Logger(), wingmanDictionary, itemID, "Invalid itemID {0}");
}

std::shared_ptr<const WingmanUpgradeData> GameDataSet::GetWingmanUpgradeData(const std::string& itemID) const
{
    return Lookup(Logger(), wingmanUpgradeDictionary, itemID, "Invalid itemID {0}");
}

std::shared_ptr<const AttributeUpgradeData> GameDataSet::GetWingmanAttributeData(const std::string& itemID) const
{
    return Lookup(Logger(), wingmanAttributeDictionary, itemID, "Invalid itemID {0}");
}

std::shared_ptr<Gachabox<GachaboxEntry>> GameDataSet::GetWingmanGacahbox(GachaboxType gachaboxType) const
{
    // Unlike the table records, the box is returned non-const, and it is the shared one. Calling
    // RebuildTotals on it changes the odds for other holders of the pointer and for later calls of
    // this getter. GetCarGacahbox behaves the same way.
    return Lookup(Logger(), wingmanGacahboxDictionary, gachaboxType, "Invalid GachaboxType {0}");
}

std::shared_ptr<Gachabox<GachaboxEntry>> GameDataSet::GetCarGacahbox(GachaboxType gachaboxType) const
{
    return Lookup(Logger(), carGacahboxDictionary, gachaboxType, "Invalid GachaboxType {0}");
}

std::shared_ptr<const FragmentItemData> GameDataSet::GetFragmentItemData(const std::string& itemID) const
{
    return Lookup(Logger(), fragmentItemDataDictionary, itemID, "Invalid itemID {0}");
}

std::shared_ptr<const ValuableItemData> GameDataSet::GetValuableItemData(const std::string& itemID) const
{
    return Lookup(Logger(), valuableItemDatas, itemID, "Invalid itemID {0}");
}

std::shared_ptr<const ValuableItemData> GameDataSet::GetValuableItemData(ValuableItemType itemType) const
{
    // Again the first match in index order, so if several valuables share a type, the others can
    // be reached by their ID but not through this overload.
    for (const auto& [id, record] : valuableItemDatas)
        if (record->ValuableItemType == itemType) return record;
    Logger().Warn("Invalid itemType {0}", KeyText(itemType));
    return nullptr;
}

// ---- silent lookups ----

std::shared_ptr<const AttributeUpgradeData>
GameDataSet::GetEnemyAttributeUpgradeData(const std::string& attributeID) const
{
    // Uses Get directly, so a missing attribute leaves no warning from here; the caller decides
    // whether that matters.
    return enemyAttributeUpgradeDic.Get(attributeID);
}

std::shared_ptr<const CharacterQualityData>
GameDataSet::GetCharacterItemQualityData(CharacterQualityStatus quality) const
{
    return characterQualityDataDic.Get(quality);
}

KPIType GameDataSet::GetAccumulativeKpiRequireType(KPIType type) const
{
    const KPIType* found = KpiAccumulativeTypeToKpiTypeDictionary.Find(type);
    // None stands for "no mapping", so a caller cannot tell a missing entry from one that maps to
    // None.
    return found ? *found : KPIType::None;
}

// ---- derived answers ----

std::shared_ptr<const CurrencyItemData> GameDataSet::GetCurrencyItemData(const std::string& itemID) const
{
    // Passes on the set's own progress source. It may be unset; the overload below handles that
    // case.
    return GetCurrencyItemData(itemID, levelProgressSource);
}

std::shared_ptr<const CurrencyItemData> GameDataSet::GetCurrencyItemData(const std::string& itemID,
                                                                         const LevelProgressSource& progress) const
{
    const std::shared_ptr<const CurrencyItemData> record =
        Lookup(Logger(), currencyItemDataDictionary, itemID, "Invalid itemID {0}");
    // This and the next early returns give the table's own record, while the last path gives a new
    // object. Callers should therefore not compare the pointers to tell whether two items are the
    // same.
    if (!record || !record->UseExtraEarning) return record;
    // An unset source is logged, whereas a source that is set but has no finished level to report
    // falls through the next check in silence. In both cases the amount stays as the table has it.
    if (!progress) {
        Logger().Warn("No level progress source, currency item {0} is not scaled", itemID);
        return record;
    }
    const std::optional<int32_t> finishedLevel = progress();
    if (!finishedLevel) return record;
    // An unknown level already warns inside GetLevelData, so nothing more is logged before the
    // unscaled record is returned.
    const std::optional<float> extraEarning = ExtraEarningOfLevel(*finishedLevel);
    if (!extraEarning) return record;

    // The copy is needed because the record is shared with the dictionary. Scaling in place would
    // add up over calls: with an extra earning of 0.25, an Amount of 100 would become 125 and, on
    // the next call, 156.
    auto scaled = std::make_shared<CurrencyItemData>(*record);
    // The extra earning is a fraction on top of the full amount, and the result is rounded down:
    // 0.25 on an Amount of 10 gives 12.5, stored as 12. The product is a float, which holds whole
    // numbers exactly up to 16777216, so larger amounts may shift slightly.
    const float amount = std::floor((*extraEarning + 1.0f) * static_cast<float>(record->Amount));
    // Converting a float outside the int32 range is undefined in C++, so the limits are tested
    // first. The upper literal rounds to 2147483648 as a float; the next float below it is
    // 2147483520, which fits. An Amount of 2000000000 with an extra earning of 0.5 gives
    // 3000000000 and is held at 2147483647.
    scaled->Amount = amount >= 2147483647.0f    ? std::numeric_limits<int32_t>::max()
                     : amount <= -2147483648.0f ? std::numeric_limits<int32_t>::min()
                                                : static_cast<int32_t>(amount);
    return scaled;
}

std::optional<float> GameDataSet::ExtraEarningOfLevel(int32_t levelID) const
{
    const auto level = GetLevelData(levelID);
    // No value means the level is unknown, which keeps it apart from a level whose extra earning
    // is 0.
    if (!level) return std::nullopt;
    return level->ExtraEarning;
}

std::map<std::string, float> GameDataSet::GetEnemyAttributeData(const std::string& enemyName, int32_t level) const
{
    std::map<std::string, float> attributes;
    const auto enemy = enemyDataDic.Get(enemyName);
    // An unknown enemy gives an empty map without a warning, the same result as an enemy that
    // lists no attributes.
    if (!enemy) return attributes;
    for (const std::string& attributeID : enemy->AttributeItemIDs) {
        const auto row = enemyAttributeUpgradeDic.Get(attributeID);
        // An attribute ID without a row is skipped silently, so the map may hold fewer entries
        // than the enemy lists.
        if (!row) continue;
        // The value for the level passes through a 32-bit integer, so the map holds whole numbers
        // although its type is float.
        const float value = static_cast<float>(row->AbilityValues.GetValue(level).ToInt32());
        // The map is keyed by the row's AbilityAttribute and not by the row's ID, so two different
        // rows can meet on one key. emplace does not overwrite: if the rows give 10 and then 20,
        // the map keeps 10 and the second is reported.
        if (!attributes.emplace(row->AbilityAttribute, value).second)
            Logger().Warn("Enemy {0} names attribute {1} twice", enemyName, row->AbilityAttribute);
    }
    return attributes;
}

std::shared_ptr<const DailyRewardData> GameDataSet::GetDailyRewardData(int32_t day, int32_t roundIndex) const
{
    // The choice of round is left to the table. When it finds nothing, the warning gives the day
    // alone, without the round that was asked for.
    if (auto reward = dailyRewards.FindOrHighestRound(day, roundIndex)) return reward;
    Logger().Warn("Invalid daily reward day {0}", day);
    return nullptr;
}

} // namespace Corvane::Zandrel
