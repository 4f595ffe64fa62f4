#pragma once
// FakePlayerItem: a generated ranking rival that the state document keeps for the game server.
// Never synchronised; saved by its public properties (the fields below, under their names).
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "engine/reflection/IReflectable.h"

namespace Corvane::Zandrel {

class FakePlayerItem {
public:
    ZANDREL_TYPE(FakePlayerItem)

    int64_t InstanceId = 0;
    std::optional<std::string> ItemIcon; // null until drawn
    std::optional<std::string> ItemName;
    int32_t Level = 0;
    int32_t LevelBestScore = 0;
    int32_t BestScore = 0;
    int32_t LastRank = 0;

    bool operator==(const FakePlayerItem&) const = default;
};

void to_json(nlohmann::json& j, const FakePlayerItem& value);
void from_json(const nlohmann::json& j, FakePlayerItem& value);

} // namespace Corvane::Zandrel
