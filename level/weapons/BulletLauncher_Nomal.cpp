/*
 * Fires bullets from pivots, either all in the shot itself or in timed groups. For the groups,
 * Fire queues pointers to the sorted configuration and UpdateLauncher releases them from the front
 * as the timer passes their times.
 */
#include "level/weapons/BulletLauncher_Nomal.h"

#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include <algorithm>

#include "engine/Time.h"
#include "engine/reflection/Type.h"

ZANDREL_REFLECT(BulletLauncher_Nomal, BulletLauncher) {}

ZANDREL_REFLECT_STRUCT(BulletLauncher_NomalGroup::GenerateGroupConfig)
{
    setting("generateTime", &BulletLauncher_NomalGroup::GenerateGroupConfig::generateTime);
    setting("pivotGroup", &BulletLauncher_NomalGroup::GenerateGroupConfig::pivotGroup);
}

ZANDREL_REFLECT(BulletLauncher_NomalGroup, BulletLauncher)
{
    setting("groupConfig", &BulletLauncher_NomalGroup::groupConfig);
}

void BulletLauncher_Nomal::Fire()
{
    PlayShotFeedback();
    for (const auto& pivot : ValidBulletShootPivotConfig()) SpawnBullet(pivot);
}

// The queue points into this component's own groups: a copy starts with none queued.
BulletLauncher_NomalGroup::BulletLauncher_NomalGroup(const BulletLauncher_NomalGroup& other)
    : Cloneable(other), groupConfig(other.groupConfig)
{
}

void BulletLauncher_NomalGroup::Awake()
{
    BulletLauncher::Awake();
    // UpdateLauncher looks only at the front of the queue, so the groups must be in ascending
    // time. The stable sort keeps groups of equal time in their configured order.
    std::stable_sort(
        groupConfig.begin(), groupConfig.end(),
        [](const GenerateGroupConfig& a, const GenerateGroupConfig& b) { return a.generateTime < b.generateTime; });
}

void BulletLauncher_NomalGroup::OnEnable()
{
    BulletLauncher::OnEnable();
    startGenerate = false;
}

void BulletLauncher_NomalGroup::Fire()
{
    PlayShotFeedback();
    groupGenerateTimer = 0.0f;
    startGenerate = true;
    // Drops what an unfinished volley left over. The queue holds addresses of groupConfig
    // elements, so that vector must not be resized or reordered while groups wait.
    pendingGroup.clear();
    for (const auto& group : groupConfig) pendingGroup.push_back(&group);
}

void BulletLauncher_NomalGroup::UpdateLauncher()
{
    if (!CheckLauncherAvailable() || !startGenerate) return;
    if (pendingGroup.empty()) {
        startGenerate = false;
        return;
    }
    groupGenerateTimer += Engine::Time::deltaTime();
    // A long frame can release several groups: with times 0, 0.1 and 0.2, a first step of 0.15 s
    // fires two.
    while (!pendingGroup.empty() && pendingGroup.front()->generateTime <= groupGenerateTimer) {
        const GenerateGroupConfig* group = pendingGroup.front();
        pendingGroup.pop_front();
        for (const auto& pivot : group->pivotGroup) SpawnBullet(pivot);
    }
}
