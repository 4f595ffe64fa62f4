#pragma once
// StarDownBinder: a bound star count replays a reveal: every star hidden, `delayTime` seconds of
// real time, then star by star: shown, its animator playing "Down" from the start, `timeSpan`
// seconds. Only stars that exist (and have an animator slot) are revealed; a new count while a
// reveal runs starts another one beside it.
// DelayReverseObjectEnableBinder: a bound AnimatorTrigger arms it (set) or disarms it (reset);
// `delayTime` seconds of unscaled time after the last set, each object of `enableObjects` flips
// its own active state to the opposite of whether it is active in the hierarchy (once per arming).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "databinding/AnimatorTrigger.h"
#include "databinding/binders/BinderBase.h"
#include "engine/Routine.h"
#include "engine/animation/Animator.h"

class StarDownBinder : public Engine::Cloneable<StarDownBinder, Corvane::DataBinding::BinderBase> {
public:
    ZANDREL_OBJECT(StarDownBinder)
    std::string path;
    std::vector<Engine::Ref<Engine::GameObject>> stars;
    std::vector<Engine::Ref<Engine::Animator>> starsAnimator;
    float delayTime = 0.0f;
    float timeSpan = 0.0f;
    int32_t starCount = 0;
    bool markDirty = false;

    void SetStarCount(int32_t value);
    Engine::Routine DoStarDown();

protected:
    void CreateBindings() override;
    void Update() override;
};

class DelayReverseObjectEnableBinder
    : public Engine::Cloneable<DelayReverseObjectEnableBinder, Corvane::DataBinding::BinderBase> {
public:
    ZANDREL_OBJECT(DelayReverseObjectEnableBinder)
    DelayReverseObjectEnableBinder() = default;
    DelayReverseObjectEnableBinder(const DelayReverseObjectEnableBinder& other)
        : Cloneable(other), sourcePath(other.sourcePath), delayTime(other.delayTime), enableObjects(other.enableObjects)
    {
    }

    std::string sourcePath;
    float delayTime = 0.0f;
    std::vector<Engine::Ref<Engine::GameObject>> enableObjects;
    std::shared_ptr<Corvane::DataBinding::AnimatorTrigger> triggerEvent;
    float lastTime = 0.0f;
    bool avilable = false;

    void SetTriggerEvent(const Engine::Value& value);
    void SetTrigger();
    void ResetTrigger();

protected:
    void CreateBindings() override;
    void RegisterBindings() override { RegisterWithOwnLookup(); }
    void Update() override;

private:
    Engine::SubscriptionSet triggerSubscriptions;
};
