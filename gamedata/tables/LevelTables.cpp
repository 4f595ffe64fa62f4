// JSON hooks, index building and derived values of the level table.
#include <algorithm>
#include <utility>

#include "core/numbers/RandomUtility.h"
#include "gamedata/tables/LevelDataContainer.h"
#include "gamedata/tables/RecordReader.h"

namespace Corvane::Zandrel {

// Turns a loaded level container into lookup indexes and fills in the values that depend on
// neighbouring records. Build works in a fixed order: sub-levels, then the main levels that refer
// to them, then the remaining lists. Index entries made here point into the container's own
// vectors, so those vectors must not be resized or reordered once indexed. The first problem ends
// the build with false and a text in error. Model groups come last and receive the running weight
// totals that the later style draws depend on.
ZANDREL_RECORD_JSON(LevelData)
ZANDREL_RECORD_JSON(LevelOffLineGridData)
ZANDREL_RECORD_JSON(LevelDifficultyData)
ZANDREL_RECORD_JSON(LevelFragDropRatioData)
ZANDREL_RECORD_JSON(SubLevelData)
ZANDREL_RECORD_JSON(LevelBossData)
ZANDREL_RECORD_JSON(LevelMasterData)
ZANDREL_RECORD_JSON(MasterUpdateConfig)
ZANDREL_RECORD_JSON(EndlessPlayData)
ZANDREL_RECORD_JSON(EndlessRewardData)
ZANDREL_RECORD_JSON(EndlessBossData)
ZANDREL_RECORD_JSON(LevelChunkData)
ZANDREL_RECORD_JSON(ChunkPoolData)
ZANDREL_RECORD_JSON(ChunkModelGroupData)
ZANDREL_RECORD_JSON(LevelDataContainer)

void ChunkModelGroupData::BuildValidWeightList()
{
    // Clearing first lets the method run again without appending a second set of totals. Weights
    // 1, 3, 2 become 1, 4, 6: each style owns a stretch as wide as its weight, and the last total
    // is the upper end of the draw.
    ValidWeightList.clear();
    ValidWeightList.reserve(StyleRandomWeight.size());
    float sum = 0.0f;
    for (const float weight : StyleRandomWeight) {
        sum += weight;
        ValidWeightList.push_back(sum);
    }
}

// Needs BuildValidWeightList to have run. An empty group gives an empty string, and a single style
// is returned without using a random number. With no totals the draw range is 0 to 0 and
// StyleForDraw falls back to the first style.
std::string ChunkModelGroupData::GetRandomStyle() const
{
    if (ModelStyles.empty()) return {};
    if (ModelStyles.size() == 1) return ModelStyles.front();
    const float total = ValidWeightList.empty() ? 0.0f : ValidWeightList.back();
    return StyleForDraw(RandomUtility::Range(0.0f, total));
}

std::string ChunkModelGroupData::StyleForDraw(float draw) const
{
    if (ModelStyles.empty()) return {};
    // A weight list longer than the styles never names a style past the last one.
    const size_t count = std::min(ValidWeightList.size(), ModelStyles.size());
    for (size_t i = 0; i < count; ++i)
        if (ValidWeightList[i] >= draw) return ModelStyles[i];
    // Reached when no usable total is as large as the draw. Totals 1, 4, 6 with only two styles
    // leave 1 and 4 to search, so a draw of 5 ends here.
    return ModelStyles.front();
}

bool LevelDataTable::Build(std::shared_ptr<LevelDataContainer> loaded, std::string& error)
{
    table = std::move(loaded);
    if (!table) {
        error = "no table";
        return false;
    }
    LevelDataContainer& t = *table;
    // A second Build must start from empty indexes, otherwise TryAdd would meet the keys of the
    // earlier load and report them as duplicates.
    subLevelDataDic.Clear();
    levelDataDictionary.Clear();
    subRequireLevelDataDic.Clear();
    levelOffLineGridDataDic.Clear();
    levelBossDataDictionary.Clear();
    levelMasterDataDictionary.Clear();
    endlessPlayData.reset();
    endlessRewardDataDic.Clear();
    endlessBossDataDic.Clear();
    masterUpdateConfigDic.Clear();
    levelChunkDataDictionary.Clear();
    chunkPoolDictionary.Clear();
    chunkModelGroupDic.Clear();

    // front() and back() below are undefined on an empty vector, so this check has to come first.
    if (t.SubLevelItems.empty()) {
        error = "SubLevelItems is empty";
        return false;
    }
    // The level range is read from the list's first and last entries, not searched for, so it
    // follows the order of SubLevelItems.
    minGameLevel = t.SubLevelItems.front().LevelID;
    maxGameLevel = t.SubLevelItems.back().LevelID;

    // Sub-levels: each carries the challenge score of the entry before it.
    int32_t previousScore = 0;
    for (SubLevelData& sub : t.SubLevelItems) {
        // This shared_ptr form points at the record but shares ownership of the whole container,
        // so a record handed out keeps the table alive.
        if (!subLevelDataDic.TryAdd(sub.LevelID, std::shared_ptr<SubLevelData>(table, &sub))) {
            error = "duplicate key " + KeyText(sub.LevelID) + " in SubLevelItems";
            return false;
        }
        // Challenge scores 10, 25, 40 give last scores 0, 10, 25. The field is written before
        // previousScore moves on; swapped, each entry would receive its own score.
        sub.LastSubLevelScore = previousScore;
        previousScore = sub.ChallengeScore;
    }

    // Main levels: the node scores run on from one main level to the next.
    int32_t nodeScore = 0;
    for (LevelData& level : t.LevelItems) {
        const std::shared_ptr<LevelData> shared(table, &level);
        if (!levelDataDictionary.TryAdd(level.LevelID, shared)) {
            error = "duplicate key " + KeyText(level.LevelID) + " in LevelItems";
            return false;
        }
        std::shared_ptr<SubLevelData>* last = nullptr;
        int32_t order = 0;
        for (const int32_t subID : level.SubLevels) {
            // This lookup is why the sub-levels are indexed before the main levels.
            std::shared_ptr<SubLevelData>* sub = subLevelDataDic.Find(subID);
            if (!sub) {
                error = "level " + KeyText(level.LevelID) + " names sub-level " + KeyText(subID) +
                        ", which SubLevelItems lacks";
                return false;
            }
            // Maps a sub-level back to its main level. The same id listed twice within one level
            // is refused here too.
            if (!subRequireLevelDataDic.TryAdd(subID, shared)) {
                error = "sub-level " + KeyText(subID) + " belongs to two levels (again in level " +
                        KeyText(level.LevelID) + ")";
                return false;
            }
            (*sub)->OrderInMainLevel = ++order;
            last = sub;
        }
        // If the first level's last sub-level scores 25 and the second's scores 40, the levels run
        // 0 to 25 and 25 to 40. A level without sub-levels starts and ends at the score it
        // inherited.
        level.LastLevelNodeScore = nodeScore;
        if (last) nodeScore = (*last)->ChallengeScore;
        level.CurLevelNodeScore = nodeScore;
    }

    // The || chain stops at the first list that fails, so later calls cannot overwrite its error
    // text.
    if (!IndexRecords(levelOffLineGridDataDic, table, t.LevelOffLineGridItems, &LevelOffLineGridData::itemID,
                      "LevelOffLineGridItems", error) ||
        !IndexRecords(levelBossDataDictionary, table, t.LevelBossItems, &LevelBossData::ItemID, "LevelBossItems",
                      error) ||
        !IndexRecords(levelMasterDataDictionary, table, t.LevelMasterItems, &LevelMasterData::ItemID,
                      "LevelMasterItems", error))
        return false;

    if (t.EndlessPlayItems.empty()) {
        error = "EndlessPlayItems is empty";
        return false;
    }
    // Only the first endless-play record is used; further ones are ignored.
    endlessPlayData = std::shared_ptr<EndlessPlayData>(table, &t.EndlessPlayItems.front());

    // An order is the reward's bit in a 32-bit claim flag: orders past 31 would share a bit with a
    // lower one (the flag takes the bit index modulo 32), so they are refused.
    for (const EndlessRewardData& reward : t.EndlessRewardItems) {
        if (reward.Order < 0 || reward.Order > EndlessRewardData::MaxOrder) {
            error = "endless reward order " + KeyText(reward.Order) + " is outside 0.." +
                    KeyText(EndlessRewardData::MaxOrder) + " (one claim bit per order)";
            return false;
        }
    }
    // Sorting moves records between vector slots, so it must finish before IndexRecords takes
    // their addresses.
    std::stable_sort(t.EndlessRewardItems.begin(), t.EndlessRewardItems.end(),
                     [](const EndlessRewardData& a, const EndlessRewardData& b) { return a.Order < b.Order; });
    if (!IndexRecords(endlessRewardDataDic, table, t.EndlessRewardItems, &EndlessRewardData::Order,
                      "EndlessRewardItems", error) ||
        !IndexRecords(endlessBossDataDic, table, t.EndlessBossItems, &EndlessBossData::ItemID, "EndlessBossItems",
                      error) ||
        !IndexRecords(masterUpdateConfigDic, table, t.MasterUpdateConfigs, &MasterUpdateConfig::ItemID,
                      "MasterUpdateConfigs", error) ||
        !IndexRecords(levelChunkDataDictionary, table, t.LevelChunkItems, &LevelChunkData::LevelID, "LevelChunkItems",
                      error) ||
        !IndexRecords(chunkPoolDictionary, table, t.ChunkPoolItems, &ChunkPoolData::ItemID, "ChunkPoolItems", error))
        return false;

    for (ChunkModelGroupData& group : t.ModelGroupItems) {
        if (!chunkModelGroupDic.TryAdd(group.ItemID, std::shared_ptr<ChunkModelGroupData>(table, &group))) {
            error = "duplicate key " + group.ItemID + " in ModelGroupItems";
            return false;
        }
        // The totals are derived from StyleRandomWeight, so they must be rebuilt for each loaded
        // group before GetRandomStyle is used.
        group.BuildValidWeightList();
    }
    return true;
}

} // namespace Corvane::Zandrel
