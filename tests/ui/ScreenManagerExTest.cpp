/*
 * Checks a screen manager's state stack together with its effect on panels: which are open, their
 * drawing and sorting order, the events fired and the lines logged. A table drives the stack
 * cases: Build makes three panels and three states, the test body replays a row's operations, and
 * the outcome is compared once closing animations have had time to end. The other manager tests
 * step through time themselves, above all between closing a panel and deactivating it. Two plain
 * tests at the end cover the stack container and the saved-state value alone.
 */
#include "tests/ui/ShellFixture.h"

#include <sstream>

namespace {
using Tag = ScreenManagerEx::ScreenStateTag;

struct Op {
    std::string kind; // push, pop, change, memento
    std::string arg;
};

struct Row {
    std::string name;
    std::vector<Op> ops;
    // Pushing a name that is already deeper moves it instead of adding it: Main, Shop, then push
    // Main gives "Shop Main". ChangeState has no such step, so from "Main Shop" a change to Main
    // gives "Main Main", and a pop then leaves "Main".
    std::string stack;    // bottom first
    // Each record ends with a space, which the expected text must include. Pushes add cb; change,
    // pop and memento do not, so ChangeToDeeperNameStandsTwice has one cb for three operations.
    std::string events;   // x:<exit> e:<enter> cb:<pushed>, in order
    std::string traces;   // "Open panel"/"Close panel" lines, in order
    std::string active;   // A B C after the animations settled
    // Showing a state has the effect of moving its panels to the end in turn, even ones already
    // open. From "B C A" the panels of Dialog [A, C, B] give "B C A", "B A C" and finally "A C B".
    std::string siblings; // drawing order
    // Sorting orders count up by 10 from 0 over the state's panels that have a sorting group. In
    // Dialog [A, C, B] A gets 0, C has no group and keeps -1, and B gets 10, not 20. Closing a
    // panel leaves its number as it was, so B can still show 10 while inactive.
    int orderA, orderB, orderC;
    std::string warning; // a line that must be logged, or empty
};

// gtest finds this overload by argument-dependent lookup, so it has to stay in the namespace of
// Row. It makes a failing case print its name instead of the raw bytes of the struct.
void PrintTo(const Row& row, std::ostream* os)
{
    *os << row.name;
}

class ScreenManagerExTable : public ShellFixture, public ::testing::WithParamInterface<Row> {
protected:
    // A, B and C share the panel animator; C has no sorting group. Main [A] and Shop [A, B] are
    // Storable, Dialog [A, C, B] is Temporary.
    void Build()
    {
        // Creation order sets the first drawing order, A B C. Entering Main then moves A to the
        // end, which is why rows that open nothing expect "B C A".
        a = MakePanel("A");
        b = MakePanel("B");
        c = MakePanel("C", true, false);
        manager = MakeManager({a, b, c},
                              {State("Main", Tag::Storable, {a}), State("Shop", Tag::Storable, {a, b}),
                               State("Dialog", Tag::Temporary, {a, c, b})},
                              "Main", true);
        // The lambdas copy name, because the loop variable is gone by the time a handler runs.
        // Registration comes after MakeManager has entered Main, so that first entry leaves no
        // record in events.
        for (const std::string name : {"Main", "Shop", "Dialog"}) {
            enterHandlers.emplace_back([this, name] { events += "e:" + name + " "; });
            exitHandlers.emplace_back([this, name] { events += "x:" + name + " "; });
            manager->RegisterStateEvent(name, enterHandlers.back(), exitHandlers.back());
        }
        manager->PushMenuCallBack.Add([this](const std::string& s) { events += "cb:" + s + " "; });
        // Lets the start state settle and then drops its log lines, so that Traces reports just
        // what the row's operations caused.
        Frames(5);
        logs.clear();
    }

    std::string Stack() const
    {
        std::string out;
        for (const auto& s : manager->StateStack().ToList()) out += (out.empty() ? "" : " ") + s;
        return out;
    }
    std::string Traces() const
    {
        std::string out;
        for (const auto& l : logs)
            if (l.rfind("Open panel", 0) == 0 || l.rfind("Close panel", 0) == 0) out += (out.empty() ? "" : ", ") + l;
        return out;
    }
    std::string Active() const
    {
        std::string out;
        for (const auto& p : {a, b, c}) out += p->activeSelf() ? '1' : '0';
        return out;
    }
    static int Order(const Engine::Ref<Engine::GameObject>& p)
    {
        return p->GetComponent<Engine::Canvas>()->sortingOrder();
    }

    Engine::Ref<Engine::GameObject> a, b, c;
    Engine::Ref<ScreenManagerEx> manager;
    std::vector<ScreenManagerEx::Action> enterHandlers, exitHandlers;
    std::string events;
};

TEST_P(ScreenManagerExTable, StackEventsPanelsAndOrders)
{
    const Row& row = GetParam();
    Build();
    for (const auto& op : row.ops) {
        if (op.kind == "push")
            manager->PushState(op.arg);
        else if (op.kind == "pop")
            manager->PopState();
        else if (op.kind == "change")
            manager->ChangeState(op.arg);
        else if (op.kind == "memento")
            manager->SetStateStackMemento(manager->GetStateMemento());
    }
    // Read before any further frame runs, so the row checks the lines that the calls write at
    // once. The ten frames after it, 1 s, give closing panels time to become inactive before
    // Active is compared.
    const std::string traces = Traces();
    Frames(10);
    EXPECT_EQ(Stack(), row.stack);
    EXPECT_EQ(events, row.events);
    EXPECT_EQ(traces, row.traces);
    EXPECT_EQ(Active(), row.active);
    EXPECT_EQ(Siblings(), row.siblings);
    EXPECT_EQ(Order(a), row.orderA);
    EXPECT_EQ(Order(b), row.orderB);
    EXPECT_EQ(Order(c), row.orderC);
    if (!row.warning.empty()) {
        EXPECT_TRUE(Logged(row.warning)) << row.warning;
    }
}

// The lambda at the end turns the row name into the test name, so names must be unique and made of
// letters, digits or underscores. TemporaryLeavesWhenPushedOver, step by step: "Main", then "Main
// Dialog", then pushing Shop drops the Temporary Dialog and gives "Main Shop", and the pop returns
// to "Main" rather than to Dialog.
INSTANTIATE_TEST_SUITE_P(Cases, ScreenManagerExTable,
                         ::testing::Values(Row{"PushOfTopFiresAgain",
                                               {{"push", "Main"}},
                                               "Main",
                                               "x:Main e:Main cb:Main ",
                                               "",
                                               "100",
                                               "B C A",
                                               0,
                                               -1,
                                               -1,
                                               ""},
                                           Row{"SharedPanelStaysOpen",
                                               {{"push", "Shop"}},
                                               "Main Shop",
                                               "x:Main e:Shop cb:Shop ",
                                               "Open panel: B",
                                               "110",
                                               "C A B",
                                               0,
                                               10,
                                               -1,
                                               ""},
                                           Row{"TemporaryLeavesWhenPushedOver",
                                               {{"push", "Dialog"}, {"push", "Shop"}, {"pop", ""}},
                                               "Main",
                                               "x:Main e:Dialog cb:Dialog x:Dialog e:Shop cb:Shop x:Shop e:Main ",
                                               "Open panel: C, Open panel: B, Close panel: C, Close panel: B",
                                               "100",
                                               "C B A",
                                               0,
                                               10,
                                               -1,
                                               ""},
                                           Row{"MiddlePanelWithoutGroupTakesNoOrder",
                                               {{"push", "Dialog"}},
                                               "Main Dialog",
                                               "x:Main e:Dialog cb:Dialog ",
                                               "Open panel: C, Open panel: B",
                                               "111",
                                               "A C B",
                                               0,
                                               10,
                                               -1,
                                               ""},
                                           Row{"DeeperNameMovesToTop",
                                               {{"push", "Shop"}, {"push", "Main"}},
                                               "Shop Main",
                                               "x:Main e:Shop cb:Shop x:Shop e:Main cb:Main ",
                                               "Open panel: B, Close panel: B",
                                               "100",
                                               "C B A",
                                               0,
                                               10,
                                               -1,
                                               ""},
                                           Row{"UnknownNameIsPushedAndNothingElse",
                                               {{"push", "Nope"}},
                                               "Main Nope",
                                               "cb:Nope ",
                                               "",
                                               "100",
                                               "B C A",
                                               0,
                                               -1,
                                               -1,
                                               "Invalid state name Nope"},
                                           Row{"PopOfLastNameRefused",
                                               {{"pop", ""}},
                                               "Main",
                                               "",
                                               "",
                                               "100",
                                               "B C A",
                                               0,
                                               -1,
                                               -1,
                                               "Invalid operation. current state stack count 1"},
                                           Row{"ChangeToDeeperNameStandsTwice",
                                               {{"push", "Shop"}, {"change", "Main"}, {"pop", ""}},
                                               "Main",
                                               "x:Main e:Shop cb:Shop x:Shop e:Main x:Main e:Main ",
                                               "Open panel: B, Close panel: B",
                                               "100",
                                               "C B A",
                                               0,
                                               10,
                                               -1,
                                               ""},
                                           Row{"MementoRoundTrip",
                                               {{"push", "Shop"}, {"memento", ""}},
                                               "Main Shop",
                                               "x:Main e:Shop cb:Shop x:Shop e:Shop ",
                                               "Open panel: B",
                                               "110",
                                               "C A B",
                                               0,
                                               10,
                                               -1,
                                               ""}),
                         [](const auto& info) { return info.param.name; });

class ScreenManagerExTest : public ShellFixture {
protected:
    // States Main [A] and Shop [A, B]; B's close clip never ends, so that its closing wait lasts the
    // whole maxWaitTime (1 s).
    std::pair<Engine::Ref<ScreenManagerEx>, Engine::Ref<Engine::GameObject>> StuckClosingPanel()
    {
        // Works on a copy, since panelController also drives A and must keep its way into
        // "Closed".
        auto stuck = std::make_shared<Engine::AnimatorController>(*panelController);
        // Opening is untouched. With no transition into "Closed" the state that normally ends the
        // wait is not reached, and the time limit is what remains.
        std::erase_if(stuck->layers[0].transitions, [](const auto& t) { return t.to == "Closed"; });
        auto a = MakePanel("A");
        auto b = MakePanel("B", true, true, stuck);
        auto m = MakeManager({a, b}, {State("Main", Tag::Storable, {a}), State("Shop", Tag::Storable, {a, b})}, "Main");
        m->maxWaitTime = 1.0f;
        return {m, b};
    }
};

TEST_F(ScreenManagerExTest, ClosingPanelWaitsForClosedStateAndReopenCancels)
{
    auto a = MakePanel("A");
    auto b = MakePanel("B");
    auto m = MakeManager({a, b}, {State("Main", Tag::Storable, {a}), State("Shop", Tag::Storable, {a, b})}, "Main");
    m->PushState("Shop");
    Frames(5);
    auto animB = b->GetComponent<Engine::Animator>();
    EXPECT_TRUE(animB->GetBool("Open"));
    EXPECT_TRUE(animB->GetCurrentAnimatorStateInfo(0).IsTag("Opened"));

    m->PopState();
    // The panel counts as closed from the moment of the request, while its object stays active for
    // the clip. Neither fact can stand in for the other.
    EXPECT_FALSE(m->IsPanelOpened("B"));
    EXPECT_TRUE(b->activeSelf()); // the close clip plays first
    Engine::Step(0.1f);
    EXPECT_TRUE(b->activeSelf());
    // The close begun by PopState is still pending here. One second later B must be active, which
    // fails if that wait is left running after the reopening.
    m->PushState("Shop"); // reopened before the clip reached "Closed"
    Frames(10);
    EXPECT_TRUE(b->activeSelf());
    EXPECT_TRUE(m->IsPanelOpened("B"));

    m->PopState();
    Frames(10);
    EXPECT_FALSE(b->activeSelf());
}

TEST_F(ScreenManagerExTest, ClosingWaitEndsAfterMaxWaitOnGameTimeOnly)
{
    auto [m, b] = StuckClosingPanel();
    m->PushState("Shop");
    Frames(5);
    m->PopState();

    // Five seconds of frames pass with game time stopped, five times maxWaitTime, and the wait
    // must not advance.
    Engine::Time::SetTimeScale(0.0f);
    Frames(50);
    EXPECT_TRUE(b->activeSelf());
    Engine::Time::SetTimeScale(1.0f);
    // Game time runs again: 0.7 s is short of the 1 s limit, and the five further frames bring it
    // to 1.2 s.
    Frames(7);
    EXPECT_TRUE(b->activeSelf());
    Frames(5);
    EXPECT_FALSE(b->activeSelf());
}

TEST_F(ScreenManagerExTest, APanelReopenedDuringItsClosingWaitStaysOpenPastMaxWait)
{
    auto [m, b] = StuckClosingPanel();
    m->PushState("Shop");
    Frames(5);
    m->PopState(); // the closing wait starts
    Frames(2);
    m->PushState("Shop"); // reopened while it waits
    Frames(30);           // well past maxWaitTime
    EXPECT_TRUE(b->activeSelf());
    EXPECT_TRUE(m->IsPanelOpened("B"));
}

TEST_F(ScreenManagerExTest, PanelOperationsByNameAndTheirErrors)
{
    auto a = MakePanel("A");
    auto b = MakePanel("B", false);
    auto m = MakeManager({a, b}, {State("Main", Tag::Storable, {a})}, "Main");
    m->TogglePanel("B");
    EXPECT_TRUE(m->IsPanelOpened("B"));
    // Opening a panel by name leaves the state stack alone. The single entry is the start state,
    // there before any frame has been stepped. B's order of 10 follows A's 0.
    EXPECT_EQ(m->StateStackCount(), 1);
    EXPECT_EQ(b->GetComponent<Engine::Canvas>()->sortingOrder(), 10);
    m->TogglePanel("B"); // without an animator it closes at once
    EXPECT_FALSE(b->activeSelf());

    // An unknown name is reported in the log and the call returns. The checks below look for each
    // text anywhere in the log, so they do not tell which of the calls wrote it.
    m->OpenPanel("Nope");
    EXPECT_FALSE(m->IsPanelOpened("Nope"));
    m->TogglePanel("Nope");
    EXPECT_FALSE(m->CheckPanelSupportPhysicExit("Nope"));
    m->RegisterStateEvent("Nope", nullptr, nullptr);
    m->RestoreMementoState("Nope");
    EXPECT_TRUE(Logged("Invalid panel name Nope"));
    EXPECT_TRUE(Logged("Unknown panel state Nope"));
    EXPECT_TRUE(Logged("Invalid state name Nope"));
    EXPECT_FALSE(m->TryDoPhysicExit("A"));    // no MenuPanelItem
    EXPECT_FALSE(m->PhysicExitCurrentMenu()); // one state on the stack
}

TEST(ListStackTest, StackOperations)
{
    ListStack<std::string> s;
    EXPECT_EQ(s.Peek(), "");
    EXPECT_EQ(s.Pop(), "");
    s.Push("a");
    s.Push("b");
    s.Push("a");
    // The stack is a, b, a from the bottom. Removing the first a leaves b, a, so the a on top
    // survives and the next Pop returns it, with one element left.
    s.Remove("a"); // the first one, from the bottom
    EXPECT_EQ(s.ToList(), (std::vector<std::string>{"b", "a"}));
    EXPECT_TRUE(s.Contains("b"));
    EXPECT_EQ(s.Pop(), "a");
    EXPECT_EQ(s.Count(), 1);
}

// SetData replaces and does not merge: the list x becomes a, b, and the old box is cleared before
// the other one's box is considered.
TEST(StateMementoTest, SetDataKeepsOwnBoxWhenOtherHasNone)
{
    ScreenManagerEx::StateMemento m{{"x"}, "Box"};
    ScreenManagerEx::StateMemento other{{"a", "b"}, ""};
    m.SetData(other);
    EXPECT_EQ(m.stateList, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(m.messageBox, ""); // Reset cleared it first
    m.SetData({{}, "Shop"});
    EXPECT_EQ(m.messageBox, "Shop");
}
} // namespace
