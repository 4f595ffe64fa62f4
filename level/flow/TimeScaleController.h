#pragma once
// TimeScaleController: plays a slow-motion curve. While a run is active its factor "TimeScale" on
// TimeController follows `scaleCurve` over the run's normalised time; the run lasts `duration`
// seconds of real time, so it plays at the same pace whatever the current time scale (a pause
// included), then puts the factor back to 1 and invokes ScaleEnd. Effect timelines start it.
#include "core/tasks/Timer.h"
#include "engine/MonoBehaviour.h"
#include "engine/math/AnimationCurve.h"

#include <functional>

class TimeScaleController : public Engine::Cloneable<TimeScaleController, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(TimeScaleController)

    // Seconds of real time one run lasts (a scene setting).
    float duration = 0.0f;
    // The factor over the run's normalised time 0..1 (a scene setting).
    Engine::AnimationCurve scaleCurve;
    // Invoked when a run reaches its end by itself (not when it is switched off).
    std::function<void()> ScaleEnd;

    float Duration() const { return duration; }
    // Sets the run length and the timer's duration.
    void SetDuration(float value);

    // true starts a run, restarting an active one from the curve's start; false ends an active run
    // at once: the factor goes back to 1 and ScaleEnd is not invoked.
    void EnableTimeScale(bool flag);
    // The same, except that enabling while a run is active is ignored (the run goes on).
    void EnableTimeScaleIgnoreReEnter(bool flag);

    bool IsEnabled() const { return isEnabled; }
    const Timer& RunTimer() const { return timer; }

protected:
    void Start() override;
    void Update() override;

private:
    void SetFactor(float value) const;

    Timer timer;
    bool isEnabled = false;
};
