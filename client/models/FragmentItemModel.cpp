#include "client/models/FragmentItemModel.h"

#include "engine/reflection/Type.h"
#include "gamedata/model/ItemMessages.h"
#include "gamedata/tables/GameDataSet.h"

ZANDREL_REFLECT(Corvane::Zandrel::FragmentItemModel, Corvane::DataBinding::BindableObject)
{
    using M = Corvane::Zandrel::FragmentItemModel;
    prop("ItemID", &M::ItemID);
    prop("Amount", &M::Amount);
    prop("FragmentCatgory", &M::FragmentCatgory);
}

namespace Corvane::Zandrel {

FragmentItemModel::FragmentItemModel(std::shared_ptr<FragmentItem> message)
{
    if (message && message->ItemID()) {
        const auto* record = GameDataSet::Instance().fragmentItemDataDictionary.Find(*message->ItemID());
        if (record && *record) category = (*record)->Catgory;
    }
    itemMsg.Set(std::move(message), ForwardChanges(this));
}

std::string FragmentItemModel::ItemID() const
{
    return itemMsg && itemMsg->ItemID() ? *itemMsg->ItemID() : std::string();
}

int64_t FragmentItemModel::Amount() const
{
    return itemMsg ? itemMsg->Amount() : 0;
}

} // namespace Corvane::Zandrel
