#pragma once
// GlobalShaderController: the simulated directional light ("SIM_LIGHT", "_CustomLightPos",
// "_CustomLightColor", "_CustomEmissionStength") and the engine's shader detail limit, chosen per
// quality level. Hardware of shader level 20 or less always gets the detail limit 100 and loses
// the main camera's colour grading, as does a quality whose config disables screen effects. The
// keyword is switched off when the component is destroyed.
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/Light.h"
#include "level/render/QualityLevel.h"

#include <cstdint>
#include <vector>

class GlobalShaderController : public Engine::Cloneable<GlobalShaderController, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(GlobalShaderController)

    static constexpr const char* SimLightKeyword = "SIM_LIGHT";
    static constexpr const char* CustomLightPos = "_CustomLightPos";
    static constexpr const char* CustomLightColor = "_CustomLightColor";
    static constexpr const char* CustomEmissionStength = "_CustomEmissionStength";
    // Hardware at or below this shader level runs the simplest shaders.
    static constexpr int32_t LowShaderLevel = 20;
    static constexpr int32_t LowShaderLOD = 100;

    struct ShaderReplaceConfig {
        ZANDREL_TYPE(ShaderReplaceConfig)
        QualityLevel quality = QualityLevel::Low;
        bool realtimeLight = false;
        bool disableScreenEffect = false;
        int32_t shaderLOD = 400;
    };

    // Scene settings.
    Engine::Ref<Engine::Light> lightItem;
    std::vector<ShaderReplaceConfig> config;
    int32_t shaderLOD = 400;

    bool realtimeLight = false;
    Engine::Vector3 preDirection;
    Engine::Ref<Engine::Transform> lightTransform;
    // The light values are written at the next quality change.
    bool parameterDirty = true;

    void OnQualityChanged(QualityLevel quality);
    void EnableShaderLight();
    void DisableShaderLight();
    void EnableColorBlend();
    void DisableColorBlend();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void LookUpIds();
    Engine::Vector3 LightDirection() const;
    int32_t posId = 0, colorId = 0, emissionId = 0;
};
