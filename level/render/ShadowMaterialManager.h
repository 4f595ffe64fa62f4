#pragma once
// ShadowMaterialManager (one per scene) holds the blob-shadow materials of each named style;
// ShadowMaterialModifier, on a shadow, takes the circle or rectangle material of a style.
// The manager caches the last style it answered. A scene singleton, registered when created and
// cleared when disabled.
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
class Material;
class Renderer;
} // namespace Engine

class ShadowMaterialManager : public Engine::Cloneable<ShadowMaterialManager, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(ShadowMaterialManager)

    struct ShadowConfig {
        std::string style;
        std::shared_ptr<Engine::Material> circleMaterial;
        std::shared_ptr<Engine::Material> rectangleMaterial;
    };
    using MaterialPair = std::pair<std::shared_ptr<Engine::Material>, std::shared_ptr<Engine::Material>>;

    ShadowMaterialManager() = default;
    ShadowMaterialManager(const ShadowMaterialManager& other) : Cloneable(other), shadowConfigs(other.shadowConfigs) {}

    // Scene settings.
    std::vector<ShadowConfig> shadowConfigs;

    // The one-entry cache.
    std::string currentCacheStyle;
    std::shared_ptr<Engine::Material> cachedCircleMaterial;
    std::shared_ptr<Engine::Material> cachedRectangleMaterial;

    // The registered manager, else one found in the loaded scenes; logs "Can not find
    // ShadowMaterialManager instance" and is empty when there is none.
    static Engine::Ref<ShadowMaterialManager> Instance();

    // (circle, rectangle) of the first config of the style, which then becomes the cache; the
    // cached style answers at once; an unknown style answers (none, none) and keeps the cache.
    MaterialPair GetMaterial(const std::string& style);

protected:
    void Awake() override;
    void OnDisable() override;
};

class ShadowMaterialModifier : public Engine::Cloneable<ShadowMaterialModifier, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(ShadowMaterialModifier)

    bool isCircle = false;
    // The shadow's renderer; when not set, the first renderer under this object (inactive ones
    // included).
    Engine::Ref<Engine::Renderer> currentRender;

    // Without a manager: nothing. Style unknown (both materials missing): the renderer's object is
    // deactivated. Both present: it is activated and takes the circle or rectangle material. Only
    // one present: nothing changes.
    void ModifyMaterial(const std::string& style);

protected:
    void Awake() override;

private:
    void FindRenderer();
};
