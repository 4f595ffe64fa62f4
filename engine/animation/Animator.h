#pragma once
// Animator: plays an AnimatorController on its game object, headless (state only, nothing is
// posed). See engine/README.md, "Animation", for the rules; in short:
//  - isInitialized: enabled, active in the hierarchy and with a controller. Every enable starts
//    from the controller's defaults (parameter defaults, each layer's default state at time 0);
//    a disable drops the state. Calls meanwhile do nothing (a warning when logWarnings).
//  - The frame loop advances every initialised animator once per frame (scaled time, or unscaled
//    with AnimatorUpdateMode::UnscaledTime). Update(dt) advances one by hand; Update(0) applies a
//    pending Play / CrossFade and evaluates the transitions without moving time.
//  - A trigger stays set until a transition whose conditions use it is taken, or ResetTrigger.
//  - Clip events are calls by name on the object's components (SendMessage): a name nobody
//    answers is logged as a warning and skipped.
#include "engine/Component.h"
#include "engine/animation/AnimatorController.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

ZANDREL_ENUM(AnimatorUpdateMode, int32_t, (Normal, 0)(AnimatePhysics, 1)(UnscaledTime, 2))

// A snapshot of one layer's state: the state playing (during a transition, the source).
class AnimatorStateInfo {
public:
    AnimatorStateInfo() = default;
    AnimatorStateInfo(int32_t fullPathHash, int32_t shortNameHash, int32_t tagHash, float normalizedTime, float length,
                      bool loop)
        : fullPathHash_(fullPathHash), shortNameHash_(shortNameHash), tagHash_(tagHash),
          normalizedTime_(normalizedTime), length_(length), loop_(loop)
    {
    }
    // The state's own name or "<layer>.<state>".
    bool IsName(std::string_view name) const;
    bool IsTag(std::string_view tag) const;
    int32_t fullPathHash() const { return fullPathHash_; }
    int32_t shortNameHash() const { return shortNameHash_; }
    int32_t tagHash() const { return tagHash_; }
    // Cycles since the state started: 0.5 halfway through the first, 1.5 halfway through the second.
    float normalizedTime() const { return normalizedTime_; }
    float length() const { return length_; }
    bool loop() const { return loop_; }

private:
    int32_t fullPathHash_ = 0;
    int32_t shortNameHash_ = 0;
    int32_t tagHash_ = 0;
    float normalizedTime_ = 0.0f;
    float length_ = 0.0f;
    bool loop_ = false;
};

class Animator : public Cloneable<Animator, Behaviour> {
public:
    ZANDREL_OBJECT(Animator)
    // Play / CrossFade without a time: from the start, or on from where it is when already playing.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    Animator();
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    Animator(const Animator& other);
    ~Animator() override;

    // The CRC-32 of the text as a signed number; names, tags and "<layer>.<state>" paths hash alike.
    static int32_t StringToHash(std::string_view name);

    const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return controller_; }
    // Restarts from the new controller's defaults when the animator is enabled and active.
    void SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller);
    bool isInitialized() const { return state_ != nullptr; }
    bool logWarnings() const { return logWarnings_; }
    void SetLogWarnings(bool value) { logWarnings_ = value; }
    AnimatorUpdateMode updateMode() const { return updateMode_; }
    void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }
    int32_t layerCount() const;
    std::string GetLayerName(int32_t layerIndex) const;

    // Parameters by name or by StringToHash(name). Get* answers the default of the type when
    // the animator is not initialised or the parameter is missing. Bool and trigger parameters
    // read and write alike.
    void SetBool(std::string_view name, bool value);
    void SetBool(int32_t id, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int32_t id) const;
    void SetInteger(std::string_view name, int32_t value);
    void SetInteger(int32_t id, int32_t value);
    int32_t GetInteger(std::string_view name) const;
    int32_t GetInteger(int32_t id) const;
    void SetFloat(std::string_view name, float value);
    void SetFloat(int32_t id, float value);
    float GetFloat(std::string_view name) const;
    float GetFloat(int32_t id) const;
    void SetTrigger(std::string_view name);
    void SetTrigger(int32_t id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int32_t id);

    // Goes to the state at the next evaluation (the next frame, or Update). Layer -1: the first
    // layer that has the state. An unknown state or layer is a warning and nothing changes.
    void Play(std::string_view stateName, int32_t layer = -1, float normalizedTime = kKeepTime);
    void Play(int32_t stateNameHash, int32_t layer = -1, float normalizedTime = kKeepTime);
    // Like Play, fading over normalizedTransitionDuration times the current state's length.
    void CrossFade(std::string_view stateName, float normalizedTransitionDuration, int32_t layer = -1,
                   float normalizedTimeOffset = kKeepTime);
    void CrossFade(int32_t stateNameHash, float normalizedTransitionDuration, int32_t layer = -1,
                   float normalizedTimeOffset = kKeepTime);
    // Advances every layer by deltaTime seconds (negative counts as 0), then fires the clip events.
    void Update(float deltaTime);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int32_t layerIndex) const;
    // The destination of the running transition (an empty info when there is none).
    AnimatorStateInfo GetNextAnimatorStateInfo(int32_t layerIndex) const;
    bool IsInTransition(int32_t layerIndex) const;
    bool HasState(int32_t layerIndex, int32_t stateId) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct RuntimeState;
    struct LayerState;
    struct FiredEvent;

    void Initialize();
    bool Ready(const char* what) const;
    void Warn(const std::string& message) const;
    struct ParameterSlot;
    ParameterSlot* FindParameter(int32_t id, std::string_view name, const char* kind) const;
    // The parameter when it exists and has that type (Bool: bool or trigger); else a warning.
    ParameterSlot* Typed(int32_t id, std::string_view name, const char* call,
                         AnimatorControllerParameterType type) const;
    void SetFlag(int32_t id, std::string_view name, bool value, bool trigger);
    bool GetFlag(int32_t id, std::string_view name) const;
    void QueueGoTo(int32_t stateId, std::string_view name, int32_t layer, float normalizedTime, bool crossFade,
                   float duration);
    void StepLayer(size_t layerIndex, float dt, std::vector<FiredEvent>& fired);
    AnimatorStateInfo InfoOf(size_t layerIndex, int32_t stateIndex, float normalizedTime) const;

    std::shared_ptr<const AnimatorController> controller_;
    bool logWarnings_ = true;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
    std::unique_ptr<RuntimeState> state_;
    uint32_t epoch_ = 0; // changes with every start and drop of the state
};

namespace detail {
// Advances every initialised animator by its frame time; called by the frame loop.
void StepAnimators();
} // namespace detail

} // namespace Engine
