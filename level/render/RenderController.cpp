/*
 * Writes the level's bend, sky and fog values into global shader properties. RenderController
 * leads: enabling it pushes the bend and ambient settings and, if wanted, the fog; its Update
 * refreshes bend and fog; disabling it writes neutral values back. Bend and distance fog go
 * through cached property ids, which must be looked up before the first write, while the ambient
 * values are written by name. The fog keywords are swapped on a change of state, tracked by
 * currentFogFlag, not on every frame.
 */
#include "level/render/RenderController.h"

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SceneInstance.h"
#include "engine/reflection/Type.h"
#include "engine/render/Shader.h"

using Engine::Shader;

ZANDREL_REFLECT(BendController, Engine::MonoBehaviour)
{
    setting("xAxisBendSize", &BendController::xAxisBendSize);
    setting("yAxisBendSize", &BendController::yAxisBendSize);
    setting("zAxisBendSize", &BendController::zAxisBendSize);
    setting("zAxisBendBias", &BendController::zAxisBendBias);
    setting("cameraOffset", &BendController::cameraOffset);
    method("EnableBend", &BendController::EnableBend);
    method("DisableBend", &BendController::DisableBend);
}

ZANDREL_REFLECT(AmbientSetting, Engine::MonoBehaviour)
{
    setting("gradientColorTop", &AmbientSetting::gradientColorTop);
    setting("gradientColorBottom", &AmbientSetting::gradientColorBottom);
    setting("gradientOffset", &AmbientSetting::gradientOffset);
    setting("fogSilhouetteColor", &AmbientSetting::fogSilhouetteColor);
    setting("fogStartDistance", &AmbientSetting::fogStartDistance);
    setting("fogSilhouetteDistance", &AmbientSetting::fogSilhouetteDistance);
    setting("fogEndDistance", &AmbientSetting::fogEndDistance);
    method("ApplySetting", &AmbientSetting::ApplySetting);
    method("ResetSetting", &AmbientSetting::ResetSetting);
}

ZANDREL_REFLECT(RenderController, Engine::MonoBehaviour)
{
    setting("bendController", &RenderController::bendController);
    setting("ambientSetting", &RenderController::ambientSetting);
    setting("enableFog", &RenderController::enableFog);
    setting("fogColor", &RenderController::fogColor);
    setting("fogDensity", &RenderController::fogDensity);
    setting("fogStart", &RenderController::fogStart);
    setting("fogEnd", &RenderController::fogEnd);
}

// Bend.

void BendController::LookUpIds()
{
    xId = Shader::PropertyToID(BendSizeX);
    yId = Shader::PropertyToID(BendSizeY);
    zId = Shader::PropertyToID(BendSizeZ);
    biasId = Shader::PropertyToID(BendBias);
    offsetId = Shader::PropertyToID(CameraBendOffset);
}

void BendController::EnableBend()
{
    LookUpIds();
    UpdateShader();
}

void BendController::DisableBend()
{
    // Looked up here as well, so that disabling works even if EnableBend has never run on this
    // component.
    LookUpIds();
    for (int32_t id : {xId, yId, zId, biasId, offsetId}) Shader::SetGlobalFloat(id, 0.0f);
}

// Relies on ids from an earlier EnableBend. RenderController calls this every frame, which is how
// animated bend values reach the shaders.
void BendController::UpdateShader()
{
    Shader::SetGlobalFloat(xId, xAxisBendSize);
    Shader::SetGlobalFloat(yId, yAxisBendSize);
    Shader::SetGlobalFloat(zId, zAxisBendSize);
    Shader::SetGlobalFloat(biasId, zAxisBendBias);
    Shader::SetGlobalFloat(offsetId, cameraOffset);
}

// Sky gradient and silhouette fog.

void AmbientSetting::ApplySetting()
{
    Shader::SetGlobalFloat(AmbientColorScale, 1.0f);
    Shader::SetGlobalColor(SkyGradientTopColor, gradientColorTop);
    Shader::SetGlobalColor(SkyGradientBottomColor, gradientColorBottom);
    Shader::SetGlobalFloat(SkyGradientOffset, gradientOffset);
    Shader::SetGlobalColor(FogSilhouetteColor, fogSilhouetteColor);
    Shader::SetGlobalFloat(FogStartDistance, fogStartDistance);
    Shader::SetGlobalFloat(FogSilhouetteDistance, fogSilhouetteDistance);
    Shader::SetGlobalFloat(FogEndDistance, fogEndDistance);
}

void AmbientSetting::ResetSetting()
{
    // The scale is the on/off value of this group: 1 when applied, 0 when reset.
    Shader::SetGlobalFloat(AmbientColorScale, 0.0f);
    Shader::SetGlobalColor(SkyGradientTopColor, Engine::Color::white());
    Shader::SetGlobalColor(SkyGradientBottomColor, Engine::Color::white());
    Shader::SetGlobalFloat(SkyGradientOffset, 0.0f);
    Shader::SetGlobalColor(FogSilhouetteColor, Engine::Color::white());
    Shader::SetGlobalFloat(FogStartDistance, 0.0f);
    Shader::SetGlobalFloat(FogSilhouetteDistance, 0.0f);
    Shader::SetGlobalFloat(FogEndDistance, 0.0f);
}

// Fog owner.

Engine::Ref<RenderController> RenderController::Find()
{
    return Engine::SceneInstance<RenderController>::Get();
}

Engine::Ref<RenderController> RenderController::Instance()
{
    // Same lookup as Find, with a name and log level added for the message when no controller is
    // found.
    return Engine::SceneInstance<RenderController>::Get(
        {.name = "RenderController", .logLevel = Engine::LogType::Error});
}

void RenderController::SetEnable(bool enable)
{
    if (enable) {
        if (bendController) bendController->EnableBend();
        if (ambientSetting) ambientSetting->ApplySetting();
    } else {
        if (bendController) bendController->DisableBend();
        if (ambientSetting) ambientSetting->ResetSetting();
    }
}

void RenderController::SetBendDirection(BendDirection direction)
{
    (void)direction;
}

void RenderController::WriteFogOn()
{
    Shader::SetGlobalColor(colorId, fogColor);
    Shader::SetGlobalFloat(densityId, fogDensity);
    Shader::SetGlobalFloat(startId, fogStart);
    Shader::SetGlobalFloat(endId, fogEnd);
    // The two keywords are kept opposite: one is enabled and the other disabled in the same call.
    // WriteFogOff mirrors this, so a change to one function needs its counterpart in the other.
    Shader::EnableKeyword(FogOnKeyword);
    Shader::DisableKeyword(FogOffKeyword);
}

void RenderController::WriteFogOff()
{
    Shader::SetGlobalColor(colorId, Engine::Color::white());
    Shader::SetGlobalFloat(densityId, 0.0f);
    Shader::SetGlobalFloat(startId, 0.0f);
    Shader::SetGlobalFloat(endId, 0.0f);
    Shader::DisableKeyword(FogOnKeyword);
    Shader::EnableKeyword(FogOffKeyword);
}

void RenderController::Awake()
{
    // The fog ids are needed by every fog write, including the one in OnEnable, so they are
    // fetched when the component is created.
    colorId = Shader::PropertyToID(FogColor);
    densityId = Shader::PropertyToID(FogDensity);
    startId = Shader::PropertyToID(FogStart);
    endId = Shader::PropertyToID(FogEnd);
    Engine::SceneInstance<RenderController>::Register(this);
}

void RenderController::OnEnable()
{
    SetEnable(true);
    if (enableFog) WriteFogOn();
    // Records the starting state, so the first Update does not see a change and switch the
    // keywords again.
    currentFogFlag = enableFog;
}

void RenderController::Update()
{
    if (bendController) bendController->UpdateShader();
    // Lets enableFog be toggled at run time. Setting it to true while the flag is false calls
    // WriteFogOn once and raises the flag; later frames skip this block and refresh just the four
    // values below. Setting it back to false calls WriteFogOff once, and the refresh stops in that
    // same frame.
    if (enableFog != currentFogFlag) {
        if (enableFog)
            WriteFogOn();
        else
            WriteFogOff();
        currentFogFlag = enableFog;
    }
    // Colour, density and distances are rewritten each frame while the fog is on, so changes to
    // these fields show without toggling the fog.
    if (currentFogFlag) {
        Shader::SetGlobalColor(colorId, fogColor);
        Shader::SetGlobalFloat(densityId, fogDensity);
        Shader::SetGlobalFloat(startId, fogStart);
        Shader::SetGlobalFloat(endId, fogEnd);
    }
}

void RenderController::OnDisable()
{
    SetEnable(false);
    WriteFogOff();
    // Matches the flag to the fog-off state just written; enableFog itself is untouched, so
    // enabling the component again brings the fog back if it was wanted.
    currentFogFlag = false;
}

void RenderController::OnDestroy()
{
    // Passes itself, so the registry knows which controller is going away.
    Engine::SceneInstance<RenderController>::Unregister(this);
}
