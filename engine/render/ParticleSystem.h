#pragma once
// ParticleSystem: an effect as state, headless. It counts live particles (emitted at
// `rateOverTime` per second while emitting, each living `startLifetime` seconds); nothing moves
// or draws. See engine/README.md, "Particles", for the rules; in short:
//  - playing: emitting, `time` runs over `duration` (wrapping when `loop`; a one-shot stops
//    emitting at its end); stopping: no longer emitting, live particles age out, `isPlaying`
//    stays true until the last is gone; stopped; paused (after Simulate).
//  - `playOnAwake`: plays each time the component becomes enabled and active; deactivation stops
//    and clears it.
//  - The frame loop advances playing systems by the scaled frame time (presentation step).
//  - `withChildren` reaches the particle systems of the child objects too.
#include "engine/Component.h"

#include <cstdint>
#include <vector>

namespace Engine {

namespace detail {
// Advances every playing particle system by the scaled frame time; called by the frame loop.
void StepParticleSystems();
} // namespace detail

ZANDREL_ENUM(ParticleSystemStopBehavior, int32_t, (StopEmittingAndClear, 0)(StopEmitting, 1))

class ParticleSystem : public Cloneable<ParticleSystem, Component> {
public:
    ZANDREL_OBJECT(ParticleSystem)
    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& other);

    // Settings. Seconds of one emission cycle (5).
    float duration() const { return duration_; }
    void SetDuration(float seconds) { duration_ = seconds; }
    bool loop() const { return loop_; }
    void SetLoop(bool value) { loop_ = value; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool value) { playOnAwake_ = value; }
    // Seconds each particle lives (5).
    float startLifetime() const { return startLifetime_; }
    void SetStartLifetime(float seconds) { startLifetime_ = seconds; }
    // Particles per second while emitting (10).
    float rateOverTime() const { return rateOverTime_; }
    void SetRateOverTime(float rate) { rateOverTime_ = rate; }
    int32_t maxParticles() const { return maxParticles_; }
    void SetMaxParticles(int32_t count) { maxParticles_ = count; }

    // Starts (or resumes) emitting from time 0; a playing system goes on. Nothing on an
    // inactive object.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior stopBehavior = ParticleSystemStopBehavior::StopEmitting);
    // Removes the live particles; emission state and time stay.
    void Clear(bool withChildren = true);
    // Advances by t seconds at once (from time 0 with no particles when restart), then pauses.
    void Simulate(float t, bool withChildren = true, bool restart = true);

    bool isPlaying() const { return state_ == State::Playing || state_ == State::Stopping; }
    bool isEmitting() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    // Seconds into the current cycle.
    float time() const { return time_; }
    int32_t particleCount() const { return static_cast<int32_t>(ages_.size()); }
    // Whether it still emits or has live particles (with children: any of them).
    bool IsAlive(bool withChildren = true) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class State { Stopped, Playing, Stopping, Paused };
    friend void detail::StepParticleSystems();

    template <typename F> void ForTree(bool withChildren, F&& f);
    void PlaySelf();
    void StopSelf(ParticleSystemStopBehavior behavior);
    void ClearSelf();
    void SimulateSelf(float t, bool restart);
    // Ages the particles and emits for dt seconds.
    void Advance(float dt);

    float duration_ = 5.0f;
    bool loop_ = true;
    bool playOnAwake_ = true;
    float startLifetime_ = 5.0f;
    float rateOverTime_ = 10.0f;
    int32_t maxParticles_ = 1000;
    State state_ = State::Stopped;
    bool emittingWhenPaused_ = false;
    float time_ = 0.0f;
    float emitCarry_ = 0.0f;
    std::vector<float> ages_;
};

} // namespace Engine
