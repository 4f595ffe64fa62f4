// The requests on the player's items, each as a table of success and every failure in check order:
// what the request saved, pushed, sent and answered, in order, and for a failure that the documents
// are as they were. Then the grants by item type, the shortage paths and the start-of-play
// completion of the inventory.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "gamedata/model/Inventory.h"
#include "gamedata/model/Player.h"
#include "gamedata/model/State.h"
#include "tests/server/RuleTestSupport.h"

namespace {

using namespace RuleTest;
using Corvane::Zandrel::ItemType;

// A request with its preparation, its recorded traffic and an optional look at the documents
// afterwards. Rows share one server, and later ones often count on an earlier purchase or level,
// so they cannot be reordered freely.
struct Row {
    std::string name;
    std::function<void()> setup;
    std::function<void()> request;
    Strings expected;
    // The default lets a row end after `expected`; RunRows calls the member in any case, and an
    // empty std::function would throw.
    std::function<void()> check = [] {};
};

// Gives each item request's reply a text form, so that one list can show it in sequence with
// saves, pushes, notices and analytics. The small setters write to the documents directly and
// therefore cost nothing and send nothing.
class ItemRulesTest : public RuleTest::RuleTest {
protected:
    void SetUp() override
    {
        RuleTest::RuleTest::SetUp();
        Start();
        auto& client = ClientService::Instance();
        // The result parameter is generic so one formatter can serve the three events that carry a
        // result, a type and an id. An empty id leaves a trailing space, as in "reply Success
        // Wingman ".
        const auto typed = [](auto result, ItemType type, const std::string& id) {
            return Engine::EnumToString(result) + " " + Engine::EnumToString(type) + " " + id;
        };
        OnReply(client.ReplyBuyItemEvent, typed);
        OnReply(client.ReplyUpgradeItemLevelEvent, typed);
        OnReply(client.ReplySelectedItemEvent, typed);
        OnReply(client.ReplyBreakThroughCharacterCarEvent,
                [](InventoryResult r, const std::string& id) { return Engine::EnumToString(r) + " " + id; });
        // Power-ups answer with an enum of their own, so their rows expect names such as LockItem
        // and MaxLevel where other requests say ItemLock and ReachMaxLevel.
        OnReply(client.ReplayPowerupItemEvent,
                [](EPowerupRes r, const std::string& id) { return Engine::EnumToString(r) + " " + id; });
        // This event carries no id, so the rows for wingman upgrades expect the bare result.
        OnReply(client.ReplyUpgradeWingmanEvent, [](InventoryResult r) { return Engine::EnumToString(r); });
    }

    // Runs the rows in order on the one server; a row answered by its reply alone must leave the
    // documents as they were.
    void RunRows(const std::vector<Row>& rows)
    {
        for (const Row& row : rows) {
            row.setup();
            // Empties the record after the setup, so that nothing the setup caused can appear in
            // the comparison.
            Take();
            const Documents before = Saved();
            row.request();
            EXPECT_EQ(Take(), row.expected) << row.name;
            // The test is for exactly one entry that begins with "reply ". A refusal that sends a
            // notice as well has two entries, so it is not covered by the comparison of the
            // documents.
            if (row.expected.size() == 1 && row.expected[0].rfind("reply ", 0) == 0) {
                EXPECT_EQ(Saved(), before) << row.name << ": a refused request changed the documents";
            }
            row.check();
        }
    }

    // Replaces the balance and does not add to it, so a row can state the exact amount held,
    // whatever earlier rows left.
    void Gold(int64_t v) { PlayerDoc().SetGold(v); }
    void Diamond(int64_t v) { PlayerDoc().SetDiamond(v); }
    // Adding 0 yields the entry to write to, and the amount is then set outright. A row can thus
    // hold one fragment too few without knowing what was there before.
    void Frag(const std::string& id, int64_t v) { InventoryDoc().AddFragmentItem(id, 0)->SetAmount(v); }
    std::shared_ptr<CharacterItem> Car(const std::string& id) { return InventoryDoc().GetCharacterItem(id); }
    std::shared_ptr<WingmanMessage> Wingman(const std::string& id) { return InventoryDoc().GetWingmanItem(id); }
};

// Stands in the `setup` place of rows that need no preparation; RunRows calls that member without
// checking it.
const auto none = [] {};

// Fragments, gold, diamonds and an ad each pay for some kind of item here. The amounts are chosen
// at the edge of the price, such as exactly 20 diamonds for a market slot and then 19, so a wrong
// comparison shows at once.
TEST_F(ItemRulesTest, BuyItemUnlocksByTypeWithItsChecksInOrder)
{
    LocalServerService& s = *server;
    // Gives D12 a price in real money. The setup of its row holds a million gold, so the refusal
    // comes from the currency and not from an empty purse.
    ScopedRow<std::string, DecorateItemData> cnyPrice(Data().decorateDataDictionary, "D12", [](DecorateItemData& d) {
        d.CurrencyUnlockConsume.Currency = CurrencyType::CNY;
    });
    // Looks the market up again on each call, so it reads the entry that the document holds at
    // that moment.
    const auto market = [&] { return InventoryDoc().HomeMarketItems().begin()->second; };
    // Some rows depend on earlier ones. Buying W1 is the first unlock and sets the milestone flag,
    // so buying W2 afterwards sends no analytics, and the row for an owned wingman works because
    // W1 was bought above it.
    RunRows({
        {"car",
         [&] { Frag("C2_Fragment", 12); },
         [&] { s.BuyItem(ItemType::Character, "C2"); },
         {"save Inventory", "push Inventory", "reply Success Character C2"},
         [&] {
             EXPECT_EQ(Car("C2")->LockStatus(), ItemLockStatus::Unlock);
             // C2 costs 10 fragments: of the 12 held, 2 remain, so the price is taken and not the
             // whole stock.
             EXPECT_EQ(InventoryDoc().GetFragmentItem("C2_Fragment")->Amount(), 2);
         }},
        {"unknown car", none, [&] { s.BuyItem(ItemType::Character, "C9"); }, {"reply InvalidItemID Character C9"}},
        {"owned car", none, [&] { s.BuyItem(ItemType::Character, "C1"); }, {"reply AlreadyBought Character C1"}},
        {"car short of fragments",
         [&] { Frag("C3_Fragment", 29); },
         [&] { s.BuyItem(ItemType::Character, "C3"); },
         {"reply NotEnoughFrag Character C3"}},
        {"decoration for gold",
         [&] { Gold(2000); },
         [&] { s.BuyItem(ItemType::Decorate, "D4"); },
         {"save Inventory", "save Player", "push Inventory", "push Player", "reply Success Decorate D4"},
         [&] {
             // The 2000 gold are exactly the price, so 0 shows both that an exact balance is
             // enough and that it is taken once.
             EXPECT_EQ(PlayerDoc().Gold(), 0);
             EXPECT_TRUE(InventoryDoc().GetDecorateItem("D4")->IsNew());
         }},
        {"decoration for an ad costs nothing",
         [&] { Gold(0); },
         [&] { s.BuyItem(ItemType::Decorate, "D2"); },
         {"save Inventory", "save Player", "push Inventory", "push Player", "reply Success Decorate D2"}},
        {"a colour for every car names no car to colour",
         [&] { InventoryDoc().GetDecorateItem("D9")->SetLockStatus(ItemLockStatus::Unlock); },
         [&] { s.SelectedItem(ItemType::Decorate, "D9"); },
         {"reply InvalidInstanceID Decorate D9"},
         [&] { EXPECT_EQ(Car("C1")->Color(), std::optional<std::string>("D1")); }},
        {"unknown decoration",
         none,
         [&] { s.BuyItem(ItemType::Decorate, "D99"); },
         {"reply InvalidItemID Decorate D99"}},
        {"owned decoration", none, [&] { s.BuyItem(ItemType::Decorate, "D1"); }, {"reply AlreadyBought Decorate D1"}},
        {"decoration short of diamonds",
         [&] { Diamond(49); },
         [&] { s.BuyItem(ItemType::Decorate, "D6"); },
         {"reply NotEnoughDiamond Decorate D6"}},
        {"decoration priced in real money",
         [&] { Gold(1000000); },
         [&] { s.BuyItem(ItemType::Decorate, "D12"); },
         {"reply NotEnoughCurrency Decorate D12"}},
        {"first wingman sets the milestone",
         [&] { Frag("W1_Fragment", 5); },
         [&] { s.BuyItem(ItemType::Wingman, "W1"); },
         {"save Inventory", "push Inventory", "analytics NewUserTutorialConfig Type=TFirstUnlockWingman", "save State",
          "push State", "reply Success Wingman W1"},
         [&] { EXPECT_EQ(StateDoc().GameStorageFlagState(), 2048u); }},
        {"second wingman",
         [&] { Frag("W2_Fragment", 5); },
         [&] { s.BuyItem(ItemType::Wingman, "W2"); },
         {"save Inventory", "push Inventory", "reply Success Wingman W2"}},
        {"unknown wingman", none, [&] { s.BuyItem(ItemType::Wingman, "W9"); }, {"reply InvalidItemID Wingman W9"}},
        {"owned wingman", none, [&] { s.BuyItem(ItemType::Wingman, "W1"); }, {"reply AlreadyBought Wingman W1"}},
        {"wingman short of fragments",
         [&] { Frag("W3_Fragment", 14); },
         [&] { s.BuyItem(ItemType::Wingman, "W3"); },
         {"reply NotEnoughFrag Wingman W3"}},
        {"market slot",
         [&] { Diamond(20); },
         [&] { s.BuyItem(ItemType::HomeMarketGrid, "any"); },
         {"save Player", "save Inventory", "push Player", "push Inventory", "reply Success HomeMarketGrid any"},
         [&] { EXPECT_EQ(market()->CurItemCapacity(), 5); }},
        {"market slot short of diamonds",
         [&] { Diamond(19); },
         [&] { s.BuyItem(ItemType::HomeMarketGrid, "any"); },
         {"reply NotEnoughDiamond HomeMarketGrid any"}},
        {"market full",
         [&] { market()->SetCurItemCapacity(12); },
         [&] { s.BuyItem(ItemType::HomeMarketGrid, "any"); },
         {"reply Fail HomeMarketGrid any"}},
        {"other type",
         none,
         [&] { s.BuyItem(ItemType::Weapon, "C1_Master"); },
         {"reply InvalidItemType Weapon C1_Master"}},
    });
}

// Weapons and cars share a request but not a path: a weapon's upgrade saves and pushes the state
// too, while a car's saves and pushes the player before the inventory and sends analytics. The
// expected lists pin these two orders down.
TEST_F(ItemRulesTest, UpgradeItemLevelRaisesWeaponsAndCarsWithTheirChecksInOrder)
{
    LocalServerService& s = *server;
    // Fetches the weapon anew at each use, so setups and checks read and change the entry in the
    // current document.
    const auto weapon = [&] { return InventoryDoc().GetWeaponItem("C1_Master"); };
    RunRows({
        {"weapon",
         [&] { Gold(150); },
         [&] { s.UpgradeItemLevel(ItemType::Weapon, "C1_Master"); },
         {"save Player", "save Inventory", "save State", "push Player", "push Inventory", "push State",
          "reply Success Weapon C1_Master"},
         [&] {
             EXPECT_EQ(weapon()->Level(), 2);
             EXPECT_EQ(PlayerDoc().Gold(), 0);
             // The totals are kept apart by kind. After one upgrade of the main weapon its total
             // reads 5 while the secondary one is still 4, and the next row brings the armour
             // total to 5 without counting it as a weapon of either kind.
             EXPECT_EQ(PlayerDoc().TotalLevel()->CharacterTotalLevel(), 2);
             EXPECT_EQ(PlayerDoc().TotalLevel()->MasterWeaponTotalLevel(), 5);
             EXPECT_EQ(PlayerDoc().TotalLevel()->SecondlyWeaponTotalLevel(), 4);
         }},
        {"armour counts as armour",
         [&] { Gold(150); },
         [&] { s.UpgradeItemLevel(ItemType::Weapon, "C1_Armor"); },
         {"save Player", "save Inventory", "save State", "push Player", "push Inventory", "push State",
          "reply Success Weapon C1_Armor"},
         [&] { EXPECT_EQ(PlayerDoc().TotalLevel()->ArmorTotalLevel(), 5); }},
        {"weapon not owned",
         none,
         [&] { s.UpgradeItemLevel(ItemType::Weapon, "X_Gun"); },
         {"reply InvalidInstanceID Weapon X_Gun"}},
        {"weapon without an upgrade row",
         [&] {
             // The weapon is put into the inventory by hand and has no row in the upgrade table.
             // It passes the ownership check that refused the same id one row earlier and fails at
             // the table lookup, which has a different answer.
             auto orphan = std::make_shared<WeaponItem>();
             orphan->SetItemID(std::string("X_Gun"));
             InventoryDoc().WeaponItems().emplace("X_Gun", orphan);
         },
         [&] { s.UpgradeItemLevel(ItemType::Weapon, "X_Gun"); },
         {"reply InvalidItemID Weapon X_Gun"}},
        {"weapon at its top level",
         [&] { weapon()->SetLevel(20); },
         [&] { s.UpgradeItemLevel(ItemType::Weapon, "C1_Master"); },
         {"reply ReachMaxLevel Weapon C1_Master"}},
        {"car",
         [&] { Gold(300); },
         [&] { s.UpgradeItemLevel(ItemType::Character, "C1"); },
         {"save Player", "push Player", "save Inventory", "push Inventory", "analytics UpgradeCar ItemID=C1",
          "reply Success Character C1"},
         [&] { EXPECT_EQ(Car("C1")->Level(), 2); }},
        {"unknown car",
         none,
         [&] { s.UpgradeItemLevel(ItemType::Character, "C9"); },
         {"reply InvalidItemID Character C9"}},
        {"locked car", none, [&] { s.UpgradeItemLevel(ItemType::Character, "C3"); }, {"reply ItemLock Character C3"}},
        {"car at its break-through cap",
         [&] { Car("C1")->SetLevel(9); },
         [&] { s.UpgradeItemLevel(ItemType::Character, "C1"); },
         {"reply NeedBreakThrough Character C1"}},
        {"car at both limits needs the break-through",
         [&] {
             // Level 30 is the car's cap at three break-throughs and also the top of its table.
             // Both refusals would apply, and the answer shows that the break-through cap is
             // tested first.
             Car("C1")->SetLevel(30);
             Car("C1")->SetBreakThroughTime(3);
         },
         [&] { s.UpgradeItemLevel(ItemType::Character, "C1"); },
         {"reply NeedBreakThrough Character C1"}},
        {"car short of gold",
         [&] {
             // Level and count go back to the start, because the limits set by the row before
             // would otherwise answer ahead of the price. The upgrade costs 300, so 299 is one
             // short.
             Car("C1")->SetLevel(1);
             Car("C1")->SetBreakThroughTime(0);
             Gold(299);
         },
         [&] { s.UpgradeItemLevel(ItemType::Character, "C1"); },
         {"reply NotEnoughGold Character C1"}},
        {"other type",
         none,
         [&] { s.UpgradeItemLevel(ItemType::Decorate, "D1"); },
         {"reply InvalidItemType Decorate D1"}},
    });

    // A car at the table's top level below its cap.
    ScopedRow<std::string, CharacterItemData> low(Data().characterDataDictionary, "C1",
                                                  [](CharacterItemData& c) { c.MaxLevel = 5; });
    // The normal table cannot show this answer, since the cap is tested first and coincides with
    // the top level at 30. With MaxLevel lowered to 5 and no break-through made, the car stands at
    // the top while its cap of 9 is still ahead.
    RunRows({{"car at its top level",
              [&] { Car("C1")->SetLevel(5); },
              [&] { s.UpgradeItemLevel(ItemType::Character, "C1"); },
              {"reply ReachMaxLevel Character C1"}}});
}

// Both paths refuse, but the weapon path also sends a notice with the amount that is missing when
// the price is in gold or diamonds. Tickets and real money get the plain reply on that path as
// well.
TEST_F(ItemRulesTest, ShortagesAnswerOnceAndOnlyTheWeaponPathNoticesGoldOrDiamonds)
{
    LocalServerService& s = *server;
    // Returns an edit for a table row. It puts in a new payment object instead of changing the one
    // present, because the column holds a shared pointer and a change through it would reach any
    // copy of the row that shares the payment. The currency is captured by value, since the edit
    // runs after this function has returned.
    const auto weaponPrice = [](CurrencyType currency) {
        return [currency](WeaponItemUpgradeData& w) {
            auto price = std::make_shared<Payment>();
            price->Currency = currency;
            price->Price = 150;
            w.CurrencyColumn.valueList[0] = price;
        };
    };
    // The counterpart for cars, whose prices are big numbers in a column of another type. The edit
    // touches the first entry, which is the price of the step from level 1.
    const auto carPrice = [](CurrencyType currency) {
        return [currency](CharacterLevelData& c) {
            auto price = std::make_shared<BigNumberPayment>();
            price->Currency = currency;
            price->Price = Corvane::BigNumber(300);
            c.UpgradeCostCurrencyColumn.valueList[0] = price;
        };
    };
    // A case names the path through `weapon` and the price currency; the loop turns it into a
    // table edit, a balance and a single row.
    struct Case {
        std::string name;
        CurrencyType currency;
        bool weapon;
        Strings expected;
    };
    const Case cases[] = {
        {"car short of gold", CurrencyType::Gold, false, {"reply NotEnoughGold Character C1"}},
        {"car short of diamonds", CurrencyType::Diamond, false, {"reply NotEnoughDiamond Character C1"}},
        {"weapon short of gold", CurrencyType::Gold, true, {"notice Gold 50", "reply NotEnoughGold Weapon C1_Master"}},
        {"weapon short of diamonds",
         CurrencyType::Diamond,
         true,
         {"notice Diamond 50", "reply NotEnoughDiamond Weapon C1_Master"}},
        {"weapon short of tickets", CurrencyType::Ticket, true, {"reply NotEnoughTicket Weapon C1_Master"}},
        {"weapon priced in real money", CurrencyType::CNY, true, {"reply NotEnoughCurrency Weapon C1_Master"}},
    };
    for (const Case& c : cases) {
        // Optionals allow a choice between two edits of different types while keeping the chosen
        // one alive to the end of the pass. The other stays empty, so one table is edited per
        // case.
        std::optional<ScopedRow<std::string, WeaponItemUpgradeData>> weapon;
        std::optional<ScopedRow<std::string, CharacterLevelData>> car;
        if (c.weapon)
            weapon.emplace(Data().weaponUpgradeDataDictionary, "C1_Master", weaponPrice(c.currency));
        else
            car.emplace(Data().characterLevelDataDictionary, "C1", carPrice(c.currency));
        // The weapon costs 150, so holding 100 leaves the 50 that the notice reports. The car
        // costs 300, so 299 is the closest amount that must still be refused.
        const int64_t held = c.weapon ? 100 : 299;
        RunRows({{c.name,
                  [&] {
                      // Gold, diamonds and tickets get the same balance, so the currency named in
                      // the answer can come only from the price and not from which purse happens
                      // to be low.
                      Gold(held);
                      Diamond(held);
                      PlayerDoc().SetTicket(held);
                  },
                  [&] {
                      if (c.weapon)
                          s.UpgradeItemLevel(ItemType::Weapon, "C1_Master");
                      else
                          s.UpgradeItemLevel(ItemType::Character, "C1");
                  },
                  c.expected}});
    }
}

// The first step costs 5 fragments and 2000 gold at level 9. The two short rows each miss one of
// these by a single unit while the other is met, and fragments are listed ahead of gold.
TEST_F(ItemRulesTest, BreakThroughRaisesTheCapWithItsChecksInOrder)
{
    LocalServerService& s = *server;
    // Builds a setup that brings C1 to level 9, its cap before any break-through, with the given
    // stock. The amounts are captured by value because the setup runs long after this call has
    // returned; references to the parameters would dangle.
    const auto atCap = [&](int64_t fragments, int64_t gold) {
        return [&, fragments, gold] {
            Car("C1")->SetLevel(9);
            Frag("C1_Fragment", fragments);
            Gold(gold);
        };
    };
    RunRows({
        {"unknown car", none, [&] { s.BreakThroughCharacterCar("C9"); }, {"reply InvalidItemID C9"}},
        {"locked car", none, [&] { s.BreakThroughCharacterCar("C2"); }, {"reply ItemLock C2"}},
        {"below the cap",
         [&] { Car("C1")->SetLevel(8); },
         [&] { s.BreakThroughCharacterCar("C1"); },
         {"reply CannotBreakThrough C1"}},
        {"short of fragments", atCap(4, 2000), [&] { s.BreakThroughCharacterCar("C1"); }, {"reply NotEnoughFrag C1"}},
        {"short of gold", atCap(5, 1999), [&] { s.BreakThroughCharacterCar("C1"); }, {"reply NotEnoughGold C1"}},
        {"break-through",
         atCap(6, 2000),
         [&] { s.BreakThroughCharacterCar("C1"); },
         {"save Player", "save Inventory", "push Player", "push Inventory", "reply Success C1"},
         [&] {
             EXPECT_EQ(Car("C1")->BreakThroughTime(), 1);
             // Of 6 fragments held, 5 are spent and 1 remains, so a stock above the price is not
             // swept up whole.
             EXPECT_EQ(InventoryDoc().GetFragmentItem("C1_Fragment")->Amount(), 1);
             EXPECT_EQ(PlayerDoc().Gold(), 0);
         }},
        {"the raised cap lets the car climb",
         [&] { Gold(10000); },
         [&] { s.UpgradeItemLevel(ItemType::Character, "C1"); },
         {"save Player", "push Player", "save Inventory", "push Inventory", "analytics UpgradeCar ItemID=C1",
          "reply Success Character C1"}},
    });
}

// C1 has three break-throughs (counts 0 to 3): at the top count, at its cap of level 30, and at a count
// beyond the table (a save of another build), the request is refused and changes nothing, however
// much the player holds.
TEST_F(ItemRulesTest, NoBreakThroughAtOrAboveTheTopCount)
{
    LocalServerService& s = *server;
    const int32_t top = Data().GetCharacterBreakThroughData("C1")->MaxBreakThroughTime;
    // The levels used in the loop fit a top count of 3, so another table value stops the test here
    // instead of producing misleading failures further down.
    ASSERT_EQ(top, 3);
    // The counts tried are 3, 4 and 8: the last valid one, the first beyond it and one well beyond
    // it.
    for (const int32_t count : {top, top + 1, top + 5}) {
        SCOPED_TRACE(count);
        Car("C1")->SetBreakThroughTime(count);
        Car("C1")->SetLevel(count == top ? 30 : 0); // at the cap of its count (a count beyond has cap 0)
        // Fragments and gold far above any step's price used in these tests rule out a shortage as
        // the reason for the refusal.
        Frag("C1_Fragment", 100);
        Gold(100000);
        RunRows({{"beyond the top", none, [&] { s.BreakThroughCharacterCar("C1"); }, {"reply CannotBreakThrough C1"}}});
        // RunRows has already compared the documents; these checks name the three values that a
        // wrongly granted step would change, so a failure tells at once which one moved.
        EXPECT_EQ(Car("C1")->BreakThroughTime(), count);
        EXPECT_EQ(InventoryDoc().GetFragmentItem("C1_Fragment")->Amount(), 100);
        EXPECT_EQ(PlayerDoc().Gold(), 100000);
    }
}

// A step that costs no fragments asks for none: the car needs no fragment entry at all.
TEST_F(ItemRulesTest, ABreakThroughOfZeroFragmentsNeedsNoFragmentEntry)
{
    LocalServerService& s = *server;
    // Index 0 is the step from count 0 to 1, which is the one this test takes. The gold price is
    // left as it is, so 2000 gold are still needed below.
    ScopedRow<std::string, CharacterBreakThroughData> free(
        Data().characterBreakThroughDataDictionary, "C1",
        [](CharacterBreakThroughData& d) { d.CharacterBreakThroughCostFrags[0] = 0; });
    InventoryDoc().FragmentItems().erase("C1_Fragment");
    // Confirms the starting point: if an entry were still there, the success would not show that
    // none is needed.
    ASSERT_FALSE(InventoryDoc().GetFragmentItem("C1_Fragment"));
    Car("C1")->SetLevel(9);
    Gold(2000);
    RunRows({{"free of fragments",
              none,
              [&] { s.BreakThroughCharacterCar("C1"); },
              {"save Player", "save Inventory", "push Player", "push Inventory", "reply Success C1"},
              [&] {
                  EXPECT_EQ(Car("C1")->BreakThroughTime(), 1);
                  EXPECT_FALSE(InventoryDoc().GetFragmentItem("C1_Fragment")) << "no entry is made";
              }}});
}

// Selecting a wingman or a car is recorded with the player, and selecting a decoration with the
// inventory, which the expected lists show by what is saved and pushed. An item that is unknown
// and one that is locked get the same InvalidInstanceID answer.
TEST_F(ItemRulesTest, SelectedItemPicksTheWingmanColourAndCarOnlyWhenOwnedAndUnlocked)
{
    LocalServerService& s = *server;
    // The wingman rows build on each other: W1 is unlocked, put on, selected again through the
    // right-hand type and taken off. The colour D12 goes to C2 while that car is still locked, so
    // colouring does not ask for an owned car.
    RunRows({
        {"wingman",
         [&] { Wingman("W1")->SetLockStatus(ItemLockStatus::Unlock); },
         [&] { s.SelectedItem(ItemType::Wingman, "W1"); },
         {"save Player", "push Player", "reply Success Wingman W1"},
         [&] { EXPECT_EQ(PlayerDoc().EquipedWingman(), std::optional<std::string>("W1")); }},
        {"the right-hand wingman is the one equipped wingman",
         none,
         [&] { s.SelectedItem(ItemType::Wingman_Right, "W1"); },
         {"save Player", "push Player", "reply Success Wingman_Right W1"}},
        {"an empty id takes the wingman off",
         none,
         [&] { s.SelectedItem(ItemType::Wingman, ""); },
         {"save Player", "push Player", "reply Success Wingman "},
         [&] { EXPECT_FALSE(PlayerDoc().EquipedWingman().has_value()); }},
        {"locked wingman",
         none,
         [&] { s.SelectedItem(ItemType::Wingman, "W2"); },
         {"reply InvalidInstanceID Wingman W2"}},
        {"unknown wingman",
         none,
         [&] { s.SelectedItem(ItemType::Wingman_Right, "W9"); },
         {"reply InvalidInstanceID Wingman_Right W9"}},
        {"colour",
         [&] { InventoryDoc().GetDecorateItem("D12")->SetLockStatus(ItemLockStatus::Unlock); },
         [&] { s.SelectedItem(ItemType::Decorate, "D12"); },
         {"save Inventory", "push Inventory", "reply Success Decorate D12"},
         [&] { EXPECT_EQ(Car("C2")->Color(), std::optional<std::string>("D12")); }},
        {"colour already on its car",
         none,
         [&] { s.SelectedItem(ItemType::Decorate, "D1"); },
         {"reply AlreadySelected Decorate D1"}},
        {"decal changes no car",
         [&] {
             InventoryDoc().GetDecorateItem("D2")->SetLockStatus(ItemLockStatus::Unlock);
             // The new mark is set by hand so that the check can show it was cleared by the
             // selection; a decoration that was not new would pass without any work done.
             InventoryDoc().GetDecorateItem("D2")->SetIsNew(true);
         },
         [&] { s.SelectedItem(ItemType::Decorate, "D2"); },
         {"save Inventory", "push Inventory", "reply Success Decorate D2"},
         [&] {
             // C1 wears D1 from the start. Its colour must survive here, as D2 is a decoration
             // that belongs on no car's colour.
             EXPECT_EQ(Car("C1")->Color(), std::optional<std::string>("D1"));
             EXPECT_FALSE(InventoryDoc().GetDecorateItem("D2")->IsNew());
         }},
        {"unknown decoration",
         none,
         [&] { s.SelectedItem(ItemType::Decorate, "D99"); },
         {"reply InvalidInstanceID Decorate D99"}},
        {"locked decoration",
         none,
         [&] { s.SelectedItem(ItemType::Decorate, "D4"); },
         {"reply InvalidInstanceID Decorate D4"}},
        {"car",
         [&] {
             // Unlocking makes C2 selectable, and the new mark is there for the selection to
             // clear. The following row relies on C2 staying selected.
             Car("C2")->SetLockStatus(ItemLockStatus::Unlock);
             Car("C2")->SetIsNewFlag(true);
         },
         [&] { s.SelectedItem(ItemType::Character, "C2"); },
         {"save Player", "push Player", "reply Success Character C2"},
         [&] {
             EXPECT_EQ(PlayerDoc().SelectedCharacter(), std::optional<std::string>("C2"));
             EXPECT_FALSE(Car("C2")->IsNewFlag());
         }},
        {"car already selected",
         none,
         [&] { s.SelectedItem(ItemType::Character, "C2"); },
         {"reply AlreadySelected Character C2"}},
        {"locked car",
         none,
         [&] { s.SelectedItem(ItemType::Character, "C3"); },
         {"reply InvalidInstanceID Character C3"}},
        {"unknown car",
         none,
         [&] { s.SelectedItem(ItemType::Character, "C9"); },
         {"reply InvalidInstanceID Character C9"}},
        {"other type",
         none,
         [&] { s.SelectedItem(ItemType::Weapon, "C1_Master"); },
         {"reply InvalidItemType Weapon C1_Master"}},
    });
}

// Upgrades one power-up through success, unknown, not owned, top level and short of gold. An id
// without a table row answers InvalidItem, while one with a row but no entry in the inventory
// answers LockItem.
TEST_F(ItemRulesTest, UpgradePowerupItemRaisesOneLevelWithItsChecksInOrder)
{
    LocalServerService& s = *server;
    // Reads the entry at the time of the call, so the checks see the level after the request and
    // not a copy from before it.
    const auto magnet = [&] { return InventoryDoc().GetPowerupItem("P_Magnet"); };
    RunRows({
        {"power-up",
         [&] { Gold(200); },
         [&] { s.UpgradePowerupItem("P_Magnet", 7); },
         {"save Player", "save Inventory", "push Player", "push Inventory", "reply Success P_Magnet"},
         [&] {
             // The request passes 7 as its second argument, yet the level goes up by one, from 1
             // to 2, for 200 gold. The rows that pass 1 follow the same rule.
             EXPECT_EQ(magnet()->Level(), 2);
             EXPECT_EQ(PlayerDoc().Gold(), 0);
         }},
        {"unknown power-up", none, [&] { s.UpgradePowerupItem("P_None", 1); }, {"reply InvalidItem P_None"}},
        {"power-up not owned",
         none,
         [&] { s.UpgradePowerupItem("P_DoubleScore", 1); },
         {"reply LockItem P_DoubleScore"}},
        {"top level",
         [&] { magnet()->SetLevel(10); },
         [&] { s.UpgradePowerupItem("P_Magnet", 1); },
         {"reply MaxLevel P_Magnet"}},
        {"short of gold",
         [&] {
             // Back to level 1, since the row before left the top level, which would be refused
             // first. The step costs 200, so 199 is one short.
             magnet()->SetLevel(1);
             Gold(199);
         },
         [&] { s.UpgradePowerupItem("P_Magnet", 1); },
         {"reply CurrenyNotEnough P_Magnet"}},
    });

    // A level priced 0 costs the column's default.
    ScopedRow<std::string, PowerupItemData> free(Data().powerupItemDataDictionary, "P_Magnet",
                                                 [](PowerupItemData& p) { p.perLevelCost.valueList[0] = 0; });
    // The magnet is still at level 1 from the last row, so the step reads entry 0 of the column,
    // now priced 0. The price then falls back to 2980, and exactly that amount ends at 0, which
    // rules out a free upgrade.
    RunRows({{"a level priced 0 costs the default",
              [&] { Gold(2980); },
              [&] { s.UpgradePowerupItem("P_Magnet", 1); },
              {"save Player", "save Inventory", "push Player", "push Inventory", "reply Success P_Magnet"},
              [&] { EXPECT_EQ(PlayerDoc().Gold(), 0); }}});
}

// Wingman upgrades are paid in fragments that belong to the wingman: the step from level 1 costs
// 3, and at level 2 a stock of 4 is not enough. An id without a table row and a wingman missing
// from the inventory give different answers.
TEST_F(ItemRulesTest, UpgradeWingmanSpendsFragmentsWithItsChecksInOrder)
{
    LocalServerService& s = *server;
    RunRows({
        {"wingman",
         [&] {
             // W1 starts locked and must be unlocked first. The last row shows the contrast: W2
             // has the 3 fragments it needs but is locked, so the lock alone refuses it.
             Wingman("W1")->SetLockStatus(ItemLockStatus::Unlock);
             Frag("W1_Fragment", 3);
         },
         [&] { s.UpgradeWingman("W1"); },
         {"save Player", "save Inventory", "push Player", "push Inventory", "analytics UpgradeWingman ItemID=W1",
          "reply Success"},
         [&] {
             // The level rises by one and the 3 fragments are used up, so an exact stock is
             // sufficient.
             EXPECT_EQ(Wingman("W1")->Level(), 2);
             EXPECT_EQ(InventoryDoc().GetFragmentItem("W1_Fragment")->Amount(), 0);
         }},
        {"unknown wingman", none, [&] { s.UpgradeWingman("W9"); }, {"reply InvalidItemID"}},
        {"wingman not owned",
         [&] { InventoryDoc().WingmanItems().erase("W3"); },
         [&] { s.UpgradeWingman("W3"); },
         {"reply InvalidAmount"}},
        {"top level", [&] { Wingman("W1")->SetLevel(10); }, [&] { s.UpgradeWingman("W1"); }, {"reply ReachMaxLevel"}},
        {"short of fragments",
         [&] {
             // Undoes the top level set by the row before, which would otherwise answer
             // ReachMaxLevel ahead of the shortage.
             Wingman("W1")->SetLevel(2);
             Frag("W1_Fragment", 4);
         },
         [&] { s.UpgradeWingman("W1"); },
         {"reply NotEnoughFrag"}},
        {"locked wingman", [&] { Frag("W2_Fragment", 3); }, [&] { s.UpgradeWingman("W2"); }, {"reply ItemLock"}},
    });
}

// A hand-over is limited by both the pending amount and the amount asked for, and it uses the
// pending entry up in either case: 500 asked against 300 gives 300, and 120 asked against 300
// gives 120 with the other 180 dropped.
TEST_F(ItemRulesTest, AddInventoryDataHandsOverAtMostWhatIsPendingOnce)
{
    LocalServerService& s = *server;
    // This request sends no reply, so a success is known by its saves and pushes alone. The state
    // is saved because the pending list lives there, but it is not pushed.
    const Strings commit = {"save Inventory", "save Player", "save State", "push Inventory", "push Player"};
    // Sets a list with this one grant in place of whatever was pending, and empties the purse so
    // that the gold afterwards equals what was handed over.
    const auto pending = [&](int32_t amount) {
        StateDoc().SetPendingGrants({Reward(ItemType::Currency, "Gold_One", amount)});
        Gold(0);
    };
    RunRows({
        {"the pending amount, though more was asked", [&] { pending(300); },
         [&] { s.AddInventoryData(ItemType::Currency, "Gold_One", 500); }, commit,
         [&] {
             EXPECT_EQ(PlayerDoc().Gold(), 300);
             EXPECT_TRUE(StateDoc().PendingGrants().empty());
         }},
        {"less than pending: what was asked, and the rest is gone", [&] { pending(300); },
         [&] { s.AddInventoryData(ItemType::Currency, "Gold_One", 120); }, commit,
         [&] {
             EXPECT_EQ(PlayerDoc().Gold(), 120);
             EXPECT_TRUE(StateDoc().PendingGrants().empty());
         }},
    });
    // A request that must be turned away, with `pending` telling whether 300 of Gold_One wait in
    // the state at that time.
    struct Refused {
        std::string name;
        bool pending;
        ItemType type;
        std::string id;
        int32_t count;
    };
    // A match needs both the type and the id, so each is wrong once on its own. Counts of 0 and
    // below are refused even when the item does match.
    const Refused refused[] = {
        {"nothing pending", false, ItemType::Currency, "Gold_One", 300},
        {"another item", true, ItemType::Currency, "Diamond_Big", 1},
        {"another item type", true, ItemType::Reputation, "Gold_One", 300},
        {"no count", true, ItemType::Currency, "Gold_One", 0},
        {"a negative count", true, ItemType::Currency, "Gold_One", -4},
    };
    // Done by hand and not through RunRows, since a refusal here records nothing at all and
    // RunRows compares the documents only when there is a lone reply.
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.name);
        // The first case sets nothing and counts on the table above having left the pending list
        // empty, so it must stay ahead of the cases that fill it.
        if (r.pending) pending(300);
        Take();
        const Documents before = Saved();
        log.Clear();
        s.AddInventoryData(r.type, r.id, r.count);
        // The refusal can be seen only in the log, which names the type, the id and the count
        // asked for, for example "Currency Gold_One x-4".
        EXPECT_TRUE(log.Contains("AddInventoryData refused: " + Engine::EnumToString(r.type) + " " + r.id + " x" +
                                 std::to_string(r.count) + " is not pending"));
        EXPECT_EQ(Take(), Strings{});
        EXPECT_EQ(Saved(), before);
        // The pending grant must survive a wrong request, so that the right one can still collect
        // it afterwards.
        EXPECT_EQ(StateDoc().PendingGrants().size(), r.pending ? 1u : 0u);
    }
}

TEST_F(ItemRulesTest, GrantsByItemType)
{
    // A row worth 100 separates the three factors of a grant: 100 per unit, 3 units and a ratio of
    // 1.5 make 450.
    ScopedRow<std::string, CurrencyItemData> hundred(Data().currencyItemDataDictionary, "Gold_Small",
                                                     [](CurrencyItemData& c) { c.Amount = 100; });
    // Makes one package contain another, so that the grant has to open both. The outer ratio of 3
    // must not reach the contents, which is why the expected amounts are those of ratio 1.
    ScopedRow<std::string, PackageItemData> nested(
        Data().packageItemDataDictionary, "Package_NoAds",
        [](PackageItemData& p) { p.Data = {Reward(ItemType::Package, "Package_Boss", 1)}; });
    // With 5 energy a unit, two units raise the 10 hearts set in the loop to 20, past the
    // capacity, so the grant is not cut off there.
    ScopedRow<std::string, SpecialItemData> energy(Data().specialItemDataDictionary, "Energy_One",
                                                   [](SpecialItemData& e) { e.ExtraInfo.IntValue = 5; });
    const auto gold = [&] { return PlayerDoc().Gold(); };
    const auto hearts = [&] { return PlayerDoc().PlayerHeart()->Amount(); };
    // One grant and its outcome. `logged` is empty for grants that should work or be passed over
    // silently; a text there also means that the documents must not change.
    struct Case {
        std::string name;
        std::function<void()> grant;
        std::function<void()> check;
        std::string logged = "";
    };
    const Case cases[] = {
        {"a gold row of 100 three times at ratio 1.5",
         [&] { server->AddItem(ItemType::Currency, "Gold_Small", 3, GainedAssetType::Shop, 1.5f); },
         [&] { EXPECT_EQ(gold(), 450); }},
        {"workshop gold ignores the ratio: 30 minutes of 10 a minute",
         [&] { server->AddItem(ItemType::Currency, "Gold_Workshop_30", 1, GainedAssetType::None, 4.0f); },
         [&] { EXPECT_EQ(gold(), 300); }},
        {"an Extra chain grants every row at the ratio",
         [&] { server->AddItem(ItemType::Currency, "Diamond_Big", 1, GainedAssetType::None, 2.0f); },
         [&] {
             // The chain's first row gives 330 diamonds and its second 5000 gold, and the ratio of
             // 2 applies to both, not just to the first.
             EXPECT_EQ(PlayerDoc().Diamond(), 660);
             EXPECT_EQ(gold(), 10000);
         }},
        {"tickets", [&] { server->AddItem(ItemType::Currency, "Ticket_Five", 2, GainedAssetType::None, 1.0f); },
         [&] { EXPECT_EQ(PlayerDoc().Ticket(), 10); }},
        {"a package inside a package at ratio 1",
         [&] { server->AddItem(ItemType::Package, "Package_NoAds", 1, GainedAssetType::Shop, 3.0f); },
         [&] {
             EXPECT_EQ(gold(), 400);
             EXPECT_EQ(InventoryDoc().GetFragmentItem("W1_Fragment")->Amount(), 5);
             EXPECT_EQ(hearts(), 15);
         }},
        {"energy 5 twice passes the capacity",
         [&] { server->AddItem(ItemType::SpecialItem, "Energy_One", 2, GainedAssetType::None, 1.0f); },
         [&] { EXPECT_EQ(hearts(), 20); }},
        {"power-up", [&] { server->AddItem(ItemType::PowerupItem, "P_DoubleScore", 2, GainedAssetType::None, 1.0f); },
         [&] {
             // The player starts without this power-up, so the grant has to create the entry. The
             // assertion guards the two reads below against a missing one.
             const auto p = InventoryDoc().GetPowerupItem("P_DoubleScore");
             ASSERT_TRUE(p);
             EXPECT_EQ(p->Count(), 2);
             EXPECT_EQ(p->Level(), 1);
         }},
        {"reputation counts once",
         [&] { server->AddItem(ItemType::Reputation, "Reputation", 7, GainedAssetType::None, 2.0f); },
         [&] { EXPECT_EQ(PlayerDoc().Reputation(), 7); }},
        {"a locked decoration unlocks as new",
         [&] { server->AddItem(ItemType::Decorate, "D11", 1, GainedAssetType::None, 1.0f); },
         [&] {
             EXPECT_EQ(InventoryDoc().GetDecorateItem("D11")->LockStatus(), ItemLockStatus::Unlock);
             EXPECT_TRUE(InventoryDoc().GetDecorateItem("D11")->IsNew());
         }},
        {"valuables stop at the market's capacity",
         [&] { server->AddItem(ItemType::ValuableItem, "Valuable_Watch", 6, GainedAssetType::None, 1.0f); },
         [&] { EXPECT_EQ(InventoryDoc().ValuableItems().size(), 4u); }},
        {"experience is not granted",
         [&] { server->AddItem(ItemType::PlayerExp, "Exp_One", 5, GainedAssetType::None, 1.0f); }, [] {}},
        {"cars are not granted", [&] { server->AddItem(ItemType::Character, "C3", 1, GainedAssetType::None, 1.0f); },
         [&] { EXPECT_EQ(Car("C3")->LockStatus(), ItemLockStatus::Lock); }},
        {"an unhandled type logs",
         [&] { server->AddItem(ItemType::Heart, "Heart_Five", 1, GainedAssetType::None, 1.0f); }, [] {},
         "Unhandled item type Heart"},
        {"a negative amount logs",
         [&] { server->AddItem(ItemType::Currency, "Gold_Small", -2, GainedAssetType::None, 1.0f); }, [] {},
         "Value is negative"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts over for each case, so the totals expected in the checks are those of one grant
        // and the cases do not depend on their order.
        Start();
        // A known heart count makes the energy results exact: 15 after the package and 20 after
        // two units of energy.
        PlayerDoc().PlayerHeart()->SetAmount(10);
        const Documents before = Saved();
        log.Clear();
        c.grant();
        c.check();
        if (!c.logged.empty()) {
            EXPECT_TRUE(log.Contains(c.logged));
        }
        // The words "not granted" in a case's name switch on the comparison of the documents, so
        // renaming such a case would silently drop that check.
        if (c.name.find("not granted") != std::string::npos || !c.logged.empty()) {
            EXPECT_EQ(Saved(), before);
        }
    }
}

// Large counts must come out exact and scaled as a whole, and a count above MaxGrantCount must
// grant nothing at all, not a reduced amount. The bound itself is still granted, and one more is
// refused.
TEST_F(ItemRulesTest, ACountIsGrantedInOneStepAndACountAboveTheBoundIsRefused)
{
    struct Case {
        std::string name;
        ItemType type;
        std::string id;
        int32_t count;
        float ratio;
        std::function<void()> check;
    };
    const auto gold = [&] { return PlayerDoc().Gold(); };
    // The first case tells one scaling from many: 800 times 1.1 is 880, while scaling each gold
    // piece on its own and cutting the fraction would leave 800. Valuables behave differently, as
    // they stop at the market's 4 places without being refused.
    const Case cases[] = {
        {"800 units of 1 gold at 1.1 are scaled once", ItemType::Currency, "Gold_One", 800, 1.1f,
         [&] { EXPECT_EQ(gold(), 880); }},
        {"the bound itself", ItemType::Currency, "Gold_One", LocalServerService::MaxGrantCount, 1.0f,
         [&] { EXPECT_EQ(gold(), LocalServerService::MaxGrantCount); }},
        {"a chain a million times, past 32 bits", ItemType::Currency, "Diamond_Big", 1000000, 1.0f,
         [&] {
             EXPECT_EQ(PlayerDoc().Diamond(), int64_t{330} * 1000000);
             // Five thousand million does not fit in 32 bits. The factor is written as a 64-bit
             // number because a product of two plain ints would overflow in the test itself.
             EXPECT_EQ(gold(), int64_t{5000} * 1000000);
         }},
        {"a stack of power-ups", ItemType::PowerupItem, "P_DoubleScore", 1000000, 1.0f,
         [&] { EXPECT_EQ(InventoryDoc().GetPowerupItem("P_DoubleScore")->Count(), 1000000); }},
        {"fragments", ItemType::Fragment, "C4_Fragment", 1000000, 1.0f,
         [&] { EXPECT_EQ(InventoryDoc().GetFragmentItem("C4_Fragment")->Amount(), 1000000); }},
        {"valuables stop at the market's room", ItemType::ValuableItem, "Valuable_Watch", 1000000, 1.0f,
         [&] { EXPECT_EQ(InventoryDoc().ValuableItems().size(), 4u); }},
        {"above the bound: refused", ItemType::Currency, "Gold_One", LocalServerService::MaxGrantCount + 1, 1.0f,
         [&] { EXPECT_EQ(gold(), 0); }},
        {"the largest count: refused", ItemType::ValuableItem, "Valuable_Watch", std::numeric_limits<int32_t>::max(),
         1.0f, [&] { EXPECT_TRUE(InventoryDoc().ValuableItems().empty()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        // Clearing both balances and the valuables lets each check state the granted amount
        // outright, and lets a refused grant be recognised by 0 or an empty list.
        Gold(0);
        Diamond(0);
        InventoryDoc().ValuableItems().clear();
        log.Clear();
        server->AddItem(c.type, c.id, c.count, GainedAssetType::None, c.ratio);
        c.check();
        // Compares two truth values, so the refusal must be logged for counts above the bound and
        // must be absent for the others, the bound itself included.
        EXPECT_EQ(log.Contains("refused: more than 1000000 at once"), c.count > LocalServerService::MaxGrantCount);
    }
}

// Completion adds what the tables have and the inventory lacks, and leaves existing entries alone.
// The blocks run one after another on the same documents until the last one starts afresh.
TEST_F(ItemRulesTest, UpdateInventoryDataCompletesTheInventoryFromTheTables)
{
    LocalServerService& s = *server;
    {
        SCOPED_TRACE("a full inventory is unchanged");
        // Nothing is missing right after the start, so the documents must be identical afterwards.
        // This shows that completion can run at each start of play without changing a full
        // inventory.
        const Documents before = Saved();
        s.UpdateInventoryData();
        EXPECT_EQ(Saved(), before);
    }
    {
        SCOPED_TRACE("rows added to the tables later appear in an old save");
        // One entry of each kind is removed, with two decorations because they come back
        // differently: D12 locked like an ordinary colour and D9 unlocked.
        InventoryDoc().CharacterItems().erase("C5");
        InventoryDoc().WeaponItems().erase("C5_Armor");
        InventoryDoc().DecorateItems().erase("D12");
        InventoryDoc().DecorateItems().erase("D9");
        s.UpdateInventoryData();
        EXPECT_EQ(Car("C5")->LockStatus(), ItemLockStatus::Lock);
        EXPECT_EQ(Car("C5")->Color(), std::optional<std::string>(""));
        EXPECT_EQ(Car("C1")->Color(), std::optional<std::string>("D1")) << "a car the save has keeps its colour";
        EXPECT_EQ(InventoryDoc().GetWeaponItem("C5_Armor")->Level(), 1);
        EXPECT_EQ(InventoryDoc().GetDecorateItem("D12")->LockStatus(), ItemLockStatus::Lock);
        EXPECT_EQ(InventoryDoc().GetDecorateItem("D9")->LockStatus(), ItemLockStatus::Unlock) << "the no-colour entry";
        // Filling gaps must not touch the selection; the first car is chosen for the player only
        // when the inventory has no cars, as the next block shows.
        EXPECT_EQ(PlayerDoc().SelectedCharacter(), std::optional<std::string>("C1"));
    }
    {
        SCOPED_TRACE("an inventory without cars gets the first car, unlocked and selected, in default colours");
        // Cars and decorations are cleared and the selection is taken away as well, so the car
        // selected afterwards can only have come from the completion.
        InventoryDoc().CharacterItems().clear();
        InventoryDoc().DecorateItems().clear();
        PlayerDoc().SetSelectedCharacter(std::nullopt);
        s.UpdateInventoryData();
        // The first car is read from the table and not written out as an id, so the test follows
        // the table's own order.
        const auto first = Data().characterDataDictionary.First()->first;
        EXPECT_EQ(Car(first)->LockStatus(), ItemLockStatus::Unlock);
        EXPECT_EQ(PlayerDoc().SelectedCharacter(), std::optional<std::string>(first));
        // Walks the table and not the inventory, so a car that was not added is noticed. The first
        // car is the one that may be unlocked, and none of them is marked as new.
        for (const auto& [id, row] : Data().characterDataDictionary) {
            ASSERT_TRUE(Car(id)) << id;
            EXPECT_FALSE(Car(id)->IsNewFlag()) << id;
            if (id != first) {
                EXPECT_EQ(Car(id)->LockStatus(), ItemLockStatus::Lock) << id;
            }
        }
        EXPECT_EQ(Car("C1")->Color(), std::optional<std::string>("D1"));
        EXPECT_EQ(Car("C2")->Color(), std::optional<std::string>("D3"));
        // The first car wears D1, so that colour has to be unlocked along with it, while D2 stays
        // locked.
        EXPECT_EQ(InventoryDoc().GetDecorateItem("D1")->LockStatus(), ItemLockStatus::Unlock);
        EXPECT_EQ(InventoryDoc().GetDecorateItem("D2")->LockStatus(), ItemLockStatus::Lock);
    }
    {
        SCOPED_TRACE("the start of play completes the inventory before it saves and pushes");
        // Begins with a complete inventory again, since the block before emptied and rebuilt this
        // one. C4 is then removed, so its return shows that BeginGame runs the completion.
        Start();
        InventoryDoc().CharacterItems().erase("C4");
        server->BeginGame();
        EXPECT_TRUE(Car("C4"));
    }
}

// Instance ids come from the server's random generator, so the seed alone must decide them: seed
// 11 gives the same five ids twice, and seed 12 gives others.
TEST_F(ItemRulesTest, TheSameSeedGivesTheSameValuableInstanceIds)
{
    const auto ids = [&](uint32_t seed) {
        // Each run gets a folder of its own, so that valuables saved by an earlier run cannot be
        // loaded and mixed into the result.
        TestSupport::TempDir folder("zandrel-seed");
        Start(seed, folder.Str());
        // The market holds 4 at the start, which would cut the five watches short, so the capacity
        // is raised before the grant.
        InventoryDoc().HomeMarketItems().begin()->second->SetCurItemCapacity(10);
        server->AddValuableItem("Valuable_Watch", 5);
        std::set<int64_t> result;
        for (const auto& [id, item] : InventoryDoc().ValuableItems()) {
            // The map key and the id stored in the item must agree, because sales look an item up
            // by the key while the rest of the code may read the id from the item.
            EXPECT_EQ(item->InstanceID(), id);
            EXPECT_GE(id, 0);
            result.insert(id);
        }
        // The server is shut down and released while `folder` still exists, as the folder object
        // is destroyed when the lambda returns.
        server->Shutdown();
        server.reset();
        return result;
    };
    const auto first = ids(11);
    // The ids are gathered in a set, so a size of 5 also means that no two watches share one.
    EXPECT_EQ(first.size(), 5u);
    EXPECT_EQ(ids(11), first);
    EXPECT_NE(ids(12), first);
}

} // namespace
