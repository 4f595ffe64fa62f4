/*
 * Registers the boss data types for reflection and finds a boss weapon set by its group id.
 */
#include "level/enemies/BossConfigs.h"

#include "engine/reflection/Type.h"
#include "level/player/PlayerController.h"
#include "level/weapons/LauncherConfigs.h"

// An asset the level controller holds by reference.
ZANDREL_REFLECT(BossLauncherGroupConfig) {}
ZANDREL_REFLECT(AIBase, Engine::MonoBehaviour)
{
    setting("Player", &AIBase::Player);
}

ZANDREL_REFLECT_STRUCT(BossEnemyConfig::AttackConfig)
{
    setting("pattern", &BossEnemyConfig::AttackConfig::pattern);
    setting("duration", &BossEnemyConfig::AttackConfig::duration);
}

ZANDREL_REFLECT_STRUCT(BossEnemyConfig)
{
    setting("attackConfigs", &BossEnemyConfig::attackConfigs);
}

std::shared_ptr<LauncherNameGroupConfig> BossLauncherGroupConfig::GetBossLauncherGroup(const std::string& groupID)
{
    if (!built_) {
        // Null entries are skipped. The dictionary is filled only once, so groups put into
        // launcherGroupPools after the first look-up are not found, and all groups have to be in
        // place before anyone asks.
        for (const auto& group : launcherGroupPools)
            if (group) launcherGroupDic.emplace(group->groupId, group);
        built_ = true;
    }
    const auto it = launcherGroupDic.find(groupID);
    return it == launcherGroupDic.end() ? nullptr : it->second;
}
