// Meshes and textures: triangles, CombineMeshes with matrices, PackTextures, the way a car's
// meshes are merged into one mesh with one atlas.
#include "../EngineTestFixture.h"
#include "../MathAssertions.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

using namespace Engine;

namespace {
class MeshTest : public EngineFixture {};

// A unit quad in the xy plane with uvs at its corners, in one sub-mesh.
std::shared_ptr<Mesh> Quad(const std::string& name)
{
    auto m = std::make_shared<Mesh>(name);
    // The vertices have to be set before the triangles, because SetTriangles refuses indices that
    // have no vertex. Each uv equals its vertex's x and y, so expected uvs can be read off the
    // corners.
    m->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    m->SetUV({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    m->SetTriangles({0, 1, 2, 0, 2, 3});
    return m;
}

// Gives a named texture of the wanted size. Tests that care about its content set the pixels
// themselves.
std::shared_ptr<Texture2D> Tex(const std::string& name, int32_t w, int32_t h)
{
    auto t = std::make_shared<Texture2D>(w, h);
    t->SetName(name);
    return t;
}

bool Overlap(const Rect& a, const Rect& b)
{
    return a.Overlaps(b);
}
} // namespace

TEST_F(MeshTest, TrianglesAreCheckedAgainstTheVertices)
{
    LogCapture log;
    auto m = Quad("q");
    // Four vertices allow indices 0 to 3, so 4 is refused. The next call fails because two indices
    // don't make a triangle. Neither failure may change the triangles already stored.
    EXPECT_FALSE(m->SetTriangles({0, 1, 4}, 0));
    EXPECT_FALSE(m->SetTriangles({0, 1}, 0));
    EXPECT_TRUE(log.Contains("out of bounds vertices"));
    EXPECT_EQ(m->triangles(), (std::vector<int32_t>{0, 1, 2, 0, 2, 3}));
    m->SetSubMeshCount(2);
    EXPECT_TRUE(m->SetTriangles({3, 2, 1}, 1));
    // triangles() joins all sub-meshes: six indices from the first and three from the second.
    EXPECT_EQ(m->triangles().size(), 9u);
    ExpectNear(m->bounds().min(), Vector3(0, 0, 0));
    ExpectNear(m->bounds().max(), Vector3(1, 1, 0));
}

TEST_F(MeshTest, CombineMeshesWithAndWithoutMatricesAndMerging)
{
    auto a = Quad("a");
    auto b = Quad("b");
    // The second part is taken from sub-mesh 1, which holds a single triangle, so a merge that
    // ignored the sub-mesh index would bring in six indices for it and not three.
    b->SetSubMeshCount(2);
    b->SetTriangles({0, 1, 2}, 1);
    std::vector<CombineInstance> parts = {
        {a, 0, Matrix4x4::Translate(Vector3(10, 0, 0))},
        {b, 1, Matrix4x4::TRS(Vector3(0, 0, 5), Quaternion::identity(), Vector3(2, 2, 2))},
    };
    Mesh merged;
    merged.CombineMeshes(parts, true, true);
    // All four vertices of b are carried over, including the one that its chosen sub-mesh doesn't
    // use.
    ASSERT_EQ(merged.vertexCount(), 8);
    EXPECT_EQ(merged.subMeshCount(), 1);
    ExpectNear(merged.vertices()[2], Vector3(11, 1, 0));
    // Vertex 6 is corner 2 of b: (1, 1, 0) scaled by 2 and moved by 5 along z gives (2, 2, 5).
    ExpectNear(merged.vertices()[6], Vector3(2, 2, 5));
    // The indices of b are shifted by the four vertices of a that come before them, so 0, 1, 2
    // become 4, 5, 6.
    EXPECT_EQ(merged.triangles(), (std::vector<int32_t>{0, 1, 2, 0, 2, 3, 4, 5, 6}));
    ExpectNear(merged.bounds().max(), Vector3(11, 2, 5));
    EXPECT_EQ(merged.uv().size(), 8u);

    Mesh separate;
    // Without matrices the corners keep their own coordinates, and without merging each part
    // becomes a sub-mesh. The vertices are still one shared list, so the indices of the second
    // part stay shifted by 4.
    separate.CombineMeshes(parts, false, false);
    EXPECT_EQ(separate.subMeshCount(), 2);
    ExpectNear(separate.vertices()[6], Vector3(1, 1, 0));
    EXPECT_EQ(separate.GetTriangles(1), (std::vector<int32_t>{4, 5, 6}));

    LogCapture log;
    Mesh skipped;
    // A sub-mesh that doesn't exist and a null mesh are each left out with one warning. The valid
    // entry after them must still be combined, hence four vertices.
    skipped.CombineMeshes(
        {{a, 3, Matrix4x4::identity()}, {nullptr, 0, Matrix4x4::identity()}, {a, 0, Matrix4x4::identity()}});
    EXPECT_EQ(skipped.vertexCount(), 4);
    EXPECT_EQ(log.CountOf(LogType::Warning), 2u);
}

TEST_F(MeshTest, PackTexturesGivesOneRectPerTextureInInputOrder)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int32_t, int32_t>> sizes;
        int32_t padding;
        int32_t maxSize;
    } cases[] = {
        {"one texture fills the atlas", {{64, 32}}, 0, 1024},
        {"two of different sizes", {{64, 64}, {32, 32}}, 0, 1024},
        {"padding keeps them apart", {{16, 16}, {16, 16}, {16, 16}}, 4, 1024},
        {"too large for the limit is scaled down", {{512, 512}, {512, 512}, {512, 512}}, 0, 512},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::shared_ptr<Texture2D>> textures;
        for (auto [w, h] : c.sizes) textures.push_back(Tex("t", w, h));
        // The starting size doesn't matter for the result: packing resizes the atlas, down to 64 x
        // 32 for the single texture.
        Texture2D atlas(1024, 1024);
        auto rects = atlas.PackTextures(textures, c.padding, c.maxSize);
        ASSERT_EQ(rects.size(), textures.size());
        EXPECT_LE(atlas.width(), c.maxSize);
        EXPECT_LE(atlas.height(), c.maxSize);
        // The row's name decides which checks run, so the word "scaled" must stay in the name of a
        // row whose textures can't keep their size. Three textures of 512 x 512 can't fit in one
        // atlas of that size.
        bool scaled = std::string(c.name).find("scaled") != std::string::npos;
        for (size_t i = 0; i < rects.size(); ++i) {
            EXPECT_GE(rects[i].xMin(), 0.0f);
            EXPECT_LE(rects[i].xMax(), 1.0f);
            EXPECT_GE(rects[i].yMin(), 0.0f);
            EXPECT_LE(rects[i].yMax(), 1.0f);
            if (!scaled) {
                // Rectangles are fractions of the atlas, so width times atlas width gives back the
                // texture's width in pixels.
                EXPECT_FLOAT_EQ(rects[i].width * static_cast<float>(atlas.width()),
                                static_cast<float>(c.sizes[i].first));
                EXPECT_FLOAT_EQ(rects[i].height * static_cast<float>(atlas.height()),
                                static_cast<float>(c.sizes[i].second));
            }
            // Comparing with the earlier rectangles alone covers each pair once.
            for (size_t j = 0; j < i; ++j) EXPECT_FALSE(Overlap(rects[i], rects[j])) << i << " and " << j;
        }
        if (c.sizes.size() == 1) {
            EXPECT_EQ(atlas.width(), 64);
            EXPECT_EQ(atlas.height(), 32);
            EXPECT_EQ(rects[0], Rect(0, 0, 1, 1));
        }
    }
}

TEST_F(MeshTest, PackTexturesCopiesReadablePixels)
{
    auto red = Tex("red", 4, 4);
    red->SetPixel(1, 2, Color::red());
    auto blue = Tex("blue", 8, 8);
    blue->SetPixel(0, 0, Color::blue());
    Texture2D atlas(1024, 1024);
    auto rects = atlas.PackTextures({red, blue}, 0, 1024);
    // Reads an atlas pixel by its position inside a packed texture: the rectangle's corner is
    // turned from a fraction into pixels, then x and y are added.
    auto at = [&](const Rect& r, int32_t x, int32_t y) {
        return atlas.GetPixel32(static_cast<int32_t>(r.x * atlas.width()) + x,
                                static_cast<int32_t>(r.y * atlas.height()) + y);
    };
    EXPECT_EQ(at(rects[0], 1, 2), Color32(255, 0, 0, 255));
    EXPECT_EQ(at(rects[1], 0, 0), Color32(0, 0, 255, 255));
    // A pixel that was never set must arrive with the default colour, which also shows that blue
    // didn't spread to its neighbour.
    EXPECT_EQ(at(rects[1], 1, 0), Color32());
}

// The merge a car does at level start: every renderer of the shader under the root becomes one
// combine entry placed by root-local matrices; the textures are packed and each mesh's uvs are
// remapped into its texture's rectangle.
TEST_F(MeshTest, CombineRenderersUnderARootIntoOneMeshAndOneAtlas)
{
    auto shader = Shader::Find("Car/Body");
    auto root = GameObject::Create("Car");
    // The root stands away from the origin so that a merge in world space would show: its vertices
    // would be 100 units too far along x.
    root->transform().SetPosition(Vector3(100, 0, 0));
    struct Part {
        const char* name;
        Vector3 position;
        int32_t texSize;
    } parts[] = {{"Body", {0, 1, 0}, 64}, {"Wheel", {2, 0, 0}, 32}};
    for (const auto& p : parts) {
        auto go = GameObject::Create(p.name);
        go->transform().SetParent(&root->transform(), false);
        go->transform().SetLocalPosition(p.position);
        go->AddComponent<MeshFilter>()->SetSharedMesh(Quad(p.name));
        auto mat = std::make_shared<Material>(shader);
        mat->SetMainTexture(Tex(p.name, p.texSize, p.texSize));
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(mat);
    }

    std::vector<CombineInstance> entries;
    std::vector<std::vector<Vector2>> uvs;
    std::vector<std::shared_ptr<Texture2D>> textures;
    // The three lists grow together, so index i means the same part in each of them. The uv
    // remapping below depends on this, and on PackTextures returning its rectangles in input
    // order.
    for (auto& r : root->GetComponentsInChildren<MeshRenderer>()) {
        auto mesh = r->GetComponent<MeshFilter>()->sharedMesh();
        // The right-hand matrix applies first: the wheel's corner goes to (102, 0, 0) in the
        // world, and the root's inverse brings it back to (2, 0, 0).
        entries.push_back({mesh, 0, root->transform().worldToLocalMatrix() * r->transform().localToWorldMatrix()});
        uvs.push_back(mesh->uv());
        textures.push_back(std::dynamic_pointer_cast<Texture2D>(r->sharedMaterial()->mainTexture()));
        r->gameObject().SetActive(false);
    }
    auto combined = std::make_shared<Mesh>("Combined");
    combined->CombineMeshes(entries, true, true);
    auto atlas = std::make_shared<Texture2D>(1024, 1024);
    auto rects = atlas->PackTextures(textures, 0, 1024);
    std::vector<Vector2> remapped;
    // The uvs are joined in the order of the entries, which is also the order of the combined
    // vertices, so each remapped uv lands on its own vertex. A uv of 0 maps to the rectangle's
    // minimum and 1 to its maximum.
    for (size_t i = 0; i < uvs.size(); ++i)
        for (Vector2 uv : uvs[i])
            remapped.emplace_back(rects[i].xMin() + rects[i].width * uv.x, rects[i].yMin() + rects[i].height * uv.y);
    combined->SetUV(remapped);

    ASSERT_EQ(combined->vertexCount(), 8);
    // Root-local positions: the body quad starts at (0, 1, 0), the wheel quad at (2, 0, 0).
    ExpectNear(combined->vertices()[0], Vector3(0, 1, 0));
    // Vertex 6 is the wheel's corner (1, 1, 0) moved by (2, 0, 0).
    ExpectNear(combined->vertices()[6], Vector3(3, 1, 0));
    EXPECT_EQ(combined->triangles().size(), 12u);
    // The body's top-right uv is its rectangle's top-right; the wheel's bottom-left its origin.
    EXPECT_FLOAT_EQ(combined->uv()[2].x, rects[0].xMax());
    EXPECT_FLOAT_EQ(combined->uv()[2].y, rects[0].yMax());
    EXPECT_FLOAT_EQ(combined->uv()[4].x, rects[1].xMin());
    EXPECT_FLOAT_EQ(combined->uv()[4].y, rects[1].yMin());
    // The wheel's texture keeps its 32 pixels, so nothing was scaled to fit.
    EXPECT_FLOAT_EQ(rects[1].width * static_cast<float>(atlas->width()), 32.0f);
}
