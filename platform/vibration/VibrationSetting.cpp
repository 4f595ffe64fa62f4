/*
 * Supplies vibration presets by type name, from built-in values or from a JSON resource that
 * replaces them as a whole. Load fills the list, the first lookup copies it into a map, and later
 * lookups read that map. The list and the map are separate copies, so their order of use matters.
 */
#include "platform/vibration/VibrationSetting.h"

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/reflection/Type.h"
#include "platform/vibration/VibrationType.h"

#include <nlohmann/json.hpp>

// An asset the vibration manager holds by reference.
ZANDREL_REFLECT(VibrationSetting) {}

// None and ThunderClap have no entry here; with this list a lookup of either gives nothing.
VibrationSetting::VibrationSetting()
    : vibrationSettingsList{
          {VibrationType::Standard, 100, true},   {VibrationType::Selection, 20, true},
          {VibrationType::ImpactLight, 10, true}, {VibrationType::ImpactMedium, 20, true},
          {VibrationType::ImpactHeavy, 30, true}, {VibrationType::Cancel, 50, true},
          {VibrationType::TryAgain, 150, true},   {VibrationType::Failed, 150, true},
      }
{
}

std::shared_ptr<VibrationSetting> VibrationSetting::Load(const std::string& path)
{
    auto setting = std::make_shared<VibrationSetting>();
    const auto text = Engine::Resources::LoadText(path);
    // A missing resource returns the built-in list without a log entry from this method.
    if (!text) return setting;
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    const auto list = json.is_object() ? json.find("vibrationSettingsList") : json.end();
    if (json.is_discarded() || !json.is_object() || list == json.end() || !list->is_array()) {
        Engine::Debug::LogError("VibrationSetting has no valid \"vibrationSettingsList\"; using the default presets");
        return setting;
    }
    std::vector<HandheldVibrationPreset> presets;
    for (const auto& item : *list) {
        // milliseconds must be written as an integer: 20 passes, while 20.0 is parsed as a
        // floating-point number and fails.
        const bool valid = item.is_object() && item.contains("type") && item["type"].is_string() &&
                           item.contains("milliseconds") && item["milliseconds"].is_number_integer() &&
                           item.contains("enable") && item["enable"].is_boolean();
        if (!valid) {
            Engine::Debug::LogError("VibrationSetting has a malformed preset; using the default presets");
            return setting;
        }
        presets.emplace_back(item["type"].get<std::string>(), item["milliseconds"].get<int64_t>(),
                             item["enable"].get<bool>());
    }
    // Replaced only once every entry has passed, so a bad last entry cannot leave a mix of loaded
    // and default presets. An empty array is valid and leaves no presets.
    setting->vibrationSettingsList = std::move(presets);
    return setting;
}

const std::map<std::string, HandheldVibrationPreset>& VibrationSetting::DefaultAndroidPresets()
{
    // Later edits of vibrationSettingsList stay unseen until SetDefaultAndroidPresets runs again,
    // which also ends references into the old map.
    if (!defaultAndroidPresets) SetDefaultAndroidPresets();
    return *defaultAndroidPresets;
}

void VibrationSetting::SetDefaultAndroidPresets()
{
    defaultAndroidPresets.emplace();
    // emplace keeps the first entry of a type: with Selection listed at 20 and then at 40, lookups
    // give 20.
    for (const auto& preset : vibrationSettingsList) defaultAndroidPresets->emplace(preset.type, preset);
}

std::optional<HandheldVibrationPreset> VibrationSetting::GetAndroidVibrationPreset(const std::string& type)
{
    const auto& presets = DefaultAndroidPresets();
    if (auto it = presets.find(type); it != presets.end()) return it->second;
    if (auto it = presets.find(VibrationType::None); it != presets.end()) return it->second;
    return std::nullopt;
}
