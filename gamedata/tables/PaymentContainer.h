/*
 * Declares payment items and the ticket-shop rows they refer to, with one list and one index per
 * kind. A payment item holds no price of its own: its category selects a list and its target id
 * selects the row there. The three row kinds share a base record and add their own weights, prices
 * or reward. Build receives the loaded container and reports failure through its result and the
 * error text.
 */
#pragma once
// Table "Common/PaymentData": the payment items that point at ticket-shop rows, and the three kinds of
// ticket-shop rows (fragments of a drawn category, fragments drawn by id, currency). Each list has
// its own index, so one ItemID may appear in two lists.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/model/Enums.h"
#include "gamedata/model/Payment.h"
#include "gamedata/model/Reward.h"
#include "gamedata/tables/ItemRecord.h"
#include "gamedata/tables/ModelRecordFields.h"
#include "gamedata/tables/TableIndex.h"

namespace Corvane::Zandrel {

struct PaymentItemData : ItemRecord {
    // itemType belongs to the base class, so it is assigned in the body; a constructor's
    // initialiser list cannot name a base's member.
    PaymentItemData() { itemType = Corvane::Zandrel::ItemType::Payment; }

    // Must be read together with TargetItemID. If "T1" exists both as a fragment row and as a
    // currency row, the id alone does not tell which one is meant.
    PaymentItemCategory TargetCategory = PaymentItemCategory::TicketFragOwnShopItem; // list of TargetItemID
    std::string TargetItemID;
};
ZANDREL_DERIVED_RECORD(PaymentItemData, ItemRecord, (TargetCategory)(TargetItemID))

struct TicketFragCategoryWeightData {
    TicketFragCategoryEnum Category = TicketFragCategoryEnum::A;
    int32_t Weight = 0;
    // The full qualification is needed because the member has the same name as its type. Each
    // category carries its own price, and reading refuses one below zero.
    Corvane::Zandrel::Payment Payment;
};
ZANDREL_RECORD(TicketFragCategoryWeightData, (Category)(Weight)(Payment))

struct TicketFragIDWeightData {
    std::string FragID;
    int32_t Weight = 0;
    Corvane::Zandrel::Payment Payment;
};
ZANDREL_RECORD(TicketFragIDWeightData, (FragID)(Weight)(Payment))

struct TicketShopItemData {
    // Lets any of the three row kinds be deleted correctly through a TicketShopItemData pointer.
    virtual ~TicketShopItemData() = default;

    std::string ItemID;
    std::string ShopItemID; // the shop entry it belongs to
    // Weighs the row itself against others; the weights inside the derived rows' lists are
    // separate values for the choice of category or fragment.
    int32_t Weight = 0;     // weight when the ticket shop's offer is drawn
    std::string IconName;
    std::string Name;
    std::string Description;
};
ZANDREL_RECORD(TicketShopItemData, (ItemID)(ShopItemID)(Weight)(IconName)(Name)(Description))

struct TicketOwnFragShopItemData : TicketShopItemData {
    FragmentCatgory FragCatgory = FragmentCatgory::Other;
    std::vector<TicketFragCategoryWeightData> CategoryWeightDataList;
    int32_t FragAmount = 0;
};
// Lists only the added fields; the shared ones come from the field list of the base named here.
ZANDREL_DERIVED_RECORD(TicketOwnFragShopItemData, TicketShopItemData, (FragCatgory)(CategoryWeightDataList)(FragAmount))

struct TicketOwnNotFragShopItemData : TicketShopItemData {
    std::vector<TicketFragIDWeightData> IDWeightDataList;
    int32_t FragAmount = 0;
};
ZANDREL_DERIVED_RECORD(TicketOwnNotFragShopItemData, TicketShopItemData, (IDWeightDataList)(FragAmount))

struct TicketCurrencyShopItemData : TicketShopItemData {
    // Unlike the fragment rows, which price each weighted choice, a currency row has a single
    // price and a single reward.
    Corvane::Zandrel::Payment Payment;
    Corvane::Zandrel::Reward Reward;
};
ZANDREL_DERIVED_RECORD(TicketCurrencyShopItemData, TicketShopItemData, (Payment)(Reward))

struct PaymentContainer {
    std::vector<PaymentItemData> PaymentItemDatas;
    std::vector<TicketOwnFragShopItemData> TicketOwnFragShopItemDatas;
    std::vector<TicketOwnNotFragShopItemData> TicketOwnNotFragShopItemDatas;
    std::vector<TicketCurrencyShopItemData> TicketCurrencyShopItemDatas;
};
ZANDREL_RECORD(
    PaymentContainer,
    (PaymentItemDatas)(TicketOwnFragShopItemDatas)(TicketOwnNotFragShopItemDatas)(TicketCurrencyShopItemDatas))

struct PaymentTable {
    using Container = PaymentContainer;
    static constexpr const char* Path = "Common/PaymentData";
    std::shared_ptr<PaymentContainer> table;
    RecordIndex<std::string, PaymentItemData> paymentItemDataDictionary;
    RecordIndex<std::string, TicketOwnFragShopItemData> ticketOwnFragShopItemDataDic;
    RecordIndex<std::string, TicketOwnNotFragShopItemData> ticketOwnNotFragShopItemDataDic;
    RecordIndex<std::string, TicketCurrencyShopItemData> ticketCurrencyShopItemDataDic;

    bool Build(std::shared_ptr<PaymentContainer> loaded, std::string& error);
};

} // namespace Corvane::Zandrel
