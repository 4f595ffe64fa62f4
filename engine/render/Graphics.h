#pragma once
// Draw calls as records: full-screen blits and direct mesh draws are kept (the latest
// Graphics::kMaxRecords of each) for tests to read. EngineLoop::Reset clears them.
#include "engine/math/Matrix4x4.h"

#include <cstdint>
#include <deque>
#include <memory>

namespace Engine {

class Camera;
class Material;
class Mesh;
class RenderTexture;

struct BlitRecord {
    std::shared_ptr<RenderTexture> source;
    std::shared_ptr<RenderTexture> destination; // nullptr: the screen
    // A copy of the material as it was at the blit (none for a plain copy).
    std::shared_ptr<const Material> material;
    int32_t pass = -1;
    int32_t frame = 0;
};

struct DrawMeshRecord {
    std::shared_ptr<Mesh> mesh;
    Matrix4x4 matrix;
    std::shared_ptr<Material> material;
    int32_t layer = 0;
    const Camera* camera = nullptr; // identity only; nullptr: every camera
    int32_t frame = 0;
};

class Graphics {
public:
    static constexpr size_t kMaxRecords = 256;
    static void Blit(const std::shared_ptr<RenderTexture>& source, const std::shared_ptr<RenderTexture>& destination);
    static void Blit(const std::shared_ptr<RenderTexture>& source, const std::shared_ptr<RenderTexture>& destination,
                     const std::shared_ptr<Material>& material, int32_t pass = -1);
    static void DrawMesh(const std::shared_ptr<Mesh>& mesh, const Matrix4x4& matrix,
                         const std::shared_ptr<Material>& material, int32_t layer, const Camera* camera = nullptr);
    static const std::deque<BlitRecord>& blits();
    static const std::deque<DrawMeshRecord>& drawMeshes();
    static void ClearRecords();
};

} // namespace Engine
