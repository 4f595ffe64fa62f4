// The level's shader globals and keywords, each with one writer that puts neutral values back when
// disabled; ambient styles with their fog fade; baked lighting re-attached to placed templates; the
// simulated light and the detail limit by device.
#include "LevelFixture.h"

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorGrading.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "level/camera/CameraEffectManager.h"
#include "level/render/AmbientManager.h"
#include "level/render/GlobalShaderController.h"
#include "level/render/RenderController.h"
#include "level/render/SkydomeRenderer.h"
#include "level/render/TemplateLightmapData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Ref;
using Engine::Shader;

// Builds small scenes in memory, steps frames and reads back the process-wide shader, lightmap and
// fog state the level components write. MakeController assembles the bend, sky gradient and fog
// wiring, and ExpectFogOff and ExpectFogOn check the whole fog state against neutral values or the
// controller's own fields. Many checks run directly after enabling, disabling or a style call,
// with no frame between, so they also pin when a write happens, not just its value. The other
// tests cover ambient styles, lightmap lists, the device-dependent light setup and the sky dome.
// Because the state is global, order matters inside a test, above all where table rows build on
// one another.
class RenderGlobalsTest : public LevelFixture {
protected:
    // A controller with a bend and a sky gradient, fog on.
    Ref<RenderController> MakeController(bool fog = true)
    {
        auto go = GameObject::Create("Render");
        // The object stays inactive while its parts are added, so activation at the end finds the
        // bend, the sky and the fog fields already set. Activating earlier would let the
        // controller write its globals from unset references and default values.
        go->SetActive(false);
        auto bend = go->AddComponent<BendController>();
        bend->xAxisBendSize = 0.001f;
        bend->yAxisBendSize = -0.002f;
        bend->zAxisBendSize = 0.003f;
        bend->zAxisBendBias = 20.0f;
        bend->cameraOffset = 10.0f;
        auto sky = go->AddComponent<AmbientSetting>();
        sky->gradientColorTop = Color::blue();
        sky->gradientColorBottom = Color::green();
        sky->gradientOffset = 0.5f;
        sky->fogSilhouetteColor = Color::red();
        auto render = go->AddComponent<RenderController>();
        render->bendController = bend;
        render->ambientSetting = sky;
        render->enableFog = fog;
        render->fogColor = Color(0.2f, 0.3f, 0.4f, 1.0f);
        render->fogDensity = 0.5f;
        render->fogStart = 60.0f;
        render->fogEnd = 260.0f;
        go->SetActive(true);
        return render;
    }

    // Neutral means white for the colour and 0 for the numbers. The two keywords are opposites:
    // with fog off the off keyword must be enabled, not merely the on keyword cleared.
    static void ExpectFogOff()
    {
        EXPECT_EQ(Shader::GetGlobalColor(RenderController::FogColor), Color::white());
        EXPECT_EQ(Shader::GetGlobalFloat(RenderController::FogDensity), 0.0f);
        EXPECT_EQ(Shader::GetGlobalFloat(RenderController::FogStart), 0.0f);
        EXPECT_EQ(Shader::GetGlobalFloat(RenderController::FogEnd), 0.0f);
        EXPECT_FALSE(Shader::IsKeywordEnabled(RenderController::FogOnKeyword));
        EXPECT_TRUE(Shader::IsKeywordEnabled(RenderController::FogOffKeyword));
    }
    // Compares with the controller's present fields rather than constants, so a test can change a
    // field, step a frame and call this again.
    static void ExpectFogOn(const RenderController& render)
    {
        EXPECT_EQ(Shader::GetGlobalColor(RenderController::FogColor), render.fogColor);
        EXPECT_EQ(Shader::GetGlobalFloat(RenderController::FogDensity), render.fogDensity);
        EXPECT_EQ(Shader::GetGlobalFloat(RenderController::FogStart), render.fogStart);
        EXPECT_EQ(Shader::GetGlobalFloat(RenderController::FogEnd), render.fogEnd);
        EXPECT_TRUE(Shader::IsKeywordEnabled(RenderController::FogOnKeyword));
        EXPECT_FALSE(Shader::IsKeywordEnabled(RenderController::FogOffKeyword));
    }

    // The name is all that sets these materials apart for the draw check; the style tests compare
    // the shared pointer itself.
    static std::shared_ptr<Engine::Material> Sky(const std::string& name)
    {
        auto m = std::make_shared<Engine::Material>();
        m->SetName(name);
        return m;
    }
};

TEST_F(RenderGlobalsTest, FogFollowsItsSwitchInTheNextFrame)
{
    auto render = MakeController();
    // No frame has run yet, so activation itself must have written the fog.
    ExpectFogOn(*render);
    render->enableFog = false;
    EXPECT_TRUE(Shader::IsKeywordEnabled(RenderController::FogOnKeyword)) << "nothing until the next frame";
    Frames(1);
    ExpectFogOff();
    render->enableFog = true;
    render->fogColor = Color::red(); // a colour animated meanwhile is carried too
    Frames(1);
    ExpectFogOn(*render);
    render->fogStart = 80.0f;
    // The switch did not change here, only a value, so this fails if the controller writes its fog
    // only when the switch flips.
    Frames(1);
    EXPECT_EQ(Shader::GetGlobalFloat(RenderController::FogStart), 80.0f) << "rewritten every frame while on";
}

TEST_F(RenderGlobalsTest, EveryOwnedGlobalWritesItsValueAndIsNeutralOnceItsOwnerIsDisabled)
{
    auto render = MakeController();
    Frames(1);
    // One row per global. The color flag picks the getter and which expected field counts: on for
    // numbers, onColor for colours. The field not used keeps a filler value.
    struct Row {
        const char* name;
        bool color;
        float on;
        Color onColor;
    };
    // The bend and gradient values repeat what MakeController sets. The colour scale of 1 and the
    // distances 220, 150 and 30 are not set there, so they pin the defaults of AmbientSetting.
    const std::vector<Row> rows = {
        {BendController::BendSizeX, false, 0.001f, {}},
        {BendController::BendSizeY, false, -0.002f, {}},
        {BendController::BendSizeZ, false, 0.003f, {}},
        {BendController::BendBias, false, 20.0f, {}},
        {BendController::CameraBendOffset, false, 10.0f, {}},
        {AmbientSetting::AmbientColorScale, false, 1.0f, {}},
        {AmbientSetting::SkyGradientTopColor, true, 0.0f, Color::blue()},
        {AmbientSetting::SkyGradientBottomColor, true, 0.0f, Color::green()},
        {AmbientSetting::SkyGradientOffset, false, 0.5f, {}},
        {AmbientSetting::FogSilhouetteColor, true, 0.0f, Color::red()},
        {AmbientSetting::FogStartDistance, false, 220.0f, {}},
        {AmbientSetting::FogSilhouetteDistance, false, 150.0f, {}},
        {AmbientSetting::FogEndDistance, false, 30.0f, {}},
    };
    for (const auto& row : rows) {
        if (row.color)
            EXPECT_EQ(Shader::GetGlobalColor(row.name), row.onColor) << row.name;
        else
            EXPECT_FLOAT_EQ(Shader::GetGlobalFloat(row.name), row.on) << row.name;
    }
    // The bend is animated by the scene: the next frame carries it.
    render->bendController->zAxisBendBias = 25.0f;
    // The value set on the bend component reaches the global through the frame update, with no
    // call on the controller.
    Frames(1);
    EXPECT_EQ(Shader::GetGlobalFloat(BendController::BendBias), 25.0f);

    // Only the controller is disabled; the bend and sky components stay as they are. Their globals
    // must still go neutral, since the controller is the one that owns them. The loop below runs
    // before any frame, so the reset has to happen in the disabling itself.
    render->SetEnabled(false);
    for (const auto& row : rows) {
        if (row.color)
            EXPECT_EQ(Shader::GetGlobalColor(row.name), Color::white()) << row.name;
        else
            EXPECT_EQ(Shader::GetGlobalFloat(row.name), 0.0f) << row.name;
    }
    ExpectFogOff();
    // One more frame shows that a disabled controller does not write its values back.
    Frames(1);
    ExpectFogOff();
    // Enabling again restores the fog at once, from fields that disabling left untouched.
    render->SetEnabled(true);
    ExpectFogOn(*render);
}

TEST_F(RenderGlobalsTest, AmbientStylesFadeTheFogAndSwitchTheSky)
{
    auto render = MakeController();
    auto skyBox = GameObject::Create("Sky")->AddComponent<Engine::MeshRenderer>();
    // Two distinct material objects, so the pointer comparisons below tell which style the sky
    // shows.
    auto day = Sky("Day"), night = Sky("Night");
    auto ambient = Make<AmbientManager>("Ambient", [&](AmbientManager& a) {
        a.skyBox = Ref<Engine::Renderer>(skyBox.Get());
        a.defaultStyle = "Day";
        a.fogFadeDuration = 1.0f;
        a.ambientSetting = {{"Day", Color::white(), day}, {"Night", Color::black(), night}};
    });
    // The default style lands whole in the first frame: the fog is already white, not part of the
    // way from the controller's own colour, although a fade duration is set.
    Frames(1);
    EXPECT_EQ(ambient->CurrentStyle(), "Day");
    EXPECT_EQ(skyBox->sharedMaterial(), day);
    EXPECT_EQ(render->fogColor, Color::white());

    // A name that is not in the list changes nothing and starts no fade.
    ambient->ChangeAmbientSetting("Unknown");
    EXPECT_EQ(ambient->CurrentStyle(), "Day");
    EXPECT_FALSE(ambient->enableFadeFog);

    ambient->ChangeAmbientSetting("Night");
    EXPECT_EQ(skyBox->sharedMaterial(), night) << "the sky at once";
    // Two frames make half of the 1 s fade, so a frame counts 0.25 s here. White to black at 0.5
    // gives mid grey.
    Frames(2); // half the fade
    EXPECT_EQ(render->fogColor, Color::Lerp(Color::white(), Color::black(), 0.5f));
    // Five frames in total are 1.25 s, past the end of the fade. The colour must stop exactly at
    // the target instead of running beyond it, and the fade flag must clear itself.
    Frames(3);
    EXPECT_EQ(render->fogColor, Color::black());
    EXPECT_EQ(Shader::GetGlobalColor(RenderController::FogColor), Color::black()) << "carried into the global";
    EXPECT_FALSE(ambient->enableFadeFog);

    // To the current style: the same colour at both ends, the sky applied again.
    skyBox->SetSharedMaterial(nullptr);
    // The sky was emptied just before, so finding the night material again proves that it is
    // reapplied even though the style does not change.
    ambient->ChangeAmbientSetting("Night");
    EXPECT_EQ(ambient->sourceColor, Color::black());
    EXPECT_EQ(ambient->destColor, Color::black());
    EXPECT_EQ(skyBox->sharedMaterial(), night);
    Frames(2);
    EXPECT_EQ(render->fogColor, Color::black());
}

TEST_F(RenderGlobalsTest, AStyleChangeWithoutACurrentStyleFadesFromThePresentFog)
{
    auto render = MakeController();
    auto ambient = Make<AmbientManager>("Ambient", [&](AmbientManager& a) {
        // The default names no listed style, so there is no current style and the fog keeps the
        // controller's colour. The single style has no sky material and no sky renderer is set, so
        // the fade must work without either.
        a.defaultStyle = "Missing";
        a.fogFadeDuration = 1.0f;
        a.ambientSetting = {{"Night", Color::black(), nullptr}};
    });
    Frames(1);
    EXPECT_EQ(ambient->CurrentStyle(), "");
    ambient->ChangeAmbientSetting("Night");
    // Read before the next frame, while the fog colour is still the starting one; once the fade
    // runs, fogColor moves away from sourceColor.
    EXPECT_EQ(ambient->sourceColor, render->fogColor);
    Frames(2);
    // Halfway to black, the red, green and blue of 0.2, 0.3 and 0.4 become 0.1, 0.15 and 0.2.
    EXPECT_EQ(render->fogColor, Color::Lerp(Color(0.2f, 0.3f, 0.4f, 1.0f), Color::black(), 0.5f));
}

TEST_F(RenderGlobalsTest, TemplateLightingAppendsOnlyNewMapsAndPassesTheSpecialIndexOn)
{
    using Engine::LightmapData;
    using Engine::LightmapSettings;
    auto inScene = std::make_shared<Engine::Texture2D>(4, 4);
    // The scene starts with one map, at index 0, so maps a template adds take the indices from 1
    // on.
    LightmapSettings::SetLightmaps({LightmapData{inScene, nullptr}});
    auto first = std::make_shared<Engine::Texture2D>(4, 4);
    auto second = std::make_shared<Engine::Texture2D>(4, 4);
    auto secondDir = std::make_shared<Engine::Texture2D>(4, 4);

    // own holds the template's maps and stored the index into own that each renderer was baked
    // with. sceneMaps is the length of the scene list after the row has run, and expected the
    // index into that list.
    struct Case {
        const char* what;
        std::vector<std::shared_ptr<Engine::Texture2D>> own;
        std::vector<int32_t> stored;
        size_t sceneMaps;
        std::vector<int32_t> expected; // -2: left as it was
    };
    // The rows share one scene list and must run in this order. The second row appends first and
    // second at 1 and 2, so stored 1 becomes 2 and stored 0 becomes 1. The third lists the same
    // maps in reverse: stored 0 is now second, at 2, and the list stays at 3. In the last, 3 and
    // -5 lie outside the single map, so those renderers are left alone.
    const std::vector<Case> cases = {
        {"already in the scene", {inScene}, {0}, 1, {0}},
        {"two new ones, in order",
         {first, second},
         {1, 0, TemplateLightmapData::PassThroughIndex},
         3,
         {2, 1, TemplateLightmapData::PassThroughIndex}},
        {"found again", {second, first}, {0, 1}, 3, {2, 1}},
        {"an index of none of its maps", {first}, {0, 3, -5}, 3, {1, -2, -2}},
    };
    for (const auto& c : cases) {
        auto go = GameObject::Create(c.what);
        auto data = go->AddComponent<TemplateLightmapData>();
        data->localLightmaps = c.own;
        // Holds only for the second row, the one that appends these maps. The third row has first
        // in that place and gets no direction maps, so the check at the end also shows that
        // reusing a map keeps the direction map stored with it.
        if (c.own.size() == 2 && c.own[1] == second) data->localLightmapsNear = {nullptr, secondDir};
        std::vector<Ref<Engine::MeshRenderer>> renderers;
        for (int32_t index : c.stored) {
            auto r = GameObject::Create("R")->AddComponent<Engine::MeshRenderer>();
            // A marker value: a renderer that ApplyRendererInfo skips still shows -2 afterwards.
            r->SetLightmapIndex(-2);
            renderers.push_back(r);
            data->rendererInfos.push_back({Ref<Engine::Renderer>(r.Get()), index, Engine::Vector4(1, 1, 0, 0)});
        }
        // Clears warnings from earlier rows, so the count below belongs to this call alone.
        logs.clear();
        data->ApplyRendererInfo();
        EXPECT_EQ(LightmapSettings::lightmaps().size(), c.sceneMaps) << c.what;
        for (size_t i = 0; i < renderers.size(); ++i)
            EXPECT_EQ(renderers[i]->lightmapIndex(), c.expected[i]) << c.what << " renderer " << i;
        size_t warnings = 0;
        // Adds 1 for each renderer expected to stay untouched. The last row gives 2, one warning
        // per bad index; the other mapped or passed-through indices must log none.
        for (int32_t e : c.expected) warnings += e == -2;
        size_t logged = 0;
        for (const auto& entry : logs) logged += entry.type == Engine::LogType::Warning;
        EXPECT_EQ(logged, warnings) << c.what;
    }
    // Fatal on a wrong size, because the lines below index up to 2.
    ASSERT_EQ(LightmapSettings::lightmaps().size(), 3u);
    EXPECT_EQ(LightmapSettings::lightmaps()[1].lightmapColor, first);
    EXPECT_EQ(LightmapSettings::lightmaps()[2].lightmapColor, second);
    EXPECT_EQ(LightmapSettings::lightmaps()[2].lightmapDir, secondDir);
}

TEST_F(RenderGlobalsTest, SimulatedLightAndDetailLimitFollowTheDevice)
{
    // The first three fields are the input, device level and configuration; the last three are the
    // detail limit, simulated light and colour grading expected from them.
    struct Case {
        int32_t shaderLevel;
        bool realtimeConfig;
        bool disableScreenEffect;
        int32_t lod;
        bool simLight;
        bool grading;
    };
    // At level 50 the configuration decides: realtime light without the keyword, or the simulated
    // light with grading off. At level 20 both rows end the same, limit 100, simulated light and
    // no grading, even where the configuration asks for realtime.
    for (const Case c : {Case{50, true, false, 300, false, true}, Case{50, false, true, 300, true, false},
                         Case{20, true, false, 100, true, false}, Case{20, false, false, 100, true, false}}) {
        // Starts each row from a fresh engine. The shader level is set before the controller
        // exists, so its start already sees the device.
        Engine::EngineLoop::Reset();
        Engine::SystemInfo::SetGraphicsShaderLevel(c.shaderLevel);
        auto cameraGo = GameObject::Create("MainCamera");
        cameraGo->SetTag("MainCamera");
        cameraGo->AddComponent<Engine::Camera>();
        auto grading = cameraGo->AddComponent<Engine::ColorGrading>();
        auto lightGo = GameObject::Create("Sun");
        lightGo->transform().SetEulerAngles(Engine::Vector3(90, 0, 0)); // shining straight down
        auto light = lightGo->AddComponent<Engine::Light>();
        light->SetColor(Color::red());
        auto shaders = Make<GlobalShaderController>("Shaders", [&](GlobalShaderController& g) {
            // The two entries differ in their last number, and the expected 300 shows that the
            // Normal entry is the one applied.
            g.config = {{QualityLevel::Normal, c.realtimeConfig, c.disableScreenEffect, 300},
                        {QualityLevel::High, true, false, 400}};
        });
        Frames(1);
        const std::string what = "level " + std::to_string(c.shaderLevel) + (c.realtimeConfig ? " realtime" : "");
        EXPECT_EQ(Shader::globalMaximumLOD(), c.lod) << what;
        EXPECT_EQ(Shader::IsKeywordEnabled(GlobalShaderController::SimLightKeyword), c.simLight) << what;
        // The engine light is switched off in every row, realtime ones included, while its colour
        // and direction still go out through the globals.
        EXPECT_FALSE(light->enabled()) << what;
        EXPECT_EQ(grading->enabled(), c.grading) << what << ": the colour grading";
        EXPECT_EQ(Shader::GetGlobalColor(GlobalShaderController::CustomLightColor), Color::red()) << what;
        // The vector points towards the light, the opposite of its forward. Turned 90 degrees
        // about x, forward is (0, -1, 0), which gives (0, 1, 0).
        EXPECT_EQ(Shader::GetGlobalVector(GlobalShaderController::CustomLightPos), Engine::Vector4(0, 1, 0, 0)) << what;
        EXPECT_EQ(Shader::GetGlobalFloat(GlobalShaderController::CustomEmissionStength), 1.0f) << what;
        lightGo->transform().SetEulerAngles(Engine::Vector3(0, 0, 0));
        // Without rotation forward is (0, 0, 1), so the global turns to (0, 0, -1) one frame
        // later: the direction is followed, not read once at start.
        Frames(1);
        EXPECT_EQ(Shader::GetGlobalVector(GlobalShaderController::CustomLightPos), Engine::Vector4(0, 0, -1, 0))
            << what;
        // Destroyed at once, with no frame between, so the keyword has to be cleared by the
        // teardown itself. This counts in the rows where it was on.
        Engine::Object::DestroyImmediate(&shaders->gameObject());
        EXPECT_FALSE(Shader::IsKeywordEnabled(GlobalShaderController::SimLightKeyword)) << what;
    }
}

TEST_F(RenderGlobalsTest, SkyDomeDrawsForItsCameraAndTheOlderAmbientSetsTheEngineFog)
{
    auto lines = GameObject::Create("SceneFx");
    // Starts inactive, so being active later can only come from the ambient controller asking for
    // the effect by its name.
    lines->SetActive(false);
    auto fx = lines->AddComponent<Engine::ParticleSystem>();
    Make<CameraEffectManager>("Effects", [&](CameraEffectManager& m) { m.screenEffects = {fx}; });

    auto go = GameObject::Create("SkyCamera");
    go->transform().SetPosition(Engine::Vector3(0, 0, 10));
    // Inactive while the mesh and material are filled in; a dome enabled without them switches
    // itself off, as the end of this test shows.
    go->SetActive(false);
    auto camera = go->AddComponent<Engine::Camera>();
    auto dome = go->AddComponent<SkydomeRenderer>();
    dome->skydomeMesh = std::make_shared<Engine::Mesh>();
    // Overwritten by the ambient's material before the draw, which is why the recorded draw must
    // carry the name Night.
    dome->skydomeMaterial = Sky("Dome");
    dome->offset = Engine::Vector3(0, 5, 0);
    dome->scale = 2.0f;
    dome->layer = 8;
    go->SetActive(true);

    auto older = Make<AmbientController>("Ambient", [](AmbientController& a) {
        a.fogColor = Color::red();
        a.fogStart = 10.0f;
        a.fogEnd = 90.0f;
        a.sceneEffectName = "SceneFx";
        a.skyDomeMaterial = Sky("Night");
    });
    Frames(1);
    EXPECT_TRUE(Engine::RenderSettings::fog());
    EXPECT_EQ(Engine::RenderSettings::fogColor(), Color::red());
    EXPECT_EQ(Engine::RenderSettings::fogEndDistance(), 90.0f);
    EXPECT_TRUE(lines->activeSelf()) << "its screen effect switched on";
    // Fatal, because back() on an empty list is undefined.
    ASSERT_FALSE(Engine::Graphics::drawMeshes().empty());
    const auto& draw = Engine::Graphics::drawMeshes().back();
    EXPECT_EQ(draw.material->name(), "Night") << "the older ambient gave every dome its material";
    EXPECT_EQ(draw.camera, camera.Get());
    EXPECT_EQ(draw.layer, 8);
    // The mesh origin lands at camera position plus offset: (0, 0, 10) + (0, 5, 0). The next check
    // adds the scale, one unit along x becoming two.
    EXPECT_EQ(draw.matrix.MultiplyPoint3x4(Engine::Vector3::zero()), Engine::Vector3(0, 5, 10));
    EXPECT_EQ(draw.matrix.MultiplyPoint3x4(Engine::Vector3(1, 0, 0)), Engine::Vector3(2, 5, 10));

    // Disabling restores the neutral engine fog and hides the effect immediately.
    older->SetEnabled(false);
    EXPECT_FALSE(Engine::RenderSettings::fog());
    EXPECT_EQ(Engine::RenderSettings::fogColor(), Color::white());
    EXPECT_FALSE(lines->activeSelf());

    // The first pass has neither mesh nor material, the second a mesh but no material. Both must
    // leave the component disabled.
    for (bool mesh : {false, true}) {
        auto bare = GameObject::Create("Bare");
        bare->SetActive(false);
        bare->AddComponent<Engine::Camera>();
        auto empty = bare->AddComponent<SkydomeRenderer>();
        if (mesh) empty->skydomeMesh = std::make_shared<Engine::Mesh>();
        bare->SetActive(true);
        EXPECT_FALSE(empty->enabled());
    }
    // One warning of each kind: the first pass stops at the missing mesh and does not report the
    // material as well.
    EXPECT_EQ(CountLogs("No mesh", Engine::LogType::Warning), 1u);
    EXPECT_EQ(CountLogs("No material", Engine::LogType::Warning), 1u);
}

} // namespace
