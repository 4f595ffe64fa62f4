/*
 * Lays a random number of mines on distinct random lanes and handles the mines' own placement and
 * explosion effect. The selector is itself a bullet: its initialisation draws the count, places
 * the mines through Lay and then frees the selector. The way the selector was initialised is
 * passed on to each mine.
 */
#include "level/weapons/Landmine.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/reflection/Type.h"
#include "level/flow/LevelController.h"
#include "level/road/GameElementController.h"
#include "level/road/RoadHelper.h"
#include "level/weapons/WeaponPool.h"

#include <algorithm>
#include <array>

ZANDREL_REFLECT_STRUCT(LandMineSpawnSelector::CountWeightConfig)
{
    using C = LandMineSpawnSelector::CountWeightConfig;
    setting("count", &C::count);
    setting("weight", &C::weight);
}

ZANDREL_REFLECT(LandMineSpawnSelector, BulletBase)
{
    setting("landmineTemplate", &LandMineSpawnSelector::landmineTemplate);
    setting("landmineCountConfig", &LandMineSpawnSelector::landmineCountConfig);
}

ZANDREL_REFLECT(Landmine, BulletBase)
{
    setting("bombFx", &Landmine::bombFx);
}

int32_t LandMineSpawnSelector::GetLandmineCount()
{
    if (!inited) {
        // Builds running sums once: weights 1, 3 and 6 become 1, 4 and 10. Later changes to the
        // weights have no effect while inited is set.
        float running = 0.0f;
        for (auto& entry : landmineCountConfig) {
            running += entry.weight;
            entry.validWeight = running;
        }
        inited = true;
    }
    if (landmineCountConfig.empty()) return 0;
    const float r = Engine::Random::Range(0.0f, landmineCountConfig.back().validWeight);
    // Takes the first entry whose running sum reaches r: with sums 1, 4 and 10, a draw of 3.5
    // picks the second. Lay uses the count to index its five lanes, so MaxLandmines must not
    // exceed five.
    for (const auto& entry : landmineCountConfig)
        if (entry.validWeight >= r) return std::min(entry.count, MaxLandmines);
    return 0;
}

template <class SetUp>
void LandMineSpawnSelector::Lay(SetUp&& setUp)
{
    const int32_t count = GetLandmineCount();
    // The game's five lanes.
    std::array<RoadNumberID, 5> lanes{RoadNumberID::Road1, RoadNumberID::Road2, RoadNumberID::Road3,
                                      RoadNumberID::Road4, RoadNumberID::Road5};
    // The first `count` lanes of a shuffle are distinct random lanes.
    for (size_t i = 0; i + 1 < lanes.size(); ++i) {
        // Picks from position i onward, i included, so lanes already fixed are not moved again.
        const auto pick = static_cast<size_t>(Engine::Random::Range(static_cast<int32_t>(i), static_cast<int32_t>(lanes.size())));
        std::swap(lanes[i], lanes[pick]);
    }
    auto level = LevelController::Instance();
    const Engine::Vector3 here = transform().position();
    const Engine::Quaternion rotation = transform().rotation();
    for (int32_t i = 0; i < std::max(0, count) && landmineTemplate; ++i) {
        auto mine = WeaponPool::Take(landmineTemplate);
        if (!mine) continue;
        // Parenting without keeping the world pose can shift the mine, so its position is set
        // afterwards.
        if (level && level->dynamicGroup) mine->transform().SetParent(level->dynamicGroup, false);
        const float x = level ? level->GetMissilePositionX(lanes[static_cast<size_t>(i)]) : here.x;
        mine->transform().SetPositionAndRotation(Engine::Vector3(x, here.y, here.z), rotation);
        // Comes after the placement because Landmine::InitBullet reads the position.
        if (auto bullet = mine->GetComponent<BulletBase>()) setUp(*bullet);
    }
    SetFree();
}

void LandMineSpawnSelector::InitBullet(const Engine::Ref<IBulletLauncherOwner>& sender,
                                       const std::shared_ptr<DamageArgs>& args, BulletLauncher* launcher)
{
    BulletBase::InitBullet(sender, args, launcher);
    Lay([&](BulletBase& mine) { mine.InitBullet(sender, args, launcher); });
}

void LandMineSpawnSelector::InitBullet()
{
    Lay([](BulletBase& mine) { mine.InitBullet(); });
}

void Landmine::InitBullet()
{
    BulletBase::InitBullet();
    Engine::Vector3 p = transform().position();
    // Puts the mine at height 0 whatever the selector's height, keeping its x and z.
    p.y = 0.0f;
    transform().SetPosition(p);
}

void Landmine::OnTargetAttacked(Engine::GameObject& obj)
{
    // The effect is placed before the base handles the hit, at the mine's current position. A
    // missing effect, controller or free object skips only the visual.
    if (bombFx)
        if (auto elements = GameElementController::Instance())
            if (auto fx = elements->GetFreeObject(bombFx))
                fx->transform().SetPositionAndRotation(transform().position(), Engine::Quaternion::identity());
    BulletBase::OnTargetAttacked(obj);
}
