/*
 * Plays a timed series of animator triggers when one bound trigger fires. FindWidgets prepares a
 * sorted working list, SetAnimatorTrigger starts the clock, and Update fires each entry as its
 * time comes. Each entry's flag records that it has had its turn, and ResetParameter clears the
 * flags and stops playback.
 */
#include "databinding/binders/AnimatorTriggerSequenceBinder.h"

#include <algorithm>

#include "engine/Time.h"

ZANDREL_REFLECT_STRUCT(Corvane::DataBinding::AnimatorTriggerSequenceBinder::AnimatorParameterConfig)
{
    using C = Corvane::DataBinding::AnimatorTriggerSequenceBinder::AnimatorParameterConfig;
    setting("time", &C::time);
    setting("animator", &C::animator);
    setting("parameterName", &C::parameterName);
}

ZANDREL_REFLECT(Corvane::DataBinding::AnimatorTriggerSequenceBinder, Corvane::DataBinding::BinderBase)
{
    using S = Corvane::DataBinding::AnimatorTriggerSequenceBinder;
    setting("path", &S::path);
    setting("parameterConfig", &S::parameterConfig);
    using B = Corvane::DataBinding::AnimatorTriggerSequenceBinder;
    prop(
        "TriggerValue", [](const B& b) { return Engine::Value(b.triggerValue); }, &B::SetTriggerValue);
    method("ResetParameter", &B::ResetParameter);
    method("RestoreParameter", &B::RestoreParameter);
    method("SetAnimatorTrigger", &B::SetAnimatorTrigger);
    method("ResetAnimatorTrigger", &B::ResetAnimatorTrigger);
    method("DoTest", &B::DoTest);
}

namespace Corvane::DataBinding {

bool AnimatorTriggerSequenceBinder::FindWidgets()
{
    // Sorting and flags work on this copy, which leaves the configured list as it was set.
    parameterList = parameterConfig;
    // Stable, so entries with equal times keep their configured order: A at 0.5, B at 0.2 and C at
    // 0.5 become B, A, C.
    std::stable_sort(
        parameterList.begin(), parameterList.end(),
        [](const AnimatorParameterConfig& a, const AnimatorParameterConfig& b) { return a.time < b.time; });
    // Playback sends its triggers to the animators named in the entries, not to this one.
    animator = RequireComponent<Engine::Animator>();
    return static_cast<bool>(animator);
}

void AnimatorTriggerSequenceBinder::CreateBindings()
{
    binding = AddWithFlags(Binding::ControlFlags::ResetTargetValue, path, Self(), "TriggerValue");
}

void AnimatorTriggerSequenceBinder::OnEnable()
{
    if (binding && binding->IsBound()) RestoreParameter();
}

void AnimatorTriggerSequenceBinder::SetTriggerValue(const Engine::Value& value)
{
    AttachTrigger(
        triggerSubscriptions, triggerValue, value, [this] { SetAnimatorTrigger(); },
        [this] { ResetAnimatorTrigger(); });
}

void AnimatorTriggerSequenceBinder::SetAnimatorTrigger()
{
    pendingTriggerFlag = false;
    if (Ready()) {
        playTrigger = true;
        timer = 0.0f;
        return;
    }
    lastFrameCount = Engine::Time::frameCount();
    pendingTriggerFlag = true;
}

void AnimatorTriggerSequenceBinder::ResetAnimatorTrigger()
{
    pendingTriggerFlag = false;
    if (Ready()) ResetParameter();
}

void AnimatorTriggerSequenceBinder::ResetParameter()
{
    for (AnimatorParameterConfig& entry : parameterList) {
        if (entry.animator) entry.animator->ResetTrigger(entry.parameterName);
        // Cleared even for an entry without an animator, since Update flags those as well.
        entry.flag = false;
    }
    playTrigger = false;
}

void AnimatorTriggerSequenceBinder::RestoreParameter()
{
    if (pendingTriggerFlag && Engine::Time::frameCount() - lastFrameCount <= MaxRestoreFrameCount) ResetParameter();
    pendingTriggerFlag = false;
}

void AnimatorTriggerSequenceBinder::DoTest()
{
    // The reset has to come first: starting rewinds the timer but leaves the flags, and flagged
    // entries are passed over.
    ResetAnimatorTrigger();
    SetAnimatorTrigger();
}

void AnimatorTriggerSequenceBinder::Update()
{
    if (!playTrigger) return;
    // Unscaled time keeps the sequence running at normal speed when the game is slowed or paused
    // through the time scale.
    timer += Engine::Time::unscaledDeltaTime();
    bool all = true;
    for (AnimatorParameterConfig& entry : parameterList) {
        // Several entries can fire in one frame: with times 0, 0.5 and 0.6 and the timer at 0.55,
        // the first two fire if they have not yet, and the third waits.
        if (!entry.flag && entry.time <= timer) {
            // Set before the animator check, because an entry without an animator would otherwise
            // keep the sequence from ever finishing.
            entry.flag = true;
            if (entry.animator) entry.animator->SetTrigger(entry.parameterName);
        }
        all = all && entry.flag;
    }
    // An empty list leaves all true, so playback ends on the first update.
    if (all) playTrigger = false;
}

} // namespace Corvane::DataBinding
