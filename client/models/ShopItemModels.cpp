#include "client/models/ShopItemModels.h"

#include "databinding/ICommand.h"
#include "engine/reflection/Type.h"
#include "gamedata/model/ShopMessages.h"
#include "gamedata/tables/PackageItemContainer.h"
#include "gamedata/tables/PaymentContainer.h"
#include "gamedata/tables/ShopItemContainer.h"

ZANDREL_REFLECT(Corvane::Zandrel::ShopItemModel, Corvane::DataBinding::BindableObject)
{
    prop("ShopItemID", &Corvane::Zandrel::ShopItemModel::ShopItemID);
    prop("BuyCommand", &Corvane::Zandrel::ShopItemModel::BuyCommand, &Corvane::Zandrel::ShopItemModel::SetBuyCommand);
}
ZANDREL_REFLECT(Corvane::Zandrel::GamePackageItemModel, Corvane::Zandrel::ShopItemModel)
{
    prop("ItemCategory", &Corvane::Zandrel::GamePackageItemModel::ItemCategory);
}
ZANDREL_REFLECT(Corvane::Zandrel::ShopTicketItemModel, Corvane::Zandrel::ShopItemModel)
{
    prop("TicketShopItemType", &Corvane::Zandrel::ShopTicketItemModel::TicketShopItemType);
}
ZANDREL_REFLECT(Corvane::Zandrel::ShopTicketOwnFragItemModel, Corvane::Zandrel::ShopTicketItemModel) {}
ZANDREL_REFLECT(Corvane::Zandrel::ShopTicketOwnNotFragItemModel, Corvane::Zandrel::ShopTicketItemModel) {}
ZANDREL_REFLECT(Corvane::Zandrel::ShopTicketCurrencyItemModel, Corvane::Zandrel::ShopTicketItemModel) {}

namespace Corvane::Zandrel {

ShopItemModel::ShopItemModel(std::string shopItemID, std::shared_ptr<const ShopItemData> data)
    : shopItemID(std::move(shopItemID)), data(std::move(data))
{
}

void ShopItemModel::SetBuyCommand(std::shared_ptr<DataBinding::ICommand> value)
{
    SetProperty(buyCommand, std::move(value), "BuyCommand");
}

GamePackageItemModel::GamePackageItemModel(std::string shopItemID, std::shared_ptr<const ShopItemData> data,
                                           std::shared_ptr<const PackageItemData> packageData)
    : ShopItemModel(std::move(shopItemID), std::move(data)), packageData(std::move(packageData))
{
}

PackageCategoryFlag GamePackageItemModel::ItemCategory() const
{
    return packageData ? packageData->ItemCategory : PackageCategoryFlag::None;
}

ShopTicketItemModel::ShopTicketItemModel(std::string shopItemID, std::shared_ptr<const ShopItemData> data,
                                         std::shared_ptr<const TicketShopItemData> ticketData,
                                         std::shared_ptr<TicktShopItemMessage> message)
    : ShopItemModel(std::move(shopItemID), std::move(data)), ticketData(std::move(ticketData))
{
    slot.Set(std::move(message), ForwardChanges(this));
}

TicketShopItemFlag ShopTicketItemModel::TicketShopItemType() const
{
    return slot ? slot->TicketShopItemType() : TicketShopItemFlag{};
}

ShopTicketOwnFragItemModel::ShopTicketOwnFragItemModel(std::string shopItemID, std::shared_ptr<const ShopItemData> data,
                                                       std::shared_ptr<const TicketOwnFragShopItemData> ticketData,
                                                       std::shared_ptr<TicktShopItemMessage> message)
    : ShopTicketItemModel(std::move(shopItemID), std::move(data), ticketData, std::move(message)),
      record(std::move(ticketData))
{
}

ShopTicketOwnNotFragItemModel::ShopTicketOwnNotFragItemModel(
    std::string shopItemID, std::shared_ptr<const ShopItemData> data,
    std::shared_ptr<const TicketOwnNotFragShopItemData> ticketData, std::shared_ptr<TicktShopItemMessage> message)
    : ShopTicketItemModel(std::move(shopItemID), std::move(data), ticketData, std::move(message)),
      record(std::move(ticketData))
{
}

ShopTicketCurrencyItemModel::ShopTicketCurrencyItemModel(std::string shopItemID,
                                                         std::shared_ptr<const ShopItemData> data,
                                                         std::shared_ptr<const TicketCurrencyShopItemData> ticketData,
                                                         std::shared_ptr<TicktShopItemMessage> message)
    : ShopTicketItemModel(std::move(shopItemID), std::move(data), ticketData, std::move(message)),
      record(std::move(ticketData))
{
}

} // namespace Corvane::Zandrel
