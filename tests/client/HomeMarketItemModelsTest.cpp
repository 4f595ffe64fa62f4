// The market's item models on the server's real pushes: slots filled from the first one, orders
// that make a valuable sellable whatever their valid bit, one selection at a time and the sale
// that empties its slot with a fly effect; the panel bits and what a box closed from outside gives
// back; the slot purchase answer, dropped and taken again; the order rewards scaled by the ratios.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/models/HomeMarketItemModels.h"
#include "client/models/ScreenHooks.h"
#include "client/models/ValuableItemModel.h"
#include "client/mirrors/PlayerCharacter.h"
#include "databinding/AnimatorTrigger.h"
#include "databinding/BooleanEvent.h"
#include "databinding/ICommand.h"
#include "gamedata/model/HomeBuildMessages.h"
#include "gamedata/model/Inventory.h"
#include "gamedata/model/ItemMessages.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/tables/ValuableItemContainer.h"
#include "tests/client/MirrorTestSupport.h"

namespace {

using namespace Corvane::Zandrel;

// Edits go to the server's own market record through MarketDoc, while the assertions read the
// client's model in `market`. The model sees such an edit only after SyncInventory has pushed it.
class HomeMarketItemModelsTest : public MirrorTest::MirrorTest {
protected:
    void SetUp() override
    {
        // The base builds the server and the mirrors first, so that PushAll has receivers; the
        // market is looked up only after those pushes.
        MirrorTest::MirrorTest::SetUp();
        PushAll();
        market = std::dynamic_pointer_cast<HomeMarketItemModel>(Bag().GetHomeBuildItemModel(HomeBuildType::Market));
        ASSERT_TRUE(market);
        ASSERT_TRUE(market->MarketMessage());
    }
    void TearDown() override
    {
        // The hooks are global and hold references to locals of a test that has already ended, so
        // they go before anything else is torn down.
        ScreenHooks::Install(nullptr);
        market.reset();
        MirrorTest::MirrorTest::TearDown();
    }
    std::shared_ptr<HomeMarketMessage> MarketDoc()
    {
        // Takes the first market without a check, so the inventory must hold at least one.
        return InventoryDoc().HomeMarketItems().begin()->second;
    }
    // Replaces the whole order record. Bit i of `valid` belongs to ids[i]: with two orders, 0b10
    // leaves the first invalid and the second valid.
    void SetOrders(std::vector<std::string> ids, uint32_t valid)
    {
        auto record = std::make_shared<HomeMarketMessage::HomeMarketOrdersMessage>();
        record->orders = std::move(ids);
        record->orderValidFlag = valid;
        MarketDoc()->SetHomeMarketOrders(record);
        server->SyncInventory();
    }
    // Looks the valuable up by its list position, not its instance ID, so the caller must keep `i`
    // in range.
    static std::shared_ptr<ValuableItemModel> Valuable(int32_t i) { return Bag().ValuableItemModelList()[i]; }
    // One number per slot: the instance ID when filled, 0 when unlocked but empty, -1 when locked.
    // Three unlocked slots out of five, holding only valuable 17, read {17, 0, 0, -1, -1}.
    std::vector<int64_t> SlotContents() const
    {
        std::vector<int64_t> ids;
        for (const auto& grid : *market->HomeMarketItemGridItemModels())
            ids.push_back(grid->Fill() ? grid->FillValuableItemModel()->InstanceID() : (grid->Unlock() ? 0 : -1));
        return ids;
    }

    std::shared_ptr<HomeMarketItemModel> market;
};

TEST_F(HomeMarketItemModelsTest, ValuablesFillTheSlotsAndTheSoldOneFliesAway)
{
    const auto& data = *market->MarketData();
    const int32_t capacity = market->CurItemCapacity();
    // More than two, so that both valuables fit and at least one unlocked slot stays empty.
    ASSERT_GT(capacity, 2);
    // Locked slots have models too, so the count is the full capacity and not the current one.
    ASSERT_EQ(market->HomeMarketItemGridItemModels()->Count(), data.ItemCapacitySum);
    server->AddValuableItem("Valuable_Watch", 1);
    server->AddValuableItem("Valuable_Vase", 1);
    server->SyncInventory();
    ASSERT_EQ(Bag().ValuableItemModelList().Count(), 2);
    // Kept as numbers because the sale below takes the watch out of the list.
    const int64_t watch = Valuable(0)->InstanceID(), vase = Valuable(1)->InstanceID();
    // Filled from the weakest state to the strongest: all locked, then the unlocked ones, then the
    // two valuables. With 3 of 5 unlocked this gives {watch, vase, 0, -1, -1}.
    std::vector<int64_t> expected(static_cast<size_t>(data.ItemCapacitySum), -1);
    for (int32_t i = 0; i < capacity; ++i) expected[static_cast<size_t>(i)] = 0;
    expected[0] = watch;
    expected[1] = vase;
    EXPECT_EQ(SlotContents(), expected) << "first unlocked slots, in list order; the rest locked";
    EXPECT_EQ(market->ValuableItemCountString(), "2/" + std::to_string(capacity));

    // An order with its valid bit clear still makes the watch sellable; the vase has none.
    SetOrders({"Valuable_Watch", "Valuable_Ring"}, 0b10);
    // An invalid order still gets a model, so the positions keep matching the bits: bit 0 is clear
    // for the watch, bit 1 is set for the ring.
    ASSERT_EQ(market->HomeMarketOrderItemModels()->Count(), 2);
    EXPECT_FALSE((*market->HomeMarketOrderItemModels())[0]->OrderValid());
    EXPECT_TRUE((*market->HomeMarketOrderItemModels())[1]->OrderValid());
    EXPECT_TRUE(Valuable(0)->CanSell());
    EXPECT_FALSE(Valuable(1)->CanSell());

    // One selection at a time; the sale goes out for the selected one only.
    requests->calls.clear();
    market->SellCommand->Execute();
    EXPECT_TRUE(requests->calls.empty()) << "nothing selected, nothing sent";
    // The vase is clicked first, so the click on the watch has a selection to take away.
    Valuable(1)->ClickCommand->Execute();
    Valuable(0)->ClickCommand->Execute();
    EXPECT_TRUE(Valuable(0)->Select());
    EXPECT_FALSE(Valuable(1)->Select());
    EXPECT_EQ(market->CurSelectvaluableItemModel(), Valuable(0));
    market->SellCommand->Execute();
    EXPECT_EQ(requests->calls, (std::vector<std::string>{"ClaimHomeMarketSellItem(" + std::to_string(watch) + ")"}));

    // The server sells it: the push removes the valuable, its slot flies and stays empty.
    int flown = 0;
    auto fly = (*market->HomeMarketItemGridItemModels())[0]->FlyEvent()->Subscribe([&](bool) { ++flown; });
    // The sell request above was only recorded, so the sale is made on the server directly. Its
    // push arrives within this call, which is why the fly effect had to be subscribed to
    // beforehand.
    server->ClaimHomeMarketSellItem(watch);
    EXPECT_EQ(flown, 1);
    // 0 and not -1: the slot loses its valuable but stays unlocked.
    EXPECT_EQ(SlotContents()[0], 0);
    EXPECT_EQ(SlotContents()[1], vase) << "the others are not laid out again until the next change";
    // The sale also drops the selection, so the next sell command has nothing to send for an item
    // that is gone.
    EXPECT_EQ(market->CurSelectvaluableItemModel(), nullptr);
    requests->calls.clear();
    market->SellCommand->Execute();
    EXPECT_TRUE(requests->calls.empty());
}

TEST_F(HomeMarketItemModelsTest, PanelBitsRefuseRepeatsAndComeBackWhenTheBoxClosesFromOutside)
{
    std::vector<int32_t> chosen;
    int sellClosed = 0;
    ScreenHooks hooks;
    hooks.homeChooseBuild = [&](int32_t kind) { chosen.push_back(kind); };
    hooks.homeMarketSellClosed = [&] { ++sellClosed; };
    ScreenHooks::Install(std::make_shared<ScreenHooks>(std::move(hooks)));
    using F = HomeMarketPanelFlag;
    // `accepted` is the returned value and `bits` the whole flag value afterwards; `chosen` counts
    // only for accepted steps.
    struct Step {
        F flag;
        bool set;
        bool accepted;
        uint32_t bits;
        int32_t chosen; // the kind chosen after an accepted step
    };
    // The steps build on each other, so their order matters: the bits run 2, 2, 6, 4, 4, 0, 0.
    // Closing Sell while UnlockGrid is open still chooses 5; only the close that clears the last
    // bit chooses 0.
    const std::vector<Step> steps = {
        {F::Sell, true, true, 2, 5},       {F::Sell, true, false, 2, 0},        {F::UnlockGrid, true, true, 6, 5},
        {F::Sell, false, true, 4, 5},      {F::Sell, false, false, 4, 0},       {F::UnlockGrid, false, true, 0, 0},
        {F::UnlockGrid, false, false, 0, 0},
    };
    for (const Step& step : steps) {
        // Emptied before each step, so a refused one must leave it empty, which shows that the
        // hook was not called.
        chosen.clear();
        EXPECT_EQ(market->SwitchHomeMarketPanelState(step.flag, step.set), step.accepted)
            << static_cast<int>(step.flag) << " " << step.set;
        EXPECT_EQ(market->CurHomeMarketPanelFlag(), step.bits);
        EXPECT_EQ(chosen, step.accepted ? std::vector<int32_t>{step.chosen} : std::vector<int32_t>{});
    }
    // Of the steps above only the accepted close of Sell counts; the refused repeat and the closes
    // of UnlockGrid do not.
    EXPECT_EQ(sellClosed, 1);

    // Closed by the back key or a scene change: the bit goes, and the box opens again.
    ASSERT_TRUE(market->SwitchHomeMarketPanelState(F::Sell, true));
    market->OnSellBoxClosed();
    EXPECT_EQ(market->CurHomeMarketPanelFlag(), 0u);
    EXPECT_EQ(sellClosed, 2);
    market->OnSellBoxClosed();
    EXPECT_EQ(sellClosed, 2) << "a closed box is not closed twice";
    ASSERT_TRUE(market->SwitchHomeMarketPanelState(F::Sell, true));
    ASSERT_TRUE(market->SwitchHomeMarketPanelState(F::UpLevel, true));
    market->ClearPanelFlags();
    EXPECT_EQ(market->CurHomeMarketPanelFlag(), 0u);
    // Accepted only because the clear dropped the Sell bit; a bit left behind would make this a
    // refused repeat.
    EXPECT_TRUE(market->SwitchHomeMarketPanelState(F::Sell, true));
}

TEST_F(HomeMarketItemModelsTest, ASlotPurchaseClosesTheUnlockPanelWhileItsAnswerIsTaken)
{
    auto& client = ClientService::Instance();
    const auto& grids = *market->HomeMarketItemGridItemModels();
    // Also the index of the first locked slot, since the unlocked ones are 0 to capacity - 1; the
    // check below makes sure that it exists.
    const int32_t capacity = market->CurItemCapacity();
    ASSERT_LT(capacity, grids.Count());
    // A locked slot opens the unlock panel; an unlocked one does nothing.
    grids[0]->UnlockCommand->Execute();
    EXPECT_FALSE(market->InUnlockGridPanel());
    grids[capacity]->UnlockCommand->Execute();
    EXPECT_TRUE(market->InUnlockGridPanel());

    client.RaiseReplyBuyItemEvent(InventoryResult::Success, ItemType::Currency, "");
    EXPECT_TRUE(market->InUnlockGridPanel()) << "other purchases are not the market's";
    client.RaiseReplyBuyItemEvent(InventoryResult::Fail, ItemType::HomeMarketGrid, "");
    EXPECT_TRUE(market->InUnlockGridPanel()) << "every slot already bought: nothing";
    market->Release();
    client.RaiseReplyBuyItemEvent(InventoryResult::Success, ItemType::HomeMarketGrid, "");
    EXPECT_TRUE(market->InUnlockGridPanel()) << "released with its home screen";
    market->SubscribeBuyItemReply();
    // Subscribing again while already subscribed must do no harm: the answer below still closes
    // the panel.
    market->SubscribeBuyItemReply();
    client.RaiseReplyBuyItemEvent(InventoryResult::Success, ItemType::HomeMarketGrid, "");
    EXPECT_FALSE(market->InUnlockGridPanel()) << "taken again by the next home screen";

    // The new capacity arrives by the push: the new slot plays its effect and unlocks.
    int played = 0;
    auto fx = grids[capacity]->UnlockFxTrigger()->SetEvent.Subscribe([&] { ++played; });
    // With a capacity of 3, raising it to 4 unlocks index 3. The client learns of it only from the
    // sync, so the effect is subscribed to first.
    MarketDoc()->SetCurItemCapacity(capacity + 1);
    server->SyncInventory();
    EXPECT_EQ(played, 1);
    EXPECT_TRUE(grids[capacity]->Unlock());
}

TEST_F(HomeMarketItemModelsTest, OrderRewardsAreScaledByTheMarketAndHeadquartersRatios)
{
    SetOrders({"Valuable_Ring"}, 0b1);
    // This model is held through the later push, which must announce on the same object for the
    // log to see it.
    const auto order = (*market->HomeMarketOrderItemModels())[0];
    const auto& price = GameDataSet::Instance().GetValuableItemData("Valuable_Ring")->Price;
    EXPECT_EQ(order->RewardStringFormat(), PlayerCharacter::ConverRewardString(&price, std::nullopt, 40, 1.0f))
        << "no screen: the mirror's level-1 ratios";
    ScreenHooks hooks;
    hooks.homeBaseProfitRatio = [](int32_t kind) { return kind == static_cast<int32_t>(HomeBuildType::Market) ? 1.5f : 2.0f; };
    ScreenHooks::Install(std::make_shared<ScreenHooks>(std::move(hooks)));
    // The ratios multiply: 1.5 for the market times 2.0 for the headquarters is 3.0. No push came
    // in between, so the text is worked out when it is read.
    EXPECT_EQ(order->RewardStringFormat(), PlayerCharacter::ConverRewardString(&price, std::nullopt, 40, 3.0f));

    // The headquarters' level push re-announces the order rewards.
    ::MirrorTest::PropertyLog props;
    // Watched only now, so the log holds nothing from the order push; the empty prefix leaves bare
    // property names.
    props.Watch(*order, "");
    InventoryDoc().GetHomeBuildMessage(HomeBuildType::Headquarters, "Home_Headquarters")->SetLevel(2);
    server->SyncInventory();
    EXPECT_EQ(props.Take(), (std::vector<std::string>{"RewardStringFormat"}));
}

} // namespace
