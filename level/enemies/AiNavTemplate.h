#pragma once
// Lane patterns of computer-driven cars: a template is a timed sequence of target roads;
// BossNavTemplateConfig keeps the bosses' templates in pools by id, and the level controller takes
// the pool its sub-level names.
#include "engine/reflection/IReflectable.h"
#include "level/road/RoadHelper.h"

#include <memory>
#include <string>
#include <vector>

// One step: the road to head for and how long, in seconds.
struct AiNavTemplateItemConfig {
    RoadNumberID roadID = RoadNumberID::Road1;
    float duration = 0.0f;
};

struct AiNavTemplate {
    std::string name;
    // The steps in order.
    std::vector<AiNavTemplateItemConfig> config;
};

struct BossNavTemplateConfig : public Engine::IReflectable {
    ZANDREL_OBJECT(BossNavTemplateConfig)
    struct BossNavTemplatePool {
        std::string poolID;
        std::vector<std::shared_ptr<AiNavTemplate>> templates;
    };
    std::vector<BossNavTemplatePool> templatePools;
};
