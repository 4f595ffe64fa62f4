#pragma once
// MathUtility: small math helpers (global namespace).
#include "engine/Random.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <utility>

class MathUtility {
public:
    // |a - b| < epsilon (strict).
    static bool Approximately(float a, float b, float epsilon)
    {
        const float d = a - b;
        return (d < 0.0f ? -d : d) < epsilon;
    }
    static bool Approximately(int32_t a, int32_t b, int32_t epsilon)
    {
        const int64_t d = static_cast<int64_t>(a) - b;
        return (d < 0 ? -d : d) < epsilon;
    }
    // Maps f linearly from [oldMin, oldMax] to [newMin, newMax], without clamping.
    static float ConvertToRange(float f, float oldMin, float oldMax, float newMin, float newMax)
    {
        return (f - oldMin) * (newMax - newMin) / (oldMax - oldMin) + newMin;
    }
    static int64_t ClampLong(int64_t value, int64_t min, int64_t max)
    {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
    // Barycentric test, edges included; a degenerate triangle holds no point.
    static bool CheckPointInTriangle(Engine::Vector3 point, Engine::Vector3 a, Engine::Vector3 b, Engine::Vector3 c);
    static bool CheckPointInTriangle(Engine::Vector2 point, Engine::Vector2 a, Engine::Vector2 b, Engine::Vector2 c)
    {
        return CheckPointInTriangle(Engine::Vector3(point.x, point.y, 0.0f), Engine::Vector3(a.x, a.y, 0.0f),
                                    Engine::Vector3(b.x, b.y, 0.0f), Engine::Vector3(c.x, c.y, 0.0f));
    }
    // Fisher-Yates from the end with the engine's random source: while n > 1, k in [0, n),
    // n - 1, swap items k and n. Any container with size() and operator[].
    template <class List> static void Shuffle(List& list)
    {
        int32_t n = static_cast<int32_t>(list.size());
        while (n > 1) {
            const int32_t k = Engine::Random::Range(0, n);
            --n;
            using std::swap;
            swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n)]);
        }
    }
    template <class T> static void Swap(T& a, T& b)
    {
        using std::swap;
        swap(a, b);
    }
};
