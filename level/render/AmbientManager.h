#pragma once
// AmbientManager: the level's ambient styles by name (a fog colour and a sky material each). The
// road's sky triggers switch the style: the sky box takes the new material at once and the render
// controller's fog colour fades from the old style's colour to the new one over fogFadeDuration
// seconds of game time (from the controller's present colour when no style was current yet).
// While LightMapDataLocked is set, road templates hold back their baked lighting here; the first
// switch applies the held templates in arrival order and releases the lock for good.
// A scene singleton: registered when created, forgotten when disabled.
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "level/render/TemplateLightmapData.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Material;
} // namespace Engine

class AmbientManager : public Engine::Cloneable<AmbientManager, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(AmbientManager)

    struct AmbientSettingItem {
        ZANDREL_TYPE(AmbientSettingItem)
        std::string style;
        Engine::Color fogColor = Engine::Color::white();
        std::shared_ptr<Engine::Material> skyDomeMaterial;
    };

    // The registered manager; when none is registered and no search has been made since the last
    // manager was disabled, the scene is searched once. None is not an error (no log).
    static Engine::Ref<AmbientManager> Instance();

    // Scene settings.
    Engine::Ref<Engine::Renderer> skyBox;
    std::string defaultStyle;
    float fogFadeDuration = 1.0f;
    std::vector<AmbientSettingItem> ambientSetting;
    bool LightMapDataLocked = false;

    // The styles by name (built when the scene starts, or at the first switch before that).
    std::map<std::string, AmbientSettingItem> settingDictionary;
    std::optional<AmbientSettingItem> currentSetting;
    float fadeTimer = 0.0f;
    bool enableFadeFog = false;
    Engine::Color sourceColor = Engine::Color::white();
    Engine::Color destColor = Engine::Color::white();
    std::vector<Engine::Ref<TemplateLightmapData>> pendingLightMapData;

    // The current style's name; empty while none is current.
    std::string CurrentStyle() const { return currentSetting ? currentSetting->style : std::string(); }

    // A key that names no style changes nothing.
    void ChangeAmbientSetting(const std::string& key);
    // Holds one template until the next switch.
    void PendingTemplateLightMapData(const Engine::Ref<TemplateLightmapData>& data);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void BuildDictionary();
    bool dictionaryBuilt = false;
};
