/*
 * Defines the JSON hooks that ReplyRecords.h declares through ZANDREL_REPLY_RECORDS, so a new
 * record has to be added to both lists. A field missing from its line here is neither written nor
 * read, and nothing reports it. Renaming a field renames its key and so breaks data already stored
 * or sent under the old one.
 */
#include "gamedata/model/ReplyRecords.h"

#include "gamedata/model/RecordJson.h"

namespace Corvane::Zandrel {

// Each record's fields, named as they travel, in declaration order.
#define F(field) RecordJson::Field(#field, &Rec::field)

// F(itemID) becomes Field("itemID", &Rec::itemID), with Rec being LevelCollectItemMessage inside
// the generated function. In the lists below, valueDictionary and AIPlayerOperationDic take the
// enum-keyed path.
ZANDREL_RECORD_FIELDS(LevelCollectItemMessage, F(itemID), F(ItemType), F(count))
ZANDREL_RECORD_FIELDS(LevelEndMessage, F(battleWinType), F(isSuccess), F(starNumber), F(valueDictionary), F(score),
                      F(collectRuble), F(collectDiamond), F(collectExprience), F(levelCollectItems))
ZANDREL_RECORD_FIELDS(LevelEndReplyMessage, F(startLevelType), F(rewards), F(battleWinType))
ZANDREL_RECORD_FIELDS(GameStartPropMessage, F(propIDList))
ZANDREL_RECORD_FIELDS(ViewAdReplyMessage, F(Category), F(EntryList))
ZANDREL_RECORD_FIELDS(RewardReplyMessage, F(GachaboxType), F(Rewards))
ZANDREL_RECORD_FIELDS(GachaboxReplyMessage, F(Type), F(ItemType), F(ItemID), F(Amount))
ZANDREL_RECORD_FIELDS(FreeGachaboxCountdownMessage, F(FreeType), F(HasCountdown), F(Countdown))
ZANDREL_RECORD_FIELDS(PlayerRankInfo, F(instanceId), F(itemIcon), F(itemName), F(level), F(bestScore), F(isRankUp))
ZANDREL_RECORD_FIELDS(RankReplyMessage, F(rankList))
ZANDREL_RECORD_FIELDS(ReturnRewardReplyMessage::ReturnRewardInfo, F(ExcessItemType), F(ExcessItemID),
                      F(ReturnCurrencyType), F(CurrencyAmount))
ZANDREL_RECORD_FIELDS(ReturnRewardReplyMessage, F(ReturnRewards))
ZANDREL_RECORD_FIELDS(LevelMasterHintReplyAIPlayerInfo, F(name), F(headIconName), F(robbedRewards))
ZANDREL_RECORD_FIELDS(LevelMasterHintReplyMessage, F(levelID), F(AIPlayerOperationDic))
ZANDREL_RECORD_FIELDS(ServiceMailMessage, F(content), F(contact))
ZANDREL_RECORD_FIELDS(SystemEventMessage, F(type), F(args))

#undef F

} // namespace Corvane::Zandrel
