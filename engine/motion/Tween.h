#pragma once
// Tweens: values that run from a start to an end over a duration, stepped by the frame loop.
//
//   Tween t = Tween::To(0.0f, 10.0f, 0.5f, [&](float v) { shown = v; })
//                 .SetEase(Ease::InOutQuad).SetIgnoreTimeScale().OnComplete([&] { done = true; });
//   Sequence s = Sequence::Create().AppendInterval(0.5f).Append(Tween::LocalMove(tr, target, 1.0f));
//
// Rules (see engine/README.md, "Tweens"):
//  - every tween steps once per frame in the tween step (after the routines, before LateUpdate),
//    by Time::deltaTime, or Time::unscaledDeltaTime with SetIgnoreTimeScale; a tween made during a
//    frame (or between frames) first steps in the next frame;
//  - the delay passes first; the step that reaches the duration writes the exact end value, then
//    calls OnUpdate, then OnComplete; a duration of 0 completes at the first step;
//  - a sequence runs its elements one after another and carries the time left over by one element
//    into the next; the elements follow the sequence's clock;
//  - Kill() stops without completing; Kill(true) writes the end value and calls OnUpdate and
//    OnComplete (a sequence completes its remaining elements in order); both are safe inside any
//    callback, and a killed tween calls nothing more;
//  - a tween with an owner (SetOwner; a transform tween is owned by its transform) is killed,
//    without completing, once the owner is destroyed; EngineLoop::Reset kills every tween.
// Handles are cheap to copy; an empty handle is inactive and ignores every call.
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/motion/Ease.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace Engine {

class Object;
class Transform;

namespace detail {
class TweenCore;
class SequenceCore;
} // namespace detail

class Tween {
public:
    Tween() = default;

    static Tween To(float from, float to, float duration, std::function<void(float)> setter);
    static Tween To(Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> setter);
    static Tween To(Color from, Color to, float duration, std::function<void(Color)> setter);
    // Spherical interpolation between the two rotations.
    static Tween To(Quaternion from, Quaternion to, float duration, std::function<void(Quaternion)> setter);
    // Types text into the setter: the visible characters appear one by one (UTF-8 aware) and a
    // rich-text tag (<b>, </color>, <size=40>, ...) is written whole as soon as it is reached.
    static Tween Text(std::string text, float duration, std::function<void(const std::string&)> setter);
    // The transform's local position or rotation, from where it is when the tween starts (after its
    // delay, or when its sequence reaches it) to the target. Owned by the transform.
    static Tween LocalMove(Transform& transform, Vector3 to, float duration);
    static Tween LocalRotate(Transform& transform, Quaternion to, float duration);
    static Tween LocalRotate(Transform& transform, Vector3 eulerAngles, float duration);

    Tween& SetEase(Ease ease);
    // Eases by the curve, read from its first to its last key time.
    Tween& SetEase(const AnimationCurve& curve);
    Tween& SetIgnoreTimeScale(bool ignore = true);
    Tween& SetDelay(float seconds);
    Tween& SetOwner(const Object& owner);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);
    void Kill(bool complete = false);
    // True from creation until it completes or is killed.
    bool IsActive() const;

    float Duration() const;
    bool operator==(const Tween& other) const { return core_ == other.core_; }

protected:
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}
    std::shared_ptr<detail::TweenCore> core_;
    friend class Sequence;
};

class Sequence : public Tween {
public:
    Sequence() = default;
    static Sequence Create();

    // Adds a tween after the current end; the tween leaves the frame loop and runs inside the
    // sequence. A tween that is inactive, or already in a sequence, is ignored.
    Sequence& Append(const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);

    Sequence& SetIgnoreTimeScale(bool ignore = true)
    {
        Tween::SetIgnoreTimeScale(ignore);
        return *this;
    }
    Sequence& SetDelay(float seconds)
    {
        Tween::SetDelay(seconds);
        return *this;
    }
    Sequence& SetOwner(const Object& owner)
    {
        Tween::SetOwner(owner);
        return *this;
    }
    Sequence& OnUpdate(std::function<void()> fn)
    {
        Tween::OnUpdate(std::move(fn));
        return *this;
    }
    Sequence& OnComplete(std::function<void()> fn)
    {
        Tween::OnComplete(std::move(fn));
        return *this;
    }

private:
    detail::SequenceCore* Core() const;
};

namespace detail {
// The frame loop's tween step and reset; tests read the count.
void StepTweens();
void KillAllTweens();
size_t ActiveTweenCount();
} // namespace detail

} // namespace Engine
