#pragma once
// VibrationSetting: the vibration presets (type name, length, on or off), from the asset
// "VibrationSetting" (content/Resources/VibrationSetting.json:
// {"vibrationSettingsList": [{"type": "Selection", "milliseconds": 20, "enable": true}, ...]}).
#include "engine/reflection/IReflectable.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct HandheldVibrationPreset {
    std::string type;
    int64_t milliseconds = 0;
    bool enable = false;

    HandheldVibrationPreset() = default;
    HandheldVibrationPreset(std::string type, int64_t milliseconds, bool enable)
        : type(std::move(type)), milliseconds(milliseconds), enable(enable)
    {
    }
};

class VibrationSetting : public Engine::IReflectable {
public:
    ZANDREL_OBJECT(VibrationSetting)
    static constexpr const char* ResourcePath = "VibrationSetting";

    // A new asset holds the default list.
    VibrationSetting();
    // The asset of the resource; a missing or malformed one (logged) gives the default list.
    static std::shared_ptr<VibrationSetting> Load(const std::string& path = ResourcePath);

    std::vector<HandheldVibrationPreset> vibrationSettingsList;

    // The presets by type, built from the list on first use.
    const std::map<std::string, HandheldVibrationPreset>& DefaultAndroidPresets();
    // The preset of that type, else the "None" preset, else nothing.
    std::optional<HandheldVibrationPreset> GetAndroidVibrationPreset(const std::string& type);
    void SetDefaultAndroidPresets();

private:
    std::optional<std::map<std::string, HandheldVibrationPreset>> defaultAndroidPresets;
};
