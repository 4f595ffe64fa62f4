/*
 * Evaluates and edits a curve held as a list of keys sorted by time. The constructors and SetKeys
 * sort the whole list, while AddKey inserts at the right place, and Evaluate relies on that order
 * for its binary search. Evaluate first wraps the time into the key range, then blends the two
 * keys around it using their values and tangents.
 */
#include "engine/math/AnimationCurve.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace Engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : keys_(keys)
{
    Sort();
}
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys))
{
    Sort();
}

void AnimationCurve::Sort()
{
    // Stable, so keys sharing a time keep their given order: the curve arrives at the first and
    // leaves from the last.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys)
{
    keys_ = std::move(keys);
    Sort();
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1)
{
    // One key stands for an empty range, which would otherwise divide by zero.
    if (t0 == t1) return AnimationCurve({Keyframe(t0, v0)});
    float slope = (v1 - v0) / (t1 - t0);
    // With both inner tangents equal to the slope, the cubic becomes a straight line: (0, 0) to
    // (2, 4) has slope 2 and gives 2 at time 1.
    return AnimationCurve({Keyframe(t0, v0, 0.0f, slope), Keyframe(t1, v1, slope, 0.0f)});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1)
{
    if (t0 == t1) return AnimationCurve({Keyframe(t0, v0)});
    // Flat ends make a slow start and stop: from (0, 0) to (1, 1), time 0.25 gives about 0.156.
    return AnimationCurve({Keyframe(t0, v0, 0.0f, 0.0f), Keyframe(t1, v1, 0.0f, 0.0f)});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value)
{
    return AnimationCurve({Keyframe(t0, value, 0.0f, 0.0f), Keyframe(t1, value, 0.0f, 0.0f)});
}

float AnimationCurve::Evaluate(float time) const
{
    if (keys_.empty()) return 0.0f;
    if (keys_.size() == 1) return keys_[0].value;
    float start = keys_.front().time;
    float end = keys_.back().time;
    float len = end - start;
    auto wrap = [&](WrapMode m) {
        // All keys at one time leave no length to repeat over.
        if (len <= 0.0f) return Mathf::Clamp(time, start, end);
        switch (m) {
        case WrapMode::Loop:
            // Measured from the first key: with keys from 1 to 3, time 6 is an offset of 5 over a
            // length of 2.
            return start + Mathf::Repeat(time - start, len);
        case WrapMode::PingPong:
            return start + Mathf::PingPong(time - start, len);
        default:
            return Mathf::Clamp(time, start, end);
        }
    };
    // A time exactly on the last key is not wrapped, so a looping curve still gives its last value
    // there.
    if (time < start)
        time = wrap(preWrap_);
    else if (time > end)
        time = wrap(postWrap_);
    // First key whose time is greater than `time`.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    if (it == keys_.begin()) return keys_.front().value;
    if (it == keys_.end()) return keys_.back().value;
    const Keyframe& a = *(it - 1);
    const Keyframe& b = *it;
    float dt = b.time - a.time;
    if (dt <= 0.0f) return b.value;
    // Must come before the blend, where an infinite tangent would give an infinity or NaN. At the
    // right key's own time the search has moved past this segment, so the step happens there.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    float t = (time - a.time) / dt;
    float t2 = t * t, t3 = t2 * t;
    float h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
    float h10 = t3 - 2.0f * t2 + t;
    float h01 = -2.0f * t3 + 3.0f * t2;
    float h11 = t3 - t2;
    // t runs from 0 to 1 but tangents are slopes per unit of time, hence the factor dt.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

int32_t AnimationCurve::AddKey(const Keyframe& key)
{
    for (auto& k : keys_)
        if (k.time == key.time) return -1;
    auto it =
        std::upper_bound(keys_.begin(), keys_.end(), key.time, [](float t, const Keyframe& k) { return t < k.time; });
    it = keys_.insert(it, key);
    return static_cast<int32_t>(it - keys_.begin());
}

int32_t AnimationCurve::AddKey(float time, float value)
{
    int32_t i = AddKey(Keyframe(time, value));
    // Only the new key is smoothed; its neighbours keep their tangents.
    if (i >= 0) SmoothTangents(i, 0.0f);
    return i;
}

int32_t AnimationCurve::MoveKey(int32_t index, const Keyframe& key)
{
    if (index < 0 || index >= length()) return -1;
    // Erased first because AddKey refuses a time in use, which would include the key's own.
    // Tangents are taken as given.
    keys_.erase(keys_.begin() + index);
    int32_t i = AddKey(key);
    return i;
}

void AnimationCurve::RemoveKey(int32_t index)
{
    if (index < 0 || index >= length()) return;
    keys_.erase(keys_.begin() + index);
}

void AnimationCurve::SmoothTangents(int32_t index, float weight)
{
    if (index < 0 || index >= length()) return;
    auto& k = keys_[static_cast<size_t>(index)];
    float slope = 0.0f;
    if (index > 0 && index + 1 < length()) {
        const auto& p = keys_[static_cast<size_t>(index - 1)];
        const auto& n = keys_[static_cast<size_t>(index + 1)];
        // The floor prevents a division by zero when neighbours share a time. For (0, 0), (1, 1),
        // (3, 2) the slopes 1 and 0.5 average to 0.75 at weight 0; weight 1 flattens the key.
        float s0 = (k.value - p.value) / Mathf::Max(k.time - p.time, 1e-6f);
        float s1 = (n.value - k.value) / Mathf::Max(n.time - k.time, 1e-6f);
        slope = (s0 + s1) * 0.5f * (1.0f - Mathf::Clamp01(weight));
    } else if (length() > 1) {
        const auto& o = index == 0 ? keys_[1] : keys_[static_cast<size_t>(index - 1)];
        // An end key takes the slope to its single neighbour; on either side both differences
        // change sign together.
        slope = (o.value - k.value) / (o.time - k.time);
        slope *= 1.0f - Mathf::Clamp01(weight);
    }
    k.inTangent = k.outTangent = slope;
}

} // namespace Engine
