#pragma once
// Mask: a stencil mask. The graphic on its object gives the shape (here its rect): everything
// maskable below it is seen only inside that rect.
//   - Graphics below take part while the mask is enabled on an active object with a graphic. Each
//     canvas pass gives every maskable graphic its stencilDepth (the enabled masks above it, up to
//     an overriding canvas) and a clip rect, the intersection of those masks' rects (and of its
//     RectMask2D's, when it has one); a graphic wholly outside is culled (CanvasRenderer::cull).
//     A mask whose graphic is disabled writes nothing, so nothing below it shows.
//   - Raycasts at a point outside the mask's rect are rejected for everything below it (and for the
//     mask's own graphic).
//   - Drawing state: the mask's graphic draws with a material that writes the stencil, the graphics
//     below with one that tests it (StencilMaterial; "_Stencil", "_StencilComp", "_StencilOp",
//     "_StencilReadMask", "_StencilWriteMask", "_ColorMask"). With showMaskGraphic off the mask's
//     graphic writes no colour ("_ColorMask" 0: CanvasRenderer::hasGeometry is false) but still
//     masks and still takes raycasts.
#include "engine/math/Rect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IClipRegion.h"

#include <memory>

namespace Engine {

class Material;
class RectTransform;

class Mask : public Cloneable<Mask, Behaviour>,
             public ICanvasRaycastFilter,
             public IMaterialModifier,
             public IClipRegion {
public:
    ZANDREL_OBJECT(Mask)
    Mask() = default;
    Mask(const Mask& o) : Cloneable(o), showMaskGraphic_(o.showMaskGraphic_) {}

    // Whether the mask's own graphic is drawn (it masks either way).
    bool showMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool show);
    // The graphic on the mask's object (empty when there is none).
    Ref<Graphic> graphic() const;
    RectTransform& rectTransform() const;
    // Masking: enabled, active, with a graphic.
    bool MaskEnabled() const;
    // The rect in its root canvas's space.
    Rect canvasRect() const;

    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;
    std::shared_ptr<Material> GetModifiedMaterial(const std::shared_ptr<Material>& baseMaterial) override;
    // The snapshot clips to the mask's rect while it masks, and draws its graphic only when shown.
    const RectTransform* ClipRectTransform() const override { return MaskEnabled() ? &rectTransform() : nullptr; }
    bool ShowsOwnGraphic() const override { return showMaskGraphic_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool showMaskGraphic_ = true;
};

// Stencil variants of a material, one per base material and stencil settings (copies of the base
// with the stencil values set, named "<base> (Stencil)").
class StencilMaterial {
public:
    enum class Compare { Equal = 3, Always = 8 };
    enum class Op { Keep = 0, Replace = 2 };
    static constexpr int32_t ColorMaskAll = 15;
    static std::shared_ptr<Material> Add(const std::shared_ptr<Material>& base, int32_t stencilId, Op op,
                                         Compare compare, int32_t colorMask, int32_t readMask = 255,
                                         int32_t writeMask = 255);
    static void ClearAll();
};

} // namespace Engine
