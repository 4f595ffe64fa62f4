/*
 * Holds a corner and a signed size, and derives every edge, corner and test from those four floats
 * on demand. Nothing is cached, so the fields may be written directly in any order. The edge
 * accessors sort the two ends of each axis, and Contains and Overlaps build on them, so a negative
 * width or height still covers an area.
 */
#pragma once
// Axis-aligned 2D rectangle: position (x, y) of the minimum corner and a size.
#include "engine/math/Vector2.h"

namespace Engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static constexpr Rect zero() { return {}; }
    // Stores the extent as differences: (2, 3, 5, 7) becomes x 2, y 3, width 3, height 4.
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax)
    {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    Vector2 position() const { return {x, y}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    Vector2 min() const { return {xMin(), yMin()}; }
    Vector2 max() const { return {xMax(), yMax()}; }
    // With x = 5 and width = -2, xMin is 3 and xMax is 5.
    float xMin() const { return Mathf::Min(x, x + width); }
    float yMin() const { return Mathf::Min(y, y + height); }
    float xMax() const { return Mathf::Max(x, x + width); }
    float yMax() const { return Mathf::Max(y, y + height); }
    void SetPosition(Vector2 p)
    {
        x = p.x;
        y = p.y;
    }
    void SetSize(Vector2 s)
    {
        width = s.x;
        height = s.y;
    }
    void SetCenter(Vector2 c)
    {
        // Uses the current width and height, so a new size has to be set before the centre.
        x = c.x - width / 2.0f;
        y = c.y - height / 2.0f;
    }

    // Minimum edges inclusive, maximum edges exclusive.
    bool Contains(Vector2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
    bool Overlaps(const Rect& o) const
    {
        // The comparisons are strict, so rectangles that merely share an edge do not overlap.
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }
    static Vector2 NormalizedToPoint(const Rect& r, Vector2 n)
    {
        return {Mathf::Lerp(r.x, r.xMax(), n.x), Mathf::Lerp(r.y, r.yMax(), n.y)};
    }
    static Vector2 PointToNormalized(const Rect& r, Vector2 p)
    {
        return {Mathf::InverseLerp(r.x, r.xMax(), p.x), Mathf::InverseLerp(r.y, r.yMax(), p.y)};
    }
    constexpr bool operator==(const Rect&) const = default;
};

} // namespace Engine
