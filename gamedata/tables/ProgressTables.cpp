// JSON hooks and index building of the KPI, mission, daily reward and luck-spin tables, and of the
// weighted box records.
#include "gamedata/tables/DailyRewardContainer.h"
#include "gamedata/tables/Gachabox.h"
#include "gamedata/tables/KPIContainer.h"
#include "gamedata/tables/LuckSpinContainer.h"
#include "gamedata/tables/MissionContainer.h"
#include "gamedata/tables/RecordReader.h"

namespace Corvane::Zandrel {

// Each line expands to the from_json and to_json of one record, which forward to ReadRecord and
// WriteRecord. The expansions are ordinary functions, not inline, so a record may be listed in
// just one source file or the link fails on a duplicate definition.
ZANDREL_RECORD_JSON(GachaboxConfig)
ZANDREL_RECORD_JSON(GachaboxEntry)
ZANDREL_RECORD_JSON(LuckSpinEntry)
ZANDREL_RECORD_JSON(LuckSpinSlot)
ZANDREL_RECORD_JSON(LuckSpinContainer)
ZANDREL_RECORD_JSON(KPIConfig)
ZANDREL_RECORD_JSON(KPIContainer)
ZANDREL_RECORD_JSON(MissionData)
ZANDREL_RECORD_JSON(DailyPointDotRewardData)
ZANDREL_RECORD_JSON(DailyPointMissionData)
ZANDREL_RECORD_JSON(DispatchMissionData)
ZANDREL_RECORD_JSON(MissionContainer)
ZANDREL_RECORD_JSON(DailyRewardData)
ZANDREL_RECORD_JSON(DailyRewardContainer)

bool KPITable::Build(std::shared_ptr<KPIContainer> loaded, std::string& error)
{
    // loaded is moved from here, so the rest of the method works through table only.
    if (!KeepTable(table, std::move(loaded), error)) return false;
    kpiConfigDictionary.Clear();
    KpiAccumulativeTypeToKpiTypeDictionary.Clear();
    for (KPIConfig& config : table->Configs) {
        // The pointer shares ownership of the whole table but points at one element of Configs. A
        // holder therefore keeps the table alive, and Configs must not grow or be reordered once
        // it is indexed.
        if (!kpiConfigDictionary.TryAdd(config.Type, std::shared_ptr<KPIConfig>(table, &config))) {
            error = "duplicate key " + KeyText(config.Type) + " in Configs";
            return false;
        }
        if (config.RelatedType == KPIType::None) continue;
        // This index runs backwards, from the related type to the type that names it. If X has
        // RelatedType Y, Y leads to X, and a second config naming Y fails because the reverse
        // lookup would be ambiguous.
        if (!KpiAccumulativeTypeToKpiTypeDictionary.TryAdd(config.RelatedType, config.Type)) {
            error = "related type " + KeyText(config.RelatedType) + " of " + KeyText(config.Type) +
                    " is already named by " + KeyText(KpiAccumulativeTypeToKpiTypeDictionary.Get(config.RelatedType));
            return false;
        }
    }
    return true;
}

bool MissionTable::Build(std::shared_ptr<MissionContainer> loaded, std::string& error)
{
    if (!KeepTable(table, std::move(loaded), error)) return false;
    dailyPointMissionDic.Clear();
    dailyMissionDic.Clear();
    weeklyMissionDic.Clear();
    dispatchMissionDic.Clear();
    // The chain stops at the first list that fails, so error describes that list. Each list has
    // its own dictionary, so one MissionID may appear in two different lists.
    return IndexRecords(dailyPointMissionDic, table, table->DailyPointMissionItems, &MissionData::MissionID,
                        "DailyPointMissionItems", error) &&
           IndexRecords(dailyMissionDic, table, table->DailyMissionItems, &MissionData::MissionID, "DailyMissionItems",
                        error) &&
           IndexRecords(weeklyMissionDic, table, table->WeeklyMissionItems, &MissionData::MissionID,
                        "WeeklyMissionItems", error) &&
           IndexRecords(dispatchMissionDic, table, table->DispatchMissionItems, &MissionData::MissionID,
                        "DispatchMissionItems", error);
}

bool DailyRewardTable::Build(std::shared_ptr<DailyRewardContainer> loaded, std::string& error)
{
    if (!KeepTable(table, std::move(loaded), error)) return false;
    dailyRewardDataMultiDic.Clear();
    // The highest round starts at 1, which is also the result for an empty table.
    MaxDailyRewardRoundIndex = 1;
    for (DailyRewardData& reward : table->DailyRewards) {
        // The inner dictionary of a day is created at its first reward, so the Find below has an
        // entry to return. Only the pair of day and round must be unique: day 3 may have rounds 1
        // and 2, but not round 1 twice.
        if (!dailyRewardDataMultiDic.Contains(reward.Day)) dailyRewardDataMultiDic.TryAdd(reward.Day, {});
        auto* rounds = dailyRewardDataMultiDic.Find(reward.Day);
        if (!rounds->TryAdd(reward.RoundIndex, std::shared_ptr<DailyRewardData>(table, &reward))) {
            error = "duplicate key (day " + std::to_string(reward.Day) + ", round " +
                    std::to_string(reward.RoundIndex) + ") in DailyRewards";
            return false;
        }
        // This is the maximum over all days, so a single day may have fewer rounds.
        // FindOrHighestRound covers that gap.
        if (reward.RoundIndex > MaxDailyRewardRoundIndex) MaxDailyRewardRoundIndex = reward.RoundIndex;
    }
    return true;
}

std::shared_ptr<DailyRewardData> DailyRewardTable::Find(int32_t day, int32_t roundIndex) const
{
    const auto* rounds = dailyRewardDataMultiDic.Find(day);
    return rounds ? rounds->Get(roundIndex) : nullptr;
}

// Falls back within the same day only: with rounds 1 and 2 stored, asking for round 5 gives round
// 2. An unknown day gives null.
std::shared_ptr<DailyRewardData> DailyRewardTable::FindOrHighestRound(int32_t day, int32_t roundIndex) const
{
    const auto* rounds = dailyRewardDataMultiDic.Find(day);
    if (!rounds) return nullptr;
    if (auto exact = rounds->Get(roundIndex)) return exact;
    std::shared_ptr<DailyRewardData> best;
    // The scan compares every round, so it does not depend on the order of the dictionary.
    for (const auto& [round, record] : *rounds)
        if (!best || round > best->RoundIndex) best = record;
    return best;
}

bool LuckSpinTable::Build(std::shared_ptr<LuckSpinContainer> loaded, std::string& error)
{
    if (!KeepTable(table, std::move(loaded), error)) return false;
    luckDictionary.Clear();
    freeGachaDictionary.Clear();
    luckSpinSlotDic.Clear();
    luckSpinSlot.clear();
    luckSpinTotalWeight = 0;
    freeSpinTotalWeight = 0;
    // Without any Configs record the config is null. It is set before the boxes are made because
    // each box receives it.
    luckSpinConfig =
        table->Configs.empty() ? nullptr : std::shared_ptr<const GachaboxConfig>(table, &table->Configs.front());

    for (LuckSpinSlot& slot : table->Slots) {
        if (!luckSpinSlotDic.TryAdd(slot.GachaboxItemIndex, std::shared_ptr<LuckSpinSlot>(table, &slot))) {
            error = "duplicate key " + std::to_string(slot.GachaboxItemIndex) + " in Slots";
            return false;
        }
        // Both running totals are written back into the slots, where DrawSlot reads them. Weights
        // 10, 30 and 60 give TotalWeight 10, 40 and 100; the free weights add up separately.
        luckSpinTotalWeight = detail::AddWeight(luckSpinTotalWeight, slot.Weight);
        freeSpinTotalWeight = detail::AddWeight(freeSpinTotalWeight, slot.FreeWeight);
        slot.TotalWeight = luckSpinTotalWeight;
        slot.FreeTotalWeight = freeSpinTotalWeight;
        luckSpinSlot.push_back(slot.GachaboxItemIndex);
    }
    for (const LuckSpinEntry& entry : table->Entries) {
        // An entry with an unknown slot would match no index in the loop below and would be left
        // out of every box without notice, so it is rejected first.
        if (!luckSpinSlotDic.Contains(entry.GachaboxItemIndex)) {
            error = "an entry of " + entry.ItemID + " names slot " + std::to_string(entry.GachaboxItemIndex) +
                    ", which Slots lacks";
            return false;
        }
    }
    // Every slot gets a paid and a free box, even when no entry falls into one of them. The boxes
    // hold copies of the entries, not pointers into the table.
    for (const int32_t index : luckSpinSlot) {
        std::vector<LuckSpinEntry> paid, free;
        for (const LuckSpinEntry& entry : table->Entries)
            if (entry.GachaboxItemIndex == index) (entry.FreeItem ? free : paid).push_back(entry);
        luckDictionary.TryAdd(index, std::make_shared<Gachabox<LuckSpinEntry>>(std::move(paid), luckSpinConfig));
        freeGachaDictionary.TryAdd(index, std::make_shared<Gachabox<LuckSpinEntry>>(std::move(free), luckSpinConfig));
    }
    return true;
}

// Gives the first slot whose running total exceeds r. With totals 10, 40 and 100, r from 0 to 9
// gives the first slot, 10 to 39 the second, 40 to 99 the third, and 100 gives null. A slot of
// weight 0 repeats the total before it and is not drawn. The walk relies on visiting slots in the
// order Build added them.
std::shared_ptr<LuckSpinSlot> LuckSpinTable::DrawSlot(int32_t r, bool freeSpin) const
{
    for (const auto& [index, slot] : luckSpinSlotDic)
        if (r < (freeSpin ? slot->FreeTotalWeight : slot->TotalWeight)) return slot;
    return nullptr;
}

std::shared_ptr<LuckSpinSlot> LuckSpinTable::DrawSlot(Engine::RandomGenerator& random, bool freeSpin) const
{
    const int32_t total = freeSpin ? freeSpinTotalWeight : luckSpinTotalWeight;
    // With no slots or only zero weights there is nothing to draw, so no random number is taken.
    if (total <= 0) return nullptr;
    return DrawSlot(random.Range(0, total), freeSpin);
}

} // namespace Corvane::Zandrel
