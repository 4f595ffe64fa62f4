#pragma once
// ParticleSystemPlayHelper: the road's switch for effects, and a component that plays an effect
// whenever its object is enabled.
//   PlayFx(effect, true)   shows the effect's object when hidden, clears and plays it;
//   PlayFx(effect, false)  hides the object when shown, stops and clears the effect.
//   PlayFx(object, ...)    the same on the object's particle system (nothing without one): the
//                          object is shown before playing and hidden after stopping.
// The component (playTrigger Enable) plays `fx`, or the particle system on its own object when
// `fx` is not set (looked up once), each time it is enabled.
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/reflection/Enum.h"

#include <cstdint>

namespace Engine {
class GameObject;
class ParticleSystem;
} // namespace Engine

class ParticleSystemPlayHelper : public Engine::Cloneable<ParticleSystemPlayHelper, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(ParticleSystemPlayHelper)
    ZANDREL_NESTED_ENUM(PlayTrigger, int32_t, (Enable, 0))

    // Settings.
    PlayTrigger playTrigger = PlayTrigger::Enable;
    Engine::Ref<Engine::ParticleSystem> fx;

    static void PlayFx(const Engine::Ref<Engine::ParticleSystem>& fx, bool play);
    static void PlayFx(const Engine::Ref<Engine::GameObject>& fx, bool play);

protected:
    void OnEnable() override;

private:
    bool lookedUp = false;
};
