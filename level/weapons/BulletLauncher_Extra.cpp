/*
 * Moves a wingman body in two alternating ways: a tween flies it in and out, and a per-frame
 * follow step trails the mount in between. enableFollow is the switch between them, and moveTween
 * is the one handle for both flights, so each new flight first kills the previous one. The
 * shooting side shares showFlyEffect, which lets one icon go out per shot and is cleared again by
 * Fire. The variants run the base step first and then add their own reward or beam, so an override
 * must keep its base call.
 */
#include "level/weapons/BulletLauncher_Extra.h"

#include "core/pools/ObjectPool.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/reflection/Type.h"
#include "level/flow/LevelController.h"
#include "level/hud/GameGUIInstance.h"
#include "level/items/BaseEffect.h"
#include "level/items/ItemEffectManager.h"
#include "level/items/ItemEffects.h"
#include "level/player/PlayerController.h"
#include "level/weapons/BulletBase.h"
#include "level/weapons/LauncherEffectToPlayer.h"
#include "level/weapons/WeaponPool.h"

ZANDREL_REFLECT(BulletLauncher_Extra, BulletLauncher)
{
    using C = BulletLauncher_Extra;
    setting("nodePivot", &C::nodePivot);
    setting("enterCurve", &C::enterCurve);
    setting("exitCurve", &C::exitCurve);
    setting("startPoint", &C::startPoint);
    setting("enterDuration", &C::enterDuration);
    setting("horizontalMoveSpeed", &C::horizontalMoveSpeed);
    setting("forwardMoveSpeed", &C::forwardMoveSpeed);
    setting("verticalMoveSpeed", &C::verticalMoveSpeed);
    setting("turnSpeed", &C::turnSpeed);
    setting("rollSpeed", &C::rollSpeed);
    setting("smoothTurnTime", &C::smoothTurnTime);
    setting("flyEffect", &C::flyEffect);
    setting("endEffetName", &C::endEffetName);
    setting("startFlyTF", &C::startFlyTF);
    prop("enableFollow", &C::enableFollow);
}

ZANDREL_REFLECT(BulletLauncher_ExtraEffect, BulletLauncher_Extra)
{
    using C = BulletLauncher_ExtraEffect;
    setting("effectType", &C::effectType);
    setting("overrideEffectDuration", &C::overrideEffectDuration);
    setting("effectDuration", &C::effectDuration);
    setting("removeEffectOnLauncherEnd", &C::removeEffectOnLauncherEnd);
}

ZANDREL_REFLECT(BulletLauncher_ExtraRecorveryHp, BulletLauncher_Extra)
{
    setting("recorveryValue", &BulletLauncher_ExtraRecorveryHp::recorveryValue);
}

ZANDREL_REFLECT(BulletLauncher_ExtraTraceMissle, BulletLauncher_ExtraRecorveryHp) {}

ZANDREL_REFLECT(BulletLauncher_ExtraSectorLaser, BulletLauncher_Extra)
{
    using C = BulletLauncher_ExtraSectorLaser;
    setting("sectorRange", &C::sectorRange);
    setting("rakeDuration", &C::rakeDuration);
    setting("laserTF", &C::laserTF);
    setting("laserAnimator", &C::laserAnimator);
    setting("showHideLaserRemainTime", &C::showHideLaserRemainTime);
}

namespace {
// The unit direction `from` turned toward `to` by the share t of the angle between them.
Engine::Vector3 TurnToward(Engine::Vector3 from, Engine::Vector3 to, float t)
{
    // FromToRotation gives the whole turn, and the Slerp from identity takes the share t of it:
    // directions 40 degrees apart with t = 0.25 turn by 10 degrees.
    const Engine::Quaternion full = Engine::Quaternion::FromToRotation(from, to);
    return Engine::Quaternion::Slerp(Engine::Quaternion::identity(), full, t) * from;
}
} // namespace

// ---- wingman ----

BulletLauncher_Extra::BulletLauncher_Extra(const BulletLauncher_Extra& o)
    : Cloneable(o), nodePivot(o.nodePivot), enterCurve(o.enterCurve), exitCurve(o.exitCurve), startPoint(o.startPoint),
      enterDuration(o.enterDuration), horizontalMoveSpeed(o.horizontalMoveSpeed), forwardMoveSpeed(o.forwardMoveSpeed),
      verticalMoveSpeed(o.verticalMoveSpeed), turnSpeed(o.turnSpeed), rollSpeed(o.rollSpeed),
      smoothTurnTime(o.smoothTurnTime), flyEffect(o.flyEffect), endEffetName(o.endEffetName), startFlyTF(o.startFlyTF)
{
}

// The icon's flight time is read once here; without a flyEffect it stays 0 and UpdateLauncher
// sends nothing.
void BulletLauncher_Extra::Awake()
{
    BulletLauncher::Awake();
    if (flyEffect) effectFlyDuration = flyEffect->flyDuration;
}

void BulletLauncher_Extra::OnDestroy()
{
    // The completion callbacks capture this as a plain pointer, so a tween that outlived the
    // launcher would call into a destroyed object.
    moveTween.Kill();
    BulletLauncher::OnDestroy();
}

// Flights, follow and the icon's fallback start go through this choice, so a launcher without a
// nodePivot moves as a whole.
Engine::Transform& BulletLauncher_Extra::Body()
{
    return nodePivot ? *nodePivot : transform();
}

void BulletLauncher_Extra::InitLauncher(const Engine::Ref<IBulletLauncherOwner>& launcherOwner,
                                        std::shared_ptr<WeaponInternalAbility> abilityData)
{
    BulletLauncher::InitLauncher(launcherOwner, std::move(abilityData));
    // Follow must stay off during the flight in, or it would pull the body to the mount while the
    // tween is also moving it.
    enableFollow = false;
    // A launcher mounted again during its flight out still has that tween running; its completion
    // would return the launcher to the pool while in use.
    moveTween.Kill();
    Engine::Transform& body = Body();
    body.SetLocalPosition(startPoint);
    // The target is local zero, the origin of the body's parent. With the defaults the body covers
    // 3 units in 2 seconds.
    moveTween = Engine::Tween::LocalMove(body, Engine::Vector3::zero(), enterDuration);
    // A curve without keys is not applied, which leaves the tween its own easing.
    if (enterCurve.length() > 0) moveTween.SetEase(enterCurve);
    const Engine::Ref<Engine::Transform> bodyRef(&body);
    moveTween.OnComplete([this, bodyRef] {
        // The flight in is over, so Follow takes the body from the next update on. The body is
        // moved under the wingman node only if the level, the node and the body still exist.
        enableFollow = true;
        if (auto level = LevelController::Instance(); level && level->wingmanGroupNode && bodyRef)
            bodyRef->SetParent(&level->wingmanGroupNode->transform(), true);
    });
    showFlyEffect = false;
}

// Unmounting is not finished when this returns: the launcher goes back to the pool only when the
// flight out completes.
void BulletLauncher_Extra::UnEnableLauncher()
{
    enableFollow = false;
    // This has to come before the flight out, during which updates may still run; UpdateLauncher
    // also tests stopShooting before it sends an icon.
    SetStopShooting(true);
    moveTween.Kill();
    Engine::Transform& body = Body();
    // startPoint is local to the mount, so the body has to leave the wingman node before the tween
    // reads its local position.
    if (auto mount = PivortTransform()) body.SetParent(mount, true);
    // The flight out takes enterDuration as well; only the easing curve differs.
    moveTween = Engine::Tween::LocalMove(body, startPoint, enterDuration);
    if (exitCurve.length() > 0) moveTween.SetEase(exitCurve);
    moveTween.OnComplete([this] {
        // The body may be a child of the launcher, which goes back with it.
        if (nodePivot && nodePivot.Get() != &transform()) nodePivot->SetParent(&transform(), true);
        // Pooling comes last, after a separate nodePivot is back under the launcher; otherwise the
        // body would be left behind on the mount.
        BulletLauncher::UnEnableLauncher();
    });
}

void BulletLauncher_Extra::Fire()
{
    PlayShotFeedback();
    auto level = LevelController::Instance();
    for (const auto& pivot : ValidBulletShootPivotConfig()) {
        // A pivot lacking a template or a transform is passed over, and the other pivots still
        // shoot.
        if (!pivot.bulletTemplate || !pivot.shootPivort) continue;
        auto bullet = WeaponPool::Take(pivot.bulletTemplate);
        if (!bullet) continue;
        if (level && level->wingmanGroupNode) bullet->transform().SetParent(&level->wingmanGroupNode->transform(), true);
        // The world pose is written after the parent is set, so the bullet starts exactly at the
        // pivot wherever the wingman node is.
        bullet->transform().SetPositionAndRotation(pivot.shootPivort->position(), pivot.shootPivort->rotation());
        if (auto base = bullet->GetComponent<BulletBase>()) base->InitBullet(owner, damageArgs, this);
    }
    // Allows the icon for the next shot.
    showFlyEffect = false;
}

void BulletLauncher_Extra::UpdateLauncher()
{
    // With a flight time of 0.5 the icon leaves in the first update where timer is 0.5 or less;
    // showFlyEffect then blocks the following frames until Fire clears it.
    if (flyEffect && !showFlyEffect && timer <= effectFlyDuration && !stopShooting) SendIcon();
    Follow();
}

void BulletLauncher_Extra::SendIcon()
{
    // Set before an icon is obtained, so a failed attempt is not repeated every frame.
    showFlyEffect = true;
    auto gui = GameGUIInstance::Instance();
    Engine::Ref<Engine::GameObject> icon;
    // Without a GUI or its pool the icon is instantiated instead, so it can still appear.
    if (gui && gui->pool)
        icon = gui->pool->GetFreeObject(Engine::Ref<Engine::GameObject>(&flyEffect->gameObject()));
    else
        icon = Engine::Object::Instantiate(Engine::Ref<Engine::GameObject>(&flyEffect->gameObject()));
    if (!icon) return;
    if (gui && gui->uiDynamicGroup) icon->transform().SetParent(gui->uiDynamicGroup, true);
    // The same fallback serves the start point here and the transform given to InitFlyItem below:
    // startFlyTF, or else the body.
    const Engine::Vector3 start = startFlyTF ? startFlyTF->position() : Body().position();
    icon->transform().SetPosition(LauncherEffectToPlayer::DisplayPoint(gui.Get(), start));
    icon->SetActive(true);
    if (auto fly = icon->GetComponent<LauncherEffectToPlayer>())
        fly->InitFlyItem(endEffetName, startFlyTF ? startFlyTF : Engine::Ref<Engine::Transform>(&Body()));
}

void BulletLauncher_Extra::Follow()
{
    const auto mount = PivortTransform();
    // Until the flight in has completed, or without a mount, the body is left where it is.
    if (!mount || !enableFollow) return;
    const float dt = Engine::Time::deltaTime();
    currentTurnAmount = Engine::Mathf::SmoothDamp(currentTurnAmount, 1.0f, turnSpeedVelocityChange, smoothTurnTime);
    Engine::Transform& body = Body();
    const Engine::Vector3 at = body.position();
    const Engine::Vector3 to = mount->position();
    // Each axis closes its own share of the gap per frame. At dt = 0.02 a speed of 10 closes 20
    // percent, so a sideways gap of 1 becomes 0.8, then 0.64; the forward default of 100 reaches a
    // full share at dt = 0.01 already.
    body.SetPosition(Engine::Vector3(Engine::Mathf::Lerp(at.x, to.x, dt * horizontalMoveSpeed),
                                     Engine::Mathf::Lerp(at.y, to.y, dt * verticalMoveSpeed),
                                     Engine::Mathf::Lerp(at.z, to.z, dt * forwardMoveSpeed)));
    // rollUp is kept between frames and eases back to upright; a rollSpeed of zero or less makes
    // it upright at once.
    if (rollSpeed > 0.0f)
        rollUp = TurnToward(rollUp, Engine::Vector3::up(), rollSpeed * dt);
    else
        rollUp = Engine::Vector3::up();
    // The heading is fixed to world +z, so the mount's own rotation has no effect on the body;
    // only the roll comes from rollUp.
    const Engine::Quaternion wanted = Engine::Quaternion::LookRotation(Engine::Vector3(0.0f, 0.0f, 1.0f), rollUp);
    // With turnSpeed and currentTurnAmount at 1 and dt = 0.02, the body turns 2 percent of the
    // remaining way per frame.
    body.SetRotation(Engine::Quaternion::Lerp(body.rotation(), wanted, turnSpeed * currentTurnAmount * dt));
}

// ---- rewards ----

BulletLauncher_ExtraEffect::BulletLauncher_ExtraEffect() = default;
// The copy constructor and the destructor are defaulted here, where BaseEffect is a complete type;
// the header only forward-declares it.
BulletLauncher_ExtraEffect::BulletLauncher_ExtraEffect(const BulletLauncher_ExtraEffect&) = default;
BulletLauncher_ExtraEffect::~BulletLauncher_ExtraEffect() = default;

void BulletLauncher_ExtraEffect::Fire()
{
    BulletLauncher_Extra::Fire();
    auto car = PlayerController::Find();
    // Without a car or its effect manager the volley has still been shot; only the reward is
    // dropped.
    if (!car || !car->playerEffectManager) return;
    // The handle is kept for the duration override and for the sprint check on unmounting.
    effect = car->playerEffectManager->AddEffect(effectType, EffectDisplayType::Wingman, false);
    if (effect && overrideEffectDuration) effect->ModifyDuration(effectDuration);
}

void BulletLauncher_ExtraEffect::UnEnableLauncher()
{
    // This only starts the flight out, so the effect below ends right away and not when the
    // wingman has left.
    BulletLauncher_Extra::UnEnableLauncher();
    if (!removeEffectOnLauncherEnd) return;
    auto car = PlayerController::Find();
    if (effect && effect.As<SprintEffect>()) {
        // A sprint ends smoothly: one more second.
        effect->SetCurrentTimer(1.0f);
    } else if (car && car->playerEffectManager) {
        // Removal goes by effectType, so it does not depend on the stored handle.
        car->playerEffectManager->RemoveEffect(effectType);
    }
    // Dropped so that a later unmount cannot act on the effect of an earlier mount.
    effect = nullptr;
}

void BulletLauncher_ExtraRecorveryHp::Fire()
{
    BulletLauncher_Extra::Fire();
    // The HP is added once per Fire, not per bullet: with a value of 10 and three pivots, a car at
    // 40 is set to 50.
    if (auto car = PlayerController::Find()) car->SetHP(car->HP() + recorveryValue);
}

// ---- sector laser ----

BulletLauncher_ExtraSectorLaser::BulletLauncher_ExtraSectorLaser() = default;
BulletLauncher_ExtraSectorLaser::BulletLauncher_ExtraSectorLaser(const BulletLauncher_ExtraSectorLaser&) = default;
BulletLauncher_ExtraSectorLaser::~BulletLauncher_ExtraSectorLaser() = default;

void BulletLauncher_ExtraSectorLaser::Awake()
{
    BulletLauncher_Extra::Awake();
    laserTimer = Timer(rakeDuration, false);
    // The speed of one crossing over the full rakeDuration: from -30 to 30 degrees in 1 second is
    // 60 degrees per second. A duration of zero or less gives 0 and avoids the division.
    rotateSpeed = rakeDuration > 0.0f ? (sectorRange.y - sectorRange.x) / rakeDuration : 0.0f;
}

void BulletLauncher_ExtraSectorLaser::Fire()
{
    BulletLauncher_Extra::Fire();
    enableLaser = true;
    revertRotate = false;
    hidden = false;
    if (laserTF) {
        laserTF->SetLocalRotation(Engine::Quaternion::AngleAxis(sectorRange.x, Engine::Vector3::up()));
        laserTF->gameObject().SetActive(true);
    }
    laserTimer.Reset();
    // There and back must fit into one rakeDuration, hence the double speed: 120 degrees per
    // second crosses the 60 degrees in the first half second and returns in the second.
    validRotateSpeed = 2.0f * rotateSpeed;
    if (laserAnimator && laserAnimator->GetBool(HideParameter)) laserAnimator->SetBool(HideParameter, false);
}

void BulletLauncher_ExtraSectorLaser::UpdateLauncher()
{
    BulletLauncher_Extra::UpdateLauncher();
    if (!enableLaser) return;
    const float dt = Engine::Time::deltaTime();
    laserTimer.Update();
    // With the defaults the hide animation starts once more than 0.7 of the 1 second has passed,
    // which leaves it time to play before the beam is switched off; hidden makes it start once per
    // shot.
    if (!hidden && laserTimer.RemainTime() < showHideLaserRemainTime) {
        hidden = true;
        if (laserAnimator) laserAnimator->SetBool(HideParameter, true);
    }
    if (laserTimer.IsEnd()) {
        enableLaser = false;
        if (laserTF) laserTF->gameObject().SetActive(false);
        return;
    }
    // revertRotate limits the reversal to one per shot; without it the sign would flip every frame
    // of the second half and the beam would jitter in place.
    if (!revertRotate && laserTimer.Elapsed() >= rakeDuration * 0.5f) {
        validRotateSpeed = -validRotateSpeed;
        revertRotate = true;
    }
    if (laserTF) laserTF->Rotate(Engine::Vector3::up(), validRotateSpeed * dt, Engine::Space::Self);
}

void BulletLauncher_ExtraSectorLaser::UnEnableLauncher()
{
    // The flight out has only begun here, so the beam is switched off now and does not sweep on
    // while the wingman leaves.
    BulletLauncher_Extra::UnEnableLauncher();
    enableLaser = false;
    if (laserTF) laserTF->gameObject().SetActive(false);
    if (laserAnimator) laserAnimator->SetBool(HideParameter, false);
}
