#pragma once
// InputControl: single-finger drags of the level, measured in inches. Each frame of a drag it
// reports the sideways part (HorizontalDragAction) and the forward part (VerticalDragAction) of
// that frame's movement, once the touch's summed movement on that axis has passed
// FirstMoveDeadZone. It also holds the level's input blocks: while any InputBlock flag is set,
// no press, drag or release is reported (a press still records its position, so the first drag
// step after the block ends measures from there). The pointer is the first touch, or the mouse's
// left button while no finger is down. A scene singleton: stored when created, cleared when
// disabled. While a tutorial director exists it sets InTutorial for the length of each tutorial
// step.
#include "engine/Event.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/math/Vector2.h"
#include "level/input/InputBlock.h"

class InputControl : public Engine::Cloneable<InputControl, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(InputControl)

    InputControl() = default;
    // A copy takes the settings only.
    InputControl(const InputControl& other) : Cloneable(other), FirstMoveDeadZone(other.FirstMoveDeadZone) {}

    // Summed movement (inches) an axis needs in one touch before its drags are reported.
    float FirstMoveDeadZone = 0.05f;

    // Sideways / forward movement of this frame, inches.
    Engine::Event<float> HorizontalDragAction;
    Engine::Event<float> VerticalDragAction;
    Engine::Event<> OnTouchedDown;
    Engine::Event<> OnTouchedUp;

    // The stored instance, else one found in the scene; logs "Can not find InputControl instance"
    // and is empty when there is none.
    static Engine::Ref<InputControl> Instance();

    // Sets every bit of `type` when none of them is set; otherwise nothing changes.
    void SetInputBlockState(InputBlock type);
    // Clears every bit of `type` when any of them is set.
    void RemoveInputBlockState(InputBlock type);
    InputBlock InputBlockState() const { return inputBlockState; }
    bool IsInputBlocked() const { return inputBlockState != InputBlock{}; }

    // Screen pixels to inches: divided by the screen's dpi, or by 96 when it reports 1 or less.
    static Engine::Vector2 ToInches(Engine::Vector2 pixels);
    static float ToInches(float pixels);

    Engine::Vector2 PreviousPosition0() const { return m_previousPosition0; }
    Engine::Vector2 TotalTouch0Delta() const { return m_totalTouch0Delta; }
    Engine::Vector2 TotalTouch0AbsDelta() const { return m_totalTouch0AbsDelta; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Drag(Engine::Vector2 position);
    void OnTutorialStep(bool inStep);
    Engine::Routine ClearTutorialBlockAtEndOfFrame();

    Engine::Vector2 m_previousPosition0;
    Engine::Vector2 m_totalTouch0Delta;
    Engine::Vector2 m_totalTouch0AbsDelta;
    InputBlock inputBlockState{};
    Engine::Subscription tutorialSubscription;
};
