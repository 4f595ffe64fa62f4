// JSON hooks of the records that screen item models use.
#include "gamedata/tables/ScreenItemRecords.h"

#include "gamedata/tables/RecordReader.h"

namespace Corvane::Zandrel {

ZANDREL_RECORD_JSON(BattleRewardData)
ZANDREL_RECORD_JSON(CollectMissionGroupData)
ZANDREL_RECORD_JSON(MasterPartialItemData)
ZANDREL_RECORD_JSON(PlayerLevelData)

} // namespace Corvane::Zandrel
