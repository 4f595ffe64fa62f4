#include "client/models/ValuableItemModel.h"

#include "engine/reflection/Type.h"
#include "gamedata/model/ItemMessages.h"
#include "gamedata/tables/ValuableItemContainer.h"

ZANDREL_REFLECT(Corvane::Zandrel::ValuableItemModel, Corvane::DataBinding::BindableObject)
{
    using M = Corvane::Zandrel::ValuableItemModel;
    prop("ItemID", &M::ItemID);
    prop("InstanceID", &M::InstanceID);
    prop("State", &M::State);
}

namespace Corvane::Zandrel {

ValuableItemModel::ValuableItemModel(std::shared_ptr<const ValuableItemData> data,
                                     std::shared_ptr<ValuableItem> message)
    : data(std::move(data))
{
    itemMsg.Set(std::move(message), ForwardChanges(this));
}

std::string ValuableItemModel::ItemID() const
{
    return itemMsg && itemMsg->ItemID() ? *itemMsg->ItemID() : std::string();
}

int64_t ValuableItemModel::InstanceID() const
{
    return itemMsg ? itemMsg->InstanceID() : 0;
}

ValuableItemState ValuableItemModel::State() const
{
    return itemMsg ? itemMsg->State() : ValuableItemState{};
}

} // namespace Corvane::Zandrel
