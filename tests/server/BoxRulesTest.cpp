// Car and wingman boxes: the weighted draw on the server's generator before the price check, the
// tutorial's free boxes, the wheel reward handed back by the client, and the box requests that do
// nothing.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "gamedata/model/ReplyRecords.h"
#include "gamedata/model/TutorialStorageFlag.h"
#include "server/rules/ITutorialDirector.h"
#include "tests/server/RuleTestSupport.h"

namespace {

using namespace RuleTest;
using Corvane::Zandrel::ItemType;
using Box = Gachabox<GachaboxEntry>;
using Boxes = TableIndex<GachaboxType, std::shared_ptr<Box>>;

struct Director : ITutorialDirector {
    uint32_t TutorialFlag() const override { return 0; }
};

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
    auto config = std::make_shared<GachaboxConfig>();
    config->Type = type;
    config->Payment.Currency = currency;
    config->Payment.Price = price;
    Boxes boxes;
    boxes.TryAdd(type, std::make_shared<Box>(std::move(entries), config));
    return boxes;
}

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
        OnReply(ClientService::Instance().ReplyOpenCarBoxEvent, RewardText);
        OnReply(ClientService::Instance().ReplyOpenWingmanBoxEvent, RewardText);
    }
    void TearDown() override
    {
        ITutorialDirector::Install(nullptr);
        RuleTest::RuleTest::TearDown();
    }
    int64_t Fragments(const std::string& id) { return InventoryDoc().GetFragmentItem(id)->Amount(); }
    void TutorialBits(std::initializer_list<TutorialStorageFlag> bits)
    {
        uint32_t v = 0;
        for (auto b : bits) v |= static_cast<uint32_t>(b);
        StateDoc().SetTriggerTutorialState(v);
    }
};

const Strings paidGrant = {"save Player", "save Inventory", "push Player", "push Inventory"};
Strings Granted(const std::string& reply)
{
    Strings s = paidGrant;
    s.push_back("reply " + reply);
    return s;
}

TEST(BoxDrawTest, EntriesComeByTheirRunningWeights)
{
    const Box box({Entry(1, "A", 1), Entry(0, "B", 1), Entry(3, "C", 1)});
    ASSERT_EQ(box.TotalWeight(), 4);
    const char* expected[] = {"A", "C", "C", "C"};
    for (int32_t n = 0; n < 4; ++n) {
        const auto* drawn = box.DrawNormalItem(n);
        ASSERT_TRUE(drawn) << n;
        EXPECT_EQ(drawn->ItemID, expected[n]) << n;
    }
}

TEST_F(BoxRulesTest, ACarBoxDrawsThenChargesWithItsChecksInOrder)
{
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
    const Case cases[] = {
        {"short of gold", 99, GachaboxType::CarResearchA, {"reply NotEnoughGold none"}, 2},
        {"a box type without a table", 1000, GachaboxType::Normal, {"reply InvalidItemID none"}, 0},
    };
    for (const Case& c : cases) {
        PlayerDoc().SetGold(c.gold);
        Take();
        const Documents before = Saved();
        std::mt19937 expected = server->Random();
        expected.discard(static_cast<unsigned long long>(c.draws));
        server->OpenCarBox(c.type);
        EXPECT_EQ(Take(), c.expected) << c.name;
        EXPECT_EQ(Saved(), before) << c.name;
        EXPECT_TRUE(server->Random() == expected) << c.name << ": the draw comes before the price";
    }

    // Paid opens yield the first or the third entry by weight, never the middle one.
    std::set<std::string> drawn;
    for (int i = 0; i < 24; ++i) {
        PlayerDoc().SetGold(100);
        const int64_t c3 = Fragments("C3_Fragment"), c5 = Fragments("C5_Fragment");
        server->OpenCarBox(GachaboxType::CarResearchA);
        const Strings got = Take();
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
    InventoryDoc().FragmentItems().erase("C2_Fragment");
    PlayerDoc().SetGold(1000);
    PlayerDoc().SetDiamond(99);
    for (const Case& c : cases) {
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
    ITutorialDirector::Install(std::make_shared<Director>());
    using F = TutorialStorageFlag;
    struct Case {
        std::string name;
        std::initializer_list<F> bits;
        bool wingman;
        GachaboxType type;
        std::string reply;
        std::string fragment;
        int64_t amount;
    };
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
    PlayerDoc().SetGold(0);
    PlayerDoc().SetDiamond(0);
    for (const Case& c : cases) {
        TutorialBits(c.bits);
        const int64_t before = Fragments(c.fragment);
        const std::mt19937 generator = server->Random();
        Take();
        if (c.wingman)
            server->OpenWingmanBox(c.type);
        else
            server->OpenCarBox(c.type);
        EXPECT_EQ(Take(), Granted(c.reply)) << c.name;
        EXPECT_EQ(Fragments(c.fragment), before + c.amount) << c.name;
        EXPECT_TRUE(server->Random() == generator) << c.name << ": nothing drawn";
    }

    // Past both wingman steps the box draws and charges.
    TutorialBits({F::WingmanGachaboxOne, F::WingmanGachaboxTwo, F::GarageCarGachabox});
    ScopedValue<Boxes> table(Data().wingmanGacahboxDictionary,
                             BoxesOf(GachaboxType::UAVResearchA, {Entry(1, "W3_Fragment", 2)}));
    Take();
    server->OpenWingmanBox(GachaboxType::UAVResearchA);
    EXPECT_EQ(Take(), (Strings{"reply NotEnoughGold none"}));
    PlayerDoc().SetGold(100);
    server->OpenWingmanBox(GachaboxType::UAVResearchA);
    EXPECT_EQ(Take(), Granted("Success UAVResearchA Wingman W3_Fragment 2"));
}

TEST_F(BoxRulesTest, TheWheelRewardIsGrantedOnlyForAPositiveAmount)
{
    OnReply(ClientService::Instance().ReplyDelayAddGachaboxRewardEvent,
            [](const std::shared_ptr<GachaboxReplyMessage>& r) {
                return Engine::EnumToString(r->Type) + " " + Engine::EnumToString(r->ItemType) + " " + r->ItemID + " " +
                       std::to_string(r->Amount);
            });
    const auto reward = [](const std::string& id, int32_t amount) {
        auto m = std::make_shared<GachaboxReplyMessage>();
        m->Type = GachaboxType::Normal;
        m->ItemType = ItemType::Currency;
        m->ItemID = id;
        m->Amount = amount;
        return m;
    };
    PlayerDoc().SetGold(0);
    Take();
    server->DelayAddGachaboxReward(reward("Gold_Small", 2));
    EXPECT_EQ(Take(), (Strings{"save Inventory", "save Player", "save State", "push Inventory", "push Player",
                               "push State", "reply Normal Currency Gold_Small 2"}));
    EXPECT_EQ(PlayerDoc().Gold(), 1000);
    for (const int32_t amount : {0, -3}) {
        log.Clear();
        const Documents before = Saved();
        server->DelayAddGachaboxReward(reward("Gold_Small", amount));
        EXPECT_EQ(Take(), (Strings{"reply Normal Currency Gold_Small 0"})) << amount;
        EXPECT_EQ(Saved(), before) << amount;
        EXPECT_TRUE(log.Contains("DelayAddGachaboxReward refused")) << amount;
    }
}

TEST_F(BoxRulesTest, TheOtherBoxRequestsDoNothing)
{
    std::vector<std::string> replies;
    auto& client = ClientService::Instance();
    subscriptions.push_back(client.ReplyLuckSpinEvent.Subscribe(
        [&](GachaboxResult, int32_t, const std::shared_ptr<GachaboxReplyMessage>&) { replies.push_back("spin"); }));
    subscriptions.push_back(client.ReplyOpenGachaboxEvent.Subscribe(
        [&](GachaboxResult, const std::shared_ptr<GachaboxReplyMessage>&) { replies.push_back("open"); }));
    subscriptions.push_back(client.ReplyGetFreeGachaboxCountdownEvent.Subscribe(
        [&](GachaboxResult, const std::shared_ptr<FreeGachaboxCountdownMessage>&) { replies.push_back("countdown"); }));
    Take();
    const Documents before = Saved();
    server->LuckSpin(GachaOpenType::Free);
    server->OpenGachabox(GachaboxType::Normal, true);
    server->GetFreeGachaboxCountdown(GachaboxType::Normal);
    EXPECT_TRUE(replies.empty());
    EXPECT_EQ(Take(), Strings{});
    EXPECT_EQ(Saved(), before);
}

} // namespace
