#pragma once
// AnimatorTriggerSequenceBinder: a bound AnimatorTrigger starts a timed run of triggers on several
// animators: each entry of `parameterConfig` fires `parameterName` on its animator once `time`
// seconds of unscaled time have passed since the start (entries sorted by time; the run ends when
// all have fired). An entry fires once per run; a new run needs a reset first (ResetParameter
// resets every entry's trigger). A start that found the own animator uninitialised resets the
// sequence on an enable within MaxRestoreFrameCount frames. Missing animator: "Require Animator
// Component".
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "databinding/AnimatorTrigger.h"
#include "databinding/binders/BinderBase.h"
#include "engine/animation/Animator.h"

namespace Corvane::DataBinding {

class AnimatorTriggerSequenceBinder : public Engine::Cloneable<AnimatorTriggerSequenceBinder, BinderBase> {
public:
    ZANDREL_OBJECT(AnimatorTriggerSequenceBinder)
    static constexpr int32_t MaxRestoreFrameCount = 1;
    struct AnimatorParameterConfig {
        ZANDREL_TYPE(AnimatorParameterConfig)
        float time = 0.0f;
        Engine::Ref<Engine::Animator> animator;
        std::string parameterName;
        bool flag = false;
    };

    AnimatorTriggerSequenceBinder() = default;
    AnimatorTriggerSequenceBinder(const AnimatorTriggerSequenceBinder& other)
        : Cloneable(other), path(other.path), parameterConfig(other.parameterConfig)
    {
    }

    std::string path;
    std::vector<AnimatorParameterConfig> parameterConfig;
    Engine::Ref<Engine::Animator> animator;
    bool pendingTriggerFlag = false;
    int32_t lastFrameCount = 0;
    std::vector<AnimatorParameterConfig> parameterList;
    bool playTrigger = false;
    float timer = 0.0f;
    std::shared_ptr<AnimatorTrigger> triggerValue;

    void SetTriggerValue(const Engine::Value& value);
    void ResetParameter();
    void RestoreParameter();
    void SetAnimatorTrigger();
    void ResetAnimatorTrigger();
    void DoTest();

protected:
    bool FindWidgets() override;
    void CreateBindings() override;
    void OnEnable() override;
    void Update() override;

private:
    bool Ready() const { return animator && animator->isInitialized(); }
    Engine::SubscriptionSet triggerSubscriptions;
};

} // namespace Corvane::DataBinding
