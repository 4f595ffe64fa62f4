/*
 * Moves an object along a cubic Bezier curve and finishes it on arrival. StartFly and the shorter
 * StartFlying both end in the StartFlying that takes a handle, which stores the path, callback and
 * container and starts the timer. Update then advances the flight each frame while enableFlying is
 * set.
 */
#include "ui/effects/ViewFlyItem.h"
#include "engine/reflection/Type.h"

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/motion/Bezier.h"

// Copies the settings but no flight state: a clone has no callback or container and stays still
// until a flight is started on it.
ViewFlyItem::ViewFlyItem(const ViewFlyItem& other)
    : Engine::Cloneable<ViewFlyItem, Engine::MonoBehaviour>(other), duration(other.duration),
      handleInRange(other.handleInRange), constValue(other.constValue), zValue(other.zValue),
      startPoint(other.startPoint), endPoint(other.endPoint), onlyDisable(other.onlyDisable),
      disableRandom(other.disableRandom), delayDisable(other.delayDisable)
{
}

void ViewFlyItem::StartFly()
{
    // Comes before the check, so the object is activated even when an end point is missing and no
    // flight starts.
    gameObject().SetActive(true);
    if (!startPoint || !endPoint) return;
    transform().SetPosition(startPoint->position());
    StartFlying({}, startPoint->position(), endPoint->position(), nullptr);
}

void ViewFlyItem::StartFlying(const Engine::Ref<IInstanceContainer>& owner, Engine::Vector3 srcPosition,
                              Engine::Vector3 destPosition, std::function<void()> action)
{
    // With the default range (-1, 1), x is drawn between -1 and 1; disableRandom fixes it at the
    // lower bound, -1.
    const float x = disableRandom ? handleInRange.x : Engine::Random::Range(handleInRange.x, handleInRange.y);
    StartFlying(owner, Engine::Vector3(x, constValue, zValue), srcPosition, destPosition, std::move(action));
}

void ViewFlyItem::StartFlying(const Engine::Ref<IInstanceContainer>& owner, Engine::Vector3 handleIn,
                              Engine::Vector3 srcPosition, Engine::Vector3 destPosition, std::function<void()> action)
{
    transform().SetPosition(srcPosition);
    startPosition = srcPosition;
    targetPosition = destPosition;
    enableFlying = true;
    // Starting again in mid-flight replaces the earlier callback without running it.
    CompleteAction = std::move(action);
    currentHandleIn = handleIn;
    container = owner;
    timer = Timer(duration, false);
}

void ViewFlyItem::Update()
{
    if (!enableFlying) return;
    timer.Update();
    // The handle is an offset from the start, and the second control point equals the target. On
    // one axis with start 0, handle 2 and target 10, t = 0.5 gives 0.75 + 3.75 + 1.25 = 5.75.
    transform().SetPosition(Engine::Bezier::Point(startPosition, startPosition + currentHandleIn, targetPosition,
                                                  targetPosition, timer.NormalizedTime()));
    if (!timer.IsEnd()) return;
    if (CompleteAction) {
        auto action = CompleteAction;
        action();
    }
    // A recycled or later disabled object can still receive Update, so this keeps it from landing
    // twice.
    enableFlying = false;
    if (container)
        container->Recycle(Engine::Ref<Engine::GameObject>(&gameObject()));
    else if (onlyDisable)
        StartCoroutine(DisableLater());
    else
        Engine::Object::Destroy(&gameObject());
}

Engine::Routine ViewFlyItem::DisableLater()
{
    co_yield Engine::WaitForSeconds(delayDisable);
    gameObject().SetActive(false);
}

ZANDREL_REFLECT(ViewFlyItem, Engine::MonoBehaviour)
{
    setting("duration", &ViewFlyItem::duration);
    setting("handleInRange", &ViewFlyItem::handleInRange);
    setting("constValue", &ViewFlyItem::constValue);
    setting("zValue", &ViewFlyItem::zValue);
    setting("startPoint", &ViewFlyItem::startPoint);
    setting("endPoint", &ViewFlyItem::endPoint);
    setting("onlyDisable", &ViewFlyItem::onlyDisable);
    setting("disableRandom", &ViewFlyItem::disableRandom);
    setting("delayDisable", &ViewFlyItem::delayDisable);
}
