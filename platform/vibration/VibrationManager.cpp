/*
 * Plays a named preset through a Java object after checking the scene switch, the player's
 * preference and the preset's own flag. Awake records the live manager for Instance(), Start makes
 * the Java object, and OnDisable withdraws the record. Java failures are logged here and do not
 * reach the caller.
 */
#include "platform/vibration/VibrationManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/PlayerPrefs.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/reflection/Type.h"
#include "platform/vibration/VibrationType.h"

#include <vector>

namespace {
Engine::Ref<VibrationManager>& Stored()
{
    static Engine::Ref<VibrationManager> instance;
    return instance;
}
} // namespace

ZANDREL_REFLECT(VibrationManager, Engine::MonoBehaviour)
{
    setting("enabledVibration", &VibrationManager::enabledVibration);
    setting("setting", &VibrationManager::setting);
    method("PlayVibration", &VibrationManager::PlayVibration);
}

Engine::Ref<VibrationManager> VibrationManager::Instance()
{
    auto& stored = Stored();
    if (!stored) {
        stored = Engine::Object::FindObjectOfType<VibrationManager>();
        if (!stored) Engine::Debug::LogError("Can not find VibrationManager instance");
    }
    return stored;
}

bool VibrationManager::IsVibrationEnabled()
{
    // A preference that was never saved reads as 0, so vibration starts enabled; the stored number
    // marks "off", which is why SetIsVibrationEnabled writes 0 for true.
    return Engine::PlayerPrefs::GetInt(PreferenceKey, 0) != 1;
}

void VibrationManager::SetIsVibrationEnabled(bool enabled)
{
    Engine::PlayerPrefs::SetInt(PreferenceKey, enabled ? 0 : 1);
}

void VibrationManager::Awake()
{
    Stored() = Engine::Ref<VibrationManager>(this);
    Engine::Screen::SetSleepTimeout(Engine::SleepTimeout::NeverSleep);
}

void VibrationManager::Start()
{
    if (!transform().parent()) Engine::Object::DontDestroyOnLoad(&gameObject());
    try {
        androidJavaObject = Engine::AndroidJavaObject(JavaClassName);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("VibrationManager could not make its Java tool: ") + e.what());
    }
}

void VibrationManager::OnDisable()
{
    // Clears the record only if it is this manager's own, so disabling an old one leaves a newer
    // manager in place.
    if (Stored().Get() == this) Stored() = {};
}

void VibrationManager::PlayVibration(const std::string& vibrationType)
{
    if (!enabledVibration || !IsVibrationEnabled() || vibrationType == VibrationType::None) return;
    if (!setting) return;
    // May fall back to a "None" entry for an unknown type, so the enable flag checked next can
    // belong to that entry.
    const auto preset = setting->GetAndroidVibrationPreset(vibrationType);
    if (!preset || !preset->enable) return;
    try {
        // The default Selection preset sends {0, 20}.
        androidJavaObject.Call("StartShock", std::vector<int64_t>{0, preset->milliseconds}, -1);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("VibrationManager StartShock failed: ") + e.what());
    }
}
