#pragma once
// ParticleSmoothStop: an effect that stops smoothly. Stop ends the emission and lets the live
// particles die out for scheduleTime seconds of game time before the object is switched off
// (then SmoothStopCallBack runs); Play shows the object and starts the effect afresh, cancelling a
// pending stop. With enableDelay, Play only cancels the pending stop and starts the effect
// delayTime seconds of game time later (DelayPlay); that delayed start runs even while the object
// is inactive and is not cancelled by a Stop. Stop on an inactive object does nothing.
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <functional>

namespace Engine {
class ParticleSystem;
}

class ParticleSmoothStop : public Engine::Cloneable<ParticleSmoothStop, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(ParticleSmoothStop)

    ParticleSmoothStop() = default;
    // A copy takes the settings; the callback and the pending waits stay with the original.
    ParticleSmoothStop(const ParticleSmoothStop& other)
        : Cloneable(other), fx(other.fx), scheduleTime(other.scheduleTime), enableDelay(other.enableDelay),
          delayTime(other.delayTime)
    {
    }

    // Settings.
    Engine::Ref<Engine::ParticleSystem> fx;
    // Seconds the particles live on after a stop.
    float scheduleTime = 1.0f;
    bool enableDelay = false;
    float delayTime = 0.0f;
    // Invoked when a smooth stop has switched the object off.
    std::function<void()> SmoothStopCallBack;

    void Play();
    void Stop();
    void DelayPlay();

    // Whether a stop is dying out.
    bool StopPending() const { return stopPending; }

private:
    Engine::Routine StopAfter(float seconds);
    Engine::Routine PlayAfter(float seconds, Engine::Ref<ParticleSmoothStop> self);
    void CancelPendingStop();

    bool stopPending = false;
};
