// A road template's baked lighting: applied when its chunk is placed, or held while the ambient
// manager's lightmap data is locked and applied at the next ambient change.
#include "LevelFixture.h"

#include "engine/GameObject.h"
#include "engine/motion/Spline.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "level/render/AmbientManager.h"
#include "level/render/TemplateLightmapData.h"
#include "level/road/Chunk.h"
#include "level/road/Lane.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Engine::GameObject;
using Engine::LightmapData;
using Engine::LightmapSettings;
using Engine::Ref;
using Engine::Texture2D;

class TemplateLightmapDataTest : public LevelFixture {
protected:
    static std::shared_ptr<Texture2D> Map() { return std::make_shared<Texture2D>(4, 4); }

    // A chunk whose scenery carries its lighting: two own lightmaps (the first already in the
    // scene), three renderers: on the first map, on the second, and on the pass-through index.
    void SetUp() override
    {
        LevelFixture::SetUp();
        shared = Map();
        own = Map();
        ownDir = Map();
        LightmapSettings::SetLightmaps({LightmapData{Map(), nullptr}, LightmapData{shared, nullptr}});
        chunk = GameObject::Create("Chunk")->AddComponent<Chunk>();
        auto scenery = GameObject::Create("Scenery");
        scenery->transform().SetParent(&chunk->transform(), false);
        lighting = scenery->AddComponent<TemplateLightmapData>();
        lighting->localLightmaps = {shared, own};
        lighting->localLightmapsNear = {nullptr, ownDir};
        for (int32_t index : {0, 1, TemplateLightmapData::PassThroughIndex}) {
            auto r = GameObject::Create("Renderer")->AddComponent<Engine::MeshRenderer>();
            renderers.push_back(r);
            lighting->rendererInfos.push_back(
                {Ref<Engine::Renderer>(r.Get()), index, Engine::Vector4(0.5f, 0.5f, 0.25f, 0)});
        }
        lighting->rendererInfos.push_back({}); // a missing renderer is skipped
    }

    void ExpectApplied()
    {
        const auto& maps = LightmapSettings::lightmaps();
        ASSERT_EQ(maps.size(), 3u) << "the shared map is found, the own one appended";
        EXPECT_EQ(maps[2].lightmapColor, own);
        EXPECT_EQ(maps[2].lightmapDir, ownDir);
        EXPECT_EQ(renderers[0]->lightmapIndex(), 1);
        EXPECT_EQ(renderers[1]->lightmapIndex(), 2);
        EXPECT_EQ(renderers[2]->lightmapIndex(), TemplateLightmapData::PassThroughIndex);
        for (const auto& r : renderers) EXPECT_EQ(r->lightmapScaleOffset(), Engine::Vector4(0.5f, 0.5f, 0.25f, 0));
    }

    std::shared_ptr<Texture2D> shared, own, ownDir;
    Ref<Chunk> chunk;
    Ref<TemplateLightmapData> lighting;
    std::vector<Ref<Engine::MeshRenderer>> renderers;
};

TEST_F(TemplateLightmapDataTest, AppliedWhenTheChunkIsPlaced)
{
    chunk->Init({});
    ExpectApplied();
    // Placed again (a pooled chunk): the scene's maps are found, nothing is added twice.
    chunk->Init({});
    ExpectApplied();
}

TEST_F(TemplateLightmapDataTest, HeldWhileLockedUntilTheNextAmbientChange)
{
    auto ambient = GameObject::Create("Ambient")->AddComponent<AmbientManager>();
    ambient->ambientSetting = {{"Night", Engine::Color::black(), nullptr}};
    ambient->LightMapDataLocked = true;
    chunk->Init({});
    EXPECT_EQ(LightmapSettings::lightmaps().size(), 2u);
    EXPECT_EQ(renderers[0]->lightmapIndex(), -1);
    ASSERT_EQ(ambient->pendingLightMapData.size(), 1u);

    ambient->ChangeAmbientSetting("Unknown");
    EXPECT_TRUE(ambient->LightMapDataLocked) << "an unknown key changes nothing";
    EXPECT_EQ(ambient->pendingLightMapData.size(), 1u);

    ambient->ChangeAmbientSetting("Night");
    EXPECT_FALSE(ambient->LightMapDataLocked);
    EXPECT_TRUE(ambient->pendingLightMapData.empty());
    ExpectApplied();
}

} // namespace
