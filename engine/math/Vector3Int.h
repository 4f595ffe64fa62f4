/*
 * Extends the integer grid arithmetic to three axes, with components kept in int32_t and floats
 * produced for lengths and for the implicit conversion to Vector3. Coming back from Vector3 takes
 * an explicit choice of rounding. The hash at the end works with the exact equality, so the type
 * can key unordered containers.
 */
#pragma once
// Integer 3D vector. Exact equality.
#include "engine/math/Vector2Int.h"

namespace Engine {

struct Vector3Int {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;

    constexpr Vector3Int() = default;
    // z defaults to 0, so a 2D cell can be written with two arguments.
    constexpr Vector3Int(int32_t x_, int32_t y_, int32_t z_ = 0) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3Int zero() { return {0, 0, 0}; }
    static constexpr Vector3Int one() { return {1, 1, 1}; }
    static constexpr Vector3Int up() { return {0, 1, 0}; }
    static constexpr Vector3Int down() { return {0, -1, 0}; }
    static constexpr Vector3Int left() { return {-1, 0, 0}; }
    static constexpr Vector3Int right() { return {1, 0, 0}; }
    static constexpr Vector3Int forward() { return {0, 0, 1}; }
    static constexpr Vector3Int back() { return {0, 0, -1}; }

    // All three squares are summed in int32_t, so the total must stay below 2^31; Distance has the
    // same limit on the differences.
    int32_t sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return Mathf::Sqrt(static_cast<float>(sqrMagnitude())); }

    constexpr Vector3Int operator+(Vector3Int o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3Int operator-(Vector3Int o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3Int operator-() const { return {-x, -y, -z}; }
    constexpr Vector3Int operator*(int32_t d) const { return {x * d, y * d, z * d}; }
    Vector3Int& operator+=(Vector3Int o) { return *this = *this + o; }
    Vector3Int& operator-=(Vector3Int o) { return *this = *this - o; }
    constexpr bool operator==(const Vector3Int&) const = default;
    operator Vector3() const { return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}; }

    static float Distance(Vector3Int a, Vector3Int b) { return (a - b).magnitude(); }
    static Vector3Int RoundToInt(Vector3 v)
    {
        return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y), Mathf::RoundToInt(v.z)};
    }
    static Vector3Int FloorToInt(Vector3 v)
    {
        return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y), Mathf::FloorToInt(v.z)};
    }
    static Vector3Int CeilToInt(Vector3 v)
    {
        return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y), Mathf::CeilToInt(v.z)};
    }
};

} // namespace Engine

template <> struct std::hash<Engine::Vector3Int> {
    size_t operator()(const Engine::Vector3Int& v) const noexcept
    {
        // Multiplying by 31 between components makes their order count. Where the integer hash is
        // the value itself, (1, 2, 3) gives 1026 and (3, 2, 1) gives 2946. Different vectors can
        // still collide, for example (0, 1, 0) and (0, 0, 31), and equality then separates them.
        size_t h = std::hash<int32_t>()(v.x);
        h = h * 31 + std::hash<int32_t>()(v.y);
        return h * 31 + std::hash<int32_t>()(v.z);
    }
};
