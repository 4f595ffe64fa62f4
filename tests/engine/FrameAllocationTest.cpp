// What a frame allocates. An idle frame of a loaded scene (behaviours that tick, routines of every
// kind of wait, events raised to subscribed listeners, frame callbacks, trigger pairs that stay in
// contact) allocates nothing once the scene has run a few frames; neither do the spline moves that
// pass control points and follow connections.
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/motion/Spline.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/EngineTestFixture.h"
#include "tests/support/AllocationCounter.h"

#include <memory>
#include <string>
#include <vector>

using namespace Engine;
using TestSupport::AllocationCount;

namespace {

constexpr float kDt = 1.0f / 60.0f;

class Ticker : public MonoBehaviour {
public:
    Event<int> Ticked;
    Event<> Late;
    int kind = 0;
    int64_t steps = 0;
    bool waitingDone = false;

protected:
    void Start() override
    {
        StartCoroutine(EveryFrame());
        StartCoroutine(OnGameTime());
        StartCoroutine(OnRealTime());
        StartCoroutine(AtFrameEnd());
        StartCoroutine(AfterFixedStep());
        StartCoroutine(WaitingLong());
    }
    void Update() override { Ticked.Raise(kind); }
    void LateUpdate() override { Late.Raise(); }
    void FixedUpdate() override { ++steps; }
    void OnTriggerStay(Collider&) override { ++steps; }

private:
    Routine EveryFrame()
    {
        for (;;) {
            ++steps;
            co_yield nullptr;
        }
    }
    Routine OnGameTime()
    {
        for (;;) {
            ++steps;
            co_yield WaitForSeconds(0.1f);
        }
    }
    Routine OnRealTime()
    {
        for (;;) {
            ++steps;
            co_yield WaitForSecondsRealtime(0.25f);
        }
    }
    Routine AtFrameEnd()
    {
        for (;;) {
            ++steps;
            co_yield WaitForEndOfFrame();
        }
    }
    Routine AfterFixedStep()
    {
        for (;;) {
            ++steps;
            co_yield WaitForFixedUpdate();
        }
    }
    // A nested wait that stays unfinished: stepped once per frame.
    Routine WaitingLong()
    {
        co_yield WaitUntil([this] { return waitingDone; });
        ++steps;
    }
};

class Listener : public MonoBehaviour {
public:
    Ref<Ticker> source;
    int64_t heard = 0;

protected:
    void OnEnable() override
    {
        if (!source) return;
        subscriptions += source->Ticked.Subscribe([this](int k) { heard += k + 1; });
        subscriptions += source->Late.Subscribe([this] { ++heard; });
    }
    void OnDisable() override { subscriptions.Clear(); }

private:
    SubscriptionSet subscriptions;
};

class FrameAllocationTest : public EngineFixture {
protected:
    void BuildScene()
    {
        for (int i = 0; i < 20; ++i) {
            auto go = GameObject::Create("Ticker" + std::to_string(i));
            go->transform().SetPosition(Vector3(static_cast<float>(i % 2), 0, static_cast<float>(i / 2) * 10.0f));
            auto ticker = go->AddComponent<Ticker>();
            ticker->kind = i;
            tickers.push_back(ticker);
            // Pairs of triggers that stay in contact: a stay event every fixed step.
            auto box = go->AddComponent<BoxCollider>();
            box->SetIsTrigger(true);
            go->AddComponent<Rigidbody>()->SetIsKinematic(true);
            for (int k = 0; k < 3; ++k) {
                auto child = GameObject::Create("Listener");
                child->SetActive(false);
                child->transform().SetParent(&go->transform(), false);
                auto listener = child->AddComponent<Listener>();
                listener->source = ticker;
                listeners.push_back(listener);
                child->SetActive(true);
            }
        }
        for (FramePhase phase : {FramePhase::FrameBegin, FramePhase::FixedStep, FramePhase::PreUpdate,
                                 FramePhase::PostLateUpdate, FramePhase::FrameEnd})
            callbacks += AddFrameCallback(phase, [this] { ++callbackRuns; });
    }

    std::vector<Ref<Ticker>> tickers;
    std::vector<Ref<Listener>> listeners;
    SubscriptionSet callbacks;
    int64_t callbackRuns = 0;
};

} // namespace

TEST_F(FrameAllocationTest, AnIdleFrameOfALoadedSceneAllocatesNothing)
{
    BuildScene();
    for (int i = 0; i < 10; ++i) Step(kDt); // starts, first steps, buffers grown

    const int64_t heardBefore = listeners.front()->heard;
    const int64_t stepsBefore = tickers.front()->steps;
    const size_t routines = Routines::RunningCount();
    int64_t made = 0;
    {
        AllocationCount count;
        for (int i = 0; i < 100; ++i) Step(kDt);
        made = count.Made();
    }
    EXPECT_EQ(made, 0);
    // The frames did their work: events heard, routines and callbacks run, trigger pairs reported.
    EXPECT_EQ(listeners.front()->heard - heardBefore, 100 * (1 + 1));
    EXPECT_GT(tickers.front()->steps - stepsBefore, 100 * 3);
    EXPECT_EQ(Routines::RunningCount(), routines);
    EXPECT_GE(callbackRuns, 100 * 5);

    // The waiting routine still ends when its condition comes true (with an allocation-free frame).
    for (auto& t : tickers) t->waitingDone = true;
    Step(kDt);
    EXPECT_EQ(Routines::RunningCount(), routines - tickers.size());
}

TEST_F(FrameAllocationTest, ARaiseThatChangesItsListenersStillAllocatesNoSnapshot)
{
    Event<int> event;
    std::vector<Subscription> subs;
    int calls = 0;
    for (int i = 0; i < 8; ++i) subs.push_back(event.Subscribe([&](int) { ++calls; }));
    // A listener that unsubscribes another during the raise: the removed one is not called.
    subs.push_back(event.Subscribe([&](int) { subs[2].Reset(); }));
    event.Raise(0); // grows the raise's buffer
    subs[2] = event.Subscribe([&](int) { ++calls; });
    calls = 0;
    {
        AllocationCount count;
        event.Raise(1);
        EXPECT_EQ(count.Made(), 0);
    }
    EXPECT_EQ(calls, 7); // the re-added listener came after the one that removed it
}

TEST_F(FrameAllocationTest, SplineMovesThatPassControlPointsAndFollowConnectionsAllocateNothing)
{
    // A ring of two splines joined at both ends; a mover that follows each end's connection.
    std::vector<Ref<Spline>> splines;
    for (int s = 0; s < 2; ++s) {
        auto go = GameObject::Create("Spline" + std::to_string(s));
        splines.push_back(go->AddComponent<Spline>());
        for (int i = 0; i < 5; ++i) {
            auto cp = GameObject::Create(std::string("P").append(std::to_string(s)).append(std::to_string(i)));
            cp->transform().SetParent(&go->transform(), false);
            cp->transform().SetLocalPosition(Vector3(static_cast<float>(s) * 5.0f, 0, static_cast<float>(i) * 10.0f));
            cp->AddComponent<SplineControlPoint>();
        }
        splines.back()->Refresh();
    }
    splines[0]->LastVisibleControlPoint()->ConnectTo(*splines[1]->FirstVisibleControlPoint(), ConnectionHeading::Auto,
                                                     false, false);
    splines[1]->LastVisibleControlPoint()->ConnectTo(*splines[0]->FirstVisibleControlPoint(), ConnectionHeading::Auto,
                                                     false, false);
    int passed = 0, followed = 0;
    SubscriptionSet subs;
    for (const auto& s : splines) {
        subs += s->ControlPointReached.Subscribe([&](SplineMoveEvent&) { ++passed; });
        subs += s->EndReached.Subscribe([&](SplineMoveEvent& e) {
            const auto& connection = e.controlPoint->connection();
            if (!connection || connection->OtherControlPointCount(*e.controlPoint) != 1) return;
            const Ref<SplineControlPoint> next = connection->FindOtherControlPoint(
                *e.controlPoint, [](const Ref<SplineControlPoint>& cp) { return cp->index() == 0; });
            if (!next) return;
            const float rest = e.spline->ParamToDistance(e.delta);
            e.Follow(*next);
            e.delta = next->spline()->DistanceToParam(rest);
            ++followed;
        });
    }
    Ref<Spline> on = splines[0];
    float t = 0.0f;
    int direction = 1;
    on = on->MoveByLength(t, direction, 55.0f); // warm: every path taken once
    {
        AllocationCount count;
        for (int i = 0; i < 200; ++i) on = on->MoveByLength(t, direction, 7.0f);
        EXPECT_EQ(count.Made(), 0);
    }
    EXPECT_GT(passed, 100);
    EXPECT_GT(followed, 10);
}
