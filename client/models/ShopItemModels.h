#pragma once
// The shop's item models: ShopItemModel (one entry of the shop table, with its buy command), the
// package entries GamePackageItemModel, and the ticket-shop entries ShopTicketItemModel with their
// three kinds by payment category, each holding its ticket-shop record and the pushed slot.
#include <memory>
#include <string>

#include "client/models/WatchedEntry.h"
#include "databinding/BindableObject.h"
#include "gamedata/model/Enums.h"

namespace Corvane::DataBinding {
class ICommand;
}

namespace Corvane::Zandrel {

struct ShopItemData;
struct PackageItemData;
struct TicketShopItemData;
struct TicketOwnFragShopItemData;
struct TicketOwnNotFragShopItemData;
struct TicketCurrencyShopItemData;
class TicktShopItemMessage;

class ShopItemModel : public DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(ShopItemModel)

    ShopItemModel(std::string shopItemID, std::shared_ptr<const ShopItemData> data);

    const std::string& ShopItemID() const { return shopItemID; }
    const std::shared_ptr<const ShopItemData>& NestShopItemData() const { return data; }
    const std::shared_ptr<DataBinding::ICommand>& BuyCommand() const { return buyCommand; }
    void SetBuyCommand(std::shared_ptr<DataBinding::ICommand> value);

private:
    std::string shopItemID;
    std::shared_ptr<const ShopItemData> data;
    std::shared_ptr<DataBinding::ICommand> buyCommand;
};

class GamePackageItemModel : public ShopItemModel {
public:
    ZANDREL_OBJECT(GamePackageItemModel)

    GamePackageItemModel(std::string shopItemID, std::shared_ptr<const ShopItemData> data,
                         std::shared_ptr<const PackageItemData> packageData);

    const std::shared_ptr<const PackageItemData>& NestPackageItemData() const { return packageData; }
    // The package's category (None without a package record).
    PackageCategoryFlag ItemCategory() const;

private:
    std::shared_ptr<const PackageItemData> packageData;
};

class ShopTicketItemModel : public ShopItemModel {
public:
    ZANDREL_OBJECT(ShopTicketItemModel)

    const std::shared_ptr<TicktShopItemMessage>& NestMessage() const { return slot.Get(); }
    // The slot's ticket-shop flag (what the state document keys the slot by).
    TicketShopItemFlag TicketShopItemType() const;
    const std::shared_ptr<const TicketShopItemData>& NestTicketShopItemData() const { return ticketData; }

protected:
    ShopTicketItemModel(std::string shopItemID, std::shared_ptr<const ShopItemData> data,
                        std::shared_ptr<const TicketShopItemData> ticketData,
                        std::shared_ptr<TicktShopItemMessage> message);

private:
    std::shared_ptr<const TicketShopItemData> ticketData;
    WatchedEntry<TicktShopItemMessage> slot;
};

class ShopTicketOwnFragItemModel : public ShopTicketItemModel {
public:
    ZANDREL_OBJECT(ShopTicketOwnFragItemModel)
    ShopTicketOwnFragItemModel(std::string shopItemID, std::shared_ptr<const ShopItemData> data,
                               std::shared_ptr<const TicketOwnFragShopItemData> ticketData,
                               std::shared_ptr<TicktShopItemMessage> message);
    const std::shared_ptr<const TicketOwnFragShopItemData>& TicketItemData() const { return record; }

private:
    std::shared_ptr<const TicketOwnFragShopItemData> record;
};

class ShopTicketOwnNotFragItemModel : public ShopTicketItemModel {
public:
    ZANDREL_OBJECT(ShopTicketOwnNotFragItemModel)
    ShopTicketOwnNotFragItemModel(std::string shopItemID, std::shared_ptr<const ShopItemData> data,
                                  std::shared_ptr<const TicketOwnNotFragShopItemData> ticketData,
                                  std::shared_ptr<TicktShopItemMessage> message);
    const std::shared_ptr<const TicketOwnNotFragShopItemData>& TicketItemData() const { return record; }

private:
    std::shared_ptr<const TicketOwnNotFragShopItemData> record;
};

class ShopTicketCurrencyItemModel : public ShopTicketItemModel {
public:
    ZANDREL_OBJECT(ShopTicketCurrencyItemModel)
    ShopTicketCurrencyItemModel(std::string shopItemID, std::shared_ptr<const ShopItemData> data,
                                std::shared_ptr<const TicketCurrencyShopItemData> ticketData,
                                std::shared_ptr<TicktShopItemMessage> message);
    const std::shared_ptr<const TicketCurrencyShopItemData>& TicketItemData() const { return record; }

private:
    std::shared_ptr<const TicketCurrencyShopItemData> record;
};

} // namespace Corvane::Zandrel
