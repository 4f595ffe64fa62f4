/*
 * Tests the state machine by having states write their callbacks to a shared list, so that the
 * exact order of exits, entries and updates can be compared. ChangeState only stores a request
 * that the next Update applies, while ForceChangeState applies it at once. Composite states hold
 * sub-states of their own, addressed as "Comp::B". The fixture builds a machine with two plain
 * states and one composite, and collects the reported name pairs. The later tests build their own
 * machines for debug output, duplicate names and default naming.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "core/state/CompositeState.h"
#include "core/state/HierarchicalStateMachine.h"
#include "core/state/State.h"
#include "engine/EngineLoop.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace {

// One list shared by all states of a machine, so that it shows the order of calls across states
// and not just within one.
struct Owner {
    std::vector<std::string> calls;
};

class RecordingState : public State<Owner> {
public:
    RecordingState(Owner* owner, HierarchicalStateMachine* hsm, std::string name)
        : State<Owner>(owner, hsm, std::move(name))
    {
    }
    void OnEnter() override
    {
        // The entry is recorded before the hook runs, so anything the hook causes appears after
        // it.
        owner->calls.push_back("enter " + Name());
        if (onEnter) onEnter();
    }
    void OnExit() override { owner->calls.push_back("exit " + Name()); }
    void Update() override { owner->calls.push_back("update " + Name()); }
    void FixedUpdate() override { owner->calls.push_back("fixed " + Name()); }
    std::function<void()> onEnter;
};

// A composite with sub-states A and B that records its own entry and exit around those of its
// sub-state.
class RecordingComposite : public CompositeState<Owner> {
public:
    RecordingComposite(Owner* owner, HierarchicalStateMachine* hsm, std::string name, const std::string& defaultSub)
        : CompositeState<Owner>(owner, hsm, std::move(name))
    {
        a = std::make_shared<RecordingState>(owner, hsm, "A");
        b = std::make_shared<RecordingState>(owner, hsm, "B");
        // The default name is passed on unchecked, which lets a test pass one that isn't
        // registered.
        Init({a, b}, defaultSub);
    }
    void OnEnter() override
    {
        owner->calls.push_back("enter " + Name());
        // The base call enters the default sub-state, so recording first gives "enter Comp",
        // "enter A". OnExit does it the other way round and gives "exit B", "exit Comp".
        CompositeState<Owner>::OnEnter();
    }
    void OnExit() override
    {
        CompositeState<Owner>::OnExit();
        owner->calls.push_back("exit " + Name());
    }
    std::shared_ptr<RecordingState> a, b;
};

using Calls = std::vector<std::string>;
using Change = std::pair<std::string, std::string>;

class HsmTest : public ::testing::Test {
protected:
    void Build(const std::string& defaultSub = "A")
    {
        idle = std::make_shared<RecordingState>(&owner, &hsm, "Idle");
        run = std::make_shared<RecordingState>(&owner, &hsm, "Run");
        comp = std::make_shared<RecordingComposite>(&owner, &hsm, "Comp", defaultSub);
        hsm.Init({idle, run, comp}, "Idle");
        // Init has already entered Idle. Clearing here, and subscribing only afterwards, lets
        // tests start with both lists empty.
        owner.calls.clear();
        sub = hsm.StateChanged.Subscribe(
            [this](const std::string& from, const std::string& to) { changes.emplace_back(from, to); });
    }

    Owner owner;
    HierarchicalStateMachine hsm{false, nullptr};
    std::shared_ptr<RecordingState> idle, run;
    std::shared_ptr<RecordingComposite> comp;
    std::vector<Change> changes;
    // Declared last and so destroyed first, before the list that its handler writes to.
    Engine::Subscription sub;
};

TEST_F(HsmTest, InitEntersDefaultAtOnceAndFirstChangeHasEmptyOldName)
{
    idle = std::make_shared<RecordingState>(&owner, &hsm, "Idle");
    // Unlike Build, this subscribes before Init, because the very first change is what is being
    // tested.
    auto s = hsm.StateChanged.Subscribe(
        [this](const std::string& from, const std::string& to) { changes.emplace_back(from, to); });
    hsm.Init({idle}, "Idle");
    EXPECT_EQ(owner.calls, (Calls{"enter Idle"}));
    EXPECT_EQ(changes, (std::vector<Change>{{"", "Idle"}}));
    EXPECT_EQ(hsm.CurrentStateName(), "Idle");
    EXPECT_EQ(hsm.PreviousState(), nullptr);
}

TEST_F(HsmTest, ChangeIsAppliedAtTheStartOfTheNextUpdate)
{
    Build();
    // Only stores the request: Idle stays current and no callback runs until Update, which then
    // exits Idle, enters Run and already updates Run in the same call.
    hsm.ChangeState("Run", true);
    EXPECT_EQ(hsm.CurrentStateName(), "Idle");
    EXPECT_TRUE(owner.calls.empty());
    ASSERT_TRUE(hsm.PendingStateChange());
    hsm.Update();
    EXPECT_EQ(owner.calls, (Calls{"exit Idle", "enter Run", "update Run"}));
    EXPECT_EQ(changes, (std::vector<Change>{{"Idle", "Run"}}));
    EXPECT_EQ(hsm.PreviousState(), idle);
    EXPECT_FALSE(hsm.PendingStateChange());
    hsm.Update();
    EXPECT_EQ(owner.calls.back(), "update Run");
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(HsmTest, ChangeToTheCurrentStateExitsAndReentersIt)
{
    Build();
    // Naming the current state is a real change, not a no-op, so it can be used to restart a
    // state.
    hsm.ChangeState("Idle", true);
    hsm.Update();
    EXPECT_EQ(owner.calls, (Calls{"exit Idle", "enter Idle", "update Idle"}));
}

TEST_F(HsmTest, OverwriteFlagDecidesWhetherASecondRequestReplacesTheFirst)
{
    struct Case {
        bool firstOverwrite;
        std::string expectState;
        std::string expectWarning;
    };
    // The flag of the first request decides, not that of the second, which is true in both cases.
    // With true, Run gives way to Comp and its default A; with false, Comp is rejected and Run is
    // applied.
    const Case cases[] = {
        {true, "Comp::A", "ChangeState will replace state Run with Comp"},
        {false, "Run", "Reject state changing from Run to Comp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firstOverwrite);
        Owner o;
        HierarchicalStateMachine m(true, nullptr);
        auto i = std::make_shared<RecordingState>(&o, &m, "Idle");
        auto r = std::make_shared<RecordingState>(&o, &m, "Run");
        auto k = std::make_shared<RecordingComposite>(&o, &m, "Comp", "A");
        m.Init({i, r, k}, "Idle");
        Engine::LogCapture log;
        m.ChangeState("Run", c.firstOverwrite);
        m.ChangeState("Comp", true);
        EXPECT_TRUE(log.Contains(c.expectWarning));
        m.Update();
        EXPECT_EQ(m.CurrentStateName(), c.expectState);
        // The update resets the flag: a fresh request is accepted again.
        EXPECT_TRUE(m.CurrentOverwriteFlag());
        // If the false flag of the earlier request were still in force, this request would be
        // rejected and the state would not return to Idle.
        m.ChangeState("Idle", false);
        m.Update();
        EXPECT_EQ(m.CurrentStateName(), "Idle");
    }
}

TEST_F(HsmTest, StateNamesWithSeparators)
{
    struct Case {
        std::string request;
        std::string expectState; // empty: the request is invalid and nothing changes
        Calls expectCalls;
        std::string expectWarning = {}; // empty: none
    };
    const Case cases[] = {
        {"Run", "Run", {"exit Idle", "enter Run"}},
        {"Run::", "Run", {"exit Idle", "enter Run"}},
        {"::Run", "Run", {"exit Idle", "enter Run"}},
        {"Comp", "Comp::A", {"exit Idle", "enter Comp", "enter A"}},
        // A sub-state of a composite that is not current: the composite becomes current on that
        // sub-state, without passing through its default sub-state.
        {"Comp::B", "Comp::B", {"exit Idle", "enter Comp", "enter B"}, "Transfer to internal stateIdle"},
        {"Comp::A::B", "", {}},
        {"", "", {}},
        {"::", "", {}},
        {"Nope", "", {}},
        {"Nope::A", "", {}},
        {"Comp::Nope", "", {}},
        {"Run::A", "", {}}, // a plain state has no sub-states
    };
    Build();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request);
        owner.calls.clear();
        changes.clear();
        // Brings the machine back to Idle whatever the previous case left behind. Both lists are
        // cleared afterwards because this change is recorded too.
        hsm.ForceChangeState("Idle");
        owner.calls.clear();
        changes.clear();
        Engine::LogCapture log;
        hsm.ForceChangeState(c.request);
        // No update entries are expected, since a forced change applies the transition without
        // running Update.
        EXPECT_EQ(owner.calls, c.expectCalls);
        EXPECT_EQ(log.CountOf(Engine::LogType::Warning), c.expectWarning.empty() ? 0u : 1u);
        if (!c.expectWarning.empty()) {
            EXPECT_TRUE(log.Contains(c.expectWarning));
        }
        if (c.expectState.empty()) {
            EXPECT_EQ(log.CountOf(Engine::LogType::Error), 1u);
            EXPECT_TRUE(log.Contains("Invalid state name: "));
            EXPECT_EQ(hsm.CurrentState(), idle);
            EXPECT_TRUE(changes.empty());
        } else {
            EXPECT_EQ(log.CountOf(Engine::LogType::Error), 0u);
            EXPECT_EQ(hsm.CurrentStateName(), c.expectState);
            EXPECT_EQ(changes, (std::vector<Change>{{"Idle", c.expectState}}));
        }
    }
}

TEST_F(HsmTest, UnregisteredNamesAreLoggedAndChangeNothing)
{
    Build();
    hsm.ForceChangeState("Comp::B");
    owner.calls.clear();
    changes.clear();
    const char* bad[] = {"Nope", "Nope::A", "Comp::Nope"};
    // Only the part that can't be found is logged: "Nope" for "Nope::A", and also "Nope" for
    // "Comp::Nope".
    const char* logged[] = {"Invalid state name: Nope", "Invalid state name: Nope", "Invalid state name: Nope"};
    for (int i = 0; i < 3; ++i) {
        Engine::LogCapture log;
        hsm.ChangeState(bad[i], true);
        hsm.Update();
        // The whole list is compared, so request and update together must log the error exactly
        // once.
        EXPECT_EQ(log.Messages(), (std::vector<std::string>{logged[i]}));
    }
    // The composite and its sub-state were never exited, only updated.
    EXPECT_EQ(owner.calls, (Calls{"update B", "update B", "update B"}));
    EXPECT_EQ(hsm.CurrentStateName(), "Comp::B");
    EXPECT_TRUE(changes.empty());
}

TEST_F(HsmTest, SubStateChangeOfTheCurrentCompositeKeepsTheComposite)
{
    Build();
    hsm.ForceChangeState("Comp");
    owner.calls.clear();
    changes.clear();
    hsm.ChangeState("Comp::B", true);
    hsm.Update();
    // Only the sub-state is exchanged. There is no "exit Comp" or "enter Comp", so whatever the
    // composite set up on entry stays in place.
    EXPECT_EQ(owner.calls, (Calls{"exit A", "enter B", "update B"}));
    EXPECT_EQ(hsm.CurrentState(), comp);
    EXPECT_EQ(hsm.CurrentStateName(), "Comp::B");
    // Previous and current are the same composite, so both names are the new one.
    EXPECT_EQ(changes, (std::vector<Change>{{"Comp::B", "Comp::B"}}));
    EXPECT_EQ(hsm.PreviousStateName(), "Comp::B");

    // Called on the composite directly to show that it forwards to its current sub-state.
    comp->FixedUpdate();
    EXPECT_EQ(owner.calls.back(), "fixed B");

    hsm.ForceChangeState("Run");
    // The list has grown since the last clear, so the new entries are the final three: the
    // sub-state leaves before its composite.
    EXPECT_EQ(owner.calls, (Calls{"exit A", "enter B", "update B", "fixed B", "exit B", "exit Comp", "enter Run"}));
    // Names are read after the change: the exited composite has no sub-state any more.
    EXPECT_EQ(changes.back(), (Change{"Comp", "Run"}));
    EXPECT_EQ(comp->HierachicalName(), "Comp");
}

TEST_F(HsmTest, InComparesTopLevelNamesOnly)
{
    Build();
    hsm.ForceChangeState("Comp::B");
    EXPECT_TRUE(hsm.In("Comp"));
    // B is the active sub-state, yet neither its own name nor the full path matches; only the
    // composite's name does.
    EXPECT_FALSE(hsm.In("B"));
    EXPECT_FALSE(hsm.In("Comp::B"));
    EXPECT_TRUE(hsm.In("Idle", "Run", "Comp"));
    // The lower-case "comp" fails as well, so the comparison is case-sensitive.
    EXPECT_FALSE(hsm.In("Idle", "Run", "comp", "A", "B"));
    EXPECT_TRUE(hsm.In(std::vector<std::string>{"X", "Comp"}));
    EXPECT_FALSE(hsm.In(std::vector<std::string>{}));
}

TEST_F(HsmTest, ForceChangeStateDropsAnEarlierRequest)
{
    Build();
    // Made with false, this request would turn away a later ChangeState, but a forced change
    // discards it together with its flag.
    hsm.ChangeState("Run", false);
    hsm.ForceChangeState("Comp");
    EXPECT_FALSE(hsm.PendingStateChange());
    EXPECT_TRUE(hsm.CurrentOverwriteFlag());
    hsm.Update();
    EXPECT_EQ(hsm.CurrentStateName(), "Comp::A");
    EXPECT_EQ(owner.calls, (Calls{"exit Idle", "enter Comp", "enter A", "update A"}));

    hsm.ChangeState("Run", false);
    // Cleaning must reset the flag as well as the request. Otherwise the false from Run would
    // still block the request for Idle.
    hsm.CleanPendingState();
    hsm.ChangeState("Idle", true);
    hsm.Update();
    EXPECT_EQ(hsm.CurrentStateName(), "Idle");
}

TEST_F(HsmTest, RequestMadeWhileAChangeIsAppliedIsDropped)
{
    Build();
    // Run asks for Idle while it is being entered. That request is dropped when the change
    // completes, so the second Update finds nothing to apply and Run stays current.
    run->onEnter = [this] { hsm.ChangeState("Idle", true); };
    hsm.ChangeState("Run", true);
    hsm.Update();
    hsm.Update();
    EXPECT_EQ(hsm.CurrentStateName(), "Run");

    // During Init the request stays pending for the first update.
    Owner o;
    HierarchicalStateMachine m(false, nullptr);
    auto first = std::make_shared<RecordingState>(&o, &m, "First");
    auto second = std::make_shared<RecordingState>(&o, &m, "Second");
    // The same kind of request made during Init is kept, so a default state can pass control on as
    // it is entered.
    first->onEnter = [&m] { m.ChangeState("Second", true); };
    m.Init({first, second}, "First");
    m.Update();
    EXPECT_EQ(m.CurrentStateName(), "Second");
}

TEST_F(HsmTest, CompositeWithUnregisteredDefaultLogsAndHasNoSubState)
{
    Build("Missing");
    Engine::LogCapture log;
    hsm.ForceChangeState("Comp");
    EXPECT_TRUE(log.Contains("Invalid state name: Missing"));
    EXPECT_EQ(hsm.CurrentStateName(), "Comp");
    // The composite itself is entered all the same, just without a sub-state, so code that reads
    // its current state must expect null.
    EXPECT_EQ(comp->CurrentState(), nullptr);
    hsm.Update(); // nothing to forward to
    // Naming a registered sub-state still works from here, although the composite is already
    // current and has nothing to exit.
    hsm.ForceChangeState("Comp::B");
    EXPECT_EQ(hsm.CurrentStateName(), "Comp::B");
}

TEST_F(HsmTest, DebugLinesNameTheStates)
{
    Build();
    hsm.enableDebug = true;
    Engine::LogCapture log;
    hsm.ForceChangeState("Comp");
    hsm.ForceChangeState("Comp::B");
    hsm.ForceChangeState("Idle");
    EXPECT_TRUE(log.Contains("Change state from Idle to Comp \n "));
    EXPECT_TRUE(log.Contains("CompositeState::OnEnter A"));
    EXPECT_TRUE(log.Contains("Change sub state from A to B"));
    EXPECT_TRUE(log.Contains("CompositeState::OnExit B"));
    // A composite is written by its hierarchical name (read after its sub-state was cleared).
    EXPECT_TRUE(log.Contains("Change state from Comp to Idle"));
}

TEST(HsmOwner, DebugLineNamesTheOwnerAndTheRealTime)
{
    Engine::EngineLoop::Reset();
    auto car = Engine::GameObject::Create("Car");
    // After the reset, one step of half a second gives the time of 0.5 expected in the message.
    Engine::Step(0.5f);
    Owner o;
    // The object given here supplies the name written before "Time:" and the context of the log
    // entries, errors included.
    HierarchicalStateMachine m(true, Engine::Ref<Engine::Object>(car));
    auto idle = std::make_shared<RecordingState>(&o, &m, "Idle");
    auto run = std::make_shared<RecordingState>(&o, &m, "Run");
    m.Init({idle, run}, "Idle");
    Engine::LogCapture log;
    m.ForceChangeState("Run");
    m.ForceChangeState("Nope");
    auto entries = log.Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].message, "Change state from Idle to Run \n CarTime: 0.5");
    EXPECT_EQ(entries[0].context, "Car");
    EXPECT_EQ(entries[1].type, Engine::LogType::Error);
    EXPECT_EQ(entries[1].context, "Car");
    Engine::EngineLoop::Reset();
}

TEST(HsmErrors, DuplicateNamesThrowAndPlainStatesHaveNoSubStates)
{
    Owner o;
    HierarchicalStateMachine m(false, nullptr);
    auto a = std::make_shared<RecordingState>(&o, &m, "Same");
    auto b = std::make_shared<RecordingState>(&o, &m, "Same");
    EXPECT_THROW(m.Init({a, b}, "Same"), std::invalid_argument);
    // The duplicate is found before any state is entered, so a failed Init leaves no current
    // state.
    EXPECT_EQ(m.CurrentState(), nullptr);
    // Only composites can pass on a sub-state change; a plain state throws instead of ignoring it.
    EXPECT_THROW(a->OnStateChange("X"), std::logic_error);
    // The constructor has already run Init with A and B, so this is a second Init on the same
    // object, now with two equal names.
    EXPECT_THROW(RecordingComposite(&o, &m, "C", "A").Init({a, b}, "Same"), std::invalid_argument);
}

namespace Outer {
// Nested in a namespace and a struct so that the default name has to drop both qualifiers.
struct Holder {
    class DriveState : public State<Owner> {
    public:
        using State<Owner>::State;
    };
    class BossState : public CompositeState<Owner> {
    public:
        using CompositeState<Owner>::CompositeState;
    };
};
} // namespace Outer

TEST(HsmNaming, StatesAreNamedAfterTheirClass)
{
    Owner o;
    HierarchicalStateMachine m(false, nullptr);
    // Without a name the state is called after its class, "DriveState", and not after the base
    // template.
    auto drive = std::make_shared<Outer::Holder::DriveState>(&o, &m);
    auto boss = std::make_shared<Outer::Holder::BossState>(&o, &m);
    auto named = std::make_shared<Outer::Holder::DriveState>(&o, &m, "Custom");
    EXPECT_EQ(drive->Name(), "DriveState");
    EXPECT_EQ(boss->Name(), "BossState");
    EXPECT_EQ(named->Name(), "Custom");
    // Two states of the same class can be registered together because they are told apart by name,
    // and "Custom" differs from "DriveState".
    m.Init({drive, boss, named}, "DriveState");
    EXPECT_TRUE(m.In("DriveState"));
    EXPECT_EQ(m.GetStateByName("Custom"), named);
    // Looking up an unknown name gives null and doesn't throw, so callers have to check the
    // result.
    EXPECT_EQ(m.GetStateByName("Nope"), nullptr);
}

} // namespace
