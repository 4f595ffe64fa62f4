/*
 * Passes mounting calls on to a list of child launchers and skips empty slots, so the combiner
 * itself holds only the shared pivot and a duration. The duration is gathered from the children,
 * while the pivot and the mount data flow the other way, from the combiner to each child.
 */
#include "level/weapons/BulletLauncher_Combiner.h"

#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/render/Renderer.h"
#include <algorithm>

#include "engine/GameObject.h"
#include "engine/reflection/Type.h"
#include "engine/render/ParticleSystem.h"
#include "level/weapons/BulletLauncher.h"
#include "level/weapons/WeaponPool.h"

ZANDREL_REFLECT(BulletLauncher_Combiner, Engine::MonoBehaviour)
{
    setting("fireFx", &BulletLauncher_Combiner::fireFx);
    setting("childLauncher", &BulletLauncher_Combiner::childLauncher);
    prop("Duration", &BulletLauncher_Combiner::Duration, &BulletLauncher_Combiner::SetDuration);
    implements<IBulletLauncher>();
}

// The search starts from the current duration_, not from zero: children of 3 and 5 give 5, but a
// value of 8 set beforehand stays 8.
void BulletLauncher_Combiner::ResetDuration()
{
    for (const auto& child : childLauncher)
        if (child) duration_ = std::max(duration_, child->duration);
}

void BulletLauncher_Combiner::SetPivortTransform(const Engine::Ref<Engine::Transform>& pivot)
{
    pivortTransform_ = pivot;
    for (const auto& child : childLauncher)
        if (child) child->SetPivortTransform(pivot);
}

void BulletLauncher_Combiner::InitLauncher(const Engine::Ref<IBulletLauncherOwner>& launcherOwner,
                                           std::shared_ptr<WeaponInternalAbility> abilityData)
{
    // abilityData is copied for each child, not moved; a move would leave the children after the
    // first with an empty pointer.
    for (const auto& child : childLauncher)
        if (child) child->InitLauncher(launcherOwner, abilityData);
}

void BulletLauncher_Combiner::UnEnableLauncher()
{
    WeaponPool::Return(Engine::Ref<Engine::GameObject>(&gameObject()));
}
