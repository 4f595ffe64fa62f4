#pragma once
// Scene-wide render state: the engine's own fog, the sky material, ambient light, and the baked
// lightmaps that renderers index. Recorded state; EngineLoop::Reset clears it.
#include "engine/math/Color.h"

#include <memory>
#include <vector>

namespace Engine {

class Material;
class Texture2D;

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

class RenderSettings {
public:
    static bool fog();
    static void SetFog(bool on);
    static Color fogColor();
    static void SetFogColor(Color c);
    static FogMode fogMode();
    static void SetFogMode(FogMode m);
    static float fogDensity();
    static void SetFogDensity(float d);
    static float fogStartDistance();
    static void SetFogStartDistance(float d);
    static float fogEndDistance();
    static void SetFogEndDistance(float d);
    static Color ambientLight();
    static void SetAmbientLight(Color c);
    static std::shared_ptr<Material> skybox();
    static void SetSkybox(std::shared_ptr<Material> m);
    static void Reset();
};

// One baked lightmap: its colour texture and, optionally, its direction texture.
struct LightmapData {
    std::shared_ptr<Texture2D> lightmapColor;
    std::shared_ptr<Texture2D> lightmapDir;
};

class LightmapSettings {
public:
    // The scene's lightmap list (renderers' lightmapIndex indexes it).
    static const std::vector<LightmapData>& lightmaps();
    static void SetLightmaps(std::vector<LightmapData> maps);
    static void Reset();
};

} // namespace Engine
