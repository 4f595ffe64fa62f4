// The world pass: shapes from colliders drawn through the main camera, near ones hiding far ones, the
// camera's placement and field of view moving and sizing the picture, and the colour table.
#include "../EngineTestFixture.h"

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldPass.h"
#include "engine/ui/UISnapshot.h"

#include <cmath>

using namespace Engine;

namespace {

constexpr int32_t kSide = 80;

class WorldPassTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Screen::SetResolution(kSide, kSide);
        std::string error;
        ASSERT_TRUE(WorldColors::Parse(R"({"background": "#000000", "default": "#808080",
            "names": {"Near": "#FF0000", "Far": "#0000FF", "Ball": "#00FF00", "Pill": "#FFFF00"}})",
                                       error))
            << error;
    }
    void TearDown() override
    {
        WorldColors::Reset();
        EngineFixture::TearDown();
    }

    Ref<Camera> MakeCamera(Vector3 position, float fov = 60.0f)
    {
        auto go = GameObject::Create("Camera");
        go->SetTag("MainCamera");
        go->transform().SetPosition(position);
        auto camera = go->AddComponent<Camera>();
        camera->SetFieldOfView(fov);
        return camera;
    }
    Ref<BoxCollider> MakeBox(const char* name, Vector3 position, Vector3 size)
    {
        auto go = GameObject::Create(name);
        go->transform().SetPosition(position);
        auto box = go->AddComponent<BoxCollider>();
        box->SetSize(size);
        return box;
    }
    UIPicture Draw(int32_t* drawn = nullptr)
    {
        UIPicture pic;
        pic.width = pic.height = kSide;
        pic.rgba.assign(kSide * kSide * 4, 7);
        const int32_t n = WorldPass::Render(pic);
        if (drawn) *drawn = n;
        return pic;
    }
};

// The channel that dominates a pixel: 'r', 'g', 'b', 'y' (red and green), or '-' (background).
char Hue(const UIPicture& pic, int32_t x, int32_t y)
{
    const uint32_t p = pic.Pixel(x, y);
    const int r = static_cast<int>(p >> 24), g = static_cast<int>((p >> 16) & 0xFF),
              b = static_cast<int>((p >> 8) & 0xFF);
    if (r < 40 && g < 40 && b < 40) return '-';
    if (r > 60 && g > 60 && b < 40) return 'y';
    if (r > g && r > b) return 'r';
    if (g > r && g > b) return 'g';
    return 'b';
}

struct Blob {
    int count = 0;
    float x = 0, y = 0;
};

Blob Find(const UIPicture& pic, char hue)
{
    Blob blob;
    for (int32_t y = 0; y < pic.height; ++y)
        for (int32_t x = 0; x < pic.width; ++x)
            if (Hue(pic, x, y) == hue) {
                ++blob.count;
                blob.x += static_cast<float>(x);
                blob.y += static_cast<float>(y);
            }
    if (blob.count) blob.x /= static_cast<float>(blob.count), blob.y /= static_cast<float>(blob.count);
    return blob;
}

} // namespace

TEST_F(WorldPassTest, WithoutAMainCameraNothingIsDrawn)
{
    MakeBox("Near", Vector3(0, 0, 0), Vector3::one());
    int32_t drawn = -1;
    const UIPicture pic = Draw(&drawn);
    EXPECT_EQ(drawn, 0);
    EXPECT_EQ(pic.Pixel(40, 40), 0x07070707u) << "the picture is left as it was";
}

// A small box in front of a large one hides its middle, whichever is made first; around it the far
// box shows, and outside both the background.
TEST_F(WorldPassTest, ANearBoxHidesAFarOneWhicheverIsDrawnFirst)
{
    for (const bool nearFirst : {true, false}) {
        SCOPED_TRACE(nearFirst ? "near made first" : "far made first");
        EngineLoop::Reset();
        Screen::SetResolution(kSide, kSide);
        MakeCamera(Vector3(0, 0, -10));
        if (nearFirst) MakeBox("Near", Vector3(0, 0, 0), Vector3(2, 2, 2));
        MakeBox("Far", Vector3(0, 0, 5), Vector3(8, 8, 2));
        if (!nearFirst) MakeBox("Near", Vector3(0, 0, 0), Vector3(2, 2, 2));
        int32_t drawn = 0;
        const UIPicture pic = Draw(&drawn);
        EXPECT_EQ(drawn, 2);
        EXPECT_EQ(Hue(pic, 40, 40), 'r');
        EXPECT_EQ(Hue(pic, 40 + 13, 40), 'b');
        EXPECT_EQ(Hue(pic, 40, 40 - 13), 'b');
        EXPECT_EQ(Hue(pic, 2, 2), '-');
        EXPECT_EQ(pic.Pixel(2, 2), 0x000000FFu) << "the table's background";
    }
}

// Spheres and capsules are drawn where the camera projects them (rows from the top).
TEST_F(WorldPassTest, SpheresAndCapsulesLandWhereTheCameraProjectsThem)
{
    auto camera = MakeCamera(Vector3(0, 2, -10));
    auto ball = GameObject::Create("Ball");
    ball->transform().SetPosition(Vector3(3, 3, 0));
    ball->AddComponent<SphereCollider>()->SetRadius(1.0f);
    auto pill = GameObject::Create("Pill");
    pill->transform().SetPosition(Vector3(-3, 0, 0));
    auto capsule = pill->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.5f);
    capsule->SetHeight(3.0f);
    capsule->SetDirection(0);
    const UIPicture pic = Draw();
    for (const auto& [hue, at] : {std::pair{'g', Vector3(3, 3, 0)}, std::pair{'y', Vector3(-3, 0, 0)}}) {
        SCOPED_TRACE(std::string(1, hue));
        const Vector3 screen = camera->WorldToScreenPoint(at);
        const Blob blob = Find(pic, hue);
        ASSERT_GT(blob.count, 20);
        EXPECT_NEAR(blob.x + 0.5f, screen.x, 1.5f);
        EXPECT_NEAR(blob.y + 0.5f, static_cast<float>(kSide) - screen.y, 1.5f);
    }
    // The capsule lies along x: wider than tall.
    int wide = 0, tall = 0;
    const Vector3 c = camera->WorldToScreenPoint(Vector3(-3, 0, 0));
    const auto cx = static_cast<int32_t>(c.x), cy = kSide - static_cast<int32_t>(c.y);
    for (int32_t d = 0; d < kSide; ++d) {
        wide += Hue(pic, d, cy) == 'y';
        tall += Hue(pic, cx, d) == 'y';
    }
    EXPECT_GT(wide, tall * 2);
}

// What the camera does moves the picture: a shake to the right moves the world left; a wider field
// of view makes it smaller; turning the camera away shows nothing of it.
TEST_F(WorldPassTest, TheCamerasShakeAndFieldOfViewMoveAndSizeThePicture)
{
    auto camera = MakeCamera(Vector3(0, 0, -10));
    MakeBox("Near", Vector3(0, 0, 0), Vector3(2, 2, 2));
    const Blob still = Find(Draw(), 'r');
    ASSERT_GT(still.count, 0);
    EXPECT_NEAR(still.x, 39.5f, 0.6f);

    camera->transform().SetPosition(Vector3(0.6f, -0.4f, -10));
    const Blob shaken = Find(Draw(), 'r');
    EXPECT_LT(shaken.x, still.x - 2.0f) << "shaken right, the box goes left";
    EXPECT_LT(shaken.y, still.y - 1.0f) << "shaken down, the box goes up";
    EXPECT_NEAR(shaken.count, still.count, still.count * 0.15f);

    camera->transform().SetPosition(Vector3(0, 0, -10));
    camera->SetFieldOfView(90);
    const Blob wide = Find(Draw(), 'r');
    EXPECT_LT(wide.count, still.count * 0.6f);
    EXPECT_NEAR(wide.x, still.x, 0.6f);

    camera->transform().SetEulerAngles(Vector3(0, 180, 0));
    EXPECT_EQ(Find(Draw(), 'r').count, 0) << "behind the camera: clipped at the near plane";
}

// A box that reaches behind the camera is cut at the near plane, not drawn inside out.
TEST_F(WorldPassTest, AShapeThroughTheNearPlaneIsCut)
{
    MakeCamera(Vector3(0, 0, 0));
    MakeBox("Far", Vector3(0, -1.5f, 5), Vector3(2, 1, 20)); // a long floor from behind to ahead
    const UIPicture pic = Draw();
    const Blob floor = Find(pic, 'b');
    EXPECT_GT(floor.count, 100);
    EXPECT_GT(floor.y, 40.0f) << "below the horizon";
    EXPECT_EQ(Hue(pic, 40, 10), '-') << "nothing above it";
}

// Colours: a material's name, then the object's name, then its tag, then its layer's name, then the
// default; triggers only when the table names them; "none" hides.
TEST_F(WorldPassTest, TheColourTableGoesFromMaterialToNameTagLayerAndDefault)
{
    std::string error;
    ASSERT_TRUE(WorldColors::Parse(R"({"default": "#808080",
        "materials": {"Asphalt": "#101010"}, "names": {"Enemy_Police": "#2040A0", "Ghost": "none"},
        "tags": {"Enemy": "#C05030", "Bullet": "#FFFF00"}, "layers": {"GPE": "#0000FF"}})",
                                   error))
        << error;
    const auto make = [](const char* name, const char* tag, int32_t layer) {
        auto go = GameObject::Create(name);
        go->SetTag(tag);
        go->SetLayer(layer);
        return go;
    };
    const auto hex = [](Color c) { return static_cast<Color32>(c); };
    Physics::LoadSettings(ZANDREL_CONTENT_DIR); // layer 14 is "GPE"
    auto road = make("Road", "Untagged", 0);
    road->AddComponent<MeshRenderer>();
    auto material = std::make_shared<Material>();
    material->SetName("Asphalt");
    road->GetComponent<Renderer>()->SetSharedMaterial(material);
    EXPECT_EQ(hex(WorldColors::Of(*road, false)), Color32(16, 16, 16, 255));
    road->GetComponent<Renderer>()->material(); // its own copy: "Asphalt (Instance)"
    EXPECT_EQ(hex(WorldColors::Of(*road, false)), Color32(16, 16, 16, 255));

    EXPECT_EQ(hex(WorldColors::Of(*make("Enemy_Police(Clone)", "Enemy", 10), false)), Color32(32, 64, 160, 255));
    EXPECT_EQ(hex(WorldColors::Of(*make("Enemy_Normal(Clone)", "Enemy", 10), false)), Color32(192, 80, 48, 255));
    EXPECT_EQ(hex(WorldColors::Of(*make("Puddle", "Untagged", 14), false)), Color32(0, 0, 255, 255));
    EXPECT_EQ(hex(WorldColors::Of(*make("Wall", "Untagged", 0), false)), Color32(128, 128, 128, 255));
    EXPECT_EQ(WorldColors::Of(*make("Sensor", "Untagged", 0), true).a, 0.0f) << "an unnamed trigger";
    EXPECT_EQ(hex(WorldColors::Of(*make("PlayerBullet", "Bullet", 0), true)), Color32(255, 255, 0, 255));
    EXPECT_EQ(WorldColors::Of(*make("Ghost", "Enemy", 10), false).a, 0.0f);

    // A table that does not read changes nothing.
    for (const char* bad :
         {"[1, 2]", R"({"tags": {"Enemy": "red"}})", R"({"names": []})", R"({"default": "#12345"})", "{"}) {
        SCOPED_TRACE(bad);
        std::string why;
        EXPECT_FALSE(WorldColors::Parse(bad, why));
        EXPECT_FALSE(why.empty());
        EXPECT_EQ(hex(WorldColors::Of(*make("Enemy_Police", "Enemy", 10), false)), Color32(32, 64, 160, 255));
    }
    EXPECT_FALSE(WorldColors::Load("/nonexistent/WorldColors.json", error));
    EXPECT_NE(error.find("/nonexistent/WorldColors.json"), std::string::npos) << error;
}

// The shipped table reads, and colours the player's body, the ground, enemies and pickups apart.
TEST_F(WorldPassTest, TheShippedTableReads)
{
    std::string error;
    ASSERT_TRUE(WorldColors::Load(std::string(ZANDREL_CONTENT_DIR) + "/render/WorldColors.json", error)) << error;
    const auto colourOf = [](const char* name, const char* tag, bool trigger) {
        auto go = GameObject::Create(name);
        go->SetTag(tag);
        return static_cast<Color32>(WorldColors::Of(*go, trigger));
    };
    const Color32 body = colourOf("BodySensor", "Untagged", true);
    const Color32 ground = colourOf("ground", "Ground", false);
    const Color32 enemy = colourOf("Enemy_Normal(Clone)", "Enemy", false);
    const Color32 coin = colourOf("Coin_Ruble(Clone)", "Collectable", true);
    for (const Color32& c : {body, ground, enemy, coin}) EXPECT_EQ(c.a, 255);
    EXPECT_NE(body, ground);
    EXPECT_NE(body, enemy);
    EXPECT_NE(enemy, coin);
    EXPECT_EQ(colourOf("trigger", "Untagged", true).a, 0) << "the chunks' triggers stay unseen";
}
