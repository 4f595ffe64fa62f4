#pragma once
// The level's shader globals: RenderController owns the distance fog ("_G_Fog_Color",
// "_G_Fog_Density", "_G_Fog_Start", "_G_Fog_End" and the keywords "CORVANE_GLOBAL_FOG_ON" /
// "CORVANE_GLOBAL_FOG_OFF") and drives the bend (BendController) and the sky gradient with its
// silhouette fog (AmbientSetting). Each global has one writer; a writer that is disabled writes
// the neutral values (white, 0, keyword off), which then hold until another scene writes them.
//
// RenderController is a scene singleton: registered when created, cleared when destroyed.
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "engine/reflection/Enum.h"

#include <cstdint>

// The road's curvature: "_G_BendSize_X/Y/Z", "_G_BendBias" and "_G_CameraBendOffset".
class BendController : public Engine::Cloneable<BendController, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(BendController)

    static constexpr const char* BendSizeX = "_G_BendSize_X";
    static constexpr const char* BendSizeY = "_G_BendSize_Y";
    static constexpr const char* BendSizeZ = "_G_BendSize_Z";
    static constexpr const char* BendBias = "_G_BendBias";
    static constexpr const char* CameraBendOffset = "_G_CameraBendOffset";

    // Scene settings (animated by the scene, read every frame through UpdateShader).
    float xAxisBendSize = 0.0f;
    float yAxisBendSize = 0.0f;
    float zAxisBendSize = 0.0f;
    float zAxisBendBias = 0.0f;
    float cameraOffset = 0.0f;

    // Looks the ids up again and writes the values.
    void EnableBend();
    // Looks the ids up again and writes 0 to every bend global.
    void DisableBend();
    void UpdateShader();

private:
    void LookUpIds();
    int32_t xId = 0, yId = 0, zId = 0, biasId = 0, offsetId = 0;
};

// The sky gradient and the silhouette fog.
class AmbientSetting : public Engine::Cloneable<AmbientSetting, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(AmbientSetting)

    static constexpr const char* AmbientColorScale = "_G_AmbientColorScale";
    static constexpr const char* SkyGradientTopColor = "_G_SkyGradientTopColor";
    static constexpr const char* SkyGradientBottomColor = "_G_SkyGradientBottomColor";
    static constexpr const char* SkyGradientOffset = "_G_SkyGradientOffset";
    static constexpr const char* FogSilhouetteColor = "_G_FogSilhouetteColor";
    static constexpr const char* FogStartDistance = "_G_FogStartDistance";
    static constexpr const char* FogSilhouetteDistance = "_G_FogSilhouetteDistance";
    static constexpr const char* FogEndDistance = "_G_FogEndDistance";

    Engine::Color gradientColorTop = Engine::Color::white();
    Engine::Color gradientColorBottom = Engine::Color::white();
    float gradientOffset = 0.0f;
    Engine::Color fogSilhouetteColor = Engine::Color::white();
    float fogStartDistance = 220.0f;
    float fogSilhouetteDistance = 150.0f;
    float fogEndDistance = 30.0f;

    void ApplySetting();
    void ResetSetting();
};

class RenderController : public Engine::Cloneable<RenderController, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(RenderController)

    static constexpr const char* FogColor = "_G_Fog_Color";
    static constexpr const char* FogDensity = "_G_Fog_Density";
    static constexpr const char* FogStart = "_G_Fog_Start";
    static constexpr const char* FogEnd = "_G_Fog_End";
    static constexpr const char* FogOnKeyword = "CORVANE_GLOBAL_FOG_ON";
    static constexpr const char* FogOffKeyword = "CORVANE_GLOBAL_FOG_OFF";

    ZANDREL_NESTED_ENUM(BendDirection, int32_t, (Down, 0)(Up, 1)(Left, 2)(Right, 3)(Center, 4))

    // Scene settings.
    Engine::Ref<BendController> bendController;
    Engine::Ref<AmbientSetting> ambientSetting;
    bool enableFog = false;
    Engine::Color fogColor = Engine::Color::white();
    float fogDensity = 0.0f;
    float fogStart = 0.0f;
    float fogEnd = 0.0f;

    // The fog state last written.
    bool currentFogFlag = false;

    // The registered controller, else the first in the scene; logs "Can not find RenderController
    // instance" and is empty when there is none.
    static Engine::Ref<RenderController> Instance();
    // The same without the log line.
    static Engine::Ref<RenderController> Find();

    // Enables or disables the bend and the sky globals (each only when present).
    void SetEnable(bool enable);
    // Accepted and ignored: the bend follows its own settings.
    void SetBendDirection(BendDirection direction);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void WriteFogOn();
    void WriteFogOff();
    int32_t colorId = 0, densityId = 0, startId = 0, endId = 0;
};
