/*
 * Plays a timed curve by handing its current value to TimeController as one named factor in each
 * frame of a run. EnableTimeScale starts or stops the run, and Update advances the timer and
 * samples the curve until the timer ends. Start builds the timer from duration and clears the
 * active flag, so a run enabled before Start is dropped.
 */
#include "level/flow/TimeScaleController.h"

#include "engine/reflection/Type.h"
#include "level/flow/TimeController.h"

ZANDREL_REFLECT(TimeScaleController, Engine::MonoBehaviour)
{
    prop("Duration", &TimeScaleController::Duration, &TimeScaleController::SetDuration);
    method("EnableTimeScale", &TimeScaleController::EnableTimeScale);
    method("EnableTimeScaleIgnoreReEnter", &TimeScaleController::EnableTimeScaleIgnoreReEnter);
}

void TimeScaleController::SetDuration(float value)
{
    duration = value;
    timer.SetDuration(value);
}

void TimeScaleController::Start()
{
    timer = Timer(duration, true);
    isEnabled = false;
}

void TimeScaleController::EnableTimeScale(bool flag)
{
    isEnabled = flag;
    // Starting only rewinds the timer; the first curve value is written by the next Update.
    if (flag)
        timer.Reset();
    else
        SetFactor(1.0f);
}

void TimeScaleController::EnableTimeScaleIgnoreReEnter(bool flag)
{
    if (flag && isEnabled) return;
    EnableTimeScale(flag);
}

void TimeScaleController::Update()
{
    if (!isEnabled) return;
    timer.Update();
    if (timer.IsEnd()) {
        // The factor is restored and the run marked as over before the callback, so a ScaleEnd
        // handler can start a new run that stays enabled.
        SetFactor(1.0f);
        isEnabled = false;
        if (ScaleEnd) ScaleEnd();
        return;
    }
    SetFactor(scaleCurve.Evaluate(timer.NormalizedTime()));
}

void TimeScaleController::SetFactor(float value) const
{
    // A scene without a TimeController is logged by GetInstance; the run goes on without effect.
    if (auto controller = TimeController::GetInstance())
        controller->SetTimeScale(TimeController::TimeScaleControllerScaleName, value);
}
