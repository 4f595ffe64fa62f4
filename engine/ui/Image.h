#pragma once
// Image: a graphic that shows a sprite (or its overrideSprite) in its rect:
//   Simple  one quad over the rect less the sprite's padding (preserveAspect fits the sprite's
//           aspect inside the rect, placed by the pivot);
//   Sliced  nine quads: corners keep the sprite's border size (border pixels / pixelsPerUnit,
//           shrunk when the rect is smaller than both borders), the centre stretches (left out
//           without fillCenter); a sprite without a border draws as Simple;
//   Tiled   drawn as Sliced;
//   Filled  the Simple quad cut to fillAmount: horizontally or vertically from fillOrigin, or a
//           radial sector around a corner (90), an edge's middle (180) or the centre (360),
//           clockwise or not, its angle measured on the rect taken as a unit square (a fill of f
//           covers the share f of the sweep there); nothing below a fill of 0.001.
// pixelsPerUnit = the sprite's pixels per unit / the canvas's reference pixels per unit.
// alphaHitTestMinimumThreshold > 0 makes raycasts on sprite pixels with a lower alpha pass through
// (a sprite whose texture is not readable always hits).
// Reflected: "sprite" and "overrideSprite" take a sprite, a sprite name (a sprite known by name
// only) or null; "fillAmount", "preserveAspect", "fillCenter", "fillClockwise", "fillOrigin".
#include "engine/reflection/Enum.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class Sprite;

class Image : public Cloneable<Image, MaskableGraphic>, public ICanvasRaycastFilter {
public:
    ZANDREL_OBJECT(Image)
    ZANDREL_NESTED_ENUM(Type, int32_t, (Simple, 0)(Sliced, 1)(Tiled, 2)(Filled, 3))
    ZANDREL_NESTED_ENUM(FillMethod, int32_t, (Horizontal, 0)(Vertical, 1)(Radial90, 2)(Radial180, 3)(Radial360, 4))
    // fillOrigin values: horizontal Left 0, Right 1; vertical Bottom 0, Top 1; radial 90
    // BottomLeft 0, TopLeft 1, TopRight 2, BottomRight 3; radial 180 / 360 Bottom 0, Left 1 / Right 1,
    // Top 2, Right 3 / Left 3.

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> s);
    const std::shared_ptr<Sprite>& overrideSprite() const { return overrideSprite_; }
    void SetOverrideSprite(std::shared_ptr<Sprite> s);
    // overrideSprite when set, else sprite.
    const std::shared_ptr<Sprite>& activeSprite() const { return overrideSprite_ ? overrideSprite_ : sprite_; }
    Type type() const { return type_; }
    void SetType(Type t);
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float f);
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m);
    int32_t fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int32_t o);
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool c);
    bool fillCenter() const { return fillCenter_; }
    void SetFillCenter(bool c);
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool p);
    float alphaHitTestMinimumThreshold() const { return alphaThreshold_; }
    void SetAlphaHitTestMinimumThreshold(float t) { alphaThreshold_ = t; }

    bool hasBorder() const;
    float pixelsPerUnit() const;
    // Sizes the rect to the sprite's size in canvas units (anchors collapsed to anchorMin).
    void SetNativeSize();
    std::shared_ptr<Texture> mainTexture() const override;
    float preferredWidth() const override;
    float preferredHeight() const override;
    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;
    // The Simple quad's rect (padding and aspect applied).
    Rect GetDrawingDimensions(bool shouldPreserveAspect) const;
    void GenerateSimpleSprite(VertexHelper& vh, bool preserveAspect) const;
    void GenerateSlicedSprite(VertexHelper& vh) const;
    void GenerateFilledSprite(VertexHelper& vh, bool preserveAspect) const;
    static void AddQuad(VertexHelper& vh, Vector2 posMin, Vector2 posMax, Color32 color, Vector2 uvMin, Vector2 uvMax);
    // Borders (left, bottom, right, top) shrunk so that each axis's pair fits the rect.
    static Vector4 GetAdjustedBorders(Vector4 border, Rect rect);

private:
    std::shared_ptr<Sprite> sprite_;
    std::shared_ptr<Sprite> overrideSprite_;
    Type type_ = Type::Simple;
    float fillAmount_ = 1.0f;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int32_t fillOrigin_ = 0;
    bool fillClockwise_ = true;
    bool fillCenter_ = true;
    bool preserveAspect_ = false;
    float alphaThreshold_ = 0.0f;
};

} // namespace Engine
