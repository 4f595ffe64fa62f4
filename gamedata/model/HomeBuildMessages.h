#pragma once
// The buildings of the idle home base as delta messages (DeltaMessage.h) in the inventory document,
// each also an IHomeBuildMessage (ItemID bit 0, Level bit 1): a plain building, the market (whose
// orders travel whole as a nested record) and the workshop.
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/reflection/IReflectable.h"
#include "gamedata/model/DeltaMessage.h"
#include "gamedata/model/IHomeBuildMessage.h"

namespace Corvane::Zandrel {

// One plain building (headquarters, garage, research, defence, radar station), keyed by its id.
class HomeBuildMessage : public DeltaMessage, public IHomeBuildMessage {
    ZANDREL_MESSAGE(HomeBuildMessage, (NullableString, ItemID, override)(int32_t, Level, override))
};

// The market, where valuable items are sold against orders.
class HomeMarketMessage : public DeltaMessage, public IHomeBuildMessage {
public:
    // The current orders: order i asks for the valuable item orders[i] and is open while bit i of
    // orderValidFlag is set. Compared by identity: a refresh assigns a new record so that it travels.
    class HomeMarketOrdersMessage {
    public:
        ZANDREL_TYPE(HomeMarketOrdersMessage)
        uint32_t orderValidFlag = 0;
        std::vector<std::string> orders;
    };

    ZANDREL_MESSAGE(HomeMarketMessage,
                    (NullableString, ItemID,
                     override)(int32_t, Level, override)(std::shared_ptr<HomeMarketOrdersMessage>, HomeMarketOrders)(
                        Engine::DateTime, NextRefreshOrderTime)(int32_t, CurItemCapacity))

    // Starts with an empty order record (no order open).
    HomeMarketMessage() : HomeMarketOrders_(std::make_shared<HomeMarketOrdersMessage>()) {}
};

void to_json(nlohmann::json& j, const HomeMarketMessage::HomeMarketOrdersMessage& value);
void from_json(const nlohmann::json& j, HomeMarketMessage::HomeMarketOrdersMessage& value);

// The workshop, which adds to a stock of rewards at intervals until the player collects it.
class HomeWorkshopMessage : public DeltaMessage, public IHomeBuildMessage {
    ZANDREL_MESSAGE(HomeWorkshopMessage, (NullableString, ItemID, override)(int32_t, Level, override)(
                                             Engine::DateTime, NextRewardTime)(int32_t, AccumulateRewardAmount))
};

} // namespace Corvane::Zandrel
