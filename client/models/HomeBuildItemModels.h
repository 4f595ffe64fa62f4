#pragma once
// The home base's item models: HomeBuildItemModel (one building of the home-building table with its
// pushed building, market or workshop entry) and its kinds HomeWorkshopItemModel,
// HomeDefBuildItemModel, HomeMarketItemModel and HomeRadarStationItemModel; HomeDispatchGridItemModel
// is one dispatch slot of the radar station.
#include <cstdint>
#include <memory>
#include <string>

#include "client/models/WatchedEntry.h"
#include "databinding/BindableObject.h"
#include "gamedata/model/Enums.h"
#include "gamedata/tables/HomeContainer.h"

namespace Corvane::Zandrel {

class DeltaMessage;
class HomeMarketMessage;
class HomeWorkshopMessage;

class HomeBuildItemModel : public DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(HomeBuildItemModel)

    explicit HomeBuildItemModel(std::shared_ptr<const HomeBuildData> data);

    // Attaches the building's entry (a HomeBuildMessage, HomeMarketMessage or HomeWorkshopMessage)
    // and follows it; a null entry is ignored.
    void SetMessage(std::shared_ptr<DeltaMessage> message);

    const std::shared_ptr<const HomeBuildData>& NestHomeBuildData() const { return data; }
    const std::shared_ptr<DeltaMessage>& NestMessage() const { return message.Get(); }
    const std::string& ItemID() const;
    HomeBuildType BuildType() const;
    // The entry's level; the record's initial level until the entry arrives.
    int32_t CurLevel() const;

private:
    std::shared_ptr<const HomeBuildData> data;
    WatchedEntry<DeltaMessage> message;
};

class HomeWorkshopItemModel : public HomeBuildItemModel {
public:
    ZANDREL_OBJECT(HomeWorkshopItemModel)
    using HomeBuildItemModel::HomeBuildItemModel;
    // The workshop entry, once it arrived.
    std::shared_ptr<HomeWorkshopMessage> WorkshopMessage() const;
};

class HomeDefBuildItemModel : public HomeBuildItemModel {
public:
    ZANDREL_OBJECT(HomeDefBuildItemModel)
    using HomeBuildItemModel::HomeBuildItemModel;
};

class HomeMarketItemModel : public HomeBuildItemModel {
public:
    ZANDREL_OBJECT(HomeMarketItemModel)
    using HomeBuildItemModel::HomeBuildItemModel;
    // The market entry, once it arrived.
    std::shared_ptr<HomeMarketMessage> MarketMessage() const;
};

class HomeRadarStationItemModel : public HomeBuildItemModel {
public:
    ZANDREL_OBJECT(HomeRadarStationItemModel)
    using HomeBuildItemModel::HomeBuildItemModel;
};

class HomeDispatchGridItemModel : public DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(HomeDispatchGridItemModel)
    explicit HomeDispatchGridItemModel(HomeRadarDispatchGridData data) : data(std::move(data)) {}

    const HomeRadarDispatchGridData& NestGridData() const { return data; }
    int32_t MissionID() const { return data.MissionID; }

private:
    HomeRadarDispatchGridData data;
};

} // namespace Corvane::Zandrel
