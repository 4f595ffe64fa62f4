/*
 * Adds player rewards to straight-line bullets when they hit. Both bullet types run the base hit
 * handling, then ask WingmanReward::Draw, which tests chance and the car's reward clock and resets
 * that clock on success. Because the clock belongs to the car, a reward from one bullet delays
 * those of the others.
 */
#include "level/weapons/Bullet_StraightLineEffect.h"

#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/reflection/Type.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "level/combat/WeaponInternalAbility.h"
#include "level/items/BaseEffect.h"
#include "level/items/IParaModifiable.h"
#include "level/items/ItemEffectManager.h"
#include "level/player/AttributeType.h"
#include "level/player/PlayerController.h"
#include "level/weapons/BulletLauncher.h"

ZANDREL_REFLECT(Bullet_StraightLineEffect, BulletBase_StraightLine)
{
    setting("addEffectOnAttackWeight", &Bullet_StraightLineEffect::addEffectOnAttackWeight);
    setting("addEffectOnAttackInterval", &Bullet_StraightLineEffect::addEffectOnAttackInterval);
    setting("effectType", &Bullet_StraightLineEffect::effectType);
    setting("overrideEffectDuration", &Bullet_StraightLineEffect::overrideEffectDuration);
    setting("effectDuration", &Bullet_StraightLineEffect::effectDuration);
}

ZANDREL_REFLECT(Bullet_StraightLineRecorveryHp, BulletBase_StraightLine)
{
    setting("addEffectOnAttackWeight", &Bullet_StraightLineRecorveryHp::addEffectOnAttackWeight);
    setting("addEffectOnAttackInterval", &Bullet_StraightLineRecorveryHp::addEffectOnAttackInterval);
    setting("recorveryValue", &Bullet_StraightLineRecorveryHp::recorveryValue);
    prop("validRecorveryValue", &Bullet_StraightLineRecorveryHp::validRecorveryValue);
}

namespace WingmanReward {

// True also guarantees a non-null car, which is why the callers use it without a further test.
bool Draw(float weight, float interval, PlayerController* car)
{
    // A weight of 0.1 lets about one hit in ten pass. The draw comes first, so every hit takes one
    // random number even when the clock is not ready.
    if (Engine::Random::value() > weight) return false;
    // With an interval of 2 a clock at 1.5 refuses the reward and is left unchanged, so a later
    // hit can still qualify.
    if (!car || car->WingmanAttackAddEffectDuration() < interval) return false;
    car->SetWingmanAttackAddEffectDuration(0.0f);
    return true;
}

} // namespace WingmanReward

void Bullet_StraightLineEffect::OnTargetAttacked(Engine::GameObject& obj)
{
    BulletBase_StraightLine::OnTargetAttacked(obj);
    auto car = PlayerController::Find();
    if (!WingmanReward::Draw(addEffectOnAttackWeight, addEffectOnAttackInterval, car.Get())) return;
    // The clock has already been reset here, so a car without an effect manager still uses up the
    // reward.
    if (!car->playerEffectManager) return;
    effect = car->playerEffectManager->AddEffect(effectType, EffectDisplayType::Wingman, false);
    if (effect && overrideEffectDuration) effect->ModifyDuration(effectDuration);
}

void Bullet_StraightLineRecorveryHp::InitBullet(const Engine::Ref<IBulletLauncherOwner>& sender,
                                                const std::shared_ptr<DamageArgs>& args, BulletLauncher* launcher)
{
    BulletBase_StraightLine::InitBullet(sender, args, launcher);
    // Starts again from the configured value, so a bullet initialised repeatedly does not pile up
    // bonuses. The bonus is cut toward zero: 10 plus 5.9 gives 15.
    validRecorveryValue = recorveryValue;
    if (launcher && launcher->InternalAbility())
        validRecorveryValue += static_cast<int32_t>(
            launcher->InternalAbility()->GetAbilityValue(Corvane::Zandrel::AttributeType::Prop_HpAddValue));
}

void Bullet_StraightLineRecorveryHp::OnTargetAttacked(Engine::GameObject& obj)
{
    BulletBase_StraightLine::OnTargetAttacked(obj);
    auto car = PlayerController::Find();
    if (!WingmanReward::Draw(addEffectOnAttackWeight, addEffectOnAttackInterval, car.Get())) return;
    car->SetHP(car->HP() + validRecorveryValue);
}
