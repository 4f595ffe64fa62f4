/*
 * Runs a formation from its placement to its return. InitFeverGroupOnSpawnChunk spawns the cars
 * and joins their FeverEnemyItem parts, which listen for the death of their car. An item reports
 * to its group as killed or as gone and drops its link first; the group takes it off
 * activeFeverItems and hands itself back when the list is empty. feverItemCount keeps the number
 * placed, so its difference from the list length is the losses that Update and the interval
 * formula work from. InitInstance has to run before a returned group is used again, as it clears
 * returning_.
 */
#include "level/enemies/FeverEnemyGroup.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/reflection/Type.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "level/enemies/AISpawnerManager.h"
#include "level/enemies/EnemyCar.h"
#include "level/flow/LevelController.h"
#include "level/items/DropController.h"
#include "level/player/PlayerController.h"
#include "level/render/MaterialComponents.h"
#include "level/road/GameElementController.h"
#include "level/road/GameElementPoint.h"
#include "level/weapons/BulletLauncher.h"

#include <algorithm>

ZANDREL_REFLECT(FeverEnemyGroup, Engine::MonoBehaviour)
{
    setting("enemyTemplate", &FeverEnemyGroup::enemyTemplate);
    setting("colorMaterial", &FeverEnemyGroup::colorMaterial);
}

ZANDREL_REFLECT(FeverEnemyItem, Engine::MonoBehaviour)
{
    setting("changeColorTrigger", &FeverEnemyItem::changeColorTrigger);
    setting("ownerEnemy", &FeverEnemyItem::ownerEnemy);
    setting("launcher", &FeverEnemyItem::launcher);
    setting("flickLauncherRenderer", &FeverEnemyItem::flickLauncherRenderer);
}

// ---- FeverEnemyGroup ----

FeverEnemyGroup::FeverEnemyGroup() = default;

// Run-time state such as the member list, the timer and pool_ is not copied and starts at its
// defaults, so a clone holds no cars of its source.
FeverEnemyGroup::FeverEnemyGroup(const FeverEnemyGroup& other)
    : Cloneable(other), IPooledObject(other), enemyTemplate(other.enemyTemplate), colorMaterial(other.colorMaterial),
      shootIntervalFactor(other.shootIntervalFactor)
{
}

FeverEnemyGroup::~FeverEnemyGroup() = default;

void FeverEnemyGroup::InitInstance()
{
    activeFeverItems.clear();
    if (!player) player = PlayerController::Find();
    shootInterval = QuietInterval;
    feverItemCount = 0;
    returning_ = false;
}

void FeverEnemyGroup::InitFeverGroupOnSpawnChunk(const FeverEnemyGroupPoint& point)
{
    feverItemCount = 0;
    auto spawner = GameElementController::Instance();
    if (enemyTemplate && spawner) {
        auto level = LevelController::Instance();
        auto ai = AISpawnerManager::Instance();
        for (const auto& node : point.feverEnemyPoints) {
            if (!node) continue;
            auto member = spawner->CreatFromPool(enemyTemplate);
            if (!member) continue;
            if (level && level->dynamicGroup) member->transform().SetParent(level->dynamicGroup, true);
            member->transform().SetPositionAndRotation(node->position(), node->rotation());
            member->transform().SetLocalScale(node->localScale());
            if (ai) ai->InitElementSpawnEnemyData(member);
            ++feverItemCount;
            if (auto item = member->GetComponent<FeverEnemyItem>()) {
                // Joining has to follow the activation of the car, since OnEnable clears
                // ownerGroup and the subscription.
                item->InitEnemy(*this);
                activeFeverItems.push_back(item);
            }
        }
    }
    shootIntervalFactor = point.shootIntervalFactor;
}

void FeverEnemyGroup::Remove(FeverEnemyItem& item)
{
    const auto it = std::find(activeFeverItems.begin(), activeFeverItems.end(), Engine::Ref<FeverEnemyItem>(&item));
    if (it != activeFeverItems.end()) activeFeverItems.erase(it);
}

void FeverEnemyGroup::OnFeverEnemyDead(FeverEnemyItem& item)
{
    Remove(item);
    if (activeFeverItems.empty()) {
        if (player && player->battleWinFeverDrop) player->battleWinFeverDrop->Drop();
        ReturnGroup();
        return;
    }
    // Losses include members that left without a kill. With five placed and a factor of 0.5, four
    // left give 3 seconds, three left give 2 and two left give 1.5.
    const int32_t losses = feverItemCount - static_cast<int32_t>(activeFeverItems.size());
    shootInterval = 3.0f / (shootIntervalFactor * static_cast<float>(losses - 1) + 1.0f);
}

void FeverEnemyGroup::OnFeverEnemyLeft(FeverEnemyItem& item)
{
    Remove(item);
    if (activeFeverItems.empty()) ReturnGroup();
}

void FeverEnemyGroup::ReturnGroup()
{
    if (returning_) return;
    // Set first, so that a second call made during the return does nothing.
    returning_ = true;
    // Members still on the road stop reporting to this placement.
    for (const auto& member : activeFeverItems)
        if (member) member->ownerGroup = {};
    activeFeverItems.clear();
    if (auto spawner = GameElementController::Instance())
        spawner->ReturnToPool(Engine::Ref<Engine::GameObject>(&gameObject()));
    else
        gameObject().SetActive(false);
}

void FeverEnemyGroup::Update()
{
    if (returning_) return;
    // With the player at z 100 the group goes back once it is below 60.
    if (player && feverItemCount > 0 &&
        transform().position().z < player->transform().position().z - TrackingLimit) {
        ReturnGroup();
        return;
    }
    if (activeFeverItems.empty() || static_cast<int32_t>(activeFeverItems.size()) >= feverItemCount) return;
    if (!player || !player->ValidShootState()) return;
    // A shorter interval takes effect at the next reload; the countdown already running is
    // finished first. It stands still while the player is not in a valid shoot state.
    shootTimer -= Engine::Time::deltaTime();
    if (shootTimer > 0.0f) return;
    shootTimer = shootInterval;
    const auto& shooter = activeFeverItems[static_cast<size_t>(
        Engine::Random::Range(0, static_cast<int32_t>(activeFeverItems.size())))];
    if (shooter) shooter->Fire();
}

// ---- FeverEnemyItem ----

FeverEnemyItem::FeverEnemyItem() = default;

FeverEnemyItem::FeverEnemyItem(const FeverEnemyItem& other)
    : Cloneable(other), changeColorTrigger(other.changeColorTrigger), ownerEnemy(other.ownerEnemy),
      launcher(other.launcher), flickLauncherRenderer(other.flickLauncherRenderer)
{
}

FeverEnemyItem::~FeverEnemyItem() = default;

void FeverEnemyItem::InitEnemy(FeverEnemyGroup& group)
{
    ownerGroup = Engine::Ref<FeverEnemyGroup>(&group);
    if (flickLauncherRenderer && group.colorMaterial) {
        // Each launcher gets its own copy, because the texture set next comes from one car and
        // would otherwise change the material the whole group shares.
        auto flash = std::make_shared<Engine::Material>(*group.colorMaterial);
        if (const auto& current = flickLauncherRenderer->sharedMaterial())
            flash->SetTexture("_MainTex", current->mainTexture());
        flickLauncherRenderer->SetMaterial(flash);
        if (changeColorTrigger) changeColorTrigger->InitMeshRenderer(flickLauncherRenderer);
    }
    deadSubscription_.Reset();
    if (ownerEnemy)
        deadSubscription_ = ownerEnemy->OnEnemyAttributeDead.Subscribe([this](EnemyCar& car) { OnEnemyDeadCallBack(car); });
}

void FeverEnemyItem::Fire()
{
    if (launcher) launcher->ExtraFire();
    if (changeColorTrigger) changeColorTrigger->SetMaterial(true);
}

void FeverEnemyItem::OnEnemyDeadCallBack(EnemyCar&)
{
    deadSubscription_.Reset();
    // The link is cleared before the group is told, because the report may return the whole group,
    // and a later OnDisable must not report this car a second time.
    const auto group = ownerGroup;
    ownerGroup = {};
    if (group) group->OnFeverEnemyDead(*this);
}

void FeverEnemyItem::OnEnable()
{
    // A reused car starts outside any group until one takes it.
    deadSubscription_.Reset();
    const auto group = ownerGroup;
    ownerGroup = {};
    if (group) group->OnFeverEnemyLeft(*this);
}

// An exhausted car keeps its subscription and its group, so that OnEnemyDeadCallBack can still
// report the kill. Reporting it as gone here could empty the list without the drop.
void FeverEnemyItem::OnDisable()
{
    // A car put away by its own death hears of its credited kill right after.
    if (ownerEnemy && ownerEnemy->HPExhausted()) return;
    deadSubscription_.Reset();
    const auto group = ownerGroup;
    ownerGroup = {};
    if (group) group->OnFeverEnemyLeft(*this);
}
