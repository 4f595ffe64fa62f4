#pragma once
// ParticleDestroyer: an effect that recycles itself. Every enabling starts a new wait of `duration`
// seconds (real time with realTime, else game time); at its end the effect leaves the scene: with
// onlyDisable it moves under parentNode (when set) and is deactivated, otherwise it goes back to
// the road spawner's pool (deactivated when there is no spawner). Kill does it at once.
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace Engine {
class Transform;
}

class ParticleDestroyer : public Engine::Cloneable<ParticleDestroyer, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(ParticleDestroyer)

    ParticleDestroyer() = default;
    ParticleDestroyer(const ParticleDestroyer& other)
        : Cloneable(other), duration(other.duration), onlyDisable(other.onlyDisable), realTime(other.realTime),
          parentNode(other.parentNode)
    {
    }

    // Settings.
    float duration = 1.0f;
    bool onlyDisable = false;
    bool realTime = false;
    Engine::Ref<Engine::Transform> parentNode;

    void Kill();
    bool Waiting() const { return static_cast<bool>(waitRoutine); }

protected:
    void OnEnable() override;

private:
    Engine::Routine WaitAndDispose();
    void Dispose();

    Engine::Coroutine waitRoutine;
};
