#pragma once
// LandMineSpawnSelector: a one-shot bullet that, when fired, lays a weighted random number of
// landmines (at most 5) on as many distinct random lanes at its own height and depth, each fired
// with the selector's own set-up, and goes back to the pool at once.
//
// Landmine: a bullet laid on a lane. Laid without a launcher's record it sits on the ground; a hit
// it delivers shows its explosion effect (from the pool, untracked) where it lies.
#include "engine/Ref.h"
#include "level/weapons/BulletBase.h"

#include <cstdint>
#include <vector>

namespace Engine {
class GameObject;
}

class LandMineSpawnSelector : public Engine::Cloneable<LandMineSpawnSelector, BulletBase> {
public:
    ZANDREL_OBJECT(LandMineSpawnSelector)

    static constexpr int32_t MaxLandmines = 5;

    struct CountWeightConfig {
        ZANDREL_TYPE(CountWeightConfig)
        int32_t count = 1;
        float weight = 1.0f;
        float validWeight = 0.0f;
    };

    Engine::Ref<Engine::GameObject> landmineTemplate;
    std::vector<CountWeightConfig> landmineCountConfig;
    bool inited = false;

    // A draw by weight: the count of the first entry whose running weight reaches it, capped at 5.
    int32_t GetLandmineCount();

    void InitBullet(const Engine::Ref<IBulletLauncherOwner>& sender, const std::shared_ptr<DamageArgs>& args,
                    BulletLauncher* launcher) override;
    void InitBullet() override;

private:
    // Lays the mines, each set up by `setUp`, then frees the selector.
    template <class SetUp>
    void Lay(SetUp&& setUp);
};

class Landmine : public Engine::Cloneable<Landmine, BulletBase> {
public:
    ZANDREL_OBJECT(Landmine)

    Engine::Ref<Engine::GameObject> bombFx;

    void InitBullet() override;
    void OnTargetAttacked(Engine::GameObject& obj) override;
};
