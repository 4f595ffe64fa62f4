/*
 * Answers requests for shadow materials by style name and puts the result on a renderer.
 * ModifyMaterial fetches the scene's manager, asks GetMaterial for the pair, and then either
 * assigns one of the two or hides the shadow's object. The manager's one-entry cache spares
 * repeated requests for the same style the search through shadowConfigs.
 */
#include "level/render/ShadowMaterialManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SceneInstance.h"
#include "engine/reflection/Type.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

ZANDREL_REFLECT(ShadowMaterialManager, Engine::MonoBehaviour) {}
ZANDREL_REFLECT(ShadowMaterialModifier, Engine::MonoBehaviour) {}

Engine::Ref<ShadowMaterialManager> ShadowMaterialManager::Instance()
{
    return Engine::SceneInstance<ShadowMaterialManager>::Get({.name = "ShadowMaterialManager"});
}

void ShadowMaterialManager::Awake()
{
    Engine::SceneInstance<ShadowMaterialManager>::Register(this);
}

void ShadowMaterialManager::OnDisable()
{
    Engine::SceneInstance<ShadowMaterialManager>::Unregister(this);
}

ShadowMaterialManager::MaterialPair ShadowMaterialManager::GetMaterial(const std::string& style)
{
    // The cache starts with an empty style and null materials, so an empty name must not count as
    // a hit. A hit does not look at shadowConfigs again, so later edits to that style's entry stay
    // unseen until another known style has been asked for.
    if (!currentCacheStyle.empty() && style == currentCacheStyle)
        return {cachedCircleMaterial, cachedRectangleMaterial};
    for (const auto& config : shadowConfigs) {
        if (config.style != style) continue;
        currentCacheStyle = config.style;
        cachedCircleMaterial = config.circleMaterial;
        cachedRectangleMaterial = config.rectangleMaterial;
        return {cachedCircleMaterial, cachedRectangleMaterial};
    }
    return {};
}

void ShadowMaterialModifier::Awake()
{
    FindRenderer();
}

void ShadowMaterialModifier::FindRenderer()
{
    // Called from Awake and again by ModifyMaterial, so a renderer missing at first is looked for
    // on the next request. Inactive children must be included because ModifyMaterial itself may
    // have deactivated the shadow.
    if (!currentRender) currentRender = gameObject().GetComponentInChildren<Engine::Renderer>(true);
}

void ShadowMaterialModifier::ModifyMaterial(const std::string& style)
{
    auto manager = ShadowMaterialManager::Instance();
    if (!manager) return;
    FindRenderer();
    const auto [circle, rectangle] = manager->GetMaterial(style);
    if (!currentRender) return;
    auto& shadow = currentRender->gameObject();
    if (!circle && !rectangle) {
        shadow.SetActive(false);
    } else if (circle && rectangle) {
        shadow.SetActive(true);
        currentRender->SetSharedMaterial(isCircle ? circle : rectangle);
    }
}
