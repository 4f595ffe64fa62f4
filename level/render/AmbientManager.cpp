/*
 * Switches the level between ambient styles and blends the fog from one to the next. Start builds
 * the lookup table and applies the default style without a fade. ChangeAmbientSetting swaps the
 * sky, stores the two end colours and raises enableFadeFog; Update then moves the render
 * controller's fog each frame until it lowers that flag.
 */
#include "level/render/AmbientManager.h"

#include "engine/Object.h"
#include "engine/SceneInstance.h"
#include "engine/Time.h"
#include "engine/math/Mathf.h"
#include "engine/reflection/Type.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "level/render/RenderController.h"
#include "level/render/TemplateLightmapData.h"

ZANDREL_REFLECT_STRUCT(AmbientManager::AmbientSettingItem)
{
    setting("style", &AmbientManager::AmbientSettingItem::style);
    setting("fogColor", &AmbientManager::AmbientSettingItem::fogColor);
    setting("skyDomeMaterial", &AmbientManager::AmbientSettingItem::skyDomeMaterial);
}

ZANDREL_REFLECT(AmbientManager, Engine::MonoBehaviour)
{
    setting("skyBox", &AmbientManager::skyBox);
    setting("defaultStyle", &AmbientManager::defaultStyle);
    setting("fogFadeDuration", &AmbientManager::fogFadeDuration);
    setting("ambientSetting", &AmbientManager::ambientSetting);
    setting("LightMapDataLocked", &AmbientManager::LightMapDataLocked);
}

Engine::Ref<AmbientManager> AmbientManager::Instance()
{
    return Engine::SceneInstance<AmbientManager>::Get({.searchOnce = true});
}

void AmbientManager::BuildDictionary()
{
    settingDictionary.clear();
    // The map holds copies, so later edits to ambientSetting have no effect until the table is
    // rebuilt. With two items of the same style, emplace keeps the first.
    for (const auto& item : ambientSetting) settingDictionary.emplace(item.style, item);
    dictionaryBuilt = true;
}

void AmbientManager::ChangeAmbientSetting(const std::string& key)
{
    if (!dictionaryBuilt) BuildDictionary();
    const auto found = settingDictionary.find(key);
    if (found == settingDictionary.end()) return;
    const AmbientSettingItem& next = found->second;
    if (currentSetting) {
        sourceColor = currentSetting->fogColor;
    } else {
        // No style yet: fade from whatever the fog shows now.
        auto render = RenderController::Find();
        sourceColor = render ? render->fogColor : Engine::Color::white();
    }
    destColor = next.fogColor;
    if (skyBox) skyBox->SetSharedMaterial(next.skyDomeMaterial);
    fadeTimer = 0.0f;
    enableFadeFog = true;
    // Must come after sourceColor is read from the old style; set earlier, both ends of the fade
    // would be the same colour.
    currentSetting = next;
    // The held list is moved to a local and the member emptied before the loop, so a template
    // added while another is being applied goes into the member and cannot disturb the iteration.
    const auto pending = std::move(pendingLightMapData);
    pendingLightMapData.clear();
    for (const auto& data : pending)
        if (data) data->ApplyRendererInfo();
    // Cleared after the loop, so a lock that was set still reads as set while the held templates
    // are applied.
    LightMapDataLocked = false;
}

void AmbientManager::PendingTemplateLightMapData(const Engine::Ref<TemplateLightmapData>& data)
{
    if (data) pendingLightMapData.push_back(data);
}

void AmbientManager::Awake()
{
    Engine::SceneInstance<AmbientManager>::Register(this);
}

void AmbientManager::Start()
{
    BuildDictionary();
    const auto found = settingDictionary.find(defaultStyle);
    // An unknown default leaves currentSetting empty, and the first switch then fades from the
    // controller's present fog colour.
    if (found == settingDictionary.end()) return;
    currentSetting = found->second;
    if (skyBox) skyBox->SetSharedMaterial(found->second.skyDomeMaterial);
    if (auto render = RenderController::Instance()) render->fogColor = found->second.fogColor;
}

void AmbientManager::Update()
{
    if (!enableFadeFog) return;
    fadeTimer += Engine::Time::deltaTime();
    // With a duration of 2 and 0.5 s elapsed, t is 0.25. A duration of zero or less gives 1 at
    // once and avoids the division.
    const float t = fogFadeDuration > 0.0f ? Engine::Mathf::Clamp01(fadeTimer / fogFadeDuration) : 1.0f;
    if (auto render = RenderController::Find()) render->fogColor = Engine::Color::Lerp(sourceColor, destColor, t);
    // Tested after the colour is written: once the timer has passed the duration t is already 1,
    // so the fade ends on destColor.
    if (fadeTimer > fogFadeDuration) enableFadeFog = false;
}

void AmbientManager::OnDisable()
{
    Engine::SceneInstance<AmbientManager>::Unregister(this);
    // Registration happens at creation, so after this Instance() has to search the scene unless
    // another manager has registered by then.
    Engine::SceneInstance<AmbientManager>::SearchAgain();
}
