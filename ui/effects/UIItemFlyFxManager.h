#pragma once
// UIItemFlyFxManager: plays the arrival explosions of the reward targets from the scene's particle
// pool and takes them back. A scene singleton (stored when created, cleared when disabled).
// UIFlyItemFxRecycle: on an explosion effect; each enabling (re)starts one wait of duration
// seconds (real time with realTime), after which the effect is deactivated (onlyDisable) and handed
// back to the manager. An effect handed back without a manager or pool is destroyed.
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"
#include "ui/effects/UIItemFlyManager.h"

class ParticlePool;

class UIItemFlyFxManager : public Engine::Cloneable<UIItemFlyFxManager, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(UIItemFlyFxManager)
    UIItemFlyFxManager() = default;
    UIItemFlyFxManager(const UIItemFlyFxManager& other);

    Engine::Ref<ParticlePool> particlePool;
    Engine::Ref<UIItemFlyManager> itemFlyManager;
    bool enableDebug = false;

    // The stored instance, else the first one in the scene; none logs
    // "Can not find UIItemFlyFxManager instance".
    static Engine::Ref<UIItemFlyFxManager> Instance();

    void PlayExplosionFx(UIItemFlyManager::TargetType targetType, const Engine::Ref<Engine::Transform>& fxParent,
                         Engine::Vector3 localPosition);
    void PlayExplosionFx(UIItemFlyManager::TargetType targetType, Engine::Vector3 worldPosition);
    void RecycleExplosionFx(const Engine::Ref<Engine::GameObject>& fx);

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    Engine::Ref<Engine::GameObject> TakeFx(UIItemFlyManager::TargetType targetType);
};

class UIFlyItemFxRecycle : public Engine::Cloneable<UIFlyItemFxRecycle, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(UIFlyItemFxRecycle)
    UIFlyItemFxRecycle() = default;
    UIFlyItemFxRecycle(const UIFlyItemFxRecycle& other);

    float duration = 0.0f;
    bool onlyDisable = false;
    bool realTime = false;

    // Restarts the wait (stopping a running one).
    void InitInstance();
    // Stops the wait and recycles at once.
    void Kill();
    void DestroyInstance();
    bool IsWaiting() const { return static_cast<bool>(waitRoutine); }

protected:
    void OnEnable() override;

private:
    Engine::Routine Wait();
    Engine::Coroutine waitRoutine;
};
