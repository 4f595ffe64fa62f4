#pragma once
// VibrationManager: plays vibration presets through the game's Java vibration tool
// "com.raravaveridi.vibratetool.VibrateTool" ("StartShock" with [0, ms] and no repeat), unless the
// scene's master switch or the player's preference "Vibration" (1: off) is off. While it lives
// the screen never sleeps.
#include <memory>
#include <string>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/android/AndroidJava.h"
#include "platform/vibration/VibrationSetting.h"

class VibrationManager : public Engine::Cloneable<VibrationManager, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(VibrationManager)

    static constexpr const char* JavaClassName = "com.raravaveridi.vibratetool.VibrateTool";
    static constexpr const char* PreferenceKey = "Vibration";

    // The live manager; else the first one in the loaded scenes; none: logs
    // "Can not find VibrationManager instance" and gives an empty Ref.
    static Engine::Ref<VibrationManager> Instance();

    // Scene settings.
    bool enabledVibration = true;
    std::shared_ptr<VibrationSetting> setting;

    static bool IsVibrationEnabled();
    static void SetIsVibrationEnabled(bool enabled);

    void PlayVibration(const std::string& vibrationType);

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    Engine::AndroidJavaObject androidJavaObject;
};
