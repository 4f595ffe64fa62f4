/*
 * Turns a contact between a knock-out volume and a road object into a flight or a blast.
 * KnockOutEffect finds the KnockOutController on the object it touched and passes itself along;
 * the controller keeps that reference in senderEffect and reads its settings from there. BlowUp
 * only prepares the flight, which Update then carries out frame by frame, while Blast hands the
 * work to the volume's hit box.
 */
#include "level/combat/KnockOutController.h"

#include "core/scene/TagManager.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/reflection/Type.h"
#include "level/combat/AttackBox.h"
#include "level/combat/DamageArgs.h"
#include "level/enemies/EnemyCar.h"
#include "level/flow/InGameKPIManager.h"
#include "level/player/PlayerController.h"
#include "level/road/GameElementController.h"

using Corvane::Zandrel::KPIType;

ZANDREL_REFLECT(KnockOutEffect, Engine::MonoBehaviour)
{
    setting("effectType", &KnockOutEffect::effectType);
    setting("knockOutType", &KnockOutEffect::knockOutType);
    setting("duration", &KnockOutEffect::duration);
    setting("blowUpYAxisCurve", &KnockOutEffect::blowUpYAxisCurve);
    setting("blowUpSpeed", &KnockOutEffect::blowUpSpeed);
    setting("blastAttackBox", &KnockOutEffect::blastAttackBox);
}
ZANDREL_REFLECT(KnockOutController, Engine::MonoBehaviour)
{
    setting("enemyCar", &KnockOutController::enemyCar);
}

// ---- KnockOutEffect ----

KnockOutEffect::KnockOutEffect() = default;
KnockOutEffect::KnockOutEffect(const KnockOutEffect& other) = default;
KnockOutEffect::~KnockOutEffect() = default;

// Fills in the player's owner object as sender of the blast record only if none is set, so a
// sender configured on the template is kept.
void KnockOutEffect::Start()
{
    if (!blastAttackBox || !blastAttackBox->damage || blastAttackBox->damage->sender) return;
    if (auto player = PlayerController::Find()) blastAttackBox->damage->sender = player->OwnerObj();
}

void KnockOutEffect::OnTriggerEnter(Engine::Collider& other)
{
    static const std::vector<std::string> tags{"Block", "Enemy", "Slope"};
    if (!TagManager::CheckTag(other, tags)) return;
    auto controller = other.gameObject().GetComponent<KnockOutController>();
    if (!controller) return;
    auto player = PlayerController::Find();
    controller->DoKnockOut(player ? player->OwnerObj() : Engine::Ref<Engine::GameObject>(), effectType,
                           Engine::Ref<KnockOutEffect>(this));
}

// ---- KnockOutController ----

KnockOutController::KnockOutController() = default;
KnockOutController::KnockOutController(const KnockOutController& other) = default;
KnockOutController::~KnockOutController() = default;

// Pooled objects are enabled again for a new life, so the flag that limits a blow-up to once per
// life is cleared here, together with the volume of the previous life.
void KnockOutController::OnEnable()
{
    enableKnockOut = false;
    senderEffect = nullptr;
}

void KnockOutController::DoKnockOut(const Engine::Ref<Engine::GameObject>& /*sender*/,
                                    KnockOutEffectType /*effectType*/,
                                    const Engine::Ref<KnockOutEffect>& knockOutEffect)
{
    // Stored before the branch because BlowUp, Blast and Update all read it. A null volume clears
    // it, which also halts a flight in progress, since Update does nothing without it.
    senderEffect = knockOutEffect;
    if (!senderEffect) return;
    if (enemyCar && senderEffect->knockOutType == KnockOutEffect::KnockOutType::Blast)
        Blast();
    else
        BlowUp();
}

bool KnockOutController::LivingCar() const
{
    return enemyCar && !enemyCar->IsDead();
}

// Counts the kill and fixes direction, speed and start height once; later calls in the same life
// return at the flag, so neither the KPIs nor the flight start twice.
void KnockOutController::BlowUp()
{
    if (enableKnockOut) return;
    if (LivingCar()) {
        if (senderEffect->effectType == KnockOutEffectType::SlopOnGroundKnockOut)
            InGameKPIManager::Instance().AddKPIData(1, KPIType::SlopeOnGroundKillCar);
        SendDeadInGameKPIData();
    }
    enableKnockOut = true;
    auto player = PlayerController::Find();
    Engine::Vector3 away = transform().position() - (player ? player->transform().position() : transform().position());
    // The height difference is dropped so that the push runs along the ground; height comes from
    // the curve alone.
    away.y = 0.0f;
    // Holds a horizontal velocity, not a rotation: a blowUpSpeed of 10 with the player moving at
    // 20 gives 30 units per second away from the player.
    rotateSpeed = away.normalized() * (senderEffect->blowUpSpeed + (player ? player->MoveSpeed() : 0.0f));
    timer = 0.0f;
    prePos = transform().position();
}

// Sends only the slope KPI, not the kill KPIs that BlowUp sends through SendDeadInGameKPIData.
void KnockOutController::Blast()
{
    if (LivingCar() && senderEffect->effectType == KnockOutEffectType::SlopOnGroundKnockOut)
        InGameKPIManager::Instance().AddKPIData(1, KPIType::SlopeOnGroundKillCar);
    const auto& box = senderEffect->blastAttackBox;
    if (box && !box->gameObject().activeSelf()) box->gameObject().SetActive(true);
}

void KnockOutController::SendDeadInGameKPIData()
{
    if (!enemyCar) return;
    auto& kpi = InGameKPIManager::Instance();
    const KPIType own = EnemyCar::KillKPIType(enemyCar->enemyCarType);
    if (own != KPIType::None) kpi.AddKPIData(1, own);
    kpi.AddKPIData(1, KPIType::KillAnyCar);
}

void KnockOutController::Update()
{
    if (!senderEffect || !enableKnockOut) return;
    const float dt = Engine::Time::deltaTime();
    timer += dt;
    if (timer > senderEffect->duration) {
        const Engine::Ref<Engine::GameObject> self(&gameObject());
        if (auto spawner = GameElementController::Instance())
            spawner->ReturnToPool(self);
        else
            gameObject().SetActive(false);
    }
    Engine::Vector3 at = transform().position();
    at.x += rotateSpeed.x * dt;
    at.z += rotateSpeed.z * dt;
    // Height is the start height plus the curve's value, not a running sum like x and z: a start
    // of 0.5 and a curve value of 2 give 2.5.
    at.y = prePos.y + senderEffect->blowUpYAxisCurve.Evaluate(timer);
    transform().SetPosition(at);
}
