/*
 * Keeps each renderer's material slots and works out the world box of what it would draw. Two
 * parallel vectors carry the material state: materials_ holds the pointers and owned_ tells
 * whether a slot already belongs to this renderer alone, so they must change length together.
 * Assigning shared materials clears the flags, while material() and materials() copy a slot on
 * first access and set its flag. For bounds, the base class asks the subclass for a local box
 * through LocalBounds and transforms it. The reflection blocks at the end register the named
 * settings.
 */
#include "engine/render/Renderer.h"

#include "engine/Transform.h"
#include "engine/reflection/Type.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"

namespace Engine {

// The flags start out false even where the source owned its material, so both renderers point at
// the same object until the copy's first material() call replaces its slot.
Renderer::Renderer(const Renderer& o)
    : Behaviour(o), materials_(o.materials_), owned_(o.materials_.size(), false), block_(o.block_),
      sortingOrder_(o.sortingOrder_), sortingLayerName_(o.sortingLayerName_), lightmapIndex_(o.lightmapIndex_),
      lightmapScaleOffset_(o.lightmapScaleOffset_)
{
}

const std::shared_ptr<Material>& Renderer::sharedMaterial() const
{
    // The function returns a reference, so the empty case needs a null pointer that outlives the
    // call.
    static const std::shared_ptr<Material> none;
    return materials_.empty() ? none : materials_.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m)
{
    if (materials_.empty()) {
        materials_.push_back(std::move(m));
        owned_.push_back(false);
    } else {
        materials_.front() = std::move(m);
        // The flag described the old material; left true, material() would hand out the shared one
        // for editing.
        owned_.front() = false;
    }
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> m)
{
    materials_ = std::move(m);
    owned_.assign(materials_.size(), false);
}

namespace {
// Replaces the slot with a copy and returns it. The suffix is added once: "Wood" becomes "Wood
// (Instance)", and copying that keeps the name. The caller has to rule out a null slot and set the
// owned flag.
std::shared_ptr<Material> Instance(std::shared_ptr<Material>& slot)
{
    auto copy = std::make_shared<Material>(*slot);
    const std::string& n = slot->name();
    const std::string suffix = " (Instance)";
    if (n.size() < suffix.size() || n.compare(n.size() - suffix.size(), suffix.size(), suffix) != 0)
        copy->SetName(n + suffix);
    slot = copy;
    return copy;
}
} // namespace

std::shared_ptr<Material> Renderer::material()
{
    if (materials_.empty() || !materials_.front()) return nullptr;
    if (!owned_.front()) {
        Instance(materials_.front());
        owned_.front() = true;
    }
    return materials_.front();
}

void Renderer::SetMaterial(std::shared_ptr<Material> m)
{
    // Goes first because it creates the slot if there was none and clears the flag, which the next
    // line then sets.
    SetSharedMaterial(std::move(m));
    owned_.front() = true;
}

std::vector<std::shared_ptr<Material>> Renderer::materials()
{
    for (size_t i = 0; i < materials_.size(); ++i) {
        // Null slots stay null in the result, so its indices match sharedMaterials().
        if (materials_[i] && !owned_[i]) {
            Instance(materials_[i]);
            owned_[i] = true;
        }
    }
    return materials_;
}

Bounds Renderer::bounds() const
{
    Bounds local;
    const Transform& t = transform();
    if (!LocalBounds(local)) return Bounds(t.position(), Vector3::zero());
    Matrix4x4 m = t.localToWorldMatrix();
    Vector3 mn = local.min(), mx = local.max();
    // Seeded with the first transformed corner rather than a default box, which would pull the
    // world origin into the result.
    Bounds world(m.MultiplyPoint3x4(mn), Vector3::zero());
    for (int i = 1; i < 8; ++i) {
        // The bits of i pick min or max per axis: i = 5 (binary 101) takes max x, min y, max z.
        // All eight corners are needed because under rotation any of them can be the extreme one.
        Vector3 c((i & 1) ? mx.x : mn.x, (i & 2) ? mx.y : mn.y, (i & 4) ? mx.z : mn.z);
        world.Encapsulate(m.MultiplyPoint3x4(c));
    }
    return world;
}

bool MeshRenderer::LocalBounds(Bounds& b) const
{
    // Looked up on every call, so a filter added or given another mesh later is picked up without
    // notice.
    auto filter = GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh()) return false;
    b = filter->sharedMesh()->bounds();
    return true;
}

bool SkinnedMeshRenderer::LocalBounds(Bounds& b) const
{
    if (!sharedMesh_) return false;
    // Uses the mesh's own box; bone poses do not enter into it.
    b = sharedMesh_->bounds();
    return true;
}

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> s)
{
    sprite_ = std::move(s);
    // Clearing the sprite leaves the last size in place.
    if (sprite_) {
        Bounds b = sprite_->bounds();
        size_ = Vector2(b.size().x, b.size().y);
    }
}

bool SpriteRenderer::LocalBounds(Bounds& b) const
{
    if (!sprite_) return false;
    b = sprite_->bounds();
    // Only the modes other than Simple use size_; in Simple mode SetSize has no effect on the
    // bounds.
    if (drawMode_ != SpriteDrawMode::Simple) b.SetSize(Vector3(size_.x, size_.y, 0.0f));
    return true;
}

ZANDREL_REFLECT(Renderer, Behaviour)
{
    setting("sortingOrder", &Renderer::sortingOrder, &Renderer::SetSortingOrder);
    setting("sortingLayerName", &Renderer::sortingLayerName, &Renderer::SetSortingLayerName);
    setting("lightmapIndex", &Renderer::lightmapIndex, &Renderer::SetLightmapIndex);
    setting("lightmapScaleOffset", &Renderer::lightmapScaleOffset, &Renderer::SetLightmapScaleOffset);
}
ZANDREL_REFLECT(MeshRenderer, Renderer) {}
ZANDREL_REFLECT(SkinnedMeshRenderer, Renderer)
{
    setting("bones", &SkinnedMeshRenderer::bones, &SkinnedMeshRenderer::SetBones);
    setting("rootBone", &SkinnedMeshRenderer::rootBone, &SkinnedMeshRenderer::SetRootBone);
}
ZANDREL_REFLECT(SpriteRenderer, Renderer)
{
    // Setting the sprite overwrites the size, so a custom size has to be applied after the sprite.
    setting(
        "sprite", [](const SpriteRenderer& r) { return detail::SpriteValue(r.sprite()); },
        [](SpriteRenderer& r, const Value& v) { r.SetSprite(detail::SpriteFromValue(v)); })
        .SavedAs<std::shared_ptr<Sprite>>();
    setting("color", &SpriteRenderer::color, &SpriteRenderer::SetColor);
    setting("drawMode", &SpriteRenderer::drawMode, &SpriteRenderer::SetDrawMode);
    setting("size", &SpriteRenderer::size, &SpriteRenderer::SetSize);
    setting("flipX", &SpriteRenderer::flipX, &SpriteRenderer::SetFlipX);
    setting("flipY", &SpriteRenderer::flipY, &SpriteRenderer::SetFlipY);
}
ZANDREL_REFLECT(Light, Behaviour)
{
    setting("type", &Light::type, &Light::SetType);
    setting("color", &Light::color, &Light::SetColor);
    setting("intensity", &Light::intensity, &Light::SetIntensity);
    setting("range", &Light::range, &Light::SetRange);
}

} // namespace Engine
