/*
 * Turns a hierarchy of separately drawn meshes into one mesh on the root. Both entry points gather
 * matching renderers through Matches and Collect into a Collected, let the engine merge its
 * entries, then have BuildAtlas pack the textures and rewrite the merged coordinates. The whole
 * rests on order: entries and pieces grow in step, so BuildAtlas can walk the pieces and meet the
 * merged vertices in the same sequence. The static variant bakes in placements and switches its
 * sources off; the skinned one gathers bones instead and destroys its sources last.
 */
#include "level/carvisual/CombineController.h"

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <vector>

using Engine::Ref;
using Engine::Vector2;

namespace {

// One merged piece: its mesh's coordinates and the index of its texture among the packed ones
// (-1: none, the coordinates stay).
struct Piece {
    std::shared_ptr<Engine::Mesh> mesh;
    int32_t textureIndex = -1;
};

// State of one merge. entries[i] and pieces[i] describe the same sub-mesh, and a piece's
// textureIndex points into textures, so nothing may be reordered or removed between Collect and
// BuildAtlas.
struct Collected {
    std::shared_ptr<Engine::Material> material;
    std::vector<Engine::CombineInstance> entries;
    std::vector<Piece> pieces; // one per entry: CombineMeshes adds a mesh's vertices once per entry
    std::vector<std::shared_ptr<Engine::Texture2D>> textures;
};

// Adds a matching renderer's sub-meshes and texture.
void Collect(Collected& c, const Engine::Renderer& renderer, const std::shared_ptr<Engine::Mesh>& mesh,
             const Engine::Matrix4x4& placement)
{
    int32_t textureIndex = -1;
    // Reads the material unchecked, so callers must have passed the renderer through Matches. A
    // missing main texture, or one that is not a Texture2D, leaves the index at -1.
    if (auto texture = std::dynamic_pointer_cast<Engine::Texture2D>(renderer.sharedMaterial()->mainTexture())) {
        textureIndex = static_cast<int32_t>(c.textures.size());
        c.textures.push_back(texture);
    }
    if (!mesh) return;
    for (int32_t i = 0; i < mesh->subMeshCount(); ++i) {
        c.entries.push_back({mesh, i, placement});
        c.pieces.push_back({mesh, textureIndex});
    }
}

// Packs the textures into a new atlas and remaps the merged coordinates into their rectangles.
void BuildAtlas(Collected& c, Engine::Mesh& combined)
{
    if (c.textures.empty()) return;
    auto atlas = std::make_shared<Engine::Texture2D>(CombineController::AtlasSize, CombineController::AtlasSize);
    const std::vector<Engine::Rect> rects = atlas->PackTextures(c.textures, 0, CombineController::AtlasSize);
    std::vector<Vector2> uv;
    uv.reserve(static_cast<size_t>(combined.vertexCount()));
    for (const Piece& piece : c.pieces) {
        const auto& source = piece.mesh->uv();
        // A mesh without a full set of coordinates gets (0, 0) for each vertex; it still has to
        // supply one value per vertex, or the coordinates of later pieces would shift.
        const bool hasUv = source.size() == static_cast<size_t>(piece.mesh->vertexCount());
        const bool packed = piece.textureIndex >= 0 && static_cast<size_t>(piece.textureIndex) < rects.size();
        for (int32_t v = 0; v < piece.mesh->vertexCount(); ++v) {
            const Vector2 p = hasUv ? source[static_cast<size_t>(v)] : Vector2(0, 0);
            if (!packed) {
                uv.push_back(p);
                continue;
            }
            const Engine::Rect& r = rects[static_cast<size_t>(piece.textureIndex)];
            // Scales 0..1 into the rectangle: with xMin 0.5 and xMax 0.75, p.x = 0.5 gives 0.5 +
            // 0.25 * 0.5 = 0.625.
            uv.emplace_back(r.xMin() + (r.xMax() - r.xMin()) * p.x, r.yMin() + (r.yMax() - r.yMin()) * p.y);
        }
    }
    combined.SetUV(std::move(uv));
    c.material->SetTexture(CombineController::EmissionMap, atlas);
    c.material->SetMainTexture(atlas);
}

bool Matches(const Engine::Renderer& renderer, const std::shared_ptr<Engine::Shader>& shader)
{
    const auto& material = renderer.sharedMaterial();
    return material && material->shader() == shader;
}

// Depth-first search: a child is tested before its own descendants, and these before its next
// sibling. The root itself is not tested; no match gives an empty Ref.
Ref<Engine::Transform> FindByName(Engine::Transform& root, const std::string& name)
{
    for (int32_t i = 0; i < root.childCount(); ++i) {
        Engine::Transform* child = &root.GetChild(i);
        if (child->gameObject().name() == name) return Ref<Engine::Transform>(child);
        if (auto found = FindByName(*child, name)) return found;
    }
    return {};
}

} // namespace

void CombineController::CombineMeshMaterial(Engine::Transform& root, const std::shared_ptr<Engine::Shader>& shader,
                                            const std::string& meshName)
{
    std::vector<Ref<Engine::MeshRenderer>> renderers;
    for (auto& r : root.gameObject().GetComponentsInChildren<Engine::MeshRenderer>(false))
        if (r->enabled()) renderers.push_back(r);
    // Counts enabled renderers of any shader, so a single matching one among two still goes
    // through the merge.
    if (renderers.size() < 2) return;

    Collected c;
    // Chained with a renderer's localToWorldMatrix, this takes vertices from its local space
    // through world space into root's, where the merged mesh lives.
    const Engine::Matrix4x4 toRoot = root.worldToLocalMatrix();
    std::vector<Ref<Engine::GameObject>> merged;
    for (auto& renderer : renderers) {
        if (!Matches(*renderer, shader)) continue;
        // Works on a copy, since BuildAtlas swaps the textures and the shared material may serve
        // other objects.
        if (!c.material) c.material = std::make_shared<Engine::Material>(*renderer->sharedMaterial());
        auto filter = renderer->gameObject().GetComponent<Engine::MeshFilter>();
        Collect(c, *renderer, filter ? filter->sharedMesh() : nullptr,
                toRoot * renderer->transform().localToWorldMatrix());
        merged.emplace_back(&renderer->gameObject());
    }
    if (!c.material) return;
    // Root's own object must stay active, because it carries the merged result.
    for (auto& go : merged)
        if (go.Get() != &root.gameObject()) go->SetActive(false);

    Engine::GameObject& rootObject = root.gameObject();
    auto filter = rootObject.GetComponent<Engine::MeshFilter>();
    if (!filter) filter = rootObject.AddComponent<Engine::MeshFilter>();
    auto renderer = rootObject.GetComponent<Engine::MeshRenderer>();
    if (!renderer) renderer = rootObject.AddComponent<Engine::MeshRenderer>();
    auto mesh = std::make_shared<Engine::Mesh>(meshName);
    // Has to come before BuildAtlas, which needs the merged vertex count and replaces the
    // coordinates this call produced.
    mesh->CombineMeshes(c.entries, true, true);
    BuildAtlas(c, *mesh);
    filter->SetSharedMesh(mesh);
    renderer->SetSharedMaterial(c.material);
}

void CombineController::CombineSkinMeshMaterial(Engine::Transform& root, const std::shared_ptr<Engine::Shader>& shader,
                                                const std::shared_ptr<Engine::Material>& combineMainMaterial)
{
    std::vector<Ref<Engine::SkinnedMeshRenderer>> renderers;
    for (auto& r : root.gameObject().GetComponentsInChildren<Engine::SkinnedMeshRenderer>(false))
        if (r->enabled()) renderers.push_back(r);
    if (renderers.size() < 2) return;

    Collected c;
    // A material passed in is used directly, not copied, so BuildAtlas writes the atlas into the
    // caller's object.
    c.material = combineMainMaterial;
    // The caller's material may already fill c.material, so a separate flag has to tell whether a
    // renderer matched.
    bool matched = false;
    std::vector<Ref<Engine::Transform>> bones;
    std::vector<Ref<Engine::GameObject>> merged;
    for (auto& renderer : renderers) {
        if (!Matches(*renderer, shader)) continue;
        matched = true;
        if (!c.material) c.material = std::make_shared<Engine::Material>(*renderer->sharedMaterial());
        Collect(c, *renderer, renderer->sharedMesh(), Engine::Matrix4x4::identity());
        for (const auto& bone : renderer->bones()) {
            auto found = bone ? FindByName(root, bone->gameObject().name()) : Ref<Engine::Transform>();
            // The renderer's own bone is the fallback when root holds no object of that name. A
            // null bone stays as an empty slot and repeated bones are kept, so the list follows
            // each renderer's bone order.
            bones.push_back(found ? found : bone);
        }
        merged.emplace_back(&renderer->gameObject());
    }
    if (!matched) return;

    Engine::GameObject& rootObject = root.gameObject();
    auto renderer = rootObject.GetComponent<Engine::SkinnedMeshRenderer>();
    if (!renderer) renderer = rootObject.AddComponent<Engine::SkinnedMeshRenderer>();
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->CombineMeshes(c.entries, true, false);
    BuildAtlas(c, *mesh);
    renderer->SetSharedMesh(mesh);
    renderer->SetBones(std::move(bones));
    renderer->SetSharedMaterial(c.material);
    for (auto& go : merged)
        if (go.Get() != &rootObject) Engine::Object::Destroy(go);
}
