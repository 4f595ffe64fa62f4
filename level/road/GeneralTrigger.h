#pragma once
// GeneralTrigger: a road trigger zone fired once by the player car (by a contact with an object
// tagged "Player", or by the spawner at its point's triggerDistance): plays an animator state or
// trigger with its effect, or changes the sky. ActiveInstance re-arms it.
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/animation/Animator.h"
#include "engine/reflection/Enum.h"
#include "engine/render/ParticleSystem.h"
#include "level/road/ITriggeredGameElement.h"

#include <cstdint>
#include <string>

namespace Engine {
class Collider;
} // namespace Engine

class GeneralTrigger : public Engine::Cloneable<GeneralTrigger, Engine::MonoBehaviour>, public ITriggeredGameElement {
public:
    ZANDREL_OBJECT(GeneralTrigger)
    ZANDREL_NESTED_ENUM(TriggerType, int32_t,
                        (GoalZone, 0)(BossZone, 1)(AnimationTrigger, 2)(ChangeSkyBox, 3)(Animation, 4)(FPSMode, 5))

    TriggerType triggerType = TriggerType::GoalZone;
    std::string skyBoxName;
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::ParticleSystem> animationFx;
    Engine::Ref<Engine::ParticleSystem> triggeredFx;
    Engine::Ref<Engine::GameObject> trigger;
    std::string animationName;
    bool triggered = false;

    Engine::Ref<Engine::GameObject> Trigger() const override { return trigger; }
    Engine::Ref<Engine::GameObject> Object() const override;
    void OnTriggered() override;
    void PlayFx();
    void ActiveInstance();
    void DeActiveInstance() {}

protected:
    void Start() override;
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    Engine::Ref<Engine::Animator> FindAnimator();
};
