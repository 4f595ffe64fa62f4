#include "level/render/AmbientManager.h"

#include "engine/Object.h"
#include "level/render/TemplateLightmapData.h"

#include <algorithm>

namespace {
Engine::Ref<AmbientManager>& StoredInstance()
{
    static Engine::Ref<AmbientManager> instance;
    return instance;
}
} // namespace

Engine::Ref<AmbientManager> AmbientManager::Instance()
{
    auto& stored = StoredInstance();
    if (!stored) stored = Engine::Object::FindObjectOfType<AmbientManager>();
    return stored;
}

void AmbientManager::ChangeAmbientSetting(const std::string& key)
{
    if (std::find(settings.begin(), settings.end(), key) == settings.end()) return;
    currentSetting = key;
    const auto pending = std::move(pendingLightMapData);
    pendingLightMapData.clear();
    for (const auto& data : pending)
        if (data) data->ApplyRendererInfo();
    LightMapDataLocked = false;
}

void AmbientManager::PendingTemplateLightMapData(const Engine::Ref<TemplateLightmapData>& data)
{
    if (data) pendingLightMapData.push_back(data);
}

void AmbientManager::Awake()
{
    StoredInstance() = Engine::Ref<AmbientManager>(this);
}

void AmbientManager::OnDisable()
{
    auto& stored = StoredInstance();
    if (stored.Get() == this) stored = nullptr;
}
