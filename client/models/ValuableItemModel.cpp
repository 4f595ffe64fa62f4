/*
 * Presents an inventory entry and its table record as bindable properties and handles selection by
 * click. Changes of the entry are announced again on the model under the same names, and the
 * getters read the entry or record at that moment, giving empty or default values when it is
 * missing. Selection is shared through BagManager's list: a click walks that list, and no pointer
 * to the selected model is kept here.
 */
#include "client/models/ValuableItemModel.h"

#include "client/mirrors/BagManager.h"
#include "client/models/HomeMarketItemModels.h"
#include "databinding/RelayCommand.h"
#include "engine/reflection/Type.h"
#include "gamedata/model/ItemMessages.h"
#include "gamedata/tables/ValuableItemContainer.h"
#include "gamedata/text/Localization.h"

ZANDREL_REFLECT(Corvane::Zandrel::ValuableItemModel, Corvane::DataBinding::BindableObject)
{
    using M = Corvane::Zandrel::ValuableItemModel;
    prop("ItemID", &M::ItemID);
    prop("InstanceID", &M::InstanceID);
    prop("State", &M::State);
    prop("ItemName", &M::ItemName);
    prop("IconName", &M::IconName);
    prop("CanSell", &M::CanSell);
    prop("Select", &M::Select, &M::SetSelect);
    prop("ClickCommand", &M::ClickCommand);
}

namespace Corvane::Zandrel {

ValuableItemModel::ValuableItemModel(std::shared_ptr<const ValuableItemData> data,
                                     std::shared_ptr<ValuableItem> message)
    : data(std::move(data))
{
    itemMsg.Set(std::move(message), ForwardChanges(this));
    ClickCommand = std::make_shared<DataBinding::RelayCommand>([this] {
        for (const auto& other : BagManager::Instance().ValuableItemModelList()) {
            if (!other) continue;
            // With A selected and C clicked in a list A, B, C, A is cleared, B is left untouched
            // and C is set.
            if (other.get() == this)
                other->SetSelect(true);
            else if (other->Select())
                other->SetSelect(false);
        }
    });
}

std::string ValuableItemModel::ItemID() const
{
    // Two checks: the entry may be missing, and its id may be unset.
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

std::string ValuableItemModel::ItemName() const
{
    return data ? Localization::Instance().Get(std::string_view(data->Name)).value_or("") : std::string();
}

std::string ValuableItemModel::IconName() const
{
    return data ? data->IconName : std::string();
}

bool ValuableItemModel::CanSell() const
{
    // Computed on each read, so views learn of changed orders through RefreshCanSell. The cast
    // yields null for a missing market or another model type, which counts as not sellable.
    const auto market =
        std::dynamic_pointer_cast<HomeMarketItemModel>(BagManager::Instance().GetHomeBuildItemModel(HomeBuildType::Market));
    return market && market->HasOrderFor(ItemID());
}

void ValuableItemModel::SetSelect(bool value)
{
    SetProperty(select, value, "Select");
}

} // namespace Corvane::Zandrel
