/*
 * Describes the game's analytics records for reflection: each entry ties one nested struct to its
 * text name and to the list of its fields. There is no logic here and no state of its own; the
 * work is done by the macro from the included record-fields header. A record's struct and its
 * entry here have to be changed together, since the fields are named one by one.
 */
#include "platform/analytics/AnalyticsData_Quelbin.h"

#include "engine/reflection/Type.h"
#include "platform/analytics/AnalyticsRecordFields.h"

using Q = AnalyticsData_Quelbin;

// The text name is the outer type, a plus sign and the nested type, the form .NET reflection uses
// for nested types. The struct is register_ because register is a reserved word in C++, while its
// text name keeps the plain word; the other entries use the same spelling in both places. Field
// names are case-sensitive and not uniform: lve has level, UpgradeOffice has Level, and
// AnalyticDamage uses senderName where other records use underscores.
ZANDREL_ANALYTICS_NESTED_RECORD(Q::register_, "AnalyticsData_Quelbin+register", (method)(status))
ZANDREL_ANALYTICS_NESTED_RECORD(Q::qv_log_in, "AnalyticsData_Quelbin+qv_log_in", (method)(status)(total_days))
ZANDREL_ANALYTICS_NESTED_RECORD(Q::qv_levelup, "AnalyticsData_Quelbin+qv_levelup", (lev)(method)(aflev))
ZANDREL_ANALYTICS_NESTED_RECORD(Q::qv_init_info, "AnalyticsData_Quelbin+qv_init_info", (coin_type)(coin_left))
ZANDREL_ANALYTICS_NESTED_RECORD(Q::qv_get_coins, "AnalyticsData_Quelbin+qv_get_coins", (coin_type)(coin_num)(method)(coin_left))
ZANDREL_ANALYTICS_NESTED_RECORD(Q::qv_cost_coins, "AnalyticsData_Quelbin+qv_cost_coins", (coin_type)(coin_num)(method)(coin_left)(reason))
ZANDREL_ANALYTICS_NESTED_RECORD(Q::qv_get_item, "AnalyticsData_Quelbin+qv_get_item", (item_type)(item_name)(item_num)(method))
ZANDREL_ANALYTICS_NESTED_RECORD(Q::qv_cost_item, "AnalyticsData_Quelbin+qv_cost_item", (item_type)(item_name)(item_num)(method)(reason))
ZANDREL_ANALYTICS_NESTED_RECORD(Q::qv_shoptrade, "AnalyticsData_Quelbin+qv_shoptrade", (item_type)(item_name)(item_num)(coin_type)(coin_num))
ZANDREL_ANALYTICS_NESTED_RECORD(Q::qv_start_play, "AnalyticsData_Quelbin+qv_start_play", (ectype_type)(ectype_id)(ectype_name)(ranking))
ZANDREL_ANALYTICS_NESTED_RECORD(Q::qv_end_play, "AnalyticsData_Quelbin+qv_end_play", (ectype_type)(ectype_id)(ectype_name)(ranking)(duration)(result)(distance)(damage)(exp))
ZANDREL_ANALYTICS_NESTED_RECORD(Q::qv_guide, "AnalyticsData_Quelbin+qv_guide", (guide_type)(guide_id)(guide_name))
ZANDREL_ANALYTICS_NESTED_RECORD(Q::Master_Defence, "AnalyticsData_Quelbin+Master_Defence", (ectype_id)(ectype_name)(times)(success)(defeat)(duration))
ZANDREL_ANALYTICS_NESTED_RECORD(Q::Hurt_Block, "AnalyticsData_Quelbin+Hurt_Block", (block_name)(damage))
ZANDREL_ANALYTICS_NESTED_RECORD(Q::Death_Method, "AnalyticsData_Quelbin+Death_Method", (enemy_name))
ZANDREL_ANALYTICS_NESTED_RECORD(Q::reputation, "AnalyticsData_Quelbin+reputation", (score))
ZANDREL_ANALYTICS_NESTED_RECORD(Q::lve, "AnalyticsData_Quelbin+lve", (level))
ZANDREL_ANALYTICS_NESTED_RECORD(Q::UpgradeOffice, "AnalyticsData_Quelbin+UpgradeOffice", (Level))
ZANDREL_ANALYTICS_NESTED_RECORD(Q::car_upgrade, "AnalyticsData_Quelbin+car_upgrade", (upgrade_type)(upgrade_item)(aflev))
ZANDREL_ANALYTICS_NESTED_RECORD(Q::equipment_upgrade, "AnalyticsData_Quelbin+equipment_upgrade", (equipment_name)(aflev))
ZANDREL_ANALYTICS_NESTED_RECORD(Q::sign_reward, "AnalyticsData_Quelbin+sign_reward", (award_name)(award_num)(type)(days))
ZANDREL_ANALYTICS_NESTED_RECORD(Q::task_reward, "AnalyticsData_Quelbin+task_reward", (award_name)(award_num)(task_name))
ZANDREL_ANALYTICS_NESTED_RECORD(Q::turntable_reward, "AnalyticsData_Quelbin+turntable_reward", (award_name)(award_num))
ZANDREL_ANALYTICS_NESTED_RECORD(Q::AnalyticDamage, "AnalyticsData_Quelbin+AnalyticDamage", (senderName)(damagePoint))
