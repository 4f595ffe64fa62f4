#pragma once
// Shaders by name, and the render state that the game's shaders would read: global values,
// global keywords and the detail limit. All of it is recorded state for tests to read;
// EngineLoop::Reset clears it.
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Texture;

class Shader {
public:
    explicit Shader(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    // Whether the device can run it (true unless a test says otherwise).
    bool isSupported() const { return supported_; }
    void SetSupported(bool s) { supported_ = s; }
    int32_t maximumLOD() const { return maximumLOD_; }
    void SetMaximumLOD(int32_t lod) { maximumLOD_ = lod; }

    // The shader of that name (one shared object per name); nullptr for an empty name or a name
    // marked missing with SetMissing.
    static std::shared_ptr<Shader> Find(const std::string& name);
    // Makes Find answer nullptr for the name (a shader the build lacks).
    static void SetMissing(const std::string& name, bool missing = true);
    // Names looked up with Find, in first-lookup order.
    static std::vector<std::string> FoundNames();

    // A process-wide id per property name (stable across resets).
    static int32_t PropertyToID(const std::string& name);
    static const std::string& IDToName(int32_t id);

    static void SetGlobalFloat(const std::string& name, float v);
    static void SetGlobalFloat(int32_t id, float v) { SetGlobalFloat(IDToName(id), v); }
    static void SetGlobalInt(const std::string& name, int32_t v) { SetGlobalFloat(name, static_cast<float>(v)); }
    static void SetGlobalColor(const std::string& name, Color c);
    static void SetGlobalColor(int32_t id, Color c) { SetGlobalColor(IDToName(id), c); }
    static void SetGlobalVector(const std::string& name, Vector4 v);
    static void SetGlobalVector(int32_t id, Vector4 v) { SetGlobalVector(IDToName(id), v); }
    static void SetGlobalTexture(const std::string& name, std::shared_ptr<Texture> t);
    // Unset globals read 0, clear, zero and nullptr.
    static float GetGlobalFloat(const std::string& name);
    static float GetGlobalFloat(int32_t id) { return GetGlobalFloat(IDToName(id)); }
    static int32_t GetGlobalInt(const std::string& name) { return static_cast<int32_t>(GetGlobalFloat(name)); }
    static Color GetGlobalColor(const std::string& name);
    static Vector4 GetGlobalVector(const std::string& name);
    static std::shared_ptr<Texture> GetGlobalTexture(const std::string& name);
    // Whether the global was ever written since the last reset.
    static bool HasGlobal(const std::string& name);

    static void EnableKeyword(const std::string& keyword);
    static void DisableKeyword(const std::string& keyword);
    static bool IsKeywordEnabled(const std::string& keyword);

    // The detail limit for every shader (default: no limit, int32 max).
    static int32_t globalMaximumLOD();
    static void SetGlobalMaximumLOD(int32_t lod);

    static void ResetGlobals();

private:
    std::string name_;
    bool supported_ = true;
    int32_t maximumLOD_ = 2147483647;
};

} // namespace Engine
