#pragma once
// Fever enemy groups: a formation of enemy cars placed together by a road marker point. The members
// hold fire until the first of them is destroyed; then a random survivor fires at an interval that
// shrinks with every further loss (3 / (factor * (losses - 1) + 1) seconds), flashing its launcher.
// The last credited loss drops the player car's fever reward. A group goes back to its pool when
// its last member is gone or it falls behind the road's tracking limit; a member that leaves
// unsubscribes and is forgotten by its group.
#include "core/pools/IPooledObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"

#include <cstdint>
#include <memory>
#include <vector>

class BulletLauncher;
class EnemyCar;
class FeverEnemyGroupPoint;
class FeverEnemyItem;
class MaterialColorTrigger;
class PlayerController;
namespace Engine {
class GameObject;
class Material;
class Renderer;
} // namespace Engine

class FeverEnemyGroup : public Engine::Cloneable<FeverEnemyGroup, Engine::MonoBehaviour>, public IPooledObject {
public:
    ZANDREL_OBJECT(FeverEnemyGroup)
    // How far behind the player car the group is handed back, metres.
    static constexpr float TrackingLimit = 40.0f;
    static constexpr float QuietInterval = 999.0f;

    FeverEnemyGroup();
    FeverEnemyGroup(const FeverEnemyGroup& other);
    ~FeverEnemyGroup() override;

    // Template settings: the member car and the flash material of each member's launcher.
    Engine::Ref<Engine::GameObject> enemyTemplate;
    std::shared_ptr<Engine::Material> colorMaterial;

    std::vector<Engine::Ref<FeverEnemyItem>> activeFeverItems;
    float shootInterval = QuietInterval;
    float shootIntervalFactor = 0.0f;
    float shootTimer = 0.0f;
    // The members spawned for the current placement.
    int32_t feverItemCount = 0;
    Engine::Ref<PlayerController> player;

    // One member (a tracked road object of the level pool) at each member position of the point,
    // under the level controller's dynamicGroup, given its level attributes and joined to the
    // group; then the point's shoot-interval factor. Missing positions, and everything without a
    // template or a road spawner, are skipped.
    void InitFeverGroupOnSpawnChunk(const FeverEnemyGroupPoint& point);
    // A member's kill was credited.
    void OnFeverEnemyDead(FeverEnemyItem& item);
    // A member left the road without a credited kill.
    void OnFeverEnemyLeft(FeverEnemyItem& item);

    // ---- IPooledObject ----
    Engine::Ref<IObjectPool> Pool() const override { return pool_; }
    void SetPool(Engine::Ref<IObjectPool> pool) override { pool_ = std::move(pool); }
    void InitInstance() override;

protected:
    void Update() override;

private:
    void Remove(FeverEnemyItem& item);
    void ReturnGroup();
    Engine::Ref<IObjectPool> pool_;
    bool returning_ = false;
};

// The fever part of a member car.
class FeverEnemyItem : public Engine::Cloneable<FeverEnemyItem, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(FeverEnemyItem)
    FeverEnemyItem();
    FeverEnemyItem(const FeverEnemyItem& other);
    ~FeverEnemyItem() override;

    Engine::Ref<MaterialColorTrigger> changeColorTrigger;
    Engine::Ref<EnemyCar> ownerEnemy;
    Engine::Ref<BulletLauncher> launcher;
    Engine::Ref<Engine::Renderer> flickLauncherRenderer;
    Engine::Ref<FeverEnemyGroup> ownerGroup;

    // Joins the group: the launcher's flash material, and the kill subscription.
    void InitEnemy(FeverEnemyGroup& group);
    // One shot now (when armed) and a flash.
    void Fire();
    void OnEnemyDeadCallBack(EnemyCar& car);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Subscription deadSubscription_;
};
