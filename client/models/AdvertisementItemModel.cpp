#include "client/models/AdvertisementItemModel.h"

#include "engine/reflection/Type.h"
#include "gamedata/tables/GameDataSet.h"

ZANDREL_REFLECT(Corvane::Zandrel::AdvertisementItemModel, Corvane::DataBinding::BindableObject)
{
    prop("ItemID", &Corvane::Zandrel::AdvertisementItemModel::ItemID);
}

namespace Corvane::Zandrel {

AdvertisementItemModel::AdvertisementItemModel(std::string itemID) : itemID(std::move(itemID))
{
    const auto* record = GameDataSet::Instance().advertisementItemDictionary.Find(this->itemID);
    if (record) data = *record;
}

} // namespace Corvane::Zandrel
