// The shop and the power-up panel through the real menu: purchases by their entries' buttons with
// the confirmation box, the mask and the server's pushes and replies; the ticket shelf across the
// server's draws on the settable clock; packages that stay or leave the gift shelf; power-up
// upgrades in their own currency; and purchases the server refuses.
#include "tests/meta/MenuTestBed.h"

#include "client/models/PowerupItemModel.h"
#include "client/models/RewardItemModel.h"
#include "client/models/ShopItemModels.h"
#include "core/util/TimeUtility.h"
#include "databinding/AnimatorTrigger.h"
#include "databinding/BooleanEvent.h"
#include "databinding/ICommand.h"
#include "gamedata/model/Inventory.h"
#include "gamedata/model/ItemMessages.h"
#include "gamedata/model/Player.h"
#include "gamedata/model/ShopMessages.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/tables/PowerupItemContainer.h"
#include "gamedata/text/Localization.h"
#include "gamedata/text/TranslationID.h"
#include "meta/menu/MenuBoxes.h"
#include "meta/shop/PowerupViewModel.h"
#include "meta/shop/ShopViewModel.h"
#include "tests/client/MirrorTestSupport.h"
#include "tests/server/RuleTestSupport.h"
#include "ui/shell/ScreenPanelsContainer.h"
#include "ui/shell/ToastController.h"

using namespace Corvane::Zandrel;

namespace {

// Buys and upgrades through the real menu and checks both ends of the exchange: what the server
// grants or refuses and what the client's mirror and screens then show. A test sets the wallet on
// the server and syncs it, presses an entry's button, answers the confirmation box and lets the
// push and reply arrive before reading the result. The power-up fixture builds on the shop fixture
// and reuses its wallet, toast and visibility helpers. Amounts changed on the server reach the
// mirror only through a sync, and one test leaves that sync out on purpose.
constexpr const char* Yes = "EnsureMessageBox/Frame/Layouts/CancelAndEnsure/YesCommand";

class ShopScreenTest : public MenuTestBed {
protected:
    void SetUp() override
    {
        MenuTestBed::SetUp();
        ASSERT_TRUE(StepUntil([] { return Registry() && Registry()->TouchEnabled(); }, 60));
        // Shop() dereferences this pointer without a check, so its presence is settled here once
        // for every test.
        ASSERT_TRUE(Registry()->shopViewModel);
    }
    static ShopViewModel& Shop() { return *Registry()->shopViewModel; }
    static std::string TextOf(int32_t id) { return Localization::Instance().Get(id).value_or("?"); }
    // Returns copies of the texts, so a list taken before an action can be compared with one taken
    // after it.
    static std::vector<std::string> Toasts()
    {
        std::vector<std::string> texts;
        const auto& toasts = ToastController::Instance()->ItemList();
        for (int32_t i = 0; i < toasts->Count(); ++i) texts.push_back((*toasts)[static_cast<size_t>(i)]->ItemText());
        return texts;
    }
    // Sets all three currencies at once; leaving out the tickets resets them to 0. Without the
    // sync and the wait, the mirror would still hold the old amounts when the next button is
    // pressed.
    void Wallet(int64_t gold, int64_t diamonds, int64_t tickets = 0)
    {
        server->GetPlayer()->SetGold(gold);
        server->GetPlayer()->SetDiamond(diamonds);
        server->GetPlayer()->SetTicket(tickets);
        server->SyncPlayer();
        Settle();
    }
    void OpenShop()
    {
        Press("HeadPanel/OpenShopCommand");
        Frames(3);
        ASSERT_EQ(Screens()->CurrentState()->name, ScreenPanelsContainer::ShopMessageBox);
    }
    // True only when the object exists and all its parents are active too, so an entry inside a
    // hidden panel does not count as shown.
    static bool Shown(const std::string& path)
    {
        const auto go = Engine::UIDriver::Find(path);
        return go && go->activeInHierarchy();
    }
    // Presses an entry's button and lets the box show its layout.
    void Click(const std::string& path)
    {
        Press(path);
        Frames(2);
    }
    // Executes the command without going through a button, which lets a test try an entry that is
    // already sold out.
    void Run(const std::shared_ptr<Corvane::DataBinding::ICommand>& command)
    {
        ASSERT_TRUE(command);
        command->Execute();
        Frames(2);
    }
    // Yes in the confirmation box, then the request's push and reply.
    void Confirm()
    {
        Press(Yes);
        Settle();
    }
    // Gives null when the box lists no reward.
    static std::shared_ptr<RewardItemModel> FirstBoxReward()
    {
        const auto& list = *EnsureViewModel::Instance()->RewardItemModels();
        return list.Count() ? list[0] : nullptr;
    }
    // Searches the current models at each call. A result should not be kept across a draw, since
    // the draw replaces the offers.
    static std::shared_ptr<ShopTicketItemModel> Slot(TicketShopItemFlag slot)
    {
        for (const auto& entry : GameStateManager::Instance().ShopTicketItemModels())
            if (entry->TicketShopItemType() == slot) return entry;
        return nullptr;
    }
};

TEST_F(ShopScreenTest, APurchaseConfirmsTheExactAmountMasksUntilTheReplyAndFlies)
{
    Wallet(0, 100);
    OpenShop();
    // 1250 gold, shown short as a rounded amount; the box lists what the server grants.
    Click("ShopMessageBox/Gold/Items/Shop19_Gold_C/ClickCommand");
    ASSERT_EQ(OpenBox(), ScreenPanelsContainer::EnsureMessageBox);
    const auto reward = FirstBoxReward();
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->ItemID(), "Gold_One");
    // The box must carry the exact amount, and the gold checked after the purchase has to equal
    // it.
    EXPECT_EQ(reward->Count(), 1250);
    int flights = 0;
    auto fly = reward->FlyEvent()->Subscribe([&](bool) { ++flights; });

    bool maskedAtPush = false;
    // The mask is gone again once Settle returns, so the one way to see it running is from inside
    // the push handler, while the request is still open.
    auto push = ClientService::Instance().PushPlayerDataEvent.Subscribe(
        [&](Engine::NetBuffer&) { maskedAtPush = Menu()->MaskRunning(); });
    Press(Yes);
    Settle();
    EXPECT_TRUE(maskedAtPush) << "the purchase waits behind the mask";
    EXPECT_FALSE(Menu()->MaskRunning()) << "the reply stops it";
    EXPECT_EQ(PlayerCharacter::Instance().Gold(), 1250);
    // The 100 diamonds set at the start minus a price of 50.
    EXPECT_EQ(PlayerCharacter::Instance().Diamond(), 50);
    EXPECT_EQ(flights, 1);
    EXPECT_EQ(OpenBox(), "");

    // Short of gold for the diamond row priced in gold: toast 840 once, and the free-gold offer.
    Click("ShopMessageBox/Diamond/Items/Shop20_Diamond_Gold/ClickCommand");
    // The box opens and lists the 120 diamonds even though the gold will not cover the price; the
    // shortage shows after Yes.
    EXPECT_EQ(FirstBoxReward()->Count(), 120);
    const size_t toastsBefore = Toasts().size();
    Confirm();
    const auto toasts = Toasts();
    ASSERT_EQ(toasts.size(), toastsBefore + 1);
    EXPECT_EQ(toasts.back(), TextOf(TranslationID::Store_NotEnoughGold));
    EXPECT_EQ(OpenBox(), ScreenPanelsContainer::EnsureMessageBox);
    // The offer uses the same box as the purchase, so the box name alone proves nothing. The
    // button type tells the two apart.
    EXPECT_EQ(EnsureViewModel::Instance()->CurButtonType(), EnsureButtonType::ViewAd);
    EXPECT_FALSE(Menu()->MaskRunning());
    EXPECT_EQ(PlayerCharacter::Instance().Diamond(), 50);
}

TEST_F(ShopScreenTest, TheTicketShelfAcrossTheDrawsSellsEachSlotOnce)
{
    ASSERT_EQ(GameStateManager::Instance().ShopTicketItemModels().size(), 3u);
    Wallet(0, 0, 10'000);
    OpenShop();
    EXPECT_EQ(TextAt("ShopMessageBox/TicketCount"),
              "<color=\"#00000000\"><quad name=ICON_duihuan size=40 /></color> x10000");
    // 09:00 at the start: the next draw is at 17:00, and the countdown reads down to it once a second.
    const auto next = PlayerMirror().PaymentState()->NextRefreshTicketItemTime();
    EXPECT_EQ(next.Hour(), 17);
    // Eight hours lie between 09:00 and 17:00, but a little time has already passed, so the hours
    // read 07.
    EXPECT_EQ(Shop().RemainTimeString().substr(0, 3), "07:");
    Step(1.0f);
    Frames(2);
    const std::string shown = TextAt("ShopMessageBox/RemainTime");
    EXPECT_EQ(shown, (next - Corvane::TimeUtility::Now()).ToString("hh\\:mm\\:ss"));
    Step(1.0f);
    Frames(2);
    // Comparing the texts is enough: with fixed two-digit fields, an earlier remaining time also
    // sorts lower, as 07:59:57 does before 07:59:58.
    EXPECT_LT(TextAt("ShopMessageBox/RemainTime"), shown);

    // Each pass buys slot B and then moves the clock across the draw named here. The second pass
    // shows that a draw puts the slot on sale again.
    for (const char* draw : {"17:00", "05:00"}) {
        SCOPED_TRACE(draw);
        const auto b = Slot(TicketShopItemFlag::TicketItemB);
        ASSERT_TRUE(b && b->ClickCommand()) << "every drawn offer can be bought";
        const int64_t tickets = PlayerCharacter::Instance().Ticket();
        Click("ShopMessageBox/Ticket/Items/" + b->ShopItemID() + "/ClickCommand");
        ASSERT_EQ(OpenBox(), ScreenPanelsContainer::EnsureMessageBox);
        Confirm();
        // The flag holds one bit per slot: 2 for B and 4 for C. Exactly 2 means that B alone was
        // recorded as bought.
        EXPECT_EQ(static_cast<int32_t>(PlayerMirror().PaymentState()->TicketItemFlag()), 2) << "key 2 was sent";
        EXPECT_TRUE(b->SoldOut());
        EXPECT_FALSE(Slot(TicketShopItemFlag::TicketItemA)->SoldOut());
        EXPECT_FALSE(Slot(TicketShopItemFlag::TicketItemC)->SoldOut());
        EXPECT_EQ(PlayerCharacter::Instance().Ticket(), tickets - std::stoll(*b->CostCurrencyCount()));
        // Slot B again: refused, nothing spent.
        Run(b->ClickCommand());
        Confirm();
        // The same sum as after the first purchase: the price was taken once, not twice.
        EXPECT_EQ(PlayerCharacter::Instance().Ticket(), tickets - std::stoll(*b->CostCurrencyCount()));
        // Closes the box that is still open after the refusal, so the next pass starts from the
        // bare shop.
        Press("EnsureMessageBox/Frame/Layouts/CancelAndEnsure/NoCommand");

        // Up to the draw in large real-time steps, then frame by frame across it.
        const Engine::TimeSpan left = Shop().RemainTimeSpan();
        // Stops two seconds short of the draw. With 28,790 seconds left, s starts at 28,788: nine
        // steps of 3000 and one of 1788 cover it, then s is negative and the loop ends.
        for (double s = left.TotalSeconds() - 2; s > 0; s -= 3000) Step(static_cast<float>(std::min(s, 3000.0)));
        // The flag returning to 0 is the sign that the draw has reached the mirror, because slot B
        // had set it to 2.
        ASSERT_TRUE(
            StepUntil([] { return PlayerMirror().PaymentState()->TicketItemFlag() == TicketShopItemFlag(0); }, 600));
        Settle();
    }
    // After 05:00 the offers drawn while the shop was open carry working commands.
    const auto c = Slot(TicketShopItemFlag::TicketItemC);
    ASSERT_TRUE(c && c->ClickCommand());
    Run(c->ClickCommand());
    Confirm();
    EXPECT_TRUE(c->SoldOut());
    // Just the bit of slot C, so nothing is left of the two earlier purchases of slot B.
    EXPECT_EQ(static_cast<int32_t>(PlayerMirror().PaymentState()->TicketItemFlag()), 4);
    // Twelve hours from 05:00 to 17:00, less the moments already passed, start with 11.
    EXPECT_EQ(Shop().RemainTimeString().substr(0, 2), "11") << "the next draw is at 17:00";
}

TEST_F(ShopScreenTest, TheRemainingTimeIsAnnouncedOnlyWhileTheShopIsShown)
{
    ::MirrorTest::PropertyLog props;
    props.Watch(Shop(), "");
    // Watched with an empty prefix, the property is logged under its bare name, so whole lines can
    // be compared.
    auto count = [&] { return std::count(props.lines.begin(), props.lines.end(), std::string("RemainTimeString")); };
    Step(1.0f);
    Step(1.0f);
    EXPECT_EQ(count(), 0) << "not on the shop panel";
    OpenShop();
    // Empties the log, so announcements made while the shop opened are not counted with the three
    // steps that follow.
    props.Take();
    // Slightly more than a second per step, so rounding cannot leave a step just short of the next
    // announcement.
    for (int i = 0; i < 3; ++i) Step(1.01f);
    EXPECT_EQ(count(), 3);
    Press("ShopMessageBox/CloseCommand");
    EXPECT_EQ(Screens()->CurrentState()->name, ScreenPanelsContainer::HomeMessageBox);
    EXPECT_EQ(Menu()->CurMainMenuPanelState(), MainMenuViewModel::MainMenuPanelState::HomePanel);
    props.Take();
    Step(1.01f);
    EXPECT_EQ(count(), 0);
}

TEST_F(ShopScreenTest, ARepeatablePackageStaysAndAOneTimePackageLeavesTheShelf)
{
    Wallet(10'000, 1'000);
    OpenShop();
    Frames(3);
    ASSERT_TRUE(Shown("ShopMessageBox/Gift/Items/Shop09_Package_Starter"));
    ASSERT_TRUE(Shown("ShopMessageBox/Gift/Items/Shop11_Package_Boss"));
    // A null result means that no entry was built at all, which is stricter than the hidden entry
    // checked for the starter package below.
    EXPECT_EQ(Engine::UIDriver::Find("ShopMessageBox/Gift/Items/Shop10_Package_NoAds"), nullptr)
        << "a package for real money is not listed";

    for (int i = 0; i < 2; ++i) {
        Click("ShopMessageBox/Gift/Items/Shop11_Package_Boss/ClickCommand");
        Confirm();
    }
    // Each purchase costs 3000 gold and grants 4 x 500 = 2000, so two of them take 10,000 down to
    // 8000.
    EXPECT_EQ(PlayerCharacter::Instance().Gold(), 10'000 - 2 * 3000 + 2 * 4 * 500) << "bought twice";
    EXPECT_TRUE(Shown("ShopMessageBox/Gift/Items/Shop11_Package_Boss"));

    Click("ShopMessageBox/Gift/Items/Shop09_Package_Starter/ClickCommand");
    EXPECT_GT(EnsureViewModel::Instance()->RewardItemModels()->Count(), 1) << "the box lists the package";
    Confirm();
    Frames(3);
    // Tests the one bit of this package, so bits of other packages in the same flag do not matter.
    EXPECT_NE(static_cast<int32_t>(PlayerMirror().PaymentState()->PackageFlag()) &
                  static_cast<int32_t>(PackageCategoryFlag::GiftA),
              0);
    EXPECT_FALSE(Shown("ShopMessageBox/Gift/Items/Shop09_Package_Starter"));
    EXPECT_TRUE(Shown("ShopMessageBox/Gift/Items/Shop11_Package_Boss"));
}

TEST_F(ShopScreenTest, RefusedPurchasesAnswerWithTheirCodeChangeNothingAndFreeTheMask)
{
    Wallet(10'000, 1'000);
    // Requests go straight to the service, past the shop's buttons and confirmation box, so the
    // answers checked here are the server's own.
    auto& service = ClientService::Instance().ServerService();
    std::vector<InventoryResult> replies;
    auto reply = ClientService::Instance().ReplyBuyShopItemEvent.Subscribe(
        [&](InventoryResult r, const std::string&, const std::string&) { replies.push_back(r); });
    // The one-time package once, then the same id again and an id the shop lacks.
    service.BuyShopItem("Shop09_Package_Starter", 0);
    Settle();
    // Read after the first purchase has settled, so its price and rewards belong to the baseline
    // and a refused request must leave both amounts as they are.
    const int64_t gold = PlayerCharacter::Instance().Gold(), diamonds = PlayerCharacter::Instance().Diamond();
    struct Row {
        const char* name;
        const char* id;
        int32_t key;
        InventoryResult code;
    };
    // The last row uses a key with a bit beyond those of the three ticket slots, where B is 2 and
    // C is 4.
    const Row rows[] = {
        {"already bought", "Shop09_Package_Starter", 0, InventoryResult::AlreadyBought},
        {"no such entry", "NoSuchShopItem", 0, InventoryResult::InvalidItemID},
        {"a slot the ticket shop lacks", "Shop13_Ticket_Car", 8, InventoryResult::InvalidItemID},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        replies.clear();
        // Started by hand, because no button was pressed that would start it. A refusal has to
        // stop it just as a successful reply does.
        Menu()->StartMask();
        service.BuyShopItem(row.id, row.key);
        Settle();
        // Comparing the whole vector also checks the number of replies: a second answer to one
        // request would fail.
        EXPECT_EQ(replies, std::vector<InventoryResult>{row.code});
        EXPECT_FALSE(Menu()->MaskRunning());
        EXPECT_EQ(PlayerCharacter::Instance().Gold(), gold);
        EXPECT_EQ(PlayerCharacter::Instance().Diamond(), diamonds);
    }
}

class PowerupScreenTest : public ShopScreenTest {
protected:
    static PowerupViewModel& Powerups() { return *PowerupViewModel::Instance(); }
    // Looks through the current list at each call, so after a rebuild it returns the new model, or
    // null when the power-up is no longer listed.
    static std::shared_ptr<PowerupItemModel> Listed(const std::string& id)
    {
        for (const auto& model : *Powerups().PowerupItemList())
            if (model->ItemID() == id) return model;
        return nullptr;
    }
    void OpenPanel()
    {
        Press("HomeMessageBox/PowerupButton/OpenPowerupCommand");
        Frames(3);
        ASSERT_EQ(Screens()->CurrentState()->name, "PowerupMenu");
    }
};

TEST_F(PowerupScreenTest, AnUpgradeSpendsTheConfiguredCurrencyAndTheLevelArrivesByPush)
{
    ::RuleTest::ScopedRow<std::string, PowerupItemData> diamondPriced(
        GameDataSet::Instance().powerupItemDataDictionary, "P_Shield",
        [](PowerupItemData& row) { row.Currency = CurrencyType::Diamond; });
    const auto magnet = GameDataSet::Instance().GetPowerupItemData("P_Magnet");
    // The cost at level 1 is the price of going from level 1 to level 2.
    const int32_t magnetCost = magnet->perLevelCost.GetValue(1);
    const int32_t shieldCost = GameDataSet::Instance().GetPowerupItemData("P_Shield")->perLevelCost.GetValue(1);
    Wallet(magnetCost, 0); // exactly the price
    OpenPanel();
    Powerups().BuildList(); // the models read the changed row
    Frames(2);
    // The owned power-ups upgraded level by level, in table order.
    std::vector<std::string> ids;
    for (const auto& model : *Powerups().PowerupItemList()) ids.push_back(model->ItemID());
    EXPECT_EQ(ids, (std::vector<std::string>{"P_Magnet", "P_Shield", "P_DoubleDamage"}));

    int levelUps = 0;
    // Subscribed after BuildList, since the rebuild replaces the models and a subscription to an
    // earlier one would miss the level-up.
    auto fx = Listed("P_Magnet")->LevelUpTrigger()->SetEvent.Subscribe([&] { ++levelUps; });
    Press("PowerupMenu/Powerups/P_Magnet/PowerUpCommand");
    Settle();
    EXPECT_EQ(Listed("P_Magnet")->CurLevel(), 2);
    EXPECT_EQ(PlayerCharacter::Instance().Gold(), 0);
    EXPECT_EQ(levelUps, 1);
    EXPECT_EQ(TextAt("PowerupMenu/Description"), Listed("P_Magnet")->Descript());

    // Priced in diamonds: plenty of gold sends nothing; the diamonds it needs buy the level.
    Wallet(1'000'000, shieldCost - 1);
    Press("PowerupMenu/Powerups/P_Shield/PowerUpCommand");
    Settle();
    // One diamond short beside a million gold: neither the level nor the gold may change, which
    // shows that the price is checked in the row's own currency.
    EXPECT_EQ(Listed("P_Shield")->CurLevel(), 1);
    EXPECT_EQ(PlayerCharacter::Instance().Gold(), 1'000'000);
    Wallet(0, shieldCost);
    EXPECT_TRUE(Listed("P_Shield")->CanUpgrade());
    Press("PowerupMenu/Powerups/P_Shield/PowerUpCommand");
    Settle();
    EXPECT_EQ(Listed("P_Shield")->CurLevel(), 2);
    EXPECT_EQ(PlayerCharacter::Instance().Diamond(), 0);

    // A shortage only the server knows of (the mirror has not heard of the spending yet): toast 840
    // and the free-gold offer, once.
    Wallet(1'000'000, 0);
    // Changed without a sync, so the mirror still shows a million gold. The client lets the
    // request go out and the server is the one to refuse it.
    server->GetPlayer()->SetGold(0);
    const size_t toastsBefore = Toasts().size();
    Press("PowerupMenu/Powerups/P_Magnet/PowerUpCommand");
    Settle();
    ASSERT_EQ(Toasts().size(), toastsBefore + 1);
    EXPECT_EQ(Toasts().back(), TextOf(TranslationID::Store_NotEnoughGold));
    EXPECT_EQ(OpenBox(), ScreenPanelsContainer::EnsureMessageBox);
    EXPECT_EQ(EnsureViewModel::Instance()->CurButtonType(), EnsureButtonType::ViewAd);
    EXPECT_EQ(Listed("P_Magnet")->CurLevel(), 2);
    // Still the one level-up from the first purchase; a refused upgrade must not play the effect.
    EXPECT_EQ(levelUps, 1);
}

TEST_F(PowerupScreenTest, SelectingClosingAndAListRebuiltWithNewModels)
{
    OpenPanel();
    Press("PowerupMenu/Powerups/P_Shield/SelectItemCommand");
    EXPECT_TRUE(Listed("P_Shield")->IsSelected());
    EXPECT_EQ(Powerups().Desc(), Listed("P_Shield")->Descript());
    Press("PowerupMenu/Powerups/P_Magnet/SelectItemCommand");
    // Selecting one power-up clears the other, so a single entry is marked at a time.
    EXPECT_FALSE(Listed("P_Shield")->IsSelected());
    EXPECT_TRUE(Listed("P_Magnet")->IsSelected());

    // A power-up leaving and entering the inventory rebuilds the list with new models; the models
    // replaced no longer follow their records.
    const auto oldMagnet = Listed("P_Magnet");
    const auto before = Listed("P_DoubleDamage");
    // A copy of the dictionary is edited and set back as a whole; the sync below then carries the
    // removal to the client.
    auto owned = server->GetInventory()->PowerupItemDataDic();
    owned.erase("P_DoubleDamage");
    server->GetInventory()->SetPowerupItemDataDic(owned);
    server->SyncInventory();
    Settle();
    EXPECT_EQ(Listed("P_DoubleDamage"), nullptr);
    server->GetInventory()->AddPowerupItem("P_DoubleDamage", 1);
    server->SyncInventory();
    Settle();
    ASSERT_TRUE(Listed("P_DoubleDamage"));
    // The variable before still holds the old model, so its address cannot be reused and different
    // pointers do mean different models.
    EXPECT_NE(Listed("P_DoubleDamage"), before);
    // This power-up never left the inventory, yet its model is new as well: the rebuild replaces
    // the whole list.
    EXPECT_NE(Listed("P_Magnet"), oldMagnet);
    EXPECT_TRUE(Listed("P_Magnet")->IsSelected()) << "the current power-up carries over";
    EXPECT_TRUE(Shown("PowerupMenu/Powerups/P_DoubleDamage/PowerUpCommand"));
    ::MirrorTest::PropertyLog props;
    props.Watch(*oldMagnet, "old");
    // One change to the record tests both models: the replaced one must announce nothing, while
    // the listed one must show the new count of 6.
    server->GetInventory()->GetPowerupItem("P_Magnet")->SetCount(6);
    server->SyncInventory();
    Settle();
    EXPECT_TRUE(props.lines.empty());
    EXPECT_EQ(Listed("P_Magnet")->ShowCount(), 6);

    Press("PowerupMenu/OKCommand");
    EXPECT_EQ(Screens()->CurrentState()->name, ScreenPanelsContainer::HomeMessageBox);
    EXPECT_FALSE(Listed("P_Magnet")->IsSelected());
    // Closing the panel drops the selection, unlike a rebuild, which carries it over.
    EXPECT_EQ(Powerups().CurPowerupItem(), nullptr);
}

} // namespace
