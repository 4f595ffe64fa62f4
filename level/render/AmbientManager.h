#pragma once
// AmbientManager: the level's ambient settings (fog, sky, lightmaps) by key. What the road uses of
// it so far: switching to a known setting by key (unknown keys are ignored), and holding back the
// baked lighting of road templates while LightMapDataLocked is set: the first switch applies the
// held templates in arrival order and releases the lock for good.
// A scene singleton: stored when created, forgotten when disabled.
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "level/render/TemplateLightmapData.h"

#include <string>
#include <vector>

class AmbientManager : public Engine::Cloneable<AmbientManager, Engine::MonoBehaviour> {
public:
    // The stored live component, else the one in the scene; none is not an error (no log).
    static Engine::Ref<AmbientManager> Instance();

    // Keys of the known settings.
    std::vector<std::string> settings;
    std::string currentSetting;
    bool LightMapDataLocked = false;
    std::vector<Engine::Ref<TemplateLightmapData>> pendingLightMapData;

    void ChangeAmbientSetting(const std::string& key);
    // Holds one template until the next switch.
    void PendingTemplateLightMapData(const Engine::Ref<TemplateLightmapData>& data);

protected:
    void Awake() override;
    void OnDisable() override;
};
