#pragma once
// Table "Common/LevelData": the campaign and the road. Main levels of the level map with their
// sub-levels (the playable stages), bosses, level masters (the rivals that hold a map level), the
// endless mode with its score rewards and bosses, and the road pieces (chunk pools and model groups)
// that the level scene builds the road from.
//
// A few fields are not read from the file but derived while the table is built (LevelDataTable::Build):
// SubLevelData::LastSubLevelScore and OrderInMainLevel, LevelData::LastLevelNodeScore and
// CurLevelNodeScore, ChunkModelGroupData::ValidWeightList.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/TimeSpan.h"
#include "gamedata/model/Range.h"
#include "gamedata/model/Reward.h"
#include "gamedata/tables/ModelRecordFields.h"
#include "gamedata/tables/RecordFields.h"
#include "gamedata/tables/TableIndex.h"

namespace Corvane::Zandrel {

// One main level of the map.
struct LevelData {
    int32_t LevelID = 0;
    std::string LevelName;
    std::string LevelIconName;
    std::string LevelMapIconName;
    std::string UnlockDesc;
    std::string WheelIcon;
    std::string LevelBossID;     // ItemID of its LevelBossData
    std::string LevelMasterID;   // ItemID of its LevelMasterData
    std::string RankRuleGroupID; // rule group of the simulated ranking rivals
    std::vector<int32_t> LevelTasks;
    std::vector<Reward> LevelRewards;
    std::string MapBadgeIconName;
    int32_t ChllengeAISectionCount = 0;
    std::vector<int32_t> SubLevels; // sub-level ids in play order
    float ExtraEarning = 0.0f;      // extra ratio a finished level adds to currency grants
    int32_t VarianTime = 0;
    int32_t VarianScore = 0;
    std::string AlAssetName;
    int32_t LevelOffLineMinute = 0;                 // idle reward period
    std::vector<std::string> LevelOffLineItemRange; // car ids allowed on the level's idle grids

    // Derived: the challenge score of the previous main level's last sub-level (0 for the first),
    // and of this level's last sub-level.
    int32_t LastLevelNodeScore = 0;
    int32_t CurLevelNodeScore = 0;
};
ZANDREL_RECORD(
    LevelData,
    (LevelID)(LevelName)(LevelIconName)(LevelMapIconName)(UnlockDesc)(WheelIcon)(LevelBossID)(LevelMasterID)(RankRuleGroupID)(LevelTasks)(LevelRewards)(MapBadgeIconName)(ChllengeAISectionCount)(SubLevels)(ExtraEarning)(VarianTime)(VarianScore)(AlAssetName)(LevelOffLineMinute)(LevelOffLineItemRange))

// One idle grid cell of a main level.
struct LevelOffLineGridData {
    int32_t itemID = 0;
    int32_t OwnLevelID = 0;
};
ZANDREL_RECORD(LevelOffLineGridData, (itemID)(OwnLevelID))

struct LevelDifficultyData {
    int32_t RequireTime = 0;
    float AddNomalEnemyHPRatio = 0.0f;
    float AddNomalEnemyAtkRatio = 0.0f;
    int32_t difficultyLevel = 0;
};
ZANDREL_RECORD(LevelDifficultyData, (RequireTime)(AddNomalEnemyHPRatio)(AddNomalEnemyAtkRatio)(difficultyLevel))

struct LevelFragDropRatioData {
    std::string FragID;
    float Ratio = 0.0f;
};
ZANDREL_RECORD(LevelFragDropRatioData, (FragID)(Ratio))

// One playable stage.
struct SubLevelData {
    int32_t LevelID = 0;
    int32_t ChallengeScore = 0; // score that clears the stage
    bool HasMaster = false;
    int32_t HeartCost = 0;
    float AddtiveAIHPRatio = 0.0f;
    float MaxWeaponAddScoreRatio = 0.0f;
    int32_t ChllengeAISectionCount = 0;
    std::vector<LevelDifficultyData> LevelDifficulty;
    std::vector<std::string> BossModelPool;
    std::vector<std::string> BossGroupPool;
    std::string BossNavPoolID;
    Range EnemyLevelRange;
    Reward LevelReward; // reward of the first clear
    float AlRefreshWait = 0.0f;
    float AlRefreshInterval = 0.0f;
    LevelFragDropRatioData LevelFragDropRatio;

    // Derived: ChallengeScore of the previous entry of the table's sub-level list (0 for the first),
    // and the 1-based position in its main level's SubLevels (0 when no main level lists it).
    int32_t LastSubLevelScore = 0;
    int32_t OrderInMainLevel = 0;
};
ZANDREL_RECORD(
    SubLevelData,
    (LevelID)(ChallengeScore)(HasMaster)(HeartCost)(AddtiveAIHPRatio)(MaxWeaponAddScoreRatio)(ChllengeAISectionCount)(LevelDifficulty)(BossModelPool)(BossGroupPool)(BossNavPoolID)(EnemyLevelRange)(LevelReward)(AlRefreshWait)(AlRefreshInterval)(LevelFragDropRatio))

struct LevelBossData {
    std::string ItemID;
    std::string ItemName;
    std::string ItemShortName;
    std::string ItemIcon;
    std::string BossBgName;
    std::string ItemMainMenuSplash;
    std::string ItemSplash;
    std::string BossNameBlack;
    std::string BossNameWhite;
    std::string BossBadge;
    std::string EffectColor;
    std::string InGameBossBg1;
    std::string InGameBossBg2;
    std::string Slogan;
    std::string FailedOnBossDialogue;
    std::string Description;
    int32_t LevelBossScore = 0;
    int32_t EndlessLevelBossBaseScore = 0;
    std::vector<Reward> RewardItems;
};
ZANDREL_RECORD(
    LevelBossData,
    (ItemID)(ItemName)(ItemShortName)(ItemIcon)(BossBgName)(ItemMainMenuSplash)(ItemSplash)(BossNameBlack)(BossNameWhite)(BossBadge)(EffectColor)(InGameBossBg1)(InGameBossBg2)(Slogan)(FailedOnBossDialogue)(Description)(LevelBossScore)(EndlessLevelBossBaseScore)(RewardItems))

// The rival that holds a map level.
struct LevelMasterData {
    std::string ItemID;
    Engine::TimeSpan Duration; // period of the idle income
    std::vector<Reward> RewardItems;
    std::vector<Reward> RobRewardItems;
    Range RobbedRewardFactor;
    Range AIPlayerLevelRange;
    Range AICenterLauncherLevelRange;
    Range AITopLauncherLevelRange;
    Range AILeftLauncherLevelRange;
    Range AIRightLauncherLevelRange;
    Range AIArmorLevelRange;
    Range AttributeLevelRange;
    Range AIRobbedProbability; // times the rival robs the player
    Engine::TimeSpan FixedAIRobPlayerInterval;
    int32_t OnFixedTimeAIRobProbability = 0;
    int32_t ProtectProbability = 0; // percent
    Range AIAttackProbability;      // times the rival attacks the player
    Engine::TimeSpan FixedAIAttackPlayerInterval;
    int32_t OnFixedTimeAIAttackProbability = 0;
    int32_t AIAttackFailProbability = 0;   // percent
    std::vector<std::string> UpdateConfig; // MasterUpdateConfig ids
};
ZANDREL_RECORD(LevelMasterData,
               (
                   ItemID)(Duration)(RewardItems)(RobRewardItems)(RobbedRewardFactor)(AIPlayerLevelRange)(AICenterLauncherLevelRange)(AITopLauncherLevelRange)(AILeftLauncherLevelRange)(AIRightLauncherLevelRange)(AIArmorLevelRange)(AttributeLevelRange)(AIRobbedProbability)(FixedAIRobPlayerInterval)(OnFixedTimeAIRobProbability)(ProtectProbability)(AIAttackProbability)(FixedAIAttackPlayerInterval)(OnFixedTimeAIAttackProbability)(AIAttackFailProbability)(UpdateConfig))

// When a level's rival is replaced.
struct MasterUpdateConfig {
    std::string ItemID;
    Engine::TimeSpan Duration;
};
ZANDREL_RECORD(MasterUpdateConfig, (ItemID)(Duration))

// The endless mode (only the table's first entry is used).
struct EndlessPlayData {
    int32_t DailyTime = 0;                     // plays per day
    int32_t SpendHeart = 0;                    // hearts per play
    std::vector<std::string> BossData;         // EndlessBossData ids, from the start
    std::vector<std::string> ModelGroupData;   // road scenery groups, repeated in a cycle
    std::vector<std::string> ElementGroupData; // road element styles, one per boss
    int32_t EndlessMoveScorePerUnit = 0;
    float EndlessHpBaseRatio = 0.0f;
    float EndlessDamageBaseRatio = 0.0f;
    float EndlessAlRefreshWait = 0.0f;
    float EndlessBossLoopDistance = 0.0f;
};
ZANDREL_RECORD(
    EndlessPlayData,
    (DailyTime)(SpendHeart)(BossData)(ModelGroupData)(ElementGroupData)(EndlessMoveScorePerUnit)(EndlessHpBaseRatio)(EndlessDamageBaseRatio)(EndlessAlRefreshWait)(EndlessBossLoopDistance))

// One step of the endless score reward track. Order is also the reward's claim bit in the player's
// 32-bit claim flag, so the table accepts orders 0 to 31 only.
struct EndlessRewardData {
    static constexpr int32_t MaxOrder = 31;

    int32_t Order = 0;
    int32_t Score = 0;
    Corvane::Zandrel::Reward Reward;
};
ZANDREL_RECORD(EndlessRewardData, (Order)(Score)(Reward))

struct EndlessBossData {
    std::string ItemID;
    std::string BossDataID; // LevelBossData id
    float Distance = 0.0f;
    std::vector<std::string> BossModelPool;
    std::vector<std::string> BossGroupPool;
    std::string BossNavPoolID;
};
ZANDREL_RECORD(EndlessBossData, (ItemID)(BossDataID)(Distance)(BossModelPool)(BossGroupPool)(BossNavPoolID))

// The road of one sub-level (LevelID is a sub-level id).
struct LevelChunkData {
    int32_t LevelID = 0;
    std::vector<std::string> NomalChunkPools;
    float AddtiveDistance = 0.0f;
    std::string AddtiveChunkPool;
    std::string BossChunkPool;
    std::string MasterChunkPool;
};
ZANDREL_RECORD(LevelChunkData,
               (LevelID)(NomalChunkPools)(AddtiveDistance)(AddtiveChunkPool)(BossChunkPool)(MasterChunkPool))

struct ChunkPoolData {
    std::string ItemID;
    std::vector<std::string> ModelGroups; // ChunkModelGroupData ids
    std::vector<std::string> ElementStyles;
    std::vector<float> ChangeDistance;
};
ZANDREL_RECORD(ChunkPoolData, (ItemID)(ModelGroups)(ElementStyles)(ChangeDistance))

// A group of road models with a weight per style.
struct ChunkModelGroupData {
    std::string ItemID;
    std::vector<std::string> ModelStyles;
    std::vector<float> StyleRandomWeight; // one per style
    std::string GameScene;
    // Derived: running sums of StyleRandomWeight.
    std::vector<float> ValidWeightList;

    // Fills ValidWeightList from StyleRandomWeight.
    void BuildValidWeightList();
    // A style drawn by weight: the only style without a draw; otherwise StyleForDraw of a uniform
    // draw from 0 to the total weight (Corvane::RandomUtility). Empty when the group has no style.
    std::string GetRandomStyle() const;
    // The style of the first running sum >= draw; the first style when none is (or when the weights
    // are missing). Empty when the group has no style.
    std::string StyleForDraw(float draw) const;
};
ZANDREL_RECORD(ChunkModelGroupData, (ItemID)(ModelStyles)(StyleRandomWeight)(GameScene))

struct LevelDataContainer {
    std::vector<LevelData> LevelItems;
    std::vector<LevelOffLineGridData> LevelOffLineGridItems;
    std::vector<SubLevelData> SubLevelItems;
    std::vector<LevelBossData> LevelBossItems;
    std::vector<LevelMasterData> LevelMasterItems;
    std::vector<EndlessPlayData> EndlessPlayItems;
    std::vector<EndlessRewardData> EndlessRewardItems;
    std::vector<EndlessBossData> EndlessBossItems;
    std::vector<LevelChunkData> LevelChunkItems;
    std::vector<ChunkPoolData> ChunkPoolItems;
    std::vector<ChunkModelGroupData> ModelGroupItems;
    std::vector<MasterUpdateConfig> MasterUpdateConfigs;
};
ZANDREL_RECORD(
    LevelDataContainer,
    (LevelItems)(LevelOffLineGridItems)(SubLevelItems)(LevelBossItems)(LevelMasterItems)(EndlessPlayItems)(EndlessRewardItems)(EndlessBossItems)(LevelChunkItems)(ChunkPoolItems)(ModelGroupItems)(MasterUpdateConfigs))

struct LevelDataTable {
    using Container = LevelDataContainer;
    static constexpr const char* Path = "Common/LevelData";
    std::shared_ptr<LevelDataContainer> table;

    int32_t minGameLevel = 0; // LevelID of the first and the last sub-level of the table
    int32_t maxGameLevel = 0;
    RecordIndex<int32_t, SubLevelData> subLevelDataDic;
    RecordIndex<int32_t, LevelData> levelDataDictionary;
    RecordIndex<int32_t, LevelData> subRequireLevelDataDic; // sub-level id -> its main level
    RecordIndex<int32_t, LevelOffLineGridData> levelOffLineGridDataDic;
    RecordIndex<std::string, LevelBossData> levelBossDataDictionary;
    RecordIndex<std::string, LevelMasterData> levelMasterDataDictionary;
    std::shared_ptr<EndlessPlayData> endlessPlayData;
    RecordIndex<int32_t, EndlessRewardData> endlessRewardDataDic; // by Order, ascending
    RecordIndex<std::string, EndlessBossData> endlessBossDataDic;
    RecordIndex<std::string, MasterUpdateConfig> masterUpdateConfigDic;
    RecordIndex<int32_t, LevelChunkData> levelChunkDataDictionary;
    RecordIndex<std::string, ChunkPoolData> chunkPoolDictionary;
    RecordIndex<std::string, ChunkModelGroupData> chunkModelGroupDic;

    // Indexes the table and writes the derived fields; sorts EndlessRewardItems by Order. Refuses a
    // repeated key, an empty SubLevelItems or EndlessPlayItems, a main level naming a sub-level the
    // table lacks, and an endless reward order outside 0..31.
    bool Build(std::shared_ptr<LevelDataContainer> loaded, std::string& error);
};

} // namespace Corvane::Zandrel
