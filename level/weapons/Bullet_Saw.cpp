/*
 * Gives the blade a full life timer on each throw and replaces freeing with switching off its hit
 * box.
 */
#include "level/weapons/Bullet_Saw.h"

#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/reflection/Type.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "level/combat/AttackBox.h"

ZANDREL_REFLECT(Bullet_Saw, BulletBase)
{
    setting("saw", &Bullet_Saw::saw);
}

void Bullet_Saw::InitBullet(const Engine::Ref<IBulletLauncherOwner>& sender, const std::shared_ptr<DamageArgs>& args,
                            BulletLauncher* launcher)
{
    BulletBase::InitBullet(sender, args, launcher);
    timer = lifeDuration;
}

void Bullet_Saw::SetFree()
{
    // Touches nothing but the hit box, so repeated calls leave the same state.
    if (attackBox) attackBox->SetEnabled(false);
}
