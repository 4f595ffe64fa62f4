/*
 * Works out a run's cap, total, threshold and current boss from plain values that its users write
 * into it. ScoreCap and TotalScore choose by run type, and ValidScoreValue and CheckThreshold
 * build on both, so they agree on when a run is full. Open comes before a run's first score, as it
 * resets the values.
 */
#include "level/flow/RunState.h"

#include "client/startup/GameGlobalManager.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/tables/LevelDataContainer.h"

#include <algorithm>

namespace Corvane::Zandrel {

void RunState::Open(StartLevelType type, int32_t id)
{
    // The source is carried over the reset; without it a story run's cap would be 0.
    auto source = std::move(challengeScore);
    *this = RunState();
    challengeScore = std::move(source);
    levelType = type;
    subLevelID = id;
    open = true;
}

std::string RunState::CurEndlessBossID() const
{
    if (endlessBossList.empty()) return {};
    // Zones past the list repeat its last boss: with three entries, zone 1 gives the second and
    // zone 5 the third. A negative zone also falls through to the last.
    if (curEndlessZone >= 0 && static_cast<size_t>(curEndlessZone) < endlessBossList.size())
        return endlessBossList[static_cast<size_t>(curEndlessZone)];
    return endlessBossList.back();
}

std::shared_ptr<const EndlessBossData> RunState::CurEndlessBossData() const
{
    const std::string id = CurEndlessBossID();
    return id.empty() ? nullptr : GameDataSet::Instance().GetEndlessBossData(id);
}

std::shared_ptr<const LevelData> RunState::PlayedLevelData()
{
    auto global = GameGlobalManager::Instance();
    return global ? GameDataSet::Instance().GetSubRequireLevelData(global->GlobalLevelInfo().curLevelID) : nullptr;
}

std::string RunState::LevelFormat() const
{
    if (!level || !subLevel) return "";
    return std::to_string(level->LevelID) + "-" + std::to_string(subLevel->OrderInMainLevel);
}

float RunState::ScoreCap() const
{
    if (Endless()) return EndlessScoreCap;
    return challengeScore ? challengeScore() : 0.0f;
}

float RunState::TotalScore() const
{
    const float cap = ScoreCap();
    if (Endless()) return std::min(endlessMoveDistanceScore + beatEndlessBossScore, cap);
    return std::min(totalDamageScore, cap);
}

// Stores nothing; the caller adds the result. With a cap of 1000 and a total of 950, adding 30
// gives 30 and adding 80 gives 50.
float RunState::ValidScoreValue(float addValue) const
{
    const float cap = ScoreCap();
    const float total = TotalScore();
    if (total >= cap) return 0.0f;
    if (total + addValue >= cap) return cap - total;
    return addValue;
}

float RunState::KillScore(float score, float killBonus, bool doubled, float weaponRatio)
{
    // A score of 100 with a bonus of 20, doubled, at a ratio of 0.5 goes from 120 to 240 to 360.
    float v = killBonus + score;
    if (doubled) v *= 2.0f;
    return v * (1.0f + weaponRatio);
}

// Keeps no memory of an earlier hit: while the total stays at the cap and processNomal is true,
// each call gives the same answer, and setting the EnoughScore bit again changes nothing.
RunState::Threshold RunState::CheckThreshold(bool processNomal, bool protectedLevel)
{
    if (TotalScore() < ScoreCap() || !processNomal || protectedLevel) return Threshold::NotReached;
    if (!NormalGameType() || !subLevel) return Threshold::Clamp;
    AddWinType(BattleWinType::EnoughScore);
    return subLevel->HasMaster ? Threshold::BossSection : Threshold::Complete;
}

void RunState::AddCollectItem(const std::string& itemID, ItemType itemType, int32_t count)
{
    auto it = std::find_if(collectItems.begin(), collectItems.end(), [&](const LevelCollectItemMessage& entry) {
        return entry.itemID == itemID && entry.ItemType == itemType;
    });
    if (it != collectItems.end()) {
        it->count += count;
        return;
    }
    LevelCollectItemMessage entry;
    entry.itemID = itemID;
    entry.ItemType = itemType;
    entry.count = count;
    collectItems.push_back(entry);
}

const LevelCollectItemMessage* RunState::CollectItem(const std::string& itemID) const
{
    // The pointer leads into the vector, so it holds only until AddCollectItem appends an entry or
    // Open resets the run.
    for (const auto& entry : collectItems)
        if (entry.itemID == itemID) return &entry;
    return nullptr;
}

std::vector<LevelCollectItemMessage> RunState::CollectItemsOf(ItemType type) const
{
    std::vector<LevelCollectItemMessage> list;
    for (const auto& entry : collectItems)
        if (entry.ItemType == type) list.push_back(entry);
    return list;
}

int32_t RunState::CollectValuable() const
{
    for (const auto& entry : collectItems)
        if (entry.ItemType == ItemType::ValuableItem) return entry.count;
    return 0;
}

} // namespace Corvane::Zandrel
