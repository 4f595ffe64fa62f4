#pragma once
// CollectableItem: a pickup (tag "Collectable") on the road or in a drop. The player car's collider
// (tag "Player") entering its trigger collects it once: the car's collect particles and the
// pickup's sound play, every kind but coins adds the drop collection score, and the kind grants
// (CollectionAction) and returns the pickup to the road element pool (Kill), coins after a flight
// to their HUD counter (DoSplineMove). Taking it from a pool (InitInstance) makes it collectable
// again and forgets the attribute store a drop handed over.
//
// IConditionDrop: a pickup kind that drops only while CheckDrop holds.
#include "core/pools/IPooledObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "level/hud/GameElementSplineMoveToGUIConfig.h"

#include <string>
#include <vector>

namespace Engine {
class Collider;
class Transform;
} // namespace Engine
namespace Corvane::Zandrel {
class IModifierController;
}

class IConditionDrop {
public:
    ZANDREL_TYPE(IConditionDrop)
    virtual ~IConditionDrop() = default;
    virtual bool CheckDrop() = 0;
};

class CollectableItem : public Engine::Cloneable<CollectableItem, Engine::MonoBehaviour>, public IPooledObject {
public:
    ZANDREL_OBJECT(CollectableItem)

    static constexpr const char* PlayerTag = "Player";

    // ---- scene settings ----
    std::string audioName;
    bool useCollectFx = true;
    GameElementSplineMoveItemType splineMoveType = GameElementSplineMoveItemType::None;

    // ---- run-time ----
    bool markedAsMagnetEffected = false;
    bool splineMove = false;
    bool collected = false;
    std::vector<Engine::Ref<Engine::Collider>> colliders;
    Engine::Ref<Engine::Transform> SplineMoveToTrans;
    Engine::Ref<Corvane::Zandrel::IModifierController> AttributeModifier;

    // ---- pooled object ----
    Engine::Ref<IObjectPool> Pool() const override { return pool; }
    void SetPool(Engine::Ref<IObjectPool> value) override { pool = std::move(value); }
    void InitInstance() override;

    virtual bool IsCollectPop() const { return false; }
    // Whether collecting it adds the drop collection score (every kind but coins).
    virtual bool AddsDropScore() const { return true; }
    virtual void OnUpdate() {}
    // Flies to the HUD counter, then returns to the pool; without a target, at once.
    virtual void DoSplineMove();
    // The kind's grant; it ends by returning the pickup to the pool.
    virtual void CollectionAction() {}
    // Collectable again, every collider on.
    virtual void Init();
    // Back to the road element pool.
    void Kill();

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void SetCollidersEnabled(bool enabled);

private:
    Engine::Ref<IObjectPool> pool;
};
