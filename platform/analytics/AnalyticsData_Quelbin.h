/*
 * Plain data records grouped in one class that serves as a namespace, with no behaviour of their
 * own. A record is filled by its caller, boxed as an Engine::Value and handed to AnalyticsManager;
 * AnalyticsEvent then reads its type name and its reflected fields through the type table that
 * ZANDREL_TYPE ties it to. Numbers start at 0 and texts start empty, so a field left unset still
 * goes out as a label. Renaming a record or a field, or changing the field order, therefore
 * changes what the SDK receives.
 */
#pragma once
// AnalyticsData_Quelbin: the partner's event catalogue. Each nested record is an event named by
// the record (the C++ name register_ is the event "register"), its fields, in order, the labels.
// The game sends none of them yet; AnalyticDamage is also where the player car keeps the damage it takes.
#include <cstdint>
#include <string>

#include "engine/reflection/IReflectable.h"

class AnalyticsData_Quelbin {
public:
    // The underscore is there because register is a C++ keyword; the event name comes from the
    // reflected full name, so that has to end in "register" for the event to be called so.
    struct register_ {
        ZANDREL_TYPE(register_)
        std::string method;
        std::string status;
    };
    struct qv_log_in {
        ZANDREL_TYPE(qv_log_in)
        std::string method;
        std::string status;
        int32_t total_days = 0;
    };
    struct qv_levelup {
        ZANDREL_TYPE(qv_levelup)
        int32_t lev = 0;
        // A number here, while the other records with a method field hold it as text.
        int32_t method = 0;
        int32_t aflev = 0;
    };
    struct qv_init_info {
        ZANDREL_TYPE(qv_init_info)
        std::string coin_type;
        int32_t coin_left = 0;
    };
    // PostEvent keeps one event per type, so two gains posted before the same SendAll leave just
    // the later one; SendEvent forwards both.
    struct qv_get_coins {
        ZANDREL_TYPE(qv_get_coins)
        std::string coin_type;
        int32_t coin_num = 0;
        std::string method;
        int32_t coin_left = 0;
    };
    // The fields of qv_get_coins in the same order, with reason added at the end.
    struct qv_cost_coins {
        ZANDREL_TYPE(qv_cost_coins)
        std::string coin_type;
        int32_t coin_num = 0;
        std::string method;
        int32_t coin_left = 0;
        std::string reason;
    };
    struct qv_get_item {
        ZANDREL_TYPE(qv_get_item)
        std::string item_type;
        std::string item_name;
        int32_t item_num = 0;
        std::string method;
    };
    // Mirrors qv_get_item in the same way, again with reason last.
    struct qv_cost_item {
        ZANDREL_TYPE(qv_cost_item)
        std::string item_type;
        std::string item_name;
        int32_t item_num = 0;
        std::string method;
        std::string reason;
    };
    struct qv_shoptrade {
        ZANDREL_TYPE(qv_shoptrade)
        std::string item_type;
        std::string item_name;
        int32_t item_num = 0;
        std::string coin_type;
        int32_t coin_num = 0;
    };
    struct qv_start_play {
        ZANDREL_TYPE(qv_start_play)
        std::string ectype_type;
        int32_t ectype_id = 0;
        std::string ectype_name;
        std::string ranking;
    };
    // Opens with the same four fields as qv_start_play, so a start and its end can be matched on
    // them.
    struct qv_end_play {
        ZANDREL_TYPE(qv_end_play)
        std::string ectype_type;
        int32_t ectype_id = 0;
        std::string ectype_name;
        std::string ranking;
        int32_t duration = 0;
        std::string result;
        int32_t distance = 0;
        int32_t damage = 0;
        int32_t exp = 0;
    };
    struct qv_guide {
        ZANDREL_TYPE(qv_guide)
        std::string guide_type;
        int32_t guide_id = 0;
        std::string guide_name;
    };
    struct Master_Defence {
        ZANDREL_TYPE(Master_Defence)
        int32_t ectype_id = 0;
        std::string ectype_name;
        int32_t times = 0;
        int32_t success = 0;
        int32_t defeat = 0;
        int32_t duration = 0;
    };
    struct Hurt_Block {
        ZANDREL_TYPE(Hurt_Block)
        std::string block_name;
        int32_t damage = 0;
    };
    struct Death_Method {
        ZANDREL_TYPE(Death_Method)
        std::string enemy_name;
    };
    struct reputation {
        ZANDREL_TYPE(reputation)
        int32_t score = 0;
    };
    struct lve {
        ZANDREL_TYPE(lve)
        int32_t level = 0;
    };
    struct UpgradeOffice {
        // Capitalised, unlike level in lve; label names are case-sensitive text, so the two stay
        // distinct.
        ZANDREL_TYPE(UpgradeOffice)
        int32_t Level = 0;
    };
    struct car_upgrade {
        ZANDREL_TYPE(car_upgrade)
        std::string upgrade_type;
        std::string upgrade_item;
        int32_t aflev = 0;
    };
    struct equipment_upgrade {
        ZANDREL_TYPE(equipment_upgrade)
        std::string equipment_name;
        int32_t aflev = 0;
    };
    struct sign_reward {
        ZANDREL_TYPE(sign_reward)
        std::string award_name;
        int32_t award_num = 0;
        std::string type;
        int32_t days = 0;
    };
    struct task_reward {
        ZANDREL_TYPE(task_reward)
        std::string award_name;
        int32_t award_num = 0;
        // An integer in spite of its name, so its label is the number as text.
        int32_t task_name = 0;
    };
    struct turntable_reward {
        ZANDREL_TYPE(turntable_reward)
        std::string award_name;
        int32_t award_num = 0;
    };
    // Default values mean an empty senderName and 0 damagePoint, the state before a hit is stored.
    struct AnalyticDamage {
        ZANDREL_TYPE(AnalyticDamage)
        std::string senderName;
        int32_t damagePoint = 0;
    };
};
