/*
 * Merges a template's own lightmaps into the scene's global list and translates its renderers'
 * local indexes into scene ones. InitTemplateLightmapData applies this at once or leaves a
 * reference with the AmbientManager, while Awake applies it directly in the main menu without
 * asking about the lock. ApplyRendererInfo first builds the index table, then publishes the longer
 * list, and only then writes the renderers, so no renderer is given an index the list does not
 * hold yet.
 */
#include "level/render/TemplateLightmapData.h"

#include "engine/Log.h"
#include "engine/reflection/Type.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "level/render/AmbientManager.h"

#include <optional>
#include <string>

ZANDREL_REFLECT_STRUCT(TemplateLightmapData::RendererInfo)
{
    setting("renderer", &TemplateLightmapData::RendererInfo::renderer);
    setting("lightmapIndex", &TemplateLightmapData::RendererInfo::lightmapIndex);
    setting("lightmapOffsetScale", &TemplateLightmapData::RendererInfo::lightmapOffsetScale);
}

ZANDREL_REFLECT(TemplateLightmapData, Engine::MonoBehaviour)
{
    setting("rendererInfos", &TemplateLightmapData::rendererInfos);
    setting("isMainMenuScene", &TemplateLightmapData::isMainMenuScene);
}

void TemplateLightmapData::Awake()
{
    if (isMainMenuScene) ApplyRendererInfo();
}

void TemplateLightmapData::InitTemplateLightmapData()
{
    auto ambient = AmbientManager::Instance();
    if (ambient && ambient->LightMapDataLocked) {
        ambient->PendingTemplateLightMapData(Engine::Ref<TemplateLightmapData>(this));
        return;
    }
    ApplyRendererInfo();
}

void TemplateLightmapData::ApplyRendererInfo()
{
    // A template without renderer entries leaves the scene's list untouched, even if it carries
    // lightmaps.
    if (rendererInfos.empty()) return;
    const std::vector<Engine::LightmapData> original = Engine::LightmapSettings::lightmaps();
    std::optional<std::vector<Engine::LightmapData>> copy;
    // Maps local index to scene index. With three scene lightmaps, a first local one found at 1
    // and a second one not found, the table becomes 1, 3, and a renderer stored with index 1 is
    // given 3.
    std::vector<int32_t> mapped(localLightmaps.size(), 0);
    for (size_t k = 0; k < localLightmaps.size(); ++k) {
        bool found = false;
        // Lightmaps are matched by texture pointer, so templates sharing a texture, or one applied
        // twice, reuse the entry already in the scene.
        for (size_t i = 0; i < original.size(); ++i)
            if (original[i].lightmapColor == localLightmaps[k]) {
                mapped[k] = static_cast<int32_t>(i);
                found = true;
                break;
            }
        if (found) continue;
        // The list is copied only at the first missing lightmap; when all are present, the scene's
        // list is not set again.
        if (!copy) copy = original;
        Engine::LightmapData entry;
        entry.lightmapColor = localLightmaps[k];
        if (k < localLightmapsNear.size()) entry.lightmapDir = localLightmapsNear[k];
        copy->push_back(entry);
        mapped[k] = static_cast<int32_t>(copy->size() - 1);
    }
    if (copy) Engine::LightmapSettings::SetLightmaps(std::move(*copy));
    for (const auto& info : rendererInfos) {
        if (!info.renderer) continue;
        int32_t index = info.lightmapIndex;
        if (index != PassThroughIndex) {
            if (index < 0 || static_cast<size_t>(index) >= mapped.size()) {
                Engine::Debug::LogWarning("Invalid lightmap index " + std::to_string(index) + " of " +
                                              info.renderer->gameObject().name(),
                                          this);
                continue;
            }
            index = mapped[static_cast<size_t>(index)];
        }
        info.renderer->SetLightmapIndex(index);
        info.renderer->SetLightmapScaleOffset(info.lightmapOffsetScale);
    }
}
