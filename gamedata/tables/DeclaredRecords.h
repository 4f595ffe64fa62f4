/*
 * Declares plain data structs and gives each one a macro listing its members for the shared record
 * reader. When a file is read as JSON, a member absent from the text keeps the initialiser written
 * here, so changing a default changes what incomplete rows mean. The container structs wrap a
 * vector to match a file's root object; they have no path, index or Build step, unlike EnemyTable,
 * so finding a row means scanning and duplicate ids are all kept. A member that is added or
 * renamed must be changed in its macro list too.
 */
#pragma once
// Records that belong to tables this game does not ship or read: achievements, avatar and ladder
// missions, mail templates, pick-ups, revive prices, attribute names, unlock ways, equipment, fixed
// rewards, hints, language sheets and a few level tuning records. They are declared so that their
// files can be read and written with the one record reader should a tool need them; the game itself
// has no user of them.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/TimeSpan.h"
#include "engine/reflection/Enum.h"
#include "gamedata/model/Enums.h"
#include "gamedata/model/ItemReferenceData.h"
#include "gamedata/model/Payment.h"
#include "gamedata/model/Range.h"
#include "gamedata/model/Reward.h"
#include "gamedata/tables/EnemyContainer.h"
#include "gamedata/tables/ItemRecord.h"
#include "gamedata/tables/MissionContainer.h"
#include "gamedata/tables/ModelRecordFields.h"
#include "gamedata/tables/RecordFields.h"
#include "gamedata/tables/TableColumns.h"
#include "gamedata/text/TranslationTables.h"

namespace Corvane::Zandrel {

struct AchievementMissionData {
    int32_t MissionID = 0;
    std::string AchievmentName;
    std::string Description;
    int32_t MaxLevel = 0;
    // JSON gives enumerations by member name, and an unknown name fails the whole file, not just
    // this row. The export is marked to leave KPIType values unchecked (see IgnoreEnumValidation),
    // so a wrong name can get as far as the decoder.
    KPIType Type = KPIType::None;
    int32_t InitialValue = 0;
    // Targets are 64-bit, so 3000000000 fits here, while InitialValue and the avatar mission's
    // TargetValue are 32-bit and end at 2147483647. Nothing ties the length of this column,
    // ActivityScores or RewardIDList to MaxLevel, so check the size before indexing by level.
    ListDataColumn<int64_t> TargetValues;
    ListDataColumn<int32_t> ActivityScores;
    std::vector<Reward> RewardIDList;
    std::string GotoWayItemID;
};
ZANDREL_RECORD(
    AchievementMissionData,
    (MissionID)(AchievmentName)(Description)(MaxLevel)(Type)(InitialValue)(TargetValues)(ActivityScores)(RewardIDList)(GotoWayItemID))

struct AvatarMissionData {
    int32_t MissionID = 0;
    std::string AchievmentName;
    std::string Description;
    KPIType Type = KPIType::None;
    int32_t InitialValue = 0;
    int32_t TargetValue = 0;
    // Stored separately from TargetValue and not derived from it: changing one leaves the other as
    // it was, and if left out it is 0, not TargetValue.
    int32_t DisPlayTargetValue = 0;
};
ZANDREL_RECORD(AvatarMissionData,
               (MissionID)(AchievmentName)(Description)(Type)(InitialValue)(TargetValue)(DisPlayTargetValue))

struct DailyMissionData {
    int32_t MissionID = 0;
    // The default is a real kind, not a None value, so a row that leaves this out cannot be told
    // from one that says Game.
    DailyMissionType MissionType = DailyMissionType::Game;
    std::string Description;
    KPIType Type = KPIType::None;
    int32_t TargetValue = 0;
    int32_t ActivityScore = 0;
    std::vector<Reward> Rewards;
    std::string GotoWayItemID;
};
ZANDREL_RECORD(DailyMissionData,
               (MissionID)(MissionType)(Description)(Type)(TargetValue)(ActivityScore)(Rewards)(GotoWayItemID))

struct ChallengeMissionData : MissionData {
    std::string Category;
    int32_t RefreshNewMissionTime = 0;
    int32_t PackageRefreshTime = 0;
    int32_t RequireDifficultyID = 0;
};
ZANDREL_DERIVED_RECORD(ChallengeMissionData, MissionData,
                       (Category)(RefreshNewMissionTime)(PackageRefreshTime)(RequireDifficultyID))

struct LevelTaskData {
    int32_t TaskID = 0;
    KPIType TaskType = KPIType::None;
    int32_t TaskTargetValue = 0;
    std::string TaskTypeIconName;
    std::string TaskTypeDescription;
};
ZANDREL_RECORD(LevelTaskData, (TaskID)(TaskType)(TaskTargetValue)(TaskTypeIconName)(TaskTypeDescription))

struct LadderGroupData {
    // The braces value-initialise the member; for an enumeration that means the value zero,
    // without naming an enumerator.
    LadderTournamentGroup Group{};
    std::string Name;
    std::string IconName;
    // A string, like LadderMissionData::MissionID, whereas achievement, avatar and daily missions
    // use integer ids. The two sorts cannot be compared without a conversion.
    std::string MissionID;
    ObjectDataColumn<std::string> RankRewardColumn; // reward id by rank
};
ZANDREL_RECORD(LadderGroupData, (Group)(Name)(IconName)(MissionID)(RankRewardColumn))

struct LadderMissionData {
    std::string MissionID;
    std::string Description;
    std::string TypeIconName;
    KPIType Type = KPIType::None;
    std::string TypeFormatDescription;
    int32_t TargetValue = 0;
    std::vector<Reward> Rewards;
};
ZANDREL_RECORD(LadderMissionData,
               (MissionID)(Description)(TypeIconName)(Type)(TypeFormatDescription)(TargetValue)(Rewards))

struct LadderRewardData {
    std::string RewardID;
    std::vector<Reward> Rewards;
};
ZANDREL_RECORD(LadderRewardData, (RewardID)(Rewards))

struct MailTemplateData {
    std::string TemplateID;
    MailType Type = MailType::System;
    MailContentType ContentType = MailContentType::RichText;
    MailExpireType ExpireType = MailExpireType::Never;
    // The record holds both a span and a date whatever ExpireType says, and nothing here clears
    // the one that does not apply. Look at ExpireType first; by default it is Never.
    Engine::TimeSpan ExpireTimeSpan;
    Engine::DateTime ExpireDateTime;
    std::string Title;
    std::string Content;
    std::vector<Reward> Rewards;
};
ZANDREL_RECORD(MailTemplateData,
               (TemplateID)(Type)(ContentType)(ExpireType)(ExpireTimeSpan)(ExpireDateTime)(Title)(Content)(Rewards))

struct PickUpItemData : ItemRecord {
    std::string IconName;
    std::string Name;
    std::string Description;
    std::string AbilityType;
    // Unlike DecorateItemData, this type has no constructor that sets itemType, so the inherited
    // member starts with whatever ItemRecord gives it.
    float DefaultValue = 0.0f;
};
ZANDREL_DERIVED_RECORD(PickUpItemData, ItemRecord, (IconName)(Name)(Description)(AbilityType)(DefaultValue))

struct PickUpItemUpgradeData {
    std::string ItemID;
    int32_t MaxLevel = 0;
    // This column and CostColumn are separate lists whose sizes are not checked against MaxLevel
    // or each other. PaymentType is a single value, so all costs of the item share one currency.
    ListDataColumn<float> ValueColumn;
    CurrencyType PaymentType = CurrencyType::Gold;
    ListDataColumn<int32_t> CostColumn;
};
ZANDREL_RECORD(PickUpItemUpgradeData, (ItemID)(MaxLevel)(ValueColumn)(PaymentType)(CostColumn))

struct ReviveItemData {
    int32_t ItemID = 0;
    // ItemPayment() returns a reference to this member, not a copy. It dangles once the record is
    // destroyed, or moved when the ReviveItems vector that holds it grows.
    Payment GeneralItemPayment; // the revive price
    Payment IOSItemPayment;
    // The price in effect.
    const Payment& ItemPayment() const { return GeneralItemPayment; }
};
ZANDREL_RECORD(ReviveItemData, (ItemID)(GeneralItemPayment)(IOSItemPayment))

struct ReviveItemContainer {
    std::vector<ReviveItemData> ReviveItems;
};
ZANDREL_RECORD(ReviveItemContainer, (ReviveItems))

struct AttributeData {
    std::string AttributeID;
    std::string AttributeName;
    std::string AttributeDesc;
};
ZANDREL_RECORD(AttributeData, (AttributeID)(AttributeName)(AttributeDesc))

struct AttributeDataContainer {
    std::vector<AttributeData> AttributeItems;
};
ZANDREL_RECORD(AttributeDataContainer, (AttributeItems))

struct CurrencyUnlockData {
    std::string ItemID;
    // The member has the same name as its type and hides it inside the struct, so the type has to
    // be written with its full qualification.
    Corvane::Zandrel::CurrencyType CurrencyType = Corvane::Zandrel::CurrencyType::Gold;
    int32_t Count = 0;
};
ZANDREL_RECORD(CurrencyUnlockData, (ItemID)(CurrencyType)(Count))

struct UnlockWayDataContainer {
    std::vector<CurrencyUnlockData> CurrencyUnlockItems;
};
ZANDREL_RECORD(UnlockWayDataContainer, (CurrencyUnlockItems))

struct AdUnlockData {
    std::string ItemID;
    std::string AdvertisementID;
    int32_t times = 0;
};
ZANDREL_RECORD(AdUnlockData, (ItemID)(AdvertisementID)(times))

struct EnemyDataContainer {
    // Reuses the row type of EnemyContainer but carries no attribute rows, so AttributeItemIDs
    // cannot be resolved from this object alone. To DataManager the two containers are different
    // types: if a path is cached as EnemyContainer, loading it as this one logs a type mismatch
    // and returns null.
    std::vector<EnemyData> EnemyItems;
};
ZANDREL_RECORD(EnemyDataContainer, (EnemyItems))

struct FixedRewardData {
    std::string FixedID;
    std::vector<Reward> Rewards;
};
ZANDREL_RECORD(FixedRewardData, (FixedID)(Rewards))

struct RewardPool {
    std::string ItemID;
    std::string IconName;
    // Ids only, where FixedRewardData holds Reward values directly; a user of the pool has to look
    // each id up elsewhere.
    std::vector<std::string> IDs;
};
ZANDREL_RECORD(RewardPool, (ItemID)(IconName)(IDs))

struct MissionDifficultyData {
    int32_t ItemID = 0;
    Range LevelRange;
};
ZANDREL_RECORD(MissionDifficultyData, (ItemID)(LevelRange))

struct MissionNpcData {
    std::string NPCIconName;
};
ZANDREL_RECORD(MissionNpcData, (NPCIconName))

struct HintItemData {
    std::string AdventureHintTag;
    std::string LoadingTag;
    std::string WeaponComposeTag;
    std::string WeaponUpgradeTag;
    std::string WareHouseTag;
    std::string WareHouseTalkOnNoItemTag;
    std::string SkillCollocateTalkOnNoItemTag;
    std::string SkillUpgradeTalkOnNoItemTag;
    std::string WeaponComposeTalkOnNoItemTag;
    std::string AlchemyMessageBoxTag;
    std::string TelepoterToastMessage;
    std::string InGameCharacterSelectEmptyEquipShowText;
    std::string GameFailedMessageBoxAlchemyItemListEmptyHint;
    std::string GameFailedMessageBoxRuneItemListEmptyHint;
    std::string Tag;
    std::string Description;
};
ZANDREL_RECORD(HintItemData, (
                                 AdventureHintTag)(LoadingTag)(WeaponComposeTag)(WeaponUpgradeTag)(WareHouseTag)(WareHouseTalkOnNoItemTag)(SkillCollocateTalkOnNoItemTag)(SkillUpgradeTalkOnNoItemTag)(WeaponComposeTalkOnNoItemTag)(AlchemyMessageBoxTag)(TelepoterToastMessage)(InGameCharacterSelectEmptyEquipShowText)(GameFailedMessageBoxAlchemyItemListEmptyHint)(GameFailedMessageBoxRuneItemListEmptyHint)(Tag)(Description))

struct HintTextItemData {
    std::string ItemText;
};
ZANDREL_RECORD(HintTextItemData, (ItemText))

struct SceneLoadTipsItemData {
    std::string tipsText;
};
ZANDREL_RECORD(SceneLoadTipsItemData, (tipsText))

// One localisation sheet per part of the game.
struct LanguageContainer {
    // The sheets stay separate lists: a key present in two of them is neither merged nor reported
    // here, so a lookup has to choose its sheet.
    std::vector<Translation> Menu;
    std::vector<Translation> Game;
    std::vector<Translation> Tutorial;
    std::vector<Translation> Hint;
    std::vector<Translation> Enum;
    std::vector<Translation> Data;
    std::vector<Translation> Store;
    std::vector<Translation> Character;
    std::vector<Translation> Wingman;
    std::vector<Translation> HomeBuild;
    std::vector<Translation> DailyAndWeeklyMission;
};
ZANDREL_RECORD(LanguageContainer,
               (Menu)(Game)(Tutorial)(Hint)(Enum)(Data)(Store)(Character)(Wingman)(HomeBuild)(DailyAndWeeklyMission))

struct AnalyticsData {
    std::string EventID;
};
ZANDREL_RECORD(AnalyticsData, (EventID))

struct PlayerAvaterItemData {
    std::string iconName;
};
ZANDREL_RECORD(PlayerAvaterItemData, (iconName))

struct GamePropData {};
// With no members to list, the record uses the other macro; the trailing comma passes an empty
// second argument and must stay.
ZANDREL_RECORD_FIELDS(GamePropData, )

} // namespace Corvane::Zandrel

// ---- global namespace ----

// The kind of a piece of equipment; no table of this game names one.
ZANDREL_ENUM(EquipmentType, int32_t, (None, 0))

struct EquipmentData {
    std::string ItemID;
    ::EquipmentType EquipmentType = ::EquipmentType::None;
};
// Inside the struct the member EquipmentType hides the enumeration, hence the leading :: on its
// type. Being outside the namespace, this record is logged as "EquipmentData", without the
// "Corvane.Zandrel." prefix.
ZANDREL_RECORD(EquipmentData, (ItemID)(EquipmentType))

struct EquipmentContainer {
    std::vector<EquipmentData> EquipmentItems;
};
ZANDREL_RECORD(EquipmentContainer, (EquipmentItems))

struct GameDifficultyData {
    int32_t DifficultyLevel = 0;
    float RequireDistance = 0.0f;
    std::string DropID;
};
ZANDREL_RECORD(GameDifficultyData, (DifficultyLevel)(RequireDistance)(DropID))

struct EffectNameConfig {
    std::string MagnetEffect;
    std::string InvincibleSpeedUp;
    std::string ReviveInvincibleEffect;
};
ZANDREL_RECORD(EffectNameConfig, (MagnetEffect)(InvincibleSpeedUp)(ReviveInvincibleEffect))

struct EndlessGameData {};
ZANDREL_RECORD_FIELDS(EndlessGameData, )

// Player speeds of a custom level and how they grow with the difficulty.
struct CustomLevelSpeedConfig {
    struct LevelDifficultyRequireDistance {
        int32_t difficultyLevel = 0;
        float moveDistance = 0.0f;
    };
    struct LevelDifficultyRequireSpeedDelta {
        int32_t difficultyLevel = 0;
        float addSpeedValue = 0.0f;
    };

    float playerDefaultSpeed = 0.0f;
    // Left out of the text, this speed and the next are 0, not playerDefaultSpeed; no fallback is
    // applied here.
    float battleBoss_PlayerSpeed = 0.0f;
    float battleKing_PlayerSpeed = 0.0f;
    std::vector<LevelDifficultyRequireDistance> difficultyRequireDistanceDatas;
    std::vector<LevelDifficultyRequireSpeedDelta> difficultyRequireSpeedDeltaDatas;
    // Despite its name this is a vector, not a map: it keeps file order, may repeat a
    // difficultyLevel, and must be searched. Nothing keeps it in step with
    // difficultyRequireDistanceDatas, which has the same element type.
    std::vector<LevelDifficultyRequireDistance> difficultyRequireDistanceDic;
};
// The nested types are listed at namespace scope, so they need the outer name as a qualifier. Both
// come before the outer record, whose vectors hold them.
ZANDREL_RECORD(CustomLevelSpeedConfig::LevelDifficultyRequireDistance, (difficultyLevel)(moveDistance))
ZANDREL_RECORD(CustomLevelSpeedConfig::LevelDifficultyRequireSpeedDelta, (difficultyLevel)(addSpeedValue))
ZANDREL_RECORD(
    CustomLevelSpeedConfig,
    (playerDefaultSpeed)(battleBoss_PlayerSpeed)(battleKing_PlayerSpeed)(difficultyRequireDistanceDatas)(difficultyRequireSpeedDeltaDatas)(difficultyRequireDistanceDic))
