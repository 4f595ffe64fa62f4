/*
 * Holds the string keys that link callers to preset entries; VibrationSetting compares them as
 * plain text, so an asset must spell them exactly, including case.
 */
#pragma once
// VibrationType: the names of the vibration presets.
class VibrationType {
public:
    static constexpr const char* None = "None";
    static constexpr const char* Standard = "Standard";
    static constexpr const char* Selection = "Selection";
    static constexpr const char* Cancel = "Cancel";
    static constexpr const char* TryAgain = "TryAgain";
    static constexpr const char* Failed = "Failed";
    static constexpr const char* ImpactLight = "ImpactLight";
    static constexpr const char* ImpactMedium = "ImpactMedium";
    static constexpr const char* ImpactHeavy = "ImpactHeavy";
    // Plays nothing with the default list, which has no entry for it.
    static constexpr const char* ThunderClap = "ThunderClap";
};
