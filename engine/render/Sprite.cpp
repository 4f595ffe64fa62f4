/*
 * Turns a sprite's pixel geometry into texture coordinates and unit-sized bounds, and converts
 * sprites to and from reflected values. The constructor makes sure that pixelsPerUnit is positive,
 * which bounds() relies on when dividing. Both UV methods go through ToUV and have a fallback for
 * sprites without a usable texture, such as those SpriteFromValue makes from a bare name.
 */
#include "engine/render/Sprite.h"

#include "engine/reflection/Type.h"
#include "engine/reflection/Value.h"
#include "engine/render/Texture.h"

#include <stdexcept>

namespace Engine {

Sprite::Sprite(std::string name, std::shared_ptr<Texture2D> texture, const SpriteGeometry& geometry)
    : name_(std::move(name)), texture_(std::move(texture)), geometry_(geometry)
{
    // Written as a negated comparison so that NaN is caught along with zero and negative values.
    if (!(geometry_.pixelsPerUnit > 0.0f)) geometry_.pixelsPerUnit = 100.0f;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, Vector4 border)
{
    SpriteGeometry g;
    g.rect = rect;
    g.pivot = pivot;
    g.pixelsPerUnit = pixelsPerUnit;
    g.border = border;
    // Read before texture is moved into the constructor call below, which leaves the pointer
    // empty.
    std::string name = texture ? texture->name() : std::string();
    return std::make_shared<Sprite>(std::move(name), std::move(texture), g);
}

namespace {
Vector4 ToUV(const std::shared_ptr<Texture2D>& t, float x0, float y0, float x1, float y1)
{
    // No texture size known: the rectangle stands for the whole texture.
    if (!t || t->width() <= 0 || t->height() <= 0) return Vector4(0, 0, 1, 1);
    float w = static_cast<float>(t->width()), h = static_cast<float>(t->height());
    // On a 256x128 texture, pixels (64, 0) to (128, 64) give (0.25, 0, 0.5, 0.5).
    return Vector4(x0 / w, y0 / h, x1 / w, y1 / h);
}
} // namespace

Vector4 Sprite::outerUV() const
{
    const Rect& r = geometry_.rect;
    return ToUV(texture_, r.xMin(), r.yMin(), r.xMax(), r.yMax());
}

Vector4 Sprite::innerUV() const
{
    const Rect& r = geometry_.rect;
    const Vector4& b = geometry_.border;
    if (!texture_ || texture_->width() <= 0) {
        // The border is measured against the rectangle itself, matching the 0 to 1 range outerUV
        // returns here: a left border of 10 on a width of 100 gives 0.1. A size of zero is
        // replaced by 1 to avoid dividing by it.
        float w = r.width > 0 ? r.width : 1.0f, h = r.height > 0 ? r.height : 1.0f;
        return Vector4(b.x / w, b.y / h, 1.0f - b.z / w, 1.0f - b.w / h);
    }
    return ToUV(texture_, r.xMin() + b.x, r.yMin() + b.y, r.xMax() - b.z, r.yMax() - b.w);
}

Bounds Sprite::bounds() const
{
    const Rect& r = geometry_.rect;
    float ppu = geometry_.pixelsPerUnit;
    Vector2 p = pivot();
    Vector3 size(r.width / ppu, r.height / ppu, 0.0f);
    // The pivot is the local origin, so the centre is offset from it. For 200x100 pixels at 100
    // per unit, a pivot in the bottom-left corner gives centre (1, 0.5) and size (2, 1).
    Vector3 centre((r.width / 2.0f - p.x) / ppu, (r.height / 2.0f - p.y) / ppu, 0.0f);
    return Bounds(centre, size);
}

namespace detail {

std::shared_ptr<Sprite> SpriteFromValue(const Value& v)
{
    if (v.IsNull()) return nullptr;
    if (auto s = v.To<std::shared_ptr<Sprite>>()) return *s;
    if (auto name = v.TryGet<std::string>()) {
        if (name->empty()) return nullptr;
        // Each call makes a new sprite, so two conversions of one name give different pointers.
        return std::make_shared<Sprite>(*name, nullptr, SpriteGeometry());
    }
    throw std::invalid_argument("Cannot convert " + v.ToString() + " to a sprite");
}

Value SpriteValue(const std::shared_ptr<Sprite>& s)
{
    return s ? detail::Box(s) : Value();
}
} // namespace detail

} // namespace Engine
