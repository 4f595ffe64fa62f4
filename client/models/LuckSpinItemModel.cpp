/*
 * Presents one wheel slot to data binding by reading through to a shared row on each call, with 0,
 * false or an empty string standing in when the row is null; the selection status is the one value
 * held here and changed after construction, through SetProperty.
 */
#include "client/models/LuckSpinItemModel.h"

#include "engine/reflection/Type.h"
#include "gamedata/tables/Gachabox.h"
#include "gamedata/text/Localization.h"

ZANDREL_REFLECT(Corvane::Zandrel::LuckSpinItemModel, Corvane::DataBinding::BindableObject)
{
    using M = Corvane::Zandrel::LuckSpinItemModel;
    prop("Index", &M::Index);
    prop("RewardItemIcon", &M::RewardItemIcon);
    prop("RewardItemName", &M::RewardItemName);
    prop("RewardAmount", &M::RewardAmount);
    prop("Highlight", &M::Highlight);
    prop("SelectedItemStatus", &M::SelectedItemStatus, &M::SetSelectedItemStatus);
}

namespace Corvane::Zandrel {

LuckSpinItemModel::LuckSpinItemModel(std::shared_ptr<const LuckSpinSlot> data) : nestData(std::move(data)) {}
LuckSpinItemModel::~LuckSpinItemModel() = default;

int32_t LuckSpinItemModel::Index() const
{
    return nestData ? nestData->GachaboxItemIndex : 0;
}

std::string LuckSpinItemModel::RewardItemIcon() const
{
    return nestData ? nestData->ItemIcon : std::string();
}

std::string LuckSpinItemModel::RewardItemName() const
{
    if (!nestData) return {};
    // The text is looked up on each read and not stored, so a read after a language change gives
    // the new language.
    return Localization::Instance().Get(std::string_view(nestData->SlotName)).value_or(nestData->SlotName);
}

int32_t LuckSpinItemModel::RewardAmount() const
{
    return nestData ? nestData->RewardAmount : 0;
}

bool LuckSpinItemModel::Highlight() const
{
    return nestData && nestData->Hightlight;
}

void LuckSpinItemModel::SetSelectedItemStatus(ItemStatus value)
{
    // The name passed here has to match the one registered at the top.
    SetProperty(selectedItemStatus, value, "SelectedItemStatus");
}

} // namespace Corvane::Zandrel
