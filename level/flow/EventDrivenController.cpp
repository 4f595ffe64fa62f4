/*
 * Runs a list of timed actions against a timer that the caller advances. Initialize binds the
 * Coded actions to their methods, ResetAction queues the whole list for a new run, OnUpdate
 * executes what has come due, and ExitAction or CancelAllAction switches things off at the end.
 * The queue holds pointers into actionList, so that list must not be resized or reordered between
 * ResetAction and the last OnUpdate. An action that lacks its target is reported once and skipped,
 * and the others still run.
 */
#include "level/flow/EventDrivenController.h"

#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/reflection/Type.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "level/camera/CameraEffectController.h"
#include "level/flow/TimeScaleController.h"
#include "level/render/ParticlePlayer.h"
#include "level/render/ParticleSmoothStop.h"
#include "level/road/GameElementController.h"
#include "ui/audio/GameAudioManager.h"

#include <algorithm>
#include <exception>

using Engine::GameObject;
using Engine::Ref;
using Function = EventDrivenController::Function;

// CodedAction and reported are left out because they are worked out at run time, by Initialize and
// Report.
ZANDREL_REFLECT_STRUCT(EventDrivenController::Action)
{
    setting("function", &EventDrivenController::Action::function);
    setting("stringValue", &EventDrivenController::Action::stringValue);
    setting("objectValue", &EventDrivenController::Action::objectValue);
    setting("fxValue", &EventDrivenController::Action::fxValue);
    setting("pivot", &EventDrivenController::Action::pivot);
    setting("sceneObjectValue", &EventDrivenController::Action::sceneObjectValue);
    setting("time", &EventDrivenController::Action::time);
    setting("boolValue", &EventDrivenController::Action::boolValue);
}

ZANDREL_REFLECT_STRUCT(EventDrivenController)
{
    setting("actionList", &EventDrivenController::actionList);
}

namespace {

// The component T given as the action's object: the component itself, or the one on a given object.
template <class T> T* TargetOf(const Ref<Engine::Object>& object)
{
    // An exact match is tried first, then a game object, then another component, whose game object
    // is searched. A reference to an object's Transform therefore also finds the T beside it. The
    // result is a plain pointer that owns nothing, and null if there is no T.
    Engine::Object* o = object.Get();
    if (!o) return nullptr;
    if (auto* t = dynamic_cast<T*>(o)) return t;
    if (auto* go = dynamic_cast<GameObject*>(o)) return go->GetComponent<T>().Get();
    if (auto* c = dynamic_cast<Engine::Component*>(o)) return c->gameObject().GetComponent<T>().Get();
    return nullptr;
}

} // namespace

// The queue is not copied, because its pointers lead into the other controller's list. The copy
// has nothing to run until its own ResetAction.
EventDrivenController::EventDrivenController(const EventDrivenController& other) : actionList(other.actionList) {}

EventDrivenController& EventDrivenController::operator=(const EventDrivenController& other)
{
    if (this != &other) {
        actionList = other.actionList;
        // Assigning the list may move or destroy the actions the queue points to, so the current
        // run ends here.
        pendingActionList.clear();
    }
    return *this;
}

// The flag belongs to the action, so a timeline that is replayed warns once, and a method found
// missing in Initialize is not reported again by Execute.
void EventDrivenController::Report(Action& action, const std::string& why)
{
    if (action.reported) return;
    action.reported = true;
    Engine::Debug::LogWarning(Engine::Format::CompositeIn("", "Timeline action {0} at {1}s skipped: {2}",
                                                          Engine::EnumToString(action.function), action.time, why));
}

void EventDrivenController::Initialize(Engine::Object& owner)
{
    for (auto& action : actionList) {
        if (action.function != Function::Coded) continue;
        // A Coded action without an object means a method of the owner. The owner is written into
        // the action because Execute invokes the method on objectValue.
        if (!action.objectValue) action.objectValue = Ref<Engine::Object>(&owner);
        Engine::Object* target = action.objectValue.Get();
        action.CodedAction = target ? target->GetType().FindMethod(action.stringValue, 0) : nullptr;
        if (!action.CodedAction)
            Report(action, "no method " + action.stringValue + " without parameters on " +
                               (target ? target->GetType().Name() : std::string("nothing")));
    }
}

void EventDrivenController::ResetAction()
{
    pendingActionList.clear();
    // Filled backwards because the queue is consumed from its end. With A at 0.5, B at 0.5 and C
    // at 0.2 the queue starts as C, B, A; the stable sort makes it B, A, C, and they run as C, A,
    // B.
    for (auto it = actionList.rbegin(); it != actionList.rend(); ++it) pendingActionList.push_back(&*it);
    // The next action last; of equal times the one listed first runs first.
    std::stable_sort(pendingActionList.begin(), pendingActionList.end(),
                     [](const Action* a, const Action* b) { return a->time > b->time; });
}

void EventDrivenController::OnUpdate(float timer)
{
    // A loop, since one long frame can pass several times: going from 0.1 to 0.6 runs the actions
    // at 0.2 and 0.5 together, in order. An action at time 0 runs on the first update.
    while (!pendingActionList.empty() && timer >= pendingActionList.back()->time) {
        Action* action = pendingActionList.back();
        // Removed before it runs, so a coded method that resets this controller finds a consistent
        // queue and its new entries are not popped by mistake.
        pendingActionList.pop_back();
        Execute(*action);
    }
}

// Covers the marked actions of the whole list, including those whose time never came. The queue is
// not emptied, so the caller must also stop calling OnUpdate.
void EventDrivenController::ExitAction()
{
    for (auto& action : actionList)
        if (action.boolValue) Exit(action);
}

// Ignores boolValue, and like ExitAction leaves the queue as it is.
void EventDrivenController::CancelAllAction()
{
    for (auto& action : actionList) Exit(action);
}

// A setting missing from the action is reported, while an absent manager or an empty audio name is
// passed over silently.
void EventDrivenController::Execute(Action& action)
{
    switch (action.function) {
    case Function::PlayFx:
        if (!action.fxValue) return Report(action, "no effect");
        ParticlePlayer::PlayFx(action.fxValue);
        return;
    case Function::StopFx:
        if (!action.fxValue) return Report(action, "no effect");
        ParticlePlayer::StopFx(action.fxValue);
        return;
    case Function::TimeScale:
        if (auto* slow = TargetOf<TimeScaleController>(action.objectValue)) {
            slow->EnableTimeScale(true);
            return;
        }
        return Report(action, "no TimeScaleController");
    case Function::PlayAudio:
        if (action.stringValue.empty()) return;
        if (auto audio = GameAudioManager::Instance()) audio->PlaySingleAudio(action.stringValue, false);
        return;
    case Function::PlayMultipleAudio:
        if (action.stringValue.empty()) return;
        if (auto audio = GameAudioManager::Instance()) audio->PlayMultipleAudio(action.stringValue, this);
        return;
    case Function::CreateStaticPositionObject: {
        if (!action.sceneObjectValue) return Report(action, "no template");
        if (!action.pivot) return Report(action, "no pivot");
        auto spawner = GameElementController::Instance();
        if (!spawner) return;
        auto instance = spawner->GetFreeObject(action.sceneObjectValue);
        if (!instance) return;
        Engine::Transform& t = instance->transform();
        // Detached first so that the scale set below is not multiplied by a parent's scale.
        t.SetParent(nullptr, true);
        t.SetPosition(action.pivot->position());
        t.SetRotation(action.pivot->rotation());
        t.SetLocalScale(action.pivot->localScale());
        // Here boolValue picks the pivot's local rotation as the world rotation. For a pivot
        // turned 10 degrees under a parent turned 90, both about y, the object faces 10 instead of
        // 100.
        if (action.boolValue) t.SetRotation(action.pivot->localRotation());
        return;
    }
    case Function::EnableObject:
        if (!action.sceneObjectValue) return Report(action, "no object");
        if (!action.sceneObjectValue->activeInHierarchy()) action.sceneObjectValue->SetActive(true);
        return;
    case Function::DisableObject:
        if (!action.sceneObjectValue) return Report(action, "no object");
        // An object hidden by an inactive parent is left alone, so its own active flag stays set
        // and it shows again with the parent.
        if (action.sceneObjectValue->activeInHierarchy()) action.sceneObjectValue->SetActive(false);
        return;
    case Function::Coded:
        if (!action.CodedAction || !action.objectValue)
            return Report(action, "no method " + action.stringValue + " without parameters");
        // An exception from the invoked method is logged and goes no further, so later actions in
        // the queue still run.
        try {
            action.CodedAction->Invoke(*action.objectValue.Get());
        } catch (const std::exception& e) {
            Engine::Debug::LogException(e);
        }
        return;
    case Function::CameraEffect:
        // The pivot is optional here; without one the effect gets an empty reference.
        if (auto cameras = CameraEffectController::Instance())
            cameras->AddCameraEffect(action.stringValue,
                                     action.pivot ? Ref<GameObject>(&action.pivot->gameObject()) : Ref<GameObject>());
        return;
    case Function::PlaySmoothFx:
        if (auto* smooth = TargetOf<ParticleSmoothStop>(action.objectValue)) {
            smooth->Play();
            return;
        }
        return Report(action, "no ParticleSmoothStop");
    case Function::StopSmoothFx:
        if (auto* smooth = TargetOf<ParticleSmoothStop>(action.objectValue)) {
            smooth->Stop();
            return;
        }
        return Report(action, "no ParticleSmoothStop");
    }
}

// Switches off rather than restores: an effect or object ends up stopped or inactive whether its
// action turned it on or off.
void EventDrivenController::Exit(Action& action)
{
    switch (action.function) {
    case Function::PlayFx:
    case Function::StopFx:
        ParticlePlayer::StopFx(action.fxValue);
        return;
    case Function::EnableObject:
    case Function::DisableObject:
        // Tests the object's own flag, unlike DisableObject in Execute, so an object under an
        // inactive parent is switched off as well.
        if (action.sceneObjectValue && action.sceneObjectValue->activeSelf()) action.sceneObjectValue->SetActive(false);
        return;
    case Function::PlaySmoothFx:
    case Function::StopSmoothFx:
        if (auto* smooth = TargetOf<ParticleSmoothStop>(action.objectValue)) smooth->Stop();
        return;
    // The remaining functions, such as sounds, time scale, camera effects and created objects, are
    // not ended from here, even with boolValue set.
    default:
        return;
    }
}
