/*
 * Drives the camera's full-screen passes. For the grey fade, ChangeToGray and ResumeColor only
 * choose the material, restart the one shared timer and set the state; Update then turns the
 * timer's progress into blend, and OnRenderImage hands blend to the current material. Init must
 * run first, since both calls return while supportEffects is false. Depth of field does its whole
 * blur and final draw inside one OnRenderImage call, and between frames it keeps only its
 * settings, its cached camera and its material.
 */
#include "level/render/ScreenEffects.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"
#include "engine/reflection/Type.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "level/player/PlayerController.h"

using Engine::Graphics;
using Engine::Material;
using Engine::RenderTexture;

ZANDREL_REFLECT(PostEffectBase, Engine::MonoBehaviour)
{
    setting("shader", &PostEffectBase::shader);
}

ZANDREL_REFLECT(ScreenGrayEffect, Engine::MonoBehaviour)
{
    setting("ignoreTimeScale", &ScreenGrayEffect::ignoreTimeScale);
    setting("grayEffectLerp", &ScreenGrayEffect::grayEffectLerp);
    setting("grayInCurve", &ScreenGrayEffect::grayInCurve);
    setting("grayOutLerp", &ScreenGrayEffect::grayOutLerp);
    setting("grayOutCurve", &ScreenGrayEffect::grayOutCurve);
    setting("material", &ScreenGrayEffect::material);
    setting("circleMaterial", &ScreenGrayEffect::circleMaterial);
}

ZANDREL_REFLECT(DepthOfFiled, PostEffectBase)
{
    setting("focalDistance", &DepthOfFiled::focalDistance);
    setting("nearBlurScale", &DepthOfFiled::nearBlurScale);
    setting("farBlurScale", &DepthOfFiled::farBlurScale);
    setting("downSample", &DepthOfFiled::downSample);
    setting("samplerScale", &DepthOfFiled::samplerScale);
}

ZANDREL_REFLECT(SprintEffectShaderModifier, Engine::MonoBehaviour) {}

// Material from a shader.

std::shared_ptr<Material> PostEffectBase::GenerateMaterial(const std::shared_ptr<Engine::Shader>& shader)
{
    if (!shader || !shader->isSupported()) return nullptr;
    return std::make_shared<Material>(shader);
}

std::shared_ptr<Material> PostEffectBase::_Material()
{
    // A failed attempt leaves _material null, so a shader assigned later is picked up on the next
    // call. Once a material exists it is kept, and changing shader no longer has an effect on it.
    if (!_material) _material = GenerateMaterial(shader);
    return _material;
}

// Grey screen.

namespace {
// Copying the scene's material keeps the blend values written by OnRenderImage out of the object
// that was assigned in the scene. Only when none was assigned is a new material made from the
// shader found by name.
std::shared_ptr<Material> OwnCopy(const std::shared_ptr<Material>& scene, const char* shaderName)
{
    if (scene) return std::make_shared<Material>(*scene);
    return std::make_shared<Material>(Engine::Shader::Find(shaderName));
}
} // namespace

void ScreenGrayEffect::Init()
{
    // Leaving supportEffects false is what keeps the effect off: ChangeToGray and ResumeColor test
    // it first, so neither switches the component on again.
    if (!Engine::SystemInfo::supportsImageEffects()) {
        SetEnabled(false);
        supportEffects = false;
        return;
    }
    // ignoreTimeScale is handed to the timer only here. The fades later replace just the duration,
    // so the starting grayEffectLerp is overwritten by whichever fade runs.
    grayEffectLerpTimer = Timer(grayEffectLerp, ignoreTimeScale);
    supportEffects = true;
    material = OwnCopy(material, GrayShader);
    circleMaterial = OwnCopy(circleMaterial, CircleGrayShader);
    currentMaterial = circleMaterial;
}

void ScreenGrayEffect::ChangeToGray()
{
    // Accepted only from None: a second call while grey changes nothing, and a call during the
    // fade back is ignored rather than reversing it.
    if (!supportEffects || grayEffectState != GrayEffectState::None) return;
    // The previous fade back ended by disabling the component, and the fade needs Update to run.
    SetEnabled(true);
    currentMaterial = material;
    grayEffectLerpTimer.SetDuration(grayEffectLerp);
    grayEffectLerpTimer.Reset();
    grayEffectState = GrayEffectState::Enter;
}

void ScreenGrayEffect::ResumeColor()
{
    if (!supportEffects) return;
    // Leaving from Enter is allowed, but the fade back does not continue from the blend reached so
    // far: the next Update computes blend afresh from grayOutCurve.
    if (grayEffectState != GrayEffectState::Enter && grayEffectState != GrayEffectState::Hold) return;
    currentMaterial = circleMaterial;
    grayEffectLerpTimer.SetDuration(grayOutLerp);
    grayEffectLerpTimer.Reset();
    grayEffectState = GrayEffectState::Exit;
}

void ScreenGrayEffect::Update()
{
    // None and Hold have no branch, so blend keeps its last value; during Hold that is the end
    // value of the fade in.
    if (grayEffectState == GrayEffectState::Enter) {
        grayEffectLerpTimer.Update();
        blend = grayInCurve.Evaluate(grayEffectLerpTimer.NormalizedTime());
        if (grayEffectLerpTimer.IsEnd()) grayEffectState = GrayEffectState::Hold;
    } else if (grayEffectState == GrayEffectState::Exit) {
        grayEffectLerpTimer.Update();
        // The fade back sweeps blend from -1 to 1, not from 1 to 0, for the circle material. With
        // the default linear curve, a quarter of the time gives -0.5 and three quarters give 0.5.
        blend = Engine::Mathf::Lerp(-1.0f, 1.0f, grayOutCurve.Evaluate(grayEffectLerpTimer.NormalizedTime()));
        if (grayEffectLerpTimer.IsEnd()) {
            grayEffectState = GrayEffectState::None;
            SetEnabled(false);
        }
    }
}

void ScreenGrayEffect::OnRenderImage(const std::shared_ptr<RenderTexture>& source,
                                     const std::shared_ptr<RenderTexture>& destination)
{
    // The test is for exactly zero, since the negative values in the first half of the fade back
    // must still go through the material.
    if (currentMaterial && blend != 0.0f) {
        currentMaterial->SetFloat(BlendProperty, blend);
        Graphics::Blit(source, destination, currentMaterial);
    } else {
        Graphics::Blit(source, destination);
    }
}

// Depth of field.

Engine::Camera* DepthOfFiled::Cam()
{
    if (!_mainCam) _mainCam = GetComponent<Engine::Camera>();
    return _mainCam.Get();
}

void DepthOfFiled::OnEnable()
{
    // Adding the bit with OR keeps the depth texture modes already set on the camera; OnDisable
    // likewise clears just this one bit.
    if (auto* cam = Cam()) cam->SetDepthTextureMode(cam->depthTextureMode() | Engine::DepthTextureMode::Depth);
}

void DepthOfFiled::OnDisable()
{
    if (auto* cam = Cam())
        cam->SetDepthTextureMode(static_cast<Engine::DepthTextureMode>(
            static_cast<int32_t>(cam->depthTextureMode()) & ~static_cast<int32_t>(Engine::DepthTextureMode::Depth)));
}

float DepthOfFiled::FocalDistance01(float distance)
{
    auto* cam = Cam();
    if (!cam) return 0.0f;
    const float range = cam->farClipPlane() - cam->nearClipPlane();
    // An empty or inverted clip range would make the division below meaningless, so it yields 0,
    // as a missing camera does.
    if (range <= 0.0f) return 0.0f;
    const auto& t = cam->transform();
    // The point lies on the view axis, offset so that the near plane counts as zero. With near 1,
    // far 101 and distance 11 it is 10 units ahead of the camera, and its viewport z is divided by
    // a range of 100.
    const Engine::Vector3 point = t.position() + t.forward() * (distance - cam->nearClipPlane());
    return cam->WorldToViewportPoint(point).z / range;
}

void DepthOfFiled::OnRenderImage(const std::shared_ptr<RenderTexture>& source,
                                 const std::shared_ptr<RenderTexture>& destination)
{
    auto mat = _Material();
    auto* cam = Cam();
    if (!mat || !cam || !source) {
        // Nothing to blur with: the image goes on as it is.
        Graphics::Blit(source, destination);
        return;
    }
    // Clamping first keeps the offset used by FocalDistance01 between 0 and the full clip range.
    focalDistance = Engine::Mathf::Clamp(focalDistance, cam->nearClipPlane(), cam->farClipPlane());
    // Shifting a 32-bit value by a negative count or by 32 and more is undefined in C++, hence the
    // limits. A shift of 1 turns a 1920 by 1080 image into 960 by 540.
    const int32_t shift = Engine::Mathf::Clamp(downSample, 0, 30);
    const int32_t width = source->width() >> shift;
    const int32_t height = source->height() >> shift;
    auto first = RenderTexture::GetTemporary(width, height, 0);
    auto second = RenderTexture::GetTemporary(width, height, 0);
    Graphics::Blit(source, first);
    // The blur runs one axis at a time: first to second with a vertical step, then second back to
    // first with a horizontal one. Both passes share the material, so _offsets must be set again
    // before each Blit. The result ends up in first, which is why _BlurTex takes that one.
    mat->SetVector("_offsets", Engine::Vector4(0.0f, static_cast<float>(samplerScale), 0.0f, 0.0f));
    Graphics::Blit(first, second, mat, 0);
    mat->SetVector("_offsets", Engine::Vector4(static_cast<float>(samplerScale), 0.0f, 0.0f, 0.0f));
    Graphics::Blit(second, first, mat, 0);
    mat->SetTexture("_BlurTex", first);
    mat->SetFloat("_focalDistance", FocalDistance01(focalDistance));
    mat->SetFloat("_nearBlurScale", nearBlurScale);
    mat->SetFloat("_farBlurScale", farBlurScale);
    Graphics::Blit(source, destination, mat, 1);
    // The final pass reads first through _BlurTex, so the temporaries go back only after it has
    // been issued.
    RenderTexture::ReleaseTemporary(first);
    RenderTexture::ReleaseTemporary(second);
}

// Sprint effect.

void SprintEffectShaderModifier::Update()
{
    auto player = PlayerController::Find();
    if (!player) return;
    // Written anew each frame, so any x, y or rotation given to the object by other means is
    // replaced. Without a player the object stays where it was.
    transform().SetPositionAndRotation(Engine::Vector3(0.0f, 0.0f, player->transform().position().z),
                                       Engine::Quaternion::identity());
}
