/*
 * Moves one icon as a small state machine. StartFlyingFromUI2UI stores the end points and picks
 * the first state, and the frame callbacks then advance one shared timer until the icon arrives.
 * SetFlyState reloads that timer on entering the burst, the pause or the flight, so each phase can
 * use it as its own clock. Phase settings are read when a phase begins or while it runs, so a
 * caller fills them in before starting the icon.
 */
#include "ui/effects/UIFlyItem.h"

#include <cmath>

#include "databinding/IValueConverter.h"
#include "databinding/ValueConverterProvider.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/motion/Bezier.h"
#include "engine/reflection/Type.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "ui/effects/UIItemFlyManager.h"

namespace {
constexpr float PausedScale = 0.001f;
}

// Copies the settings only. State, timer, positions and CompleteAction keep their defaults, so a
// clone of an icon in mid-flight starts in None and carries no callback.
UIFlyItem::UIFlyItem(const UIFlyItem& other)
    : Engine::Cloneable<UIFlyItem, Engine::MonoBehaviour>(other), duration(other.duration),
      handleInRange(other.handleInRange), constValue(other.constValue), mainMenu(other.mainMenu),
      onlyDisable(other.onlyDisable), holdTime(other.holdTime), delayTime(other.delayTime),
      explosionCurve(other.explosionCurve), explosionForce(other.explosionForce), enableScale(other.enableScale),
      targetScale(other.targetScale), scaleOffset(other.scaleOffset), indexOffset(other.indexOffset),
      enableRotation(other.enableRotation), targetRotation(other.targetRotation), icon(other.icon),
      valueConverterName(other.valueConverterName)
{
}

void UIFlyItem::Awake()
{
    // Without a manager the icon goes unregistered but can still fly.
    if (auto manager = UIItemFlyManager::Instance())
        manager->RegisterFlyItem(Engine::Ref<Engine::GameObject>(&gameObject()));
}

// Setting the current state again does nothing, so the running timer is not restarted. On a real
// change the length of the phase is read here; changing duration once the flight has begun does
// not reload the timer.
void UIFlyItem::SetFlyState(FlyStateType value)
{
    if (value == flyState) return;
    flyState = value;
    switch (value) {
    case FlyStateType::Prepare:
        timer = Timer(holdTime, false);
        break;
    case FlyStateType::Delay:
        timer = Timer(delayTime, false);
        break;
    case FlyStateType::Flying:
        timer = Timer(duration, false);
        // Later icons of a group start smaller: with a scaleOffset of 0.1 per axis, indexOffset 2
        // gives a scale of 0.8. With enableScale the next StepFlight overwrites this with its own
        // blend, which starts at 1.
        transform().SetLocalScale(Engine::Vector3::one() - scaleOffset * indexOffset);
        break;
    case FlyStateType::None:
        break;
    }
}

void UIFlyItem::StartFlyingFromUI2UI(Engine::Vector3 srcPosition, Engine::Vector3 destPosition,
                                     const Engine::Ref<Engine::Canvas>& canvas, std::function<void()> action,
                                     bool enablePrepare)
{
    if (canvas) {
        const int32_t layer = canvas->gameObject().layer();
        for (Engine::Transform* child : transform().children()) child->gameObject().SetLayer(layer);
    }
    StartFlyingFromUI2UI(srcPosition, destPosition, std::move(action), enablePrepare);
}

void UIFlyItem::StartFlyingFromUI2UI(Engine::Vector3 srcPosition, Engine::Vector3 destPosition,
                                     std::function<void()> action, bool enablePrepare)
{
    if (enablePrepare) {
        SetFlyState(FlyStateType::Prepare);
        explosionSrcPos = srcPosition;
        // Only x and y of the random vector are used, so the burst is often shorter than
        // explosionForce. With a force of 100 and the direction (0.6, 0, 0.8), the icon moves 60
        // units.
        const Engine::Vector3 r = Engine::Random::onUnitSphere() * explosionForce;
        explosionTargetPos = srcPosition + transform().TransformDirection(Engine::Vector3(r.x, r.y, 0.0f));
        // Turning the offset by the icon's rotation can give it depth; restoring z keeps the burst
        // at the depth of the start point.
        explosionTargetPos.z = srcPosition.z;
    } else {
        SetFlyState(FlyStateType::Flying);
    }
    transform().SetPosition(srcPosition);
    // Used as it stands when there is no burst; otherwise StepBurst replaces it with the point
    // where the burst ended.
    startPosition = srcPosition;
    targetPosition = destPosition;
    enableFlying = true;
    CompleteAction = std::move(action);
    // The handle is an offset from startPosition, not a point, so it stays valid when the burst
    // moves the start. Its random x gives icons with equal end points different arcs.
    currentHandleIn = Engine::Vector3(Engine::Random::Range(handleInRange.x, handleInRange.y), constValue, 0.0f);
}

// Sets the sprite through reflection, because the converter needs the declared type of the
// property to know what to produce. A missing icon or property leaves everything unchanged.
void UIFlyItem::SetIcon(const std::string& iconName)
{
    if (!icon) return;
    const Engine::PropertyInfo* sprite = Engine::Type::Of<Engine::Image>().FindProperty("sprite");
    if (!sprite) return;
    auto converter = Corvane::DataBinding::ValueConverterProvider::Instance().GetValueConverter(valueConverterName);
    try {
        sprite->SetValue(*icon, converter->Convert(Engine::Value(iconName), &sprite->DeclaredType()));
    } catch (const std::exception&) {
        icon->SetSprite(nullptr); // not a sprite: none is shown
    }
}

void UIFlyItem::FixedUpdate()
{
    if (flyState != FlyStateType::Prepare) return;
    // A fixed step is fixedDeltaTime of game time, which is fixedDeltaTime / timeScale of real time.
    const float scale = Engine::Time::timeScale();
    const float step = Engine::Time::fixedDeltaTime();
    // A step of 0.02 at time scale 0.5 counts as 0.04 real seconds. A scale of 0 or less skips the
    // division.
    StepBurst(mainMenu || scale <= 0.0f ? step : step / scale);
}

void UIFlyItem::Update()
{
    const float dt = mainMenu ? Engine::Time::deltaTime() : Engine::Time::unscaledDeltaTime();
    switch (flyState) {
    case FlyStateType::Prepare:
        // Fixed steps follow game time and cannot carry the burst while it stands still, so the
        // frame update takes over.
        if (std::fabs(Engine::Time::timeScale()) < PausedScale) StepBurst(dt);
        break;
    case FlyStateType::Delay:
        // The pause counts from the frame after the one its burst ended in, so that icons with
        // pauses of 0, s, 2s ... leave exactly s apart.
        if (timer.Exceed(delayTime))
            SetFlyState(FlyStateType::Flying);
        else
            timer.Update(Engine::Time::unscaledDeltaTime());
        break;
    case FlyStateType::Flying:
        StepFlight(dt);
        break;
    case FlyStateType::None:
        break;
    }
}

void UIFlyItem::StepBurst(float dt)
{
    timer.Update(dt);
    // The blend is unclamped, so a curve value of 1.2 overshoots the target point by a fifth of
    // the way.
    const float k = explosionCurve.Evaluate(timer.NormalizedTime());
    transform().SetPosition(Engine::Vector3::LerpUnclamped(explosionSrcPos, explosionTargetPos, k));
    if (timer.IsEnd()) {
        // The flight begins where the burst really ended, even if the curve does not finish at 1,
        // so the icon does not jump.
        startPosition = transform().position();
        SetFlyState(FlyStateType::Delay);
    }
}

void UIFlyItem::StepFlight(float dt)
{
    timer.Update(dt);
    const float t = timer.NormalizedTime();
    transform().SetPosition(
        Engine::Bezier::Point(startPosition, startPosition + currentHandleIn, targetPosition, targetPosition, t));
    if (enableScale) transform().SetLocalScale(Engine::Vector3::Lerp(Engine::Vector3::one(), targetScale, t));
    // Turns from the current rotation, not from the one at take-off, so the turn runs ahead of t.
    // Steps at t = 0.5 and then 0.75 leave an eighth of the angle, not a quarter.
    if (enableRotation)
        transform().SetLocalRotation(Engine::Quaternion::Slerp(transform().localRotation(), targetRotation, t));
    if (!timer.IsEnd()) return;
    if (CompleteAction) {
        auto action = CompleteAction; // the action may start another flight
        action();
    }
    enableFlying = false;
    if (onlyDisable)
        gameObject().SetActive(false);
    else
        Engine::Object::Destroy(&gameObject());
    // Leaving Flying also matters for reuse: SetFlyState ignores an unchanged state, so a later
    // flight without a burst would otherwise get no fresh timer.
    SetFlyState(FlyStateType::None);
}

// These are the same fields that the copy constructor copies; a new setting belongs in both
// places.
ZANDREL_REFLECT(UIFlyItem, Engine::MonoBehaviour)
{
    setting("duration", &UIFlyItem::duration);
    setting("handleInRange", &UIFlyItem::handleInRange);
    setting("constValue", &UIFlyItem::constValue);
    setting("mainMenu", &UIFlyItem::mainMenu);
    setting("onlyDisable", &UIFlyItem::onlyDisable);
    setting("holdTime", &UIFlyItem::holdTime);
    setting("delayTime", &UIFlyItem::delayTime);
    setting("explosionCurve", &UIFlyItem::explosionCurve);
    setting("explosionForce", &UIFlyItem::explosionForce);
    setting("enableScale", &UIFlyItem::enableScale);
    setting("targetScale", &UIFlyItem::targetScale);
    setting("scaleOffset", &UIFlyItem::scaleOffset);
    setting("indexOffset", &UIFlyItem::indexOffset);
    setting("enableRotation", &UIFlyItem::enableRotation);
    setting("targetRotation", &UIFlyItem::targetRotation);
    setting("icon", &UIFlyItem::icon);
    setting("valueConverterName", &UIFlyItem::valueConverterName);
}
