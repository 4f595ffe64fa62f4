// Car and wingman boxes: the weighted draw on the server's generator before the price check, the
// tutorial's free boxes; the luck spin drawn, kept pending and credited by the server; and the box
// request that does nothing.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "gamedata/model/ReplyRecords.h"
#include "gamedata/model/TutorialStorageFlag.h"
#include "server/rules/ITutorialDirector.h"
#include "tests/server/RuleTestSupport.h"

namespace {

using namespace RuleTest;
using Corvane::Zandrel::ItemType;
using Box = Gachabox<GachaboxEntry>;
using Boxes = TableIndex<GachaboxType, std::shared_ptr<Box>>;

// Stub director with flag 0. The progress that picks a tutorial box is set through the state
// document by TutorialBits, not here.
struct Director : ITutorialDirector {
    uint32_t TutorialFlag() const override { return 0; }
};

// Makes one box entry. ItemType is fixed to Fragment, so a test varies just the weight (the share
// of the box's total), the fragment and its amount.
GachaboxEntry Entry(int32_t weight, const std::string& fragment, int32_t amount)
{
    GachaboxEntry e;
    e.Weight = weight;
    e.ItemType = ItemType::Fragment;
    e.ItemID = fragment;
    e.Amount = amount;
    return e;
}

// A box table of one box of that type over the entries, priced as given.
Boxes BoxesOf(GachaboxType type, std::vector<GachaboxEntry> entries, CurrencyType currency = CurrencyType::Gold,
              int32_t price = 100)
{
    // The default price of 100 gold is what the cases lean on: a balance of 99 is one short, and
    // 100 pays for exactly one open.
    auto config = std::make_shared<GachaboxConfig>();
    config->Type = type;
    config->Payment.Currency = currency;
    config->Payment.Price = price;
    Boxes boxes;
    boxes.TryAdd(type, std::make_shared<Box>(std::move(entries), config));
    return boxes;
}

// Turns a box reply into one line to compare, such as "Success CarResearchA Fragment C3_Fragment
// 4". A refusal carries no record and ends in "none", which keeps it apart from a record with an
// empty reward list.
std::string RewardText(InventoryResult r, const std::shared_ptr<RewardReplyMessage>& reply)
{
    std::string text = Engine::EnumToString(r);
    if (!reply) return text.append(" none");
    text.append(" ").append(Engine::EnumToString(reply->GachaboxType));
    for (const Reward& reward : reply->Rewards) {
        text.append(" ").append(Engine::EnumToString(reward.ItemType));
        text.append(" ").append(reward.ItemID);
        text.append(" ").append(std::to_string(reward.Amount));
    }
    return text;
}

class BoxRulesTest : public RuleTest::RuleTest {
protected:
    void SetUp() override
    {
        RuleTest::RuleTest::SetUp();
        Start();
        // With these formatters each box answer shows up in Take() as "reply " plus the text, in
        // sequence with the save and push lines.
        OnReply(ClientService::Instance().ReplyOpenCarBoxEvent, RewardText);
        OnReply(ClientService::Instance().ReplyOpenWingmanBoxEvent, RewardText);
    }
    void TearDown() override
    {
        // The director is installed through a static call rather than on the fixture, so it has to
        // be taken out here or it would still be in place for the next test.
        ITutorialDirector::Install(nullptr);
        RuleTest::RuleTest::TearDown();
    }
    // The item is dereferenced unchecked, so the id needs an entry in the inventory document, even
    // one with amount 0.
    int64_t Fragments(const std::string& id) { return InventoryDoc().GetFragmentItem(id)->Amount(); }
    // Replaces the whole tutorial state rather than adding to it: bits not listed are cleared, and
    // an empty list sets 0.
    void TutorialBits(std::initializer_list<TutorialStorageFlag> bits)
    {
        uint32_t v = 0;
        for (auto b : bits) v |= static_cast<uint32_t>(b);
        StateDoc().SetTriggerTutorialState(v);
    }
};

// What a granted box logs before its reply: both documents are saved before either is pushed. The
// free tutorial boxes begin with the same four lines.
const Strings paidGrant = {"save Player", "save Inventory", "push Player", "push Inventory"};
Strings Granted(const std::string& reply)
{
    Strings s = paidGrant;
    s.push_back("reply " + reply);
    return s;
}

TEST(BoxDrawTest, EntriesComeByTheirRunningWeights)
{
    // Weights 1, 0 and 3 give running sums 1, 1 and 4. Number 0 is below 1 and falls to A, while
    // 1, 2 and 3 are below 4 and fall to C. B adds nothing to the sum, so no number reaches it.
    const Box box({Entry(1, "A", 1), Entry(0, "B", 1), Entry(3, "C", 1)});
    ASSERT_EQ(box.TotalWeight(), 4);
    const char* expected[] = {"A", "C", "C", "C"};
    // The numbers run from 0 to TotalWeight() - 1, so the loop covers the whole range of the draw.
    for (int32_t n = 0; n < 4; ++n) {
        const auto* drawn = box.DrawNormalItem(n);
        ASSERT_TRUE(drawn) << n;
        EXPECT_EQ(drawn->ItemID, expected[n]) << n;
    }
}

TEST_F(BoxRulesTest, ACarBoxDrawsThenChargesWithItsChecksInOrder)
{
    // The middle entry has weight 0 and an amount of its own, 9, so a draw that ignored the
    // weights would show in both the reply and the C4 count.
    ScopedValue<Boxes> table(
        Data().carGacahboxDictionary,
        BoxesOf(GachaboxType::CarResearchA,
                {Entry(1, "C3_Fragment", 4), Entry(0, "C4_Fragment", 9), Entry(3, "C5_Fragment", 2)}));
    struct Case {
        std::string name;
        int64_t gold;
        GachaboxType type;
        Strings expected;
        int draws; // numbers of the generator used
    };
    // The first case has a valid box and fails on price alone, after the draw has used two
    // numbers. The second fails at the table lookup, before anything is drawn, although 1000 gold
    // would have paid.
    const Case cases[] = {
        {"short of gold", 99, GachaboxType::CarResearchA, {"reply NotEnoughGold none"}, 2},
        {"a box type without a table", 1000, GachaboxType::Normal, {"reply InvalidItemID none"}, 0},
    };
    for (const Case& c : cases) {
        PlayerDoc().SetGold(c.gold);
        Take();
        const Documents before = Saved();
        // Works on a copy of the generator: discarding the expected count gives the state the
        // server's own generator must reach. Comparing two mt19937 compares their whole state, so
        // one number more or less fails the check.
        std::mt19937 expected = server->Random();
        expected.discard(static_cast<unsigned long long>(c.draws));
        server->OpenCarBox(c.type);
        EXPECT_EQ(Take(), c.expected) << c.name;
        EXPECT_EQ(Saved(), before) << c.name;
        EXPECT_TRUE(server->Random() == expected) << c.name << ": the draw comes before the price";
    }

    // Paid opens yield the first or the third entry by weight, never the middle one.
    std::set<std::string> drawn;
    // C3 has 1 chance in 4, so 24 opens that all miss it have a chance of (3/4)^24, about 0.001.
    // That is enough opens to expect both fragments.
    for (int i = 0; i < 24; ++i) {
        // Exactly the price, topped up on each round, so a successful open must leave 0.
        PlayerDoc().SetGold(100);
        // Both counts are read before each open because the fragments pile up over the loop; what
        // is checked is the gain of this one open.
        const int64_t c3 = Fragments("C3_Fragment"), c5 = Fragments("C5_Fragment");
        server->OpenCarBox(GachaboxType::CarResearchA);
        const Strings got = Take();
        // Stops the test before got[4] and begin() + 4 are used on a shorter list.
        ASSERT_EQ(got.size(), 5u);
        EXPECT_EQ(Strings(got.begin(), got.begin() + 4), paidGrant);
        EXPECT_EQ(PlayerDoc().Gold(), 0);
        if (got[4] == "reply Success CarResearchA Fragment C3_Fragment 4") {
            EXPECT_EQ(Fragments("C3_Fragment"), c3 + 4);
            drawn.insert("C3");
        } else {
            EXPECT_EQ(got[4], "reply Success CarResearchA Fragment C5_Fragment 2");
            EXPECT_EQ(Fragments("C5_Fragment"), c5 + 2);
            drawn.insert("C5");
        }
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"C3", "C5"}));
    // Holds only if the inventory starts with a C4 entry of amount 0 and none of the 24 opens
    // added to it.
    EXPECT_EQ(Fragments("C4_Fragment"), 0);
}

TEST_F(BoxRulesTest, BoxesThatCanNotGiveAFragmentAreRefused)
{
    struct Case {
        std::string name;
        Boxes boxes;
        bool wingman;
        std::string expected;
    };
    // Each box has a single entry, so the draw can't change the outcome and each reply depends on
    // the named cause alone. The same missing fragment is answered differently by the two
    // requests: InvalidItemID for a car box, NotEnoughCard for a wingman box.
    const Case cases[] = {
        {"total weight 0", BoxesOf(GachaboxType::CarResearchA, {Entry(0, "C3_Fragment", 1)}), false,
         "reply InvalidItemID none"},
        {"a fragment the tables lack", BoxesOf(GachaboxType::CarResearchA, {Entry(1, "X_Fragment", 1)}), false,
         "reply InvalidItemID none"},
        {"a wingman fragment the tables lack", BoxesOf(GachaboxType::UAVResearchA, {Entry(1, "X_Fragment", 1)}), true,
         "reply NotEnoughCard none"},
        {"no fragment entry in the inventory", BoxesOf(GachaboxType::CarResearchA, {Entry(1, "C2_Fragment", 1)}), false,
         "reply InvalidItemID none"},
        {"short of diamonds", BoxesOf(GachaboxType::UAVResearchA, {Entry(1, "W3_Fragment", 1)}, CurrencyType::Diamond),
         true, "reply NotEnoughDiamond none"},
        {"priced in real money", BoxesOf(GachaboxType::CarResearchA, {Entry(1, "C3_Fragment", 1)}, CurrencyType::CNY),
         false, "reply NotEnoughCurrency none"},
    };
    // Removes C2 from the player's inventory but not from the game tables, which sets this case
    // apart from X_Fragment, which the tables don't have.
    InventoryDoc().FragmentItems().erase("C2_Fragment");
    // 1000 gold covers the price of 100, so no gold-priced case can be refused for lack of money.
    // The 99 diamonds are one short on purpose.
    PlayerDoc().SetGold(1000);
    PlayerDoc().SetDiamond(99);
    for (const Case& c : cases) {
        // Picks the table that the request of this case reads. The replacement is scoped to the
        // loop body, so one case's box isn't left for the next.
        ScopedValue<Boxes> table(c.wingman ? Data().wingmanGacahboxDictionary : Data().carGacahboxDictionary, c.boxes);
        Take();
        const Documents before = Saved();
        if (c.wingman)
            server->OpenWingmanBox(GachaboxType::UAVResearchA);
        else
            server->OpenCarBox(GachaboxType::CarResearchA);
        EXPECT_EQ(Take(), Strings{c.expected}) << c.name;
        EXPECT_EQ(Saved(), before) << c.name;
    }
}

TEST_F(BoxRulesTest, TheTutorialsBoxesAreFixedAndFree)
{
    // The other box tests install no director, and the wingman box there asks for its price.
    ITutorialDirector::Install(std::make_shared<Director>());
    using F = TutorialStorageFlag;
    // bits is the tutorial progress before the request, and reply is the expected text without its
    // "reply " prefix.
    struct Case {
        std::string name;
        std::initializer_list<F> bits;
        bool wingman;
        GachaboxType type;
        std::string reply;
        std::string fragment;
        int64_t amount;
    };
    // The wingman box goes by the first step that isn't marked. No bits give W1, and One gives W2.
    // Two without One still gives W1, because step one is looked at first.
    const Case cases[] = {
        {"the first car box",
         {},
         false,
         GachaboxType::Normal,
         "Success Normal Fragment C2_Fragment 10",
         "C2_Fragment",
         10},
        {"the first wingman box",
         {},
         true,
         GachaboxType::UAVResearchA,
         "Success UAVResearchA Wingman W1_Fragment 5",
         "W1_Fragment",
         5},
        {"the second wingman box",
         {F::WingmanGachaboxOne},
         true,
         GachaboxType::UAVResearchA,
         "Success UAVResearchA Wingman W2_Fragment 5",
         "W2_Fragment",
         5},
        {"the second step alone still gives the first box",
         {F::WingmanGachaboxTwo},
         true,
         GachaboxType::UAVResearchA,
         "Success UAVResearchA Wingman W1_Fragment 5",
         "W1_Fragment",
         5},
    };
    // With no gold and no diamonds a charge would be refused, so a Success shows that the box was
    // free.
    PlayerDoc().SetGold(0);
    PlayerDoc().SetDiamond(0);
    for (const Case& c : cases) {
        // Set anew for each case, since the server has marked a bit of its own in the case before.
        TutorialBits(c.bits);
        const int64_t before = Fragments(c.fragment);
        // A copy taken before the request; the generator must still equal it afterwards, as a
        // fixed box uses no random number.
        const std::mt19937 generator = server->Random();
        Take();
        if (c.wingman)
            server->OpenWingmanBox(c.type);
        else
            server->OpenCarBox(c.type);
        // The server marks the free box given (its tutorial bit), so it is given once.
        Strings granted = paidGrant;
        // The state document follows the player and inventory lines and comes before the reply, so
        // the mark is already saved when the client hears of the box.
        granted.insert(granted.end(), {"save State", "push State", "reply " + c.reply});
        EXPECT_EQ(Take(), granted) << c.name;
        EXPECT_EQ(Fragments(c.fragment), before + c.amount) << c.name;
        EXPECT_TRUE(server->Random() == generator) << c.name << ": nothing drawn";
    }

    // Past both wingman steps the box draws and charges.
    TutorialBits({F::WingmanGachaboxOne, F::WingmanGachaboxTwo, F::GarageCarGachabox});
    ScopedValue<Boxes> table(Data().wingmanGacahboxDictionary,
                             BoxesOf(GachaboxType::UAVResearchA, {Entry(1, "W3_Fragment", 2)}));
    Take();
    server->OpenWingmanBox(GachaboxType::UAVResearchA);
    // Gold is still 0 from the top of the test, so the same request that was free above is now
    // refused on price.
    EXPECT_EQ(Take(), (Strings{"reply NotEnoughGold none"}));
    PlayerDoc().SetGold(100);
    server->OpenWingmanBox(GachaboxType::UAVResearchA);
    // The entry was made as a Fragment, yet the wingman box reports its reward as Wingman, as the
    // free ones do.
    EXPECT_EQ(Take(), Granted("Success UAVResearchA Wingman W3_Fragment 2"));
}

// ---------------------------------------------------------------- the luck spin

class LuckSpinRulesTest : public BoxRulesTest {
protected:
    void SetUp() override
    {
        // Has to run first: it starts the server and hooks up the box replies on which the rest of
        // this set-up builds.
        BoxRulesTest::SetUp();
        Engine::DateTime start;
        ASSERT_TRUE(Engine::DateTime::TryParse("2024-03-04T09:00:00Z", start));
        // From here time stands still until Advance moves it, so the countdown tests can work to
        // the exact second.
        Engine::Clock::Set(start);
        now = start;
        OnReply(ClientService::Instance().ReplyLuckSpinEvent,
                [](GachaboxResult r, int32_t index, const std::shared_ptr<GachaboxReplyMessage>& prize) {
                    return Engine::EnumToString(r) + " " + std::to_string(index) + Prize(prize);
                });
        OnReply(ClientService::Instance().ReplyDelayAddGachaboxRewardEvent,
                [](const std::shared_ptr<GachaboxReplyMessage>& r) { return "credited" + Prize(r); });
        PlayerDoc().SetDiamond(100);
        // Empties the log so that the first Take() of a test holds that test's own lines only.
        Take();
    }
    static std::string Prize(const std::shared_ptr<GachaboxReplyMessage>& p)
    {
        if (!p) return " none";
        // A record with nothing set reads " None  0": the type None, an empty id between two
        // spaces, and amount 0. This is the answer to a hand-back when no prize is pending.
        return " " + Engine::EnumToString(p->ItemType) + " " + p->ItemID + " " + std::to_string(p->Amount);
    }
    // Moves the fixture's own time and the engine clock together, so tests can compare saved times
    // with now.
    void Advance(Engine::TimeSpan span)
    {
        now = now + span;
        Engine::Clock::Set(now);
    }
    // Spins and returns the reply line alone.
    std::string Spin(GachaOpenType type)
    {
        // The prize stays pending after a successful spin. It must be handed back with
        // DelayAddGachaboxReward before the next one, or that spin is answered InternalError.
        server->LuckSpin(type);
        std::string replyLine = "no reply";
        int replies = 0;
        for (const std::string& line : Take())
            if (line.rfind("reply ", 0) == 0) {
                // Cuts the six characters of "reply "; the save and push lines are skipped, so a
                // test that needs them calls LuckSpin itself.
                replyLine = line.substr(6);
                ++replies;
            }
        EXPECT_EQ(replies, 1) << "every spin answers exactly once";
        return replyLine;
    }
    // Builds a hand-back that names a prize of the test's choosing instead of the drawn one.
    std::shared_ptr<GachaboxReplyMessage> Forged(const std::string& id, int32_t amount)
    {
        auto m = std::make_shared<GachaboxReplyMessage>();
        m->Type = GachaboxType::Normal;
        m->ItemType = ItemType::Currency;
        m->ItemID = id;
        m->Amount = amount;
        return m;
    }
    Engine::DateTime now;
};

TEST_F(LuckSpinRulesTest, EachOpenTypeIsAnsweredOnceWithItsRule)
{
    // Free: once per FreeInterval (4 h), saved in the state document only.
    const std::string first = Spin(GachaOpenType::Free);
    // Only the start is compared, as the slot and prize depend on the draw.
    EXPECT_EQ(first.rfind("Success ", 0), 0u) << first;
    EXPECT_TRUE(StateDoc().HasPendingLuckSpinPrize());
    EXPECT_EQ(StateDoc().LastFreeLuckSpinTime(), now);
    // One spin at a time: another one while the prize is pending is refused.
    EXPECT_EQ(Spin(GachaOpenType::Payment), "InternalError 0 none");
    // A hand-back without a record still credits the pending prize and clears it. Without this
    // step the next spin would be refused for the pending prize and not for the countdown.
    server->DelayAddGachaboxReward(nullptr);
    Take();
    EXPECT_EQ(Spin(GachaOpenType::Free), "AlreadyCountdown 0 none");
    // The first spin was at 09:00:00. At 12:59:59 a free spin is still refused, and at 13:00:00 it
    // is allowed, so the limit of four hours is inclusive.
    Advance(Engine::TimeSpan::FromHours(4) - Engine::TimeSpan::FromSeconds(1));
    EXPECT_EQ(Spin(GachaOpenType::Free), "AlreadyCountdown 0 none");
    Advance(Engine::TimeSpan::FromSeconds(1));
    EXPECT_EQ(Spin(GachaOpenType::Free).rfind("Success ", 0), 0u);
    server->DelayAddGachaboxReward(nullptr);
    Take();

    // Paid: 30 diamonds, nothing spent on a refusal.
    PlayerDoc().SetDiamond(29);
    const Documents before = Saved();
    EXPECT_EQ(Spin(GachaOpenType::Payment), "NotEnoughDiamond 0 none");
    EXPECT_EQ(Saved(), before);
    PlayerDoc().SetDiamond(30);
    // Called directly because Spin would drop the save and push lines. The state document, which
    // holds the pending prize, is saved here but not pushed.
    server->LuckSpin(GachaOpenType::Payment);
    const Strings paid = Take();
    ASSERT_EQ(paid.size(), 4u);
    EXPECT_EQ(Strings(paid.begin(), paid.begin() + 3), (Strings{"save Player", "save State", "push Player"}));
    EXPECT_EQ(paid[3].rfind("reply Success ", 0), 0u) << paid[3];
    // 30 - 30 = 0 even if the prize is diamonds, because the spin only keeps the prize pending and
    // doesn't credit it.
    EXPECT_EQ(PlayerDoc().Diamond(), 0);
}

TEST_F(LuckSpinRulesTest, TheDrawnPrizeIsCreditedOnceWhateverTheClientNames)
{
    const std::string spun = Spin(GachaOpenType::Free);
    // A copy, since the hand-back below clears the pending prize in the document.
    const Reward prize = StateDoc().PendingLuckSpinPrize();
    // The reply names the slot (1..8) whose box holds the prize.
    const int32_t index = std::stoi(spun.substr(spun.find(' ') + 1));
    // Stops the test before an index outside the slots is used to look up and dereference a box.
    ASSERT_GE(index, 1);
    ASSERT_LE(index, 8);
    bool inSlot = false;
    // Type, id and amount must all match the same entry; a match on the id alone could come from
    // an entry with another amount.
    for (const auto& e : Data().freeGachaDictionary.Get(index)->EntryList())
        inSlot |= e.ItemType == prize.ItemType && e.ItemID == prize.ItemID && e.Amount == prize.Amount;
    EXPECT_TRUE(inSlot) << spun;

    const int64_t diamonds = PlayerDoc().Diamond();
    server->DelayAddGachaboxReward(Forged("Diamond_One", 99999));
    // Built from the pending prize, so the test fails if the server credits what the message
    // names.
    const std::string credited = "reply credited " + Engine::EnumToString(prize.ItemType) + " " + prize.ItemID + " " +
                                 std::to_string(prize.Amount);
    // All three documents are saved before the first is pushed. State is among them because the
    // pending mark is cleared together with the credit.
    EXPECT_EQ(Take(), (Strings{"save Inventory", "save Player", "save State", "push Inventory", "push Player",
                               "push State", credited}));
    EXPECT_TRUE(log.Contains("DelayAddGachaboxReward names Currency Diamond_One x99999"));
    // Skipped when the drawn prize is itself Diamond_One, as the balance then rises rightly.
    if (prize.ItemID != "Diamond_One") EXPECT_EQ(PlayerDoc().Diamond(), diamonds);
    EXPECT_FALSE(StateDoc().HasPendingLuckSpinPrize());

    // A second hand-back finds nothing pending: nothing granted, an empty answer.
    const Documents before = Saved();
    server->DelayAddGachaboxReward(Forged("Diamond_One", 99999));
    EXPECT_EQ(Take(), (Strings{"reply credited None  0"}));
    EXPECT_EQ(Saved(), before);
}

TEST_F(LuckSpinRulesTest, TheSameSeedDrawsTheSameSlots)
{
    // Starts a server on the given seed and returns its twelve reply lines. The 1000 diamonds
    // cover 12 x 30 = 360, so no spin is refused for money.
    const auto draws = [this](uint32_t seed) {
        Start(seed);
        PlayerDoc().SetDiamond(1000);
        Strings lines;
        for (int i = 0; i < 12; ++i) {
            lines.push_back(Spin(GachaOpenType::Payment));
            // Clears the pending prize; otherwise every spin after the first would be refused and
            // the lines would say nothing about the draw.
            server->DelayAddGachaboxReward(nullptr);
            Take();
        }
        return lines;
    };
    const Strings a = draws(5);
    EXPECT_EQ(draws(5), a);
    EXPECT_NE(draws(6), a);
    std::set<std::string> slots(a.begin(), a.end());
    // At least three different lines, so equal runs can't come from a draw that is stuck on one
    // slot.
    EXPECT_GT(slots.size(), 2u);
}

TEST_F(LuckSpinRulesTest, APrizeLeftPendingIsCreditedAtTheNextStartOfPlay)
{
    server->BeginGame();
    Spin(GachaOpenType::Free);
    const Reward prize = StateDoc().PendingLuckSpinPrize();
    // The credit is measured below as gold plus diamonds, so another kind of prize would leave
    // that sum unchanged. A change to the order of draws can end the test here.
    ASSERT_EQ(prize.ItemType, ItemType::Currency) << "seed 7 draws a currency first";
    const int64_t gold = PlayerDoc().Gold(), diamonds = PlayerDoc().Diamond();
    server->EndGame();
    // Starts again from the same save folder, so the pending prize and the time of the free spin
    // must come from what was saved.
    Start(7, saveDir.Str());
    ASSERT_TRUE(StateDoc().HasPendingLuckSpinPrize());
    EXPECT_EQ(StateDoc().LastFreeLuckSpinTime(), now);
    server->BeginGame();
    EXPECT_FALSE(StateDoc().HasPendingLuckSpinPrize());
    // The sum is used because the currency may be either gold or diamonds.
    EXPECT_GT(PlayerDoc().Gold() + PlayerDoc().Diamond(), gold + diamonds);
    // Saved as credited: a further restart grants nothing more.
    const int64_t total = PlayerDoc().Gold() + PlayerDoc().Diamond();
    server->EndGame();
    Start(7, saveDir.Str());
    EXPECT_FALSE(StateDoc().HasPendingLuckSpinPrize());
    EXPECT_EQ(PlayerDoc().Gold() + PlayerDoc().Diamond(), total);
}

TEST_F(LuckSpinRulesTest, TheFreeCountdownAnswersTheRemainingTime)
{
    OnReply(ClientService::Instance().ReplyGetFreeGachaboxCountdownEvent,
            [](GachaboxResult r, const std::shared_ptr<FreeGachaboxCountdownMessage>& m) {
                // HasCountdown is a bool, which to_string prints as 0 or 1.
                return Engine::EnumToString(r) +
                       (m ? " " + std::to_string(m->HasCountdown) + " " + m->Countdown.ToString() : " none");
            });
    server->GetFreeGachaboxCountdown(GachaboxType::Normal);
    EXPECT_EQ(Take(), (Strings{"reply Success 0 00:00:00"}));
    Spin(GachaOpenType::Free);
    // 4 h - 1 h 30 min leaves the 02:30:00 expected below.
    Advance(Engine::TimeSpan::FromMinutes(90));
    server->GetFreeGachaboxCountdown(GachaboxType::Normal);
    EXPECT_EQ(Take(), (Strings{"reply Success 1 02:30:00"}));
    server->GetFreeGachaboxCountdown(GachaboxType::Advance);
    EXPECT_EQ(Take(), (Strings{"reply InvalidGachaboxType none"}));
}

TEST_F(BoxRulesTest, TheOtherBoxRequestDoesNothing)
{
    std::vector<std::string> replies;
    auto& client = ClientService::Instance();
    // The fixture has no listener for this event, so Take() alone couldn't show a reply. The
    // handle is kept in subscriptions, as a released one would stop listening.
    subscriptions.push_back(client.ReplyOpenGachaboxEvent.Subscribe(
        [&](GachaboxResult, const std::shared_ptr<GachaboxReplyMessage>&) { replies.push_back("open"); }));
    Take();
    const Documents before = Saved();
    server->OpenGachabox(GachaboxType::Normal, true);
    EXPECT_TRUE(replies.empty());
    EXPECT_EQ(Take(), Strings{});
    EXPECT_EQ(Saved(), before);
}

} // namespace
