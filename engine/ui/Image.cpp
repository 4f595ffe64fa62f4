/*
 * Turns a sprite and the fill settings into quads or clipped polygons, and tests pointer hits
 * against the sprite's alpha. Setters store a value and mark the graphic dirty; the later rebuild
 * calls OnPopulateMesh, which picks one generator by type. The generators share the same inputs: a
 * rect in local space, the active sprite's UVs and the ratio from pixelsPerUnit that turns sprite
 * pixels into canvas units. IsRaycastLocationValid runs the mapping the other way, from a local
 * point back to a texture coordinate, so a change to the simple or sliced geometry must be matched
 * there.
 */
#include "engine/ui/Image.h"

#include "engine/GameObject.h"
#include "engine/reflection/Type.h"
#include "engine/reflection/Value.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

#include <array>
#include <cmath>

namespace Engine {

void Image::SetSprite(std::shared_ptr<Sprite> s)
{
    if (sprite_ == s) return;
    sprite_ = std::move(s);
    // The sprite affects the texture, the geometry and the preferred size, so all three are
    // marked. The setters for type, fill and aspect change geometry only.
    SetAllDirty();
}

void Image::SetOverrideSprite(std::shared_ptr<Sprite> s)
{
    if (overrideSprite_ == s) return;
    overrideSprite_ = std::move(s);
    SetAllDirty();
}

void Image::SetType(Type t)
{
    type_ = t;
    SetVerticesDirty();
}

void Image::SetFillAmount(float f)
{
    // Clamped before the comparison, so setting 1.2 on a full image causes no rebuild.
    f = Mathf::Clamp01(f);
    if (f == fillAmount_) return;
    fillAmount_ = f;
    SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod m)
{
    fillMethod_ = m;
    SetVerticesDirty();
}

void Image::SetFillOrigin(int32_t o)
{
    // Stored as given, since its meaning depends on the fill method. Linear fills compare it with
    // 1; radial fills wrap it into 0 to 3, so -1 acts as 3.
    fillOrigin_ = o;
    SetVerticesDirty();
}

void Image::SetFillClockwise(bool c)
{
    fillClockwise_ = c;
    SetVerticesDirty();
}

void Image::SetFillCenter(bool c)
{
    fillCenter_ = c;
    SetVerticesDirty();
}

void Image::SetPreserveAspect(bool p)
{
    preserveAspect_ = p;
    SetVerticesDirty();
}

bool Image::hasBorder() const
{
    const auto& s = activeSprite();
    if (!s) return false;
    Vector4 b = s->border();
    return b.x + b.y + b.z + b.w > 0.0f;
}

// A sprite with 200 pixels per unit on a canvas with a reference of 100 gives 2, so 64 sprite
// pixels span 32 canvas units. Without a canvas the reference is 100, and a reference of zero or
// less gives 1.
float Image::pixelsPerUnit() const
{
    float spritePpu = activeSprite() ? activeSprite()->pixelsPerUnit() : 100.0f;
    float reference = 100.0f;
    if (auto c = canvas()) reference = c->referencePixelsPerUnit();
    return reference > 0.0f ? spritePpu / reference : 1.0f;
}

void Image::SetNativeSize()
{
    const auto& s = activeSprite();
    if (!s) return;
    float ppu = pixelsPerUnit();
    RectTransform& rt = rectTransform();
    // sizeDelta equals the rect's size only while both anchors coincide; with stretched anchors it
    // would be added to the parent's share.
    rt.SetAnchorMax(rt.anchorMin());
    rt.SetSizeDelta(Vector2(s->rect().width / ppu, s->rect().height / ppu));
    SetAllDirty();
}

std::shared_ptr<Texture> Image::mainTexture() const
{
    if (const auto& s = activeSprite()) return s->texture();
    return Graphic::mainTexture();
}

float Image::preferredWidth() const
{
    const auto& s = activeSprite();
    return s ? s->rect().width / pixelsPerUnit() : 0.0f;
}

float Image::preferredHeight() const
{
    const auto& s = activeSprite();
    return s ? s->rect().height / pixelsPerUnit() : 0.0f;
}

Rect Image::GetDrawingDimensions(bool shouldPreserveAspect) const
{
    const auto& s = activeSprite();
    Rect r = GetPixelAdjustedRect();
    Vector4 padding = s ? s->padding() : Vector4::zero();
    Vector2 size = s ? Vector2(Mathf::Round(s->rect().width), Mathf::Round(s->rect().height)) : Vector2::zero();
    // The drawn part as fractions of the rect (left, bottom, right, top). It stays the whole rect
    // without a sprite or for one of zero size, which also avoids dividing by zero.
    Vector4 v(0, 0, 1, 1);
    if (size.x > 0 && size.y > 0)
        v = Vector4(padding.x / size.x, padding.y / size.y, (size.x - padding.z) / size.x,
                    (size.y - padding.w) / size.y);
    // The axis with room to spare shrinks, and the pivot decides where the spare space goes. A
    // 100x50 sprite in a 200x200 rect with pivot 0.5 becomes 200x100, moved up by 50.
    if (shouldPreserveAspect && size.y > 0 && r.height > 0) {
        float spriteRatio = size.x / size.y, rectRatio = r.width / r.height;
        Vector2 pivot = rectTransform().pivot();
        if (spriteRatio > rectRatio) {
            float old = r.height;
            r.height = r.width / spriteRatio;
            r.y += (old - r.height) * pivot.y;
        } else {
            float old = r.width;
            r.width = r.height * spriteRatio;
            r.x += (old - r.width) * pivot.x;
        }
    }
    // Padding is applied after the aspect fit, so it scales with the drawn size: 10 pixels of left
    // padding on a sprite 100 wide cut 20 units from a rect 200 wide.
    return Rect::MinMaxRect(r.x + r.width * v.x, r.y + r.height * v.y, r.x + r.width * v.z, r.y + r.height * v.w);
}

void Image::AddQuad(VertexHelper& vh, Vector2 posMin, Vector2 posMax, Color32 color, Vector2 uvMin, Vector2 uvMax)
{
    // Indices count from the vertices already in the helper, so quads can be appended one after
    // another. The corners run clockwise from the bottom left, and the two triangles share the
    // diagonal.
    auto start = vh.currentVertCount();
    vh.AddVert(Vector3(posMin.x, posMin.y, 0), color, Vector2(uvMin.x, uvMin.y));
    vh.AddVert(Vector3(posMin.x, posMax.y, 0), color, Vector2(uvMin.x, uvMax.y));
    vh.AddVert(Vector3(posMax.x, posMax.y, 0), color, Vector2(uvMax.x, uvMax.y));
    vh.AddVert(Vector3(posMax.x, posMin.y, 0), color, Vector2(uvMax.x, uvMin.y));
    vh.AddTriangle(start, start + 1, start + 2);
    vh.AddTriangle(start + 2, start + 3, start);
}

Vector4 Image::GetAdjustedBorders(Vector4 border, Rect rect)
{
    // Both borders of an axis shrink by the same factor: 30 and 10 in a rect 20 wide become 15 and
    // 5, leaving no middle. The zero check matters for a rect of negative width without borders,
    // where the first test alone would lead to a division by zero.
    float sx = border.x + border.z;
    if (sx > rect.width && sx != 0.0f) {
        border.x *= rect.width / sx;
        border.z *= rect.width / sx;
    }
    float sy = border.y + border.w;
    if (sy > rect.height && sy != 0.0f) {
        border.y *= rect.height / sy;
        border.w *= rect.height / sy;
    }
    return border;
}

namespace {
Vector4 OuterUV(const std::shared_ptr<Sprite>& s)
{
    return s ? s->outerUV() : Vector4(0, 0, 1, 1);
}
} // namespace

void Image::GenerateSimpleSprite(VertexHelper& vh, bool preserveAspect) const
{
    Rect d = GetDrawingDimensions(preserveAspect);
    Vector4 uv = OuterUV(activeSprite());
    vh.Clear();
    AddQuad(vh, d.min(), d.max(), color(), Vector2(uv.x, uv.y), Vector2(uv.z, uv.w));
}

void Image::GenerateSlicedSprite(VertexHelper& vh) const
{
    // Without borders there is nothing to slice. The fallback passes false, so preserveAspect has
    // no effect on sliced or tiled images.
    if (!hasBorder()) {
        GenerateSimpleSprite(vh, false);
        return;
    }
    const auto& s = activeSprite();
    Vector4 outer = s->outerUV(), inner = s->innerUV();
    float ppu = pixelsPerUnit();
    Vector4 padding = s->padding() * (1.0f / ppu);
    Rect r = GetPixelAdjustedRect();
    Vector4 border = GetAdjustedBorders(s->border() * (1.0f / ppu), r);
    // Four cut lines per axis, x cuts in the x members and y cuts in the y members. A rect 100
    // wide with borders of 10 and no padding is cut at 0, 10, 90 and 100. Padding moves only the
    // outer cuts.
    std::array<Vector2, 4> pos = {Vector2(padding.x, padding.y), Vector2(border.x, border.y),
                                  Vector2(r.width - border.z, r.height - border.w),
                                  Vector2(r.width - padding.z, r.height - padding.w)};
    for (auto& p : pos) p = p + r.position();
    std::array<Vector2, 4> uv = {Vector2(outer.x, outer.y), Vector2(inner.x, inner.y), Vector2(inner.z, inner.w),
                                 Vector2(outer.z, outer.w)};
    vh.Clear();
    // Quad (x, y) lies between cuts x and x + 1, and y and y + 1. Positions and UVs use the same
    // indices, so each piece gets its own part of the sprite.
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            if (!fillCenter_ && x == 1 && y == 1) continue;
            AddQuad(vh, Vector2(pos[x].x, pos[y].y), Vector2(pos[x + 1].x, pos[y + 1].y), color(),
                    Vector2(uv[x].x, uv[y].y), Vector2(uv[x + 1].x, uv[y + 1].y));
        }
    }
}

namespace {
// Positive when b points counter-clockwise from a, zero when they are parallel; ClipHalf uses the
// sign to tell the sides of a line apart.
float Cross(Vector2 a, Vector2 b)
{
    return a.x * b.y - a.y * b.x;
}

// Keeps the part of a convex polygon on the side where Cross(dir, p - c) * sign >= 0.
std::vector<Vector2> ClipHalf(const std::vector<Vector2>& poly, Vector2 c, Vector2 dir, float sign)
{
    // Walks the edges in order, keeping corners on the wanted side and adding a point where an
    // edge crosses the line. The result stays convex and keeps its winding; it is empty when
    // nothing lies on that side.
    std::vector<Vector2> out;
    size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
        Vector2 a = poly[i], b = poly[(i + 1) % n];
        float da = Cross(dir, a - c) * sign, db = Cross(dir, b - c) * sign;
        if (da >= 0) out.push_back(a);
        if ((da >= 0) != (db >= 0)) {
            // The distances have opposite signs or one is zero, never both, so the divisor is not
            // zero. With da 3 and db -1 the crossing lies at 0.75 of the edge. A corner exactly on
            // the line can appear twice, which adds only an empty triangle.
            float t = da / (da - db);
            out.push_back(a + (b - a) * t);
        }
    }
    return out;
}

Vector2 Dir(float degrees)
{
    float r = degrees * Mathf::Deg2Rad;
    return {std::cos(r), std::sin(r)};
}
} // namespace

void Image::GenerateFilledSprite(VertexHelper& vh, bool preserveAspect) const
{
    vh.Clear();
    // The helper is already cleared, so a fill this small leaves an empty mesh.
    if (fillAmount_ < 0.001f) return;
    Rect d = GetDrawingDimensions(preserveAspect);
    Vector4 uv = OuterUV(activeSprite());
    Vector2 pMin = d.min(), pMax = d.max(), uMin(uv.x, uv.y), uMax(uv.z, uv.w);
    Color32 c = color();
    float f = fillAmount_;
    if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
        bool horizontal = fillMethod_ == FillMethod::Horizontal;
        // References to one axis's edges and UVs, so the same code below cuts horizontally or
        // vertically.
        float& lo = horizontal ? pMin.x : pMin.y;
        float& hi = horizontal ? pMax.x : pMax.y;
        float& ulo = horizontal ? uMin.x : uMin.y;
        float& uhi = horizontal ? uMax.x : uMax.y;
        // Origin 1 keeps the high edge and moves the low one: a span of 0 to 200 at fill 0.25
        // becomes 150 to 200. The UVs are cut by the same share, so the sprite is cropped and not
        // squeezed.
        if (fillOrigin_ == 1) {
            lo = hi - (hi - lo) * f;
            ulo = uhi - (uhi - ulo) * f;
        } else {
            hi = lo + (hi - lo) * f;
            uhi = ulo + (uhi - ulo) * f;
        }
        AddQuad(vh, pMin, pMax, c, uMin, uMax);
        return;
    }
    if (f >= 1.0f) {
        AddQuad(vh, pMin, pMax, c, uMin, uMax);
        return;
    }
    // Radial: a sector of the rect taken as a unit square (so the fill is a share of the angle there),
    // around a corner, an edge's middle or the centre, cut into pieces of at most 90 degrees.
    int k = ((fillOrigin_ % 4) + 4) % 4;
    Vector2 centre;
    float sweep = 0.0f, start = 0.0f;
    if (fillMethod_ == FillMethod::Radial90) {
        const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        centre = corners[k];
        sweep = 90.0f;
        // Angles are in degrees, 0 to the right and 90 up. From the bottom left corner a clockwise
        // fill starts at 90 and ends at 0; the other direction starts 90 lower and covers the same
        // quarter.
        start = 90.0f - 90.0f * static_cast<float>(k);
        if (!fillClockwise_) start -= 90.0f;
    } else if (fillMethod_ == FillMethod::Radial180) {
        const Vector2 mids[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        centre = mids[k];
        sweep = 180.0f;
        start = 180.0f - 90.0f * static_cast<float>(k);
        if (!fillClockwise_) start -= 180.0f;
    } else {
        centre = Vector2(0.5f, 0.5f);
        sweep = 360.0f;
        // A full turn begins at the same spoke in either direction, so there is no shift for
        // counter-clockwise fills as in the cases above.
        start = -90.0f + 90.0f * static_cast<float>(k);
    }
    float total = sweep * f;
    // Clockwise pieces run from the start angle downwards.
    float sign = fillClockwise_ ? -1.0f : 1.0f;
    const std::vector<Vector2> square = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    // A fill of 0.7 of a full circle is 252 degrees, cut into 90, 90 and 72. Two half-plane cuts
    // give a wedge only below 180 degrees, hence the pieces. The small tolerance stops rounding
    // from adding a sliver at the end.
    for (float done = 0.0f; done < total - 1e-4f; done += 90.0f) {
        float piece = Mathf::Min(90.0f, total - done);
        float a0 = start + sign * done, a1 = start + sign * (done + piece);
        // Inside the wedge between its two edges taken counter-clockwise.
        float lo = sign > 0 ? a0 : a1, hi = sign > 0 ? a1 : a0;
        // Keeps what lies counter-clockwise of the lower edge, then what lies clockwise of the
        // upper one.
        auto poly = ClipHalf(square, centre, Dir(lo), 1.0f);
        poly = ClipHalf(poly, centre, Dir(hi), -1.0f);
        if (poly.size() < 3) continue;
        auto base = vh.currentVertCount();
        for (Vector2 n : poly)
            vh.AddVert(Vector3(Mathf::Lerp(pMin.x, pMax.x, n.x), Mathf::Lerp(pMin.y, pMax.y, n.y), 0), c,
                       Vector2(Mathf::Lerp(uMin.x, uMax.x, n.x), Mathf::Lerp(uMin.y, uMax.y, n.y)));
        // A fan from the first point is enough because the piece is convex; five points give three
        // triangles.
        for (int32_t i = 1; i + 1 < static_cast<int32_t>(poly.size()); ++i)
            vh.AddTriangle(base, base + i, base + i + 1);
    }
}

void Image::OnPopulateMesh(VertexHelper& vh)
{
    switch (type_) {
    case Type::Simple:
        GenerateSimpleSprite(vh, preserveAspect_);
        break;
    case Type::Sliced:
    case Type::Tiled:
        GenerateSlicedSprite(vh);
        break;
    case Type::Filled:
        GenerateFilledSprite(vh, preserveAspect_);
        break;
    }
}

bool Image::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const
{
    // At the default of 0 the whole rect is hit and no pixel is read. Above 1 no alpha could reach
    // the threshold, so every point misses.
    if (alphaThreshold_ <= 0.0f) return true;
    if (alphaThreshold_ > 1.0f) return false;
    const auto& s = activeSprite();
    if (!s || !s->texture()) return true;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), screenPoint, eventCamera, local))
        return false;
    // The point is taken as a share of the drawn rect. The fill amount plays no part, so a filled
    // image is tested as if it were full.
    Rect d = GetDrawingDimensions(preserveAspect_);
    Rect sr = s->rect();
    auto map = [](float v, float lo, float size) { return size != 0.0f ? (v - lo) / size : 0.0f; };
    float nx = map(local.x, d.xMin(), d.width), ny = map(local.y, d.yMin(), d.height);
    if ((type_ == Type::Sliced || type_ == Type::Tiled) && hasBorder()) {
        // Through the border: the corners keep their pixel size, the centre stretches.
        Rect r = GetPixelAdjustedRect();
        float ppu = pixelsPerUnit();
        Vector4 b = GetAdjustedBorders(s->border() * (1.0f / ppu), r);
        // Maps a position along one axis to a share of the sprite; b values are borders in canvas
        // units, p values in sprite pixels. For a size of 200, borders of 10 units and 20 pixels
        // and a sprite 100 wide, position 5 gives 0.1 and position 100 gives 0.5.
        auto slice = [](float v, float lo, float size, float b0, float b1, float p0, float p1, float psize) {
            float x = v - lo;
            if (x < b0) return b0 > 0 ? x / b0 * p0 / psize : 0.0f;
            if (x > size - b1) return b1 > 0 ? (psize - p1 + (x - (size - b1)) / b1 * p1) / psize : 1.0f;
            float mid = size - b0 - b1;
            return mid > 0 ? (p0 + (x - b0) / mid * (psize - p0 - p1)) / psize : p0 / psize;
        };
        Vector4 pb = s->border();
        nx = slice(local.x, r.xMin(), r.width, b.x, b.z, pb.x, pb.z, sr.width);
        ny = slice(local.y, r.yMin(), r.height, b.y, b.w, pb.y, pb.w, sr.height);
    }
    const auto& tex = s->texture();
    // Moves from the sprite's share to the whole texture: a sprite at x 64, 32 wide, in a texture
    // 256 wide gives 80 / 256 at its middle. Clamping makes points outside the drawn rect read the
    // sprite's edge.
    float u = (sr.x + Mathf::Clamp01(nx) * sr.width) / static_cast<float>(Mathf::Max(1, tex->width()));
    float v = (sr.y + Mathf::Clamp01(ny) * sr.height) / static_cast<float>(Mathf::Max(1, tex->height()));
    return tex->GetPixelBilinear(u, v).a >= alphaThreshold_;
}

using detail::SpriteFromValue;
using detail::SpriteValue;

ZANDREL_REFLECT(Image, MaskableGraphic)
{
    setting(
        "sprite", [](const Image& i) { return SpriteValue(i.sprite()); },
        [](Image& i, const Value& v) { i.SetSprite(SpriteFromValue(v)); })
        .SavedAs<std::shared_ptr<Sprite>>();
    // Set while a selectable shows a swapped sprite.
    prop(
        "overrideSprite", [](const Image& i) { return SpriteValue(i.overrideSprite()); },
        [](Image& i, const Value& v) { i.SetOverrideSprite(SpriteFromValue(v)); });
    // Values written by name pass through the same setters as calls from code, so a fillAmount of
    // 1.5 is stored as 1 and the geometry is marked dirty.
    setting("type", &Image::type, &Image::SetType);
    setting("fillMethod", &Image::fillMethod, &Image::SetFillMethod);
    setting("fillAmount", &Image::fillAmount, &Image::SetFillAmount);
    setting("fillCenter", &Image::fillCenter, &Image::SetFillCenter);
    setting("fillClockwise", &Image::fillClockwise, &Image::SetFillClockwise);
    setting("fillOrigin", &Image::fillOrigin, &Image::SetFillOrigin);
    setting("preserveAspect", &Image::preserveAspect, &Image::SetPreserveAspect);
    setting("alphaHitTestMinimumThreshold", &Image::alphaHitTestMinimumThreshold,
            &Image::SetAlphaHitTestMinimumThreshold);
}

} // namespace Engine
