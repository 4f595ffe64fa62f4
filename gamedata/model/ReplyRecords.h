#pragma once
// The records exchanged with the game requests: arguments (LevelEndMessage, ...) and replies
// (RewardReplyMessage, ...). Plain classes with public fields in declaration order; lists and
// dictionaries start empty, everything else at its zero value. In-process they are handed over as
// shared objects; on a message buffer each travels as a BSON document whose keys are the field names.
// Dictionaries keyed by an enum are written as objects keyed by the member name (a number is read too).
#include <cstdint>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/TimeSpan.h"
#include "gamedata/model/Enums.h"
#include "gamedata/model/Reward.h"

namespace Corvane::Zandrel {

// One item collected in a run.
class LevelCollectItemMessage {
public:
    std::string itemID;
    Corvane::Zandrel::ItemType ItemType = Corvane::Zandrel::ItemType::None;
    int32_t count = 0;
};

// What the settlement of a run sends with EndStoryLevel.
class LevelEndMessage {
public:
    int32_t battleWinType = 0; // BattleWinType bits
    bool isSuccess = false;
    LevelStarNumber starNumber = LevelStarNumber::None;
    std::map<KPIType, int32_t> valueDictionary; // the KPI values of the run
    int32_t score = 0;
    int32_t collectRuble = 0;
    int32_t collectDiamond = 0;
    int32_t collectExprience = 0;
    std::vector<LevelCollectItemMessage> levelCollectItems;
};

// Reply of EndStoryLevel.
class LevelEndReplyMessage {
public:
    StartLevelType startLevelType = StartLevelType::None;
    std::vector<Reward> rewards;
    int32_t battleWinType = 0;
};

// The start props chosen on the start-prop screen.
class GameStartPropMessage {
public:
    std::vector<std::string> propIDList;
};

// Reply of ViewAd.
class ViewAdReplyMessage {
public:
    AdCategory Category = AdCategory(0);
    std::vector<Reward> EntryList;
};

// Replies of ClaimDailyReward, OpenWingmanBox, ClaimSubLevelReward, OpenCarBox and the
// challenge-mission reward.
class RewardReplyMessage {
public:
    Corvane::Zandrel::GachaboxType GachaboxType = Corvane::Zandrel::GachaboxType::None;
    std::vector<Reward> Rewards;
};

// Replies of LuckSpin and OpenGachabox; argument and reply of DelayAddGachaboxReward.
class GachaboxReplyMessage {
public:
    GachaboxType Type = GachaboxType::None;
    Corvane::Zandrel::ItemType ItemType = Corvane::Zandrel::ItemType::None;
    std::string ItemID;
    int32_t Amount = 0;
};

// Reply of GetFreeGachaboxCountdown.
class FreeGachaboxCountdownMessage {
public:
    GachaboxType FreeType = GachaboxType::None;
    bool HasCountdown = false;
    Engine::TimeSpan Countdown;
};

// One entry of a ranking list.
class PlayerRankInfo {
public:
    int64_t instanceId = 0;
    std::string itemIcon;
    std::string itemName;
    int32_t level = 0;
    int32_t bestScore = 0;
    int32_t isRankUp = 0;
};

class RankReplyMessage {
public:
    std::vector<PlayerRankInfo> rankList;
};

class ReturnRewardReplyMessage {
public:
    class ReturnRewardInfo {
    public:
        ItemType ExcessItemType = ItemType::None;
        std::string ExcessItemID;
        CurrencyType ReturnCurrencyType = CurrencyType::Gold;
        int32_t CurrencyAmount = 0;
    };
    std::vector<ReturnRewardInfo> ReturnRewards;
};

class LevelMasterHintReplyAIPlayerInfo {
public:
    std::string name;
    std::string headIconName;
    std::vector<Reward> robbedRewards;
};

class LevelMasterHintReplyMessage {
public:
    int32_t levelID = 0;
    std::map<LevelOperation, std::vector<LevelMasterHintReplyAIPlayerInfo>> AIPlayerOperationDic;
};

// Argument of the service-mail request of online play.
class ServiceMailMessage {
public:
    std::string content;
    std::string contact;
};

// Argument of the system-event push of online play.
class SystemEventMessage {
public:
    SystemEventType type = SystemEventType(0);
    std::string args;
};

#define ZANDREL_REPLY_RECORDS(X)                                                                                       \
    X(LevelCollectItemMessage)                                                                                         \
    X(LevelEndMessage)                                                                                                 \
    X(LevelEndReplyMessage)                                                                                            \
    X(GameStartPropMessage)                                                                                            \
    X(ViewAdReplyMessage)                                                                                              \
    X(RewardReplyMessage)                                                                                              \
    X(GachaboxReplyMessage)                                                                                            \
    X(FreeGachaboxCountdownMessage)                                                                                    \
    X(PlayerRankInfo)                                                                                                  \
    X(RankReplyMessage)                                                                                                \
    X(ReturnRewardReplyMessage::ReturnRewardInfo)                                                                      \
    X(ReturnRewardReplyMessage)                                                                                        \
    X(LevelMasterHintReplyAIPlayerInfo)                                                                                \
    X(LevelMasterHintReplyMessage)                                                                                     \
    X(ServiceMailMessage)                                                                                              \
    X(SystemEventMessage)

// JSON (and so BSON) by field name; members absent or null keep their defaults.
#define ZANDREL_REPLY_RECORD_JSON_DECL(T)                                                                              \
    void to_json(nlohmann::json& j, const T& value);                                                                   \
    void from_json(const nlohmann::json& j, T& value);
ZANDREL_REPLY_RECORDS(ZANDREL_REPLY_RECORD_JSON_DECL)
#undef ZANDREL_REPLY_RECORD_JSON_DECL

} // namespace Corvane::Zandrel
