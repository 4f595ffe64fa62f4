/*
 * Turns a shop record and a special item record into the display values of a shop entry, and lets
 * one binding target switch between such entries. The entry computes its texts and numbers on each
 * read and falls back to empty, zero or None without a record. The wrapper keeps one handler on
 * its current source; ReplaceSource and the destructor both go through Detach, so the handler is
 * taken off a source before the wrapper lets go of it.
 */
#include "client/models/ShopSpecialItemModel.h"

#include <cmath>

#include "core/numbers/BigNumberUtility.h"
#include "databinding/BooleanEvent.h"
#include "databinding/ICommand.h"
#include "engine/Format.h"
#include "engine/reflection/Type.h"
#include "gamedata/tables/ShopItemContainer.h"
#include "gamedata/tables/SpecialItemContainer.h"
#include "gamedata/text/Localization.h"

ZANDREL_REFLECT(Corvane::Zandrel::ShopSpecialItemModel, Corvane::Zandrel::ShopItemModel)
{
    using M = Corvane::Zandrel::ShopSpecialItemModel;
    prop("NestedSpecialItemData", &M::NestedSpecialItemData);
    prop("SellAmount", &M::SellAmount);
    prop("ExtraAmount", &M::ExtraAmount);
    prop("Owner", &M::Owner);
    prop("PriceString", &M::PriceString);
    prop("AllAmount", &M::AllAmount);
    prop("IsExtra", &M::IsExtra);
}
// The names must match those the source announces, because the wrapper passes a change on under
// the name it received: a change of "SellAmount" on the source reaches a listener bound to
// "SellAmount" here.
ZANDREL_REFLECT(Corvane::Zandrel::ShopSpecialItemModelWrapper, Corvane::DataBinding::BindableObject)
{
    using M = Corvane::Zandrel::ShopSpecialItemModelWrapper;
    prop("ValidSource", &M::ValidSource);
    prop("SourceModel", &M::SourceModel);
    prop("NestedSpecialItemData", &M::NestedSpecialItemData);
    prop("RewardType", &M::RewardType);
    prop("SellAmount", &M::SellAmount);
    prop("ExtraAmount", &M::ExtraAmount);
    prop("Owner", &M::Owner);
    prop("IsExtra", &M::IsExtra);
    prop("PriceString", &M::PriceString);
    prop("AllAmount", &M::AllAmount);
    prop("IconName", &M::IconName);
    prop("ItemName", &M::ItemName);
    prop("Description", &M::Description);
    prop("NestedShopItemData", &M::NestedShopItemData);
    prop("FlyIconName", &M::FlyIconName);
    prop("ItemType", &M::ItemType);
    prop("ItemShopType", &M::ItemShopType);
    prop("ShopItemID", &M::ShopItemID);
    prop("CostCurrencyName", &M::CostCurrencyName);
    prop("CostCurrencyCount", &M::CostCurrencyCount);
    prop("PaymentFormat", &M::PaymentFormat);
    prop("FlyEvent", &M::FlyEvent);
    prop("BuyCommand", &M::BuyCommand);
}

namespace Corvane::Zandrel {

namespace {

std::string LocalisedOrEmpty(const std::string& key)
{
    return Localization::Instance().Get(std::string_view(key)).value_or(std::string());
}

} // namespace

ShopSpecialItemModel::ShopSpecialItemModel(std::string shopItemID, std::shared_ptr<const ShopItemData> data,
                                           std::shared_ptr<const SpecialItemData> special)
    : ShopItemModel(std::move(shopItemID), std::move(data)), special(std::move(special))
{
}

ShopItemModel::TargetType ShopSpecialItemModel::RewardType() const
{
    // Only the Energy category has a target here; a missing record or another category gives None.
    return special && special->ItemCategory == SpecialItemData::Category::Energy ? TargetType::Energy
                                                                                 : TargetType::None;
}

int32_t ShopSpecialItemModel::SellAmount() const
{
    return special ? special->ExtraInfo.IntValue : 0;
}

std::string ShopSpecialItemModel::PriceString() const
{
    // A blank entry has no price.
    if (!NestShopItemData()) return {};
    // Drops the fraction toward zero and writes no currency sign: 4.99 becomes "4" and 0.99
    // becomes "0".
    return std::to_string(static_cast<int64_t>(std::trunc(NestShopItemData()->DefaultPrice)));
}

std::string ShopSpecialItemModel::AllAmount() const
{
    return Engine::Format::Composite("{0:N0}", SellAmount());
}

std::string ShopSpecialItemModel::IconName() const
{
    return special ? special->IconName : std::string();
}

std::string ShopSpecialItemModel::ItemName() const
{
    return special ? LocalisedOrEmpty(special->Name) : std::string();
}

std::string ShopSpecialItemModel::Description() const
{
    return special ? LocalisedOrEmpty(special->Description) : std::string();
}

ShopSpecialItemModelWrapper::ShopSpecialItemModelWrapper(std::shared_ptr<ShopSpecialItemModel> source)
{
    ReplaceSource(std::move(source));
}

ShopSpecialItemModelWrapper::~ShopSpecialItemModelWrapper()
{
    Detach();
}

void ShopSpecialItemModelWrapper::Detach()
{
    // The handler must come off the source it was added to, so this runs before sourceModel or
    // forward is overwritten. On the first call, from the constructor, both are empty and nothing
    // is removed.
    if (sourceModel && forward) sourceModel->RemovePropertyChanged(forward);
    forward = nullptr;
}

void ShopSpecialItemModelWrapper::ReplaceSource(std::shared_ptr<ShopSpecialItemModel> source)
{
    Detach();
    // Must be read before the move on the next line, which leaves source empty.
    isDummySource = source == nullptr;
    sourceModel = source ? std::move(source) : std::make_shared<ShopSpecialItemModel>();
    forward = DataBinding::PropertyChangedHandler(
        [this](DataBinding::INotifyPropertyChanged*, DataBinding::PropertyName name) { NotifyPropertyChanged(name); });
    sourceModel->AddPropertyChanged(forward);
    // Comes last, so listeners that read back on this notice already get the new source's values.
    NotifyAllPropertiesChanged();
}

} // namespace Corvane::Zandrel
