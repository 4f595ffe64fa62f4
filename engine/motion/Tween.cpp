/*
 * Runs values, text, transforms and sequences of these over time. A factory call builds a core,
 * registers it in one shared list and returns a handle that shares the core, so settings made
 * through the handle are seen by later steps. StepTweens passes frame time to Advance, which
 * spends the delay, calls Begin once and hands the rest to Play. Value cores turn elapsed time
 * into eased progress for Apply, while a sequence core passes its time through its elements one by
 * one. Finished cores, and those taken over by a sequence, leave the list after each step.
 */
#include "engine/motion/Tween.h"

#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/detail/Runtime.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <variant>
#include <vector>

namespace Engine {
namespace detail {

namespace {
// Accumulated float steps fall a hair short of a round total (0.1 x 3 < 0.3f).
bool Reached(float elapsed, float total)
{
    // The tolerance is 0.00001 for totals up to 1 and grows with longer ones, as float spacing
    // does: a total of 100 is reached from about 99.999.
    return elapsed + 1e-5f * std::max(1.0f, total) >= total;
}
} // namespace

class TweenCore {
public:
    TweenCore() : createdFrame(Time::frameCount()) {}
    virtual ~TweenCore() = default;

    bool active = true;
    bool inSequence = false;
    // StepTweens waits until the frame count is above this, so a tween made in frame 7 first moves
    // in frame 8.
    int32_t createdFrame = 0;
    float delay = 0.0f;
    bool ignoreTimeScale = false;
    // Kept apart from owner because a reference whose object is gone reads as null, just like one
    // that was never set.
    bool hasOwner = false;
    Ref<Object> owner;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    // Advances by dt; true once it has finished (completed or killed), with the time it did not
    // use in leftover.
    bool Advance(float dt, float& leftover)
    {
        leftover = 0.0f;
        if (!active) return true;
        if (OwnerGone()) {
            active = false;
            return true;
        }
        // With a delay of 0.5 and steps of 0.3, the first step returns here; the second brings
        // 0.6, so the remaining 0.1 goes to Play. The maximum keeps dt from going negative when
        // Reached accepts a sum slightly below the delay.
        if (delayElapsed_ < delay) {
            delayElapsed_ += dt;
            if (!Reached(delayElapsed_, delay)) return false;
            dt = std::max(0.0f, delayElapsed_ - delay);
            delayElapsed_ = delay;
        }
        // Begin waits until the delay is over, so a transform tween reads its start position or
        // rotation then and not when it was created.
        if (!started_) {
            started_ = true;
            Begin();
        }
        return Play(dt, leftover);
    }

    void Kill(bool complete)
    {
        if (!active) return;
        // Finish runs callbacks, and one of them may call Kill(true) again; returning here keeps
        // completion from nesting. Kill(false) still gets through.
        if (complete && completing_) return; // already completing
        if (!complete) {
            active = false;
            return;
        }
        if (OwnerGone()) {
            active = false;
            return;
        }
        Finish(!inUpdate_);
    }

    virtual float Duration() const = 0;
    // The owner (or the transform written) is gone: the tween stops without completing.
    bool OwnerGone() const
    {
        if (TargetGone()) return true;
        if (!hasOwner) return false;
        Object* o = owner.Get();
        return !o || o->IsDestroyed();
    }

protected:
    virtual void Begin() {}
    // Plays dt seconds after the delay.
    virtual bool Play(float dt, float& leftover) = 0;
    // Jumps to the end (writes the end value, completes what is left).
    virtual void ApplyEnd() = 0;
    virtual bool TargetGone() const { return false; }

    Object* Context() const { return owner.Get(); }

    // Calls OnUpdate; false when the tween was killed inside it.
    bool CallUpdate()
    {
        // Checked before and after the call, because the setter that ran just before, or OnUpdate
        // itself, may have killed the tween or destroyed its owner.
        if (!active || OwnerGone()) return false;
        if (onUpdate) {
            inUpdate_ = true;
            SafeCall(Context(), onUpdate);
            inUpdate_ = false;
        }
        return active && !OwnerGone();
    }
    // Writes the end value, calls OnUpdate (when asked) and OnComplete, and ends the tween.
    void Finish(bool callUpdate)
    {
        completing_ = true;
        if (!started_) {
            started_ = true;
            Begin();
        }
        ApplyEnd();
        if (callUpdate && !CallUpdate()) {
            active = false;
            return;
        }
        // Cleared before OnComplete, so IsActive is already false inside it and a Kill there does
        // nothing.
        active = false;
        if (onComplete && !OwnerGone()) SafeCall(Context(), onComplete);
    }

    bool started_ = false;
    bool completing_ = false;
    bool inUpdate_ = false;
    float delayElapsed_ = 0.0f;
};

// A tween of one value from `from` to `to`.
class ValueCore : public TweenCore {
public:
    explicit ValueCore(float duration) : duration_(std::max(0.0f, duration)) {}

    Ease ease = kDefaultEase;
    std::optional<AnimationCurve> curve;

    float Duration() const override { return duration_; }

protected:
    // Writes the value at eased progress p (0..1 with overshoot); Apply(1, true) writes the end.
    virtual void Apply(float p, bool end) = 0;

    bool Play(float dt, float& leftover) override
    {
        elapsed_ += dt;
        // A duration of 0.5 with elapsed 0.45 and dt 0.1 gives 0.55, so 0.05 is left for the next
        // element of a sequence. A duration of 0 also ends here, so the division below sees a
        // positive duration.
        if (Reached(elapsed_, duration_)) {
            leftover = std::max(0.0f, elapsed_ - duration_);
            Finish(true);
            return true;
        }
        Apply(Eased(elapsed_ / duration_), false);
        if (!CallUpdate()) {
            active = false;
            return true;
        }
        return false;
    }
    void ApplyEnd() override { Apply(1.0f, true); }

private:
    // Maps progress onto the curve's own time span: with keys from 2 to 4, p = 0.25 reads the
    // curve at 2.5. A curve replaces the ease while it is set. The final write bypasses this, so a
    // curve that does not end at 1 still lands on the end value.
    float Eased(float p) const
    {
        if (!curve) return EaseValue(ease, p);
        const auto& keys = curve->keys();
        if (keys.empty()) return curve->Evaluate(p);
        float a = keys.front().time;
        float b = keys.back().time;
        return curve->Evaluate(a + (b - a) * p);
    }

    float duration_;
    float elapsed_ = 0.0f;
};

template <typename T> T Blend(const T& a, const T& b, float p)
{
    return a + (b - a) * p;
}
template <> Quaternion Blend(const Quaternion& a, const Quaternion& b, float p)
{
    return Quaternion::SlerpUnclamped(a, b, p);
}

template <typename T> class SetterCore final : public ValueCore {
public:
    SetterCore(T from, T to, float duration, std::function<void(T)> setter)
        : ValueCore(duration), from_(from), to_(to), setter_(std::move(setter))
    {
    }

protected:
    void Apply(float p, bool end) override
    {
        // At the end to_ itself is passed, because from + (to - from) * 1 can differ from it by
        // rounding.
        if (setter_) SafeCall(Context(), [&] { setter_(end ? to_ : Blend(from_, to_, p)); });
    }

private:
    T from_;
    T to_;
    std::function<void(T)> setter_;
};

// Byte ranges of the text: visible characters (one UTF-8 sequence each) and whole tags.
class TextCore final : public ValueCore {
public:
    TextCore(std::string text, float duration, std::function<void(const std::string&)> setter)
        : ValueCore(duration), text_(std::move(text)), setter_(std::move(setter))
    {
        // Records where each visible character ends and skips tags, so progress counts characters
        // and not bytes. The lead byte gives the length of a sequence: for the letter a, a
        // three-byte tag and a two-byte é, the recorded ends are 1 and 6.
        size_t i = 0;
        while (i < text_.size()) {
            size_t tag = TagLength(i);
            if (tag > 0) {
                i += tag;
                continue;
            }
            size_t len = 1;
            unsigned char c = static_cast<unsigned char>(text_[i]);
            if (c >= 0xF0)
                len = 4;
            else if (c >= 0xE0)
                len = 3;
            else if (c >= 0xC0)
                len = 2;
            i = std::min(text_.size(), i + len);
            charEnds_.push_back(i);
        }
    }

protected:
    void Apply(float p, bool end) override
    {
        size_t count = charEnds_.size();
        // Clamping matters because an overshooting ease can give p below 0 or above 1, and a
        // negative float has no valid conversion to size_t. The small addend makes a product just
        // under a whole number count as that number.
        size_t shown = end ? count : static_cast<size_t>(std::clamp(p, 0.0f, 1.0f) * static_cast<float>(count) + 1e-4f);
        shown = std::min(shown, count);
        // With ends 1 and 6, p = 0.5 shows one character and starts at byte 1; a three-byte tag
        // there raises the prefix to 4 bytes.
        size_t bytes = shown == 0 ? 0 : charEnds_[shown - 1];
        // Tags that follow the last shown character (or lead the text) come with it.
        while (bytes < text_.size()) {
            size_t tag = TagLength(bytes);
            if (tag == 0) break;
            bytes += tag;
        }
        if (setter_) {
            std::string out = text_.substr(0, bytes);
            SafeCall(Context(), [&] { setter_(out); });
        }
    }

private:
    // Length of the rich-text tag starting at i ("<b>", "</color>", "<size=40>"), or 0.
    size_t TagLength(size_t i) const
    {
        // Callers pass an index inside the text. A letter must follow the bracket or slash, so a
        // less-than sign before a digit or space is plain text, as is a tag not closed on its
        // line.
        if (text_[i] != '<') return 0;
        size_t j = i + 1;
        if (j < text_.size() && text_[j] == '/') ++j;
        if (j >= text_.size() || !std::isalpha(static_cast<unsigned char>(text_[j]))) return 0;
        for (; j < text_.size(); ++j) {
            char c = text_[j];
            if (c == '>') return j + 1 - i;
            if (c == '<' || c == '\n') return 0;
        }
        return 0;
    }

    std::string text_;
    std::function<void(const std::string&)> setter_;
    std::vector<size_t> charEnds_;
};

class TransformCore final : public ValueCore {
public:
    enum class Kind { Move, Rotate };
    TransformCore(Transform& target, Kind kind, Vector3 toPos, Quaternion toRot, float duration)
        : ValueCore(duration), target_(&target), kind_(kind), toPos_(toPos), toRot_(toRot)
    {
    }

protected:
    void Begin() override
    {
        if (Transform* t = target_.Get()) {
            fromPos_ = t->localPosition();
            fromRot_ = t->localRotation();
        }
    }
    void Apply(float p, bool end) override
    {
        Transform* t = target_.Get();
        if (!t) return;
        if (kind_ == Kind::Move)
            t->SetLocalPosition(end ? toPos_ : Vector3::LerpUnclamped(fromPos_, toPos_, p));
        else
            t->SetLocalRotation(end ? toRot_ : Quaternion::SlerpUnclamped(fromRot_, toRot_, p));
    }
    bool TargetGone() const override
    {
        Transform* t = target_.Get();
        return !t || t->IsDestroyed();
    }

private:
    Ref<Transform> target_;
    Kind kind_;
    Vector3 toPos_;
    Quaternion toRot_;
    Vector3 fromPos_;
    Quaternion fromRot_;
};

class SequenceCore final : public TweenCore {
public:
    struct Interval {
        float seconds;
    };
    using Element = std::variant<std::shared_ptr<TweenCore>, Interval, std::function<void()>>;
    std::vector<Element> elements;

    float Duration() const override
    {
        // Nested delays count because they pass inside the sequence; the sequence's own delay is
        // left out, as it is for other tweens.
        float total = 0.0f;
        for (const auto& e : elements) {
            if (auto* t = std::get_if<std::shared_ptr<TweenCore>>(&e))
                total += (*t)->delay + (*t)->Duration();
            else if (auto* i = std::get_if<Interval>(&e))
                total += i->seconds;
        }
        return total;
    }

protected:
    bool Play(float dt, float& leftover) override
    {
        if (!Run(dt, false)) {
            active = false;
            return true;
        }
        if (!CallUpdate()) {
            active = false;
            return true;
        }
        if (index_ < elements.size()) return false;
        leftover = dt_;
        active = false;
        if (onComplete && !OwnerGone()) SafeCall(Context(), onComplete);
        return true;
    }
    void ApplyEnd() override { Run(0.0f, true); }

private:
    // Runs the elements from the current one with dt seconds (or to the end); false when the
    // sequence was killed on the way. Leaves the unused time in dt_.
    bool Run(float dt, bool toEnd)
    {
        // index_ stays on an unfinished element, so the next step resumes there. With an interval
        // of 0.5 followed by a tween, a step of 0.6 finishes the interval and gives the tween 0.1
        // in the same step.
        for (; index_ < elements.size(); ++index_) {
            auto& e = elements[index_];
            if (auto* t = std::get_if<std::shared_ptr<TweenCore>>(&e)) {
                TweenCore& child = **t;
                if (toEnd) {
                    child.Kill(true);
                } else {
                    float rest = 0.0f;
                    // A child killed through its own handle returns true with no time left, so the
                    // sequence moves on to the next element.
                    bool done = child.Advance(dt, rest);
                    // A nested tween whose owner is gone takes the sequence with it.
                    if (done && child.OwnerGone()) {
                        active = false;
                        return false;
                    }
                    if (!done) {
                        dt = 0.0f;
                        break;
                    }
                    dt = rest;
                }
            } else if (auto* i = std::get_if<Interval>(&e)) {
                if (toEnd) continue;
                intervalElapsed_ += dt;
                if (!Reached(intervalElapsed_, i->seconds)) {
                    dt = 0.0f;
                    break;
                }
                dt = std::max(0.0f, intervalElapsed_ - i->seconds);
                intervalElapsed_ = 0.0f;
            } else {
                auto& fn = std::get<std::function<void()>>(e);
                if (fn) SafeCall(Context(), fn);
            }
            // A callback may have killed the sequence or destroyed its owner, so the later
            // elements must not run.
            if (!active) return false;
            if (OwnerGone()) {
                active = false;
                return false;
            }
        }
        dt_ = dt;
        return true;
    }

    size_t index_ = 0;
    float intervalElapsed_ = 0.0f;
    float dt_ = 0.0f;
};

namespace {
struct Runner {
    std::vector<std::shared_ptr<TweenCore>> tweens;
};
Runner& R()
{
    // Allocated once and never deleted, so the list remains usable while other static objects are
    // being destroyed.
    static Runner* r = new Runner();
    return *r;
}

template <typename Core, typename... Args> std::shared_ptr<Core> Make(Args&&... args)
{
    auto core = std::make_shared<Core>(std::forward<Args>(args)...);
    R().tweens.push_back(core);
    return core;
}
} // namespace

void StepTweens()
{
    auto& list = R().tweens;
    const int32_t frame = Time::frameCount();
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    const size_t n = list.size();
    // Callbacks may create tweens, which grows the list, or kill all, which empties it. Indexing
    // survives both: n leaves out the new tweens, and the second test guards against a shorter
    // list.
    for (size_t i = 0; i < n && i < list.size(); ++i) {
        // The copy keeps the core alive even if a callback removes it from the list.
        std::shared_ptr<TweenCore> core = list[i];
        if (!core->active || core->inSequence || core->createdFrame >= frame) continue;
        float leftover = 0.0f;
        // The clock is chosen here for top-level tweens; nested ones get the sequence's time
        // whatever their own flag says.
        core->Advance(core->ignoreTimeScale ? unscaled : scaled, leftover);
    }
    std::erase_if(list, [](const std::shared_ptr<TweenCore>& c) { return !c->active || c->inSequence; });
}

void KillAllTweens()
{
    auto list = std::move(R().tweens);
    R().tweens.clear();
    for (auto& c : list) c->active = false;
}

size_t ActiveTweenCount()
{
    return static_cast<size_t>(
        std::count_if(R().tweens.begin(), R().tweens.end(), [](const auto& c) { return c->active && !c->inSequence; }));
}

} // namespace detail

using detail::TweenCore;

Tween Tween::To(float from, float to, float duration, std::function<void(float)> setter)
{
    return Tween(detail::Make<detail::SetterCore<float>>(from, to, duration, std::move(setter)));
}
Tween Tween::To(Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> setter)
{
    return Tween(detail::Make<detail::SetterCore<Vector3>>(from, to, duration, std::move(setter)));
}
Tween Tween::To(Color from, Color to, float duration, std::function<void(Color)> setter)
{
    return Tween(detail::Make<detail::SetterCore<Color>>(from, to, duration, std::move(setter)));
}
Tween Tween::To(Quaternion from, Quaternion to, float duration, std::function<void(Quaternion)> setter)
{
    return Tween(detail::Make<detail::SetterCore<Quaternion>>(from, to, duration, std::move(setter)));
}
Tween Tween::Text(std::string text, float duration, std::function<void(const std::string&)> setter)
{
    return Tween(detail::Make<detail::TextCore>(std::move(text), duration, std::move(setter)));
}
Tween Tween::LocalMove(Transform& transform, Vector3 to, float duration)
{
    return Tween(detail::Make<detail::TransformCore>(transform, detail::TransformCore::Kind::Move, to,
                                                     Quaternion::identity(), duration));
}
Tween Tween::LocalRotate(Transform& transform, Quaternion to, float duration)
{
    return Tween(detail::Make<detail::TransformCore>(transform, detail::TransformCore::Kind::Rotate, Vector3::zero(),
                                                     Quaternion::Normalize(to), duration));
}
Tween Tween::LocalRotate(Transform& transform, Vector3 eulerAngles, float duration)
{
    return LocalRotate(transform, Quaternion::Euler(eulerAngles), duration);
}

Tween& Tween::SetEase(Ease ease)
{
    // The cast gives null for an empty handle and for a sequence, which has no ease. The curve is
    // dropped because Eased prefers it while one is set.
    if (auto* v = dynamic_cast<detail::ValueCore*>(core_.get())) {
        v->ease = ease;
        v->curve.reset();
    }
    return *this;
}
Tween& Tween::SetEase(const AnimationCurve& curve)
{
    if (auto* v = dynamic_cast<detail::ValueCore*>(core_.get())) v->curve = curve;
    return *this;
}
Tween& Tween::SetIgnoreTimeScale(bool ignore)
{
    if (core_) core_->ignoreTimeScale = ignore;
    return *this;
}
Tween& Tween::SetDelay(float seconds)
{
    // Raising the delay above the time already waited makes a running tween wait for the
    // difference.
    if (core_) core_->delay = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::SetOwner(const Object& owner)
{
    if (core_) {
        core_->hasOwner = true;
        core_->owner = Ref<Object>(const_cast<Object*>(&owner));
    }
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn)
{
    if (core_) core_->onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn)
{
    if (core_) core_->onComplete = std::move(fn);
    return *this;
}
void Tween::Kill(bool complete)
{
    if (core_) core_->Kill(complete);
}
bool Tween::IsActive() const
{
    return core_ && core_->active;
}
float Tween::Duration() const
{
    return core_ ? core_->Duration() : 0.0f;
}

Sequence Sequence::Create()
{
    Sequence s;
    s.core_ = detail::Make<detail::SequenceCore>();
    return s;
}

detail::SequenceCore* Sequence::Core() const
{
    return static_cast<detail::SequenceCore*>(core_.get());
}

Sequence& Sequence::Append(const Tween& tween)
{
    // A tween can have one driver only, or it would advance twice per step. Refusing the sequence
    // itself avoids a core that owns and advances itself.
    if (!core_ || !tween.core_ || !tween.core_->active || tween.core_->inSequence || tween.core_ == core_) return *this;
    tween.core_->inSequence = true;
    Core()->elements.emplace_back(tween.core_);
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds)
{
    if (core_) Core()->elements.emplace_back(detail::SequenceCore::Interval{std::max(0.0f, seconds)});
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> fn)
{
    if (core_) Core()->elements.emplace_back(std::move(fn));
    return *this;
}

} // namespace Engine
