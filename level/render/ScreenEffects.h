#pragma once
// Full-screen image effects on a camera, run after it has rendered (ICameraHook::OnRenderImage):
// each takes the rendered image and writes the shown one through a material.
//
// ScreenGrayEffect turns the level grey when the player car dies (ChangeToGray) and gives the
// colour back through a circle-shaped grey material when it revives (ResumeColor): None -> Enter
// (fade to grey) -> Hold -> Exit (fade back, also straight from Enter) -> None, where it switches
// itself off. The fades run on real time when ignoreTimeScale. A blend of 0 shows the image as it is.
//
// DepthOfFiled blurs the image by depth around focalDistance (clamped to the camera's clip range
// and kept so); without a usable material the image passes unchanged.
//
// SprintEffectShaderModifier keeps its object on the road's centre line at the player car's z.
#include "core/tasks/Timer.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/reflection/Enum.h"
#include "engine/render/Camera.h"

#include <cstdint>
#include <memory>

namespace Engine {
class Material;
class RenderTexture;
class Shader;
} // namespace Engine

// The base of image effects with a material made from a shader on first use.
class PostEffectBase : public Engine::Cloneable<PostEffectBase, Engine::MonoBehaviour>, public Engine::ICameraHook {
public:
    ZANDREL_OBJECT(PostEffectBase)

    PostEffectBase() = default;
    // A copy takes the shader and makes its own material.
    PostEffectBase(const PostEffectBase& other) : Cloneable(other), ICameraHook(other), shader(other.shader) {}

    std::shared_ptr<Engine::Shader> shader;

    // The material, made from `shader` on first use; none while the shader is missing or unsupported.
    std::shared_ptr<Engine::Material> _Material();
    static std::shared_ptr<Engine::Material> GenerateMaterial(const std::shared_ptr<Engine::Shader>& shader);

private:
    std::shared_ptr<Engine::Material> _material;
};

class ScreenGrayEffect : public Engine::Cloneable<ScreenGrayEffect, Engine::MonoBehaviour>, public Engine::ICameraHook {
public:
    ZANDREL_OBJECT(ScreenGrayEffect)

    static constexpr const char* GrayShader = "Hidden/Grayscale";
    static constexpr const char* CircleGrayShader = "Hidden/CircleGrayscale";
    static constexpr const char* BlendProperty = "_Blend";

    ZANDREL_NESTED_ENUM(GrayEffectState, int32_t, (None, 0)(Enter, 1)(Hold, 2)(Exit, 3))

    // Scene settings.
    bool ignoreTimeScale = true;
    float grayEffectLerp = 1.0f;
    Engine::AnimationCurve grayInCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float grayOutLerp = 1.0f;
    Engine::AnimationCurve grayOutCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    std::shared_ptr<Engine::Material> material;
    std::shared_ptr<Engine::Material> circleMaterial;

    std::shared_ptr<Engine::Material> currentMaterial;
    float blend = 0.0f;
    bool supportEffects = false;
    Timer grayEffectLerpTimer;
    GrayEffectState grayEffectState = GrayEffectState::None;

    // Set up when the level's HUD starts: own copies of the materials (or new ones of the two
    // shaders); switched off for good on a device without image effects.
    void Init();
    void ChangeToGray();
    void ResumeColor();

    void OnRenderImage(const std::shared_ptr<Engine::RenderTexture>& source,
                       const std::shared_ptr<Engine::RenderTexture>& destination) override;

protected:
    void Update() override;
};

class DepthOfFiled : public Engine::Cloneable<DepthOfFiled, PostEffectBase> {
public:
    ZANDREL_OBJECT(DepthOfFiled)

    float focalDistance = 10.0f;
    float nearBlurScale = 0.0f;
    float farBlurScale = 50.0f;
    // The blur textures are the image size shifted right by this many bits.
    int32_t downSample = 1;
    // The blur step in texels.
    int32_t samplerScale = 1;

    // The distance as a fraction of the camera's clip range.
    float FocalDistance01(float distance);

    void OnRenderImage(const std::shared_ptr<Engine::RenderTexture>& source,
                       const std::shared_ptr<Engine::RenderTexture>& destination) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Camera* Cam();
    Engine::Ref<Engine::Camera> _mainCam;
};

class SprintEffectShaderModifier : public Engine::Cloneable<SprintEffectShaderModifier, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(SprintEffectShaderModifier)

protected:
    void Update() override;
};
