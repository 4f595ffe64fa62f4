#pragma once
// Sprite: a rectangle of a texture with a pivot, a nine-slice border, a transparent padding and a
// scale (pixels per unit). Sprites come from sprite atlases (SpriteAtlas::GetSprite) or
// Sprite::Create.
#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector4.h"

#include <memory>
#include <string>

namespace Engine {

class Texture2D;
class Value;

// The geometry an atlas file may give a sprite (pixels; border and padding as left, bottom,
// right, top; pivot normalised in the rectangle).
struct SpriteGeometry {
    Rect rect = Rect(0, 0, 100, 100);
    Vector4 border;
    Vector4 padding;
    Vector2 pivot = Vector2(0.5f, 0.5f);
    float pixelsPerUnit = 100.0f;
};

class Sprite {
public:
    Sprite(std::string name, std::shared_ptr<Texture2D> texture, const SpriteGeometry& geometry);
    // A sprite of the texture's rectangle `rect` (pixels), pivot normalised in it.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                          float pixelsPerUnit = 100.0f, Vector4 border = Vector4::zero());

    const std::string& name() const { return name_; }
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    // Pixels in the texture.
    Rect rect() const { return geometry_.rect; }
    Rect textureRect() const { return geometry_.rect; }
    Vector4 border() const { return geometry_.border; }
    Vector4 padding() const { return geometry_.padding; }
    // The pivot in pixels from the rectangle's bottom-left corner.
    Vector2 pivot() const
    {
        return {geometry_.pivot.x * geometry_.rect.width, geometry_.pivot.y * geometry_.rect.height};
    }
    float pixelsPerUnit() const { return geometry_.pixelsPerUnit; }
    // Texture coordinates (xMin, yMin, xMax, yMax) of the rectangle, and of the rectangle inside
    // the border.
    Vector4 outerUV() const;
    Vector4 innerUV() const;
    // Local bounds in units, around the pivot.
    Bounds bounds() const;

private:
    std::string name_;
    std::shared_ptr<Texture2D> texture_;
    SpriteGeometry geometry_;
};

namespace detail {
// Reflected sprite properties: a sprite from a boxed sprite, a sprite name (a sprite known by name
// only) or null (anything else throws std::invalid_argument); a sprite boxed, null for none.
std::shared_ptr<Sprite> SpriteFromValue(const Value& v);
Value SpriteValue(const std::shared_ptr<Sprite>& s);
} // namespace detail

} // namespace Engine
