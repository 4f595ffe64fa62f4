/*
 * Pairs a stop that hides the object after a wait with a start that withdraws that wait. The stop
 * wait runs on this behaviour, so StopAllCoroutines ends it. The delayed start runs through
 * Routines on the object and is left alone by that call.
 */
#include "level/render/ParticleSmoothStop.h"

#include "engine/GameObject.h"
#include "engine/reflection/Type.h"
#include "engine/render/ParticleSystem.h"

ZANDREL_REFLECT(ParticleSmoothStop, Engine::MonoBehaviour)
{
    setting("fx", &ParticleSmoothStop::fx);
    setting("scheduleTime", &ParticleSmoothStop::scheduleTime);
    setting("enableDelay", &ParticleSmoothStop::enableDelay);
    setting("delayTime", &ParticleSmoothStop::delayTime);
    method("Play", &ParticleSmoothStop::Play);
    method("Stop", &ParticleSmoothStop::Stop);
    method("DelayPlay", &ParticleSmoothStop::DelayPlay);
}

void ParticleSmoothStop::CancelPendingStop()
{
    StopAllCoroutines();
    stopPending = false;
}

void ParticleSmoothStop::Play()
{
    if (enableDelay) {
        CancelPendingStop();
        // Owned by the object, not this behaviour, so that it also runs while the object is hidden.
        Engine::Routines::Start(PlayAfter(delayTime, Engine::Ref<ParticleSmoothStop>(this)), &gameObject());
        return;
    }
    DelayPlay();
    CancelPendingStop();
}

void ParticleSmoothStop::DelayPlay()
{
    gameObject().SetActive(true);
    if (!fx) return;
    fx->Clear(true);
    fx->Play(true);
}

void ParticleSmoothStop::Stop()
{
    // Hidden (itself or by a parent): nothing dies out, nothing to call back.
    if (!gameObject().activeInHierarchy()) return;
    // A second Stop restarts the countdown: with scheduleTime 1, stops at 0 s and 0.6 s hide the
    // object at about 1.6 s.
    CancelPendingStop();
    if (fx) fx->Stop(true, Engine::ParticleSystemStopBehavior::StopEmitting);
    stopPending = true;
    StartCoroutine(StopAfter(scheduleTime));
}

Engine::Routine ParticleSmoothStop::StopAfter(float seconds)
{
    co_yield Engine::WaitForSeconds(seconds);
    // Cleared first, so code run by the hiding or by the callback already sees StopPending as
    // false.
    stopPending = false;
    gameObject().SetActive(false);
    if (SmoothStopCallBack) SmoothStopCallBack();
}

Engine::Routine ParticleSmoothStop::PlayAfter(float seconds, Engine::Ref<ParticleSmoothStop> self)
{
    co_yield Engine::WaitForSeconds(seconds);
    // The behaviour may be destroyed during the wait, so the reference is tested before use.
    if (self) self->DelayPlay();
}
