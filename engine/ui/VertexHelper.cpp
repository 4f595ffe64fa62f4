/*
 * Collects a graphic's vertices and the triangle indices into them, then hands them out as an
 * expanded stream or as a Mesh. The two lists grow together, and Clear empties both so that no
 * index outlives its vertex.
 */
#include "engine/ui/VertexHelper.h"

#include "engine/render/Mesh.h"

namespace Engine {

void VertexHelper::Clear()
{
    verts_.clear();
    indices_.clear();
}

void VertexHelper::AddVert(Vector3 position, Color32 color, Vector2 uv0)
{
    // Normal, tangent and uv1 keep the defaults of UIVertex.
    UIVertex v;
    v.position = position;
    v.color = color;
    v.uv0 = uv0;
    verts_.push_back(v);
}

void VertexHelper::AddTriangle(int32_t a, int32_t b, int32_t c)
{
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
}

void VertexHelper::AddUIVertexQuad(const std::array<UIVertex, 4>& quad)
{
    // Taken before the corners are added: with 8 vertices present, the triangles are (8, 9, 10)
    // and (10, 11, 8).
    auto start = currentVertCount();
    for (const auto& v : quad) verts_.push_back(v);
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream)
{
    // One or two vertices left over at the end are dropped.
    for (size_t i = 0; i + 2 < stream.size(); i += 3) {
        auto start = currentVertCount();
        verts_.push_back(stream[i]);
        verts_.push_back(stream[i + 1]);
        verts_.push_back(stream[i + 2]);
        AddTriangle(start, start + 1, start + 2);
    }
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const
{
    stream.clear();
    stream.reserve(indices_.size());
    // Shared corners are repeated, so a quad's 4 vertices give 6. An index outside the list makes
    // at() throw.
    for (int32_t i : indices_) stream.push_back(verts_.at(static_cast<size_t>(i)));
}

void VertexHelper::FillMesh(Mesh& mesh) const
{
    mesh.Clear();
    std::vector<Vector3> positions;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    for (const auto& v : verts_) {
        positions.push_back(v.position);
        uv.push_back(v.uv0);
        colors.push_back(v.color);
    }
    mesh.SetVertices(std::move(positions));
    mesh.SetUV(std::move(uv));
    mesh.SetColors(std::move(colors));
    mesh.SetTriangles(indices_);
}

} // namespace Engine
