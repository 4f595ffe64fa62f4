#pragma once
// Small effect components, each acting when its object is enabled:
//   ParticleSystemDelayEnable  waits `duration` seconds of game time, then shows and restarts `fx`;
//   UnScaleTimeParticale       runs `particle` (children too) on real time, so it plays on while
//                              the game's time scale is 0;
//   ClearParticleTail          clears the leftover particles of `fx`;
//   ClearTrailRendererTail     clears the trail of `renderer`.
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace Engine {
class GameObject;
class ParticleSystem;
class TrailRenderer;
} // namespace Engine

class ParticleSystemDelayEnable : public Engine::Cloneable<ParticleSystemDelayEnable, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(ParticleSystemDelayEnable)
    float duration = 0.0f;
    Engine::Ref<Engine::GameObject> fx;

protected:
    void OnEnable() override;

private:
    Engine::Routine DelayPlay();
};

class UnScaleTimeParticale : public Engine::Cloneable<UnScaleTimeParticale, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(UnScaleTimeParticale)
    Engine::Ref<Engine::ParticleSystem> particle;
    // Real time since start-up at the last step.
    double lastTime = 0.0;

protected:
    void OnEnable() override;
    void Update() override;
};

class ClearParticleTail : public Engine::Cloneable<ClearParticleTail, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(ClearParticleTail)
    Engine::Ref<Engine::ParticleSystem> fx;

protected:
    void OnEnable() override;
};

class ClearTrailRendererTail : public Engine::Cloneable<ClearTrailRendererTail, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(ClearTrailRendererTail)
    Engine::Ref<Engine::TrailRenderer> renderer;

protected:
    void OnEnable() override;
};
