#pragma once
// RunState: what one level run is, apart from any scene object: the level type and sub-level with
// their records, the scores under their cap, the collected items, the threshold rule and the
// endless bosses. The HUD's view model opens it when it wakes and shows it; the car, the enemies,
// the pickups and the road read it while it is open.
//
// Scores: every addition is fitted under the cap (ValidScoreValue). A story run's total is its
// kill score; the moving and drop-collection scores only feed the settlement. An endless total is
// the distance score plus the boss score, never above EndlessScoreCap. A kill scores its base plus
// the car's kill bonus, doubled under a double-score effect, then raised by the weapon's ratio,
// and only then fitted under the cap.
//
// The threshold rule: once the total reaches the cap while the level process is Nomal (and the
// tutorial does not protect the level), the shown score clamps to the cap; a story run with its
// sub-level record also gains EnoughScore and goes to its boss section when the sub-level has a
// master, else it is complete. An endless run, or a story run without its record, only clamps.
#include "gamedata/model/Enums.h"
#include "gamedata/model/ReplyRecords.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvane::Zandrel {

struct EndlessBossData;
struct LevelData;
struct SubLevelData;

class RunState {
public:
    // The score cap of an endless run.
    static constexpr float EndlessScoreCap = 999999.0f;

    // ---- the run ----
    // Starts a run: every value back to its start, then the level type and sub-level.
    void Open(StartLevelType type, int32_t subLevelID);
    // The run is over for its readers (its values stay for the settlement).
    void Close() { open = false; }
    void Reopen() { open = true; }
    bool IsOpen() const { return open; }

    StartLevelType LevelType() const { return levelType; }
    int32_t SubLevelID() const { return subLevelID; }
    bool NormalGameType() const { return levelType == StartLevelType::Normal; }
    bool Endless() const { return levelType == StartLevelType::Endless; }
    // The main level that holds the sub-level, and the sub-level (story runs; null without one).
    std::shared_ptr<const LevelData> level;
    std::shared_ptr<const SubLevelData> subLevel;
    // The main level of the level the game started (its global level info); null without one.
    static std::shared_ptr<const LevelData> PlayedLevelData();
    // The level's format "<level>-<order>" with both records, else empty.
    std::string LevelFormat() const;
    // The game time of the run so far.
    float totalGameTime = 0.0f;
    // BattleWinType bits.
    int32_t battleWinType = 0;
    void AddWinType(BattleWinType type) { battleWinType |= static_cast<int32_t>(type); }

    // ---- endless bosses ----
    // The current endless zone, from 0, raised by one per endless boss zone.
    int32_t curEndlessZone = 0;
    std::vector<std::string> endlessBossList;
    // The distance driven outside boss sections.
    float notBossMoveDistance = 0.0f;
    // The boss of the current zone: the list's entry at the zone, else its last entry (empty
    // without a list); and its record (null when the table lacks it).
    std::string CurEndlessBossID() const;
    std::shared_ptr<const EndlessBossData> CurEndlessBossData() const;

    // ---- scores ----
    // The challenge score of a story run (the sub-level's); 0 until a source is set.
    void SetChallengeScoreSource(std::function<float()> source) { challengeScore = std::move(source); }
    // EndlessScoreCap in endless runs, else the challenge score.
    float ScoreCap() const;
    float TotalScore() const;
    // The part of an addition that fits under the cap.
    float ValidScoreValue(float addValue) const;
    // The score of one kill before the cap.
    static float KillScore(float score, float killBonus, bool doubled, float weaponRatio);
    float totalDamageScore = 0.0f;
    float moveDistanceScore = 0.0f;
    float dropCollectionScore = 0.0f;
    float endlessMoveDistanceScore = 0.0f;
    float beatEndlessBossScore = 0.0f;

    // ---- the threshold rule ----
    enum class Threshold {
        NotReached,  // below the cap, outside Nomal, or protected
        Clamp,       // at the cap: the shown score clamps, nothing else
        BossSection, // at the cap: EnoughScore, and the boss section starts
        Complete,    // at the cap: EnoughScore, and the run is complete
    };
    // Applies the rule to the current total (recording EnoughScore when it is won).
    Threshold CheckThreshold(bool processNomal, bool protectedLevel);

    // ---- collected items ----
    int32_t collectRuble = 0;
    int32_t collectDiamond = 0;
    int32_t collectedExp = 0;
    // Adds to the entry of the id and type, else appends one.
    void AddCollectItem(const std::string& itemID, ItemType itemType, int32_t count);
    // The first collected entry of the id (any type), or null; the entries of a type, in order.
    const LevelCollectItemMessage* CollectItem(const std::string& itemID) const;
    std::vector<LevelCollectItemMessage> CollectItemsOf(ItemType type) const;
    // The count of the first ValuableItem entry.
    int32_t CollectValuable() const;

    StartLevelType levelType = StartLevelType::None;
    int32_t subLevelID = 0;
    std::vector<LevelCollectItemMessage> collectItems;

private:
    bool open = false;
    std::function<float()> challengeScore;
};

} // namespace Corvane::Zandrel
