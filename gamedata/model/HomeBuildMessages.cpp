/*
 * Supplies the JSON hooks of the market's order record and the reflection entries of the building
 * messages. Each of the three concrete messages registers IHomeBuildMessage as implemented, which
 * ties its reflection entry to the shared ItemID and Level view.
 */
#include "gamedata/model/HomeBuildMessages.h"

#include "gamedata/model/DeltaMessageCodec.h"
#include "gamedata/model/ModelJson.h"

namespace Corvane::Zandrel {

void to_json(nlohmann::json& j, const HomeMarketMessage::HomeMarketOrdersMessage& value)
{
    j = nlohmann::json::object();
    // The mask and the list are only meaningful together: with orderValidFlag 5 (binary 101) and
    // three orders, orders 0 and 2 are open, so reordering the list alone would open different
    // ones.
    j["orderValidFlag"] = value.orderValidFlag;
    j["orders"] = value.orders;
}

void from_json(const nlohmann::json& j, HomeMarketMessage::HomeMarketOrdersMessage& value)
{
    ModelJson::ReadMember(j, "orderValidFlag", value.orderValidFlag);
    ModelJson::ReadMember(j, "orders", value.orders);
}

} // namespace Corvane::Zandrel

ZANDREL_REFLECT_INTERFACE(Corvane::Zandrel::IHomeBuildMessage)
{
    using I = Corvane::Zandrel::IHomeBuildMessage;
    // Registered as getter and setter pairs because the interface has no fields; the calls are
    // virtual and reach the concrete message's own property.
    prop("ItemID", &I::ItemID, &I::SetItemID);
    prop("Level", &I::Level, &I::SetLevel);
}

ZANDREL_REFLECT(Corvane::Zandrel::HomeMarketMessage::HomeMarketOrdersMessage)
{
    using R = Corvane::Zandrel::HomeMarketMessage::HomeMarketOrdersMessage;
    fullName("Corvane.Zandrel.HomeMarketMessage+HomeMarketOrdersMessage");
    prop("orderValidFlag", &R::orderValidFlag);
}

ZANDREL_MESSAGE_IMPL(Corvane::Zandrel::HomeBuildMessage, implements<Corvane::Zandrel::IHomeBuildMessage>();)
ZANDREL_MESSAGE_IMPL(Corvane::Zandrel::HomeMarketMessage, implements<Corvane::Zandrel::IHomeBuildMessage>();)
ZANDREL_MESSAGE_IMPL(Corvane::Zandrel::HomeWorkshopMessage, implements<Corvane::Zandrel::IHomeBuildMessage>();)
