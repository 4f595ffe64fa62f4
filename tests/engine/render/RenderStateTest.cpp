// Renderers, materials and the recorded render state: material instances, property blocks,
// shader registry, globals and keywords, fog, lightmaps, quality, camera hooks with blits,
// trails, and what EngineLoop::Reset clears.
#include "../EngineTestFixture.h"
#include "../MathAssertions.h"

#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Transform.h"
#include "engine/reflection/Type.h"
#include "engine/reflection/Value.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorGrading.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"

using namespace Engine;

namespace {
class RenderStateTest : public EngineFixture {};

// An image effect: counts its calls and blits through its material with "_Blend" set.
class GreyEffect : public Cloneable<GreyEffect, MonoBehaviour>, public ICameraHook {
public:
    // Each effect starts with a material of its own, so the blend value set during a frame doesn't
    // leak into another effect created the same way.
    std::shared_ptr<Material> material = std::make_shared<Material>(Shader::Find("Hidden/Grayscale"));
    float blend = 0.0f;
    int preCulls = 0;
    int images = 0;
    void OnPreCull() override { ++preCulls; }
    void OnRenderImage(const std::shared_ptr<RenderTexture>& src, const std::shared_ptr<RenderTexture>& dst) override
    {
        ++images;
        // The value has to be set before the blit, because the blit records the material's state
        // at that moment.
        material->SetFloat("_Blend", blend);
        Graphics::Blit(src, dst, material);
    }
};
} // namespace

TEST_F(RenderStateTest, MaterialIsARenderersOwnCopyMadeOnFirstUse)
{
    auto shared = std::make_shared<Material>(Shader::Find("Car/Body"));
    shared->SetName("Paint");
    shared->SetColor(Color::red());
    auto a = GameObject::Create("A")->AddComponent<MeshRenderer>();
    auto b = GameObject::Create("B")->AddComponent<MeshRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);

    // The first call to material() copies the shared material and puts the copy in its place. From
    // then on sharedMaterial() returns the copy too, while b still points to the original.
    auto own = a->material();
    ASSERT_TRUE(own);
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->name(), "Paint (Instance)");
    EXPECT_EQ(own->shader(), shared->shader());
    EXPECT_EQ(own->color(), Color::red());
    EXPECT_EQ(a->material(), own) << "made once";
    EXPECT_EQ(a->sharedMaterial(), own);
    own->SetColor(Color::blue());
    EXPECT_EQ(b->sharedMaterial()->color(), Color::red()) << "the shared material is untouched";

    // The cloned renderer starts with the same material as its source but doesn't count it as its
    // own. Its first material() call therefore makes another copy, and the name gets no second
    // "(Instance)".
    auto copy = Object::Instantiate(a->gameObject())->GetComponent<MeshRenderer>();
    EXPECT_EQ(copy->sharedMaterial(), own) << "a copy shares the materials";
    EXPECT_NE(copy->material(), own) << "and makes its own copy on first use";
    EXPECT_EQ(copy->material()->name(), "Paint (Instance)");

    // Assigning a shared material ends the use of the earlier copy, so the next material() call
    // has to copy again.
    a->SetSharedMaterial(shared);
    EXPECT_NE(a->material(), shared) << "a new shared material is copied again";
    // A renderer without a material gives null and doesn't make an empty copy.
    EXPECT_FALSE(GameObject::Create("C")->AddComponent<MeshRenderer>()->material());
}

TEST_F(RenderStateTest, PropertiesByNameAndIdAndPropertyBlocks)
{
    Material m(Shader::Find("Fx"));
    // A name always maps to the same id, so a value written by id can be read by name and the
    // other way round.
    int32_t id = Shader::PropertyToID("_FillPhase");
    EXPECT_EQ(Shader::PropertyToID("_FillPhase"), id);
    m.SetFloat(id, 0.4f);
    EXPECT_FLOAT_EQ(m.GetFloat("_FillPhase"), 0.4f);
    m.SetVector("_Center", Vector4(1, 2, 3, 4));
    EXPECT_EQ(m.GetVector(Shader::PropertyToID("_Center")).w, 4.0f);
    // Reading a property that was never set gives 0, so only HasProperty can tell it from one set
    // to 0.
    EXPECT_FALSE(m.HasProperty("_Other"));
    EXPECT_FLOAT_EQ(m.GetFloat("_Other"), 0.0f);
    auto tex = std::make_shared<Texture2D>(2, 2);
    m.SetTexture("_EmissionMap", tex);
    EXPECT_EQ(m.GetTexture("_EmissionMap"), tex);
    m.EnableKeyword("K");
    // The copy constructor takes the keywords along as well as the values.
    Material copy(m);
    EXPECT_TRUE(copy.IsKeywordEnabled("K"));
    EXPECT_FLOAT_EQ(copy.GetFloat(id), 0.4f);

    auto r = GameObject::Create("R")->AddComponent<SpriteRenderer>();
    EXPECT_FALSE(r->HasPropertyBlock());
    MaterialPropertyBlock block;
    block.SetFloat(id, 0.7f);
    r->SetPropertyBlock(block);
    // Changed after it was handed over: the renderer must still report 0.7.
    block.SetFloat(id, 0.1f);
    MaterialPropertyBlock read;
    r->GetPropertyBlock(read);
    EXPECT_FLOAT_EQ(read.GetFloat(id), 0.7f) << "the renderer keeps a copy";
}

TEST_F(RenderStateTest, SpriteRendererTakesTheSpritesSize)
{
    auto tex = std::make_shared<Texture2D>(256, 256);
    // At 100 pixels per unit, 200 x 100 pixels make a sprite of 2 x 1 units. With its pivot in the
    // middle and the object at x = 5, the bounds reach 5 + 1 = 6 and 0.5.
    auto sprite = Sprite::Create(tex, Rect(0, 0, 200, 100), Vector2(0.5f, 0.5f), 100);
    auto r = GameObject::Create("S")->AddComponent<SpriteRenderer>();
    r->SetSprite(sprite);
    EXPECT_FLOAT_EQ(r->size().x, 2.0f);
    EXPECT_FLOAT_EQ(r->size().y, 1.0f);
    r->transform().SetPosition(Vector3(5, 0, 0));
    ExpectNear(r->bounds().max(), Vector3(6, 0.5f, 0));
    // The property is looked up by its text name at run time, so renaming it would still compile
    // but break this lookup.
    const PropertyInfo* color = r->GetType().FindProperty("color");
    ASSERT_TRUE(color) << "binders set the colour by name";
    color->SetValue(*r, Value(Color::green()));
    EXPECT_EQ(r->color(), Color::green());
}

TEST_F(RenderStateTest, ShaderGlobalsKeywordsAndSceneStateAreClearedByReset)
{
    auto s = Shader::Find("Hidden/Grayscale");
    EXPECT_EQ(Shader::Find("Hidden/Grayscale"), s);
    EXPECT_FALSE(Shader::Find(""));
    // Find returns null for a name marked as missing until Reset removes the mark, and also for an
    // empty name.
    Shader::SetMissing("Hidden/Gone");
    EXPECT_FALSE(Shader::Find("Hidden/Gone"));

    // The values set from here on differ from the defaults, so that the checks after Reset mean
    // something: quality level 0 against 1, shader level 20 against 50.
    Shader::SetGlobalColor("_G_Fog_Color", Color::red());
    Shader::SetGlobalFloat(Shader::PropertyToID("_G_Fog_End"), 80.0f);
    Shader::EnableKeyword("CORVANE_GLOBAL_FOG_ON");
    Shader::SetGlobalMaximumLOD(100);
    RenderSettings::SetFog(true);
    LightmapSettings::SetLightmaps({LightmapData{std::make_shared<Texture2D>(4, 4), nullptr}});
    QualitySettings::SetQualityLevel(0, false);
    SystemInfo::SetGraphicsShaderLevel(20);
    // A blit with neither source nor destination is still recorded, which gives Reset something to
    // clear.
    Graphics::Blit(nullptr, nullptr);

    EXPECT_EQ(Shader::GetGlobalColor("_G_Fog_Color"), Color::red());
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_G_Fog_End"), 80.0f);
    EXPECT_TRUE(Shader::IsKeywordEnabled("CORVANE_GLOBAL_FOG_ON"));
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    // Reports the second argument of the last SetQualityLevel call.
    EXPECT_FALSE(QualitySettings::lastApplyExpensiveChanges());

    EngineLoop::Reset();
    EXPECT_FALSE(Shader::HasGlobal("_G_Fog_Color"));
    EXPECT_FALSE(Shader::IsKeywordEnabled("CORVANE_GLOBAL_FOG_ON"));
    // The exact default isn't fixed here, only that it lies above the limit of 100 set before.
    EXPECT_GT(Shader::globalMaximumLOD(), 100);
    EXPECT_TRUE(Shader::Find("Hidden/Gone"));
    EXPECT_FALSE(RenderSettings::fog());
    EXPECT_TRUE(LightmapSettings::lightmaps().empty());
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    EXPECT_EQ(QualitySettings::setCount(), 0);
    EXPECT_EQ(SystemInfo::graphicsShaderLevel(), 50);
    EXPECT_TRUE(Graphics::blits().empty());
}

TEST_F(RenderStateTest, CameraHooksRunEachFrameAndBlitsAreRecorded)
{
    auto camGo = GameObject::Create("Main Camera");
    auto cam = camGo->AddComponent<Camera>();
    auto effect = camGo->AddComponent<GreyEffect>();
    effect->blend = 0.5f;
    Step(0.1f);
    effect->blend = 1.0f;
    Step(0.1f);
    EXPECT_EQ(effect->preCulls, 2);
    EXPECT_EQ(effect->images, 2);
    ASSERT_EQ(Graphics::blits().size(), 2u);
    // This refers to an entry in the recorded list, so it is read before further frames run.
    const BlitRecord& first = Graphics::blits().front();
    // Both blits went through the same material object, so 0.5 and 1.0 can only both be found if
    // each record keeps its own copy.
    EXPECT_FLOAT_EQ(first.material->GetFloat("_Blend"), 0.5f) << "the material as it was at the blit";
    EXPECT_FLOAT_EQ(Graphics::blits().back().material->GetFloat("_Blend"), 1.0f);
    EXPECT_FALSE(first.destination) << "the last effect writes to the screen";
    EXPECT_EQ(first.source->width(), cam->pixelWidth());

    effect->SetEnabled(false);
    Step(0.1f);
    EXPECT_EQ(effect->images, 2) << "a disabled effect is skipped";
    effect->SetEnabled(true);
    cam->SetEnabled(false);
    Step(0.1f);
    // The count is still 2 after two more frames, one with the effect disabled and one with the
    // camera disabled.
    EXPECT_EQ(effect->preCulls, 2) << "a disabled camera renders nothing";
}

TEST_F(RenderStateTest, TrailKeepsRecentPositionsUntilCleared)
{
    auto go = GameObject::Create("Bullet");
    auto trail = go->AddComponent<TrailRenderer>();
    trail->SetTime(0.25f);
    trail->SetMinVertexDistance(0.5f);
    // Each frame moves the object by 1, more than the minimum distance, so each adds a point.
    // After the fourth frame the points are about 0.3, 0.2, 0.1 and 0 s old; only the first is
    // past 0.25 s.
    for (int i = 0; i < 4; ++i) {
        go->transform().SetPosition(Vector3(0, 0, static_cast<float>(i)));
        Step(0.1f);
    }
    EXPECT_EQ(trail->positionCount(), 3) << "points older than 0.25 s dropped";
    // Points are ordered from oldest to newest, so the last index holds the current end of the
    // trail.
    ExpectNear(trail->GetPosition(2), Vector3(0, 0, 3));
    go->transform().SetPosition(Vector3(0, 0, 3.2f));
    // A step of zero length runs a frame without ageing the points, so the count can't change by
    // expiry. The move of 0.2 is below the minimum of 0.5.
    Step(0.0f);
    EXPECT_EQ(trail->positionCount(), 3) << "closer than minVertexDistance adds nothing";
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
    // Without this, the next frame could start a new trail at the object's position.
    trail->SetEmitting(false);
    Step(0.1f);
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(RenderStateTest, ColourGradingBlitsThroughItsTableUntilSwitchedOff)
{
    auto go = GameObject::Create("MainCamera");
    go->AddComponent<Camera>();
    auto grading = go->AddComponent<ColorGrading>();
    Step(0.1f);
    ASSERT_EQ(Graphics::blits().size(), 1u);
    // A blit happens even without a table, because the image still has to reach the screen.
    EXPECT_EQ(Graphics::blits().back().material, nullptr) << "no table: the image passes unchanged";

    auto table = std::make_shared<Texture2D>(256, 16);
    grading->lookupTexture = table;
    grading->contribution = 0.5f;
    Step(0.1f);
    ASSERT_EQ(Graphics::blits().size(), 2u);
    // Another reference into the recorded list, used up before the next frame.
    const auto& graded = Graphics::blits().back();
    ASSERT_TRUE(graded.material);
    EXPECT_EQ(graded.material->shader()->name(), ColorGrading::ShaderName);
    EXPECT_EQ(graded.material->GetTexture("_LutTex"), table);
    EXPECT_FLOAT_EQ(graded.material->GetFloat("_Contribution"), 0.5f);
    EXPECT_EQ(graded.destination, nullptr);

    grading->SetEnabled(false);
    Step(0.1f);
    // The camera is still enabled; only the effect's blit is missing, so the count stays at 2.
    EXPECT_EQ(Graphics::blits().size(), 2u) << "left out while disabled";
}
