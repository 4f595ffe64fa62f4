#pragma once
// Easing functions over a normalised time 0..1: the usual set, each in, out and in-out.
// Every ease maps 0 to 0 and 1 to 1; Back and Elastic overshoot in between.
#include <cstdint>

namespace Engine {

enum class Ease : int32_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The ease a tween gets unless SetEase says otherwise.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased value at t (t is clamped to 0..1).
float EaseValue(Ease ease, float t);

} // namespace Engine
