#pragma once
// ParticleHelper: starts an effect afresh (active, cleared, playing with its children) or stops it
// (inactive, cleared, emission stopped). A missing effect, or an object without a particle
// system, is left alone.
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/render/ParticleSystem.h"

class ParticleHelper {
public:
    static void PlayFx(const Engine::Ref<Engine::ParticleSystem>& fx);
    static void StopFx(const Engine::Ref<Engine::ParticleSystem>& fx);
    static void PlayFx(const Engine::Ref<Engine::GameObject>& fx);
    static void StopFx(const Engine::Ref<Engine::GameObject>& fx);
};
