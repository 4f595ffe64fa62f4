// Hearts on the settable clock, the refill timer stepped in real time: the catch-up at the start of
// play, spending, the timer's refill, the countdown query and the capacity purchase.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/util/TimeUtility.h"
#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/EngineLoop.h"
#include "engine/TimeSpan.h"
#include "tests/server/RuleTestSupport.h"

namespace {

using namespace RuleTest;
using Corvane::TimeUtility;
using Engine::TimeSpan;

// Each test writes a heart state, lets the server act on it through BeginHeart, DoUseHeart, a
// purchase or the countdown query, and reads back the amount, the start time and whether the
// refill timer runs. The clock follows the stepped frames, so the timer and the stored start time
// move together. The expected numbers rest on one heart per period of 900 seconds.
constexpr double Period = 900.0;

class HeartRulesTest : public RuleTest::RuleTest {
protected:
    void SetUp() override
    {
        RuleTest::RuleTest::SetUp();
        Engine::Clock::Set(Engine::DateTime(2026, 6, 1, 12, 0, 0, Engine::DateTimeKind::Local));
        // Without this the clock would stand while frames are stepped, and the age of a period
        // would not grow.
        Engine::Clock::SetFollowFrames(true);
        Start();
    }
    void TearDown() override
    {
        // The setting is global, so it is switched off again for tests that rely on a standing
        // clock.
        Engine::Clock::SetFollowFrames(false);
        RuleTest::RuleTest::TearDown();
    }

    std::shared_ptr<PlayerHeartMessage> Heart() { return PlayerDoc().PlayerHeart(); }
    // Writes only the record and calls no server method, so a test starts or stops the timer
    // itself.
    void Hearts(int32_t amount, int32_t capacity, double startedSecondsAgo)
    {
        Heart()->SetAmount(amount);
        Heart()->SetCapacity(capacity);
        Heart()->SetRefillStartTime(TimeUtility::Now() - TimeSpan::FromSeconds(startedSecondsAgo));
    }
    // Seconds since the current period began.
    double PeriodAge() { return (TimeUtility::Now() - Heart()->RefillStartTime()).TotalSeconds(); }
    // Steps real time by half seconds until the amount changes (at most `limit` seconds); the
    // seconds it took, or -1.
    double StepUntilAmountChanges(double limit)
    {
        // Any change ends the wait, a loss as well as a refill. Time moves in half seconds, which
        // is why the tests allow a tolerance of 1.
        const int32_t start = Heart()->Amount();
        for (double t = 0; t < limit;) {
            Engine::Step(0.5f);
            t += 0.5;
            if (Heart()->Amount() != start) return t;
        }
        return -1;
    }
    void StepSeconds(double seconds)
    {
        for (double t = 0; t < seconds; t += 0.5) Engine::Step(0.5f);
    }
};

TEST_F(HeartRulesTest, TheStartOfPlayRestoresWholePeriodsAndTimesTheRestOfTheCurrentOne)
{
    // 2250 seconds hold two whole periods and 450 seconds, so 3 hearts become 5 and the next one
    // is due after the remaining 450.
    Hearts(3, 10, 2.5 * Period);
    server->BeginHeart();
    EXPECT_EQ(Heart()->Amount(), 5);
    EXPECT_NEAR(PeriodAge(), 450, 1);
    EXPECT_TRUE(server->HeartRefillRunning());
    // Drops what BeginHeart produced, so the lines checked below belong to the timer's refill
    // alone.
    Take();
    EXPECT_NEAR(StepUntilAmountChanges(1000), 450, 1);
    EXPECT_EQ(Heart()->Amount(), 6);
    EXPECT_EQ(Take(), (Strings{"save Player", "push Player"})) << "the refill saves and pushes the player";
    EXPECT_TRUE(server->HeartRefillRunning()) << "the next period runs";
    EXPECT_NEAR(PeriodAge(), 0, 1);
}

TEST_F(HeartRulesTest, FullHeartsStartNothingAndRefillsStopAtTheCapacity)
{
    Hearts(10, 10, 10 * Period);
    server->BeginHeart();
    EXPECT_EQ(Heart()->Amount(), 10);
    EXPECT_FALSE(server->HeartRefillRunning());

    // Five periods have passed but only two hearts fit, so the rest is lost and no timer is
    // needed.
    Hearts(8, 10, 5 * Period);
    server->BeginHeart();
    EXPECT_EQ(Heart()->Amount(), 10) << "only up to the capacity";
    EXPECT_FALSE(server->HeartRefillRunning());
}

TEST_F(HeartRulesTest, SpendingStartsAPeriodThatALaterSpendKeeps)
{
    Hearts(10, 10, 0);
    server->DoUseHeart(3);
    EXPECT_EQ(Heart()->Amount(), 7);
    EXPECT_TRUE(server->HeartRefillRunning());
    const auto started = Heart()->RefillStartTime();
    StepSeconds(300);
    server->DoUseHeart(1);
    EXPECT_EQ(Heart()->RefillStartTime(), started) << "the running period is kept";
    // 300 of the 900 seconds passed before the second spend; a restarted period would need 900
    // here. The refill brings 6 back to 7.
    EXPECT_NEAR(StepUntilAmountChanges(1000), 600, 1) << "it ends a period after the first spend";
    EXPECT_EQ(Heart()->Amount(), 7);

    server->DoUseHeart(50);
    EXPECT_EQ(Heart()->Amount(), 0) << "spending more than held leaves 0";
    EXPECT_FALSE(server->CanAffordHeart(1));
}

TEST_F(HeartRulesTest, HeartsGrantedAboveTheCapacityAreNeitherRefilledNorTaken)
{
    Hearts(10, 10, 0);
    server->DoUseHeart(1);
    // 10 - 1 + 5 = 14, above the capacity of 10 while the period begun by the spend may still be
    // running.
    server->AddHeart(5);
    EXPECT_EQ(Heart()->Amount(), 14);
    // Steps just past the moment when that period would have ended.
    StepSeconds(Period + 2);
    EXPECT_EQ(Heart()->Amount(), 14);
    EXPECT_FALSE(server->HeartRefillRunning());
}

TEST_F(HeartRulesTest, TheCountdownIsThePeriodLeftAndNeverNegative)
{
    std::vector<std::pair<bool, double>> replies;
    // Subscribes directly because the seconds need a tolerance, and so that the reply adds no line
    // to the Take() checked at the end of each case.
    subscriptions.push_back(ClientService::Instance().ReplyHeartRefillCountdownEvent.Subscribe(
        [&](bool result, TimeSpan left) { replies.emplace_back(result, left.TotalSeconds()); }));
    struct Case {
        std::string name;
        int32_t amount;
        double startedAgo;
        bool result;
        double left;
        int32_t amountAfter;
    };
    // 2000 seconds are two periods and 200 seconds, so 5 hearts become 7 with 700 seconds left.
    // From 9 hearts the first period already fills them, and the answer is false with 0 left.
    const Case cases[] = {
        {"full", 10, 5000, false, 0, 10},
        {"a running period", 5, 600, true, 300, 5},
        {"an overdue period catches up first", 5, 2000, true, 700, 7},
        {"an overdue period that fills the hearts", 9, 2000, false, 0, 10},
    };
    for (const Case& c : cases) {
        // Stops a timer the previous case may have left running before the state is rewritten.
        server->EndHeart();
        Hearts(c.amount, 10, c.startedAgo);
        replies.clear();
        Take();
        server->GetHeartRefillCountdown();
        ASSERT_EQ(replies.size(), 1u) << c.name;
        EXPECT_EQ(replies[0].first, c.result) << c.name;
        EXPECT_NEAR(replies[0].second, c.left, 1) << c.name;
        EXPECT_GE(replies[0].second, 0) << c.name;
        EXPECT_EQ(Heart()->Amount(), c.amountAfter) << c.name;
        EXPECT_EQ(Take(), Strings{}) << c.name << ": the query saves and pushes nothing";
    }
}

TEST_F(HeartRulesTest, BuyingCapacityTakesTheNextRowWithItsChecksInOrder)
{
    OnReply(ClientService::Instance().ReplyBuyHeratCapacityEvent,
            [](HeartResult r) { return Engine::EnumToString(r); });
    struct Case {
        std::string name;
        int32_t capacityItem;
        int64_t diamonds;
        Strings expected;
        int32_t capacityAfter;
    };
    const Case cases[] = {
        {"next row", 0, 40, {"save Player", "push Player", "reply Success"}, 11},
        {"short of diamonds", 1, 79, {"reply NotEnoughRuble"}, 11},
        {"last row bought", 5, 1000, {"reply InvalidItemID"}, 11},
    };
    for (const Case& c : cases) {
        Heart()->SetCapacityItemID(c.capacityItem);
        Heart()->SetCapacity(c.capacityItem == 0 ? 10 : 11);
        PlayerDoc().SetDiamond(c.diamonds);
        Take();
        const Documents before = Saved();
        server->BuyHeratCapacity();
        EXPECT_EQ(Take(), c.expected) << c.name;
        EXPECT_EQ(Heart()->Capacity(), c.capacityAfter) << c.name;
        // A single expected line is a refusal, which must leave the documents as they were.
        if (c.expected.size() == 1) {
            EXPECT_EQ(Saved(), before) << c.name;
        }
    }
    EXPECT_EQ(Heart()->CapacityItemID(), 5);

    ScopedRow<int32_t, HeartCapacityData> realMoney(Data().heartCapacityDataDictionary, 2, [](HeartCapacityData& row) {
        row.Payment.Currency = CurrencyType::CNY;
    });
    // The next row to buy is now the changed row 2. The 1000 diamonds of the last case are still
    // there, so the refusal comes from the currency and not from the balance.
    Heart()->SetCapacityItemID(1);
    Take();
    server->BuyHeratCapacity();
    EXPECT_EQ(Take(), (Strings{"reply NotEnoughRuble"})) << "a price in real money";
}

TEST_F(HeartRulesTest, CapacityBoughtWhileFullStartsAFreshPeriod)
{
    Hearts(10, 10, 10 * Period); // a stale start from long ago
    PlayerDoc().SetDiamond(40);
    server->BuyHeratCapacity();
    EXPECT_EQ(Heart()->Capacity(), 11);
    EXPECT_TRUE(server->HeartRefillRunning());
    EXPECT_NEAR(PeriodAge(), 0, 1);
    // Stopping and beginning again repeats the catch-up of a start of play. Had the purchase kept
    // the old start time, ten periods would count and the new eleventh place would fill at once.
    server->EndHeart();
    server->BeginHeart();
    EXPECT_EQ(Heart()->Amount(), 10) << "time spent full brings no hearts";
}

TEST_F(HeartRulesTest, TheUncalledHeartOperations)
{
    // One row is left after item 4, so the first call below takes it and the second finds none and
    // changes nothing.
    Heart()->SetCapacityItemID(4);
    EXPECT_TRUE(server->CheckCanBuyHeartCapacity());
    server->LocalAddHeartCapacity();
    EXPECT_EQ(Heart()->Capacity(), 15);
    EXPECT_FALSE(server->CheckCanBuyHeartCapacity());
    server->LocalAddHeartCapacity();
    EXPECT_EQ(Heart()->CapacityItemID(), 5);

    // From 0, and with a capacity of 15, the final amount is exactly what the item grants.
    Heart()->SetAmount(0);
    server->AddHeart(Data().GetHeartItemData("Heart_Five").get());
    EXPECT_EQ(Heart()->Amount(), 5) << "Heart_Five and its Extra Heart_One";
}

} // namespace
