#pragma once
// The engine's quality levels and the device facts that quality choices read.
// Recorded state; EngineLoop::Reset restores the defaults.
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

class QualitySettings {
public:
    // Level names; default {"Low", "High"} with "High" (1) current.
    static const std::vector<std::string>& names();
    static void SetNames(std::vector<std::string> names);
    static int32_t GetQualityLevel();
    // Clamped to the named levels. Records whether expensive changes were asked for.
    static void SetQualityLevel(int32_t index, bool applyExpensiveChanges = true);
    static bool lastApplyExpensiveChanges();
    // How many times the level was set since the last reset.
    static int32_t setCount();
    static void Reset();
};

class SystemInfo {
public:
    // Shader model times ten (default 50); settable to stand for weaker devices.
    static int32_t graphicsShaderLevel();
    static void SetGraphicsShaderLevel(int32_t level);
    static bool supportsImageEffects();
    static void SetSupportsImageEffects(bool v);
    static void Reset();
};

} // namespace Engine
