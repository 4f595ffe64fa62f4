/*
 * Models particle effects purely as a list of ages plus a play state, a cycle time and a
 * fractional emission carry. The public calls fan out through ForTree to a per-system counterpart
 * that does the state change. Time enters through Advance, either from StepParticleSystems for
 * systems that are enabled and playing, or from Simulate in one large step. Advance ages and
 * removes particles before it emits new ones, then settles whether the system is still emitting,
 * running out or stopped.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/Time.h"
#include "engine/detail/Runtime.h"
#include "engine/reflection/Type.h"
#include "engine/render/detail/Registry.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// The systems on active objects, in activation order.
detail::RefList<ParticleSystem>& Registry()
{
    // The list is held by a pointer that is not deleted, so it stays usable while other statics
    // are being destroyed.
    static auto* systems = new detail::RefList<ParticleSystem>();
    return *systems;
}
} // namespace

// Only settings are copied. State, time and particles keep their defaults, so a copy begins
// stopped and empty even when its source is playing.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Cloneable<ParticleSystem, Component>(other), duration_(other.duration_), loop_(other.loop_),
      playOnAwake_(other.playOnAwake_), startLifetime_(other.startLifetime_), rateOverTime_(other.rateOverTime_),
      maxParticles_(other.maxParticles_)
{
}

template <typename F> void ParticleSystem::ForTree(bool withChildren, F&& f)
{
    if (!withChildren) {
        f(*this);
        return;
    }
    for (const auto& ps : gameObject().GetComponentsInChildren<ParticleSystem>(true))
        if (ParticleSystem* p = ps.Get()) f(*p);
}

void ParticleSystem::Play(bool withChildren)
{
    ForTree(withChildren, [](ParticleSystem& p) { p.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior stopBehavior)
{
    ForTree(withChildren, [&](ParticleSystem& p) { p.StopSelf(stopBehavior); });
}

void ParticleSystem::Clear(bool withChildren)
{
    ForTree(withChildren, [](ParticleSystem& p) { p.ClearSelf(); });
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart)
{
    ForTree(withChildren, [&](ParticleSystem& p) { p.SimulateSelf(t, restart); });
}

bool ParticleSystem::IsAlive(bool withChildren) const
{
    auto alive = [](const ParticleSystem& p) {
        // A paused system without particles still counts as alive if it was emitting when Simulate
        // paused it.
        return p.state_ == State::Playing || !p.ages_.empty() || (p.state_ == State::Paused && p.emittingWhenPaused_);
    };
    if (!withChildren) return alive(*this);
    for (const auto& ps : gameObject().GetComponentsInChildren<ParticleSystem>(true))
        if (ps && alive(*ps)) return true;
    return false;
}

void ParticleSystem::PlaySelf()
{
    if (!gameObject().activeInHierarchy()) return;
    if (state_ == State::Playing) return;
    // Resuming from a pause keeps time and carry; any other start begins a new cycle. Particles
    // still ageing out from an earlier run are kept.
    if (state_ != State::Paused) {
        time_ = 0.0f;
        emitCarry_ = 0.0f;
    }
    state_ = State::Playing;
}

void ParticleSystem::StopSelf(ParticleSystemStopBehavior behavior)
{
    time_ = 0.0f;
    emitCarry_ = 0.0f;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ages_.clear();
    // With no particles left there is nothing to wait for, so the Stopping phase is skipped.
    state_ = ages_.empty() ? State::Stopped : State::Stopping;
}

void ParticleSystem::ClearSelf()
{
    ages_.clear();
    // Stopping lasts only as long as there are particles, so clearing them ends it; a playing or
    // paused system keeps its state.
    if (state_ == State::Stopping) state_ = State::Stopped;
}

void ParticleSystem::SimulateSelf(float t, bool restart)
{
    if (restart) {
        ages_.clear();
        time_ = 0.0f;
        emitCarry_ = 0.0f;
    }
    // A stopped system counts as emitting here, so Simulate starts it even without restart. A
    // paused one continues as it was before the pause.
    bool emitting = restart || state_ == State::Playing || state_ == State::Stopped ||
                    (state_ == State::Paused && emittingWhenPaused_);
    state_ = emitting ? State::Playing : State::Stopping;
    if (t > 0.0f) Advance(t);
    if (state_ == State::Stopping && ages_.empty()) state_ = State::Stopped;
    if (state_ != State::Stopped) {
        // Remembered because Paused alone does not tell an emitting system from one that was
        // running out; Advance may have just ended a one-shot.
        emittingWhenPaused_ = state_ == State::Playing;
        state_ = State::Paused;
    }
}

void ParticleSystem::Advance(float dt)
{
    // Written as a negated test so that NaN is rejected along with zero and negative steps.
    if (!(dt > 0.0f)) return;
    for (float& a : ages_) a += dt;
    std::erase_if(ages_, [&](float a) { return a >= startLifetime_; });

    if (state_ == State::Playing) {
        float emitTime = dt;
        // A one-shot emits only for what is left of its duration: at time 4.9 of 5, a step of 0.25
        // emits for 0.1 seconds.
        if (!loop_) emitTime = std::clamp(duration_ - time_, 0.0f, dt);
        if (loop_ && duration_ > 0.0f)
            time_ = std::fmod(time_ + dt, duration_);
        else
            time_ = std::min(time_ + dt, std::max(duration_, 0.0f));
        // The j-th particle of this step is born at (j - carry) / rate seconds into it; those
        // that would already have died are not kept.
        if (rateOverTime_ > 0.0f && emitTime > 0.0f) {
            // The carry keeps the rate exact across steps. At 10 per second, a step of 0.25 from
            // carry 0 gives 2.5: two particles, aged 0.15 and 0.05 at its end, and carry 0.5. The
            // next such step totals 3. The upper limit on the total keeps the integer conversion
            // in range.
            const double rate = rateOverTime_;
            const double carry = emitCarry_;
            const double total = std::min(carry + rate * emitTime, 1e12);
            const int64_t count = static_cast<int64_t>(std::floor(total));
            emitCarry_ = static_cast<float>(total - static_cast<double>(count));
            int64_t first = 1;
            // Skips births that would be dead by the end of a long step. With lifetime 5, rate 10
            // and a step of 60, the loop starts at 551 instead of 1 and adds 50 particles. Births
            // beyond maxParticles are lost, not postponed.
            if (dt > startLifetime_)
                first =
                    std::max<int64_t>(1, static_cast<int64_t>(std::floor(carry + rate * (dt - startLifetime_))) + 1);
            for (int64_t j = first; j <= count && static_cast<int32_t>(ages_.size()) < maxParticles_; ++j) {
                float age = dt - static_cast<float>((static_cast<double>(j) - carry) / rate);
                if (age < startLifetime_) ages_.push_back(std::max(age, 0.0f));
            }
        }
        if (!loop_ && time_ >= duration_) state_ = State::Stopping;
    }
    if (state_ == State::Stopping && ages_.empty()) state_ = State::Stopped;
}

void ParticleSystem::OnEnable()
{
    Registry().Add(this);
    if (playOnAwake_) PlaySelf();
}

void ParticleSystem::OnDisable()
{
    Registry().Remove(this);
    // Emptied here because a system outside the registry is no longer stepped, and its particles
    // would otherwise stay at their current age.
    ages_.clear();
    time_ = 0.0f;
    emitCarry_ = 0.0f;
    state_ = State::Stopped;
}

namespace detail {

void StepParticleSystems()
{
    const float dt = Time::deltaTime();
    for (const Ref<ParticleSystem>& r : Registry().Live()) {
        ParticleSystem* p = r.Get();
        // Includes systems that are running out, whose particles must still age; paused ones are
        // passed over until Play.
        if (!p || p->IsDestroyed() || !p->isPlaying() || !p->gameObject().activeInHierarchy()) continue;
        SafeCall(p, [&] { p->Advance(dt); });
    }
}

} // namespace detail

// Run state is registered with a getter only; the settings also get their setter.
ZANDREL_REFLECT(ParticleSystem, Component)
{
    prop("isPlaying", &ParticleSystem::isPlaying);
    prop("isEmitting", &ParticleSystem::isEmitting);
    prop("isPaused", &ParticleSystem::isPaused);
    prop("time", &ParticleSystem::time);
    setting("duration", &ParticleSystem::duration, &ParticleSystem::SetDuration);
    setting("loop", &ParticleSystem::loop, &ParticleSystem::SetLoop);
    setting("playOnAwake", &ParticleSystem::playOnAwake, &ParticleSystem::SetPlayOnAwake);
    setting("startLifetime", &ParticleSystem::startLifetime, &ParticleSystem::SetStartLifetime);
    setting("rateOverTime", &ParticleSystem::rateOverTime, &ParticleSystem::SetRateOverTime);
    setting("maxParticles", &ParticleSystem::maxParticles, &ParticleSystem::SetMaxParticles);
    prop("particleCount", &ParticleSystem::particleCount);
}

} // namespace Engine
