/*
 * Runs one timed flight of an icon across the display. InitFlyItem fixes both end points, draws
 * the swing sizes and starts the timer; Update then places the icon from that stored data until
 * the timer ends, tells the car and hands the object to Recycle. Awake has to come before
 * InitFlyItem, since it fetches the display whose cameras map the points and whose pool takes the
 * icon back.
 */
#include "level/weapons/LauncherEffectToPlayer.h"

#include "core/pools/ObjectPool.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/reflection/Type.h"
#include "engine/render/Camera.h"
#include "level/hud/GameGUIInstance.h"
#include "level/player/PlayerController.h"

ZANDREL_REFLECT(LauncherEffectToPlayer, Engine::MonoBehaviour)
{
    using C = LauncherEffectToPlayer;
    setting("flyDuration", &C::flyDuration);
    setting("moveXOffset", &C::moveXOffset);
    setting("moveYOffset", &C::moveYOffset);
    setting("moveXCurve", &C::moveXCurve);
    setting("moveYCurve", &C::moveYCurve);
}

LauncherEffectToPlayer::LauncherEffectToPlayer(const LauncherEffectToPlayer& o)
    : Cloneable(o), flyDuration(o.flyDuration), moveXOffset(o.moveXOffset), moveYOffset(o.moveYOffset),
      moveXCurve(o.moveXCurve), moveYCurve(o.moveYCurve)
{
}

void LauncherEffectToPlayer::Awake()
{
    guiInstance = GameGUIInstance::Instance();
    // Update writes this scale back on each frame of a flight, so a scale set from outside in
    // between does not last.
    preScale = transform().localScale();
}

Engine::Vector3 LauncherEffectToPlayer::DisplayPoint(const GameGUIInstance* gui, Engine::Vector3 world)
{
    if (!gui || !gui->gameCamera || !gui->uiCamera) return world;
    return gui->uiCamera->ViewportToWorldPoint(gui->gameCamera->WorldToViewportPoint(world));
}

void LauncherEffectToPlayer::InitFlyItem(const std::string& wingmanName, const Engine::Ref<Engine::Transform>& startTF)
{
    ownerWingmanName = wingmanName;
    xOffsetScale = Engine::Random::Range(moveXOffset.x, moveXOffset.y);
    yOffsetScale = Engine::Random::Range(moveYOffset.x, moveYOffset.y);
    const Engine::Vector3 start = startTF ? startTF->position() : transform().position();
    initPosation = prePosation = DisplayPoint(guiInstance.Get(), start);
    targetTF = nullptr;
    if (auto car = PlayerController::Find()) targetTF = car->wingmanEffectConfig.wingmanFlyToTF;
    // With no car or no fly-to node the flight ends where it began: the icon just swings by the
    // curves, yet still lasts flyDuration.
    targetPosition = targetTF ? DisplayPoint(guiInstance.Get(), targetTF->position()) : initPosation;
    flyTimer = Timer(flyDuration, false);
    flying = true;
}

void LauncherEffectToPlayer::Update()
{
    if (!flying) return;
    flyTimer.Update();
    if (flyTimer.IsEnd()) {
        flying = false;
        if (auto car = PlayerController::Find()) car->PlayWingmanFlyEndEffect(ownerWingmanName);
        Recycle();
        return;
    }
    // The share of the flight done: 0.5 s of 2 s gives 0.25. A duration of zero counts as
    // finished, which avoids a division by zero.
    const float f = flyDuration > 0.0f ? Engine::Mathf::Clamp01(flyTimer.Elapsed() / flyDuration) : 1.0f;
    const Engine::Vector3 p = Engine::Vector3::Lerp(initPosation, targetPosition, f);
    // A curve value of 0.5 with a drawn scale of 4 shifts the icon by 2 from the straight line, so
    // a curve should end at 0 for the icon to land on the target point.
    const Engine::Vector3 position(p.x + moveXCurve.Evaluate(f) * xOffsetScale, p.y + moveYCurve.Evaluate(f) * yOffsetScale,
                                   p.z);
    transform().SetPosition(position);
    transform().SetLocalScale(preScale);
    prePosation = position;
}

void LauncherEffectToPlayer::Recycle()
{
    const Engine::Ref<Engine::GameObject> self(&gameObject());
    if (guiInstance && guiInstance->pool)
        guiInstance->pool->SetFreeObject(self);
    else
        Engine::Object::Destroy(self);
}
