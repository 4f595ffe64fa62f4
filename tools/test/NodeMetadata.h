#pragma once
// Test metadata of a map node: its type and one record per type; the JSON text holds the record of
// the node's type.
#include "engine/reflection/Enum.h"

#include <cstdint>
#include <string>

namespace Test {

ZANDREL_ENUM(MetadataType, int32_t, (Level, 0)(BossLevel, 1)(Fx, 2))

struct LevelData {
    int32_t index = 0;
};
struct BossLevelData {
    int32_t index = 0;
    int32_t starNumber = 0;
};
struct FxData {
    std::string fxName;
    float duration = 0;
};

class NodeMetadata {
public:
    MetadataType type = MetadataType::Level;
    LevelData levelData;
    BossLevelData bossLevelData;
    FxData fxData;

    std::string GetJson() const;
};

} // namespace Test
