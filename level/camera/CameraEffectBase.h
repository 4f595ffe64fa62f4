#pragma once
// CameraEffectBase: the engine component behind every camera effect the controller registers.
// An effect is idle while its object is inactive; OnAddEffect stores the camera (and the pivot
// handed through) and activates the object; OnRemoveEffect clears both, deactivates the object and
// then starts the follow-up effect named by `nextEffectName`, through the controller.
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/motion/Tween.h"
#include "level/camera/ICameraEffect.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
class Camera;
}

class CameraEffectBase : public Engine::MonoBehaviour, public ICameraEffect {
public:
    ZANDREL_OBJECT(CameraEffectBase)

    CameraEffectBase() = default;
    // A copy takes the scene settings; it holds no camera and no sequence of the original.
    CameraEffectBase(const CameraEffectBase& other)
        : MonoBehaviour(other), ICameraEffect(other), effecyPriority(other.effecyPriority),
          nextEffectName(other.nextEffectName)
    {
    }

    // Scene settings.
    CameraEffectPriority effecyPriority = CameraEffectPriority::Default;
    // The effect started when this one is removed; empty for none.
    std::string nextEffectName;

    // The camera and pivot given to the last OnAddEffect; cleared on removal.
    Engine::Ref<Engine::Camera> cacheCamera;
    Engine::Ref<Engine::GameObject> transmitPivotTrans;

    CameraEffectType EffectType() const override = 0;
    CameraEffectPriority EffectPriority() const override { return effecyPriority; }
    bool IsEffectActive() const override;
    void OnAddEffect(const Engine::Ref<Engine::Camera>& camera,
                     const Engine::Ref<Engine::GameObject>& transmitPivot) override;
    // Runs the base removal, then RemoveEffectOnComplate.
    void OnRemoveEffect() override;

protected:
    // Clears the camera and pivot and deactivates the object when it is active in the scene.
    void RemoveEffectBase();
    // Starts `nextEffectName` (no target) through the registered controller.
    void RemoveEffectOnComplate();

    // Easing helpers for the kinds: each moves the cached camera toward a target by factor t.
    void UpdateCameraSize(float targetSize, float t);
    void UpdateCameraPosition(Engine::Vector3 targetPos, float t);
    void UpdateCameraRotation(Engine::Vector3 targetAngle, float t);

    // Owns the sequence by this component and kills it at its first update after the effect has
    // stopped running (a later restart does not revive it).
    void KillWhenInactive(Engine::Sequence& sequence);

private:
    std::vector<std::pair<uint32_t, Engine::Sequence>> guardedSequences;
    uint32_t nextSequenceId = 0;
};
