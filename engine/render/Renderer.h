#pragma once
// Renderers as state: what would be drawn, with which materials, in which order.
//   sharedMaterial(s)  the materials as assigned (shared with other renderers);
//   material()         this renderer's own copy of the first one, made on first use (named
//                      "<name> (Instance)"), which then replaces it in sharedMaterials;
//   property blocks    per-renderer overrides, copied in and out;
//   sortingOrder / sortingLayerName, lightmapIndex (-1: none) and lightmapScaleOffset.
// MeshRenderer draws its MeshFilter's mesh; SkinnedMeshRenderer its own sharedMesh with bones;
// SpriteRenderer a sprite with a colour and size.
#include "engine/Component.h"
#include "engine/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/reflection/Enum.h"
#include "engine/render/Material.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Mesh;
class Sprite;

class Renderer : public Behaviour {
public:
    ZANDREL_OBJECT(Renderer)
    Renderer() = default;
    // A copy shares the materials; its own material copy is made again on its first use.
    Renderer(const Renderer& o);

    const std::shared_ptr<Material>& sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> m);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> m);
    // This renderer's own first material (nullptr without any material).
    std::shared_ptr<Material> material();
    // Makes m this renderer's own first material (no copy is made).
    void SetMaterial(std::shared_ptr<Material> m);
    std::vector<std::shared_ptr<Material>> materials();

    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = block_; }
    bool HasPropertyBlock() const { return !block_.isEmpty(); }
    const MaterialPropertyBlock& propertyBlock() const { return block_; }

    int32_t sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int32_t o) { sortingOrder_ = o; }
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string n) { sortingLayerName_ = std::move(n); }

    int32_t lightmapIndex() const { return lightmapIndex_; }
    void SetLightmapIndex(int32_t i) { lightmapIndex_ = i; }
    Vector4 lightmapScaleOffset() const { return lightmapScaleOffset_; }
    void SetLightmapScaleOffset(Vector4 v) { lightmapScaleOffset_ = v; }

    // World bounds of what it draws (an empty box at the object's position when nothing).
    virtual Bounds bounds() const;

protected:
    // Bounds in local space, when the renderer has geometry.
    virtual bool LocalBounds(Bounds&) const { return false; }

private:
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> owned_;
    MaterialPropertyBlock block_;
    int32_t sortingOrder_ = 0;
    std::string sortingLayerName_ = "Default";
    int32_t lightmapIndex_ = -1;
    Vector4 lightmapScaleOffset_ = Vector4(1, 1, 0, 0);
};

class MeshRenderer : public Cloneable<MeshRenderer, Renderer> {
public:
    ZANDREL_OBJECT(MeshRenderer)

protected:
    bool LocalBounds(Bounds& b) const override;
};

class SkinnedMeshRenderer : public Cloneable<SkinnedMeshRenderer, Renderer> {
public:
    ZANDREL_OBJECT(SkinnedMeshRenderer)
    const std::shared_ptr<Mesh>& sharedMesh() const { return sharedMesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> m) { sharedMesh_ = std::move(m); }
    const std::vector<Ref<Transform>>& bones() const { return bones_; }
    void SetBones(std::vector<Ref<Transform>> b) { bones_ = std::move(b); }
    const Ref<Transform>& rootBone() const { return rootBone_; }
    void SetRootBone(Ref<Transform> t) { rootBone_ = std::move(t); }

protected:
    bool LocalBounds(Bounds& b) const override;

private:
    std::shared_ptr<Mesh> sharedMesh_;
    std::vector<Ref<Transform>> bones_;
    Ref<Transform> rootBone_;
};

ZANDREL_ENUM(SpriteDrawMode, int32_t, (Simple, 0)(Sliced, 1)(Tiled, 2))

class SpriteRenderer : public Cloneable<SpriteRenderer, Renderer> {
public:
    ZANDREL_OBJECT(SpriteRenderer)
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    // A new sprite also sets the size to the sprite's own size in units.
    void SetSprite(std::shared_ptr<Sprite> s);
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    // Drawn size in units (used by the sliced and tiled modes).
    Vector2 size() const { return size_; }
    void SetSize(Vector2 s) { size_ = s; }
    SpriteDrawMode drawMode() const { return drawMode_; }
    void SetDrawMode(SpriteDrawMode m) { drawMode_ = m; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool f) { flipX_ = f; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool f) { flipY_ = f; }

protected:
    bool LocalBounds(Bounds& b) const override;

private:
    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::white();
    Vector2 size_;
    SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
    bool flipX_ = false;
    bool flipY_ = false;
};

} // namespace Engine
