// Story and endless levels: the start and its checks, the free first games while the tutorial runs,
// the end (KPIs, scores, collected items, the dispatch allowance, clearing and unlocking), the
// sub-level reward, the revive, the sign-in and the endless score rewards; one run end to end through
// the client service.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/util/TimeUtility.h"
#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "gamedata/model/HomeBuildMessages.h"
#include "gamedata/model/LevelMessages.h"
#include "gamedata/model/MissionMessages.h"
#include "gamedata/model/ReplyRecords.h"
#include "gamedata/model/TutorialStorageFlag.h"
#include "server/rules/ITutorialDirector.h"
#include "server/rules/ObjectiveManager.h"
#include "tests/server/RuleTestSupport.h"

namespace {

using namespace RuleTest;
using Corvane::TimeUtility;
using Engine::DateTime;

// Its flag is 0 throughout, because what counts is that a director is installed at all: with one,
// the trigger bits in the State document decide which tutorial game a run is; with none, those
// bits make no start free.
struct FakeDirector : ITutorialDirector {
    uint32_t TutorialFlag() const override { return 0; }
};

// With all three bits set in the trigger state a start costs a heart again, even while a director
// is installed.
constexpr uint32_t AllFirstGames = static_cast<uint32_t>(TutorialStorageFlag::FirstGame) |
                                   static_cast<uint32_t>(TutorialStorageFlag::HomeCarAnimAndSecondGame) |
                                   static_cast<uint32_t>(TutorialStorageFlag::ThirdGame);
// Win types are bits and can be combined: Boss is 2 and Score is 4, so Boss | Score is 6. The
// tests send 1 for a run that was lost.
constexpr int32_t Boss = static_cast<int32_t>(BattleWinType::BattleWinBoss);
constexpr int32_t Score = static_cast<int32_t>(BattleWinType::EnoughScore);

// Each entry brings its own leading space, so the text can be appended straight to a reply line
// and an empty list adds nothing. Entries with amount 0 stay visible, as in " ScrapMetalx100
// ScrapMetalx0".
std::string RewardsText(const RewardList& rewards)
{
    std::string text;
    for (const auto& r : rewards) text += " " + r.ItemID + "x" + std::to_string(r.Amount);
    return text;
}

// Fixture that turns the client service's reply events into text lines. Take() hands back those
// lines together with the save, push and analytics lines in the order they happened and empties
// the list, so a test can compare both the effects and their order. By default the player has 10
// hearts and is past the tutorial.
class LevelRulesTest : public RuleTest::RuleTest {
protected:
    void SetUp() override
    {
        RuleTest::RuleTest::SetUp();
        // The analytics lines expected further down spell out this moment, so the time has to
        // stand still at a known value.
        Engine::Clock::Set(DateTime(2026, 6, 1, 12, 0, 0, Engine::DateTimeKind::Local));
        // The director is installed through a static call and would outlive a test, so it is
        // cleared here and again in TearDown to keep one test's tutorial out of the next.
        ITutorialDirector::Install(nullptr);
        Start();
        auto& c = ClientService::Instance();
        OnReply(c.ReplyStartStoryLevelEvent, [](LevelResult r, StartLevelType t, int32_t id) {
            return "start " + Engine::EnumToString(r) + " " + Engine::EnumToString(t) + " " + std::to_string(id);
        });
        OnReply(c.ReplyEndStoryLevelEvent, [](LevelResult r, StartLevelType t,
                                              const std::shared_ptr<LevelEndReplyMessage>& m, const RewardList& l) {
            // The win type printed is the one in the server's reply, not the one the test sent.
            // The two can differ: an endless end sent with Score is answered with win 0.
            return "end " + Engine::EnumToString(r) + " " + Engine::EnumToString(t) + " win " +
                   std::to_string(m->battleWinType) + RewardsText(l);
        });
        // The message is read on refusals as well, so a refused claim must still carry one; its
        // empty reward list then adds nothing to the line.
        OnReply(c.ReplyClaimSubLevelRewardEvent, [](ClaimRewardResult r, const std::shared_ptr<RewardReplyMessage>& m) {
            return "claim " + Engine::EnumToString(r) + RewardsText(m->Rewards);
        });
        OnReply(c.ReplyReviveOnGameEvent, [](ReviveResult r) { return "revive " + Engine::EnumToString(r); });
        OnReply(c.ReplyClaimDailyRewardEvent, [](DailyRewardResult r, const std::shared_ptr<RewardReplyMessage>& m) {
            return "sign " + Engine::EnumToString(r) + RewardsText(m->Rewards);
        });
        OnReply(c.ReplyClaimEndlessScoreRewardEvent, [](InventoryResult r, int32_t order, const RewardList& l) {
            return "endless " + Engine::EnumToString(r) + " " + std::to_string(order) + RewardsText(l);
        });
        Hearts(10);
        PastTutorial();
    }
    void TearDown() override
    {
        ITutorialDirector::Install(nullptr);
        // The client service is a singleton, so a server that a test attached must be detached
        // before the fixture goes away.
        ClientService::Instance().SetServerService(nullptr);
        RuleTest::RuleTest::TearDown();
    }

    void Hearts(int32_t amount)
    {
        // The capacity lies well above the amounts used here (0 or 10), so the cap plays no part
        // in the expected heart counts.
        PlayerDoc().PlayerHeart()->SetCapacity(100);
        PlayerDoc().PlayerHeart()->SetAmount(amount);
    }
    int32_t HeartAmount() { return PlayerDoc().PlayerHeart()->Amount(); }
    void PastTutorial()
    {
        StateDoc().SetTriggerTutorialState(AllFirstGames);
        // Every milestone bit is already set, so a start or an end has none left to add.
        StateDoc().SetGameStorageFlagState(0xFFFFFFFFu);
    }
    // Puts the player inside the tutorial. The storage flags are cleared so that a test can read
    // back exactly the milestones its own starts and ends have added.
    void Tutorial(uint32_t triggerBits)
    {
        ITutorialDirector::Install(std::make_shared<FakeDirector>());
        StateDoc().SetTriggerTutorialState(triggerBits);
        StateDoc().SetGameStorageFlagState(0);
    }
    // The chapter's state and the sub-level's, made when missing.
    std::shared_ptr<SubLevelState> Sub(int32_t subID, LevelUnlockState unlock = LevelUnlockState::Unlock)
    {
        // The chapter is the sub-level's number without its last two digits: 104 / 100 gives 1 and
        // 201 / 100 gives 2.
        const int32_t chapter = subID / 100;
        if (!StateDoc().GetLevelState(chapter)) {
            auto l = std::make_shared<LevelState>();
            l->SetLevelID(chapter);
            StateDoc().LevelStates()[chapter] = l;
        }
        // A state that already exists is reused and only its unlock state is set again. Best
        // score, reward state and battle counts carry over from earlier runs, so a test that needs
        // them at a known value must set them itself.
        auto s = StateDoc().GetSubLevelState(subID);
        if (!s) {
            s = std::make_shared<SubLevelState>();
            s->SetLevelID(subID);
            StateDoc().SubLevelStates()[subID] = s;
        }
        s->SetUnlockState(unlock);
        // The pointer is the very object the State document holds, so callers see what later runs
        // change in it.
        return s;
    }
    // The KPI values are left empty; a test that needs them fills valueDictionary on the returned
    // message.
    std::shared_ptr<LevelEndMessage> EndMessage(int32_t win, int32_t score = 0,
                                                std::vector<LevelCollectItemMessage> items = {})
    {
        auto m = std::make_shared<LevelEndMessage>();
        m->battleWinType = win;
        m->score = score;
        m->levelCollectItems = std::move(items);
        return m;
    }
    // Starts sub-level id as a normal level and ends it with the message; the replies are taken.
    RewardList Run(int32_t id, const std::shared_ptr<LevelEndMessage>& message)
    {
        // Stays empty when no end reply arrives. The callback writes to it by reference, and the
        // subscription handle sits in the same scope.
        RewardList got;
        auto sub = ClientService::Instance().ReplyEndStoryLevelEvent.Subscribe(
            [&](LevelResult, StartLevelType, const std::shared_ptr<LevelEndReplyMessage>&, const RewardList& l) {
                got = l;
            });
        server->StartStoryLevel(id, StartLevelType::Normal);
        server->EndStoryLevel(message);
        Take();
        return got;
    }
    // A failing request: only its reply, and the save form unchanged.
    void ExpectRefused(const std::function<void()>& request, const std::string& reply)
    {
        // Lines left over from the setup are dropped first, because the check below compares the
        // whole list. A list with just the reply also shows that nothing was saved, pushed or
        // reported.
        Take();
        const Documents before = Saved();
        request();
        EXPECT_EQ(Take(), (Strings{reply}));
        EXPECT_EQ(Saved(), before);
    }
};

TEST_F(LevelRulesTest, StartFailuresInOrderChangeNothing)
{
    struct Case {
        const char* name;
        std::function<void()> setup;
        int32_t id;
        StartLevelType type;
        std::string reply;
    };
    // Some cases break two rules at once to show which check comes first: a locked sub-level is
    // reported ahead of missing hearts, and missing endless runs ahead of missing hearts too.
    const std::vector<Case> cases = {
        {"unknown sub-level", [] {}, 999, StartLevelType::Normal, "reply start InvalidLevelID Normal 999"},
        {"no saved state", [this] { StateDoc().SubLevelStates().erase(103); }, 103, StartLevelType::Normal,
         "reply start InvalidLevelID Normal 103"},
        {"locked, even with no hearts",
         [this] {
             Sub(102, LevelUnlockState::Lock);
             Hearts(0);
         },
         102, StartLevelType::Normal, "reply start LockedLevel Normal 102"},
        {"no hearts past the tutorial", [this] { Hearts(0); }, 101, StartLevelType::Normal,
         "reply start NotEnoughHeart Normal 101"},
        {"no endless runs left, before hearts",
         [this] {
             Hearts(0);
             PlayerDoc().PlayerEndlessRankingState()->SetRemainTime(0);
         },
         7, StartLevelType::Endless, "reply start NotEnoughEndlessTime Endless 7"},
        {"no hearts for an endless run",
         [this] {
             Hearts(0);
             PlayerDoc().PlayerEndlessRankingState()->SetRemainTime(3);
         },
         7, StartLevelType::Endless, "reply start NotEnoughHeart Endless 7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one set of documents, so hearts and sub-level 101 are put back before
        // each setup; otherwise the 0 hearts of one case would decide the next.
        Hearts(10);
        Sub(101);
        c.setup();
        ExpectRefused([&] { server->StartStoryLevel(c.id, c.type); }, c.reply);
        // A refused start must leave no run behind, or a later end would be accepted for it.
        EXPECT_EQ(server->StartedLevelType(), StartLevelType::None);
    }
    EXPECT_TRUE(log.Contains("LevelState is null"));
}

TEST_F(LevelRulesTest, StartsSpendHeartsSaveAndPushBeforeTheReply)
{
    Sub(101);
    Take();
    server->StartStoryLevel(101, StartLevelType::Normal);
    EXPECT_EQ(HeartAmount(), 9);
    // The order matters: the document is saved and pushed before the reply goes out, so whoever
    // handles the reply already finds the new heart count.
    EXPECT_EQ(Take(),
              (Strings{"analytics StartLevel 101", "save Player", "push Player", "reply start Success Normal 101"}));
    EXPECT_EQ(server->StartedStoryLevelID(), 101);

    PlayerDoc().PlayerEndlessRankingState()->SetRemainTime(5);
    Take();
    // An endless start pays twice: one heart (9 to 8) and one of the day's runs (5 to 4). Its
    // analytics line follows the push, while a story start reports first.
    server->StartStoryLevel(7, StartLevelType::Endless);
    EXPECT_EQ(HeartAmount(), 8);
    EXPECT_EQ(PlayerDoc().PlayerEndlessRankingState()->RemainTime(), 4);
    EXPECT_EQ(Take(), (Strings{"save Player", "push Player",
                               "analytics EndLessGameStart Time=2026-06-01T12:00:00.0000000+00:00 TodayCount=1",
                               "reply start Success Endless 7"}));
    EXPECT_EQ(server->StartedStoryLevelID(), 101) << "an endless start keeps the story sub-level";
    EXPECT_EQ(server->StartedLevelType(), StartLevelType::Endless);
}

TEST_F(LevelRulesTest, StartTypesAreTheScreensOnesUnderTheStateTheirScreenNeeds)
{
    // The master map starts a chapter's last sub-level (104) against the rival holding the chapter;
    // such a run costs no hearts. Any other start type than the screens send is refused.
    struct Case {
        const char* name;
        std::function<void()> setup;
        int32_t id;
        StartLevelType type;
        std::string reply;
    };
    // False stands for the rival holding the chapter, which is what a master run needs. The
    // chapter's state is used without a null check, so it must exist before a setup calls this.
    const auto held = [this](bool byPlayer) { StateDoc().GetLevelState(1)->SetAttackByPlayer(byPlayer); };
    const std::vector<Case> cases = {
        {"a master run against the rival, without hearts", [&] { held(false); }, 104, StartLevelType::OnlyMaster,
         "reply start Success OnlyMaster 104"},
        {"an unknown start type", [] {}, 101, static_cast<StartLevelType>(77), "reply start InvalidLevelID 77 101"},
        {"no start type", [] {}, 101, StartLevelType::None, "reply start InvalidLevelID None 101"},
        {"a master run at a sub-level that is not the chapter's last", [&] { held(false); }, 101,
         StartLevelType::OnlyMaster, "reply start InvalidLevelID OnlyMaster 101"},
        {"a master run at the player's own chapter", [&] { held(true); }, 104, StartLevelType::OnlyMaster,
         "reply start InvalidLevelID OnlyMaster 104"},
        {"a master run at a locked sub-level", [&] { Sub(104, LevelUnlockState::Lock); }, 104,
         StartLevelType::OnlyMaster, "reply start LockedLevel OnlyMaster 104"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No case has any hearts. The valid master run starts all the same, and the unknown type
        // is refused for its type and not for the hearts.
        Hearts(0);
        Sub(101);
        // Both sub-levels are unlocked again for each case, and Sub makes chapter 1's state when
        // it is missing. This has to come before the setup, which may lock 104 or change who holds
        // the chapter.
        Sub(104);
        c.setup();
        Take();
        const Documents before = Saved();
        server->StartStoryLevel(c.id, c.type);
        const bool success = c.reply.find("Success") != std::string::npos;
        // A master start writes no analytics line, unlike a normal start.
        const Strings expected = success ? Strings{"save Player", "push Player", c.reply} : Strings{c.reply};
        EXPECT_EQ(Take(), expected);
        if (!success) {
            EXPECT_EQ(Saved(), before);
            EXPECT_EQ(server->StartedLevelType(), StartLevelType::None);
        }
        EXPECT_EQ(HeartAmount(), 0);
        // Closes the run of a successful case so that the next one begins with no started type.
        // After a refusal there is no run, and this end is only answered with NotStarted; the next
        // case's Take() drops that line.
        server->EndStoryLevel(EndMessage(1));
    }
    EXPECT_TRUE(log.Contains("StartStoryLevel refused: unknown start type 77"));
}

TEST_F(LevelRulesTest, AWonMasterRunGrantsItsRobRewardAtOnce)
{
    // Chapter 1's master robs for 200 of the 1-gold row, times a factor from 1 to 2.
    Sub(104);
    StateDoc().GetLevelState(1)->SetAttackByPlayer(false);
    PlayerDoc().SetGold(0);
    server->StartStoryLevel(104, StartLevelType::OnlyMaster);
    server->EndStoryLevel(EndMessage(1));
    EXPECT_EQ(PlayerDoc().Gold(), 0) << "a lost run robs nothing";

    // Starts and wins one master run and checks the gain. The factor is drawn by the server and is
    // a whole number here, so 200 gold becomes either 200 or 400 and both must pass.
    const auto win = [&] {
        server->StartStoryLevel(104, StartLevelType::OnlyMaster);
        Take();
        // Measured around the end alone, so the difference is exactly what the settlement paid.
        const int64_t before = static_cast<int64_t>(PlayerDoc().Gold());
        server->EndStoryLevel(EndMessage(Boss));
        const int64_t gained = static_cast<int64_t>(PlayerDoc().Gold()) - before;
        EXPECT_TRUE(gained == 200 || gained == 400) << gained;
        EXPECT_EQ(Take().back(), "reply end Success OnlyMaster win 2 Gold_Onex" + std::to_string(gained))
            << "the settlement lists the robbery";
        EXPECT_TRUE(StateDoc().PendingGrants().empty()) << "nothing is left for a screen to hand over";
    };
    win();
    // The second win shows that a won master run leaves the chapter open to another one, with the
    // robbery paid again in full.
    win();

    // A save from before kept the robbery pending: the master map may still hand that over, once.
    StateDoc().PendingGrants().emplace_back(ItemType::Currency, "Gold_One", 300);
    const int64_t gold = static_cast<int64_t>(PlayerDoc().Gold());
    Take();
    // The request asks for 800 but the saved grant says 300, and 300 is what arrives: the amount
    // comes from the server's own record, not from the caller.
    server->AddInventoryData(ItemType::Currency, "Gold_One", 800);
    EXPECT_EQ(Take(), (Strings{"save Inventory", "save Player", "save State", "push Inventory", "push Player"}));
    EXPECT_EQ(static_cast<int64_t>(PlayerDoc().Gold()), gold + 300);
    const Documents after = Saved();
    // The first hand-over used up the pending grant. The same request now has nothing to match,
    // and the server does not even send a reply.
    server->AddInventoryData(ItemType::Currency, "Gold_One", 800);
    EXPECT_EQ(Take(), Strings{}) << "the second hand-over is refused";
    EXPECT_EQ(Saved(), after);
}

TEST_F(LevelRulesTest, ALevelEndIsClampedToWhatTheLevelCanGiveAndStillSaved)
{
    const auto sub = Sub(101);
    // Emptied so that the count at the end finds only the clamp line of this run.
    log.Clear();
    const auto rewards = Run(101, EndMessage(Score, std::numeric_limits<int32_t>::max(),
                                             {{"Diamond_Big", ItemType::Currency, 1000},
                                              {"C5_Fragment", ItemType::Fragment, 50},
                                              {"ScrapMetal", ItemType::Fragment, std::numeric_limits<int32_t>::max()},
                                              {"ScrapMetal", ItemType::Fragment, 30},
                                              {"Valuable_Watch", ItemType::ValuableItem, 2}}));
    // Two outcomes differ here. Items this level cannot give vanish from the list, while items
    // over their limit stay with what is left. The ScrapMetal limit of 100 is shared by all its
    // entries, so the first takes 100 and the second gets 0.
    EXPECT_EQ(RewardsText(rewards), " ScrapMetalx100 ScrapMetalx0 Valuable_Watchx2");
    EXPECT_EQ(sub->BestScore(), 800) << "the sub-level's challenge score";
    EXPECT_EQ(PlayerDoc().BestScore(), 800);
    EXPECT_EQ(sub->UnlockState(), LevelUnlockState::Finish) << "the run still counts";
    EXPECT_EQ(InventoryDoc().GetFragmentItem("ScrapMetal")->Amount(), 100);
    EXPECT_EQ(InventoryDoc().GetFragmentItem("C5_Fragment")->Amount(), 0);
    // All clamps of one end go into a single log line, in the order of the message, with the score
    // first.
    EXPECT_EQ(log.Count("Level end of 101 clamped: score 2147483647 -> 800; Currency Diamond_Big x1000 dropped; "
                        "Fragment C5_Fragment x50 dropped; Fragment ScrapMetal x2147483647 -> 100; "
                        "Fragment ScrapMetal x30 -> 0"),
              1u);
}

TEST_F(LevelRulesTest, AnEndlessEndScoresAtMostWhatItsRunningTimeAllows)
{
    // 10 points a unit at twice 100 units a second: 2000 points a second of the run, at most 999999.
    const auto ranking = PlayerDoc().PlayerEndlessRankingState();
    struct Case {
        // Running time of the run. At 2000 points a second, 10 seconds allow 20000 points; 3600
        // seconds would allow 7200000 and meet the cap of 999999; a run ended at once allows 0.
        float seconds;
        int32_t best;
        // The highest reward order the resulting score pays for: 20000 points reach order 6 but
        // not 7, and 999999 reach all eight.
        int32_t lastClaimable;
    };
    const Case cases[] = {{0.0f, 0, 0}, {10.0f, 20000, 6}, {3600.0f, 999999, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        // Each start spends a run, the best score only ever rises and claimed orders stay marked,
        // so all three are put back for every case.
        ranking->SetRemainTime(5);
        ranking->SetMaxScore(0);
        ranking->SetRewardClaimFlag(0);
        server->StartStoryLevel(0, StartLevelType::Endless);
        if (c.seconds > 0) Engine::Step(c.seconds);
        server->EndStoryLevel(EndMessage(0, std::numeric_limits<int32_t>::max()));
        EXPECT_EQ(ranking->MaxScore(), c.best);
        for (int32_t order = 1; order <= 8; ++order) {
            Take();
            server->ClaimEndlessScoreReward(order);
            // rfind with position 0 tests whether the line starts with the text; the reward's name
            // and amount after it do not matter here.
            const bool claimed = Take().back().rfind("reply endless Success", 0) == 0;
            EXPECT_EQ(claimed, order <= c.lastClaimable) << order;
        }
    }
}

TEST_F(LevelRulesTest, TutorialGamesAreFreeAndMarkOneEnterMilestonePerStart)
{
    Sub(101);
    Hearts(0);
    Tutorial(0);
    // The flag value after each of four starts. Every start adds one bit, giving 2, then 258, then
    // 4354; the fourth is still free but finds no further milestone to add.
    const uint32_t milestones[] = {2, 2 | 256, 2 | 256 | 4096, 2 | 256 | 4096};
    for (const uint32_t expected : milestones) {
        Take();
        server->StartStoryLevel(101, StartLevelType::Normal);
        const Strings got = Take();
        // Stops the test here if nothing was logged, since back() on an empty list is undefined.
        ASSERT_FALSE(got.empty());
        EXPECT_EQ(got.back(), "reply start Success Normal 101");
        EXPECT_EQ(StateDoc().GameStorageFlagState(), expected);
    }
    EXPECT_EQ(HeartAmount(), 0);

    // The director is still installed, so this refusal comes from the trigger bits alone: with all
    // first games passed, the missing heart counts.
    StateDoc().SetTriggerTutorialState(AllFirstGames);
    ExpectRefused([&] { server->StartStoryLevel(101, StartLevelType::Normal); },
                  "reply start NotEnoughHeart Normal 101");
    ITutorialDirector::Install(nullptr);
    StateDoc().SetTriggerTutorialState(0);
    // With no director the game counts as past the tutorial.
    ExpectRefused([&] { server->StartStoryLevel(101, StartLevelType::Normal); },
                  "reply start NotEnoughHeart Normal 101");
}

TEST_F(LevelRulesTest, EndsWithoutAStoryStart)
{
    // The Score and the 50 points sent are ignored: the reply names no start type and says win 0.
    ExpectRefused([&] { server->EndStoryLevel(EndMessage(Score, 50)); }, "reply end NotStarted None win 0");

    PlayerDoc().PlayerEndlessRankingState()->SetRemainTime(5);
    PlayerDoc().PlayerEndlessRankingState()->SetMaxScore(900);
    server->StartStoryLevel(7, StartLevelType::Endless);
    // One minute allows 60 x 2000 = 120000 points, so the scores 300 and 1500 below pass without
    // being clamped.
    Engine::Step(60.0f);
    Take();
    server->EndStoryLevel(EndMessage(Score, 300));
    EXPECT_EQ(Take(), (Strings{"save Player", "push Player", "reply end Success Endless win 0"}));
    EXPECT_EQ(PlayerDoc().PlayerEndlessRankingState()->MaxScore(), 900) << "a lower run keeps the day's best";
    // An endless end leaves the started type in place, unlike a story end, which resets it to
    // None. That is why the second end below is accepted without a new start and can still raise
    // the best score.
    EXPECT_EQ(server->StartedLevelType(), StartLevelType::Endless);
    server->EndStoryLevel(EndMessage(Score, 1500));
    EXPECT_EQ(PlayerDoc().PlayerEndlessRankingState()->MaxScore(), 1500);
}

TEST_F(LevelRulesTest, AnEmptyEndCountsAFailedBattle)
{
    const auto sub = Sub(101);
    // A best score above 0 shows that the empty message's score of 0 does not overwrite it.
    PlayerDoc().SetBestScore(40);
    const int32_t battles = PlayerDoc().BattleState()->BattleCount();
    server->StartStoryLevel(101, StartLevelType::Normal);
    Take();
    server->EndStoryLevel(std::make_shared<LevelEndMessage>());
    // All three documents are saved before the first one is pushed, and the reply comes last. Even
    // a failed battle changes each of them or at least has it saved.
    EXPECT_EQ(Take(), (Strings{"analytics FailLevel 1 0", "save Player", "save Inventory", "save State", "push Player",
                               "push Inventory", "push State", "reply end Success Normal win 0"}));
    EXPECT_EQ(PlayerDoc().BestScore(), 40);
    EXPECT_EQ(PlayerDoc().BattleState()->BattleCount(), battles + 1);
    EXPECT_EQ(sub->BattledCount(), 1);
    EXPECT_EQ(sub->UnlockState(), LevelUnlockState::Unlock);
    EXPECT_TRUE(StateDoc().GetLevelState(1)->BattledFlag());
    EXPECT_EQ(server->StartedLevelType(), StartLevelType::None);
}

TEST_F(LevelRulesTest, KPIValuesAreVerified)
{
    LevelEndMessage m;
    // One entry for each rule: a negative count is raised to 0, an ordinary one passes unchanged,
    // and the None key is removed instead of being kept with a value.
    m.valueDictionary = {{KPIType::KillAnyCar, -3}, {KPIType::SlopeFly, 4}, {KPIType::None, 9}};
    const auto verified = LocalServerService::VerifyStoryLevelEndMessage(m);
    EXPECT_EQ(verified, (std::map<KPIType, int32_t>{{KPIType::KillAnyCar, 0}, {KPIType::SlopeFly, 4}}));
}

TEST_F(LevelRulesTest, ClearingMatrix)
{
    // HasMaster decides which win bit clears a sub-level: Boss with a master, Score without one.
    // The analytics line follows a looser rule and says FinishLevel for either bit, so a run can
    // be reported as finished without clearing anything.
    struct Case {
        bool boss;
        int32_t win;
        bool cleared;
        const char* analytics;
    };
    const Case cases[] = {
        {true, Boss, true, "analytics FinishLevel 1 0"},   {true, Score, false, "analytics FinishLevel 1 0"},
        {false, Score, true, "analytics FinishLevel 1 0"}, {false, Boss, false, "analytics FinishLevel 1 0"},
        {true, 1, false, "analytics FailLevel 1 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.boss) + " " + std::to_string(c.win));
        ScopedRow<int32_t, SubLevelData> row(Data().subLevelDataDic, 101,
                                             [&](SubLevelData& r) { r.HasMaster = c.boss; });
        // Removed so that finding 102 afterwards proves that this run created it.
        StateDoc().SubLevelStates().erase(102);
        const auto sub = Sub(101);
        // Sub returns the same object in every round, so the reward state and boss count of the
        // previous case must be wiped.
        sub->SetLevelRewardState(RewardState::NonReward);
        sub->SetBattledBossCount(0);
        server->StartStoryLevel(101, StartLevelType::Normal);
        Take();
        server->EndStoryLevel(EndMessage(c.win));
        EXPECT_EQ(Take().front(), c.analytics);
        EXPECT_EQ(sub->UnlockState(), c.cleared ? LevelUnlockState::Finish : LevelUnlockState::Unlock);
        EXPECT_EQ(sub->LevelRewardState(), c.cleared ? RewardState::CanClaim : RewardState::NonReward);
        // The conditional applies to the whole && expression: the count becomes 1 only when the
        // row has a master and the Boss bit is set.
        EXPECT_EQ(sub->BattledBossCount(), c.boss && (c.win & Boss) ? 1 : 0);
        const auto next = StateDoc().GetSubLevelState(102);
        EXPECT_EQ(next != nullptr, c.cleared);
        if (next) {
            EXPECT_EQ(next->UnlockState(), LevelUnlockState::Unlock);
        }
    }
}

TEST_F(LevelRulesTest, ClearingTheLastSubLevelOpensTheNextChapterButTheLastChapterOpensNothing)
{
    // A different moment from the one in SetUp, so the next chapter's start time can only match if
    // it is stamped when the sub-level is cleared.
    Engine::Clock::Set(DateTime(2026, 6, 2, 9, 30, 0, Engine::DateTimeKind::Local));
    StateDoc().LevelStates().erase(2);
    StateDoc().SubLevelStates().erase(201);
    Sub(104);
    Run(104, EndMessage(Boss | Score));
    EXPECT_EQ(StateDoc().GetLevelState(1)->UnlockState(), LevelUnlockState::Finish);
    ASSERT_TRUE(StateDoc().GetLevelState(2));
    EXPECT_EQ(StateDoc().GetLevelState(2)->UnlockState(), LevelUnlockState::Unlock);
    EXPECT_EQ(StateDoc().GetLevelState(2)->StartTime(), TimeUtility::Now());
    ASSERT_TRUE(StateDoc().GetSubLevelState(201));
    EXPECT_EQ(StateDoc().GetSubLevelState(201)->UnlockState(), LevelUnlockState::Unlock);

    Sub(304);
    // Counted after Sub(304), which may itself add a chapter and a sub-level; from here on only
    // the run could add more.
    const auto levels = StateDoc().LevelStates().size();
    const auto subs = StateDoc().SubLevelStates().size();
    Run(304, EndMessage(Boss));
    EXPECT_EQ(StateDoc().GetLevelState(3)->UnlockState(), LevelUnlockState::Finish);
    EXPECT_EQ(StateDoc().LevelStates().size(), levels);
    EXPECT_EQ(StateDoc().SubLevelStates().size(), subs);

    // A second clear of a finished sub-level changes no unlock state and no reward state.
    const auto sub = StateDoc().GetSubLevelState(304);
    sub->SetLevelRewardState(RewardState::Claimed);
    // Set back on purpose: if a second clear ran the unlocking again, the chapter would turn to
    // Finish and the check below would notice.
    StateDoc().GetLevelState(3)->SetUnlockState(LevelUnlockState::Unlock);
    Run(304, EndMessage(Boss));
    EXPECT_EQ(sub->LevelRewardState(), RewardState::Claimed);
    EXPECT_EQ(StateDoc().GetLevelState(3)->UnlockState(), LevelUnlockState::Unlock);
}

TEST_F(LevelRulesTest, CollectedItemsScaleClampAndMeetTheDispatchAllowance)
{
    auto dispatch = PlayerDoc().DailyDispatchOne();
    dispatch->itemType = ItemType::Fragment;
    dispatch->itemID = "DispatchToken_One";
    // The day's allowance for this item is 10 and 8 are used up, so the first 5 tokens shrink to 2
    // and the next 5 to 0.
    dispatch->inGameTodayCount = 8;
    // The player may not own the item yet, in which case there is no entry to read and the count
    // starts from 0.
    const int64_t tokens = InventoryDoc().GetFragmentItem("DispatchToken_One")
                               ? InventoryDoc().GetFragmentItem("DispatchToken_One")->Amount()
                               : 0;
    const auto rewards = Run(101, EndMessage(1, 0,
                                             {{"DispatchToken_One", ItemType::Fragment, 5},
                                              {"DispatchToken_One", ItemType::Fragment, 5},
                                              {"C2_Fragment", ItemType::Fragment, 25},
                                              {"ScrapMetal", ItemType::Fragment, -4}}));
    // C2_Fragment is paid at a tenth, rounded down, so 25 becomes 2; a negative amount becomes 0.
    // The win type sent is 1, so a lost run still pays out what was collected.
    EXPECT_EQ(RewardsText(rewards), " DispatchToken_Onex2 DispatchToken_Onex0 C2_Fragmentx2 ScrapMetalx0");
    EXPECT_EQ(dispatch->inGameTodayCount, 10);
    EXPECT_EQ(InventoryDoc().GetFragmentItem("DispatchToken_One")->Amount(), tokens + 2);
}

TEST_F(LevelRulesTest, TutorialEndsHaveFixedResults)
{
    struct Case {
        // The first game whose bit is missing decides the result: without FirstGame the first
        // game's rewards are paid, with FirstGame alone the second's, and with the first two the
        // third's.
        uint32_t trigger;
        std::string rewards;
    };
    // The first game's valuable item is drawn from the market's level, so only its presence is fixed.
    const Case cases[] = {
        {static_cast<uint32_t>(TutorialStorageFlag::HomeCarAnimAndSecondGame) |
             static_cast<uint32_t>(TutorialStorageFlag::ThirdGame),
         " ScrapMetalx100"},
        {static_cast<uint32_t>(TutorialStorageFlag::FirstGame), " ScrapMetalx1"},
        {static_cast<uint32_t>(TutorialStorageFlag::FirstGame) |
             static_cast<uint32_t>(TutorialStorageFlag::HomeCarAnimAndSecondGame),
         " DispatchToken_Onex1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trigger);
        Tutorial(c.trigger);
        // Puts 101 back to Unlock for each case; otherwise the Finish left by the previous case
        // would satisfy the check below.
        Sub(101);
        // The message reports a lost run with one ScrapMetal, so a Finish state can come only from
        // the tutorial's own rules.
        const auto rewards = Run(101, EndMessage(1, 0, {{"ScrapMetal", ItemType::Fragment, 1}}));
        // Only the beginning is compared, because the drawn item follows the first game's
        // ScrapMetal.
        EXPECT_EQ(RewardsText(rewards).substr(0, c.rewards.size()), c.rewards);
        EXPECT_EQ(StateDoc().GetSubLevelState(101)->UnlockState(), LevelUnlockState::Finish) << "the tutorial wins";
        // 2 for the start and 4 for the end make 6. Tutorial() cleared the flags, so nothing from
        // an earlier case is mixed in.
        EXPECT_EQ(StateDoc().GameStorageFlagState(), 2u | 4u) << "one enter and one finish milestone";
    }
}

TEST_F(LevelRulesTest, SubLevelRewardClaims)
{
    Sub(102, LevelUnlockState::Lock);
    // Finished, so that the refusal below can only come from the reward having been claimed
    // already.
    const auto done = Sub(103, LevelUnlockState::Finish);
    done->SetLevelRewardState(RewardState::Claimed);
    ExpectRefused([&] { server->ClaimSubLevelReward(999); }, "reply claim InvalidID");
    ExpectRefused([&] { server->ClaimSubLevelReward(102); }, "reply claim UnfulfilledCondition");
    ExpectRefused([&] { server->ClaimSubLevelReward(103); }, "reply claim AlreadyClaimed");

    const auto sub = Sub(101, LevelUnlockState::Finish);
    sub->SetLevelRewardState(RewardState::CanClaim);
    const int64_t gold = PlayerDoc().Gold();
    Take();
    server->ClaimSubLevelReward(101);
    const Strings got = Take();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.back(), "reply claim Success Gold_Smallx1");
    // The reply names one Gold_Small item and not the gold it is worth, so the test checks just
    // that the balance has risen.
    EXPECT_GT(PlayerDoc().Gold(), gold);
    EXPECT_EQ(sub->LevelRewardState(), RewardState::Claimed);
}

TEST_F(LevelRulesTest, RevivePrices)
{
    struct Case {
        int64_t diamonds;
        int32_t price;
        std::string reply;
        int64_t after;
    };
    // The server prices the revives of the running run: the first paid one costs 4 (a free one needs
    // the revive video, see ForgedRequestsTest).
    const Case cases[] = {
        {10, -1, "reply revive Fail", 10}, {3, 4, "reply revive NotEnoughDiamond", 3}, {10, 0, "reply revive Fail", 10},
        {10, 10, "reply revive Fail", 10}, {4, 4, "reply revive Success", 0},
    };
    // One run serves all the cases. The refused ones leave the price at 4, and the successful one
    // stands last because it uses up the first paid revive. A wrong price fails even with enough
    // diamonds, the right price with 3 diamonds reports the shortage, and exactly 4 diamonds are
    // enough and leave 0.
    server->StartStoryLevel(101, StartLevelType::Normal);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        PlayerDoc().SetDiamond(c.diamonds);
        Take();
        server->ReviveOnGame(c.price);
        const Strings got = Take();
        if (c.reply == "reply revive Success")
            EXPECT_EQ(got, (Strings{"save Player", "push Player", c.reply}));
        else
            EXPECT_EQ(got, (Strings{c.reply}));
        EXPECT_EQ(PlayerDoc().Diamond(), c.after);
    }
}

TEST_F(LevelRulesTest, SignInOncePerCalendarDay)
{
    PlayerDoc().SetSignDays(0);
    PlayerDoc().SetRoundCount(1);
    PlayerDoc().SetLastSignTime(DateTime(2026, 5, 1, 8, 0, 0, Engine::DateTimeKind::Local));
    // One minute before midnight, and the next claim comes two minutes later. The calendar date
    // decides, not the hours passed since the last claim.
    Engine::Clock::Set(DateTime(2026, 6, 1, 23, 59, 0, Engine::DateTimeKind::Local));
    server->ClaimDailyReward(false);
    EXPECT_EQ(Take().back().rfind("reply sign Success", 0), 0u);
    // The other argument value makes no difference: a second claim on the same day is refused
    // either way.
    ExpectRefused([&] { server->ClaimDailyReward(true); }, "reply sign AlreadyClaimed");
    Engine::Clock::Set(DateTime(2026, 6, 2, 0, 1, 0, Engine::DateTimeKind::Local));
    server->ClaimDailyReward(true);
    EXPECT_EQ(Take().back().rfind("reply sign Success", 0), 0u);
    EXPECT_EQ(PlayerDoc().SignDays(), 2);

    // The last sign-in now lies three days after the current date of 2 June. It counts as already
    // claimed, so turning the clock back does not win another reward.
    PlayerDoc().SetLastSignTime(DateTime(2026, 6, 5, 0, 0, 0, Engine::DateTimeKind::Local));
    ExpectRefused([&] { server->ClaimDailyReward(false); }, "reply sign AlreadyClaimed");
    PlayerDoc().SetLastSignTime(DateTime(2026, 5, 1, 8, 0, 0, Engine::DateTimeKind::Local));
    // With seven days signed and the last sign-in a month old, the streak is reported as broken.
    // The same old date was accepted at the top of this test, where no days had been signed.
    PlayerDoc().SetSignDays(7);
    ExpectRefused([&] { server->ClaimDailyReward(false); }, "reply sign SignBroken");
}

TEST_F(LevelRulesTest, EndlessScoreRewards)
{
    const auto ranking = PlayerDoc().PlayerEndlessRankingState();
    // One point short of what the first reward needs; 1000 exactly is enough further down.
    ranking->SetMaxScore(999);
    ranking->SetRewardClaimFlag(0);
    ExpectRefused([&] { server->ClaimEndlessScoreReward(99); }, "reply endless InvalidItemID 99");
    ExpectRefused([&] { server->ClaimEndlessScoreReward(1); }, "reply endless Fail 1");
    ranking->SetMaxScore(1000);
    Take();
    server->ClaimEndlessScoreReward(1);
    EXPECT_EQ(Take(), (Strings{"save Player", "push Player",
                               "analytics EndLessRewardGet Time=2026-06-01T12:00:00.0000000+00:00 NeedScore=1000",
                               "reply endless Success 1 Gold_Smallx1"}));
    // Order 1 is recorded as bit 1, so the flag reads 1 << 1 = 2. This mark is what makes the
    // repeated claim fail.
    EXPECT_EQ(ranking->RewardClaimFlag(), 2u);
    ExpectRefused([&] { server->ClaimEndlessScoreReward(1); }, "reply endless Fail 1");

    // Gives back the 5 runs and clears the best score together with the claim marks, so the
    // rewards have to be earned again.
    server->ResetEndlessRankingState();
    EXPECT_EQ(ranking->RemainTime(), 5);
    EXPECT_EQ(ranking->MaxScore(), 0);
    EXPECT_EQ(ranking->RewardClaimFlag(), 0u);
}

TEST_F(LevelRulesTest, OneRunEndToEndThroughTheClientService)
{
    auto& c = ClientService::Instance();
    c.SetServerService(server);
    StateDoc().DailyMissions().clear();
    auto mission = std::make_shared<MissionMessage>();
    mission->SetMissionID(2); // KillAnyCar_Accumulative, target 30
    mission->SetState(MissionState::UnStart);
    // The mission is put in place before BeginMission runs, so that it is among the missions the
    // server begins and can count the run below.
    StateDoc().DailyMissions()[2] = mission;
    server->BeginMission();
    Sub(101);
    // Removed so that its presence after the end shows the clearing of 101 created it.
    StateDoc().SubLevelStates().erase(102);
    Take();

    c.ServerService().StartStoryLevel(101, StartLevelType::Normal);
    EXPECT_EQ(HeartAmount(), 9);
    // 800 is the most sub-level 101 can score, so it is kept in full, while 30 fragments are paid
    // at a tenth and become 3.
    auto end = EndMessage(Score, 800, {{"C2_Fragment", ItemType::Fragment, 30}});
    // The run reports its own count; the count over all runs is its twin.
    end->valueDictionary = {{KPIType::KillAnyCar, 4}};
    c.ServerService().EndStoryLevel(end);
    EXPECT_EQ(mission->CurrentValue(), 4);
    EXPECT_EQ(StateDoc().GetSubLevelState(101)->BestScore(), 800);
    ASSERT_TRUE(StateDoc().GetSubLevelState(102));
    EXPECT_EQ(StateDoc().GetSubLevelState(102)->UnlockState(), LevelUnlockState::Unlock);
    // This can succeed because the end just before it cleared 101 and made its reward claimable.
    c.ServerService().ClaimSubLevelReward(101);

    const Strings got = Take();
    Strings replies;
    size_t lastPush = 0;
    for (size_t i = 0; i < got.size(); ++i) {
        if (got[i].rfind("reply ", 0) == 0) {
            replies.push_back(got[i]);
            EXPECT_GT(i, lastPush) << got[i] << " comes after its pushes";
        }
        if (got[i].rfind("push ", 0) == 0) lastPush = i;
    }
    EXPECT_EQ(replies, (Strings{"reply start Success Normal 101", "reply end Success Normal win 4 C2_Fragmentx3",
                                "reply claim Success Gold_Smallx1"}));
}

} // namespace
