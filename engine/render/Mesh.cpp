/*
 * Builds and edits indexed triangle meshes and gives a MeshFilter its own copy of a shared one.
 * Triangle lists enter through SetTriangles, which checks them against the current vertices, so
 * vertices must be set first. SetVertices and CombineMeshes keep the same rule, that an index
 * stays below the vertex count, and RecalculateNormals relies on it to index without checks.
 * Bounds are a cached value refreshed by the calls that change vertices, while normals change only
 * when they are set, recalculated, cleared or combined.
 */
#include "engine/render/Mesh.h"

#include "engine/Log.h"
#include "engine/reflection/Type.h"

#include <algorithm>

namespace Engine {

// Only the upper limit is tested, since SetTriangles has already refused negative indices. One bad
// index empties the whole list of its sub-mesh: going from 8 vertices to 4 clears a list that uses
// index 5, even if its other triangles fit. The emptied sub-mesh keeps its slot, so the numbers of
// later sub-meshes do not shift. Texture coordinates, normals and colours are left as they were.
void Mesh::SetVertices(std::vector<Vector3> v)
{
    vertices_ = std::move(v);
    bool dropped = false;
    for (auto& tris : subMeshes_) {
        auto n = static_cast<int32_t>(vertices_.size());
        if (std::any_of(tris.begin(), tris.end(), [n](int32_t i) { return i >= n; })) {
            tris.clear();
            dropped = true;
        }
    }
    if (dropped) Debug::LogError("Mesh '" + name_ + "': triangles referencing removed vertices were dropped");
    RecalculateBounds();
}

std::vector<int32_t> Mesh::triangles() const
{
    std::vector<int32_t> all;
    for (const auto& s : subMeshes_) all.insert(all.end(), s.begin(), s.end());
    return all;
}

void Mesh::SetTriangles(std::vector<int32_t> triangles)
{
    // The old lists are set aside because the checked overload needs sub-mesh 0 to exist and may
    // still refuse the input; on refusal they are moved back and the mesh is unchanged.
    std::vector<std::vector<int32_t>> keep = std::move(subMeshes_);
    subMeshes_.assign(1, {});
    if (!SetTriangles(std::move(triangles), 0)) subMeshes_ = std::move(keep);
}

void Mesh::SetSubMeshCount(int32_t n)
{
    // Zero and negative counts become 1, so sub-mesh 0 exists. Shrinking discards the last lists,
    // growing appends empty ones.
    subMeshes_.resize(static_cast<size_t>(std::max(1, n)));
}

const std::vector<int32_t>& Mesh::GetTriangles(int32_t subMesh) const
{
    // The result is a reference, so the out-of-range case needs an empty list that outlives the
    // call.
    static const std::vector<int32_t> none;
    if (subMesh < 0 || subMesh >= subMeshCount()) return none;
    return subMeshes_[static_cast<size_t>(subMesh)];
}

bool Mesh::SetTriangles(std::vector<int32_t> triangles, int32_t subMesh, bool calculateBounds)
{
    if (subMesh < 0 || subMesh >= subMeshCount()) {
        Debug::LogError("Mesh '" + name_ + "': sub-mesh index " + std::to_string(subMesh) + " out of range");
        return false;
    }
    // An empty list passes both tests and so serves to clear a sub-mesh.
    auto n = static_cast<int32_t>(vertices_.size());
    if (triangles.size() % 3 != 0 ||
        std::any_of(triangles.begin(), triangles.end(), [n](int32_t i) { return i < 0 || i >= n; })) {
        Debug::LogError("Mesh '" + name_ +
                        "': failed setting triangles, some indices reference out of bounds vertices");
        return false;
    }
    subMeshes_[static_cast<size_t>(subMesh)] = std::move(triangles);
    if (calculateBounds) RecalculateBounds();
    return true;
}

void Mesh::RecalculateBounds()
{
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starting from the first vertex rather than from zero keeps the origin out of the box when
    // the mesh lies away from it. Vertices that no triangle uses count too.
    Vector3 mn = vertices_.front(), mx = vertices_.front();
    for (const auto& v : vertices_) {
        mn = Vector3::Min(mn, v);
        mx = Vector3::Max(mx, v);
    }
    bounds_.SetMinMax(mn, mx);
}

void Mesh::RecalculateNormals()
{
    normals_.assign(vertices_.size(), Vector3::zero());
    for (const auto& tris : subMeshes_) {
        for (size_t i = 0; i + 2 < tris.size(); i += 3) {
            auto a = static_cast<size_t>(tris[i]), b = static_cast<size_t>(tris[i + 1]),
                 c = static_cast<size_t>(tris[i + 2]);
            // The cross product is left unnormalised: its length is twice the triangle's area, so
            // large triangles weigh more in the sum at a shared vertex. Only the final loop brings
            // the sums to unit length.
            Vector3 n = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
            normals_[a] += n;
            normals_[b] += n;
            normals_[c] += n;
        }
    }
    for (auto& n : normals_) n = n.normalized();
}

void Mesh::Clear()
{
    vertices_.clear();
    uv_.clear();
    normals_.clear();
    colors_.clear();
    subMeshes_.assign(1, {});
    bounds_ = Bounds();
}

void Mesh::CombineMeshes(const std::vector<CombineInstance>& combine, bool mergeSubMeshes, bool useMatrices)
{
    // A first pass finds which attributes occur at all, because the arrays must stay parallel to
    // the vertices: once one mesh has colours, vertices of earlier meshes without them need filler
    // entries too.
    bool anyUv = false, anyNormals = false, anyColors = false;
    for (const auto& c : combine) {
        if (!c.mesh) continue;
        anyUv |= !c.mesh->uv_.empty();
        anyNormals |= !c.mesh->normals_.empty();
        anyColors |= !c.mesh->colors_.empty();
    }
    // Everything is gathered in locals and moved in at the end, so this mesh may itself be among
    // the instances and is still read unchanged.
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<std::vector<int32_t>> subMeshes;
    if (mergeSubMeshes) subMeshes.emplace_back();
    for (size_t k = 0; k < combine.size(); ++k) {
        const CombineInstance& c = combine[k];
        if (!c.mesh) {
            Debug::LogWarning("Combine mesh instance " + std::to_string(k) + " is null");
            continue;
        }
        const Mesh& m = *c.mesh;
        if (c.subMeshIndex < 0 || c.subMeshIndex >= m.subMeshCount()) {
            Debug::LogWarning("Combine mesh instance " + std::to_string(k) + ": sub-mesh index " +
                              std::to_string(c.subMeshIndex) + " is out of range");
            continue;
        }
        // Indices are shifted by the vertices already gathered: after a first mesh of 4 vertices,
        // index 2 of the second becomes 6.
        auto base = static_cast<int32_t>(vertices.size());
        size_t count = m.vertices_.size();
        for (size_t i = 0; i < count; ++i) {
            vertices.push_back(useMatrices ? c.transform.MultiplyPoint3x4(m.vertices_[i]) : m.vertices_[i]);
            if (anyUv) uv.push_back(i < m.uv_.size() ? m.uv_[i] : Vector2::zero());
            if (anyNormals) {
                Vector3 n = i < m.normals_.size() ? m.normals_[i] : Vector3::zero();
                normals.push_back(useMatrices ? c.transform.MultiplyVector(n).normalized() : n);
            }
            if (anyColors) colors.push_back(i < m.colors_.size() ? m.colors_[i] : Color::clear());
        }
        // Added only after the checks above, so a skipped instance leaves no empty sub-mesh and
        // later ones move up a place.
        if (!mergeSubMeshes) subMeshes.emplace_back();
        for (int32_t i : m.subMeshes_[static_cast<size_t>(c.subMeshIndex)]) subMeshes.back().push_back(base + i);
    }
    vertices_ = std::move(vertices);
    uv_ = std::move(uv);
    normals_ = std::move(normals);
    colors_ = std::move(colors);
    if (subMeshes.empty()) subMeshes.emplace_back();
    subMeshes_ = std::move(subMeshes);
    RecalculateBounds();
}

std::shared_ptr<Mesh> MeshFilter::mesh()
{
    // The copy happens once; later calls return the same object until SetSharedMesh clears the
    // flag. The name test keeps a copy of a copy from collecting a second suffix.
    if (!owned_) {
        sharedMesh_ = sharedMesh_ ? std::make_shared<Mesh>(*sharedMesh_) : std::make_shared<Mesh>();
        if (sharedMesh_->name().find(" Instance") == std::string::npos)
            sharedMesh_->SetName(sharedMesh_->name() + " Instance");
        owned_ = true;
    }
    return sharedMesh_;
}

ZANDREL_REFLECT(MeshFilter, Component) {}

} // namespace Engine
