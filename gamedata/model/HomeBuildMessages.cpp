#include "gamedata/model/HomeBuildMessages.h"

#include "gamedata/model/DeltaMessageCodec.h"

namespace Corvane::Zandrel {

void to_json(nlohmann::json& j, const HomeMarketMessage::HomeMarketOrdersMessage& value)
{
    j = nlohmann::json::object();
    j["orderValidFlag"] = value.orderValidFlag;
    j["orders"] = value.orders;
}

void from_json(const nlohmann::json& j, HomeMarketMessage::HomeMarketOrdersMessage& value)
{
    if (auto it = j.find("orderValidFlag"); it != j.end() && !it->is_null()) it->get_to(value.orderValidFlag);
    if (auto it = j.find("orders"); it != j.end() && !it->is_null()) it->get_to(value.orders);
}

} // namespace Corvane::Zandrel

ZANDREL_REFLECT_INTERFACE(Corvane::Zandrel::IHomeBuildMessage)
{
    using I = Corvane::Zandrel::IHomeBuildMessage;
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
