#pragma once
// Boss data assets: BossLauncherGroupConfig keeps the bosses' weapon sets, found by group id (the
// sub-levels and endless zones name a pool of ids). AIBase and BossEnemyConfig are kept for the
// saved assets that carry them; no behaviour reads them.
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/reflection/Enum.h"
#include "engine/reflection/IReflectable.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct LauncherNameGroupConfig;
class PlayerController;

class BossLauncherGroupConfig : public Engine::IReflectable {
public:
    ZANDREL_OBJECT(BossLauncherGroupConfig)
    std::vector<std::shared_ptr<LauncherNameGroupConfig>> launcherGroupPools;
    // Group id to group, built at the first look-up (ids are unique within an asset).
    std::map<std::string, std::shared_ptr<LauncherNameGroupConfig>> launcherGroupDic;

    // The group of that id, or null.
    std::shared_ptr<LauncherNameGroupConfig> GetBossLauncherGroup(const std::string& groupID);

private:
    bool built_ = false;
};

// A component holding the player car; nothing derives from it.
class AIBase : public Engine::Cloneable<AIBase, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(AIBase)
    Engine::Ref<PlayerController> Player;
};

ZANDREL_ENUM(BossAttackPattern, int32_t, (Normal, 0)(Rush, 1)(Barrage, 2))

// Attack-pattern data of a boss.
struct BossEnemyConfig {
    ZANDREL_TYPE(BossEnemyConfig)
    struct AttackConfig {
        ZANDREL_TYPE(AttackConfig)
        BossAttackPattern pattern = BossAttackPattern::Normal;
        float duration = 0.0f;
    };
    std::vector<AttackConfig> attackConfigs;
};
