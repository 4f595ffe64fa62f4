// The shop, package, payment and advertisement tables: prices, keys and the forms of their values.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/DateTime.h"
#include "engine/Log.h"
#include "gamedata/tables/AdvertisementContainer.h"
#include "gamedata/tables/PackageItemContainer.h"
#include "gamedata/tables/PaymentContainer.h"
#include "gamedata/tables/RecordReader.h"
#include "gamedata/tables/ShopItemContainer.h"
#include "gamedata/tables/TableLoad.h"
#include "tests/gamedata/TableTestSupport.h"

namespace Corvane::Zandrel {
namespace {

using TableTest::LoadFrom;

// The shown price and the whole price follow different rules. The text rounds to a whole number
// for Gold, Diamond and Ticket and keeps two decimals for CNY, while IntPrice cuts toward zero. A
// price of 6.99 in Gold is therefore shown as 7 but counts as 6.
TEST(ShopTablesTest, PricesShowTwoDecimalsOnlyInRealMoney)
{
    // Halves round away from zero, so 2.5 shows as 3 and -1.5 as -2. A price of 0 gives an empty
    // text in Gold but "0.00" in CNY. IntPrice stops at the 32-bit limits for ±1e12, while the
    // text still shows every digit.
    const struct {
        double price;
        CurrencyType currency;
        const char* desc;
        int32_t intPrice;
    } cases[] = {
        {6, CurrencyType::CNY, "6.00", 6},
        {6, CurrencyType::Gold, "6", 6},
        {6.99, CurrencyType::Gold, "7", 6},
        {6.99, CurrencyType::CNY, "6.99", 6},
        {0, CurrencyType::Gold, "", 0},
        {0, CurrencyType::CNY, "0.00", 0},
        {2.5, CurrencyType::Diamond, "3", 2},
        {1234, CurrencyType::Ticket, "1234", 1234},
        {-1.5, CurrencyType::Gold, "-2", -1},
        {1e12, CurrencyType::Gold, "1000000000000", 2147483647},
        {-1e12, CurrencyType::Diamond, "-1000000000000", -2147483647 - 1},
    };
    for (const auto& c : cases) {
        ShopItemData item;
        item.DefaultPrice = c.price;
        item.Currency = c.currency;
        EXPECT_EQ(item.PriceDesc(), c.desc) << c.price;
        EXPECT_EQ(item.IntPrice(), c.intPrice) << c.price;
    }
}

// In this table the name of each JSON member is the id of the entry; the entries carry no ItemID
// of their own.
TEST(ShopTablesTest, ShopEntriesAreKeyedByTheirMemberNames)
{
    ShopItemTable shop;
    Engine::LogCapture log;
    ASSERT_TRUE(LoadFrom(shop, R"({"ShopItems": {
        "B_Gold": {"Category": "Currency", "Type": "NormalShop", "Currency": "Diamond", "DefaultPrice": 20,
                   "ShopShelf": "Gold", "ItemRef": {"itemType": "Currency", "itemID": "Gold_Small"}},
        "A_Ticket": {"Category": "Payment", "Type": "SpecialLogic", "Currency": "Ticket", "DefaultPrice": 0,
                     "ShopShelf": "Ticket", "ItemRef": {"itemType": "Payment", "itemID": "Payment_A"}}}})"));
    // A good table must load in silence, so even a harmless message counts as a failure here.
    EXPECT_TRUE(log.Messages().empty());
    ASSERT_EQ(shop.shopItemDataDictionary.Count(), 2u);
    // B_Gold comes first in the text, so this fails if the entries were kept in reading order.
    EXPECT_EQ(shop.shopItemDataDictionary.First()->first, "A_Ticket"); // id order
    const auto gold = shop.shopItemDataDictionary.Get("B_Gold");
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->Category, ItemType::Currency);
    EXPECT_EQ(gold->Currency, CurrencyType::Diamond);
    EXPECT_EQ(gold->ShopShelf, ShopShelf::Gold);
    // Inside ItemRef the members are spelled itemType and itemID with a small first letter, unlike
    // the ItemType and ItemID of reward rows.
    EXPECT_EQ(gold->ItemRef, ItemReferenceData(ItemType::Currency, "Gold_Small"));
    EXPECT_EQ(shop.shopItemDataDictionary.Get("A_Ticket")->Type, ShopType::SpecialLogic);

    // A price is a number; a price written as text is refused.
    ShopItemTable bad;
    Engine::LogCapture badLog;
    EXPECT_FALSE(LoadFrom(bad, R"({"ShopItems": {"X": {"DefaultPrice": "6.00"}}})"));
    // The message gives the full path to the member. Entries of an object appear by key, as in
    // ShopItems.X, and entries of an array by index, as in PackageItems[0].
    EXPECT_TRUE(badLog.Contains("member ShopItems.X.DefaultPrice: expected a number")) << badLog.Messages().front();
}

// Package rows form an array, so the key comes from each row's ItemID and not from a member name
// as in the shop table.
TEST(ShopTablesTest, PackagePeriodsAreWallClockTimes)
{
    PackageItemTable packages;
    ASSERT_TRUE(LoadFrom(packages, R"({"PackageItems": [
        {"ItemType": "Package", "ItemID": "P1", "ItemCategory": "ExemptAD", "IsRepeatBuy": false, "EnablePeriod": true,
         "PackageUnlock": {"UnlockType": "SubLevel", "IntID": 102},
         "Period": {"StartDate": "2025-01-01T00:00:00", "EndDate": "2025-02-01T12:30:00"},
         "Data": [{"ItemType": "Currency", "ItemID": "Diamond_Small", "Amount": 1}]},
        {"ItemID": "P2"}]})"));
    const auto p1 = packages.packageItemDataDictionary.Get("P1");
    ASSERT_NE(p1, nullptr);
    EXPECT_EQ(p1->ItemType(), ItemType::Package);
    EXPECT_EQ(p1->ItemCategory, PackageCategoryFlag::ExemptAD);
    EXPECT_EQ(p1->PackageUnlock.UnlockType, PackageUnlockType::SubLevel);
    EXPECT_EQ(p1->PackageUnlock.IntID, 102);
    EXPECT_EQ(p1->Period.StartDate, Engine::DateTime(2025, 1, 1));
    // The text names no time zone, so the kind stays Unspecified and the hours are kept as
    // written, with no shift to local time or UTC.
    EXPECT_EQ(p1->Period.StartDate.Kind(), Engine::DateTimeKind::Unspecified);
    EXPECT_EQ(p1->Period.EndDate, Engine::DateTime(2025, 2, 1, 12, 30, 0));
    ASSERT_EQ(p1->Data.size(), 1u);
    EXPECT_EQ(p1->Data[0].ItemID, "Diamond_Small");
    // Members left out keep their defaults: a package row is a package.
    EXPECT_EQ(packages.packageItemDataDictionary.Get("P2")->ItemType(), ItemType::Package);

    PackageItemTable bad;
    Engine::LogCapture log;
    // One unreadable date refuses the whole table. The expected text ends after the colon, so the
    // wording of the parser's own reason is left open.
    EXPECT_FALSE(LoadFrom(bad, R"({"PackageItems": [{"ItemID": "P1", "Period": {"StartDate": "soon"}}]})"));
    EXPECT_TRUE(log.Contains("member PackageItems[0].Period.StartDate: ")) << log.Messages().front();
    PackageItemTable twice;
    Engine::LogCapture twiceLog;
    // A repeated id is an error; the later row neither replaces the first nor is quietly skipped.
    EXPECT_FALSE(LoadFrom(twice, R"({"PackageItems": [{"ItemID": "P1"}, {"ItemID": "P1"}]})"));
    EXPECT_TRUE(twiceLog.Contains("duplicate key P1 in PackageItems"));
}

// One load fills a payment dictionary and three ticket dictionaries. The id T1 occurs in all three
// ticket lists without a clash, because each list has its own index.
TEST(ShopTablesTest, TicketListsHaveTheirOwnIndexes)
{
    // Both payments point at T1, and only TargetCategory tells their targets apart, so the id
    // alone is not enough to find a ticket row.
    const char* text = R"({
      "PaymentItemDatas": [{"ItemID": "Pay_A", "TargetCategory": "TicketFragOwnShopItem", "TargetItemID": "T1"},
                           {"ItemID": "Pay_C", "TargetCategory": "TicketCurrencyShopItem", "TargetItemID": "T1"}],
      "TicketOwnFragShopItemDatas": [{"ItemID": "T1", "ShopItemID": "S1", "Weight": 60, "FragCatgory": "Car",
          "CategoryWeightDataList": [{"Category": "E", "Weight": 5, "Payment": {"Currency": "Ticket", "Price": 8}}],
          "FragAmount": 5}],
      "TicketOwnNotFragShopItemDatas": [{"ItemID": "T1", "IDWeightDataList":
          [{"FragID": "W1_Fragment", "Weight": 3, "Payment": {"Currency": "Ticket", "Price": 2}}]}],
      "TicketCurrencyShopItemDatas": [{"ItemID": "T1", "Payment": {"Currency": "Ticket", "Price": 3},
          "Reward": {"ItemType": "Currency", "ItemID": "Gold_Big", "Amount": 1}}]})";
    PaymentTable payments;
    ASSERT_TRUE(LoadFrom(payments, text));
    EXPECT_EQ(payments.paymentItemDataDictionary.Get("Pay_A")->ItemType(), ItemType::Payment);
    // The category must come through exactly, as it is the only thing separating this payment's
    // target from that of Pay_A.
    EXPECT_EQ(payments.paymentItemDataDictionary.Get("Pay_C")->TargetCategory,
              PaymentItemCategory::TicketCurrencyShopItem);
    const auto frag = payments.ticketOwnFragShopItemDataDic.Get("T1");
    EXPECT_EQ(frag->ShopItemID, "S1");
    EXPECT_EQ(frag->FragCatgory, FragmentCatgory::Car);
    // Stops the test before the element access below if the nested list came out empty.
    ASSERT_EQ(frag->CategoryWeightDataList.size(), 1u);
    EXPECT_EQ(frag->CategoryWeightDataList[0].Category, TicketFragCategoryEnum::E);
    EXPECT_EQ(frag->CategoryWeightDataList[0].Payment.Price, 8);
    EXPECT_EQ(payments.ticketOwnNotFragShopItemDataDic.Get("T1")->IDWeightDataList[0].FragID, "W1_Fragment");
    EXPECT_EQ(payments.ticketCurrencyShopItemDataDic.Get("T1")->Reward.ItemID, "Gold_Big");

    PaymentTable twice;
    Engine::LogCapture log;
    // Within a single list the same id is refused. The message names that list, which matters
    // because T1 is legal once in each of them.
    EXPECT_FALSE(LoadFrom(twice, R"({"TicketCurrencyShopItemDatas": [{"ItemID": "T1"}, {"ItemID": "T1"}]})"));
    EXPECT_TRUE(log.Contains("duplicate key T1 in TicketCurrencyShopItemDatas"));
}

// Each advertisement is reachable by id and by category, so both values have to be unique across
// the table.
TEST(ShopTablesTest, AdvertisementsAreKeyedByIdAndByCategory)
{
    AdvertisementTable ads;
    ASSERT_TRUE(LoadFrom(ads, R"({"AdvertisementItems": [
        {"ItemID": "Ad_Gold", "Category": "FreeGold", "ItemAdsType": "RewardedVideo", "AdSceneID": "ad_gold",
         "EnableCountdown": true, "CountDown": "00:05:00", "EnableDailyCount": true, "DailyCount": 3,
         "RewardItems": [{"ItemType": "Currency", "ItemID": "Gold_Small", "Amount": 2}]},
        {"ItemID": "Ad_Banner", "Category": "Banner", "ItemAdsType": "BannerAds"}]})"));
    const auto gold = ads.advertisementItemCategoryDictionary.Get(AdCategory::FreeGold);
    ASSERT_NE(gold, nullptr);
    // Pointer equality: both dictionaries hold the same object, so the two lookups can never give
    // different data for one advertisement.
    EXPECT_EQ(gold, ads.advertisementItemDictionary.Get("Ad_Gold"));
    EXPECT_EQ(gold->ItemAdsType, AdsType::RewardedVideo);
    // The text is hours, minutes and seconds, so "00:05:00" is five minutes.
    EXPECT_EQ(gold->CountDown, Engine::TimeSpan::FromMinutes(5));
    EXPECT_EQ(gold->DailyCount, 3);
    EXPECT_EQ(ads.advertisementItemCategoryDictionary.Get(AdCategory::Banner)->ItemAdsType, AdsType::BannerAds);
    // A category with no row gives null and does not throw, so a caller has to test the result.
    EXPECT_EQ(ads.advertisementItemCategoryDictionary.Get(AdCategory::FreeDiamond), nullptr);

    // Each text breaks one rule. The first repeats a category under two ids and the message names
    // the second row, B. The second repeats an id under two categories. The third uses a name that
    // AdsType does not have. The messages are compared whole, including the table name in front.
    const struct {
        const char* text;
        const char* reason;
    } refused[] = {
        {R"({"AdvertisementItems": [{"ItemID": "A", "Category": "FreeGold"}, {"ItemID": "B", "Category": "FreeGold"}]})",
         "Failed to load table Common/AdvertisementData: duplicate category FreeGold in AdvertisementItems (again at "
         "B)"},
        {R"({"AdvertisementItems": [{"ItemID": "A", "Category": "FreeGold"}, {"ItemID": "A", "Category": "Banner"}]})",
         "Failed to load table Common/AdvertisementData: duplicate key A in AdvertisementItems"},
        {R"({"AdvertisementItems": [{"ItemID": "A", "ItemAdsType": "Popup"}]})",
         "Failed to load table Common/AdvertisementData: member AdvertisementItems[0].ItemAdsType: expected a member "
         "name or number of AdsType, found a text (\"Popup\")"},
    };
    for (const auto& c : refused) {
        // A fresh table and log for each case keep rows and messages of one refusal out of the
        // next.
        AdvertisementTable table;
        Engine::LogCapture log;
        EXPECT_FALSE(LoadFrom(table, c.text));
        // Loading reports one reason and stops; the check also guards the front() call below.
        ASSERT_EQ(log.Messages().size(), 1u);
        EXPECT_EQ(log.Messages().front(), c.reason);
    }
}

} // namespace
} // namespace Corvane::Zandrel
