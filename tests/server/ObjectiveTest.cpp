// Missions as objectives: the value operations, the complete functions, and a post that completes
// several objectives at once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log/ConsoleLogger.h"
#include "engine/Log.h"
#include "gamedata/model/MissionMessages.h"
#include "server/rules/Mission.h"
#include "server/rules/ObjectiveManager.h"

namespace {

using namespace Corvane::Zandrel;
using Op = KPIValueOperation;
using Fn = KPICompleteFunction;

// Builds the shared record that a Mission works on. The tests keep the pointer, so they can read
// the value and state from it after the mission has changed them.
std::shared_ptr<MissionMessage> Message(int32_t id, int32_t value, MissionState state = MissionState::Underway)
{
    auto m = std::make_shared<MissionMessage>();
    m->SetMissionID(id);
    m->SetCurrentValue(value);
    m->SetState(state);
    return m;
}

// Builds a new mission with a target of 10 per row, posts one event and reads the result from the
// shared message. Fn::Never keeps completion out of the picture, so a changed value can come from
// the operation alone.
TEST(ObjectiveTest, ValueOperationsApplyOnlyEventsOfTheMissionsType)
{
    struct Case {
        Op op;
        int32_t before, posted, after;
        // Defaults to the mission's own type, so a row posts a foreign event only when it names
        // another type.
        KPIType type = KPIType::CharacterCarLevelUp;
    };
    // Add gives 3 + 4 = 7. Overwrite takes 1 although it is lower than 3. OverTop keeps the larger
    // value, so 2 posted against 5 leaves 5. EqualOverwrite stores the posted value when it equals
    // the target 10, so 9 leaves 0. An operation number without a rule leaves the value at 3.
    const Case cases[] = {
        {Op::Add, 3, 4, 7},
        {Op::Add, 3, 4, 3, KPIType::WingmanLevelUp}, // another type changes nothing
        {Op::Overwrite, 3, 1, 1},
        {Op::OverTop, 3, 5, 5},
        {Op::OverTop, 5, 5, 5},
        {Op::OverTop, 5, 2, 5},
        {Op::EqualOverwrite, 0, 10, 10}, // the target
        {Op::EqualOverwrite, 0, 9, 0},
        {static_cast<Op>(9), 3, 4, 3},
    };
    for (const Case& c : cases) {
        const auto message = Message(1, c.before);
        Mission mission(message, KPIType::CharacterCarLevelUp, c.op, Fn::Never, 10);
        mission.ReceiveEvent(c.type, c.posted);
        EXPECT_EQ(message->CurrentValue(), c.after) << Engine::EnumToString(c.op) << " " << c.before << "+" << c.posted;
    }
}

// Posts no event: the value is put into the message directly, and Completed() compares it with the
// target 10.
TEST(ObjectiveTest, CompleteFunctionsCompareTheValueWithTheTarget)
{
    struct Case {
        Fn fn;
        int32_t value;
        bool completed;
    };
    // The rows sit on both sides of the boundary: 10 fails Less and Greater but passes LessEqual
    // and GreaterEqual.
    const Case cases[] = {
        {Fn::Never, 10, false},       {Fn::Less, 9, true},     {Fn::Less, 10, false},    {Fn::LessEqual, 10, true},
        {Fn::LessEqual, 11, false},   {Fn::Greater, 11, true}, {Fn::Greater, 10, false}, {Fn::GreaterEqual, 10, true},
        {Fn::GreaterEqual, 9, false}, {Fn::Equal, 10, true},   {Fn::Equal, 9, false},    {Fn::NotEqual, 9, true},
        {Fn::NotEqual, 10, false},    {Fn::Always, 0, true},
    };
    for (const Case& c : cases) {
        Mission mission(Message(1, c.value), KPIType::DailyPointTo, Op::Add, c.fn, 10);
        EXPECT_EQ(mission.Completed(), c.completed) << Engine::EnumToString(c.fn) << " " << c.value;
    }
    // The log level is set through a static call and outlives the test, so it goes back to Info at
    // the end.
    Corvane::ConsoleLogger::SetLogLevel(Corvane::LogLevel::Trace);
    Engine::LogCapture log;
    // The value equals the target here, so the false answer comes from the unknown function number
    // and not from the comparison.
    Mission unknown(Message(1, 10), KPIType::DailyPointTo, Op::Add, static_cast<Fn>(42), 10);
    EXPECT_FALSE(unknown.Completed());
    EXPECT_TRUE(log.Contains("Unsupported function 42"));
    Corvane::ConsoleLogger::SetLogLevel(Corvane::LogLevel::Info);
}

TEST(ObjectiveTest, APostCompletesMissionsOfAnyTypeAndLetsThemLeaveBeforeTheirOnComplete)
{
    ObjectiveManager objectives;
    // Collects the order of the completions and how many objectives were still registered when
    // each handler ran.
    std::vector<std::string> seen;
    const auto always = Message(1, 0);
    const auto metAlready = Message(2, 3); // LessEqual 5 holds at once
    const auto counting = Message(3, 0);
    const auto other = Message(4, 0);
    std::vector<std::shared_ptr<Mission>> missions = {
        std::make_shared<Mission>(always, KPIType::StartNormalLevel, Op::Add, Fn::Always, 1),
        std::make_shared<Mission>(metAlready, KPIType::StartNormalLevel, Op::Add, Fn::LessEqual, 5),
        std::make_shared<Mission>(counting, KPIType::WingmanLevelUp, Op::Add, Fn::GreaterEqual, 2),
        std::make_shared<Mission>(other, KPIType::KillBoss, Op::Add, Fn::GreaterEqual, 2),
    };
    // Declared after the manager and the missions, so the subscriptions are destroyed before the
    // objects they belong to.
    std::vector<Engine::Subscription> subs;
    for (const auto& m : missions) {
        objectives.AddObjective(m);
        // The size is read inside the handler. With four objectives and two completing in one
        // post, "2 left" for both proves that both were removed before the first handler ran;
        // removal one at a time would show 3 first.
        subs.push_back(m->MissionCompleted.Subscribe([&, m] {
            seen.push_back("complete " + std::to_string(m->MissionID()) + " with " +
                           std::to_string(objectives.Objectives().size()) + " left");
        }));
    }
    int changed = 0;
    subs.push_back(objectives.ObjectiveStateChanged.Subscribe([&] { ++changed; }));

    // Only the third mission takes the value, going from 0 to 1 of 2. Completion is still tested
    // for the others, so Always and LessEqual (3 against 5) finish on this post.
    objectives.PostEvent(KPIType::WingmanLevelUp, 1); // another type for the first two
    EXPECT_EQ(seen, (std::vector<std::string>{"complete 1 with 2 left", "complete 2 with 2 left"}));
    EXPECT_EQ(always->State(), MissionState::Completed);
    EXPECT_EQ(metAlready->State(), MissionState::Completed);
    EXPECT_EQ(counting->CurrentValue(), 1);
    // Two completions in one post raise the state change once, not once per mission.
    EXPECT_EQ(changed, 1);

    seen.clear();
    // Brings the fourth mission to 1 of 2, which is short of its target.
    objectives.PostEvent(KPIType::KillBoss, 1);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(changed, 1) << "a post that completes nothing raises nothing";
    // The third mission reaches 2 of 2 and leaves, so the fourth is the one still registered.
    objectives.PostEvent(KPIType::WingmanLevelUp, 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"complete 3 with 1 left"}));
    // The tag is the message's address seen through its interface. A completed mission has left
    // the manager, so its message finds nothing.
    EXPECT_EQ(objectives.FindWithTag(static_cast<IMissionMessage*>(other.get())), missions[3]);
    EXPECT_EQ(objectives.FindWithTag(static_cast<IMissionMessage*>(counting.get())), nullptr);
    // A second removal of the same mission and a null pointer both answer false instead of
    // failing.
    EXPECT_TRUE(objectives.RemoveObjective(missions[3].get()));
    EXPECT_FALSE(objectives.RemoveObjective(missions[3].get()));
    EXPECT_FALSE(objectives.RemoveObjective(nullptr));
}

TEST(ObjectiveTest, CompletingAMissionThatIsNotUnderwayWarns)
{
    Corvane::ConsoleLogger::SetLogLevel(Corvane::LogLevel::Trace);
    Engine::LogCapture log;
    const auto message = Message(7, 0, MissionState::UnStart);
    Mission mission(message, KPIType::KillBoss, Op::Add, Fn::Always, 1);
    // Called directly, without a post or a Completed() check. The wrong starting state is logged,
    // but the mission still ends as Completed.
    mission.OnComplete();
    EXPECT_EQ(message->State(), MissionState::Completed);
    EXPECT_TRUE(log.Contains("Invalid mission state UnStart"));
    EXPECT_TRUE(log.Contains("Mission 7 completed"));
    Corvane::ConsoleLogger::SetLogLevel(Corvane::LogLevel::Info);
}

} // namespace
