#include "client/models/HomeBuildItemModels.h"

#include "engine/reflection/Type.h"
#include "gamedata/model/HomeBuildMessages.h"

ZANDREL_REFLECT(Corvane::Zandrel::HomeBuildItemModel, Corvane::DataBinding::BindableObject)
{
    using M = Corvane::Zandrel::HomeBuildItemModel;
    prop("ItemID", &M::ItemID);
    prop("BuildType", &M::BuildType);
    prop("CurLevel", &M::CurLevel);
}
ZANDREL_REFLECT(Corvane::Zandrel::HomeWorkshopItemModel, Corvane::Zandrel::HomeBuildItemModel) {}
ZANDREL_REFLECT(Corvane::Zandrel::HomeDefBuildItemModel, Corvane::Zandrel::HomeBuildItemModel) {}
ZANDREL_REFLECT(Corvane::Zandrel::HomeMarketItemModel, Corvane::Zandrel::HomeBuildItemModel) {}
ZANDREL_REFLECT(Corvane::Zandrel::HomeRadarStationItemModel, Corvane::Zandrel::HomeBuildItemModel) {}
ZANDREL_REFLECT(Corvane::Zandrel::HomeDispatchGridItemModel, Corvane::DataBinding::BindableObject)
{
    prop("MissionID", &Corvane::Zandrel::HomeDispatchGridItemModel::MissionID);
}

namespace Corvane::Zandrel {

HomeBuildItemModel::HomeBuildItemModel(std::shared_ptr<const HomeBuildData> data) : data(std::move(data)) {}

void HomeBuildItemModel::SetMessage(std::shared_ptr<DeltaMessage> value)
{
    if (!value) return;
    message.Set(std::move(value), ForwardChanges(this, "Level", "CurLevel"));
    NotifyAllPropertiesChanged();
}

const std::string& HomeBuildItemModel::ItemID() const
{
    static const std::string none;
    return data ? data->ItemID : none;
}

HomeBuildType HomeBuildItemModel::BuildType() const
{
    return data ? data->BuildType : HomeBuildType::None;
}

int32_t HomeBuildItemModel::CurLevel() const
{
    if (const auto* building = dynamic_cast<const IHomeBuildMessage*>(message.Get().get())) return building->Level();
    return data ? data->InitLevel : 0;
}

std::shared_ptr<HomeWorkshopMessage> HomeWorkshopItemModel::WorkshopMessage() const
{
    return std::dynamic_pointer_cast<HomeWorkshopMessage>(NestMessage());
}

std::shared_ptr<HomeMarketMessage> HomeMarketItemModel::MarketMessage() const
{
    return std::dynamic_pointer_cast<HomeMarketMessage>(NestMessage());
}

} // namespace Corvane::Zandrel
