#pragma once
// Lane patterns of computer-driven cars: a template is a timed sequence of target roads (its steps
// are filled in by the lane navigation); BossNavTemplateConfig keeps the bosses' templates in
// pools by id, and the level controller takes the pool its sub-level names.
#include <memory>
#include <string>
#include <vector>

struct AiNavTemplate {
    std::string name;
};

struct BossNavTemplateConfig {
    struct BossNavTemplatePool {
        std::string poolID;
        std::vector<std::shared_ptr<AiNavTemplate>> templates;
    };
    std::vector<BossNavTemplatePool> templatePools;
};
