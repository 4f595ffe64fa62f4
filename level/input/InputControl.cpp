/*
 * Follows a single pointer, touch or mouse, and turns it into press, drag and release events, with
 * drag distances in inches so that they do not depend on screen density. Each Update reads the
 * pointer, stops there while input is blocked, and otherwise resets the drag totals on a press or
 * passes the movement to Drag. Block reasons are independent flags that others set and remove; the
 * tutorial flag follows the step director's callback.
 */
#include "level/input/InputControl.h"

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SceneInstance.h"
#include "engine/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/reflection/Type.h"
#include "level/input/TutorialStepDirector.h"

ZANDREL_REFLECT(InputControl, Engine::MonoBehaviour)
{
    prop("FirstMoveDeadZone", &InputControl::FirstMoveDeadZone);
    method("SetInputBlockState", &InputControl::SetInputBlockState);
    method("RemoveInputBlockState", &InputControl::RemoveInputBlockState);
}

namespace {

enum class PointerPhase { None, Pressed, Held, Released };

struct Pointer {
    PointerPhase phase = PointerPhase::None;
    Engine::Vector2 position;
};

// The first touch, or the mouse's left button while no finger is down.
Pointer PrimaryPointer()
{
    if (Engine::Input::touchCount() > 0) {
        const Engine::Touch touch = Engine::Input::GetTouch(0);
        switch (touch.phase) {
        case Engine::TouchPhase::Began:
            return {PointerPhase::Pressed, touch.position};
        case Engine::TouchPhase::Moved:
        case Engine::TouchPhase::Stationary:
            return {PointerPhase::Held, touch.position};
        case Engine::TouchPhase::Ended:
        case Engine::TouchPhase::Canceled:
            return {PointerPhase::Released, touch.position};
        }
    }
    const Engine::Vector3 mouse = Engine::Input::mousePosition();
    const Engine::Vector2 position(mouse.x, mouse.y);
    // Tested before the plain held state, which is also true in the frame of the press and would
    // hide it.
    if (Engine::Input::GetMouseButtonDown(0)) return {PointerPhase::Pressed, position};
    if (Engine::Input::GetMouseButtonUp(0)) return {PointerPhase::Released, position};
    if (Engine::Input::GetMouseButton(0)) return {PointerPhase::Held, position};
    return {};
}
} // namespace

Engine::Ref<InputControl> InputControl::Instance()
{
    return Engine::SceneInstance<InputControl>::Get({.name = "InputControl"});
}

void InputControl::Awake()
{
    Engine::SceneInstance<InputControl>::Register(this);
}

void InputControl::Start()
{
    if (auto* director = FindTutorialStepDirector())
        tutorialSubscription =
            director->InTutorialStepCallBack().Subscribe([this](bool inStep) { OnTutorialStep(inStep); });
}

void InputControl::OnDisable()
{
    Engine::SceneInstance<InputControl>::Unregister(this);
}

void InputControl::OnDestroy()
{
    tutorialSubscription.Reset();
}

void InputControl::SetInputBlockState(InputBlock type)
{
    if ((inputBlockState & type) == InputBlock{}) inputBlockState = inputBlockState | type;
}

void InputControl::RemoveInputBlockState(InputBlock type)
{
    // Flags are not counted: one removal undoes any number of sets. Other reasons stay, so
    // removing PauseGame (32) from 33 leaves Dead (1).
    if ((inputBlockState & type) != InputBlock{}) inputBlockState = inputBlockState & ~type;
}

Engine::Vector2 InputControl::ToInches(Engine::Vector2 pixels)
{
    return Engine::Vector2(ToInches(pixels.x), ToInches(pixels.y));
}

float InputControl::ToInches(float pixels)
{
    const float dpi = Engine::Screen::dpi();
    // A dpi of 1 or less is taken as unusable and replaced by 96, which also avoids dividing by
    // zero: 192 pixels then make 2 inches.
    return pixels / (dpi <= 1.0f ? 96.0f : dpi);
}

void InputControl::Update()
{
    const Pointer pointer = PrimaryPointer();
    if (pointer.phase == PointerPhase::None) return;
    // Recorded even while blocked, so if the block lifts during the hold, the first Drag measures
    // from this press and not from an older position.
    if (pointer.phase == PointerPhase::Pressed) m_previousPosition0 = pointer.position;
    if (IsInputBlocked()) return;
    switch (pointer.phase) {
    case PointerPhase::Pressed:
        m_totalTouch0Delta = Engine::Vector2::zero();
        m_totalTouch0AbsDelta = Engine::Vector2::zero();
        OnTouchedDown.Raise();
        break;
    case PointerPhase::Held:
        Drag(pointer.position);
        break;
    case PointerPhase::Released:
        // The last movement goes out before the release, so listeners have the full drag when
        // OnTouchedUp arrives.
        Drag(pointer.position);
        OnTouchedUp.Raise();
        break;
    case PointerPhase::None:
        break;
    }
}

void InputControl::Drag(Engine::Vector2 position)
{
    const Engine::Vector2 delta = ToInches(position - m_previousPosition0);
    m_previousPosition0 = position;
    m_totalTouch0Delta = m_totalTouch0Delta + delta;
    m_totalTouch0AbsDelta =
        m_totalTouch0AbsDelta + Engine::Vector2(Engine::Mathf::Abs(delta.x), Engine::Mathf::Abs(delta.y));
    // The absolute total decides, so moving back and forth counts too: with a dead zone of 0.1,
    // 0.06 right and then 0.06 left gives 0.12 and passes, though the signed total is 0. Each axis
    // passes on its own and stays past until a press resets the totals. Listeners get this frame's
    // delta, not the distance gathered inside the dead zone.
    if (m_totalTouch0AbsDelta.x > FirstMoveDeadZone) HorizontalDragAction.Raise(delta.x);
    if (m_totalTouch0AbsDelta.y > FirstMoveDeadZone) VerticalDragAction.Raise(delta.y);
}

void InputControl::OnTutorialStep(bool inStep)
{
    if (inStep)
        SetInputBlockState(InputBlock::InTutorial);
    else
        StartCoroutine(ClearTutorialBlockAtEndOfFrame());
}

Engine::Routine InputControl::ClearTutorialBlockAtEndOfFrame()
{
    // Keeps the block for the rest of the frame in which the step ended.
    co_yield Engine::WaitForEndOfFrame{};
    const auto* director = FindTutorialStepDirector();
    // Asked again after the wait, because another step may have begun in the meantime and still
    // needs the flag.
    if (director && !director->InTutorialStep()) RemoveInputBlockState(InputBlock::InTutorial);
}
