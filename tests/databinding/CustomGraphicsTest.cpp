// Custom UI graphics: a mesh fitted into a rect, a mesh handed to the UI renderer, an invisible
// touch target and an image that lets touches through its transparent pixels.
#include <gtest/gtest.h>

#include <memory>

#include "databinding/widgets/AlphaRaycastImage.h"
#include "databinding/widgets/NonDrawingGraphic.h"
#include "databinding/widgets/UIMaskMeshRenderer.h"
#include "databinding/widgets/UIMeshRenderer.h"
#include "engine/EngineLoop.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

class CustomGraphicsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::Debug::SetConsoleOutput(false);
        Engine::EngineLoop::Reset();
        // Fixes the canvas centre at (500, 250); the touch points further down are screen
        // positions that depend on it.
        Engine::Screen::SetResolution(1000, 500);
        auto go = Engine::GameObject::Create("Canvas");
        go->AddComponent<Engine::RectTransform>();
        canvas = go->AddComponent<Engine::Canvas>();
    }
    void TearDown() override { Engine::EngineLoop::Reset(); }
    // A 100 x 100 widget at the canvas's centre (screen 450..550 x 200..300).
    Engine::Ref<Engine::GameObject> Widget(const std::string& name)
    {
        auto go = Engine::GameObject::Create(name);
        auto rect = go->AddComponent<Engine::RectTransform>();
        rect->SetParent(&canvas->rectTransform(), false);
        rect->SetSizeDelta(Engine::Vector2(100, 100));
        return go;
    }
    static void Step() { Engine::Step(1.0f / 60.0f); }
    Engine::Ref<Engine::Canvas> canvas;
};

std::shared_ptr<Engine::Mesh> Quad(Engine::Vector2 min, Engine::Vector2 max)
{
    auto mesh = std::make_shared<Engine::Mesh>("Quad");
    // Corners run round from min, so the index list 0 1 2 2 3 0 puts min at stream entry 0, max at
    // entry 2 and the upper left corner at entry 4, which the mask test reads.
    mesh->SetVertices({{min.x, min.y, 0}, {max.x, min.y, 0}, {max.x, max.y, 0}, {min.x, max.y, 0}});
    // Three coordinates for four vertices: the first mask check relies on this mismatch.
    mesh->SetUV({{0, 0}, {1, 0}, {1, 1}});
    mesh->SetTriangles({0, 1, 2, 2, 3, 0});
    return mesh;
}

} // namespace

TEST_F(CustomGraphicsTest, AMaskMeshIsFittedOntoAUnitSquareAroundThePivot)
{
    struct Case {
        Engine::Vector2 pivot;
        Engine::Vector2 min, max; // of the drawn vertices
    };
    // The drawn square runs from -pivot to 1 - pivot: pivot (0, 1) gives (0, -1) to (1, 0). The
    // widget's own size of 100 x 100 does not enter into it.
    for (const Case& c : {Case{{0.5f, 0.5f}, {-0.5f, -0.5f}, {0.5f, 0.5f}}, Case{{0, 1}, {0, -1}, {1, 0}}}) {
        SCOPED_TRACE(c.pivot.x);
        auto go = Widget("Mask");
        go->GetComponent<Engine::RectTransform>()->SetPivot(c.pivot);
        auto graphic = go->AddComponent<UIMaskMeshRenderer>();
        // The mesh is 4 wide and 2 high but must come out 1 x 1, so the two axes are scaled
        // separately.
        graphic->mesh = Quad({-2, -1}, {2, 1});
        graphic->SetColor(Engine::Color::red());
        Step();
        const auto& stream = graphic->vertexStream();
        ASSERT_EQ(stream.size(), 6u) << "two triangles";
        EXPECT_EQ(stream[0].position, Engine::Vector3(c.min.x, c.min.y, 0));
        EXPECT_EQ(stream[2].position, Engine::Vector3(c.max.x, c.max.y, 0));
        EXPECT_EQ(stream[4].position, Engine::Vector3(c.min.x, c.max.y, 0));
        EXPECT_EQ(stream[0].uv0, Engine::Vector2(0, 0)) << "fewer texture coordinates than vertices: zero";
        // Vertex 1 does have a coordinate, (1, 0), yet it too is drawn with zero: a mismatch drops
        // the whole set.
        EXPECT_EQ(stream[1].uv0, Engine::Vector2(0, 0));
        EXPECT_EQ(stream[0].color.r, 255);
        EXPECT_EQ(stream[0].color.g, 0);

        // It rebuilds every frame: a changed mesh shows at the next one.
        graphic->mesh = Quad({0, 0}, {1, 1});
        graphic->mesh->SetUV({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        Step();
        // Entry 4 is vertex 3, the one without a coordinate in Quad; with four given, its own
        // value arrives.
        EXPECT_EQ(graphic->vertexStream()[4].uv0, Engine::Vector2(0, 1));
        graphic->mesh = nullptr;
        Step();
        EXPECT_TRUE(graphic->vertexStream().empty());
        Engine::Object::DestroyImmediate(go);
    }
}

TEST_F(CustomGraphicsTest, AMeshRendererNeedsAMeshAndAMaterial)
{
    auto material = std::make_shared<Engine::Material>();
    struct Case {
        const char* name;
        bool mesh, material;
        const char* warning;
    };
    for (const Case& c : {Case{"no material", true, false, "Material is null."},
                          Case{"no mesh", false, true, "Mesh is null."}, Case{"both", true, true, nullptr}}) {
        SCOPED_TRACE(c.name);
        Engine::LogCapture log;
        auto go = Widget("MeshView");
        // Kept inactive until the fields are filled, because the renderer checks and hands over
        // mesh and material when it is enabled; no frame step follows.
        go->SetActive(false);
        auto renderer = go->AddComponent<UIMeshRenderer>();
        if (c.mesh) renderer->mesh = Quad({0, 0}, {1, 1});
        if (c.material) renderer->material = material;
        go->SetActive(true);
        auto canvasRenderer = go->GetComponent<Engine::CanvasRenderer>();
        ASSERT_TRUE(canvasRenderer);
        if (c.warning) {
            EXPECT_TRUE(log.Contains(c.warning));
            EXPECT_FALSE(canvasRenderer->hasGeometry());
            // The half that was set is withheld too: no geometry in the first row, no material in
            // the second.
            EXPECT_FALSE(canvasRenderer->GetMaterial());
        } else {
            EXPECT_EQ(log.CountOf(Engine::LogType::Warning), 0u);
            EXPECT_EQ(canvasRenderer->GetMesh(), renderer->mesh);
            EXPECT_EQ(canvasRenderer->GetMaterial(), material);
            go->SetActive(false);
            EXPECT_FALSE(canvasRenderer->GetMesh()) << "cleared when disabled";
        }
        Engine::Object::DestroyImmediate(go);
    }
}

TEST_F(CustomGraphicsTest, TouchesPassTransparentPixelsAndHitInvisibleTargets)
{
    Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    auto behind = Widget("Behind");
    behind->AddComponent<Engine::Image>();
    int clicks = 0;
    auto sub = behind->AddComponent<Engine::Button>()->onClick.Subscribe([&] { ++clicks; });
    // Covers Behind exactly and is created after it, so it lies on top and gets the first chance
    // at a touch.
    auto front = Widget("Front");
    auto image = front->AddComponent<AlphaRaycastImage>();
    EXPECT_FLOAT_EQ(image->alphaHitTestMinimumThreshold(), 0.1f);
    auto texture = std::make_shared<Engine::Texture2D>(4, 4);
    // One of the 4 x 4 pixels covers 25 units of the widget, so the opaque middle spans 475..525 x
    // 225..275. Tapping (455, 205) falls on pixel (0, 0), which is not painted, and (500, 250)
    // inside the middle.
    for (int x = 1; x <= 2; ++x)
        for (int y = 1; y <= 2; ++y) texture->SetPixel(x, y, Engine::Color::white()); // an opaque middle
    image->SetSprite(Engine::Sprite::Create(texture, Engine::Rect(0, 0, 4, 4), Engine::Vector2(0.5f, 0.5f)));

    // Press and release get a frame each, so the event system sees both; a click needs the two.
    auto tap = [&](Engine::Vector2 at) {
        Engine::Input::BeginTouch(0, at);
        Step();
        Engine::Input::EndTouch(0);
        Step();
    };
    tap({455, 205}); // a transparent corner
    EXPECT_EQ(clicks, 1) << "through the corner to the widget behind";
    tap({500, 250}); // the opaque middle
    EXPECT_EQ(clicks, 1);

    // An invisible graphic draws nothing but still takes the touch.
    Engine::Object::DestroyImmediate(front);
    auto shield = Widget("Shield");
    auto invisible = shield->AddComponent<NonDrawingGraphic>();
    // Forces a rebuild, so the empty stream below is its outcome and not a sign that none took
    // place.
    invisible->SetVerticesDirty();
    Step();
    EXPECT_TRUE(invisible->vertexStream().empty());
    EXPECT_FALSE(shield->GetComponent<Engine::CanvasRenderer>()->hasGeometry());
    tap({455, 205});
    EXPECT_EQ(clicks, 1) << "caught by the invisible target";
    // With the target switched off the same tap reaches the button again, which shows that the
    // shield was what held it.
    invisible->SetRaycastTarget(false);
    tap({455, 205});
    EXPECT_EQ(clicks, 2);
}
