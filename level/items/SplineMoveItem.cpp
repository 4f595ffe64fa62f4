/*
 * Carries an object along a timed path to a HUD target and reports how the flight ended.
 * SetupPosition fixes the end points and picks the screen-space or the straight path, StartMove
 * arms the timer, and LateUpdate then takes each frame's position from WorldPoint until the time
 * is up. Finish, DisableMove and OnDisable can each end a flight; they empty MoveOver before
 * calling it, so one callback cannot run twice.
 */
#include "level/items/SplineMoveItem.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/reflection/Type.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "level/flow/LevelStateMachine.h"
#include "level/hud/GameGUIInstance.h"
#include "level/items/GameElementSplineMove.h"

#include <utility>

ZANDREL_REFLECT(SplineMoveItem, Engine::MonoBehaviour) {}

namespace {
Engine::Camera* UICamera()
{
    auto gui = GameGUIInstance::Instance();
    return gui && gui->uiCamera ? gui->uiCamera.Get() : nullptr;
}
} // namespace

void SplineMoveItem::SetupPosition(Engine::Vector3 first, Engine::Vector3 last)
{
    Engine::Camera* ui = UICamera();
    Engine::Camera* trail = owner && owner->trailCamera ? owner->trailCamera.Get() : nullptr;
    startWorld = first;
    targetWorld = last;
    if (ui) {
        targetScreenPosition = ui->WorldToScreenPoint(last);
        targetScreenPosition.z = 0.0f;
    }
    if (!moveInFxCamera) {
        // A coin also needs the main camera, to turn its world start into a screen point; a
        // HUD-space flight starts from one and does without.
        screenSpace = ui && trail && mainCamera;
        if (mainCamera) {
            startPosition = mainCamera->WorldToScreenPoint(first);
            startPosition.z = 0.0f;
        }
        // Finish leaves the component disabled, so a reused coin must be switched on again to get
        // LateUpdate.
        SetEnabled(true);
        return;
    }
    screenSpace = ui && trail;
    if (owner && owner->fxParent) transform().SetParent(owner->fxParent.Get(), false);
    startPosition = Engine::Vector3(first.x, first.y, 0.0f);
    const Engine::Vector3 at =
        screenSpace ? trail->ScreenToWorldPoint(startPosition) + owner->screenPositionOffset : first;
    transform().SetPosition(at);
    transform().SetRotation(Engine::Quaternion::identity());
    transform().SetLocalScale(Engine::Vector3::zero());
    gameObject().SetActive(true);
    if (auto particles = gameObject().GetComponent<Engine::ParticleSystem>()) particles->Play();
}

void SplineMoveItem::StartMove()
{
    startMove = true;
    lerpTimer = 0.0f;
}

void SplineMoveItem::DisableMove()
{
    if (auto over = std::exchange(MoveOver, nullptr)) over();
    startMove = false;
}

Engine::Vector3 SplineMoveItem::WorldPoint(float t) const
{
    Engine::Camera* trail = owner && owner->trailCamera ? owner->trailCamera.Get() : nullptr;
    if (!screenSpace || !trail || !owner) return Engine::Vector3::Lerp(startWorld, targetWorld, t);
    const Engine::Vector3 bend = Engine::Vector3::Slerp(startPosition, targetScreenPosition, t);
    // Replaces the x of the spherical interpolation. With a curve worth 0.8 at t = 0.4, a flight
    // from x = 100 to x = 600 is already at 500.
    const float x = Engine::Mathf::Lerp(startPosition.x, targetScreenPosition.x, xAxisCurve.Evaluate(t));
    return trail->ScreenToWorldPoint(Engine::Vector3(x, bend.y, bend.z)) + owner->screenPositionOffset;
}

void SplineMoveItem::LateUpdate()
{
    if (!startMove) return;
    if (auto machine = LevelStateMachine::GetInstance())
        if (machine->IsPaused()) return;
    const bool realTime = owner && owner->ignoreTimeScale;
    lerpTimer += realTime ? Engine::Time::unscaledDeltaTime() : Engine::Time::deltaTime();
    const float lerpTime = owner ? owner->lerpTime : 0.0f;
    // A lerpTime of zero, or no mover, puts the object straight on its target and avoids the
    // division.
    const float t = lerpTime > 0.0f ? Engine::Mathf::Clamp01(lerpTimer / lerpTime) : 1.0f;
    if (!moveInFxCamera && owner)
        transform().SetLocalScale(Engine::Vector3::Lerp(owner->startScale, owner->targetScale, t));
    transform().SetPosition(WorldPoint(t));
    if (lerpTimer > lerpTime) Finish();
}

void SplineMoveItem::Finish()
{
    auto over = std::exchange(MoveOver, nullptr);
    // Cleared before the callback runs: if that disables this object, OnDisable returns at once
    // and the mover is not told twice.
    startMove = false;
    lerpTimer = 0.0f;
    // The callback may destroy this object; this reference tells whether its members may still be
    // touched.
    const Engine::Ref<SplineMoveItem> self(this);
    if (over) over();
    if (!self) return;
    if (owner) owner->OnSplineMoveOver(!moveInFxCamera);
    transform().SetLocalScale(Engine::Vector3::one());
    SetEnabled(false);
}

void SplineMoveItem::OnDisable()
{
    // A coin taken back during its flight (the road's clean-up) ends its flight: its recycle finds
    // it already gone, and the count of coin flights goes down.
    if (!startMove) return;
    startMove = false;
    lerpTimer = 0.0f;
    auto over = std::exchange(MoveOver, nullptr);
    // A HUD-space flight cut short drops its callback and tells the mover nothing.
    if (moveInFxCamera) return;
    if (owner) owner->OnSplineMoveOver(true);
    if (over) over();
}
