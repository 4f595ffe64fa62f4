/*
 * Draws a mesh as a UI graphic by copying its vertices and triangles into the vertex helper. The
 * mesh is flattened to z 0 and scaled by its bounds to one unit in width and height, so its own
 * proportions are lost. The vertices are marked dirty once per frame, in Update or in LateUpdate
 * depending on `fixedTime`, so changes to the mesh are picked up.
 */
#include "databinding/widgets/UIMaskMeshRenderer.h"

#include "engine/reflection/Type.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/ui/RectTransform.h"

ZANDREL_REFLECT(UIMaskMeshRenderer, Engine::MaskableGraphic)
{
    setting("fixedTime", &UIMaskMeshRenderer::fixedTime);
}

void UIMaskMeshRenderer::Awake()
{
    Engine::MaskableGraphic::Awake();
    const std::shared_ptr<Engine::Material> m = material();
    // Read once, so a later change of material or texture does not reach currentTexture.
    currentTexture = m ? m->mainTexture() : nullptr;
}

void UIMaskMeshRenderer::Update()
{
    Engine::MaskableGraphic::Update();
    if (!fixedTime) SetVerticesDirty();
}

void UIMaskMeshRenderer::LateUpdate()
{
    Engine::MaskableGraphic::LateUpdate();
    if (fixedTime) SetVerticesDirty();
}

void UIMaskMeshRenderer::OnPopulateMesh(Engine::VertexHelper& vh)
{
    vh.Clear();
    if (!mesh) return;
    const Engine::Bounds bounds = mesh->bounds();
    const Engine::Vector3 min = bounds.min(), size = bounds.size();
    const Engine::Vector2 pivot = rectTransform().pivot();
    const Engine::Color32 tint = color();
    const std::vector<Engine::Vector3>& vertices = mesh->vertices();
    const std::vector<Engine::Vector2>& uv = mesh->uv();
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Engine::Vector3& v = vertices[i];
        // With min.x 2, size.x 4 and pivot.x 0.5, a vertex at x 5 lands at 3 / 4 - 0.5 = 0.25.
        // Each axis runs from -pivot to 1 - pivot; the rect's own size plays no part.
        const Engine::Vector3 at((v.x - min.x) / size.x - pivot.x, (v.y - min.y) / size.y - pivot.y, 0.0f);
        // When there are fewer uvs than vertices, none of them are used and every vertex gets (0,
        // 0).
        vh.AddVert(at, tint, uv.size() >= vertices.size() ? uv[i] : Engine::Vector2(0.0f, 0.0f));
    }
    const std::vector<int32_t> triangles = mesh->triangles();
    // Indices are passed on unchanged, which works because the helper was cleared and received one
    // vertex per mesh vertex in the same order. An incomplete last group is dropped: 7 indices
    // give two triangles.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3)
        vh.AddTriangle(triangles[i], triangles[i + 1], triangles[i + 2]);
}
