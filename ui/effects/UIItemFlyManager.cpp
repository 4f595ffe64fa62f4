/*
 * Keeps, for each reward type, the configuration that flying reward icons use, and tracks the live
 * icons so they can be finished early. Start turns the configured list rewardTarget into the map
 * targetTransformDic, which the lookups read. Objects enter currentActiveContainer through
 * RegisterFlyItem. They leave it in Update once their reference is empty, or all together in
 * ClearFlyInstance.
 */
#include "ui/effects/UIItemFlyManager.h"
#include "engine/SceneInstance.h"
#include "engine/reflection/Type.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "ui/effects/ViewFlyItem.h"

// Copies only the configured fields. The lists and the map start empty, so a clone does not track
// the source's flying objects and builds its own map in Start.
UIItemFlyManager::UIItemFlyManager(const UIItemFlyManager& other)
    : Engine::Cloneable<UIItemFlyManager, Engine::MonoBehaviour>(other), flyItemParent(other.flyItemParent),
      rewardTarget(other.rewardTarget), maxFlyDuration(other.maxFlyDuration)
{
}

Engine::Ref<UIItemFlyManager> UIItemFlyManager::Instance()
{
    return Engine::SceneInstance<UIItemFlyManager>::Get({.name = "UIItemFlyManager"});
}

void UIItemFlyManager::Awake()
{
    Engine::SceneInstance<UIItemFlyManager>::Register(this);
    currentActiveContainer.clear();
    pendingList.clear();
}

void UIItemFlyManager::Start()
{
    targetTransformDic.clear();
    // emplace keeps the first entry of a type: with two Gold entries in rewardTarget, the second
    // is ignored.
    for (const auto& config : rewardTarget) targetTransformDic.emplace(config.type, config);
}

void UIItemFlyManager::OnDisable()
{
    Engine::SceneInstance<UIItemFlyManager>::Unregister(this);
}

void UIItemFlyManager::Update()
{
    std::erase_if(currentActiveContainer, [](const Engine::Ref<Engine::GameObject>& o) { return !o; });
}

// The pointer refers to an entry inside targetTransformDic, so it must not be kept across a clear
// of that map, such as the one in Start.
const UIItemFlyManager::RewardTargetConfig* UIItemFlyManager::GetTargetConfig(TargetType targetType,
                                                                              const std::string&) const
{
    auto it = targetTransformDic.find(targetType);
    return it == targetTransformDic.end() ? nullptr : &it->second;
}

Engine::Ref<Engine::ParticleSystem> UIItemFlyManager::GetTargetFx(TargetType targetType,
                                                                  const std::string& powerUpItemName) const
{
    const RewardTargetConfig* config = GetTargetConfig(targetType, powerUpItemName);
    return config ? config->finishFX : Engine::Ref<Engine::ParticleSystem>();
}

void UIItemFlyManager::RegisterFlyItem(const Engine::Ref<Engine::GameObject>& instance)
{
    if (instance) currentActiveContainer.push_back(instance);
}

void UIItemFlyManager::ClearFlyInstance()
{
    // The loop runs over a copy because a completion may call RegisterFlyItem, and a push_back
    // into the list being walked would invalidate its iterators.
    pendingList = currentActiveContainer;
    for (const auto& o : pendingList) {
        if (!o) continue;
        if (auto fly = o->GetComponent<ViewFlyItem>(); fly && fly->CompleteAction) {
            // Called through a copy, so the function stays alive while it runs even if it replaces
            // CompleteAction.
            auto action = fly->CompleteAction;
            action();
        }
        Engine::Object::Destroy(o);
    }
    pendingList.clear();
    currentActiveContainer.clear();
}

ZANDREL_REFLECT_STRUCT(UIItemFlyManager::RewardTargetConfig)
{
    using C = UIItemFlyManager::RewardTargetConfig;
    setting("type", &C::type);
    setting("targetTransform", &C::targetTransform);
    setting("finishFX", &C::finishFX);
    setting("flyItemTemplate", &C::flyItemTemplate);
    setting("ExplosionFxTemplate", &C::ExplosionFxTemplate);
}

ZANDREL_REFLECT(UIItemFlyManager, Engine::MonoBehaviour)
{
    setting("flyItemParent", &UIItemFlyManager::flyItemParent);
    setting("rewardTarget", &UIItemFlyManager::rewardTarget);
    setting("maxFlyDuration", &UIItemFlyManager::maxFlyDuration);
}
