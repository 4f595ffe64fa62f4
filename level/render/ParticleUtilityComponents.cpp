/*
 * Starts or clears effects from OnEnable, and steps one kind of effect by real time in Update.
 */
#include "level/render/ParticleUtilityComponents.h"

#include "core/pools/ParticleHelper.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/reflection/Type.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

ZANDREL_REFLECT(ParticleSystemDelayEnable, Engine::MonoBehaviour)
{
    setting("duration", &ParticleSystemDelayEnable::duration);
    setting("fx", &ParticleSystemDelayEnable::fx);
}
ZANDREL_REFLECT(UnScaleTimeParticale, Engine::MonoBehaviour)
{
    setting("particle", &UnScaleTimeParticale::particle);
}
ZANDREL_REFLECT(ClearParticleTail, Engine::MonoBehaviour)
{
    setting("fx", &ClearParticleTail::fx);
}
ZANDREL_REFLECT(ClearTrailRendererTail, Engine::MonoBehaviour)
{
    setting("renderer", &ClearTrailRendererTail::renderer);
}

void ParticleSystemDelayEnable::OnEnable()
{
    StartCoroutine(DelayPlay());
}

Engine::Routine ParticleSystemDelayEnable::DelayPlay()
{
    co_yield Engine::WaitForSeconds(duration);
    ParticleHelper::PlayFx(fx);
}

void UnScaleTimeParticale::OnEnable()
{
    // Keeps the time spent disabled out of the first step; otherwise an effect switched off for 10
    // s would jump 10 s ahead.
    lastTime = Engine::Time::realtimeSinceStartupAsDouble();
}

void UnScaleTimeParticale::Update()
{
    const double now = Engine::Time::realtimeSinceStartupAsDouble();
    // The subtraction is done in double and narrowed afterwards, so short steps stay exact after a
    // long run. The last argument, false, continues the simulation instead of restarting it.
    if (particle) particle->Simulate(static_cast<float>(now - lastTime), true, false);
    // Moves on without a particle too, so one assigned later does not receive the whole gap in one
    // step.
    lastTime = now;
}

void ClearParticleTail::OnEnable()
{
    if (fx) fx->Clear(true);
}

void ClearTrailRendererTail::OnEnable()
{
    if (renderer) renderer->Clear();
}
