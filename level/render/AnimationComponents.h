#pragma once
// Components that relay and drive animation without game logic of their own:
//   AnimationEventCodeAction  an animation event's key calls that method on codeObject's components.
//   AnimationParticlePlayer   AnimDo_PlayParticle(name) plays its particle system of that object name.
//   AnimationPlayer           on enable plays its effect and its animator state.
//   AnimatorStateSwitcher     sets a trigger after a random time drawn from `during`, again and again.
//   AnimatorTriggerSequence   on enable fires its rows' triggers by time (unscaled), after an optional
//                             delay; it stops at the first frame that fires no row, so rows not yet
//                             due by then do not fire in that play.
//   AnimatorStateController   tracks, per bound tag, whether a layer's state is in, entering or
//                             leaving a tagged state.
//   AutoPlayAnimOnEnable      starts a skeletal animation on track 1 each time it is enabled.
//   RandomAnimationConfig     a weighted pick of trigger names.
#include "databinding/binders/AnimatorTriggerSequenceBinder.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/animation/Animator.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/math/Vector2.h"
#include "engine/render/ParticleSystem.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class AnimationEventCodeAction : public Engine::Cloneable<AnimationEventCodeAction, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(AnimationEventCodeAction)

    Engine::Ref<Engine::GameObject> codeObject;

    // Calls the method named `key` on every component of codeObject.
    void AnimationCodeFunction(const std::string& key);
};

class AnimationParticlePlayer : public Engine::Cloneable<AnimationParticlePlayer, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(AnimationParticlePlayer)

    std::vector<Engine::Ref<Engine::ParticleSystem>> particleObjects;
    // By object name, filled when it starts.
    std::map<std::string, Engine::Ref<Engine::ParticleSystem>> particleDic;

    // An unregistered name does nothing.
    void AnimDo_PlayParticle(const std::string& particleName);

protected:
    void Start() override;
};

class AnimationPlayer : public Engine::Cloneable<AnimationPlayer, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(AnimationPlayer)

    Engine::Ref<Engine::Animator> animator;
    std::string animationName;
    int32_t animationLayer = 0;
    Engine::Ref<Engine::ParticleSystem> fx;

protected:
    void OnEnable() override;
};

class AnimatorStateSwitcher : public Engine::Cloneable<AnimatorStateSwitcher, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(AnimatorStateSwitcher)

    Engine::Ref<Engine::Animator> animator;
    // Minimum and maximum seconds between two triggers.
    Engine::Vector2 during;
    std::string stateTrigger;

    float currentDuring = 0.0f;
    float timer = 0.0f;

protected:
    void Start() override;
    void Update() override;
};

class AnimatorTriggerSequence : public Engine::Cloneable<AnimatorTriggerSequence, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(AnimatorTriggerSequence)

    // A row: at `time` seconds, set trigger `parameterName` on `animator`; `flag` once fired. The
    // same record as the binder of the same family.
    using AnimatorParameterConfig = Corvane::DataBinding::AnimatorTriggerSequenceBinder::AnimatorParameterConfig;

    float delayOnEnable = 0.0f;
    std::vector<AnimatorParameterConfig> parameterConfig;

    Engine::Ref<Engine::Animator> animator;
    // parameterConfig sorted by time, made when created.
    std::vector<AnimatorParameterConfig> parameterList;
    bool playTrigger = false;
    bool delayAnim = false;
    float timer = 0.0f;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
};

class AnimatorStateController : public Engine::Cloneable<AnimatorStateController, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(AnimatorStateController)

    struct LayerData {
        int32_t layer = 0;
        int32_t stateTagHash = 0;
        int32_t previousStateTagHash = 0;
        float stateTime = 0.0f;
    };

    Engine::Ref<Engine::Animator> animator;
    std::map<int32_t, LayerData> layerDataDictionary;
    std::map<int32_t, int32_t> tagToLayerDictionary;

    void BindTagLayer(int32_t tagHash, int32_t layer);
    bool IsIn(int32_t tagHash) const;
    bool IsEnter(int32_t tagHash) const;
    bool IsExit(int32_t tagHash) const;
    bool CheckAnimatorStateTime(int32_t tagHash, float time) const;

protected:
    void Awake() override;
    void Update() override;

private:
    // The record of the tag's layer; warns and answers null for an unbound tag or a missing record.
    const LayerData* RecordOf(int32_t tagHash) const;
    int32_t CurrentTag(int32_t layer) const;
};

class AutoPlayAnimOnEnable : public Engine::Cloneable<AutoPlayAnimOnEnable, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(AutoPlayAnimOnEnable)

    std::string animName;
    bool loop = false;
    Engine::Ref<Engine::SkeletonAnimation> animation;

protected:
    void Awake() override;
    void OnEnable() override;
};

class RandomAnimationConfig {
public:
    float probabilityWeight = 1.0f;
    std::string animationTriggerName;
    float normalizedProbability = 0.0f;

    // Each record's normalizedProbability becomes the running share of the weights, in order (the
    // last is 1); an empty list is left alone, weights summing to 0 log "Invalid weight".
    static void SetupRandomConfig(std::vector<RandomAnimationConfig>& data);
    // The first record whose normalizedProbability exceeds a uniform draw in [0, 1]; null for none.
    static const RandomAnimationConfig* GetRandomAnimationConfig(const std::vector<RandomAnimationConfig>& data);
};

// A story level's record; it holds nothing yet.
struct StoryGameData {};
