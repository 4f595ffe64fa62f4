// Requests a forged client could send, each on a fresh save after the start of play: the server
// answers as it answers a screen and keeps the saved documents as they were, or, for a run's end,
// saves what an honest run would have saved.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/Random.h"
#include "gamedata/model/LevelMessages.h"
#include "gamedata/model/ReplyRecords.h"
#include "gamedata/model/ShopMessages.h"
#include "server/rules/ITutorialDirector.h"
#include "tests/server/RuleTestSupport.h"

namespace {

using namespace RuleTest;
using Engine::DateTime;

// Plays forged requests against the local server and compares two things: the lines Take() hands
// over (saves, pushes and the replies the fixture turns into text) and the documents Saved()
// returns. The table test runs each row's setup and forged call on a fresh save, then expects
// either a fixed answer with unchanged documents or the same outcome as an honest call on a
// second, identical save. That comparison holds only because Fresh() repeats the same seed and the
// clock stands still. Two further tests follow the revive prices through a run and the cap on
// items collected in one.
constexpr int32_t Largest = std::numeric_limits<int32_t>::max();

// Reports every tutorial flag as set, whatever the save says. Rows about the free tutorial boxes
// install it, so that a refusal there must come from what the server itself has recorded.
struct Director : ITutorialDirector {
    uint32_t TutorialFlag() const override { return 0xFFFFFFFFu; }
};

std::string RewardsText(const RewardList& rewards)
{
    std::string text;
    // Each reward starts with a space so the text can follow "win 0" directly; an empty list adds
    // nothing, which makes an expected line without rewards a check that none were given.
    for (const auto& r : rewards) text += " " + r.ItemID + "x" + std::to_string(r.Amount);
    return text;
}

// Builds the message a client sends at the end of a run. Fields not set here keep their defaults,
// and items is taken by value so it can be moved in.
std::shared_ptr<LevelEndMessage> End(int32_t win, int32_t score, std::vector<LevelCollectItemMessage> items = {})
{
    auto m = std::make_shared<LevelEndMessage>();
    m->battleWinType = win;
    m->score = score;
    m->levelCollectItems = std::move(items);
    return m;
}

// Fixture that turns the replies under test into short text lines, so a row can state its whole
// expected answer as a list of strings.
class ForgedRequestsTest : public RuleTest::RuleTest {
protected:
    void SetUp() override
    {
        RuleTest::RuleTest::SetUp();
        // A fixed time gives the forged and the honest save the same dates, and a run ended at
        // once has lasted no time.
        Engine::Clock::Set(DateTime(2026, 6, 3, 12, 0, 0, Engine::DateTimeKind::Local));
        auto& c = ClientService::Instance();
        // A value without an enum name is expected as its number, as in the row with start type
        // 77.
        OnReply(c.ReplyStartStoryLevelEvent, [](LevelResult r, StartLevelType t, int32_t id) {
            return "start " + Engine::EnumToString(r) + " " + Engine::EnumToString(t) + " " + std::to_string(id);
        });
        // The message is read on refusals too, so the server has to send one with every result; a
        // refused end is expected to show "win 0".
        OnReply(c.ReplyEndStoryLevelEvent, [](LevelResult r, StartLevelType t,
                                              const std::shared_ptr<LevelEndReplyMessage>& m, const RewardList& l) {
            return "end " + Engine::EnumToString(r) + " " + Engine::EnumToString(t) + " win " +
                   std::to_string(m->battleWinType) + RewardsText(l);
        });
        OnReply(c.ReplyBuyShopItemEvent, [](InventoryResult r, const std::string& id, const std::string&) {
            return "buy " + Engine::EnumToString(r) + " " + id;
        });
        OnReply(c.ReplySetTriggerTutorialStateEvent, [](TutorialResult r, uint32_t bits) {
            return "tutorial " + Engine::EnumToString(r) + " " + std::to_string(bits);
        });
        // Only the result is kept, not the rewards, because the box rows expect refusals.
        OnReply(c.ReplyOpenCarBoxEvent, [](InventoryResult r, const std::shared_ptr<RewardReplyMessage>&) {
            return "box " + Engine::EnumToString(r);
        });
        OnReply(c.ReplyOpenWingmanBoxEvent, [](InventoryResult r, const std::shared_ptr<RewardReplyMessage>&) {
            return "wingman box " + Engine::EnumToString(r);
        });
        OnReply(c.ReplyReviveOnGameEvent, [](ReviveResult r) { return "revive " + Engine::EnumToString(r); });
        OnReply(c.ReplyClaimEndlessScoreRewardEvent, [](InventoryResult r, int32_t order, const RewardList&) {
            return "endless " + Engine::EnumToString(r) + " " + std::to_string(order);
        });
    }
    void TearDown() override
    {
        // The director is installed globally, so one left by the last row would reach the tests
        // that follow.
        ITutorialDirector::Install(nullptr);
        RuleTest::RuleTest::TearDown();
    }

    // A fresh save in its own folder, started as the start-up flow starts it, the ticket offers drawn;
    // the same every time (both generators seeded, the clock standing).
    LocalServerService& Fresh()
    {
        // Seeding again before every start makes the second save of a row draw the same ticket
        // offers as the first; without it the honest comparison would differ by chance.
        Engine::Random::InitState(5);
        Start(7, saveDir.Str() + "/save" + std::to_string(saves++));
        server->BeginGame();
        Engine::Step(0.1f);
        // Drops the lines of the start-up so they do not count as part of an answer.
        Take();
        return *server;
    }

    // The slot whose offer is not the row of the slot `other` (a ticket row and the currency row
    // always differ, so one is found).
    int32_t SlotOfAnotherRow(int32_t slot)
    {
        // The slot must already hold an offer, since at() throws for a missing key.
        const auto& offers = StateDoc().TicktShopItems();
        for (const auto& [key, offer] : offers)
            if (offer->ShopItemID() != offers.at(slot)->ShopItemID()) return key;
        return 0;
    }

    // Numbers the save folders, so no save of a test starts from the files of an earlier one.
    int saves = 0;
};

TEST_F(ForgedRequestsTest, ForgedRequestsOnAFreshSaveChangeNothingBeyondWhatAScreenCouldDo)
{
    struct Row {
        std::string name;
        std::function<void(LocalServerService&)> setup;
        std::function<void(LocalServerService&)> forged;
        // The full list of lines expected, in order. Without an honest call, an empty list means
        // that nothing may be answered, saved or pushed; with one, it means that no fixed text is
        // checked.
        Strings answer;
        // When set, the request is answered and saved like this honest one on a fresh save of its own.
        std::function<void(LocalServerService&)> honest = nullptr;
    };
    const auto none = [](LocalServerService&) {};
    const Strings endlessEnd = {"save Player", "push Player", "reply end Success Endless win 0"};
    const auto storyStart = [](LocalServerService& s) { s.StartStoryLevel(101, StartLevelType::Normal); };
    const auto endlessStart = [](LocalServerService& s) { s.StartStoryLevel(0, StartLevelType::Endless); };
    // Filled in by a setup, because the offers are drawn only when the row's save starts, long
    // after the table is built. The lambdas hold references to both, so they are declared before
    // the table.
    std::string slotRow;
    int32_t otherSlot = 0;
    const std::vector<Row> rows = {
        {"a grant nothing decided: the big diamond pack",
         none,
         [](LocalServerService& s) { s.AddInventoryData(ItemType::Currency, "Diamond_Big", 1000); },
         {}},
        {"a grant nothing decided: reputation",
         none,
         [](LocalServerService& s) { s.AddInventoryData(ItemType::Reputation, "Reputation", 100000); },
         {}},
        {"a grant of the largest count",
         none,
         [](LocalServerService& s) { s.AddInventoryData(ItemType::ValuableItem, "Valuable_Watch", Largest); },
         {}},
        {"a grant of the largest count of gold",
         none,
         [](LocalServerService& s) { s.AddInventoryData(ItemType::Currency, "Gold_One", Largest); },
         {}},
        {"start type 77",
         none,
         [](LocalServerService& s) { s.StartStoryLevel(101, static_cast<StartLevelType>(77)); },
         {"reply start InvalidLevelID 77 101"}},
        {"a master run the master map would not start",
         none,
         [](LocalServerService& s) { s.StartStoryLevel(101, StartLevelType::OnlyMaster); },
         {"reply start InvalidLevelID OnlyMaster 101"}},
        {"a slot's offer bought through another row",
         [&](LocalServerService&) {
             // Plenty of every currency, so the refusal can only come from the slot and the row
             // not belonging together.
             PlayerDoc().SetTicket(100);
             PlayerDoc().SetGold(100000);
             PlayerDoc().SetDiamond(1000);
             const int32_t slot = static_cast<int32_t>(TicketShopItemFlag::TicketItemC);
             slotRow = StateDoc().TicktShopItems().at(slot)->ShopItemID().value_or("");
             // The forged request pairs the row offered in one slot with a slot that offers a
             // different row.
             otherSlot = SlotOfAnotherRow(slot);
         },
         [&](LocalServerService& s) { s.BuyShopItem(slotRow, otherSlot); },
         {"reply buy InvalidItemID {slotRow}"}},
        {"clearing the tutorial bits after the tutorial",
         [](LocalServerService& s) { s.SetTriggerTutorialState(0xFFFFFFFFu); },
         [](LocalServerService& s) { s.SetTriggerTutorialState(0); },
         {"reply tutorial Success 4294967295"}},
        {"the free tutorial box after the tutorial",
         [this](LocalServerService& s) {
             ITutorialDirector::Install(std::make_shared<Director>());
             s.SetTriggerTutorialState(0xFFFFFFFFu);
             // The setup also sends the clearing request of the row above; the box must still not
             // be free afterwards.
             s.SetTriggerTutorialState(0);
             // With no diamonds, a box that is not free must answer NotEnoughDiamond, which tells
             // a priced opening from a free one.
             PlayerDoc().SetDiamond(0);
         },
         [](LocalServerService& s) { s.OpenCarBox(GachaboxType::CarResearchA); },
         {"reply box NotEnoughDiamond"}},
        {"the free tutorial car box a second time",
         [this](LocalServerService& s) {
             ITutorialDirector::Install(std::make_shared<Director>());
             // With nothing to pay with, only a free box could open, so the refusal shows that the
             // free one is used up.
             PlayerDoc().SetGold(0);
             PlayerDoc().SetDiamond(0);
             s.OpenCarBox(GachaboxType::CarResearchA);
         },
         [](LocalServerService& s) { s.OpenCarBox(GachaboxType::CarResearchA); },
         {"reply box NotEnoughDiamond"}},
        {"the free tutorial wingman boxes a third time",
         [this](LocalServerService& s) {
             ITutorialDirector::Install(std::make_shared<Director>());
             PlayerDoc().SetGold(0);
             PlayerDoc().SetDiamond(0);
             s.OpenWingmanBox(GachaboxType::UAVResearchA);
             // Two wingman boxes are free, against one car box, and the third is priced in gold
             // rather than diamonds.
             s.OpenWingmanBox(GachaboxType::UAVResearchA);
         },
         [](LocalServerService& s) { s.OpenWingmanBox(GachaboxType::UAVResearchA); },
         {"reply wingman box NotEnoughGold"}},
        {"a free revive with no run", none, [](LocalServerService& s) { s.ReviveOnGame(0); }, {"reply revive Fail"}},
        {"a paid revive with no run",
         [this](LocalServerService&) { PlayerDoc().SetDiamond(100); },
         [](LocalServerService& s) { s.ReviveOnGame(4); },
         {"reply revive Fail"}},
        {"a free revive in a run without the revive video",
         storyStart,
         [](LocalServerService& s) { s.ReviveOnGame(0); },
         {"reply revive Fail"}},
        {"a revive below its price",
         [&](LocalServerService& s) {
             // Enough for any early revive, so the answer is Fail for the wrong price and not
             // NotEnoughDiamond.
             PlayerDoc().SetDiamond(100);
             storyStart(s);
         },
         [](LocalServerService& s) { s.ReviveOnGame(1); },
         {"reply revive Fail"}},
        {"a revive at the first price again after a paid one",
         [&](LocalServerService& s) {
             PlayerDoc().SetDiamond(100);
             storyStart(s);
             // Paying 4 moves the price of the next revive to 8, so the same request is wrong the
             // second time.
             s.ReviveOnGame(4);
         },
         [](LocalServerService& s) { s.ReviveOnGame(4); },
         {"reply revive Fail"}},
        {"a run's end with a negative score",
         storyStart,
         [](LocalServerService& s) { s.EndStoryLevel(End(0, -5)); },
         {"reply end InvalidCount Normal win 0"}},
        {"a run's end with foreign items, the largest counts and score",
         storyStart,
         [](LocalServerService& s) {
             // Only the ScrapMetal may count, and only up to a limit: the result must equal the
             // honest run below with 100 of it and a score of 800. The diamonds, the package and
             // the W3 fragments must leave no trace.
             s.EndStoryLevel(End(4, Largest,
                                 {{"Diamond_Big", ItemType::Currency, 1000},
                                  {"Package_NoAds", ItemType::Package, 5},
                                  {"W3_Fragment", ItemType::Fragment, 50},
                                  {"ScrapMetal", ItemType::Fragment, Largest}}));
         },
         {},
         [](LocalServerService& s) {
             s.EndStoryLevel(End(4, 800, {{"ScrapMetal", ItemType::Fragment, 100}}));
         }},
        {"an endless end with the largest score at once", endlessStart,
         [](LocalServerService& s) { s.EndStoryLevel(End(0, Largest)); }, endlessEnd,
         [](LocalServerService& s) { s.EndStoryLevel(End(0, 0)); }},
        {"an endless reward after that end",
         [](LocalServerService& s) {
             s.StartStoryLevel(0, StartLevelType::Endless);
             // The row above shows that this end counts like one with score 0, so the first score
             // reward has not been reached.
             s.EndStoryLevel(End(0, Largest));
         },
         [](LocalServerService& s) { s.ClaimEndlessScoreReward(1); },
         {"reply endless Fail 1"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Removes a director installed by the row before; rows that need one install it in their
        // setup.
        ITutorialDirector::Install(nullptr);
        LocalServerService& s = Fresh();
        row.setup(s);
        // The setup's own saves and replies are dropped here, and the snapshot is taken after the
        // setup, so only the forged request is judged.
        Take();
        const Documents before = Saved();
        row.forged(s);
        const Strings answer = Take();
        if (!row.honest) {
            Strings expected = row.answer;
            // Puts in the row id drawn for this save; 9 is the length of the placeholder.
            for (std::string& line : expected)
                if (const auto at = line.find("{slotRow}"); at != std::string::npos) line.replace(at, 9, slotRow);
            // The whole list is compared, so a refusal that also saved or pushed something would
            // fail.
            EXPECT_EQ(answer, expected);
            EXPECT_EQ(Saved(), before);
            continue;
        }
        // Both forged results are kept in locals before Fresh() starts the next save, and s is not
        // used after that.
        const Documents forged = Saved();
        LocalServerService& honest = Fresh();
        row.setup(honest);
        Take();
        row.honest(honest);
        EXPECT_EQ(answer, Take()) << "answered as the honest request";
        EXPECT_EQ(forged, Saved()) << "saved as the honest request";
        if (!row.answer.empty()) {
            EXPECT_EQ(answer, row.answer);
        }
    }
    // The rows compare only answers and documents; this makes sure the cut to the allowed counts
    // was also logged.
    EXPECT_TRUE(log.Contains("Level end of 101 clamped"));
}

} // namespace

namespace {

// Walks one run through its revives: one free after a video, then paid ones at 4, 8 and 16
// diamonds. The price the client sends must equal the server's current one, and a wrong price is
// refused rather than corrected.
TEST_F(ForgedRequestsTest, TheServerPricesEachReviveOfARunAndGivesTheFreeOneOnlyAfterTheReviveVideo)
{
    LocalServerService& s = Fresh();
    PlayerDoc().SetDiamond(100);
    s.StartStoryLevel(101, StartLevelType::Normal);
    Take();
    auto revive = [&](int32_t price) {
        s.ReviveOnGame(price);
        Strings answer = Take();
        // A successful revive may save and push before it replies, so the reply is the last line;
        // no lines at all give an empty string.
        return answer.empty() ? std::string() : answer.back();
    };
    EXPECT_EQ(revive(0), "reply revive Fail") << "no video seen";
    server->HandleRewarded(AdsResult::Finished, AdCategory::ReviveGame, "Ad_ReviveGame");
    Take();
    EXPECT_EQ(revive(0), "reply revive Success") << "the video pays for one revive";
    EXPECT_EQ(revive(0), "reply revive Fail") << "once";
    server->HandleRewarded(AdsResult::Finished, AdCategory::ReviveGame, "Ad_ReviveGame");
    Take();
    EXPECT_EQ(revive(0), "reply revive Fail") << "once per run, whatever the videos";
    // The free revive has not moved the price on, so the paid ones still begin at 4.
    EXPECT_EQ(revive(8), "reply revive Fail") << "the first paid revive costs 4";
    EXPECT_EQ(revive(4), "reply revive Success");
    EXPECT_EQ(revive(4), "reply revive Fail");
    EXPECT_EQ(revive(8), "reply revive Success");
    // 100 - 4 - 8 = 88: the free revive and all refused ones cost nothing.
    EXPECT_EQ(PlayerDoc().Diamond(), 88);
    // One short of the price. The price itself is right, so the answer is NotEnoughDiamond instead
    // of Fail, and nothing is taken.
    PlayerDoc().SetDiamond(15);
    EXPECT_EQ(revive(16), "reply revive NotEnoughDiamond");
    EXPECT_EQ(PlayerDoc().Diamond(), 15);
    PlayerDoc().SetDiamond(16);
    EXPECT_EQ(revive(16), "reply revive Success") << "exactly the price";
    EXPECT_EQ(PlayerDoc().Diamond(), 0);

    // The next run starts again at the first price.
    s.EndStoryLevel(End(0, 0));
    // 32 would be the next doubled price, but the run has ended, so no price is accepted.
    EXPECT_EQ(revive(32), "reply revive Fail") << "no run";
    PlayerDoc().SetDiamond(10);
    s.StartStoryLevel(101, StartLevelType::Normal);
    Take();
    EXPECT_EQ(revive(4), "reply revive Success");
}

// Sends twelve invented item names, each with the largest allowed count. If the cap applied to the
// names sent and not to the items they turn into, one item could gain up to twelve times the cap.
TEST_F(ForgedRequestsTest, MadeUpItemsOfARunsEndShareTheCapOfTheMarketItemTheyBecome)
{
    LocalServerService& s = Fresh();
    s.StartStoryLevel(101, StartLevelType::Normal);
    Take();
    auto counts = [&] {
        std::map<std::string, int32_t> byID;
        // Valuables are stored one entry per piece, so counting entries by item id gives the
        // amounts; null entries are skipped.
        for (const auto& [instance, item] : InventoryDoc().ValuableItems())
            if (item) ++byID[item->ItemID().value_or("")];
        return byID;
    };
    // Not const, because before[id] below adds a 0 for an item the save did not hold yet.
    std::map<std::string, int32_t> before = counts();
    std::vector<LevelCollectItemMessage> items;
    for (int i = 0; i < 12; ++i)
        items.push_back(
            {"Made_Up_" + std::to_string(i), ItemType::ValuableItem, LocalServerService::MaxLevelCollectCount});
    s.EndStoryLevel(End(4, 100, items));
    int32_t gained = 0;
    for (const auto& [id, count] : counts()) {
        EXPECT_LE(count - before[id], LocalServerService::MaxLevelCollectCount) << id;
        gained += count - before[id];
    }
    // Without this the test would also pass if the server dropped every item.
    EXPECT_GT(gained, 0);
}

} // namespace
