#include "client/models/DecorateItemModel.h"

#include "client/models/CharacterItemModel.h"
#include "engine/reflection/Type.h"
#include "gamedata/model/ItemMessages.h"
#include "gamedata/tables/DecorateDataContainer.h"

ZANDREL_REFLECT(Corvane::Zandrel::DecorateItemModel, Corvane::DataBinding::BindableObject)
{
    using M = Corvane::Zandrel::DecorateItemModel;
    prop("ItemID", &M::ItemID);
    prop("AssetName", &M::AssetName);
    prop("IsOwnItem", &M::IsOwnItem);
}

namespace Corvane::Zandrel {

DecorateItemModel::DecorateItemModel(std::shared_ptr<const DecorateItemData> data) : data(std::move(data)) {}

void DecorateItemModel::SetDecorateItemMsg(std::shared_ptr<DecorateItem> message)
{
    if (!message) return;
    itemMsg.Set(std::move(message), ForwardChanges(this, "LockStatus", "IsOwnItem"));
    NotifyAllPropertiesChanged();
}

void DecorateItemModel::SetRequireCharacterModel(std::shared_ptr<CharacterItemModel> value)
{
    SetProperty(requireCharacterModel, std::move(value), "RequireCharacterModel");
}

const std::string& DecorateItemModel::ItemID() const
{
    static const std::string none;
    return data ? data->ItemID() : none;
}

const std::string& DecorateItemModel::AssetName() const
{
    static const std::string none;
    return data ? data->AssetName : none;
}

bool DecorateItemModel::IsOwnItem() const
{
    return itemMsg && itemMsg->LockStatus() != ItemLockStatus::Lock;
}

} // namespace Corvane::Zandrel
