#pragma once
// JoystickBinder: an on-screen joystick. A press on its area starts a drag; the knob (moveItem)
// follows the finger up to maxMoveDistance from its rest, and the axis (InputAxis, length 0..1
// between minMovement and maxMovement pixels of drag, zero below minMovement) is written through
// its binding every frame while the pointer is down. After the release the knob glides home over
// resumeTime and, 0.1 s later, PointerDown goes false. The values reach the data context through
// one-way-to-source bindings to the configured paths (the position and delta paths are optional).
// Follows GameInput.EnableInput: while it is off the axis stays zero. GameInput's
// CancelJoysticker drops the drag at once.
#include "core/tasks/Timer.h"
#include "databinding/binders/BinderBase.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/reflection/Enum.h"
#include "engine/ui/EventSystem.h"

#include <cstdint>
#include <memory>
#include <string>

class HoldClickButton;

namespace Engine {
class Camera;
class Graphic;
class RectTransform;
} // namespace Engine

class JoystickBinder : public Engine::Cloneable<JoystickBinder, Corvane::DataBinding::BinderBase>,
                       public Engine::IPointerDownHandler,
                       public Engine::IDragHandler,
                       public Engine::IPointerUpHandler,
                       public Engine::IPointerClickHandler {
public:
    ZANDREL_OBJECT(JoystickBinder)
    ZANDREL_NESTED_ENUM(AxisOption, int32_t, (Both, 0)(Horizontal, 1)(Vertical, 2))

    // How long after a release PointerDown stays true (game seconds).
    static constexpr float ReleaseDelay = 0.1f;

    JoystickBinder() = default;
    // A copy takes the settings only.
    JoystickBinder(const JoystickBinder& other);

    // Settings: the source paths (the last three may be empty).
    std::string inputAxisPath;
    std::string pointerDownFlagPath;
    std::string pointDownPositionPath;
    std::string currentPositionPath;
    std::string moveDeltaPath;
    AxisOption axisOption = AxisOption::Both;
    // Drag length (pixels) for a zero and for a full axis.
    float minMovement = 0.0f;
    float maxMovement = 1.0f;
    Engine::Ref<Engine::Camera> guiCamera;
    // The knob and the base.
    Engine::Ref<Engine::RectTransform> moveItem;
    Engine::Ref<Engine::RectTransform> bgItem;
    // Knob travel (pixels).
    float maxMoveDistance = 0.0f;
    // Knob return time (game seconds).
    float resumeTime = 0.0f;
    Engine::Ref<HoldClickButton> clickButton;
    Engine::Ref<Engine::Graphic> normalInputArea;
    Engine::Ref<Engine::Graphic> fixedInputArea;

    // ---- published values ----
    Engine::Vector2 InputAxis() const { return inputAxis; }
    // Stored only; the axis binding pushes it every frame while the pointer is down.
    void SetInputAxis(Engine::Vector2 value);
    bool PointerDown() const { return pointerDown; }
    // A changed value is stored and pushed to its source (the three positions: when their path is set).
    void SetPointerDown(bool value);
    Engine::Vector2 PointDownPosition() const { return pointDownPosition; }
    void SetPointDownPosition(Engine::Vector2 value);
    Engine::Vector2 CurrentPosition() const { return currentPosition; }
    void SetCurrentPosition(Engine::Vector2 value);
    Engine::Vector2 MoveDelta() const { return moveDelta; }
    void SetMoveDelta(Engine::Vector2 value);

    // Drops the drag: zero axis, base back home, knob at rest, pointer up.
    void CancelInput();

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;
    void OnPointerClick(Engine::PointerEventData& eventData) override;

    // ---- state ----
    Engine::Vector2 startPosition;
    Engine::Vector2 previousPosition;
    Engine::Vector2 indicatorPosition;
    Engine::Vector2 bgPosition;
    Engine::Vector2 bgOriginalPosition;
    Engine::Vector2 minAnchoredPosition;
    Timer timer;
    bool enableResume = false;
    int32_t currentFingerID = 0;
    bool init = false;

protected:
    void Start() override;
    void Update() override;
    void CreateBindings() override;

private:
    Engine::Routine EndRoutine();
    void StartEnd();
    // Zeroes the axis the option leaves out.
    Engine::Vector2 Constrain(Engine::Vector2 v) const;
    void ShowBase();

    Engine::Vector2 inputAxis;
    bool pointerDown = false;
    Engine::Vector2 pointDownPosition;
    Engine::Vector2 currentPosition;
    Engine::Vector2 moveDelta;

    std::shared_ptr<Corvane::DataBinding::Binding> inputAxisBinding;
    std::shared_ptr<Corvane::DataBinding::Binding> pointerDownBinding;
    std::shared_ptr<Corvane::DataBinding::Binding> pointDownPositionBinding;
    std::shared_ptr<Corvane::DataBinding::Binding> currentPositionBinding;
    std::shared_ptr<Corvane::DataBinding::Binding> moveDeltaBinding;
    Engine::Subscription cancelSubscription;
};
