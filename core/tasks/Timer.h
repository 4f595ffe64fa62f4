#pragma once
// A value type that counts elapsed seconds towards a duration. Owners advance it in their
// per-frame callbacks with Update() (the frame time, scaled by the time scale unless the timer
// ignores it) or with an explicit number of seconds.
class Timer {
public:
    Timer() = default;
    Timer(float duration, bool ignoreScale) : duration_(duration), ignoreTimeScale_(ignoreScale) {}

    float Elapsed() const { return elapsed_; }
    float Duration() const { return duration_; }
    void SetDuration(float duration) { duration_ = duration; }
    bool IgnoreTimeScale() const { return ignoreTimeScale_; }

    // Negative once the timer has run over.
    float RemainTime() const { return duration_ - elapsed_; }
    // elapsed / duration clamped to 0..1; a timer without a positive duration is at 1.
    float NormalizedTime() const;
    bool IsEnd() const { return elapsed_ >= duration_; }

    // Adds this frame's time (unscaled when the timer ignores the time scale).
    void Update();
    void Update(float deltaTime) { elapsed_ += deltaTime; }
    void IncreaseTimer(float time) { elapsed_ += time; }
    // Back to 0 elapsed; the duration stays.
    void Reset() { elapsed_ = 0.0f; }
    bool Exceed(float time) const { return elapsed_ >= time; }
    // Strictly greater, so NormalizedExceed(1) is never true.
    bool NormalizedExceed(float time) const { return NormalizedTime() > time; }

private:
    float elapsed_ = 0.0f;
    float duration_ = 0.0f;
    bool ignoreTimeScale_ = false;
};
