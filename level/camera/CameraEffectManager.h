#pragma once
// CameraEffectManager: the level's main camera reference, its screen effects (particle systems
// near the camera, switched on and off by object name), a timed return of the camera pivot to the
// local pose it had when the scene started, and the named camera effects (BaseCameraEffect objects,
// started by object name with an argument record). Independent of CameraEffectController.
// A scene singleton: registered when created, cleared when disabled.
//
// A named effect runs while its object is active: it counts its time after all per-frame work
// (scaled or unscaled time as the manager says, standing still while the level is paused when
// checkPause is set), steps, and deactivates its object once its duration has passed. Leaving the
// active state, for whatever reason, runs its EffectOnDisable.
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"

#include <map>
#include <string>
#include <vector>

class BaseCameraEffect;

class CameraEffectManager : public Engine::Cloneable<CameraEffectManager, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(CameraEffectManager)

    static constexpr const char* FocusTargetEffect = "FocusTargetEffect";
    static constexpr const char* ShakeEffect = "ShakeCameraEffect";
    static constexpr const char* RotateEffect = "RotateCameraEffect";
    static constexpr const char* MoveToTargetEffect = "MoveToTargetEffect";
    static constexpr const char* FovEffect = "FovEffect";
    static constexpr const char* RotateAround = "RotateAround";
    static constexpr const char* SpeedLine = "Speedline";

    // The base of every argument record; a start with a disabled record does nothing.
    struct CameraEffectArgs {
        virtual ~CameraEffectArgs() = default;
        bool disabled = false;
    };

    CameraEffectManager() = default;
    // A copy takes the scene settings; its maps are built when it is created.
    CameraEffectManager(const CameraEffectManager& other);

    // Scene settings.
    bool checkPause = false;
    bool useScaledTime = true;
    float resumeTime = 0.5f;
    float originalFov = 60.0f;
    Engine::Ref<Engine::GameObject> cameraPivot;
    Engine::Ref<Engine::Camera> mainCamera;
    std::vector<Engine::Ref<Engine::GameObject>> effectItems;
    std::vector<Engine::Ref<Engine::ParticleSystem>> screenEffects;

    // Built when created, by object name.
    std::map<std::string, Engine::Ref<Engine::GameObject>> effectDic;
    std::map<std::string, Engine::Ref<Engine::ParticleSystem>> screenEffectDictionary;

    float timer = 0.0f;
    bool isResumingCamera = false;
    Engine::Vector3 origianalPosition;
    Engine::Quaternion originalRotation;
    Engine::Vector3 resumeStartPosition;
    Engine::Quaternion resumeStartRotation;

    // The registered manager, else the first in the scene; none is not an error (no log).
    static Engine::Ref<CameraEffectManager> GetInstance();

    // An empty or unknown name does nothing; otherwise the effect's object follows `enable` and
    // its particle system plays (enable) or stops.
    void StartScreenEffect(const std::string& name, bool enable);
    Engine::Ref<Engine::ParticleSystem> GetSpeedLine() const;

    // Starts the pivot return from the pivot's present local pose; CancelResumeCamera stops it.
    void StartResumeCamera();
    void CancelResumeCamera();
    // Every named effect stopped, then the start pose at once: pivot parent's rotation identity,
    // pivot's recorded pose, the main camera at originalFov with identity local pose.
    void ResumeCameraImmediately();
    void ForceApplyRotation(Engine::Vector3 eulerAngle);

    // Nothing for a disabled record or an unknown name; a null record keeps the effect's settings.
    void StartEffect(const std::string& name, const CameraEffectArgs* args = nullptr);
    void ReApplyEffectArgs(const std::string& name, const CameraEffectArgs* args);
    void StopEffect(const std::string& name);
    void StopAllEffect();
    // True for an unknown name or an effect whose object is inactive.
    bool CheckEffectEnd(const std::string& name) const;

    // Whether named effects stand still now (checkPause and a paused level).
    bool EffectsPaused() const;

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    BaseCameraEffect* EffectOf(const std::string& name) const;
};

// The base of the named effects. `duration` comes from the scene or the argument record; t in the
// kinds is timer / duration.
class BaseCameraEffect : public Engine::MonoBehaviour {
public:
    ZANDREL_OBJECT(BaseCameraEffect)

    float duration = 1.0f;
    Engine::Ref<Engine::GameObject> cameraPivot;
    Engine::Ref<CameraEffectManager> owner;
    bool isStartEffect = false;
    float timer = 0.0f;

    virtual void ResetCamera() {}
    virtual void ApplyCameraEffectArgs(const CameraEffectManager::CameraEffectArgs* args) { (void)args; }
    virtual void EffectOnEnable() {}
    virtual void EffectOnLateUpdate() {}
    virtual void EffectOnDisable() {}

    // timer 0, started, EffectOnEnable.
    void OnBeginEffect();

protected:
    void LateUpdate() override;
    void OnDisable() override;

    // The elapsed fraction of the duration (1 without a positive duration).
    float Progress() const;
    Engine::Transform* Pivot() const;
};
