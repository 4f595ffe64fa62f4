#pragma once
// The named camera effects that CameraEffectManager starts. Each moves the manager's camera pivot
// (or its parent, or the camera under it) from the pose it had at the start; fields are scene
// settings unless an argument record of the effect's own kind sets them (a record of another kind
// is ignored). t is the elapsed fraction of the effect's duration.
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "level/camera/CameraEffectManager.h"

// Fades the first camera under the pivot to targetFov, holds, and fades back to the manager's
// originalFov. Between the fades the field of view is left as the last fade-in step set it.
class CameraFovEffect : public Engine::Cloneable<CameraFovEffect, BaseCameraEffect> {
public:
    ZANDREL_OBJECT(CameraFovEffect)

    struct FovEffectArgs : CameraEffectManager::CameraEffectArgs {
        float targetFov = 60.0f;
        float fadeInDuration = 0.0f;
        float fadeOutDuration = 0.0f;
        float duration = 0.0f; // the hold
    };

    float targetFov = 60.0f;
    float fadeInDuration = 0.0f;
    float fadeOutDuration = 0.0f;
    float holdDuration = 0.0f;
    Engine::Ref<Engine::Camera> mainCamera;
    float originalFov = 60.0f;

    void ApplyCameraEffectArgs(const CameraEffectManager::CameraEffectArgs* args) override;
    void EffectOnEnable() override;
    void EffectOnLateUpdate() override;
    void EffectOnDisable() override;
};

// Plays its particle system while it runs.
class CameraParticleEffect : public Engine::Cloneable<CameraParticleEffect, BaseCameraEffect> {
public:
    ZANDREL_OBJECT(CameraParticleEffect)

    Engine::Ref<Engine::ParticleSystem> particle;

    void EffectOnEnable() override;
    void EffectOnDisable() override;
};

// Turns the pivot's parent about the vertical axis by totalAngle over the duration (the angle is
// negated unless the record asks for revert).
class CameraRotateAroundEffect : public Engine::Cloneable<CameraRotateAroundEffect, BaseCameraEffect> {
public:
    ZANDREL_OBJECT(CameraRotateAroundEffect)

    struct RotateAroundArgs : CameraEffectManager::CameraEffectArgs {
        float duration = 0.0f;
        float totalAngle = 0.0f;
        bool revert = false;
    };

    float totalAngle = 0.0f;
    Engine::Quaternion startRotation;

    void ApplyCameraEffectArgs(const CameraEffectManager::CameraEffectArgs* args) override;
    void EffectOnEnable() override;
    void EffectOnLateUpdate() override;
};

// Swings the pivot to targetPosition / targetRotation; its x follows the player car (clamped to
// +-horizontalOffset) unless disableHorizontalAlign. Ending with enableAutoResume starts the
// manager's pivot return.
class CameraRotateEffect : public Engine::Cloneable<CameraRotateEffect, BaseCameraEffect> {
public:
    ZANDREL_OBJECT(CameraRotateEffect)

    struct RotateCameraArgs : CameraEffectManager::CameraEffectArgs {
        bool disableHorizontalAlign = false;
        Engine::Vector3 targetPosition;
        Engine::Vector3 targetRotation; // Euler angles
        float horizontalOffset = 0.0f;
        float duration = 0.0f;
        bool enableAutoResume = false;
    };

    bool disableHorizontalAlign = false;
    Engine::Vector3 targetPosition;
    Engine::Vector3 targetRotation;
    float horizontalOffset = 0.0f;
    bool enableAutoResume = false;
    Engine::Vector3 startPosition;
    Engine::Quaternion startRotation;

    void ResetCamera() override;
    void ApplyCameraEffectArgs(const CameraEffectManager::CameraEffectArgs* args) override;
    void EffectOnEnable() override;
    void EffectOnLateUpdate() override;
    void EffectOnDisable() override;
};

// Moves the pivot toward a target object (plus offset) in the world and turns it to targetRotation.
class FocusTargetEffect : public Engine::Cloneable<FocusTargetEffect, BaseCameraEffect> {
public:
    ZANDREL_OBJECT(FocusTargetEffect)

    struct FocusTargetArgs : CameraEffectManager::CameraEffectArgs {
        Engine::Vector3 targetRotation;
        Engine::Vector3 offset;
        Engine::Ref<Engine::GameObject> target;
        float duration = 0.0f;
    };

    Engine::Vector3 targetRotation;
    Engine::Vector3 offset;
    Engine::Ref<Engine::GameObject> target;
    Engine::Vector3 startPosition;
    Engine::Quaternion startRotation;

    void ApplyCameraEffectArgs(const CameraEffectManager::CameraEffectArgs* args) override;
    void EffectOnEnable() override;
    void EffectOnLateUpdate() override;
};

// Moves the pivot to a world position and turns it to targetRotation; ends exactly there.
class MoveToTargetEffect : public Engine::Cloneable<MoveToTargetEffect, BaseCameraEffect> {
public:
    ZANDREL_OBJECT(MoveToTargetEffect)

    struct MoveToTargetTargetArgs : CameraEffectManager::CameraEffectArgs {
        Engine::Vector3 targetRotation;
        Engine::Vector3 targetPosition;
        float duration = 0.0f;
    };

    Engine::Vector3 targetRotation;
    Engine::Vector3 targetPosition;
    Engine::Vector3 startPosition;
    Engine::Quaternion startRotation;

    void ApplyCameraEffectArgs(const CameraEffectManager::CameraEffectArgs* args) override;
    void EffectOnEnable() override;
    void EffectOnLateUpdate() override;
    void EffectOnDisable() override;
};

// Shakes the pivot about its start position by random points of the engine's seeded source,
// fading out with needAttenuation; its timer runs a second time on unscaled time.
class ShakeCameraController : public Engine::Cloneable<ShakeCameraController, BaseCameraEffect> {
public:
    ZANDREL_OBJECT(ShakeCameraController)

    bool needAttenuation = false;
    float factor = 0.1f;
    Engine::Vector3 startPosition;

    void EffectOnEnable() override;
    void EffectOnLateUpdate() override;
    void EffectOnDisable() override;
};
