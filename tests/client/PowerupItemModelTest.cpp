// Power-up entries on the pushed documents: levels, bar fractions and the next level's price, the
// shown count that follows the record, the price checked in the power-up's own currency, the shop
// entries that sell one, and the rewarded-video entries of the shop.
#include <gtest/gtest.h>

#include "client/models/PowerupItemModel.h"
#include "client/models/ShopAdsItemModel.h"
#include "engine/Format.h"
#include "gamedata/model/Inventory.h"
#include "gamedata/model/ItemMessages.h"
#include "gamedata/model/Player.h"
#include "gamedata/model/PlayerMessage.h"
#include "gamedata/tables/AdvertisementContainer.h"
#include "gamedata/tables/CurrencyItemContainer.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/tables/PowerupItemContainer.h"
#include "gamedata/tables/ShopItemContainer.h"
#include "gamedata/text/Localization.h"
#include "gamedata/text/TranslationID.h"
#include "tests/client/MirrorTestSupport.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

using namespace Corvane::Zandrel;

namespace {

// The helpers follow one pattern: change the document, then sync it, since the models are checked
// against what was pushed. Owned reads the record from the bag, which is the object handed to a
// model, while InventoryDoc and PlayerDoc are where changes are made.
class PowerupItemModelTest : public MirrorTest::MirrorTest {
protected:
    void SetUp() override
    {
        MirrorTest::SetUp();
        PushAll();
    }
    static std::shared_ptr<PowerupItem> Owned(const std::string& id)
    {
        // Gives null for an id the bag does not hold, and the tests use null as the "no record"
        // case.
        const auto* record = Bag().PowerupItemsDic().Find(id);
        return record ? *record : nullptr;
    }
    static std::string Text(int32_t id) { return Localization::Instance().Get(id).value_or(""); }
    static std::string Key(const std::string& key)
    {
        return Localization::Instance().Get(std::string_view(key)).value_or("");
    }
    void SetLevel(const std::string& id, int32_t level)
    {
        // The item must already be in the inventory document, because the result is used without a
        // check.
        InventoryDoc().GetPowerupItem(id)->SetLevel(level);
        server->SyncInventory();
    }
    void SetWallet(int64_t gold, int64_t diamonds)
    {
        PlayerDoc().SetGold(gold);
        PlayerDoc().SetDiamond(diamonds);
        server->SyncPlayer();
    }
};

TEST_F(PowerupItemModelTest, LevelsBarsAndPricesByRecord)
{
    const auto magnet = Data().GetPowerupItemData("P_Magnet");
    ASSERT_TRUE(magnet && Owned("P_Magnet"));
    // The expectations are worked out from the table's top level, not from a fixed number. They
    // need a top level of at least 2, or "first level" and "at the top" would be the same row.
    const int32_t max = magnet->MaxItemLevel;
    const std::string format = Text(TranslationID::Character_PaymentFormat);
    struct Row {
        const char* name;
        std::optional<int32_t> level; // none: the model has no record
        int32_t curLevel;
        bool noEnoughCount;
        float fill;
        int32_t progress;
        int32_t costRow;
        bool maxLevel;
    };
    // Fill is level divided by top level, progress is level minus one, and the cost row is the
    // level itself. With a top level of 10, the third row would read level 9, fill 0.9, progress 8
    // and cost row 9. Without a record all of these are 0, not a progress of -1.
    const Row rows[] = {
        {"no record", std::nullopt, 0, true, 0.0f, 0, 0, false},
        {"first level", 1, 1, false, 1.0f / static_cast<float>(max), 0, 1, false},
        {"one below the top", max - 1, max - 1, false, static_cast<float>(max - 1) / static_cast<float>(max), max - 2,
         max - 1, false},
        {"at the top", max, max, false, 1.0f, max - 1, max, true},
    };
    // A large gold balance keeps affordability out of the result, so CanUpgrade turns on the top
    // level alone.
    SetWallet(1'000'000, 0);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The level is synced before the model is built. The row without a record leaves the
        // document as it was and passes null.
        if (row.level) SetLevel("P_Magnet", *row.level);
        PowerupItemModel model(magnet, row.level ? Owned("P_Magnet") : nullptr);
        EXPECT_EQ(model.CurLevel(), row.curLevel);
        EXPECT_EQ(model.NoEnoughCount(), row.noEnoughCount);
        EXPECT_FLOAT_EQ(model.CurlevelFillAmountRatio(), row.fill);
        EXPECT_EQ(model.LevelProgress(), row.progress);
        // The numeric cost is still read at the top level, whereas the payment text below is empty
        // there.
        EXPECT_EQ(model.UpgradeCost(), magnet->perLevelCost.GetValue(row.costRow));
        EXPECT_EQ(model.IsMaxLevel(), row.maxLevel);
        EXPECT_EQ(model.CanUpgrade(), !row.maxLevel);
        EXPECT_EQ(model.LevelFormat(), Engine::Format::Composite("<color=#309ED6>{0}</color>/{1}", row.curLevel, max));
        const std::string price =
            row.maxLevel ? std::string()
                         : Engine::Format::Composite(format, "ICON_qian", magnet->perLevelCost.GetValue(row.costRow));
        EXPECT_EQ(model.UpgradePayment(), price);
        // No shop row sells a power-up: no currency icon, the price 0.
        EXPECT_EQ(model.CurrencyIconName(), std::nullopt);
        // With no icon the quad's name is empty and its colour fully transparent, so just the 0 is
        // visible.
        EXPECT_EQ(model.BuyCostFormat(), "<color=\"#00000000\"><quad name= size=70 /></color>0");
        EXPECT_EQ(model.ItemName(), Key(magnet->ItemName));
        EXPECT_EQ(model.Descript(), Key(magnet->Descript));
    }
}

TEST_F(PowerupItemModelTest, TheShownCountFollowsTheRecordExceptItsLevel)
{
    const auto magnet = Data().GetPowerupItemData("P_Magnet");
    PowerupItemModel model(magnet, Owned("P_Magnet"));
    ::MirrorTest::PropertyLog props;
    props.Watch(model, "");
    struct Step {
        const char* name;
        std::function<void(PowerupItem&)> change;
        int32_t showCount; // the shown count was 2 before the change
    };
    // The steps build on each other. The first leaves 7 in the record, so the "selected" change,
    // which does not touch the count, brings the shown count back from 2 to 7. The level change
    // leaves the 2 alone.
    const Step steps[] = {
        {"count", [](PowerupItem& p) { p.SetCount(7); }, 7},
        {"selected", [](PowerupItem& p) { p.SetSelected(true); }, 7},
        {"level", [](PowerupItem& p) { p.SetLevel(3); }, 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Puts the shown count out of step with the record, so that a refresh can be told from no
        // refresh. Take then empties the log, so that what is found later comes from the step's
        // own change.
        model.SetShowCount(2);
        props.Take();
        step.change(*InventoryDoc().GetPowerupItem("P_Magnet"));
        server->SyncInventory();
        EXPECT_EQ(model.ShowCount(), step.showCount);
        EXPECT_FALSE(props.Take().empty()) << "every change announces the model";
    }
    // The level and its price are up to date although the shown count was not refreshed by that
    // change.
    EXPECT_EQ(model.CurLevel(), 3);
    EXPECT_EQ(model.UpgradeCost(), magnet->perLevelCost.GetValue(3)) << "the price follows the level";

    // Let go of: the record's changes no longer reach it.
    model.UnRegisterCalled();
    InventoryDoc().GetPowerupItem("P_Magnet")->SetCount(9);
    server->SyncInventory();
    EXPECT_TRUE(props.Take().empty());
    // The record now counts 9, yet the model keeps the 2 set before the last step.
    EXPECT_EQ(model.ShowCount(), 2);

    // Another record: the shown count is its count.
    model.SetMessage(Owned("P_Shield"));
    EXPECT_EQ(model.ShowCount(), Owned("P_Shield")->Count());
    EXPECT_EQ(model.NestMessage(), Owned("P_Shield"));
}

TEST_F(PowerupItemModelTest, TheUpgradeIsAffordableInTheConfiguredCurrency)
{
    // Copies are edited, so the shared table keeps its own currency. The ticket version is copied
    // from the diamond one and therefore has the same price column.
    auto diamondPriced = std::make_shared<PowerupItemData>(*Data().GetPowerupItemData("P_Shield"));
    diamondPriced->Currency = CurrencyType::Diamond;
    auto ticketPriced = std::make_shared<PowerupItemData>(*diamondPriced);
    ticketPriced->Currency = CurrencyType::Ticket;
    const int32_t cost = diamondPriced->perLevelCost.GetValue(Owned("P_Shield")->Level());
    struct Row {
        const char* name;
        std::shared_ptr<PowerupItemData> data;
        int64_t gold, diamonds;
        bool can;
    };
    // For a cost of 100, the first row has 100 gold and 99 diamonds and is refused, and the second
    // has no gold and exactly 100 diamonds and passes. In the last row neither balance may pay a
    // price set in tickets.
    const Row rows[] = {
        {"diamonds priced, gold enough", diamondPriced, cost, cost - 1, false},
        {"diamonds priced, diamonds enough", diamondPriced, 0, cost, true},
        {"another currency", ticketPriced, cost, cost, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetWallet(row.gold, row.diamonds);
        PowerupItemModel model(row.data, Owned("P_Shield"));
        EXPECT_EQ(model.UpgradeCost(), cost);
        EXPECT_EQ(model.CanUpgrade(), row.can);
    }
    // The icon in the text follows the currency as well: the gold-priced magnet showed ICON_qian
    // with the same format.
    PowerupItemModel model(diamondPriced, Owned("P_Shield"));
    EXPECT_EQ(model.UpgradePayment(),
              Engine::Format::Composite(Text(TranslationID::Character_PaymentFormat), "ICON_zuanshi", cost));
}

TEST_F(PowerupItemModelTest, ShopEntriesThatSellAPowerup)
{
    const auto row = Data().GetShopItemData("Shop01_Gold_A");
    const auto magnet = Data().GetPowerupItemData("P_Magnet");
    // The shop row supplies the key and the price, while the goods come from the power-up record
    // passed beside it. The last argument is what HideGoods returns.
    ShopPowerupItemModel sold("Shop01_Gold_A", row, magnet, true);
    EXPECT_TRUE(sold.HideGoods());
    EXPECT_EQ(sold.SellAmount(), 1);
    EXPECT_EQ(sold.PriceString(), std::to_string(row->IntPrice()));
    EXPECT_EQ(sold.AllAmount(), "1");
    EXPECT_EQ(sold.IconName(), magnet->ShopIconName);
    // The sold amount fills the placeholder in the translated name, if the name has one.
    EXPECT_EQ(sold.ItemName(), Engine::Format::Composite(Key(magnet->ItemName), "1"));
    EXPECT_EQ(sold.Description(), magnet->Descript) << "the record's own text";

    // This model starts from the player's record instead, and its amount is the owned count as a
    // number: 1 at first and 4 after the change below.
    PowerupShopItemModel more("Shop01_Gold_A", row, Owned("P_Magnet"));
    EXPECT_EQ(more.NestPowerupItemData(), magnet);
    EXPECT_EQ(more.AllAmount(), 1);
    EXPECT_EQ(more.IconName(), magnet->ShopIconName);
    EXPECT_EQ(more.ItemName(), Key(magnet->ItemName));
    ::MirrorTest::PropertyLog props;
    props.Watch(more, "");
    InventoryDoc().GetPowerupItem("P_Magnet")->SetCount(4);
    server->SyncInventory();
    more.UpdateAllAmount();
    // The sync and the explicit update together announce the amount exactly once.
    EXPECT_EQ(props.lines, std::vector<std::string>{"AllAmount"});
    EXPECT_EQ(more.AllAmount(), 4);
    // A name the tables cannot translate shows its key.
    auto raw = std::make_shared<PowerupItem>();
    // A record with nothing but an id set is enough, since the name comes from the table entry
    // with that id.
    raw->SetItemID(std::string("P_Magnet"));
    PowerupShopItemModel untranslated("Shop01_Gold_A", row, raw);
    EXPECT_EQ(untranslated.ItemName(), Key(magnet->ItemName));
}

TEST_F(PowerupItemModelTest, RewardedVideoEntriesSumTheirRewardsByCurrency)
{
    const auto row = Data().GetShopItemData("Shop03_Gold_Ad");
    // A copy again, because the reward list is replaced for each case and the table's own entry
    // must stay as it is.
    auto ad = std::make_shared<AdvertisementItem>(*Data().GetAdvertisementItemData(row->ItemRef.ItemID()));
    const std::string goldFormat = Text(TranslationID::Store_AdsGoldRewardShowFormat);
    const std::string diamondFormat = Text(TranslationID::Store_AdsDiamondRewardShowFormat);
    struct Row {
        const char* name;
        std::vector<Reward> rewards;
        std::optional<std::string> gold;
        std::string diamonds;
    };
    // Missing gold gives no text at all, while missing diamonds still give a text with 0. Amounts
    // are the reward's count times the record's worth, so three Gold_Small at 500 each make 1500,
    // shown with digit grouping.
    const Row rows[] = {
        {"diamonds only", {Reward(ItemType::Currency, "Diamond_One", 20)}, std::nullopt,
         Engine::Format::Composite(diamondFormat, "ICON_zuanshi", 20)},
        {"gold only", {Reward(ItemType::Currency, "Gold_Small", 3)},
         Engine::Format::Composite(goldFormat, "ICON_qian", Engine::Format::Composite("{0:N0}", 1500)),
         Engine::Format::Composite(diamondFormat, "ICON_zuanshi", 0)},
        {"no rewards", {}, std::nullopt, Engine::Format::Composite(diamondFormat, "ICON_zuanshi", 0)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ad->RewardItems = r.rewards;
        ShopAdsItemModel entry("Shop03_Gold_Ad", row, ad);
        EXPECT_EQ(entry.GoldRewardsStringFormat(), r.gold);
        EXPECT_EQ(entry.DiamondRewardsStringFormat(), r.diamonds);
        EXPECT_EQ(entry.PaymentFormat(), Text(TranslationID::Shop_FreeDiamond));
        EXPECT_FALSE(entry.AdValid()) << "nothing sets the ad state";
        EXPECT_FALSE(entry.InCountDown());
    }

    // The currency entry: its first reward, workshop gold counted at the workshop's level.
    ad->RewardItems = {Reward(ItemType::Currency, "Gold_Workshop_30", 2), Reward(ItemType::Currency, "Diamond_One", 5)};
    // Only the first reward counts here, so the five diamonds are left out. The workshop reward is
    // reported under the id Gold_One, and its two units enter the scaling as 60.
    ShopAdsCurrencyItemModel workshop("Shop03_Gold_Ad", row, ad);
    EXPECT_EQ(workshop.RewardID(), "Gold_One");
    EXPECT_DOUBLE_EQ(workshop.AllAmountValue(), WorkshopScaledAmount(60.0f));
    EXPECT_EQ(workshop.IconName(), workshop.GetRewardItemModel()->IconName());
    ad->RewardItems = {Reward(ItemType::Currency, "Gold_Small", 3)};
    ShopAdsCurrencyItemModel plain("Shop03_Gold_Ad", row, ad);
    EXPECT_EQ(plain.RewardID(), "Gold_Small");
    EXPECT_DOUBLE_EQ(plain.AllAmountValue(), 1500.0) << "three records of 500 gold";
    // The amount text is shortened by thousands: 1500 becomes 1.5 with the suffix A.
    EXPECT_EQ(plain.AllAmount(), "1.5A");
    const auto gold = Data().GetCurrencyItemData("Gold_Small");
    // The name is filled with the amount of a single record, 500, and not with the total of 1500.
    EXPECT_EQ(plain.ItemName(), Engine::Format::Composite(Key(gold->Name), gold->Amount));
}

} // namespace
