/*
 * Checks when the steps of a coroutine run: at the start call, after Update, after LateUpdate or
 * after a fixed step, and what ends a routine early. The fixture puts a Host component on an
 * active object; a test starts routines on it and drives whole frames with Step, whose argument is
 * the frame's real duration in seconds. Routines report through references to a log or counter
 * owned by the test or by Host, so that target must outlive the routine.
 */
#include "EngineTestFixture.h"
#include "engine/MonoBehaviour.h"
#include "engine/Transform.h"

#include <string>
#include <vector>

using namespace Engine;

namespace {
// Writes its own callbacks into the log that some tests also hand to their routines, so one vector
// shows how steps interleave with Update and LateUpdate.
struct Host : MonoBehaviour {
    std::vector<std::string> log;
    void Update() override { log.push_back("Update"); }
    void LateUpdate() override { log.push_back("LateUpdate"); }
};

Routine Frames(std::vector<std::string>& log)
{
    log.push_back("step 1");
    co_yield nullptr;
    log.push_back("step 2");
    co_yield nullptr;
    log.push_back("step 3");
}

// Leaves stage at 1 for as long as the wait lasts, so a test can tell a waiting routine (1) from
// one that never started (0) or has finished (2).
Routine Seconds(int& stage, float s)
{
    stage = 1;
    co_yield WaitForSeconds(s);
    stage = 2;
}

Routine Realtime(int& stage, float s)
{
    stage = 1;
    co_yield WaitForSecondsRealtime(s);
    stage = 2;
}

// Mixes a one-frame wait with a timed one. With frames of 0.25 s, "inner b" comes in the first
// frame and "inner c" in the third, when 0.5 s have passed since the wait began.
Routine Inner(std::vector<std::string>& log)
{
    log.push_back("inner a");
    co_yield nullptr;
    log.push_back("inner b");
    co_yield WaitForSeconds(0.5f);
    log.push_back("inner c");
}

Routine Outer(std::vector<std::string>& log)
{
    log.push_back("outer start");
    co_yield Inner(log);
    log.push_back("outer after inner");
    bool ready = true;
    co_yield WaitUntil([&] { return ready; }); // already true: no frame passes
    log.push_back("outer end");
}

// Has no end of its own, so only a stop, a deactivation or a destruction finishes it. The first
// tick falls in the start call, which makes ticks one more than the number of frames it has lived
// through.
Routine Forever(int& ticks)
{
    for (;;) {
        ++ticks;
        co_yield nullptr;
    }
}
} // namespace

class RoutineTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        go = GameObject::Create("Host");
        host = go->AddComponent<Host>();
    }
    Ref<GameObject> go;
    Ref<Host> host;
};

TEST_F(RoutineTest, FirstStepRunsAtOnceThenOneStepPerFrameAfterUpdate)
{
    auto& log = host->log;
    Coroutine c = host->StartCoroutine(Frames(log));
    // The first step has already run when StartCoroutine returns, before any frame.
    EXPECT_EQ(log, (std::vector<std::string>{"step 1"}));
    EXPECT_TRUE(c.IsRunning());
    Step(0.1f);
    Step(0.1f);
    EXPECT_EQ(log,
              (std::vector<std::string>{"step 1", "Update", "step 2", "LateUpdate", "Update", "step 3", "LateUpdate"}));
    // Resuming after the last yield runs the body to its end, so the routine is over in the same
    // frame that logs "step 3".
    EXPECT_FALSE(c.IsRunning());
}

TEST_F(RoutineTest, WaitForSecondsFollowsGameTimeAndRealtimeIgnoresTimeScale)
{
    int game = 0, real = 0;
    host->StartCoroutine(Seconds(game, 1.0f));
    host->StartCoroutine(Realtime(real, 1.0f));
    // Set after both routines began waiting: the scale acts on waits already in progress.
    Time::SetTimeScale(0.0f);
    for (int i = 0; i < 8; ++i) Step(0.25f); // 2 s of real time, no game time
    EXPECT_EQ(game, 1);
    EXPECT_EQ(real, 2);
    EXPECT_FLOAT_EQ(Time::time(), 0.0f);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 2.0f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 2.0f);

    Time::SetTimeScale(1.0f);
    // The frozen frames used up none of the game wait, so the full second is still due: 0.5 s
    // leaves stage at 1 and the next 0.5 s completes it.
    Step(0.5f);
    EXPECT_EQ(game, 1);
    Step(0.5f);
    EXPECT_EQ(game, 2);

    // Scale 2: one second of game time passes in half a second of frames.
    int fast = 0;
    host->StartCoroutine(Seconds(fast, 1.0f));
    Time::SetTimeScale(2.0f);
    Step(0.25f);
    EXPECT_EQ(fast, 1);
    // Delta time is the scaled frame, 0.25 s times 2, so two frames make up the 1 s wait.
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.5f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.25f);
    Step(0.25f);
    EXPECT_EQ(fast, 2);
}

TEST_F(RoutineTest, WaitForSecondsZeroStillWaitsOneFrame)
{
    int stage = 0;
    host->StartCoroutine(Seconds(stage, 0.0f));
    // A zero wait still suspends the routine, unlike a WaitUntil whose condition already holds.
    EXPECT_EQ(stage, 1);
    Step(0.1f);
    EXPECT_EQ(stage, 2);
}

TEST_F(RoutineTest, NestedEnumeratorRunsToCompletionThenOuterContinuesInTheSameStep)
{
    std::vector<std::string> log;
    host->StartCoroutine(Outer(log));
    // The nested routine's first step also belongs to the start call; no frame passes between
    // "outer start" and "inner a".
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner a"}));
    Step(0.25f);
    EXPECT_EQ(log.back(), "inner b");
    Step(0.25f);
    // Only 0.25 s of the inner 0.5 s wait has passed, so nothing new is logged.
    EXPECT_EQ(log.back(), "inner b");
    Step(0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner a", "inner b", "inner c", "outer after inner",
                                             "outer end"}));
}

TEST_F(RoutineTest, WaitUntilWaitWhileAndWaitingOnACoroutine)
{
    bool open = false;
    int stage = 0;
    // State comes in as reference parameters, not captures: a coroutine keeps its parameters in
    // its own frame, while captures stay in the lambda object and would dangle if that went away
    // first.
    auto waiter = [](bool& flag, int& st) -> Routine {
        co_yield WaitUntil([&] { return flag; });
        st = 1;
        co_yield WaitWhile([&] { return flag; });
        st = 2;
    };
    Coroutine w = host->StartCoroutine(waiter(open, stage));
    Step(0.1f);
    EXPECT_EQ(stage, 0);
    // One flag drives both waits. Turning it true releases WaitUntil and at once makes WaitWhile
    // hold, so the routine stops at stage 1 until the flag drops again.
    open = true;
    Step(0.1f);
    EXPECT_EQ(stage, 1);
    open = false;
    Step(0.1f);
    EXPECT_EQ(stage, 2);

    int ticks = 0, after = 0;
    Coroutine loop = host->StartCoroutine(Forever(ticks));
    auto follower = [](Coroutine c, int& a) -> Routine {
        co_yield c;
        a = 1;
    };
    host->StartCoroutine(follower(loop, after));
    Step(0.1f);
    EXPECT_EQ(after, 0);
    // Being stopped counts as finished for whoever waits on the handle: the follower goes on
    // although the loop never reached an end.
    host->StopCoroutine(loop);
    EXPECT_FALSE(loop.IsRunning());
    Step(0.1f);
    EXPECT_EQ(after, 1);
}

TEST_F(RoutineTest, EndOfFrameRunsAfterLateUpdate)
{
    auto& log = host->log;
    auto r = [](std::vector<std::string>& l) -> Routine {
        co_yield WaitForEndOfFrame();
        l.push_back("end of frame 1");
        co_yield WaitForEndOfFrame();
        l.push_back("end of frame 2");
    };
    host->StartCoroutine(r(log));
    Step(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"Update", "LateUpdate", "end of frame 1"}));
    Step(0.1f);
    EXPECT_EQ(log.back(), "end of frame 2");
    // Two frames with three entries each: Update, LateUpdate and the routine's line.
    EXPECT_EQ(log.size(), 6u);
}

TEST_F(RoutineTest, WaitForFixedUpdateResumesAfterAFixedStep)
{
    Time::SetFixedDeltaTime(0.5f);
    int stage = 0;
    auto r = [](int& st) -> Routine {
        co_yield WaitForFixedUpdate();
        st = 1;
    };
    host->StartCoroutine(r(stage));
    // A frame of 0.25 s is shorter than the fixed step of 0.5 s, so no fixed step is due until the
    // second frame brings the total to 0.5 s.
    Step(0.25f);
    EXPECT_EQ(stage, 0);
    Step(0.25f);
    EXPECT_EQ(stage, 1);
}

TEST_F(RoutineTest, RoutinesEndOnDeactivationAndDestruction)
{
    int ticks = 0;
    host->StartCoroutine(Forever(ticks));
    Step(0.1f);
    EXPECT_EQ(ticks, 2);
    go->SetActive(false);
    // Deactivating the object ends its routines at once, without waiting for a frame.
    EXPECT_EQ(Routines::RunningCount(), 0u);
    go->SetActive(true);
    Step(0.1f);
    EXPECT_EQ(ticks, 2) << "a deactivated routine does not come back";

    // Disabling the behaviour alone keeps routines going.
    host->StartCoroutine(Forever(ticks));
    host->SetEnabled(false);
    Step(0.1f);
    // The new routine ticks once at its start (3) and once in the frame (4), although the
    // behaviour is disabled.
    EXPECT_EQ(ticks, 4);

    LogCapture log;
    go->SetActive(false);
    // Starting on an inactive object yields an empty handle and a logged message, not an
    // exception.
    EXPECT_FALSE(host->StartCoroutine(Forever(ticks)));
    EXPECT_TRUE(log.Contains("Coroutine couldn't be started because the game object 'Host' is inactive!"));
    go->SetActive(true);

    host->StartCoroutine(Forever(ticks));
    Object::Destroy(go);
    // The count is read after a full frame, so the check does not depend on when in the frame
    // Destroy takes effect.
    Step(0.1f);
    EXPECT_EQ(Routines::RunningCount(), 0u);
}

TEST_F(RoutineTest, StopAllCoroutinesFromInsideARoutine)
{
    int after = 0;
    auto r = [](MonoBehaviour& self, int& a) -> Routine {
        co_yield nullptr;
        self.StopAllCoroutines();
        a = 1; // the current step still finishes
        co_yield nullptr;
        a = 2;
    };
    host->StartCoroutine(r(*host, after));
    Step(0.1f);
    // A second frame is needed to show that the routine is not resumed; otherwise a would become
    // 2.
    Step(0.1f);
    EXPECT_EQ(after, 1);
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutineAndIsLogged)
{
    LogCapture log;
    int ticks = 0;
    auto bad = []() -> Routine {
        co_yield nullptr;
        throw std::runtime_error("routine failed");
    };
    host->StartCoroutine(bad());
    host->StartCoroutine(Forever(ticks));
    Step(0.1f);
    Step(0.1f);
    // One tick at the start and one in each of two frames: the frame in which the other routine
    // throws does not cost this one its step.
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(log.Count("routine failed"), 1u);
    EXPECT_EQ(Routines::RunningCount(), 1u);
}

TEST_F(RoutineTest, OwnerlessRoutinesAndPlainEnumerators)
{
    struct CountDown : IEnumerator {
        int left = 3;
        YieldInstruction current;
        const YieldInstruction& Current() const override { return current; }
        // Compares before decrementing: from 3 it returns true three times, leaving 2, 1 and 0,
        // and false on the fourth call. Start makes the first call, so three frames bring the one
        // that ends the routine.
        bool MoveNext() override { return left-- > 0; }
        void Reset() override { left = 3; }
    };
    auto e = std::make_shared<CountDown>();
    Coroutine c = Routines::Start(e);
    EXPECT_EQ(e->left, 2);
    Step(0.1f);
    Step(0.1f);
    Step(0.1f);
    EXPECT_FALSE(c.IsRunning());
    Routine r = Frames(host->log);
    // A routine made from a coroutine body cannot be rewound, unlike a hand-written enumerator
    // such as CountDown, so Reset throws.
    EXPECT_THROW(r.Reset(), std::logic_error);
}
