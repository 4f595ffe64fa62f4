// The home base through the real menu: an upgrade by the building's buttons and the up-level box,
// the workshop's accumulated reward on the settable clock, the market's sale, order refresh and
// slot purchase, a sell box closed from outside or left by a scene change, and requests the
// server refuses.
#include "tests/meta/MenuTestBed.h"

#include <set>

#include "client/models/HomeBuildItemModels.h"
#include "client/models/HomeMarketItemModels.h"
#include "client/models/ValuableItemModel.h"
#include "databinding/AnimatorTrigger.h"
#include "databinding/BooleanEvent.h"
#include "engine/Format.h"
#include "engine/TimeSpan.h"
#include "gamedata/model/HomeBuildMessages.h"
#include "gamedata/model/Inventory.h"
#include "gamedata/model/ItemMessages.h"
#include "gamedata/model/Player.h"
#include "gamedata/model/StateMessage.h"
#include "gamedata/text/Localization.h"
#include "gamedata/text/TranslationID.h"
#include "meta/home/HomeViewModel.h"
#include "server/rules/NewUserTutorialAnalyticsFlag.h"
#include "tests/client/MirrorTestSupport.h"
#include "ui/shell/ScreenPanelsContainer.h"
#include "ui/shell/ToastController.h"

using namespace Corvane::Zandrel;

namespace {

// Buildings and SellBox end in a slash so that a child's name can be appended. UpLevel is itself a
// button, so its child is written with the slash, as in "/Locked".
constexpr const char* Buildings = "HomeMessageBox/Buildings/";
constexpr const char* UpLevel = "HomeBuildUpLevelMessageBox/UpLevelCommand";
constexpr const char* SellBox = "MarketSellMessageBox/";

// The tests change the server's documents, push them with a Sync call, let the menu settle and
// then check the client's models and the UI. Skipping the push would leave the client showing the
// old values.
class HomeScreenTest : public MenuTestBed {
protected:
    void SetUp() override
    {
        MenuTestBed::SetUp();
        // Registry() can still be null while the menu loads, so the condition tests it before
        // asking for touch. A failed ASSERT in SetUp keeps the test body from running on a
        // half-built menu.
        ASSERT_TRUE(StepUntil([] { return Registry() && Registry()->TouchEnabled(); }, 60));
        ASSERT_TRUE(Home());
        ASSERT_TRUE(Home()->HomeMarket());
        ASSERT_TRUE(Home()->HomeWorkshop());
    }
    // Reads the registry at each call, so after a scene change it answers the new menu's model. A
    // Ref stored earlier would still point to the former one.
    static Engine::Ref<HomeViewModel> Home() { return Registry()->homeViewModel; }
    static std::string TextOf(int32_t id) { return Localization::Instance().Get(id).value_or("?"); }
    // Sets absolute amounts and does not add to them, so a later Wallet(100000, 0) also puts the
    // diamonds back to 0.
    void Wallet(int64_t gold, int64_t diamonds)
    {
        server->GetPlayer()->SetGold(gold);
        server->GetPlayer()->SetDiamond(diamonds);
        server->SyncPlayer();
        Settle();
    }
    void Tap(const std::string& path)
    {
        Press(path);
        Settle();
    }
    // Takes the first market record. The inventory must hold at least one, because begin() is
    // dereferenced without a check.
    std::shared_ptr<HomeMarketMessage> MarketDoc() const
    {
        return server->GetInventory()->HomeMarketItems().begin()->second;
    }
    void SetOrders(std::vector<std::string> ids)
    {
        // A new record replaces the whole order list, so orders from an earlier call do not stay.
        // The flag gets the same value whether the list holds one id or four.
        auto record = std::make_shared<HomeMarketMessage::HomeMarketOrdersMessage>();
        record->orders = std::move(ids);
        record->orderValidFlag = 15;
        MarketDoc()->SetHomeMarketOrders(record);
        server->SyncInventory();
        Settle();
    }
    // Adds a valuable on the server and answers its instance id.
    int64_t AddValuable(const std::string& itemID)
    {
        // The new instance id is found by comparing the ids before and after the addition: with
        // {3, 7} before and {3, 7, 9} after, the answer is 9. If nothing was added, the test is
        // marked failed and 0 is returned.
        std::set<int64_t> before;
        for (const auto& [id, item] : server->GetInventory()->ValuableItems()) before.insert(id);
        server->AddValuableItem(itemID, 1);
        server->SyncInventory();
        Settle();
        for (const auto& [id, item] : server->GetInventory()->ValuableItems())
            if (!before.count(id)) return id;
        ADD_FAILURE() << "no room for " << itemID;
        return 0;
    }
    // Searches the client's bag and not the server's inventory, so a sale counts as done once the
    // change has reached the client.
    static bool HasValuable(int64_t instanceID)
    {
        for (const auto& model : BagManager::Instance().ValuableItemModelList())
            if (model->InstanceID() == instanceID) return true;
        return false;
    }
    static bool FlagSet(NewUserTutorialAnalyticsFlag flag)
    {
        const auto& state = GameStateManager::Instance().StateMsg();
        return state && (state->GameStorageFlagState() & static_cast<uint32_t>(flag)) != 0;
    }
};

TEST_F(HomeScreenTest, AnUpgradeArrivesByPushThenToastsAndRefreshesTheOrderRewards)
{
    // Starting without gold makes the up-level box open in its locked look, so the gold pushed
    // later can be seen to unlock it.
    Wallet(0, 0);
    SetOrders({"Valuable_Watch"});
    const auto hq = Home()->HomeHeadquarters();
    ASSERT_TRUE(hq);
    Tap(std::string(Buildings) + "Headquarters/ClickCommand");
    Tap(std::string(Buildings) + "Headquarters/Buttons/OpenUpLevelPanelCommand");
    ASSERT_EQ(OpenBox(), ScreenPanelsContainer::HomeBuildUpLevelMessageBox);
    EXPECT_EQ(Home()->CurChooseBuildType(), HomeBuildType::Headquarters);
    EXPECT_TRUE(IsShown(std::string(UpLevel) + "/Locked")) << "no gold yet";
    Wallet(100000, 0);
    EXPECT_FALSE(IsShown(std::string(UpLevel) + "/Locked")) << "gold arriving turns the button on, box still open";

    // Records the level at the moment the reply is raised. Were the reply delivered before the
    // inventory push, the old level would be stored here; 0 would mean that no reply came at all.
    int32_t levelAtReply = 0;
    auto reply = ClientService::Instance().ReplyClaimHomeBuildUpLevelEvent.Subscribe(
        [&](InventoryResult, const std::string&) { levelAtReply = hq->CurLevel(); });
    int effects = 0;
    auto fx = hq->LevelUpFxTrigger()->SetEvent.Subscribe([&] { ++effects; });
    MirrorTest::PropertyLog orderLog;
    // The order at index 0 is the watch set above. Its reward text is kept before the upgrade,
    // because both the notification and the changed text are checked afterwards.
    const auto order = (*Home()->HomeMarket()->HomeMarketOrderItemModels())[0];
    orderLog.Watch(*order, "");
    const std::string rewardBefore = order->RewardStringFormat();
    // Toasts are counted against this number, since earlier steps may have left some in the list.
    const size_t toastsBefore = ToastTexts().size();
    Tap(UpLevel);
    EXPECT_EQ(hq->CurLevel(), 2);
    EXPECT_EQ(levelAtReply, 2) << "the level came by push before the reply";
    EXPECT_EQ(effects, 1);
    ASSERT_EQ(ToastTexts().size(), toastsBefore + 1);
    EXPECT_EQ(ToastTexts().back(), TextOf(TranslationID::HomeBuildUpLevel_Success));
    EXPECT_EQ(OpenBox(), ScreenPanelsContainer::HomeBuildUpLevelMessageBox) << "the box stays open";
    const auto notified = orderLog.Take();
    EXPECT_NE(std::find(notified.begin(), notified.end(), "RewardStringFormat"), notified.end());
    EXPECT_NE(order->RewardStringFormat(), rewardBefore) << "scaled by the new headquarters ratio";

    // Level 2 asks for reputation the new player lacks: the server refuses and nothing shows.
    ASSERT_LT(PlayerMirror().Reputation(), hq->NestLevelData()->NeedReputation);
    Tap(UpLevel);
    EXPECT_EQ(hq->CurLevel(), 2);
    EXPECT_EQ(ToastTexts().size(), toastsBefore + 1);

    // Level 5 is written directly on the server to skip the upgrades in between. Pressing the
    // button there answers with the maximum-level toast.
    server->GetInventory()->GetHomeBuildMessage(HomeBuildType::Headquarters, hq->ItemID())->SetLevel(5);
    server->SyncInventory();
    Settle();
    Tap(UpLevel);
    EXPECT_EQ(ToastTexts().back(), TextOf(TranslationID::HomeBuildUpLevel_ReachMaxLevel));

    // Closing by the box's own command must also clear the chosen building, or the view model
    // would still name Headquarters with no box open.
    Tap("HomeBuildUpLevelMessageBox/CloseUpLevelPanelCommand");
    EXPECT_EQ(OpenBox(), "");
    EXPECT_EQ(Home()->CurChooseBuildType(), HomeBuildType::None);
}

TEST_F(HomeScreenTest, TheWorkshopAccumulatesOnTheClockAndTheClaimFliesOnce)
{
    const auto workshop = Home()->HomeWorkshop();
    server->GetInventory()->AddFragmentItem("ScrapMetal", 5);
    server->BeginNewHomeWorkshopRewardTask();
    Settle();
    EXPECT_EQ(workshop->SpendMeterialCurrent(), 5);
    // The amount is kept and not assumed to be 0, so the later checks measure what the clock adds.
    const int32_t saved = workshop->AccumulateRewardAmount(); // what the new save starts with
    // Past two periods of one minute: two batches of 10.
    Step(150.0f);
    Frames(5);
    EXPECT_EQ(workshop->AccumulateRewardAmount(), saved + 20);
    EXPECT_EQ(TextAt(std::string(Buildings) + "Workshop/Accumulate"), "+" + std::to_string(saved + 20));
    EXPECT_EQ(workshop->SpendMeterialCurrent(), 3);
    EXPECT_EQ(TextAt(std::string(Buildings) + "Workshop/RewardGet"), Engine::Format::Composite(
                  TextOf(TranslationID::HomeWorkshop_RewardPerMinutes), 10, 1));

    int flights = 0;
    auto fly = workshop->CollectFlyItem()->Subscribe([&](bool) { ++flights; });
    // Gold is read just before the claim, so the check covers the whole accumulated amount: what
    // the save started with plus the 20 from the clock.
    const int64_t gold = PlayerCharacter::Instance().Gold();
    Tap(std::string(Buildings) + "Workshop/ClaimAccumulateRewardCommand");
    EXPECT_EQ(flights, 1);
    EXPECT_EQ(workshop->AccumulateRewardAmount(), 0);
    EXPECT_EQ(PlayerCharacter::Instance().Gold(), gold + saved + 20);
    EXPECT_TRUE(FlagSet(NewUserTutorialAnalyticsFlag::TFirstClaimWorkshopReward));

    Tap(std::string(Buildings) + "Workshop/ClaimAccumulateRewardCommand");
    EXPECT_EQ(flights, 1) << "nothing accumulated: nothing flies";
}

TEST_F(HomeScreenTest, TheMarketSellsRefreshesAndBuysASlotAndOpensAgainAfterLeaving)
{
    // The 100 diamonds pay for all that follows: the refresh takes 10 and leaves 90, the first
    // slot takes 20 and leaves 70, and the second slot is paid from the rest. Gold starts at 0, so
    // the sale's price can be read directly.
    Wallet(0, 100);
    const int64_t watch = AddValuable("Valuable_Watch");
    // The watch is among the orders, which its sale below depends on; without an order for it the
    // server refuses.
    SetOrders({"Valuable_Watch", "Valuable_Ring", "Valuable_Compass", "Valuable_Necklace"});
    Tap(std::string(Buildings) + "Market/OpenSellPanelCommand");
    ASSERT_EQ(OpenBox(), ScreenPanelsContainer::MarketSellMessageBox);
    EXPECT_TRUE(FlagSet(NewUserTutorialAnalyticsFlag::TFirstEnterMarket));
    EXPECT_EQ(Home()->CurChooseBuildType(), HomeBuildType::Market);

    // Sell against its order: the valuable goes and its price arrives.
    Tap(SellBox + std::string("Valuables/Items/") + std::to_string(watch) + "/ClickCommand");
    Tap(SellBox + std::string("SellCommand"));
    EXPECT_FALSE(HasValuable(watch));
    EXPECT_EQ(PlayerCharacter::Instance().Gold(), 800);

    // New orders for their price.
    const auto refreshedBefore = MarketDoc()->NextRefreshOrderTime();
    // Moves the clock between the old refresh time and the new one, so that a time taken from the
    // clock cannot come out equal to the one before.
    Engine::Clock::Advance(Engine::TimeSpan::FromSeconds(5));
    Tap(SellBox + std::string("ConsumeRefreshOrderCommand"));
    EXPECT_EQ(PlayerCharacter::Instance().Diamond(), 90);
    EXPECT_NE(MarketDoc()->NextRefreshOrderTime(), refreshedBefore);

    // A locked slot opens the unlock panel; the purchase closes it and unlocks the slot.
    const auto market = Home()->HomeMarket();
    // Slots are numbered from 0, so the capacity is also the number of the first locked slot: with
    // capacity 4, Slot0 to Slot3 are open and Slot4 opens the unlock panel.
    const int32_t capacity = market->CurItemCapacity();
    Tap(SellBox + std::string("Slots/Slot") + std::to_string(capacity));
    ASSERT_TRUE(IsShown(SellBox + std::string("UnlockGridPanel")));
    Tap(SellBox + std::string("UnlockGridPanel/BuyItemCapacityCommand"));
    EXPECT_EQ(market->CurItemCapacity(), capacity + 1);
    EXPECT_EQ(PlayerCharacter::Instance().Diamond(), 70);
    EXPECT_FALSE(IsShown(SellBox + std::string("UnlockGridPanel")));

    // Closed from outside, the box opens again.
    Boxes()->CloseCurrentMessagebox(true);
    Frames(2);
    EXPECT_EQ(OpenBox(), "");
    EXPECT_EQ(Home()->CurChooseBuildType(), HomeBuildType::None);
    Tap(std::string(Buildings) + "Market/OpenSellPanelCommand");
    ASSERT_EQ(OpenBox(), ScreenPanelsContainer::MarketSellMessageBox);

    // Left open by a scene change: the new menu opens it again and a bought slot still closes the panel.
    Engine::SceneManager::LoadScene("MainMenu");
    ASSERT_TRUE(StepUntil([] { return Registry() && Registry()->TouchEnabled() && Home(); }, 120));
    EXPECT_EQ(market->CurHomeMarketPanelFlag(), 0u);
    Tap(std::string(Buildings) + "Market/OpenSellPanelCommand");
    ASSERT_EQ(OpenBox(), ScreenPanelsContainer::MarketSellMessageBox);
    // One slot has been bought, so the first locked slot is now capacity + 1, and buying it brings
    // the capacity to capacity + 2.
    Tap(SellBox + std::string("Slots/Slot") + std::to_string(capacity + 1));
    ASSERT_TRUE(IsShown(SellBox + std::string("UnlockGridPanel")));
    Tap(SellBox + std::string("UnlockGridPanel/BuyItemCapacityCommand"));
    EXPECT_EQ(market->CurItemCapacity(), capacity + 2);
    EXPECT_FALSE(IsShown(SellBox + std::string("UnlockGridPanel")));
}

TEST_F(HomeScreenTest, ASaleWithoutSelectionOrOrderChangesNothing)
{
    Wallet(0, 0);
    const int64_t vase = AddValuable("Valuable_Vase");
    // The single order asks for a watch while the bag gets a vase, so the second sale reaches the
    // server and finds no matching order.
    SetOrders({"Valuable_Watch"});
    int replies = 0;
    auto reply = ClientService::Instance().ReplyClaimHomeMarketSellItemEvent.Subscribe(
        [&](InventoryResult, int64_t, const RewardList&) { ++replies; });
    Tap(std::string(Buildings) + "Market/OpenSellPanelCommand");
    ASSERT_EQ(OpenBox(), ScreenPanelsContainer::MarketSellMessageBox);
    Tap(SellBox + std::string("SellCommand"));
    EXPECT_EQ(replies, 0) << "no selection: nothing sent";

    const size_t toastsBefore = ToastTexts().size();
    Tap(SellBox + std::string("Valuables/Items/") + std::to_string(vase) + "/ClickCommand");
    Tap(SellBox + std::string("SellCommand"));
    // One reply shows that the request was sent this time. The toast, the vase still in the bag
    // and the gold still at 0 show that it was refused as a whole.
    EXPECT_EQ(replies, 1);
    ASSERT_EQ(ToastTexts().size(), toastsBefore + 1);
    EXPECT_EQ(ToastTexts().back(), TextOf(TranslationID::HomeMarket_NoMarketOrder));
    EXPECT_TRUE(HasValuable(vase));
    EXPECT_EQ(PlayerCharacter::Instance().Gold(), 0);
}

} // namespace
