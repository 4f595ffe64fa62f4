#pragma once
// UIVertex and VertexHelper: the geometry a UI graphic generates (vertices plus a triangle list),
// and IMeshModifier, the hook through which components on a graphic's object change it after
// the graphic filled it.
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Engine {

class Mesh;

struct UIVertex {
    Vector3 position;
    Vector3 normal = Vector3::back();
    Vector4 tangent = Vector4(1, 0, 0, -1);
    Color32 color = Color32(255, 255, 255, 255);
    Vector2 uv0;
    Vector2 uv1;
    static UIVertex simpleVert() { return UIVertex(); }
};

class VertexHelper {
public:
    void Clear();
    int32_t currentVertCount() const { return static_cast<int32_t>(verts_.size()); }
    int32_t currentIndexCount() const { return static_cast<int32_t>(indices_.size()); }
    void AddVert(Vector3 position, Color32 color, Vector2 uv0);
    void AddVert(const UIVertex& v) { verts_.push_back(v); }
    void AddTriangle(int32_t a, int32_t b, int32_t c);
    // Four corners, then the triangles (0, 1, 2) and (2, 3, 0) from the first of them.
    void AddUIVertexQuad(const std::array<UIVertex, 4>& quad);
    // Vertices taken three by three as triangles.
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);
    void PopulateUIVertex(UIVertex& v, int32_t i) const { v = verts_.at(static_cast<size_t>(i)); }
    void SetUIVertex(const UIVertex& v, int32_t i) { verts_.at(static_cast<size_t>(i)) = v; }
    // The triangle list expanded: one vertex per index.
    void GetUIVertexStream(std::vector<UIVertex>& stream) const;
    const std::vector<UIVertex>& vertices() const { return verts_; }
    const std::vector<int32_t>& indices() const { return indices_; }
    void FillMesh(Mesh& mesh) const;

private:
    std::vector<UIVertex> verts_;
    std::vector<int32_t> indices_;
};

class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(VertexHelper& vh) = 0;
};

} // namespace Engine
