#pragma once
// AmbientManager: the level's ambient settings (fog, sky, lightmaps) by key. What the road uses of
// it so far: switching to a known setting by key; unknown keys are ignored.
// A scene singleton: stored when created, forgotten when disabled.
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

#include <string>
#include <vector>

class AmbientManager : public Engine::Cloneable<AmbientManager, Engine::MonoBehaviour> {
public:
    // The stored live component, else the one in the scene; none is not an error (no log).
    static Engine::Ref<AmbientManager> Instance();

    // Keys of the known settings.
    std::vector<std::string> settings;
    std::string currentSetting;

    void ChangeAmbientSetting(const std::string& key);

protected:
    void Awake() override;
    void OnDisable() override;
};
