#pragma once
// TemplateLightmapData: the baked lighting of a road template, carried with it: its own lightmaps
// and, for each of its renderers, the index into them and the scale and offset. Applied when the
// template is placed, or held by the AmbientManager while its lightmap data is locked (until the
// next ambient change).
//
// Applying adds to the scene's lightmap list every own lightmap it does not hold yet (with its
// direction map when there is one), then points each renderer at the scene entry of its own
// lightmap; the index 65534 is passed on unchanged, and a stored index that names none of its own
// lightmaps leaves that renderer as it is (with a warning).
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/math/Vector4.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {
class Renderer;
class Texture2D;
} // namespace Engine

class TemplateLightmapData : public Engine::Cloneable<TemplateLightmapData, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(TemplateLightmapData)

    static constexpr int32_t PassThroughIndex = 65534;

    struct RendererInfo {
        ZANDREL_TYPE(RendererInfo)
        Engine::Ref<Engine::Renderer> renderer;
        int32_t lightmapIndex = 0;
        Engine::Vector4 lightmapOffsetScale = Engine::Vector4(1, 1, 0, 0);
    };

    std::vector<RendererInfo> rendererInfos;
    std::vector<std::shared_ptr<Engine::Texture2D>> localLightmaps;
    // Empty, or the direction map of each entry of localLightmaps.
    std::vector<std::shared_ptr<Engine::Texture2D>> localLightmapsNear;
    // In the main menu the lighting is applied as soon as the template is created.
    bool isMainMenuScene = false;

    // Applies the lighting now, or queues it with the ambient manager while its data is locked.
    void InitTemplateLightmapData();
    void ApplyRendererInfo();

protected:
    void Awake() override;
};
