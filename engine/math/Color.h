/*
 * Colour arithmetic runs on the float type without clamping, so sums and products may leave 0..1.
 * Limits are applied on the way to bytes, where a channel is clamped, scaled by 255 and rounded.
 * The two types convert into each other implicitly, and the HSV pair works on the float form, with
 * hue as a fraction of a full turn.
 */
#pragma once
// RGBA colours: Color with float channels (0..1) and Color32 with byte channels.
#include "engine/math/Vector4.h"

#include <cstdint>

namespace Engine {

struct Color32;

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    // Not the pure {1, 1, 0}: green is slightly lower and blue slightly above zero.
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color cyan() { return {0, 1, 1, 1}; }
    static constexpr Color magenta() { return {1, 0, 1, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color grey() { return gray(); }
    static constexpr Color clear() { return {0, 0, 0, 0}; }

    // There is no range check: any index above 2 selects alpha.
    float& operator[](size_t i) { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }
    float operator[](size_t i) const { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }

    // The weights add up to 1, so white gives 1; alpha plays no part.
    float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    float maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }

    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float d) const { return {r * d, g * d, b * d, a * d}; }
    constexpr Color operator/(float d) const { return {r / d, g / d, b / d, a / d}; }
    bool operator==(Color o) const { return Vector4(r, g, b, a) == Vector4(o.r, o.g, o.b, o.a); }
    bool operator!=(Color o) const { return !(*this == o); }
    operator Vector4() const { return {r, g, b, a}; }
    // Color32 is still an incomplete type here, so the body has to follow its definition.
    operator Color32() const;

    static Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
    // A t outside 0..1 extrapolates, which can push channels out of range.
    static Color LerpUnclamped(Color x, Color y, float t) { return x + (y - x) * t; }
    // Hue, saturation and value in 0..1.
    static void RGBToHSV(Color c, float& h, float& s, float& v);
    static Color HSVToRGB(float h, float s, float v);
};

inline constexpr Color operator*(float d, Color c)
{
    return c * d;
}

struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color32&) const = default;

    operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    static Color32 Lerp(Color32 x, Color32 y, float t)
    {
        t = Mathf::Clamp01(t);
        // The difference is taken as int and may be negative. The cast truncates rather than
        // rounds: 0 to 255 at t = 0.5 is 127.5 and becomes 127. The clamped t keeps the result
        // within a byte.
        auto mix = [t](uint8_t p, uint8_t q) { return static_cast<uint8_t>(p + (q - p) * t); };
        return {mix(x.r, y.r), mix(x.g, y.g), mix(x.b, y.b), mix(x.a, y.a)};
    }
};

inline Color::operator Color32() const
{
    // Clamping must come before the cast, as converting an out-of-range float to uint8_t is
    // undefined. Here 0.5 becomes 127.5 and rounds to 128.
    auto ch = [](float f) { return static_cast<uint8_t>(Mathf::Round(Mathf::Clamp01(f) * 255.0f)); };
    return {ch(r), ch(g), ch(b), ch(a)};
}

inline void Color::RGBToHSV(Color c, float& h, float& s, float& v)
{
    float mx = Mathf::Max(Mathf::Max(c.r, c.g), c.b);
    float mn = Mathf::Min(Mathf::Min(c.r, c.g), c.b);
    float d = mx - mn;
    v = mx;
    s = mx > 0.0f ? d / mx : 0.0f;
    // A grey has no hue, so 0 is reported and the divisions by d below are avoided.
    if (d <= 0.0f) {
        h = 0.0f;
        return;
    }
    // The largest channel picks the part of the hue circle, counted in sixths; ties go to red,
    // then green. Adding 6 keeps hues just below red positive: {1, 0, 1} gives -1 + 6 = 5, and h =
    // 5/6.
    if (mx == c.r)
        h = (c.g - c.b) / d + (c.g < c.b ? 6.0f : 0.0f);
    else if (mx == c.g)
        h = (c.b - c.r) / d + 2.0f;
    else
        h = (c.r - c.g) / d + 4.0f;
    h /= 6.0f;
}

inline Color Color::HSVToRGB(float h, float s, float v)
{
    if (s <= 0.0f) return {v, v, v, 1.0f};
    float hh = Mathf::Repeat(h, 1.0f) * 6.0f;
    // Repeat can return exactly 1 for a tiny negative hue, which makes hh 6; the modulo brings
    // that back to sector 0, with f at 0.
    int i = static_cast<int>(hh) % 6;
    float f = hh - static_cast<float>(static_cast<int>(hh));
    // p is the lowest channel, q falls and t rises across the sector. With h = 0.25, s = 1 and v =
    // 1, hh is 1.5, so i = 1, f = 0.5 and the result is {0.5, 1, 0}.
    float p = v * (1.0f - s), q = v * (1.0f - s * f), t = v * (1.0f - s * (1.0f - f));
    switch (i) {
    case 0:
        return {v, t, p, 1.0f};
    case 1:
        return {q, v, p, 1.0f};
    case 2:
        return {p, v, t, 1.0f};
    case 3:
        return {p, q, v, 1.0f};
    case 4:
        return {t, p, v, 1.0f};
    default:
        return {v, p, q, 1.0f};
    }
}

} // namespace Engine
