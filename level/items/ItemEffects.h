#pragma once
// The item effect kinds besides the shield (ShieldEffect.h):
//   SprintEffect            the car's invincible speed-up: holds PowerUpSprint in the car's sprint
//                           flags while any sprint of its fixed type runs; camera cues at 2 s and
//                           the flicker invincibility at 1.4 s before the end; merges.
//   AttributeModifierEffect raises attribute atributeID of the car's store by 1 while it runs (once
//                           for all overlapping effects of one fixed type); merges.
//   MagnetEffect            a trigger volume that follows the car and pulls pickups tagged
//                           "Collectable" to it; merges.
//   ReviveSprintEffect      a plain timed effect.
// A merge never shortens a running effect: its timer becomes the larger of the time left and the
// new start's duration.
#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "level/items/BaseEffect.h"

#include <vector>

namespace Engine {
class Collider;
class Transform;
} // namespace Engine
class CollectableItem;

class SprintEffect : public Engine::Cloneable<SprintEffect, BaseEffect>, public IEffectCombinable {
public:
    ZANDREL_OBJECT(SprintEffect)

    static constexpr float ResetCameraTime = 2.0f;
    static constexpr float FlickTime = 1.4f;
    static constexpr const char* RushAudio = "Rush";

    bool sprintEffectFlag = false;
    bool sprintFlickFlag = false;

    void OnAddEffect() override;
    void OnUpdate() override;
    bool CombineEffect(BaseEffect& other) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void StartCues();
};

class AttributeModifierEffect : public Engine::Cloneable<AttributeModifierEffect, BaseEffect>,
                                public IEffectCombinable {
public:
    ZANDREL_OBJECT(AttributeModifierEffect)

    std::string atributeID;

    void OnAddEffect() override;
    void OnRemoveEffect() override;
    bool CombineEffect(BaseEffect& other) override;
};

class MagnetEffect : public Engine::Cloneable<MagnetEffect, BaseEffect>, public IEffectCombinable {
public:
    ZANDREL_OBJECT(MagnetEffect)

    struct TargetItemUnit {
        Engine::Ref<Engine::Transform> target;
        Engine::Ref<CollectableItem> item;
        float speed = 0.0f;
        float timeMoved = 0.0f;
    };

    MagnetEffect() = default;
    // A copy takes the settings; its targets start empty.
    MagnetEffect(const MagnetEffect& other);

    float acceleration = 2.0f;
    Engine::Vector3 offset;
    float maxMoveTime = 2.0f;

    std::vector<TargetItemUnit> movingTargets;
    std::vector<TargetItemUnit> pendingList;
    Engine::Ref<Engine::Transform> destination;
    bool disabled = false;

    void ResetData() override;
    void OnUpdate() override;
    void OnRemoveEffect() override;
    bool CombineEffect(BaseEffect& other) override;

protected:
    void Awake() override;
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    void SetTriggerEnabled(bool enabled);
    void MoveTargets();
};

class ReviveSprintEffect : public Engine::Cloneable<ReviveSprintEffect, BaseEffect> {
public:
    ZANDREL_OBJECT(ReviveSprintEffect)
};
