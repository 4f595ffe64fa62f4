/*
 * Drives a particle system in fixed quarter-second frames and checks its play state, clock and
 * live count against values worked out by hand. The fixture makes one object with a system that is
 * configured and then stopped, so each script starts from rest. One test runs a table of short
 * scripts, rebuilding the object before each. The others cover how calls pass from a parent system
 * to a child one, and how activation starts and restarts play.
 */
#include "engine/render/ParticleSystem.h"
#include "EngineTestFixture.h"
#include "engine/Time.h"
#include "engine/Transform.h"

#include <functional>

using namespace Engine;

namespace {

// 8 particles a second, each living 0.5 s, in frames of 0.25 s: two new particles a frame and
// four alive in the steady state.
class ParticleSystemTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        go = GameObject::Create("Fx");
        ps = Configure(go->AddComponent<ParticleSystem>());
    }
    // AddComponent on an active object starts play at once, as the Smoke test below shows, so
    // switching play on awake off here comes too late to prevent it. The final Stop brings the
    // system back to rest with no particles; its false leaves child systems alone.
    static Ref<ParticleSystem> Configure(Ref<ParticleSystem> p)
    {
        p->SetPlayOnAwake(false);
        p->SetDuration(1.0f);
        p->SetRateOverTime(8.0f);
        p->SetStartLifetime(0.5f);
        p->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
        return p;
    }
    // Static so that the captureless script lambdas can call it. 0.25 is exact in binary, so sums
    // such as 0.75 carry no rounding error.
    static void Frames(int n)
    {
        for (int i = 0; i < n; ++i) Engine::Step(0.25f);
    }
    Ref<GameObject> go;
    Ref<ParticleSystem> ps;
};

TEST_F(ParticleSystemTest, PlayStopClearAndSimulate)
{
    // Playing and emitting differ: after a plain Stop the system emits nothing but still counts as
    // playing until its last particle dies.
    struct Expect {
        bool playing, emitting, paused;
        int32_t count;
        float time;
    };
    struct Case {
        const char* name;
        std::function<void(ParticleSystem&, GameObject&)> script;
        Expect expect;
    };
    using PS = ParticleSystem&;
    using GO = GameObject&;
    // The clock wraps at the 1 s duration: three frames, a Clear and a fourth frame reach 1.0 and
    // read 0, with the two particles born in that frame. Simulate(1.0f) and then 0.25 without a
    // restart reads 0.25. A one-shot does not wrap: with duration 0.5 it stays at 0.5 while its
    // four particles die over the next two frames.
    const Case cases[] = {
        {"play", [](PS p, GO) { p.Play(), Frames(3); }, {true, true, false, 4, 0.75f}},
        {"stop emitting keeps the live particles",
         [](PS p, GO) { p.Play(), Frames(3), p.Stop(); },
         {true, false, false, 4, 0.0f}},
        {"the last particle ends the play",
         [](PS p, GO) { p.Play(), Frames(3), p.Stop(), Frames(2); },
         {false, false, false, 0, 0.0f}},
        {"stop and clear",
         [](PS p, GO) { p.Play(), Frames(3), p.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear); },
         {false, false, false, 0, 0.0f}},
        {"clear keeps emitting",
         [](PS p, GO) { p.Play(), Frames(3), p.Clear(), Frames(1); },
         {true, true, false, 2, 0.0f}},
        {"a one-shot stops emitting at its end",
         [](PS p, GO) { p.SetLoop(false), p.SetDuration(0.5f), p.Play(), Frames(2); },
         {true, false, false, 4, 0.5f}},
        {"a one-shot ends with its last particle",
         [](PS p, GO) { p.SetLoop(false), p.SetDuration(0.5f), p.Play(), Frames(4); },
         {false, false, false, 0, 0.5f}},
        {"simulate from the start, then paused",
         [](PS p, GO) { p.Simulate(1.0f), Frames(2); },
         {false, false, true, 4, 0.0f}},
        {"simulate on without restart",
         [](PS p, GO) { p.Simulate(1.0f), p.Simulate(0.25f, true, false); },
         {false, false, true, 4, 0.25f}},
        {"play resumes a simulated system",
         [](PS p, GO) { p.Simulate(0.5f), p.Play(), Frames(1); },
         {true, true, false, 4, 0.75f}},
        {"time scale 0 holds it",
         [](PS p, GO) { p.Play(), Time::SetTimeScale(0.0f), Frames(3); },
         {true, true, false, 0, 0.0f}},
        {"play on an inactive object does nothing",
         [](PS p, GO g) { g.SetActive(false), p.Play(); },
         {false, false, false, 0, 0.0f}},
        {"deactivation stops and clears",
         [](PS p, GO g) { p.Play(), Frames(2), g.SetActive(false); },
         {false, false, false, 0, 0.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EngineLoop::Reset();
        // Makes a new go and ps, so settings changed by one script, such as SetLoop(false), don't
        // reach the next.
        SetUp();
        c.script(*ps, *go);
        EXPECT_EQ(ps->isPlaying(), c.expect.playing);
        EXPECT_EQ(ps->isEmitting(), c.expect.emitting);
        EXPECT_EQ(ps->isPaused(), c.expect.paused);
        EXPECT_EQ(ps->particleCount(), c.expect.count);
        EXPECT_FLOAT_EQ(ps->time(), c.expect.time);
    }
}

TEST_F(ParticleSystemTest, ChildrenFollowUnlessLeftOut)
{
    auto child = GameObject::Create("Spark");
    child->transform().SetParent(&go->transform());
    auto spark = Configure(child->AddComponent<ParticleSystem>());

    ps->Play();
    EXPECT_TRUE(spark->isPlaying());
    Frames(1);
    // Stops the parent alone; its particles from the frame before are still alive, and the child
    // goes on emitting.
    ps->Stop(false);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(spark->isEmitting());
    EXPECT_TRUE(ps->IsAlive()); // the child still emits
    // Clears both systems. The parent, already not emitting, now has nothing alive of its own,
    // which IsAlive(false) reports by leaving the child out.
    ps->Clear();
    EXPECT_EQ(spark->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive(false));
    // The parent has already stopped, yet the call must still reach the child. Having no particles
    // left, the child stops playing at once.
    ps->Stop();
    EXPECT_FALSE(spark->isPlaying());
    ps->Simulate(0.5f, false);
    EXPECT_TRUE(ps->isPaused());
    EXPECT_FALSE(spark->isPaused());
}

TEST_F(ParticleSystemTest, PlayOnAwakePlaysOnEveryActivation)
{
    auto fx = GameObject::Create("Smoke");
    auto smoke = fx->AddComponent<ParticleSystem>();
    smoke->SetDuration(2.0f);
    EXPECT_TRUE(smoke->isPlaying());
    Frames(2);
    // Two frames of 0.25 s, well short of the 2 s duration, so the clock has not wrapped.
    EXPECT_FLOAT_EQ(smoke->time(), 0.5f);
    EXPECT_EQ(smoke->particleCount(), 5); // 10 a second

    fx->SetActive(false);
    EXPECT_FALSE(smoke->isPlaying());
    // Reactivation starts a new play from time 0 with no particles, rather than going on from 0.5.
    fx->SetActive(true);
    EXPECT_TRUE(smoke->isPlaying());
    EXPECT_FLOAT_EQ(smoke->time(), 0.0f);
    EXPECT_EQ(smoke->particleCount(), 0);

    // A copy keeps the settings and plays on its own.
    auto copy = Object::Instantiate(*smoke);
    EXPECT_FLOAT_EQ(copy->duration(), 2.0f);
    EXPECT_TRUE(copy->isPlaying());
}

} // namespace
