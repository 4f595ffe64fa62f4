/*
 * Checks loading of text, bytes and sprite atlases from a temporary content folder that the
 * fixture fills before each test. Resources is static, so the fixture points it at that folder and
 * puts the old one back afterwards. The tests load by path without extension, then look at the
 * cache, at requests finished by stepping a frame, and at sprite geometry read from JSON.
 */
#include "engine/Resources.h"
#include "EngineTestFixture.h"
#include "engine/MonoBehaviour.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "tests/support/TestSupport.h"

#include <filesystem>
#include <fstream>

using namespace Engine;
namespace fs = std::filesystem;

namespace {
// Binary mode keeps the bytes as given, so the size checks hold on any platform. The temporary
// stream closes at the end of its statement, so the file is complete on return.
void Write(const fs::path& p, const std::string& text)
{
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}
} // namespace

class ResourcesTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // Must be read before the folder is changed, or TearDown would restore the temporary one.
        previous = Resources::ContentFolder();
        Resources::SetContentFolder(dir.Str());
        Write(dir.Path() / "Resources/Data/Common/LevelData.json", "\xEF\xBB\xBF{\"levels\":[]}");
        Write(dir.Path() / "Resources/Texts/readme.txt", "hello");
        // An atlas file can be a bare array of names, as here, or an object with a "sprites" list,
        // as in the next one.
        Write(dir.Path() / "Resources/Atlases/Icons.spriteatlas.json", R"(["gold","diamond"])");
        Write(dir.Path() / "Resources/Atlases/Heads.spriteatlas.json", R"({"sprites":["head_1"]})");
        Write(dir.Path() / "Resources/Atlases/Broken.spriteatlas.json", R"({"sprites":[1,)");
        Write(dir.Path() / "Resources/Atlases/Frames.spriteatlas.json",
              R"({"texture":{"name":"FramesTex","width":256,"height":128},
                  "sprites":["plain",{"name":"frame","rect":[64,32,40,20],"border":[4,3,2,1],
                  "padding":[1,1,1,1],"pivot":[0,1],"pixelsPerUnit":20}]})");
        Write(dir.Path() / "Resources/Atlases/BadRect.spriteatlas.json", R"({"sprites":[{"name":"x","rect":[1,2]}]})");
        // Lies beside the Resources folder, so a path that climbs one level would reach it.
        Write(dir.Path() / "secret.txt", "outside");
    }
    void TearDown() override
    {
        Resources::SetContentFolder(previous);
        EngineFixture::TearDown();
    }
    // As a member, the folder exists before SetUp writes to it and lasts until after TearDown.
    TestSupport::TempDir dir{"zandrel-res"};
    std::string previous;
};

TEST_F(ResourcesTest, SyncLoadsTextBytesAndAtlases)
{
    auto level = Resources::Load("Data/Common/LevelData");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->name(), "LevelData");
    EXPECT_EQ(level->text(), "{\"levels\":[]}") << "byte-order mark dropped";
    // 3 bytes of byte-order mark plus 13 characters of JSON make 16.
    EXPECT_EQ(level->bytes().size(), 16u) << "bytes are the raw file";
    EXPECT_EQ(Resources::Load("Data/Common/LevelData"), level) << "cached";
    EXPECT_EQ(Resources::LoadText("Texts/readme"), "hello");
    EXPECT_EQ(Resources::LoadBytes("Texts/readme")->size(), 5u);
    EXPECT_EQ(Resources::Load("Data/Missing"), nullptr);

    auto icons = Resources::LoadSpriteAtlas("Atlases/Icons");
    ASSERT_TRUE(icons);
    EXPECT_EQ(icons->spriteCount(), 2);
    EXPECT_TRUE(icons->Contains("diamond"));
    EXPECT_EQ(Resources::LoadSpriteAtlas("Atlases/Heads")->GetSpriteNames(), std::vector<std::string>{"head_1"});
    LogCapture log;
    EXPECT_EQ(Resources::LoadSpriteAtlas("Atlases/Broken"), nullptr);
    EXPECT_TRUE(log.Contains("Sprite atlas 'Atlases/Broken' is malformed"));
}

TEST_F(ResourcesTest, PathsCannotLeaveTheResourcesFolder)
{
    // Covers climbing out directly, by an absolute path, after entering a folder, and with a
    // backslash. An empty path and an empty segment are refused too, even though Texts/readme
    // itself exists.
    for (const char* bad : {"../secret", "/etc/passwd", "Texts/../../secret", "Texts//readme", "", "..\\secret"})
        EXPECT_EQ(Resources::Load(bad), nullptr) << bad;
}

TEST_F(ResourcesTest, AsyncLoadFinishesInALaterFrame)
{
    auto req = Resources::LoadAsync("Texts/readme");
    auto missing = Resources::LoadAsync("Texts/none");
    int completed = 0;
    auto sub = req->completed.Subscribe([&](ResourceRequest& r) {
        ++completed;
        EXPECT_EQ(r.asset()->text(), "hello");
    });
    EXPECT_FALSE(req->isDone());
    EXPECT_FLOAT_EQ(req->progress(), 0.0f);

    // A routine waiting on the request sees the asset when it resumes.
    auto go = GameObject::Create("Loader");
    struct Host : MonoBehaviour {};
    auto host = go->AddComponent<Host>();
    std::string seen;
    // The request is taken by value, so the suspended routine holds its own pointer to it. The
    // string is taken by reference and must outlive the routine.
    auto wait = [](std::shared_ptr<ResourceRequest> r, std::string& out) -> Routine {
        co_yield r;
        out = r->asset() ? r->asset()->text() : "none";
    };
    host->StartCoroutine(wait(req, seen));

    // This one step finishes both requests, raises completed once and resumes the waiting routine.
    Step(0.1f);
    EXPECT_TRUE(req->isDone());
    EXPECT_FLOAT_EQ(req->progress(), 1.0f);
    EXPECT_EQ(completed, 1);
    // A missing file still completes, with a null asset, so a waiting routine is not left hanging.
    EXPECT_TRUE(missing->isDone());
    EXPECT_EQ(missing->asset(), nullptr);
    EXPECT_EQ(seen, "hello");

    auto atlasReq = Resources::LoadSpriteAtlasAsync("Atlases/Icons");
    Step(0.1f);
    ASSERT_TRUE(atlasReq->atlas());
    EXPECT_EQ(atlasReq->atlas()->spriteCount(), 2);
}

TEST_F(ResourcesTest, UnloadAssetAndUnloadUnused)
{
    auto held = Resources::Load("Texts/readme");
    Resources::Load("Data/Common/LevelData"); // not held by anyone
    // Neither this result nor the one above is kept, so the unused sweep removes these two of the
    // three entries and leaves the held one.
    Resources::LoadSpriteAtlas("Atlases/Icons");
    EXPECT_EQ(Resources::CachedCount(), 3u);
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 2u);
    EXPECT_EQ(Resources::CachedCount(), 1u);
    // Unlike the sweep, this drops the cache entry even though the test still holds the asset.
    Resources::UnloadAsset(held);
    EXPECT_EQ(Resources::CachedCount(), 0u);
    EXPECT_EQ(held->text(), "hello") << "holders keep their asset";
    EXPECT_NE(Resources::Load("Texts/readme"), held) << "loaded afresh";
}

TEST_F(ResourcesTest, AtlasSpritesCarryTheirGeometryOrDefaults)
{
    auto frames = Resources::LoadSpriteAtlas("Atlases/Frames");
    ASSERT_TRUE(frames);
    auto frame = frames->GetSprite("frame");
    ASSERT_TRUE(frame);
    EXPECT_EQ(frames->GetSprite("frame"), frame) << "one sprite object per name";
    EXPECT_EQ(frame->name(), "frame");
    EXPECT_EQ(frame->texture()->name(), "FramesTex");
    EXPECT_EQ(frame->rect(), Rect(64, 32, 40, 20));
    EXPECT_FLOAT_EQ(frame->pixelsPerUnit(), 20.0f);
    // The file gives the pivot as a fraction of the rect, and the sprite reports it in pixels: 1 *
    // 20 = 20.
    EXPECT_FLOAT_EQ(frame->pivot().y, 20.0f);
    EXPECT_FLOAT_EQ(frame->padding().w, 1.0f);
    Vector4 outer = frame->outerUV(), inner = frame->innerUV();
    EXPECT_FLOAT_EQ(outer.x, 0.25f);
    // The right-hand pair of the UV is the far edge, not a size: (32 + 20) / 128.
    EXPECT_FLOAT_EQ(outer.w, 52.0f / 128.0f);
    // The border moves the inner edges inwards: left 64 + 4 = 68, top 52 - 1 = 51.
    EXPECT_FLOAT_EQ(inner.x, 68.0f / 256.0f);
    EXPECT_FLOAT_EQ(inner.w, 51.0f / 128.0f);
    // Pivot at the top-left: the sprite hangs below and to the right of its origin, 2 x 1 units.
    EXPECT_FLOAT_EQ(frame->bounds().center.x, 1.0f);
    // 40 x 20 pixels at 20 per unit make 2 x 1 units, so the centre lies 1 to the right and 0.5
    // down.
    EXPECT_FLOAT_EQ(frame->bounds().center.y, -0.5f);

    auto plain = frames->GetSprite("plain");
    ASSERT_TRUE(plain);
    // A sprite given by name alone gets a 100 x 100 rect with its pivot in the middle.
    EXPECT_EQ(plain->rect(), Rect(0, 0, 100, 100));
    EXPECT_FLOAT_EQ(plain->pivot().x, 50.0f);
    EXPECT_FALSE(frames->GetSprite("missing"));

    auto icons = Resources::LoadSpriteAtlas("Atlases/Icons");
    auto gold = icons->GetSprite("gold");
    ASSERT_TRUE(gold) << "name-only atlases still give sprites";
    // With no texture entry in the file, the texture takes the name of the atlas.
    EXPECT_EQ(gold->texture()->name(), "Icons");
    EXPECT_FLOAT_EQ(gold->bounds().size().x, 1.0f);

    LogCapture log;
    // One bad sprite entry makes the whole atlas fail to load.
    EXPECT_FALSE(Resources::LoadSpriteAtlas("Atlases/BadRect"));
    EXPECT_TRUE(log.Contains("'rect' needs 4 numbers"));
}
