#pragma once
// EventDrivenController: a timeline of timed actions that belongs to one state of its owner and
// plays against the seconds since that state was entered. The owner's state calls ResetAction on
// entry, OnUpdate(elapsed) each frame with its own elapsed scaled time, and ExitAction on exit;
// Initialize(owner) once, when the state is built.
//
// Each OnUpdate runs, in time order, every pending action whose time has come (so an action at
// time 0 runs in the first frame after entry, and one long frame may run several), each at most
// once per play. ExitAction applies the clean-up of every flagged action (boolValue), run or not:
// effects are stopped, smooth effects stopped, shown objects hidden.
//
// An action whose target is missing or of the wrong kind, and a Coded action whose name resolves to
// no method without parameters, is logged once (when the timeline is initialised or first meets it)
// and skipped; the timeline goes on. The record is scene data: only CodedAction is resolved at run
// time. Main thread only.
#include "engine/Ref.h"
#include "engine/reflection/Enum.h"
#include "engine/reflection/IReflectable.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
class MethodInfo;
class Object;
class ParticleSystem;
class Transform;
} // namespace Engine

class EventDrivenController {
public:
    ZANDREL_TYPE(EventDrivenController)
    ZANDREL_NESTED_ENUM(Function, int32_t,
                        (PlayFx, 0)(StopFx, 1)(TimeScale, 2)(PlayAudio, 3)(PlayMultipleAudio,
                                                                           4)(CreateStaticPositionObject, 5)(
                            EnableObject, 6)(DisableObject, 7)(Coded, 8)(CameraEffect, 9)(PlaySmoothFx,
                                                                                          10)(StopSmoothFx, 11))

    struct Action {
        ZANDREL_TYPE(Action)
        Function function = Function::PlayFx;
        // A sound, method or camera effect name.
        std::string stringValue;
        // The target of TimeScale, PlaySmoothFx, StopSmoothFx and Coded (a component or its object).
        Engine::Ref<Engine::Object> objectValue;
        Engine::Ref<Engine::ParticleSystem> fxValue;
        // Where CreateStaticPositionObject places its object; the target of CameraEffect.
        Engine::Ref<Engine::Transform> pivot;
        // The template of CreateStaticPositionObject; the object of EnableObject and DisableObject.
        Engine::Ref<Engine::GameObject> sceneObjectValue;
        // Seconds since the state was entered.
        float time = 0.0f;
        // Clean up on exit (effects and objects); for CreateStaticPositionObject: take the pivot's
        // local rotation.
        bool boolValue = false;

        // Resolved by Initialize.
        const Engine::MethodInfo* CodedAction = nullptr;
        // Whether this action's fault was logged already.
        bool reported = false;
    };

    EventDrivenController() = default;
    // A copy takes the designed actions; its play starts empty.
    EventDrivenController(const EventDrivenController& other);
    EventDrivenController& operator=(const EventDrivenController& other);

    // The timeline as designed.
    std::vector<Action> actionList;
    // The actions not yet run in this play, the next one last.
    std::vector<Action*> pendingActionList;

    // Resolves the Coded actions (on the owner when objectValue is empty, else on objectValue's type).
    void Initialize(Engine::Object& owner);
    // Starts a play: every action pending.
    void ResetAction();
    // Runs the actions due at `timer` seconds since entry.
    void OnUpdate(float timer);
    // The exit clean-up of the flagged actions.
    void ExitAction();
    // The exit clean-up of every action.
    void CancelAllAction();

    // Actions not yet run in this play.
    size_t PendingCount() const { return pendingActionList.size(); }

private:
    void Execute(Action& action);
    void Exit(Action& action);
    void Report(Action& action, const std::string& why);
};
