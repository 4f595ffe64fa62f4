/*
 * Runs the engine one frame at a time by calling the other systems in a fixed order. Step advances
 * the clocks, flushes pending starts, runs the fixed steps that game time has earned, then does
 * the per-frame updates, rendering, destruction and scene loads, raising the registered callbacks
 * between them. One shared LoopState holds the callback lists, the nesting guard and the
 * fixed-step remainder that carries over from frame to frame.
 */
#include "engine/EngineLoop.h"
#include "engine/Clock.h"
#include "engine/TimeSpan.h"

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/android/JavaStandIn.h"
#include "engine/detail/Presentation.h"
#include "engine/detail/Runtime.h"
#include "engine/motion/Tween.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/render/detail/RenderState.h"
#include "engine/ui/detail/UIRegistry.h"

#include <algorithm>
#include <array>

namespace Engine {

using detail::Runtime;

namespace {
struct LoopState {
    // Indexed by the numeric value of FramePhase, so the array size must match the number of
    // phases in that enum.
    std::array<Event<>, 5> phases;
    bool inFrame = false;
    double fixedAccumulator = 0.0;
};
LoopState& L()
{
    static LoopState* s = new LoopState();
    return *s;
}

void Raise(FramePhase p)
{
    L().phases[static_cast<size_t>(p)].Raise();
}

template <typename F> void ForEachTicking(F&& f)
{
    auto& rt = Runtime::Get();
    // The count is taken first, so behaviours added by a callback wait for the next pass; the
    // second test, against the live size, covers a list that shrinks meanwhile. Walking by index
    // survives a reallocation that would break iterators.
    size_t n = rt.behaviours.size();
    for (size_t i = 0; i < n && i < rt.behaviours.size(); ++i) {
        MonoBehaviour* b = rt.behaviours[i].Get();
        if (!b) continue;
        if (!ObjectAccess::Started(*b) || !ObjectAccess::EnableCalled(*b) || ObjectAccess::DestroyRequested(*b))
            continue;
        detail::SafeCall(b, [&] { f(*b); });
    }
}

void CompactBehaviours()
{
    auto& v = Runtime::Get().behaviours;
    // Erasing shifts the later indexes, so this runs at the end of a frame, outside the
    // ForEachTicking passes.
    v.erase(std::remove_if(v.begin(), v.end(), [](const Ref<MonoBehaviour>& r) { return !r; }), v.end());
}
} // namespace

bool EngineLoop::InFrame()
{
    return L().inFrame;
}

Subscription EngineLoop::AddFrameCallback(FramePhase phase, std::function<void()> fn)
{
    // Each handler is wrapped on its own, so one that throws does not keep the rest of the phase
    // from running.
    return L().phases[static_cast<size_t>(phase)].Subscribe([fn = std::move(fn)] { detail::SafeCall(nullptr, fn); });
}

void EngineLoop::Step(float dt)
{
    auto& loop = L();
    if (loop.inFrame) {
        Debug::LogError("Engine::Step called inside a frame; ignored");
        return;
    }
    loop.inFrame = true;
    auto& rt = Runtime::Get();
    auto& t = Time::Mutable();
    // Written as a negated test so that NaN becomes 0 too, not just negative values.
    if (!(dt > 0.0f)) dt = 0.0f;

    ++t.frameCount;
    t.unscaledDeltaTime = dt;
    t.deltaTime = dt * t.timeScale;
    t.realtime += dt;
    t.unscaledTime += dt;
    t.time += t.deltaTime;
    // A manual wall clock that follows the frames moves with real time (no-op otherwise).
    Clock::AdvanceFrame(TimeSpan::FromSeconds(static_cast<double>(dt)));

    detail::SafeCall(nullptr, [] { Input::BeginFrame(); });
    detail::SafeCall(nullptr, [] { SceneManager::AdvanceAsyncLoads(); });
    Raise(FramePhase::FrameBegin);
    rt.FlushStarts();

    // Fixed steps catch up with game time, at most maximumDeltaTime per frame.
    loop.fixedAccumulator += std::min<double>(t.deltaTime, t.maximumDeltaTime);
    const double step = t.fixedDeltaTime;
    // From an empty remainder, 0.05 s of game time with a step of 0.02 runs two steps and leaves
    // 0.01 for the next frame. The 1e-9 lets a step run when rounding leaves the sum a hair short.
    while (loop.fixedAccumulator + 1e-9 >= step) {
        loop.fixedAccumulator -= step;
        t.fixedTime += step;
        t.fixedUnscaledTime += step;
        t.inFixedStep = true;
        ForEachTicking([](MonoBehaviour& b) { ObjectAccess::FixedUpdate(b); });
        // The physics step: bodies move, trigger pairs are found, then their events are delivered.
        detail::PhysicsWorld::Get().Step(static_cast<float>(step));
        Raise(FramePhase::FixedStep);
        t.inFixedStep = false;
        ++rt.fixedStepCounter;
        Routines::RunPhase(Routines::Phase::FixedUpdate);
    }
    // That tolerance can take the remainder just below zero; the deficit is not carried over.
    if (loop.fixedAccumulator < 0.0) loop.fixedAccumulator = 0.0;

    // Flushed again so that behaviours enabled during the fixed steps get their Start before
    // Update.
    rt.FlushStarts();
    detail::RouteUIEvents();
    Raise(FramePhase::PreUpdate);
    ForEachTicking([](MonoBehaviour& b) { ObjectAccess::Update(b); });
    Routines::RunPhase(Routines::Phase::Update);
    detail::StepTweens();
    detail::StepPresentation();
    ForEachTicking([](MonoBehaviour& b) { ObjectAccess::LateUpdate(b); });
    Raise(FramePhase::PostLateUpdate);
    detail::UpdateCanvases();
    detail::RenderFrame();

    rt.inEndOfFramePhase = true;
    Routines::RunPhase(Routines::Phase::EndOfFrame);
    rt.inEndOfFramePhase = false;

    rt.ProcessDestroyQueue();
    detail::SafeCall(nullptr, [] { SceneManager::ProcessPendingLoads(); });
    CompactBehaviours();
    Raise(FramePhase::FrameEnd);
    loop.inFrame = false;
}

void EngineLoop::Run(float seconds, float dt)
{
    if (!(dt > 0.0f)) dt = 1.0f / 60.0f;
    double end = Time::realtimeSinceStartupAsDouble() + seconds;
    do {
        Step(dt);
    } while (Time::realtimeSinceStartupAsDouble() + 1e-9 < end);
}

void EngineLoop::Reset()
{
    // Scenes are torn down before the systems below are reset, so that whatever OnDestroy handlers
    // leave in those systems is cleared too.
    SceneManager::Reset();
    Runtime::Get().Reset();
    detail::PhysicsWorld::Get().Reset();
    Resources::Reset();
    Input::Reset();
    Screen::Reset();
    Application::Reset();
    JavaStandIn::Reset();
    detail::ResetPresentation();
    detail::ResetRenderState();
    detail::ResetUI();
    L().fixedAccumulator = 0.0;
    Time::Reset();
    // Last, so that no tween made by an OnDestroy above outlives the reset.
    detail::KillAllTweens();
}

} // namespace Engine
