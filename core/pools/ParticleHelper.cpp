#include "core/pools/ParticleHelper.h"

void ParticleHelper::PlayFx(const Engine::Ref<Engine::ParticleSystem>& fx)
{
    if (!fx) return;
    fx->gameObject().SetActive(true);
    if (!fx) return;
    fx->Clear(true);
    fx->Play(true);
}

void ParticleHelper::StopFx(const Engine::Ref<Engine::ParticleSystem>& fx)
{
    if (!fx) return;
    fx->gameObject().SetActive(false);
    if (!fx) return;
    fx->Clear(true);
    fx->Stop(true, Engine::ParticleSystemStopBehavior::StopEmitting);
}

void ParticleHelper::PlayFx(const Engine::Ref<Engine::GameObject>& fx)
{
    if (fx) PlayFx(fx->GetComponent<Engine::ParticleSystem>());
}

void ParticleHelper::StopFx(const Engine::Ref<Engine::GameObject>& fx)
{
    if (fx) StopFx(fx->GetComponent<Engine::ParticleSystem>());
}
