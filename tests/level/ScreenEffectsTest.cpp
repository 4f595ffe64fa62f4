// Image effects as recorded blits: the grey screen of a death and its return to colour, the depth
// of field, and the sprint effect following the player car.
#include "LevelFixture.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "level/player/PlayerController.h"
#include "level/render/ScreenEffects.h"

#include <gtest/gtest.h>

namespace {

using Engine::Graphics;
using Engine::Ref;
using State = ScreenGrayEffect::GrayEffectState;

// Each test builds a camera with one effect, steps frames and reads the blits that Graphics
// recorded, so no picture has to be compared.
class ScreenEffectsTest : public LevelFixture {
protected:
    // The object stays inactive until configure has run, so the effect wakes with its settings
    // made and the camera already beside it.
    template <typename T, typename F> Ref<T> OnCamera(F configure)
    {
        auto go = Engine::GameObject::Create("GameCamera");
        go->SetActive(false);
        camera = go->AddComponent<Engine::Camera>();
        auto effect = go->AddComponent<T>();
        configure(*effect);
        go->SetActive(true);
        return effect;
    }

    // A grey effect over one second each way, set up as the HUD does.
    Ref<ScreenGrayEffect> Gray()
    {
        auto gray = OnCamera<ScreenGrayEffect>([](ScreenGrayEffect&) {});
        // Called after the object is active; the tests read both materials only after this.
        gray->Init();
        return gray;
    }

    // The last blit is the one that ends a frame's effect, so a null destination there means that
    // the image reached the screen.
    static const Engine::BlitRecord& LastBlit()
    {
        EXPECT_FALSE(Graphics::blits().empty());
        return Graphics::blits().back();
    }

    Ref<Engine::Camera> camera;
};

// A frame is a quarter of a second. The fade to grey takes blend from 0 to 1; the way back runs
// from -1 to 1 in the same second, so it moves 0.5 a frame and passes through 0.
TEST_F(ScreenEffectsTest, GreyFadesInHoldsAndComesBackThroughTheCircle)
{
    auto gray = Gray();
    EXPECT_EQ(gray->material->shader()->name(), ScreenGrayEffect::GrayShader) << "made from the shader when empty";
    EXPECT_EQ(gray->circleMaterial->shader()->name(), ScreenGrayEffect::CircleGrayShader);
    Frames(1);
    EXPECT_EQ(LastBlit().material, nullptr) << "blend 0 copies the image unchanged";
    EXPECT_EQ(LastBlit().destination, nullptr) << "to the screen";

    gray->ChangeToGray();
    Frames(2);
    EXPECT_EQ(gray->grayEffectState, State::Enter);
    // Two frames of 0.25 s are half of the one-second fade.
    EXPECT_FLOAT_EQ(gray->blend, 0.5f);
    ASSERT_TRUE(LastBlit().material);
    EXPECT_FLOAT_EQ(LastBlit().material->GetFloat(ScreenGrayEffect::BlendProperty), 0.5f);
    EXPECT_EQ(LastBlit().material->shader()->name(), ScreenGrayEffect::GrayShader);
    Frames(2);
    EXPECT_EQ(gray->grayEffectState, State::Hold);

    gray->ResumeColor();
    // The material changes at once with the state, before the next frame is drawn, so the way back
    // is never drawn with the plain grey one.
    EXPECT_EQ(gray->currentMaterial, gray->circleMaterial);
    Frames(1);
    // One frame on from -1.
    EXPECT_FLOAT_EQ(gray->blend, -0.5f);
    // A second death while the colour comes back does not grey again.
    gray->ChangeToGray();
    EXPECT_EQ(gray->grayEffectState, State::Exit);
    EXPECT_EQ(gray->currentMaterial, gray->circleMaterial);
    Frames(1);
    EXPECT_FLOAT_EQ(gray->blend, 0.0f);
    EXPECT_EQ(LastBlit().material, nullptr) << "a blend of exactly 0 shows the image as it is";
    // These are the third and fourth quarter of the way back, which end at 1 and finish the fade.
    Frames(2);
    EXPECT_EQ(gray->grayEffectState, State::None);
    EXPECT_FALSE(gray->enabled()) << "switched itself off";
    // A finished effect is disabled and gets no frames, so ChangeToGray has to enable it again as
    // well as set the state.
    gray->ChangeToGray();
    EXPECT_EQ(gray->grayEffectState, State::Enter) << "the next death greys again";
    EXPECT_TRUE(gray->enabled());
}

// The grey need not be complete, nor its hold reached, before the colour returns.
TEST_F(ScreenEffectsTest, ReviveDuringTheFadeToGreyTurnsBackAtOnce)
{
    auto gray = Gray();
    gray->ChangeToGray();
    Frames(2);
    gray->ResumeColor();
    EXPECT_EQ(gray->grayEffectState, State::Exit);
    EXPECT_EQ(gray->currentMaterial, gray->circleMaterial);
    Frames(1);
    // The way back starts from -1 whatever blend the interrupted fade had reached; going on from
    // 0.5 would have given 1 here.
    EXPECT_FLOAT_EQ(gray->blend, -0.5f) << "the fade back from its start";
    EXPECT_EQ(LastBlit().material->shader()->name(), ScreenGrayEffect::CircleGrayShader);
}

TEST_F(ScreenEffectsTest, FadesRunWhileTheGameIsPausedOnRealTime)
{
    auto gray = Gray();
    // Game time stands still from here to the end of the test, so progress in the first half can
    // only come from real time.
    Engine::Time::SetTimeScale(0.0f);
    gray->ChangeToGray();
    Frames(2);
    EXPECT_FLOAT_EQ(gray->blend, 0.5f);
    gray->ResumeColor();
    // Four quarters of a second are the whole way back, and its end is reached with the game still
    // paused.
    Frames(4);
    EXPECT_EQ(gray->grayEffectState, State::None);

    // On game time it stands still.
    auto scaled = OnCamera<ScreenGrayEffect>([](ScreenGrayEffect& g) { g.ignoreTimeScale = false; });
    scaled->Init();
    scaled->ChangeToGray();
    Frames(2);
    // The state has changed, but with a scaled frame time of 0 the blend cannot leave its start.
    EXPECT_FLOAT_EQ(scaled->blend, 0.0f);
}

TEST_F(ScreenEffectsTest, WithoutImageEffectsTheScreenNeverGreys)
{
    // Has to come before the effect is made, which checks for support and disables itself.
    Engine::SystemInfo::SetSupportsImageEffects(false);
    auto gray = Gray();
    EXPECT_FALSE(gray->enabled());
    // The request must not enable the component again, unlike after a finished fade.
    gray->ChangeToGray();
    EXPECT_EQ(gray->grayEffectState, State::None);
    EXPECT_FALSE(gray->enabled());
}

TEST_F(ScreenEffectsTest, DepthOfFieldBlursInTwoPassesWithTheFocusClamped)
{
    auto dof = OnCamera<DepthOfFiled>([](DepthOfFiled& d) {
        d.shader = Engine::Shader::Find("Hidden/DepthOfField");
        // Far beyond the far clip plane, so the clamp has something to do.
        d.focalDistance = 5000.0f;
        d.samplerScale = 2;
    });
    camera->SetNearClipPlane(1.0f);
    camera->SetFarClipPlane(101.0f);
    // Enabling the effect asks the camera for its depth texture; disabling it at the end of the
    // test takes the request back.
    EXPECT_TRUE(static_cast<int32_t>(camera->depthTextureMode() & Engine::DepthTextureMode::Depth));
    Frames(1);
    EXPECT_EQ(dof->focalDistance, 101.0f) << "clamped to the far clip and kept";
    const auto& blits = Graphics::blits();
    // The effect draws with four blits, so they are counted from the end of the list: copy,
    // vertical blur, horizontal blur, combine.
    ASSERT_GE(blits.size(), 4u);
    const auto& copy = blits[blits.size() - 4];
    const auto& vertical = blits[blits.size() - 3];
    const auto& horizontal = blits[blits.size() - 2];
    const auto& combine = blits[blits.size() - 1];
    EXPECT_EQ(copy.material, nullptr);
    EXPECT_EQ(copy.destination->width(), copy.source->width() >> 1) << "down-sampled once";
    EXPECT_EQ(vertical.pass, 0);
    // The offset is samplerScale along one axis at a time; here it is y, and x in the next blit.
    EXPECT_EQ(vertical.material->GetVector("_offsets"), Engine::Vector4(0, 2, 0, 0));
    EXPECT_EQ(horizontal.pass, 0);
    EXPECT_EQ(horizontal.material->GetVector("_offsets"), Engine::Vector4(2, 0, 0, 0));
    // Two temporaries are enough: the copy is blurred into the second and from there back into the
    // first, which the last blit then reads as _BlurTex.
    EXPECT_EQ(horizontal.destination, copy.destination) << "back into the first";
    EXPECT_EQ(combine.pass, 1);
    EXPECT_EQ(combine.source, copy.source) << "the sharp image combined with the blur";
    EXPECT_EQ(combine.destination, nullptr);
    EXPECT_EQ(combine.material->GetTexture("_BlurTex"), copy.destination);
    // The shader gets the focus as a fraction of the clip range: (101 - 1) / (101 - 1) = 1.
    EXPECT_NEAR(combine.material->GetFloat("_focalDistance"), 1.0f, 1e-4f);
    EXPECT_EQ(combine.material->GetFloat("_farBlurScale"), 50.0f);
    EXPECT_EQ(Engine::RenderTexture::temporaryCount(), 0) << "both temporaries released";
    // (51 - 1) / (101 - 1) = 0.5, so the near plane counts as 0.
    EXPECT_NEAR(dof->FocalDistance01(51.0f), 0.5f, 1e-4f);

    dof->SetEnabled(false);
    EXPECT_FALSE(static_cast<int32_t>(camera->depthTextureMode() & Engine::DepthTextureMode::Depth));
}

TEST_F(ScreenEffectsTest, DepthOfFieldWithoutAUsableShaderPassesTheImageOn)
{
    Engine::Shader::Find("Hidden/DepthOfField")->SetSupported(false);
    // Both ways of being without a shader are run: none assigned, and one assigned that the
    // platform does not support.
    for (bool withShader : {false, true}) {
        // The second pass also expects exactly one blit, so nothing of the first pass's scene may
        // still be drawing.
        Engine::EngineLoop::Reset();
        Engine::Shader::Find("Hidden/DepthOfField")->SetSupported(false);
        OnCamera<DepthOfFiled>([&](DepthOfFiled& d) {
            if (withShader) d.shader = Engine::Shader::Find("Hidden/DepthOfField");
        });
        Frames(1);
        // A single blit with no material from the source to the screen: without it the frame would
        // show nothing of the camera's image.
        ASSERT_EQ(Graphics::blits().size(), 1u) << withShader;
        EXPECT_EQ(LastBlit().material, nullptr);
        EXPECT_EQ(LastBlit().destination, nullptr);
        EXPECT_TRUE(LastBlit().source);
    }
}

TEST_F(ScreenEffectsTest, SprintEffectStaysOnTheCentreLineAtTheCarsZ)
{
    auto sprint = Make<SprintEffectShaderModifier>("Sprint");
    // All three coordinates differ from 0, so any write to the position without a car would show.
    sprint->transform().SetPosition(Engine::Vector3(3, 2, 1));
    Frames(1);
    EXPECT_EQ(sprint->transform().position(), Engine::Vector3(3, 2, 1)) << "no car: left alone";
    auto car = Make<PlayerController>("Car");
    car->transform().SetPosition(Engine::Vector3(1.5f, 0.3f, 42.0f));
    // Turned on purpose, so that the next frame has to set the rotation back as well.
    sprint->transform().SetEulerAngles(Engine::Vector3(0, 30, 0));
    Frames(1);
    // Only z comes from the car; its x of 1.5 and height of 0.3 are dropped, so the effect does
    // not sway with lane changes.
    EXPECT_EQ(sprint->transform().position(), Engine::Vector3(0, 0, 42.0f));
    EXPECT_EQ(sprint->transform().rotation(), Engine::Quaternion::identity());
    car->transform().SetPosition(Engine::Vector3(-1.5f, 0, 60.0f));
    Frames(1);
    EXPECT_EQ(sprint->transform().position(), Engine::Vector3(0, 0, 60.0f));
}

} // namespace
