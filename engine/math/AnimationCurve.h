#pragma once
// A float curve through keyframes with cubic Hermite segments. Outside the keys' time range the
// curve clamps, loops or ping-pongs according to its pre- and post-wrap modes. An infinite tangent
// makes a step: the segment holds the left key's value.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/reflection/Enum.h"

namespace Engine {

ZANDREL_ENUM(WrapMode, int32_t, (Once, 1)(Loop, 2)(PingPong, 4)(Default, 0)(ClampForever, 8)(Clamp, 1))

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float t, float v) : time(t), value(v) {}
    constexpr Keyframe(float t, float v, float in, float out) : time(t), value(v), inTangent(in), outTangent(out) {}
    constexpr bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Ease in and out between two keys (flat tangents).
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    float Evaluate(float time) const;

    // Adds a key with tangents smoothed from its neighbours; returns its index, or -1 when a key
    // already sits at that time.
    int32_t AddKey(float time, float value);
    int32_t AddKey(const Keyframe& key);
    // Replaces the key at index (re-sorting by time); returns its new index, or -1.
    int32_t MoveKey(int32_t index, const Keyframe& key);
    void RemoveKey(int32_t index);
    // Sets flat-ish tangents from the neighbouring keys (weight 0 = Catmull-Rom like).
    void SmoothTangents(int32_t index, float weight);

    const std::vector<Keyframe>& keys() const { return keys_; }
    void SetKeys(std::vector<Keyframe> keys);
    int32_t length() const { return static_cast<int32_t>(keys_.size()); }
    const Keyframe& operator[](int32_t i) const { return keys_.at(static_cast<size_t>(i)); }

    WrapMode preWrapMode() const { return preWrap_; }
    WrapMode postWrapMode() const { return postWrap_; }
    void SetPreWrapMode(WrapMode m) { preWrap_ = m; }
    void SetPostWrapMode(WrapMode m) { postWrap_ = m; }

    bool operator==(const AnimationCurve&) const = default;

private:
    void Sort();
    std::vector<Keyframe> keys_;
    WrapMode preWrap_ = WrapMode::ClampForever;
    WrapMode postWrap_ = WrapMode::ClampForever;
};

} // namespace Engine
