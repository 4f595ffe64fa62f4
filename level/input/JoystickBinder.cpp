/*
 * Turns a finger's press, drag and release into values pushed to a data context, and moves the
 * knob to match. The handlers store values through the setters: the flag, positions and delta are
 * pushed when they change, while the axis is only stored and leaves through Update as long as
 * pointerDown is true. A release therefore ends in two steps, with the axis zeroed at once and
 * pointerDown dropped by EndRoutine after ReleaseDelay. A release still ends the press while input
 * is off, so the joystick does not stay held.
 */
#include "level/input/JoystickBinder.h"

#include "databinding/Binding.h"
#include "databinding/widgets/HoldClickButton.h"
#include "engine/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/reflection/Type.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "level/input/GameInput.h"

using Corvane::DataBinding::Binding;

// CreateBindings refers to these properties by the same strings, so a rename has to be made in
// both places.
ZANDREL_REFLECT(JoystickBinder, Corvane::DataBinding::BinderBase)
{
    prop("InputAxis", &JoystickBinder::InputAxis, &JoystickBinder::SetInputAxis);
    prop("PointerDown", &JoystickBinder::PointerDown, &JoystickBinder::SetPointerDown);
    prop("PointDownPosition", &JoystickBinder::PointDownPosition, &JoystickBinder::SetPointDownPosition);
    prop("CurrentPosition", &JoystickBinder::CurrentPosition, &JoystickBinder::SetCurrentPosition);
    prop("MoveDelta", &JoystickBinder::MoveDelta, &JoystickBinder::SetMoveDelta);
    method("CancelInput", &JoystickBinder::CancelInput);
}

namespace {
// GameInput.EnableInput; off when the scene has no GameInput (logged by Instance).
bool InputEnabled()
{
    const auto gameInput = GameInput::Instance();
    return gameInput && gameInput->EnableInput();
}

// The binding is null when its optional path is empty, and a setter can run before any binding
// exists; both cases are skipped and the value stays stored only.
void Push(Binding* binding)
{
    if (binding && binding->IsBound()) binding->UpdateSource();
}
} // namespace

// The bindings and the cancel subscription stay out of the copy: they were made for the source
// object, and the subscription's lambda captures its `this`.
JoystickBinder::JoystickBinder(const JoystickBinder& o)
    : Cloneable(o), inputAxisPath(o.inputAxisPath), pointerDownFlagPath(o.pointerDownFlagPath),
      pointDownPositionPath(o.pointDownPositionPath), currentPositionPath(o.currentPositionPath),
      moveDeltaPath(o.moveDeltaPath), axisOption(o.axisOption), minMovement(o.minMovement), maxMovement(o.maxMovement),
      guiCamera(o.guiCamera), moveItem(o.moveItem), bgItem(o.bgItem), maxMoveDistance(o.maxMoveDistance),
      resumeTime(o.resumeTime), clickButton(o.clickButton), normalInputArea(o.normalInputArea),
      fixedInputArea(o.fixedInputArea)
{
}

void JoystickBinder::Start()
{
    timer = Timer(resumeTime, false);
    if (const auto gameInput = GameInput::Instance())
        cancelSubscription = gameInput->CancelJoysticker.Subscribe([this] { CancelInput(); });
    BinderBase::Start();
    ShowBase();
    if (bgItem) {
        const Engine::Vector2 centre(0.5f, 0.5f);
        bgItem->SetAnchorMin(centre);
        bgItem->SetAnchorMax(centre);
        // Read after the anchors move to the centre, so the stored home position is relative to
        // those anchors and can be restored unchanged later.
        minAnchoredPosition = bgItem->anchoredPosition();
        bgPosition = bgOriginalPosition = bgItem->anchoredPosition();
    } else {
        bgPosition = bgOriginalPosition = Engine::Vector2::zero();
    }
    indicatorPosition = Engine::Vector2::zero();
    // From here bgOriginalPosition is valid. CancelInput is already subscribed above and checks
    // this flag, otherwise an early cancel would move the base to an unread home position.
    init = true;
    // Of the two areas, only the fixed one receives pointer events.
    if (fixedInputArea) fixedInputArea->SetRaycastTarget(true);
    if (normalInputArea) normalInputArea->SetRaycastTarget(false);
}

void JoystickBinder::CreateBindings()
{
    const auto flags = Binding::ControlFlags::ResetSourceValue;
    const auto mode = Binding::BindingMode::OneWayToSource;
    inputAxisBinding = AddWithFlags(flags, inputAxisPath, Self(), "InputAxis", mode);
    pointerDownBinding = AddWithFlags(flags, pointerDownFlagPath, Self(), "PointerDown", mode);
    if (!pointDownPositionPath.empty())
        pointDownPositionBinding = AddWithFlags(flags, pointDownPositionPath, Self(), "PointDownPosition", mode);
    if (!currentPositionPath.empty())
        currentPositionBinding = AddWithFlags(flags, currentPositionPath, Self(), "CurrentPosition", mode);
    if (!moveDeltaPath.empty()) moveDeltaBinding = AddWithFlags(flags, moveDeltaPath, Self(), "MoveDelta", mode);
}

void JoystickBinder::Update()
{
    // Pushed even when the axis is unchanged, so a finger held still keeps reporting its last
    // value.
    if (pointerDown) Push(inputAxisBinding.get());
    if (enableResume && moveItem) {
        timer.Update();
        // Each step starts from where the knob is now, not from where it was released, so the
        // glide runs ahead of a linear one: from 40, a normalized time of 0.25 gives 30, then 0.5
        // gives 15 rather than 20.
        moveItem->SetAnchoredPosition(
            Engine::Vector2::Lerp(moveItem->anchoredPosition(), indicatorPosition, timer.NormalizedTime()));
        if (timer.IsEnd()) {
            timer.Reset();
            enableResume = false;
        }
    }
}

void JoystickBinder::SetInputAxis(Engine::Vector2 value)
{
    if (value != inputAxis) inputAxis = value;
}

void JoystickBinder::SetPointerDown(bool value)
{
    if (value == pointerDown) return;
    // Stored before the push, because the binding takes the value from the property's getter.
    pointerDown = value;
    Push(pointerDownBinding.get());
}

void JoystickBinder::SetPointDownPosition(Engine::Vector2 value)
{
    if (value == pointDownPosition) return;
    pointDownPosition = value;
    Push(pointDownPositionBinding.get());
}

void JoystickBinder::SetCurrentPosition(Engine::Vector2 value)
{
    if (value == currentPosition) return;
    currentPosition = value;
    Push(currentPositionBinding.get());
}

void JoystickBinder::SetMoveDelta(Engine::Vector2 value)
{
    if (value == moveDelta) return;
    moveDelta = value;
    Push(moveDeltaBinding.get());
}

void JoystickBinder::OnPointerDown(Engine::PointerEventData& eventData)
{
    SetInputAxis(Engine::Vector2::zero());
    if (!InputEnabled()) return;
    // Both positions are pushed before PointerDown, so a reader that reacts to the flag finds them
    // already set. The current position is also the point the first drag event measures from.
    SetPointDownPosition(eventData.position);
    SetCurrentPosition(eventData.position);
    if (moveItem)
        startPosition = previousPosition =
            Engine::RectTransformUtility::WorldToScreenPoint(guiCamera.Get(), moveItem->position());
    if (bgItem) bgItem->SetAnchoredPosition(bgPosition);
    SetPointerDown(true);
    enableResume = false;
    if (clickButton) clickButton->OnPointerDown(eventData);
    currentFingerID = eventData.pointerId;
}

void JoystickBinder::OnDrag(Engine::PointerEventData& eventData)
{
    if (!pointerDown) return;
    // The press itself survives a block: pointerDown stays true, Update pushes zeros, and dragging
    // resumes if input comes back before the release.
    if (!InputEnabled()) {
        SetInputAxis(Engine::Vector2::zero());
        return;
    }
    if (eventData.pointerId != currentFingerID) return;
    const Engine::Vector2 d = eventData.position - currentPosition;
    float a = d.magnitude();
    const Engine::Vector2 n = d.normalized();
    // With maxMoveDistance 80, a movement of (300, 400) has length 500 and direction (0.6, 0.8),
    // so the knob goes to (48, 64), or to (48, 0) for Horizontal.
    if (moveItem) moveItem->SetAnchoredPosition(Constrain(n * Engine::Mathf::Min(a, maxMoveDistance)));
    if (a < minMovement) {
        SetInputAxis(Engine::Vector2::zero());
    } else {
        ShowBase();
        a = Engine::Mathf::Clamp(a, minMovement, maxMovement);
        // With limits 10 and 110, a length of 60 gives an axis of length 0.5, and 500 is clamped
        // to 110 and gives 1. Constrain comes last, so a diagonal drag on a single-axis joystick
        // gives less than the full value.
        SetInputAxis(Constrain(n * Engine::Mathf::InverseLerp(minMovement, maxMovement, a)));
    }
    // Must follow the computation of d above, which needs the position stored by the previous
    // event.
    SetCurrentPosition(eventData.position);
    SetMoveDelta(eventData.delta);
}

void JoystickBinder::OnPointerUp(Engine::PointerEventData& eventData)
{
    if (InputEnabled()) {
        // Another finger's release leaves the drag running. With input off, the branch below ends
        // it for whichever finger lifts, and without the knob's glide.
        if (eventData.pointerId != currentFingerID) return;
        SetInputAxis(Engine::Vector2::zero());
        StartEnd();
        if (clickButton) clickButton->OnPointerUp(eventData);
        enableResume = true;
    } else {
        SetInputAxis(Engine::Vector2::zero());
        StartEnd();
        if (clickButton) clickButton->OnPointerUp(eventData);
    }
}

void JoystickBinder::OnPointerClick(Engine::PointerEventData& eventData)
{
    if (clickButton && InputEnabled()) clickButton->OnPointerClick(eventData);
}

void JoystickBinder::CancelInput()
{
    SetInputAxis(Engine::Vector2::zero());
    ShowBase();
    if (bgItem && init) bgItem->SetAnchoredPosition(bgOriginalPosition);
    if (moveItem) moveItem->SetAnchoredPosition(Engine::Vector2::zero());
    SetPointerDown(false);
    SetCurrentPosition(Engine::Vector2::zero());
    SetPointDownPosition(Engine::Vector2::zero());
}

void JoystickBinder::StartEnd()
{
    StartCoroutine(EndRoutine());
}

Engine::Routine JoystickBinder::EndRoutine()
{
    // pointerDown is still true during this wait, which gives Update frames in which to push the
    // zero axis set at the release.
    co_yield Engine::WaitForSeconds(ReleaseDelay);
    SetPointerDown(false);
    SetCurrentPosition(Engine::Vector2::zero());
    SetPointDownPosition(Engine::Vector2::zero());
}

Engine::Vector2 JoystickBinder::Constrain(Engine::Vector2 v) const
{
    if (axisOption == AxisOption::Vertical) v.x = 0.0f;
    if (axisOption == AxisOption::Horizontal) v.y = 0.0f;
    return v;
}

void JoystickBinder::ShowBase()
{
    if (bgItem && !bgItem->gameObject().activeSelf()) bgItem->gameObject().SetActive(true);
}
