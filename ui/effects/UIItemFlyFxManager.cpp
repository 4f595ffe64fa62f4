/*
 * Lends pooled explosion effects to callers and takes them back when they have played. Both
 * PlayExplosionFx overloads obtain an effect through TakeFx, then place and play it. On the effect
 * itself, UIFlyItemFxRecycle waits and returns it through RecycleExplosionFx, which closes the
 * loop. The pool and the target manager are looked up in Start, so a play request before that has
 * no effect.
 */
#include "ui/effects/UIItemFlyFxManager.h"
#include "engine/SceneInstance.h"
#include "engine/reflection/Type.h"

#include <memory>

#include "core/tasks/WaitForRealSeconds.h"
#include "core/pools/ParticlePool.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/render/ParticleSystem.h"

// The pool and manager references are not copied; the clone looks them up in its own Start.
UIItemFlyFxManager::UIItemFlyFxManager(const UIItemFlyFxManager& other)
    : Engine::Cloneable<UIItemFlyFxManager, Engine::MonoBehaviour>(other), enableDebug(other.enableDebug)
{
}

Engine::Ref<UIItemFlyFxManager> UIItemFlyFxManager::Instance()
{
    return Engine::SceneInstance<UIItemFlyFxManager>::Get({.name = "UIItemFlyFxManager"});
}

void UIItemFlyFxManager::Awake()
{
    Engine::SceneInstance<UIItemFlyFxManager>::Register(this);
}

void UIItemFlyFxManager::Start()
{
    particlePool = ParticlePool::Instance();
    itemFlyManager = UIItemFlyManager::Instance();
}

void UIItemFlyFxManager::OnDisable()
{
    Engine::SceneInstance<UIItemFlyFxManager>::Unregister(this);
}

// Empty when the manager, the pool, the target's config or its explosion template is missing, or
// when the pool yields nothing. A non-empty result also guarantees that itemFlyManager is set,
// which the world-position overload relies on.
Engine::Ref<Engine::GameObject> UIItemFlyFxManager::TakeFx(UIItemFlyManager::TargetType targetType)
{
    if (!itemFlyManager || !particlePool || !particlePool->fxPool) return {};
    const auto* config = itemFlyManager->GetTargetConfig(targetType, {});
    if (!config || !config->ExplosionFxTemplate) return {};
    Engine::Ref<Engine::GameObject> fx = particlePool->fxPool->GetFreeObject(config->ExplosionFxTemplate);
    if (enableDebug)
        Engine::Debug::Log("PlayExplosionFx " + config->ExplosionFxTemplate->name() + " " + (fx ? fx->name() : "none"),
                           this);
    return fx;
}

void UIItemFlyFxManager::PlayExplosionFx(UIItemFlyManager::TargetType targetType,
                                         const Engine::Ref<Engine::Transform>& fxParent, Engine::Vector3 localPosition)
{
    Engine::Ref<Engine::GameObject> fx = TakeFx(targetType);
    if (!fx) return;
    fx->transform().SetParent(fxParent.Get(), false);
    fx->transform().SetLocalPosition(localPosition);
    // Activated only once it is in place, so it does not appear at its previous position.
    // Activation also starts the wait of a UIFlyItemFxRecycle on it, and comes before Play because
    // an inactive particle system does not play.
    fx->SetActive(true);
    if (auto ps = fx->GetComponent<Engine::ParticleSystem>()) ps->Play();
}

void UIItemFlyFxManager::PlayExplosionFx(UIItemFlyManager::TargetType targetType, Engine::Vector3 worldPosition)
{
    Engine::Ref<Engine::GameObject> fx = TakeFx(targetType);
    if (!fx) return;
    fx->transform().SetParent(itemFlyManager->flyItemParent.Get(), false);
    // Follows SetParent, which keeps the local values here and so may shift the effect in the
    // world.
    fx->transform().SetPosition(worldPosition);
    if (auto ps = fx->GetComponent<Engine::ParticleSystem>()) ps->Play();
}

void UIItemFlyFxManager::RecycleExplosionFx(const Engine::Ref<Engine::GameObject>& fx)
{
    if (!fx) return;
    if (particlePool)
        particlePool->RecycleFx(fx);
    else
        Engine::Object::Destroy(fx);
}

UIFlyItemFxRecycle::UIFlyItemFxRecycle(const UIFlyItemFxRecycle& other)
    : Engine::Cloneable<UIFlyItemFxRecycle, Engine::MonoBehaviour>(other), duration(other.duration),
      onlyDisable(other.onlyDisable), realTime(other.realTime)
{
}

void UIFlyItemFxRecycle::OnEnable()
{
    InitInstance();
}

void UIFlyItemFxRecycle::InitInstance()
{
    // Stopping the earlier wait keeps one wait per effect; a leftover one would recycle it too
    // early after a restart.
    if (waitRoutine) StopCoroutine(waitRoutine);
    waitRoutine = {};
    // An inactive object cannot run a coroutine, so its wait is left to the next OnEnable.
    if (gameObject().activeInHierarchy()) waitRoutine = StartCoroutine(Wait());
}

Engine::Routine UIFlyItemFxRecycle::Wait()
{
    // At time scale 0.5 a duration of 2 ends after 2 real seconds with realTime, but after 4
    // without it.
    if (realTime)
        co_yield std::make_shared<Corvane::Zandrel::WaitForRealSeconds>(duration);
    else
        co_yield Engine::WaitForSeconds(duration);
    // Cleared before the hand-over, so that an effect enabled again during it does not try to stop
    // the routine that is still running here.
    waitRoutine = {};
    DestroyInstance();
}

// Works with or without a running wait; stopping it first prevents a second recycling later.
void UIFlyItemFxRecycle::Kill()
{
    if (waitRoutine) StopCoroutine(waitRoutine);
    waitRoutine = {};
    DestroyInstance();
}

void UIFlyItemFxRecycle::DestroyInstance()
{
    // Deactivation comes before the hand-over, so the pool receives an effect that is already
    // hidden.
    if (onlyDisable) gameObject().SetActive(false);
    const Engine::Ref<Engine::GameObject> self(&gameObject());
    if (auto manager = UIItemFlyFxManager::Instance())
        manager->RecycleExplosionFx(self);
    else
        Engine::Object::Destroy(self); // nobody takes it back
}

ZANDREL_REFLECT(UIItemFlyFxManager, Engine::MonoBehaviour)
{
    setting("enableDebug", &UIItemFlyFxManager::enableDebug);
}

ZANDREL_REFLECT(UIFlyItemFxRecycle, Engine::MonoBehaviour)
{
    setting("duration", &UIFlyItemFxRecycle::duration);
    setting("onlyDisable", &UIFlyItemFxRecycle::onlyDisable);
    setting("realTime", &UIFlyItemFxRecycle::realTime);
}
