#pragma once
// The wingman bullets that now and then reward the player on a hit. After the base hit handling a
// hit qualifies with chance addEffectOnAttackWeight (the engine's seeded random source) once the
// player car's wingman reward clock has reached addEffectOnAttackInterval; the reward sets that
// clock, shared by every wingman bullet of the run, back to 0.
//   Bullet_StraightLineEffect      starts the item effect effectType on the player car (display
//                                  type Wingman), with effectDuration when overrideEffectDuration.
//   Bullet_StraightLineRecorveryHp restores recorveryValue HP, plus the firing launcher's ability
//                                  "Prop_HpAddValue".
#include <cstdint>
#include <string>

#include "engine/Ref.h"
#include "level/weapons/BulletBase.h"

#include "level/items/IParaModifiable.h"
class PlayerController;

namespace WingmanReward {
// Whether this hit earns a reward now; when it does, the car's reward clock is set to 0.
bool Draw(float weight, float interval, PlayerController* car);
} // namespace WingmanReward

class Bullet_StraightLineEffect : public Engine::Cloneable<Bullet_StraightLineEffect, BulletBase_StraightLine> {
public:
    ZANDREL_OBJECT(Bullet_StraightLineEffect)

    float addEffectOnAttackWeight = 0.1f;
    float addEffectOnAttackInterval = 2.0f;
    std::string effectType;
    bool overrideEffectDuration = false;
    float effectDuration = 0.0f;
    Engine::Ref<IParaModifiable> effect;

    void OnTargetAttacked(Engine::GameObject& obj) override;
};

class Bullet_StraightLineRecorveryHp
    : public Engine::Cloneable<Bullet_StraightLineRecorveryHp, BulletBase_StraightLine> {
public:
    ZANDREL_OBJECT(Bullet_StraightLineRecorveryHp)

    float addEffectOnAttackWeight = 0.1f;
    float addEffectOnAttackInterval = 2.0f;
    int32_t recorveryValue = 10;
    int32_t validRecorveryValue = 0;

    void InitBullet(const Engine::Ref<IBulletLauncherOwner>& sender, const std::shared_ptr<DamageArgs>& args,
                    BulletLauncher* launcher) override;
    void OnTargetAttacked(Engine::GameObject& obj) override;
};
