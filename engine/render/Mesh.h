#pragma once
// Mesh: vertices with optional texture coordinates, normals and colours, and one triangle list
// per sub-mesh. MeshFilter holds the mesh of a game object for its MeshRenderer.
#include "engine/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Mesh;

// One piece of a CombineMeshes call: a sub-mesh of a mesh, placed by a matrix.
struct CombineInstance {
    std::shared_ptr<Mesh> mesh;
    int32_t subMeshIndex = 0;
    Matrix4x4 transform = Matrix4x4::identity();
};

class Mesh {
public:
    Mesh() : subMeshes_(1) {}
    explicit Mesh(std::string name) : name_(std::move(name)), subMeshes_(1) {}

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }

    const std::vector<Vector3>& vertices() const { return vertices_; }
    // New vertices; triangles that then point past the end are dropped (logged); the bounds follow.
    void SetVertices(std::vector<Vector3> v);
    int32_t vertexCount() const { return static_cast<int32_t>(vertices_.size()); }
    const std::vector<Vector2>& uv() const { return uv_; }
    void SetUV(std::vector<Vector2> uv) { uv_ = std::move(uv); }
    const std::vector<Vector3>& normals() const { return normals_; }
    void SetNormals(std::vector<Vector3> n) { normals_ = std::move(n); }
    const std::vector<Color>& colors() const { return colors_; }
    void SetColors(std::vector<Color> c) { colors_ = std::move(c); }

    // Every sub-mesh's triangles, in sub-mesh order.
    std::vector<int32_t> triangles() const;
    // Replaces all sub-meshes by one.
    void SetTriangles(std::vector<int32_t> triangles);
    int32_t subMeshCount() const { return static_cast<int32_t>(subMeshes_.size()); }
    void SetSubMeshCount(int32_t n);
    const std::vector<int32_t>& GetTriangles(int32_t subMesh) const;
    // Refused (logged error, nothing changes) when an index points past the vertices, the count is
    // not a multiple of 3 or the sub-mesh does not exist.
    bool SetTriangles(std::vector<int32_t> triangles, int32_t subMesh, bool calculateBounds = true);

    const Bounds& bounds() const { return bounds_; }
    void SetBounds(const Bounds& b) { bounds_ = b; }
    void RecalculateBounds();
    void RecalculateNormals();
    // Removes all vertex data and triangles (one empty sub-mesh remains).
    void Clear();

    // Replaces this mesh by the combination of the instances, in order: each instance adds all of
    // its mesh's vertices (placed by its matrix when useMatrices) and the triangles of its
    // sub-mesh; merged into one sub-mesh, or one sub-mesh per instance. Missing attributes of one
    // mesh are filled with zeros when another mesh has them. A missing mesh or sub-mesh is skipped
    // with a warning.
    void CombineMeshes(const std::vector<CombineInstance>& combine, bool mergeSubMeshes = true,
                       bool useMatrices = true);

private:
    std::string name_;
    std::vector<Vector3> vertices_;
    std::vector<Vector2> uv_;
    std::vector<Vector3> normals_;
    std::vector<Color> colors_;
    std::vector<std::vector<int32_t>> subMeshes_;
    Bounds bounds_;
};

class MeshFilter : public Cloneable<MeshFilter, Component> {
public:
    ZANDREL_OBJECT(MeshFilter)
    MeshFilter() = default;
    MeshFilter(const MeshFilter& o) : Cloneable(o), sharedMesh_(o.sharedMesh_) {}

    const std::shared_ptr<Mesh>& sharedMesh() const { return sharedMesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> m)
    {
        sharedMesh_ = std::move(m);
        owned_ = false;
    }
    // This filter's own copy of the shared mesh, made on first use (a new empty mesh when none).
    std::shared_ptr<Mesh> mesh();
    void SetMesh(std::shared_ptr<Mesh> m)
    {
        sharedMesh_ = std::move(m);
        owned_ = true;
    }

private:
    std::shared_ptr<Mesh> sharedMesh_;
    bool owned_ = false;
};

} // namespace Engine
