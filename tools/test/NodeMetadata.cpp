/*
 * Writes a node as a JSON object with its type name and only the record that its type selects.
 */
#include "tools/test/NodeMetadata.h"

#include <nlohmann/json.hpp>

namespace Test {

std::string NodeMetadata::GetJson() const
{
    // The ordered form keeps keys in insertion order. A BossLevel with index 3 and starNumber 2
    // gives {"type":"BossLevel","data":{"index":3,"starNumber":2}}.
    nlohmann::ordered_json data;
    switch (type) {
    case MetadataType::Level:
        data["index"] = levelData.index;
        break;
    case MetadataType::BossLevel:
        data["index"] = bossLevelData.index;
        data["starNumber"] = bossLevelData.starNumber;
        break;
    case MetadataType::Fx:
        data["fxName"] = fxData.fxName;
        data["duration"] = fxData.duration;
        break;
    }
    nlohmann::ordered_json j;
    j["type"] = std::string(Engine::EnumName(type));
    j["data"] = data;
    return j.dump();
}

} // namespace Test
