/*
 * Does grid arithmetic in int32_t and turns to float just for lengths and conversions. The type
 * becomes a Vector2 implicitly, but the way back goes through the rounding functions, so the
 * caller chooses how fractions are dropped. A hash specialisation lets it key unordered
 * containers.
 */
#pragma once
// Integer 2D and 3D vectors (grid cells, sizes). Exact equality.
#include "engine/math/Vector3.h"

#include <cstdint>
#include <functional>

namespace Engine {

struct Vector2Int {
    int32_t x = 0;
    int32_t y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int32_t x_, int32_t y_) : x(x_), y(y_) {}

    static constexpr Vector2Int zero() { return {0, 0}; }
    static constexpr Vector2Int one() { return {1, 1}; }
    static constexpr Vector2Int up() { return {0, 1}; }
    static constexpr Vector2Int down() { return {0, -1}; }
    static constexpr Vector2Int left() { return {-1, 0}; }
    static constexpr Vector2Int right() { return {1, 0}; }

    // The sum stays in int32_t, so components must be small enough: 46340 squared fits, 46341
    // squared does not.
    int32_t sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return Mathf::Sqrt(static_cast<float>(sqrMagnitude())); }

    constexpr Vector2Int operator+(Vector2Int o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2Int operator-(Vector2Int o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2Int operator-() const { return {-x, -y}; }
    constexpr Vector2Int operator*(int32_t d) const { return {x * d, y * d}; }
    constexpr Vector2Int operator*(Vector2Int o) const { return {x * o.x, y * o.y}; }
    Vector2Int& operator+=(Vector2Int o) { return *this = *this + o; }
    Vector2Int& operator-=(Vector2Int o) { return *this = *this - o; }
    constexpr bool operator==(const Vector2Int&) const = default;
    // Floats hold integers exactly up to 2^24, so larger coordinates may be rounded.
    operator Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

    static float Distance(Vector2Int a, Vector2Int b) { return (a - b).magnitude(); }
    static Vector2Int Min(Vector2Int a, Vector2Int b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static Vector2Int Max(Vector2Int a, Vector2Int b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    static Vector2Int RoundToInt(Vector2 v) { return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)}; }
    static Vector2Int FloorToInt(Vector2 v) { return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)}; }
    static Vector2Int CeilToInt(Vector2 v) { return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y)}; }
};

} // namespace Engine

template <> struct std::hash<Engine::Vector2Int> {
    size_t operator()(const Engine::Vector2Int& v) const noexcept
    {
        // Packs x into the upper 32 bits and y into the lower. The cast to uint32_t stops a
        // negative y from sign-extending over x: (1, -1) packs to 0x1FFFFFFFF. Distinct pairs
        // therefore give distinct keys before hashing.
        return std::hash<int64_t>()((static_cast<int64_t>(v.x) << 32) ^ static_cast<uint32_t>(v.y));
    }
};
