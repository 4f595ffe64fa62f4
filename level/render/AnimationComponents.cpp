/*
 * Small components that pass animation events on, play effects and set animator triggers by time,
 * plus a tracker of animator state tags and a weighted pick. They work independently of one
 * another. Most prepare their data in Awake or Start and act in OnEnable, in Update or when an
 * animation event calls them by its registered method name. The weighted pick is plain data: its
 * shares must be set up before a draw.
 */
#include "level/render/AnimationComponents.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/reflection/Type.h"
#include "engine/render/ParticleSystem.h"
#include "level/render/ParticlePlayer.h"

#include <algorithm>

ZANDREL_REFLECT(AnimationEventCodeAction, Engine::MonoBehaviour)
{
    setting("codeObject", &AnimationEventCodeAction::codeObject);
    method("AnimationCodeFunction", &AnimationEventCodeAction::AnimationCodeFunction);
}

ZANDREL_REFLECT(AnimationParticlePlayer, Engine::MonoBehaviour)
{
    setting("particleObjects", &AnimationParticlePlayer::particleObjects);
    method("AnimDo_PlayParticle", &AnimationParticlePlayer::AnimDo_PlayParticle);
}

ZANDREL_REFLECT(AnimationPlayer, Engine::MonoBehaviour)
{
    setting("animator", &AnimationPlayer::animator);
    setting("animationName", &AnimationPlayer::animationName);
    setting("animationLayer", &AnimationPlayer::animationLayer);
    setting("fx", &AnimationPlayer::fx);
}

ZANDREL_REFLECT(AnimatorStateSwitcher, Engine::MonoBehaviour)
{
    setting("animator", &AnimatorStateSwitcher::animator);
    setting("during", &AnimatorStateSwitcher::during);
    setting("stateTrigger", &AnimatorStateSwitcher::stateTrigger);
}

ZANDREL_REFLECT(AnimatorTriggerSequence, Engine::MonoBehaviour)
{
    setting("delayOnEnable", &AnimatorTriggerSequence::delayOnEnable);
    setting("parameterConfig", &AnimatorTriggerSequence::parameterConfig);
}

ZANDREL_REFLECT(AnimatorStateController, Engine::MonoBehaviour) {}

ZANDREL_REFLECT(AutoPlayAnimOnEnable, Engine::MonoBehaviour)
{
    setting("animName", &AutoPlayAnimOnEnable::animName);
    setting("loop", &AutoPlayAnimOnEnable::loop);
}

// Relays.

void AnimationEventCodeAction::AnimationCodeFunction(const std::string& key)
{
    if (codeObject) codeObject->SendMessage(key);
}

void AnimationParticlePlayer::Start()
{
    // Two effects with the same object name share one key, and emplace keeps the first. Until this
    // has run the dictionary is empty, so play requests do nothing.
    for (const auto& fx : particleObjects)
        if (fx) particleDic.emplace(fx->gameObject().name(), fx);
}

void AnimationParticlePlayer::AnimDo_PlayParticle(const std::string& particleName)
{
    const auto found = particleDic.find(particleName);
    if (found == particleDic.end()) return;
    ParticlePlayer::PlayFx(found->second);
}

void AnimationPlayer::OnEnable()
{
    if (fx) ParticlePlayer::PlayFx(fx);
    if (animator && !animationName.empty()) animator->Play(animationName, animationLayer);
}

// Random re-trigger.

void AnimatorStateSwitcher::Start()
{
    // Without this first draw currentDuring would be 0 and the trigger would fire in the first
    // Update.
    currentDuring = Engine::Random::Range(during.x, during.y);
}

void AnimatorStateSwitcher::Update()
{
    // The timer is tested before this frame's time is added, and it restarts from 0, so any
    // overshoot is dropped: with 2 s drawn and the timer at 2.03, the 0.03 s does not shorten the
    // next wait.
    if (timer >= currentDuring) {
        if (animator) animator->SetTrigger(stateTrigger);
        currentDuring = Engine::Random::Range(during.x, during.y);
        timer = 0.0f;
    }
    timer += Engine::Time::deltaTime();
}

// Timed trigger rows.

void AnimatorTriggerSequence::Awake()
{
    parameterList = parameterConfig;
    // Sorting a copy leaves the configured list as it was. The stable sort keeps rows with equal
    // times in their configured order, which is then the order they fire in.
    std::stable_sort(
        parameterList.begin(), parameterList.end(),
        [](const AnimatorParameterConfig& a, const AnimatorParameterConfig& b) { return a.time < b.time; });
    animator = GetComponent<Engine::Animator>();
    if (!animator) Engine::Debug::LogError("Require Animator Component", this);
}

void AnimatorTriggerSequence::OnEnable()
{
    for (auto& row : parameterList) {
        // Clears a trigger still waiting from an earlier play, so the animator does not react to
        // it on enable.
        if (row.animator) row.animator->ResetTrigger(row.parameterName);
        row.flag = false;
    }
    playTrigger = true;
    delayAnim = delayOnEnable > 0.0f;
}

void AnimatorTriggerSequence::Update()
{
    if (!playTrigger) return;
    timer += Engine::Time::unscaledDeltaTime();
    if (delayAnim) {
        // The timer serves first for the delay and then for the rows, so it restarts here. Rows
        // are first checked in the next frame, and their times count from the end of the delay.
        if (timer >= delayOnEnable) {
            timer = 0.0f;
            delayAnim = false;
        }
        return;
    }
    bool fired = false;
    for (auto& row : parameterList) {
        // Every unfired row whose time has come fires in the same frame. For rows at 0 and 0.5
        // with the timer starting from 0, a first frame at 0.016 fires the first row; the next, at
        // 0.032, fires none and ends the play.
        if (row.flag || row.time > timer) continue;
        row.flag = true;
        if (row.animator) row.animator->SetTrigger(row.parameterName);
        fired = true;
    }
    if (!fired) playTrigger = false;
}

// State tags.

void AnimatorStateController::Awake()
{
    animator = GetComponentInChildren<Engine::Animator>();
}

int32_t AnimatorStateController::CurrentTag(int32_t layer) const
{
    return animator ? animator->GetCurrentAnimatorStateInfo(layer).tagHash() : 0;
}

void AnimatorStateController::BindTagLayer(int32_t tagHash, int32_t layer)
{
    // The first binding of a tag stands; binding it again to another layer is ignored. Several
    // tags may share a layer, and they then share its one record.
    if (tagToLayerDictionary.count(tagHash)) return;
    tagToLayerDictionary.emplace(tagHash, layer);
    if (layerDataDictionary.count(layer)) return;
    LayerData data;
    data.layer = layer;
    // Current and previous start out equal, so a tag that is already active when bound counts as
    // being in, not as entering.
    data.stateTagHash = data.previousStateTagHash = CurrentTag(layer);
    layerDataDictionary.emplace(layer, data);
}

void AnimatorStateController::Update()
{
    if (!animator) return;
    for (auto& [layer, data] : layerDataDictionary) {
        // The old tag has to be saved before the new one is read, since entering and leaving are
        // found by comparing the two. Both answers therefore hold from one Update to the next, and
        // a state that comes and goes between two Updates is not noticed.
        data.previousStateTagHash = data.stateTagHash;
        const auto info = animator->GetCurrentAnimatorStateInfo(layer);
        data.stateTagHash = info.tagHash();
        data.stateTime = info.normalizedTime();
    }
}

// Goes from tag to layer, then from layer to record. BindTagLayer fills both maps, so the second
// lookup fails only if the public maps are changed elsewhere.
const AnimatorStateController::LayerData* AnimatorStateController::RecordOf(int32_t tagHash) const
{
    const auto bound = tagToLayerDictionary.find(tagHash);
    if (bound == tagToLayerDictionary.end()) {
        Engine::Debug::LogWarning("Unknown tag hash " + std::to_string(tagHash), this);
        return nullptr;
    }
    const auto record = layerDataDictionary.find(bound->second);
    if (record == layerDataDictionary.end()) {
        Engine::Debug::LogWarning("Invalid layer " + std::to_string(bound->second), this);
        return nullptr;
    }
    return &record->second;
}

bool AnimatorStateController::IsIn(int32_t tagHash) const
{
    const LayerData* data = RecordOf(tagHash);
    return data && data->stateTagHash == tagHash;
}

bool AnimatorStateController::IsEnter(int32_t tagHash) const
{
    const LayerData* data = RecordOf(tagHash);
    // With previous tag 3 and current tag 7, both bound to this layer, IsEnter(7) and IsExit(3)
    // are true. Moving between two states with the same tag counts as neither.
    return data && data->stateTagHash == tagHash && data->previousStateTagHash != tagHash;
}

bool AnimatorStateController::IsExit(int32_t tagHash) const
{
    const LayerData* data = RecordOf(tagHash);
    return data && data->previousStateTagHash == tagHash && data->stateTagHash != tagHash;
}

bool AnimatorStateController::CheckAnimatorStateTime(int32_t tagHash, float time) const
{
    const LayerData* data = RecordOf(tagHash);
    // The time is compared with the state's normalized time, where 1 is one full length of the
    // state, so pass a fraction and not seconds.
    return data && data->stateTagHash == tagHash && data->stateTime >= time;
}

// Skeletal animation.

void AutoPlayAnimOnEnable::Awake()
{
    animation = GetComponent<Engine::SkeletonAnimation>();
}

void AutoPlayAnimOnEnable::OnEnable()
{
    if (!animation) return;
    // Emptied first, so that the animation starts on a clear track at each enable.
    animation->state().ClearTrack(1);
    animation->state().SetAnimation(1, animName, loop);
}

// Weighted pick.

void RandomAnimationConfig::SetupRandomConfig(std::vector<RandomAnimationConfig>& data)
{
    if (data.empty()) return;
    float sum = 0.0f;
    for (const auto& row : data) sum += row.probabilityWeight;
    // Avoids dividing by zero; the shares keep the values they had.
    if (sum == 0.0f) {
        Engine::Debug::LogError("Invalid weight");
        return;
    }
    float running = 0.0f;
    for (auto& row : data) {
        running += row.probabilityWeight;
        // Weights 1, 3 and 4 sum to 8 and give running shares of 0.125, 0.5 and 1.
        row.normalizedProbability = running / sum;
    }
}

const RandomAnimationConfig*
RandomAnimationConfig::GetRandomAnimationConfig(const std::vector<RandomAnimationConfig>& data)
{
    const float p = Engine::Random::value();
    for (const auto& row : data)
        if (row.normalizedProbability > p) return &row;
    // Reached for an empty list, for shares never set up (all 0) and for a draw of exactly 1, so
    // callers must handle null.
    return nullptr;
}
