// Shop entries on the pushed documents: price and reward texts by kind, workshop-scaled gold, the
// Extra record, package ownership by its category bit, and the numeric amount behind a short text.
#include <gtest/gtest.h>

#include "client/models/ShopItemModels.h"
#include "client/models/ShopSpecialItemModel.h"
#include "gamedata/tables/SpecialItemContainer.h"
#include "core/numbers/BigNumberUtility.h"
#include "engine/EngineLoop.h"
#include "engine/Format.h"
#include "gamedata/model/PlayerMessage.h"
#include "gamedata/model/ShopMessages.h"
#include "gamedata/tables/CurrencyItemContainer.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/tables/HomeContainer.h"
#include "gamedata/tables/FragmentItemContainer.h"
#include "gamedata/tables/HeartItemContainer.h"
#include "gamedata/tables/PackageItemContainer.h"
#include "gamedata/tables/PaymentContainer.h"
#include "gamedata/model/DailyCounterMessages.h"
#include "gamedata/tables/ShopItemContainer.h"
#include "gamedata/text/Localization.h"
#include "gamedata/text/TranslationID.h"
#include "tests/client/MirrorTestSupport.h"

#include <cmath>
#include <optional>
#include <string>

using namespace Corvane::Zandrel;
using Target = ShopItemModel::TargetType;

namespace {

// Builds shop entries from table rows and checks their texts, amounts and ownership against the
// tables and the player's documents. Tests change a document, have the server send it with a Sync
// call, and then read entries that already existed, so most of them show that an entry follows the
// documents instead of keeping what it saw when it was made. PropertyLog records which changes an
// entry raises on the way. Records that need odd values are copied or made by hand, which leaves
// the shared tables as they were loaded.
class ShopItemModelsTest : public MirrorTest::MirrorTest {
protected:
    void SetUp() override
    {
        // The base must be set up before PushAll sends the documents. Inside this class MirrorTest
        // names the base class and no longer the namespace, which is why PropertyLog is written
        // with a leading :: further down.
        MirrorTest::SetUp();
        PushAll();
    }
    static std::shared_ptr<ShopCurrencyItemModel> Currency(const std::string& shopID)
    {
        // The row is used without a check, so the id has to exist in the shop table. The currency
        // record is then found through the row's item reference.
        const auto row = Data().GetShopItemData(shopID);
        return std::make_shared<ShopCurrencyItemModel>(shopID, row,
                                                       Data().GetCurrencyItemData(row->ItemRef.ItemID()));
    }
    // Texts by numeric id; an unknown id gives an empty string.
    static std::string Text(int32_t id)
    {
        return Localization::Instance().Get(id).value_or("");
    }
    // The short form that entries show, with the same limit of 1000 that they use.
    static std::string Short(double amount)
    {
        return Corvane::BigNumberUtility::ConvertBigNumberToString(Corvane::BigNumber(amount), 1000, false);
    }
};

TEST_F(ShopItemModelsTest, CurrencyEntriesAsATable)
{
    // One currency entry and everything it should show. costCount is optional because the getter
    // is, but each row must set it, since the payment text below reads it unchecked.
    struct Row {
        std::string shopID;
        Target reward;
        std::string flyIcon;
        std::optional<std::string> costCount;
        std::string costIcon;
        double amount; // what the purchase grants, Amount plus the Extra record's
        int32_t extra;
        std::string owner;
    };
    // The owner text contains the current diamond balance. It is built once, as nothing in this
    // test changes that balance.
    const std::string diamondOwner = Engine::Format::Composite(
        Localization::Instance().Get(std::string_view("ShopOwner_Desc")).value_or(""), Character().Diamond());
    // The amounts already contain the extra: Shop04 grants 560, which is 60 of its own and 500
    // extra, and Shop05 grants 330, which is 300 and 30. Just the diamond entries have an owner
    // text. The ticket sold for gold has no reward target and shows the gold icon both as fly icon
    // and as price.
    const Row rows[] = {
        {"Shop01_Gold_A", Target::Gold, "ICON_qian", "20", "ICON_zuanshi", 500, 0, ""},
        {"Shop02_Gold_B", Target::Gold, "ICON_qian", "160", "ICON_zuanshi", 5000, 0, ""},
        // A 28.99 price reads as a whole number; the Extra record adds its own amount.
        {"Shop04_Diamond_A", Target::Diamond, "ICON_zuanshi", "6", PlayerCharacter::ConvertCurrenyTypeToIconName(CurrencyType::CNY), 560, 500, diamondOwner},
        {"Shop05_Diamond_B", Target::Diamond, "ICON_zuanshi", "29", PlayerCharacter::ConvertCurrenyTypeToIconName(CurrencyType::CNY), 330, 30, diamondOwner},
        {"Shop07_Ticket_Gold", Target::None, "ICON_qian", "2000", "ICON_qian", 1, 0, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.shopID);
        const auto entry = Currency(row.shopID);
        EXPECT_EQ(entry->RewardType(), row.reward);
        EXPECT_EQ(entry->FlyIconName(), row.flyIcon);
        EXPECT_EQ(entry->CostCurrencyCount(), row.costCount);
        EXPECT_EQ(entry->CostCurrencyName(), row.costIcon);
        // The payment text is made of the icon and the count checked just above, so if those are
        // right and this fails, the format is at fault.
        EXPECT_EQ(entry->PaymentFormat(),
                  Engine::Format::Composite(Text(TranslationID::Payment_Format_NoDesc), row.costIcon, *row.costCount));
        // The plain number behind the short text, needed because the text loses digits: 5000 is
        // shown shortened.
        EXPECT_EQ(entry->AllAmountValue(), row.amount);
        EXPECT_EQ(entry->AllAmount(), Short(row.amount));
        EXPECT_EQ(entry->ExtraAmount(), row.extra);
        EXPECT_EQ(entry->Owner(), row.owner);
        EXPECT_EQ(entry->ItemType(), ItemType::Currency);
        // The cast drops any fraction of DefaultPrice, whereas the price text above rounds 28.99
        // to 29.
        EXPECT_EQ(entry->PriceString(), std::to_string(static_cast<int64_t>(entry->NestShopItemData()->DefaultPrice)));
    }
    // An empty Extra still counts as one, and adds nothing.
    const auto gold = Currency("Shop01_Gold_A");
    EXPECT_TRUE(gold->NestedCurrencyItemData()->Extra.empty());
    // IsExtra therefore says nothing about the size of the extra; a caller that wants to know has
    // to look at ExtraAmount.
    EXPECT_TRUE(gold->IsExtra());
    EXPECT_EQ(gold->ExtraAmount(), 0);
}

TEST_F(ShopItemModelsTest, APriceOfZeroAndAnEntryWithoutARecord)
{
    const auto row = Data().GetShopItemData("Shop03_Gold_Ad");
    ShopItemModel priced0("Shop03_Gold_Ad", row);
    // Two different answers: a price of zero gives a text that is present but empty, and an entry
    // without a record gives no text at all.
    EXPECT_EQ(priced0.CostCurrencyCount(), std::optional<std::string>(""));
    // Built without id or row. The type getters fall back to fixed defaults, and the fly event
    // exists even here, so a view can subscribe at once.
    ShopItemModel blank;
    EXPECT_EQ(blank.CostCurrencyName(), std::nullopt);
    EXPECT_EQ(blank.CostCurrencyCount(), std::nullopt);
    EXPECT_EQ(blank.PaymentFormat(), std::nullopt);
    EXPECT_EQ(blank.ItemType(), ItemType::Currency);
    EXPECT_EQ(blank.ItemShopType(), ShopType::NormalShop);
    EXPECT_TRUE(blank.FlyEvent());
}

TEST_F(ShopItemModelsTest, WorkshopGoldFollowsTheWorkshopLevelInSinglePrecision)
{
    // A copy of the row, because its item reference is changed next and the original belongs to
    // the shared table.
    auto row = std::make_shared<ShopItemData>(*Data().GetShopItemData("Shop01_Gold_A"));
    row->ItemRef = ItemReferenceData(ItemType::Currency, "Gold_Workshop_30");
    // Created once, before the level changes, so the loop shows that the amount is worked out anew
    // for the current level.
    ShopCurrencyItemModel entry("ShopWorkshop", row, Data().GetCurrencyItemData("Gold_Workshop_30"));
    ASSERT_TRUE(entry.UseWorkshopReward());
    // The float result is widened to double and not cut to an integer. Comparing for exact
    // equality works because both sides do the same float division and multiplication in the same
    // order.
    auto expected = [](int32_t level) {
        const auto levelData = Data().GetHomeWorkshopLevelData(level);
        const float perMinute = static_cast<float>(levelData->RewardAmount.ToInt32()) /
                                static_cast<float>(Data().homeWorkshopData->RewardMinute);
        return static_cast<double>(perMinute * 30.0f);
    };
    // A reference into the inventory document; changing the level here has no effect on the entry
    // until the document is sent.
    auto& workshop = *InventoryDoc().HomeWorkshopItems().begin()->second;
    for (int32_t level : {1, 2}) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(Data().GetHomeWorkshopLevelData(level));
        workshop.SetLevel(level);
        server->SyncInventory();
        // Makes sure that the new level has arrived. Otherwise a failed sync would look like a
        // wrong amount.
        ASSERT_EQ(Bag().GetHomeBuildLevel(HomeBuildType::Workshop), level);
        EXPECT_EQ(entry.AllAmountValue(), expected(level));
        EXPECT_EQ(entry.AllAmount(), Short(expected(level)));
    }
    // If both levels gave the same amount, the loop would pass even for an entry stuck at the
    // first one.
    EXPECT_NE(expected(1), expected(2));
}

TEST_F(ShopItemModelsTest, APackageIsOwnedByItsCategoryBit)
{
    const auto row = Data().GetShopItemData("Shop09_Package_Starter");
    const auto package = Data().GetPackageItemData(row->ItemRef.ItemID());
    GamePackageItemModel entry("Shop09_Package_Starter", row, package);
    // The test sets this very flag later, so it stops here if the table puts the package in
    // another category.
    ASSERT_EQ(entry.ItemCategory(), PackageCategoryFlag::GiftA);
    EXPECT_EQ(entry.RewardList()->Count(), static_cast<int32_t>(package->Data.size()));
    EXPECT_FALSE(entry.IsOwnPackage());
    // Taken while the package is not yet owned, to show that this text differs from the one for a
    // bought package.
    const auto unowned = entry.PaymentFormat();
    EXPECT_NE(unowned, Text(TranslationID::Package_AlreadyBuy));
    ::MirrorTest::PropertyLog props;
    // Watching starts after construction, so the log holds only what the sync causes.
    props.Watch(entry, "");
    PlayerDoc().PaymentState()->SetPackageFlag(PackageCategoryFlag::GiftA);
    server->SyncPlayer();
    // The payment text changes too, but no change is raised for it. Whoever shows that text has to
    // refresh it on IsOwnPackage.
    EXPECT_EQ(props.lines, std::vector<std::string>{"IsOwnPackage"});
    EXPECT_TRUE(entry.IsOwnPackage());
    EXPECT_EQ(entry.PaymentFormat(), Text(TranslationID::Package_AlreadyBuy));
    // A name the tables cannot translate shows the record's own text.
    auto raw = std::make_shared<PackageItemData>(*package);
    // Changed on a copy of the record; the shared package keeps its name and its contents.
    raw->Name = "NoSuchPackageName";
    raw->Data.clear();
    GamePackageItemModel rawEntry("Shop09_Package_Starter", row, raw);
    EXPECT_EQ(rawEntry.ItemName(), "NoSuchPackageName");
    EXPECT_EQ(rawEntry.RewardList()->Count(), 0);
}

} // namespace

namespace {

TEST_F(ShopItemModelsTest, TicketEntriesPriceByKindAndSellOutByTheirOwnSlot)
{
    // Draw the three offers: the stored refresh time has passed.
    PlayerDoc().PaymentState()->SetNextRefreshTicketItemTime(Engine::DateTime(2000, 1, 1, 5, 0, 0));
    // Starts the task that draws the offers; the engine step after it gives the task time to run,
    // so the entries must not be read before that.
    server->StartRefreshShopTicketItemTask();
    Engine::Step(0.1f);
    const auto& entries = GameState().ShopTicketItemModels();
    ASSERT_EQ(entries.size(), 3u);
    const std::string ticketIcon = PlayerCharacter::ConvertCurrenyTypeToIconName(CurrencyType::Ticket);
    // Works out each offer's expected price from its own record, since the three kinds keep their
    // prices in different places.
    for (const auto& entry : entries) {
        SCOPED_TRACE(entry->ShopItemID());
        std::optional<int32_t> price;
        if (const auto frag = std::dynamic_pointer_cast<ShopTicketOwnFragItemModel>(entry)) {
            // A fragment of this kind is priced by its category: the first weight entry with the
            // same category decides, and later ones are ignored.
            const auto category = frag->RewardFragItemData()->TicketFragCategory();
            for (const auto& weight : frag->TicketItemData()->CategoryWeightDataList)
                if (!price && weight.Category == category) price = weight.Payment.Price;
            EXPECT_EQ(frag->RewardCount(), frag->TicketItemData()->FragAmount);
            EXPECT_EQ(frag->Price(), price);
        } else if (const auto id = std::dynamic_pointer_cast<ShopTicketOwnNotFragItemModel>(entry)) {
            // This kind is priced by the exact fragment id, and again the first match counts.
            for (const auto& weight : id->TicketItemData()->IDWeightDataList)
                if (!price && weight.FragID == id->RewardFragID()) price = weight.Payment.Price;
            EXPECT_EQ(id->RewardCount(), id->TicketItemData()->FragAmount);
        } else if (const auto currency = std::dynamic_pointer_cast<ShopTicketCurrencyItemModel>(entry)) {
            // A currency offer has one fixed price in its record.
            price = currency->TicketItemData()->Payment.Price;
        }
        // Also fails for an entry that is none of the three kinds, because no branch would have
        // set a price.
        ASSERT_TRUE(price) << "every shipped offer has a price";
        EXPECT_EQ(entry->CostCurrencyCount(), std::to_string(*price));
        // Pins the complete markup, including the icon size and the spacing before the count.
        EXPECT_EQ(entry->PaymentFormat(), "<color=\"#00000000\"><quad name=" + ticketIcon + " size=40 /></color> x" +
                                              std::to_string(*price));
        EXPECT_FALSE(entry->SoldOut());
    }
    // Buying slot B marks B alone.
    PlayerDoc().PaymentState()->SetTicketItemFlag(TicketShopItemFlag::TicketItemB);
    server->SyncPlayer();
    // The same entry objects as before the purchase. Comparing the two truth values checks both
    // sides at once: B must be sold out and the others must not.
    for (const auto& entry : entries)
        EXPECT_EQ(entry->SoldOut(), entry->TicketShopItemType() == TicketShopItemFlag::TicketItemB)
            << entry->ShopItemID();
}

TEST_F(ShopItemModelsTest, ATicketFragmentWithoutAWeightEntryHasNoPrice)
{
    // The record has an amount but no weight entries, so the search for the fragment's price finds
    // nothing.
    auto record = std::make_shared<TicketOwnNotFragShopItemData>();
    record->FragAmount = 3;
    auto message = std::make_shared<TicktShopItemMessage>();
    message->SetRewardItemType(ItemType::Fragment);
    message->SetRewardItemID(std::string("NoSuchFragment"));
    ShopTicketOwnNotFragItemModel entry("Shop16_Ticket_Wingmen", Data().GetShopItemData("Shop16_Ticket_Wingmen"),
                                        record, message);
    // No match means no price, and with it no price text, instead of a price of 0. The reward
    // count does not depend on the match and still comes from the record.
    EXPECT_EQ(entry.Price(), std::nullopt);
    EXPECT_EQ(entry.CostCurrencyCount(), std::nullopt);
    EXPECT_EQ(entry.RewardCount(), 3);
}

TEST_F(ShopItemModelsTest, HeartCapacityPackageIsOwnedAtTheLastStep)
{
    const auto row = Data().GetShopItemData("Shop09_Package_Starter");
    HeartCapacityPackageItemModel entry("Shop09_Package_Starter", row, Data().GetPackageItemData("Package_Starter"));
    auto heart = PlayerDoc().PlayerHeart();
    // Capacity steps have consecutive ids, so the step on offer is the current id plus one.
    const auto next = Data().GetHeartCapacityData(heart->CapacityItemID() + 1);
    ASSERT_TRUE(next);
    EXPECT_FALSE(entry.IsOwnPackage());
    // The price shown is that of the next capacity step and not that of the shop row the entry was
    // built with.
    EXPECT_EQ(entry.PaymentFormat(),
              Engine::Format::Composite(Text(TranslationID::Payment_Format_NoDesc),
                                        PlayerCharacter::ConvertCurrenyTypeToIconName(next->Payment.Currency),
                                        next->Payment.Price));
    // Walks up until an id has no record. The last one found is the final step, after which there
    // is nothing left to buy.
    int32_t last = heart->CapacityItemID();
    while (Data().GetHeartCapacityData(last + 1)) ++last;
    ::MirrorTest::PropertyLog props;
    props.Watch(entry, "");
    heart->SetCapacityItemID(last);
    server->SyncPlayer();
    // The other way round from the ordinary package: here the payment text is announced, while
    // IsOwnPackage changes without a change of its own.
    EXPECT_EQ(props.lines, std::vector<std::string>{"PaymentFormat"});
    EXPECT_TRUE(entry.IsOwnPackage());
    EXPECT_EQ(entry.PaymentFormat(), Text(TranslationID::HeartCapacity_AlreadyMax));
    FirstPayPackageItemModel firstPay("Shop09_Package_Starter", row, Data().GetPackageItemData("Package_Starter"));
    EXPECT_FALSE(firstPay.CanDisplay());
}

} // namespace

namespace {

TEST_F(ShopItemModelsTest, TheSpecialWrapperForwardsItsSourceAndShowsABlankWithoutOne)
{
    // With no source, optional texts are absent, plain ones are empty and the amount is 0.
    ShopSpecialItemModelWrapper wrapper(nullptr);
    EXPECT_FALSE(wrapper.ValidSource());
    EXPECT_EQ(wrapper.SellAmount(), 0);
    EXPECT_EQ(wrapper.PaymentFormat(), std::nullopt);
    EXPECT_EQ(wrapper.PriceString(), "");
    // Made by hand so that category and amount are known: the category decides target and fly
    // icon, and IntValue is the amount sold.
    auto special = std::make_shared<SpecialItemData>();
    special->ItemCategory = SpecialItemData::Category::Energy;
    special->ExtraInfo.IntValue = 12345;
    // The price comes from the shop row, here the one costing 20, and the goods come from the
    // special record, so the two can be told apart in the checks below.
    auto real = std::make_shared<ShopSpecialItemModel>("Shop01_Gold_A", Data().GetShopItemData("Shop01_Gold_A"),
                                                        special);
    ::MirrorTest::PropertyLog props;
    props.Watch(wrapper, "");
    wrapper.ReplaceSource(real);
    // A single change for everything, raised when the source is replaced.
    EXPECT_EQ(props.lines, std::vector<std::string>{"*"});
    EXPECT_TRUE(wrapper.ValidSource());
    EXPECT_EQ(wrapper.RewardType(), Target::Energy);
    EXPECT_EQ(wrapper.FlyIconName(), "ICON_youliang_1");
    EXPECT_EQ(wrapper.SellAmount(), 12345);
    // The amount is written in full with grouped digits, unlike the shortened amounts of the
    // currency entries.
    EXPECT_EQ(wrapper.AllAmount(), Engine::Format::Composite("{0:N0}", 12345));
    EXPECT_EQ(wrapper.PriceString(), "20");
    EXPECT_EQ(wrapper.CostCurrencyCount(), std::optional<std::string>("20"));
    EXPECT_EQ(wrapper.ExtraAmount(), 0);
    EXPECT_FALSE(wrapper.IsExtra());
    props.lines.clear();
    real->SetHideGoods(true);
    // A change on the source passes through the wrapper under its own name.
    EXPECT_EQ(props.lines, std::vector<std::string>{"HideGoods"});
    // The old source no longer reaches the wrapper.
    wrapper.ReplaceSource(nullptr);
    // Cleared after the switch, so that anything the switch itself raised is not counted against
    // the old source.
    props.lines.clear();
    // Sets the opposite of the value set before, so this is a real change, and the empty log means
    // that the wrapper no longer listens.
    real->SetHideGoods(false);
    EXPECT_TRUE(props.lines.empty());
}

} // namespace
