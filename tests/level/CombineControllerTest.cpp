// Mesh combining on fixture meshes: what is merged, what is kept, the packed texture coordinates
// and the bones of skinned meshes.
#include "level/carvisual/CombineController.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "tests/level/LevelFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::GameObject;
using Engine::Ref;
using Engine::Vector2;
using Engine::Vector3;

// A unit square of four vertices and two triangles whose texture coordinates equal its x and y.
// Vertex 0 is therefore the lower corner of the texture and vertex 2 the upper one, which
// ExpectPieceIn relies on.
std::shared_ptr<Engine::Mesh> Quad(const std::string& name)
{
    auto mesh = std::make_shared<Engine::Mesh>(name);
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    mesh->SetUV({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    return mesh;
}

std::shared_ptr<Engine::Material> MaterialOf(const std::shared_ptr<Engine::Shader>& shader, int32_t textureSize)
{
    auto material = std::make_shared<Engine::Material>(shader);
    // A size of zero or less leaves the material without a main texture.
    if (textureSize > 0) material->SetMainTexture(std::make_shared<Engine::Texture2D>(textureSize, textureSize));
    return material;
}

// Builds small hierarchies by hand, so the exact vertices, texture rectangles and bones after
// combining can be worked out in advance.
class CombineControllerTest : public LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        // Combining selects renderers by shader: parts with this one are meant to be merged, parts
        // with the other to be left alone.
        carShader = Engine::Shader::Find("Car/Body");
        otherShader = Engine::Shader::Find("Car/Glass");
    }
    // A child of `root` at `local` with a mesh renderer drawing a quad.
    static Ref<Engine::MeshRenderer> Part(const Ref<GameObject>& root, const std::string& name, Vector3 local,
                                          std::shared_ptr<Engine::Material> material)
    {
        auto go = GameObject::Create(name);
        go->transform().SetParent(&root->transform(), false);
        go->transform().SetLocalPosition(local);
        go->AddComponent<Engine::MeshFilter>()->SetSharedMesh(Quad(name));
        auto renderer = go->AddComponent<Engine::MeshRenderer>();
        // With a null material the renderer is left without one, which gives the test its "Bare"
        // part.
        if (material) renderer->SetSharedMaterial(std::move(material));
        return renderer;
    }
    // A skinned renderer holds its mesh itself, so no MeshFilter is added. The bones may lie
    // outside `root`, as the bone test needs.
    static Ref<Engine::SkinnedMeshRenderer> SkinnedPart(const Ref<GameObject>& root, const std::string& name,
                                                        std::shared_ptr<Engine::Material> material,
                                                        std::vector<Ref<Engine::Transform>> bones)
    {
        auto go = GameObject::Create(name);
        go->transform().SetParent(&root->transform(), false);
        auto renderer = go->AddComponent<Engine::SkinnedMeshRenderer>();
        renderer->SetSharedMesh(Quad(name));
        renderer->SetSharedMaterial(std::move(material));
        renderer->SetBones(std::move(bones));
        return renderer;
    }
    // Every texture coordinate of the merged piece `piece` (4 vertices each) lies in `rect`, its
    // corners on the rectangle's corners.
    static void ExpectPieceIn(const Engine::Mesh& mesh, size_t piece, const Engine::Rect& rect)
    {
        const auto& uv = mesh.uv();
        // Guards the indexing below: piece 1 reads coordinates 4 to 7 and so needs at least 8.
        ASSERT_GE(uv.size(), piece * 4 + 4);
        // The corners are compared exactly, so a piece that merely lies somewhere inside its
        // rectangle does not pass.
        EXPECT_EQ(uv[piece * 4 + 0], Vector2(rect.xMin(), rect.yMin()));
        EXPECT_EQ(uv[piece * 4 + 2], Vector2(rect.xMax(), rect.yMax()));
        for (size_t v = piece * 4; v < piece * 4 + 4; ++v) {
            EXPECT_GE(uv[v].x, rect.xMin());
            EXPECT_LE(uv[v].x, rect.xMax());
            EXPECT_GE(uv[v].y, rect.yMin());
            EXPECT_LE(uv[v].y, rect.yMax());
        }
    }

    std::shared_ptr<Engine::Shader> carShader;
    std::shared_ptr<Engine::Shader> otherShader;
};

// Two parts match the shader and two do not, so one call shows both the merged result on the root
// and the parts it must not touch.
TEST_F(CombineControllerTest, MergesTheMatchingRenderersIntoOneAtlasedMesh)
{
    auto root = GameObject::Create("Car");
    // The root is moved off the origin so that world and root-relative positions differ; vertices
    // written in world space would come out with z = 10.
    root->transform().SetPosition(Vector3(0, 0, 10));
    auto bodyMaterial = MaterialOf(carShader, 64);
    auto a = Part(root, "Body", Vector3(1, 0, 0), bodyMaterial);
    auto b = Part(root, "Wheel", Vector3(0, 2, 0), MaterialOf(carShader, 32));
    auto glass = Part(root, "Glass", Vector3(0, 0, 0), MaterialOf(otherShader, 16));
    auto bare = Part(root, "Bare", Vector3(0, 0, 0), nullptr);
    // Taken before combining, so the check below can tell whether the glass part still draws the
    // same mesh.
    const auto glassMesh = glass->gameObject().GetComponent<Engine::MeshFilter>()->sharedMesh();

    CombineController::CombineMeshMaterial(root->transform(), carShader, "CarCombined");

    // The merged sources are switched off, not destroyed, so their objects and materials can still
    // be read further down.
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_FALSE(b->gameObject().activeSelf());
    EXPECT_TRUE(glass->gameObject().activeSelf()); // another shader: kept as it was
    EXPECT_TRUE(bare->gameObject().activeSelf());  // no material: kept
    EXPECT_EQ(glass->gameObject().GetComponent<Engine::MeshFilter>()->sharedMesh(), glassMesh);

    auto filter = root->GetComponent<Engine::MeshFilter>();
    auto renderer = root->GetComponent<Engine::MeshRenderer>();
    ASSERT_TRUE(filter && renderer);
    const auto& mesh = *filter->sharedMesh();
    EXPECT_EQ(mesh.name(), "CarCombined");
    // Two quads of 4 vertices and 6 indices each give 8 and 12.
    EXPECT_EQ(mesh.vertexCount(), 8);
    EXPECT_EQ(mesh.triangles().size(), 12u);
    EXPECT_EQ(mesh.vertices()[0], Vector3(1, 0, 0)); // placed relative to the root
    // Vertex 6 is corner 2 of the second quad: (1, 1, 0) moved by the wheel's offset (0, 2, 0)
    // gives (1, 3, 0).
    EXPECT_EQ(mesh.vertices()[6], Vector3(1, 3, 0));

    const auto material = renderer->sharedMaterial();
    ASSERT_TRUE(material);
    // The atlas must go onto a new material; set on the source, it would change whatever else
    // draws with that material.
    EXPECT_NE(material, bodyMaterial); // a copy
    EXPECT_EQ(material->shader(), carShader);
    const auto atlas = std::dynamic_pointer_cast<Engine::Texture2D>(material->mainTexture());
    ASSERT_TRUE(atlas);
    // The emission map has to be the atlas as well, since both maps are read with the same
    // remapped coordinates.
    EXPECT_EQ(material->GetTexture(CombineController::EmissionMap), atlas);
    EXPECT_LE(atlas->width(), CombineController::AtlasSize);

    // The same packing, done again, gives each source texture's rectangle.
    Engine::Texture2D again(CombineController::AtlasSize, CombineController::AtlasSize);
    // This works only while the order of textures, the padding of 0 and the size limit equal those
    // used in combining. Body comes first and Wheel second, so rects[0] belongs to piece 0 and
    // rects[1] to piece 1.
    const auto rects =
        again.PackTextures({std::dynamic_pointer_cast<Engine::Texture2D>(bodyMaterial->mainTexture()),
                            std::dynamic_pointer_cast<Engine::Texture2D>(b->sharedMaterial()->mainTexture())},
                           0, CombineController::AtlasSize);
    ASSERT_EQ(rects.size(), 2u);
    ExpectPieceIn(mesh, 0, rects[0]);
    ExpectPieceIn(mesh, 1, rects[1]);
}

// Fewer than two matching renderers means nothing to merge. One match and no match are both tried,
// and in neither case may a component be added to the root or the only part be switched off.
TEST_F(CombineControllerTest, RootsWithOneRendererOrNoMatchAreLeftAlone)
{
    auto single = GameObject::Create("Single");
    auto only = Part(single, "Only", Vector3(0, 0, 0), MaterialOf(carShader, 16));
    CombineController::CombineMeshMaterial(single->transform(), carShader, "Combined");
    // The skinned variant finds no skinned renderer under this root, so it too must return without
    // adding one.
    CombineController::CombineSkinMeshMaterial(single->transform(), carShader, nullptr);
    EXPECT_TRUE(only->gameObject().activeSelf());
    EXPECT_FALSE(single->GetComponent<Engine::MeshFilter>());
    EXPECT_FALSE(single->GetComponent<Engine::SkinnedMeshRenderer>());

    auto none = GameObject::Create("None");
    Part(none, "G1", Vector3(0, 0, 0), MaterialOf(otherShader, 16));
    Part(none, "G2", Vector3(0, 0, 0), MaterialOf(otherShader, 16));
    CombineController::CombineMeshMaterial(none->transform(), carShader, "Combined");
    EXPECT_FALSE(none->GetComponent<Engine::MeshRenderer>());
}

// The merged renderer must follow the skeleton under its own root, so each source bone is replaced
// by the transform of the same name found there.
TEST_F(CombineControllerTest, SkinnedMeshesTakeTheirBonesByNameUnderTheRoot)
{
    auto root = GameObject::Create("Rig");
    auto hip = GameObject::Create("Hip");
    hip->transform().SetParent(&root->transform(), false);
    auto spine = GameObject::Create("Spine");
    spine->transform().SetParent(&hip->transform(), false);
    // The source meshes were skinned to bones of another copy of the skeleton.
    auto loose = GameObject::Create("LooseSkeleton");
    auto looseHip = GameObject::Create("Hip");
    looseHip->transform().SetParent(&loose->transform(), false);
    auto looseSpine = GameObject::Create("Spine");
    // Spine hangs beside Hip here but below it in the rig, so a match by path or by child index
    // would fail where a match by name succeeds.
    looseSpine->transform().SetParent(&loose->transform(), false);
    const Ref<Engine::Transform> lh(&looseHip->transform()), ls(&looseSpine->transform());

    // The two parts use different bone lists, so the merged list shows how they are joined:
    // Torso's two first, then Legs' one.
    auto e = SkinnedPart(root, "Torso", MaterialOf(carShader, 32), {lh, ls});
    auto f = SkinnedPart(root, "Legs", MaterialOf(carShader, 32), {ls});
    auto kept = SkinnedPart(root, "Visor", MaterialOf(otherShader, 8), {lh});
    // A material that is passed in is used directly, unlike in the mesh variant, which makes a
    // copy. The atlas is therefore set on this very object.
    auto shared = std::make_shared<Engine::Material>(carShader);

    CombineController::CombineSkinMeshMaterial(root->transform(), carShader, shared);

    auto renderer = root->GetComponent<Engine::SkinnedMeshRenderer>();
    ASSERT_TRUE(renderer);
    EXPECT_EQ(renderer->sharedMaterial(), shared);
    EXPECT_EQ(renderer->sharedMesh()->vertexCount(), 8);
    const auto& bones = renderer->bones();
    // The lists are appended without removing repeats, 2 + 1 = 3, so Spine appears twice. Each
    // piece's bone indices can then be shifted by the number of bones before it: Legs' bone 0
    // becomes bone 2.
    ASSERT_EQ(bones.size(), 3u);
    EXPECT_EQ(bones[0].Get(), &hip->transform());
    EXPECT_EQ(bones[1].Get(), &spine->transform());
    EXPECT_EQ(bones[2].Get(), &spine->transform());
    EXPECT_EQ(shared->GetTexture(CombineController::EmissionMap), shared->mainTexture());
    Frames(1); // the sources go at the frame's end, the other shader's renderer stays
    // A Ref to a destroyed object tests false. The skinned variant destroys its source renderers,
    // where the mesh variant only switches their objects off.
    EXPECT_FALSE(e);
    EXPECT_FALSE(f);
    EXPECT_TRUE(kept);
}

} // namespace
