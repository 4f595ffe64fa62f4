#pragma once
// Graphic: a UI element that generates geometry in its RectTransform. The canvas pass (each frame
// in PostLateUpdate, or Canvas::ForceUpdateCanvases) rebuilds graphics marked dirty or whose
// rect changed: OnPopulateMesh fills a VertexHelper, then every enabled IMeshModifier component on
// the object changes it (in component order), and the result goes to the object's CanvasRenderer
// (and to vertexStream(), the triangle list, for tests and readers).
// color is the graphic's own colour; CrossFadeColor / CrossFadeAlpha fade the CanvasRenderer's
// colour over time (game or real time), which multiplies it.
// Raycast is the overridable hit test used by the event system: raycastTarget, inside the rect,
// not culled, and every ICanvasRaycastFilter on the object and above it accepts (a CanvasGroup
// that does not block raycasts rejects; an overriding canvas ends the walk).
#include "engine/MonoBehaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/VertexHelper.h"

#include <memory>
#include <vector>

namespace Engine {

class Material;
class Texture;
class RectMask2D;

// A component beside a graphic that changes the material it draws with (masks).
class IMaterialModifier {
public:
    virtual ~IMaterialModifier() = default;
    // The material to draw with, given the one so far.
    virtual std::shared_ptr<Material> GetModifiedMaterial(const std::shared_ptr<Material>& baseMaterial) = 0;
};

class Graphic : public Cloneable<Graphic, MonoBehaviour> {
public:
    ZANDREL_OBJECT(Graphic)
    Graphic() = default;
    Graphic(const Graphic& o);

    Color color() const { return color_; }
    void SetColor(Color c);
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool r) { raycastTarget_ = r; }
    // The material set on it, or the shared default UI material.
    std::shared_ptr<Material> material() const;
    void SetMaterial(std::shared_ptr<Material> m);
    static const std::shared_ptr<Material>& defaultGraphicMaterial();
    // The texture it draws (nullptr: plain white).
    virtual std::shared_ptr<Texture> mainTexture() const;

    RectTransform& rectTransform() const;
    Ref<Canvas> canvas() const;
    Ref<CanvasRenderer> canvasRenderer() const;

    virtual void SetVerticesDirty();
    virtual void SetMaterialDirty();
    void SetAllDirty()
    {
        SetVerticesDirty();
        SetMaterialDirty();
        SetLayoutDirty();
    }
    void SetLayoutDirty();
    bool verticesDirty() const { return verticesDirty_; }
    bool materialDirty() const { return materialDirty_; }
    // Rebuilds the geometry and the material now (the canvas pass calls it for dirty graphics).
    void Rebuild();
    // Hands the material to the renderer again (the canvas pass, for a changed material only).
    void UpdateMaterial();
    // material() changed by every enabled IMaterialModifier on the object, in component order.
    std::shared_ptr<Material> materialForRendering() const;
    const std::vector<UIVertex>& vertexStream() const { return stream_; }
    // The rect snapped to pixels (no snapping here: the rect itself).
    Rect GetPixelAdjustedRect() const;

    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    virtual bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const;
    // Engine side: whether the rect moved or changed size since the last rebuild.
    bool RectChangedSinceRebuild() const;

    // Sizes for layout (graphics that have a natural size override them; -1: none).
    virtual float preferredWidth() const { return 0.0f; }
    virtual float preferredHeight() const { return 0.0f; }

protected:
    // Fills the rect with one quad of the colour.
    virtual void OnPopulateMesh(VertexHelper& vh);
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Fade {
        bool running = false;
        Color from, to;
        float duration = 0.0f, elapsed = 0.0f;
        bool ignoreTimeScale = false;
    };
    Color color_ = Color::white();
    bool raycastTarget_ = true;
    std::shared_ptr<Material> material_;
    bool verticesDirty_ = true;
    bool materialDirty_ = true;
    Rect lastRect_;
    Vector3 lastScale_;
    std::vector<UIVertex> stream_;
    Fade fade_;
};

// A clipping target of RectMask2D (maskable graphics, particle clippers).
class IClippable {
public:
    virtual ~IClippable() = default;
    virtual void RecalculateClipping() {}
    // clipRect: the mask's rect in canvas space (valid false: no clipping).
    virtual void Cull(Rect clipRect, bool validRect) = 0;
    virtual void SetClipRect(Rect clipRect, bool validRect) { (void)clipRect, (void)validRect; }
};

// A graphic that masks clip: RectMask2D (through IClippable) and the stencil Mask (see Mask.h).
class MaskableGraphic : public Cloneable<MaskableGraphic, Graphic>, public IClippable, public IMaterialModifier {
public:
    ZANDREL_OBJECT(MaskableGraphic)
    MaskableGraphic() = default;
    // The settings; the copy has its own cull event and finds its own mask.
    MaskableGraphic(const MaskableGraphic& o) : Cloneable(o), maskable_(o.maskable_) {}
    bool maskable() const { return maskable_; }
    void SetMaskable(bool m);
    void Cull(Rect clipRect, bool validRect) override;
    void SetClipRect(Rect clipRect, bool validRect) override;
    // Finds the mask above again (registers with it, or un-culls when there is none).
    void RecalculateClipping() override;
    // Clipped by a RectMask2D or a stencil Mask above it.
    bool clipping() const { return rectClipping_ || stencilDepth_ > 0; }
    // What of the canvas it may show, in its root canvas's space: the RectMask2D's rect and the
    // stencil masks' rects intersected (empty when they do not overlap).
    Rect clipRect() const;
    // The enabled stencil masks above it (0: none).
    int32_t stencilDepth() const { return stencilDepth_; }
    // The graphic's rect in its root canvas's space.
    Rect canvasRect() const;
    Event<bool> onCullStateChanged;

    // The stencil test material below masks.
    std::shared_ptr<Material> GetModifiedMaterial(const std::shared_ptr<Material>& baseMaterial) override;
    // Engine side: finds the stencil masks above and their clip rect; the canvas pass also culls.
    void UpdateMasking(bool applyCull = true);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

private:
    void UpdateClipParent();
    void ApplyCull();
    bool maskable_ = true;
    // From the RectMask2D: its rect, and whether it culls this graphic.
    bool rectClipping_ = false;
    Rect rectClip_;
    bool rectCull_ = false;
    // From the stencil masks.
    int32_t stencilDepth_ = 0;
    Rect stencilRect_;
    bool stencilEmpty_ = false;
    Ref<RectMask2D> parentMask_;
};

} // namespace Engine
