#pragma once
// UIFlyItem: one flying reward icon, in three phases:
//   Prepare  the burst: from the start point out to a random point explosionForce away, eased by
//            explosionCurve over holdTime; stepped in every fixed step and, while the time scale is
//            (within 0.001 of) 0, in every frame too;
//   Delay    a pause of delayTime seconds of real time;
//   Flying   along a cubic Bezier curve to the target over duration (first handle at
//            start + currentHandleIn, second handle at the target), optionally scaling to
//            targetScale and turning to targetRotation; on arrival CompleteAction runs once and the
//            icon is deactivated (onlyDisable) or destroyed.
// Burst and flight advance by game time with mainMenu, by real time otherwise. Every icon
// registers its object with UIItemFlyManager when it is created.
#include <functional>
#include <string>

#include "core/tasks/Timer.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/Enum.h"

namespace Engine {
class Canvas;
class Image;
} // namespace Engine

class UIFlyItem : public Engine::Cloneable<UIFlyItem, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(UIFlyItem)
    ZANDREL_NESTED_ENUM(FlyStateType, int32_t, (None, 0)(Prepare, 1)(Flying, 2)(Delay, 3))

    UIFlyItem() = default;
    UIFlyItem(const UIFlyItem& other);

    float duration = 0.0f;
    Engine::Vector2 handleInRange = Engine::Vector2(-1.0f, 1.0f);
    float constValue = 0.0f;
    bool mainMenu = false;
    bool onlyDisable = false;
    float holdTime = 0.0f;
    float delayTime = 0.0f;
    Engine::AnimationCurve explosionCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float explosionForce = 0.0f;
    bool enableScale = false;
    Engine::Vector3 targetScale = Engine::Vector3::one();
    Engine::Vector3 scaleOffset;
    float indexOffset = 0.0f;
    bool enableRotation = false;
    Engine::Quaternion targetRotation = Engine::Quaternion::identity();
    Engine::Ref<Engine::Image> icon;
    std::string valueConverterName;

    std::function<void()> CompleteAction;
    bool enableFlying = false;
    Timer timer;
    Engine::Vector3 startPosition;
    Engine::Vector3 targetPosition;
    Engine::Vector3 currentHandleIn;
    Engine::Vector3 explosionSrcPos;
    Engine::Vector3 explosionTargetPos;

    FlyStateType FlyState() const { return flyState; }
    void SetFlyState(FlyStateType value);

    // With a canvas, every direct child of the icon takes the canvas object's layer first.
    void StartFlyingFromUI2UI(Engine::Vector3 srcPosition, Engine::Vector3 destPosition,
                              const Engine::Ref<Engine::Canvas>& canvas, std::function<void()> action,
                              bool enablePrepare);
    void StartFlyingFromUI2UI(Engine::Vector3 srcPosition, Engine::Vector3 destPosition, std::function<void()> action,
                              bool enablePrepare);
    // Shows the sprite that the converter named valueConverterName makes of the name.
    void SetIcon(const std::string& iconName);

protected:
    void Awake() override;
    void FixedUpdate() override;
    void Update() override;

private:
    void StepBurst(float dt);
    void StepFlight(float dt);
    FlyStateType flyState = FlyStateType::None;
};
