#pragma once
// UIMaskMeshRenderer: a maskable graphic that draws a mesh fitted onto a unit square around its
// rect's pivot (the object's scale gives it its size): each vertex v goes to
// ((v.x - min.x) / size.x - pivot.x, (v.y - min.y) / size.y - pivot.y) of the mesh's bounds, with
// the graphic's colour and the vertex's texture coordinate (zero when the mesh has fewer), then
// the mesh's triangles in order. It rebuilds every frame: in Update with fixedTime clear, else in
// LateUpdate. Its main texture is its material's, taken on Awake.
#include <memory>

#include "engine/ui/Graphic.h"

namespace Engine {
class Mesh;
class Texture;
} // namespace Engine

class UIMaskMeshRenderer : public Engine::Cloneable<UIMaskMeshRenderer, Engine::MaskableGraphic> {
public:
    ZANDREL_OBJECT(UIMaskMeshRenderer)
    std::shared_ptr<Engine::Texture> mainTexture() const override { return currentTexture; }

    // Settings.
    std::shared_ptr<Engine::Mesh> mesh;
    bool fixedTime = true;

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnPopulateMesh(Engine::VertexHelper& vh) override;

private:
    std::shared_ptr<Engine::Texture> currentTexture;
};
