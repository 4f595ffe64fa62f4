/*
 * Draws a dome mesh for one camera, and switches the scene's fog, dome material and screen effect
 * together. OnPreCull submits the mesh anew each time and reads the settings at that moment, so a
 * material written by AmbientController::SetEnable shows at the next draw of an enabled dome.
 * Start and OnDisable call SetEnable with opposite values.
 */
#include "level/render/SkydomeRenderer.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/reflection/Type.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "level/camera/CameraEffectManager.h"

ZANDREL_REFLECT(SkydomeRenderer, Engine::MonoBehaviour)
{
    setting("skydomeMaterial", &SkydomeRenderer::skydomeMaterial);
    setting("scale", &SkydomeRenderer::scale);
    setting("offset", &SkydomeRenderer::offset);
    setting("rotation", &SkydomeRenderer::rotation);
    setting("layer", &SkydomeRenderer::layer);
}

ZANDREL_REFLECT(AmbientController, Engine::MonoBehaviour)
{
    setting("fogColor", &AmbientController::fogColor);
    setting("fogStart", &AmbientController::fogStart);
    setting("fogEnd", &AmbientController::fogEnd);
    setting("sceneEffectName", &AmbientController::sceneEffectName);
    setting("skyDomeMaterial", &AmbientController::skyDomeMaterial);
}

void SkydomeRenderer::OnEnable()
{
    camera = GetComponent<Engine::Camera>();
    if (!skydomeMesh) {
        Engine::Debug::LogWarning("No mesh", this);
        SetEnabled(false);
        return;
    }
    if (!skydomeMaterial) {
        Engine::Debug::LogWarning("No material", this);
        SetEnabled(false);
    }
}

void SkydomeRenderer::OnPreCull()
{
    // Checked again because the material can change after OnEnable: SetEnable assigns
    // skyDomeMaterial to the domes it finds even when it is null.
    if (!skydomeMesh || !skydomeMaterial) return;
    // Only the position follows this object's transform. Rotation and scale come straight from the
    // settings, so the sky does not turn along with the camera.
    const Engine::Vector3 at = transform().TransformPoint(offset);
    const Engine::Matrix4x4 matrix = Engine::Matrix4x4::TRS(at, rotation, Engine::Vector3(scale, scale, scale));
    Engine::Graphics::DrawMesh(skydomeMesh, matrix, skydomeMaterial, layer, camera.Get());
}

void AmbientController::SetEnable(bool enable)
{
    if (enable) {
        Engine::RenderSettings::SetFog(true);
        Engine::RenderSettings::SetFogColor(fogColor);
        Engine::RenderSettings::SetFogMode(fogMode);
        Engine::RenderSettings::SetFogStartDistance(fogStart);
        Engine::RenderSettings::SetFogEndDistance(fogEnd);
        for (const auto& dome : Engine::Object::FindObjectsOfType<SkydomeRenderer>())
            dome->skydomeMaterial = skyDomeMaterial;
    } else {
        // Switching off resets only the fog flag and colour. Fog mode, distances and the domes'
        // materials stay as they were and are written again by the next SetEnable(true).
        Engine::RenderSettings::SetFog(false);
        Engine::RenderSettings::SetFogColor(Engine::Color::white());
    }
    // The effect is started and stopped under the same name, so sceneEffectName should not change
    // in between. Without a manager the fog and dome changes above still stand.
    if (auto manager = CameraEffectManager::GetInstance()) manager->StartScreenEffect(sceneEffectName, enable);
}

void AmbientController::Start()
{
    SetEnable(true);
}

void AmbientController::OnDisable()
{
    SetEnable(false);
}
