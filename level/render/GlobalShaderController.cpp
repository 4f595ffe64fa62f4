/*
 * Keeps global shader values in step with one light and the chosen quality level. Start finds the
 * light and applies Normal; OnQualityChanged takes the keyword, screen effect and shaderLOD from
 * the first matching config entry, then writes colour, direction and emission if parameterDirty is
 * set. Update pushes shaderLOD every frame and the direction when it changes. These writes need
 * the property ids, so LookUpIds has to run before them.
 */
#include "level/render/GlobalShaderController.h"

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/math/Vector4.h"
#include "engine/reflection/Type.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorGrading.h"
#include "engine/render/Light.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Shader.h"

using Engine::Shader;

ZANDREL_REFLECT_STRUCT(GlobalShaderController::ShaderReplaceConfig)
{
    setting("quality", &GlobalShaderController::ShaderReplaceConfig::quality);
    setting("realtimeLight", &GlobalShaderController::ShaderReplaceConfig::realtimeLight);
    setting("disableScreenEffect", &GlobalShaderController::ShaderReplaceConfig::disableScreenEffect);
    setting("shaderLOD", &GlobalShaderController::ShaderReplaceConfig::shaderLOD);
}

ZANDREL_REFLECT(GlobalShaderController, Engine::MonoBehaviour)
{
    setting("lightItem", &GlobalShaderController::lightItem);
    setting("config", &GlobalShaderController::config);
    setting("shaderLOD", &GlobalShaderController::shaderLOD);
}

void GlobalShaderController::LookUpIds()
{
    posId = Shader::PropertyToID(CustomLightPos);
    colorId = Shader::PropertyToID(CustomLightColor);
    emissionId = Shader::PropertyToID(CustomEmissionStength);
}

// Points against the light's forward axis, that is, back towards where the light comes from; zero
// without a light.
Engine::Vector3 GlobalShaderController::LightDirection() const
{
    return lightTransform ? lightTransform->forward() * -1.0f : Engine::Vector3::zero();
}

void GlobalShaderController::Start()
{
    LookUpIds();
    realtimeLight = false;
    if (!lightItem) lightItem = Engine::Object::FindObjectOfType<Engine::Light>();
    lightTransform =
        lightItem ? Engine::Ref<Engine::Transform>(&lightItem->transform()) : Engine::Ref<Engine::Transform>();
    OnQualityChanged(QualityLevel::Normal);
}

// A level with no entry leaves the keyword, the light and shaderLOD as they are, but pending light
// values are still written after the loop.
void GlobalShaderController::OnQualityChanged(QualityLevel quality)
{
    const int32_t shaderLevel = Engine::SystemInfo::graphicsShaderLevel();
    for (const auto& entry : config) {
        if (entry.quality != quality) continue;
        if (lightItem) lightItem->SetEnabled(false);
        if (entry.realtimeLight) {
            // At shader level 20 a realtime entry falls back to the simulated light; at 21 the
            // keyword is switched off instead.
            realtimeLight = shaderLevel > LowShaderLevel;
            if (realtimeLight)
                Shader::DisableKeyword(SimLightKeyword);
            else
                Shader::EnableKeyword(SimLightKeyword);
        } else {
            realtimeLight = false;
            Shader::EnableKeyword(SimLightKeyword);
        }
        if (entry.disableScreenEffect || shaderLevel <= LowShaderLevel) {
            if (auto camera = Engine::Camera::main())
                if (auto grading = camera->GetComponent<Engine::ColorGrading>()) grading->SetEnabled(false);
        }
        // An entry of 400 gives 400 at shader level 30 but 100 at level 20. The engine receives it
        // in the next Update.
        shaderLOD = shaderLevel <= LowShaderLevel ? LowShaderLOD : entry.shaderLOD;
        break;
    }
    // Without a light the flag stays set, so the values are written by the first quality change
    // that has one.
    if (parameterDirty && lightItem) {
        parameterDirty = false;
        const Engine::Vector3 dir = LightDirection();
        Shader::SetGlobalColor(colorId, lightItem->color());
        Shader::SetGlobalVector(posId, Engine::Vector4(dir.x, dir.y, dir.z, 0.0f));
        Shader::SetGlobalFloat(emissionId, 1.0f);
    }
}

// Switches the keyword at once but only marks the light values, which wait for the next
// OnQualityChanged. Looking up the ids here lets it run before Start.
void GlobalShaderController::EnableShaderLight()
{
    LookUpIds();
    parameterDirty = true;
    Shader::EnableKeyword(SimLightKeyword);
}

void GlobalShaderController::DisableShaderLight()
{
    LookUpIds();
    parameterDirty = true;
    Shader::DisableKeyword(SimLightKeyword);
}

void GlobalShaderController::EnableColorBlend()
{
    LookUpIds();
    parameterDirty = true;
}

void GlobalShaderController::DisableColorBlend()
{
    LookUpIds();
    parameterDirty = true;
}

void GlobalShaderController::Update()
{
    Shader::SetGlobalMaximumLOD(shaderLOD);
    const Engine::Vector3 dir = LightDirection();
    if (dir != preDirection) Shader::SetGlobalVector(posId, Engine::Vector4(dir.x, dir.y, dir.z, 0.0f));
    preDirection = dir;
}

void GlobalShaderController::OnDestroy()
{
    // The keyword is global, so it would otherwise stay on after this component is gone.
    Shader::DisableKeyword(SimLightKeyword);
}
