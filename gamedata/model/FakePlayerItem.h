#pragma once
// FakePlayerItem: a generated ranking rival that the state document keeps for the game server.
// Never synchronised; saved by its public properties (the fields below, under their names).
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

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

    // The saved members, each under its name: the JSON hooks and the save writer read this list.
    static constexpr auto JsonFields()
    {
        using R = FakePlayerItem;
        return std::tuple{std::pair{std::string_view("InstanceId"), &R::InstanceId},
                          std::pair{std::string_view("ItemIcon"), &R::ItemIcon},
                          std::pair{std::string_view("ItemName"), &R::ItemName},
                          std::pair{std::string_view("Level"), &R::Level},
                          std::pair{std::string_view("LevelBestScore"), &R::LevelBestScore},
                          std::pair{std::string_view("BestScore"), &R::BestScore},
                          std::pair{std::string_view("LastRank"), &R::LastRank}};
    }

    bool operator==(const FakePlayerItem&) const = default;
};

void to_json(nlohmann::json& j, const FakePlayerItem& value);
void from_json(const nlohmann::json& j, FakePlayerItem& value);

} // namespace Corvane::Zandrel
