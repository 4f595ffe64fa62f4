#pragma once
// The pickup kinds (CollectableItem.h) and the coin spawner:
//   CoinItem               diamonds, rubles or experience through the HUD adders, then a flight to
//                          the HUD counter (or, with a burst object, straight back to the pool)
//   CollectableEffectItem  starts the item effect of itemType as Collected (Random: one of the first
//                          seven kinds, never the ruble or experience doubler); bobs while waiting
//   InstantIncreaseItem    HP += (1 + "HpAddValueRatio") x ("Prop_HpAddValue" + defaultIncreaseValue)
//   DispatchTokenItem, ScrapMetalItem   a fragment item
//   ValuableDropItem       one valuable item drawn by weight
//   VariantItem            the car's variant form; drops only past the level's VarianScore and
//                          VarianTime, outside the sprint, and while none lies on the road
//   WingmanItem            a timed wingman launcher on the car; drops while a wingman can drop
//   CampaignItem           the DropCollectCount KPI
//   Energy                 a HUD-space flight to the energy target
// Random draws use Engine::Random, so a seeded run repeats.
#include "engine/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/Enum.h"
#include "gamedata/model/Enums.h"
#include "level/items/CollectableItem.h"
#include "level/items/EffectType.h"

#include <cstdint>
#include <string>
#include <vector>

class ObjectPool;
namespace Engine {
class GameObject;
}

ZANDREL_ENUM(CoinType, int32_t, (Diamond, 0)(Ruble, 1)(Exp, 2))
ZANDREL_ENUM(InstantIncreaseType, int32_t, (HP, 0))

class CoinItem : public Engine::Cloneable<CoinItem, CollectableItem> {
public:
    ZANDREL_OBJECT(CoinItem)
    CoinType coinType = CoinType::Diamond;
    int32_t value = 1;
    Engine::Ref<Engine::GameObject> wreckTemplate;
    Engine::Vector3 offset;

    bool IsCollectPop() const override { return true; }
    bool AddsDropScore() const override { return false; }
    void CollectionAction() override;
    // The rubles this coin grants: value, or with a handed-over store
    // (value + "Attribute_DropRubleAddValue") x (1 + "DropRubleAddValueRatio"), truncated.
    int32_t RubleAmount() const;
};

class CollectableEffectItem : public Engine::Cloneable<CollectableEffectItem, CollectableItem> {
public:
    ZANDREL_OBJECT(CollectableEffectItem)
    EffectType itemType = EffectType::MagnetEffect;
    bool overrideEffectDuration = false;
    float effectDuration = 0.0f;
    Engine::AnimationCurve curve;
    float duration = 1.0f;
    Engine::Ref<Engine::Transform> model;
    float timer = 0.0f;

    bool IsCollectPop() const override { return true; }
    void OnUpdate() override;
    void CollectionAction() override;
    // The effect a pickup of `type` starts: Random draws one of MagnetEffect..ReviveInvincibleEffect.
    static EffectType ChooseEffect(EffectType type);
};

class InstantIncreaseItem : public Engine::Cloneable<InstantIncreaseItem, CollectableItem> {
public:
    ZANDREL_OBJECT(InstantIncreaseItem)
    InstantIncreaseType increaseType = InstantIncreaseType::HP;
    float defaultIncreaseValue = 0.0f;

    void CollectionAction() override;
};

class DispatchTokenItem : public Engine::Cloneable<DispatchTokenItem, CollectableItem> {
public:
    ZANDREL_OBJECT(DispatchTokenItem)
    std::string itemID = "DispatchToken_One";
    int32_t value = 1;

    void CollectionAction() override;
};

class ScrapMetalItem : public Engine::Cloneable<ScrapMetalItem, CollectableItem> {
public:
    ZANDREL_OBJECT(ScrapMetalItem)
    std::string itemID = "ScrapMetal_One";
    int32_t value = 1;

    void CollectionAction() override;
};

struct ValuableItemDropData {
    ZANDREL_TYPE(ValuableItemDropData)
    float weight = 1.0f;
    Corvane::Zandrel::ValuableItemType valuableItemType = Corvane::Zandrel::ValuableItemType::V1;
    int32_t count = 1;
    std::string itemID;
};

class ValuableDropItem : public Engine::Cloneable<ValuableDropItem, CollectableItem> {
public:
    ZANDREL_OBJECT(ValuableDropItem)
    std::vector<ValuableItemDropData> valuableItemDropDatas;
    float totalWeight = 0.0f;

    void CollectionAction() override;
    // The entry that r in [0, totalWeight] picks (ids resolved on first use); none without entries.
    const ValuableItemDropData* Pick(float r);

private:
    void Resolve();
};

class VariantItem : public Engine::Cloneable<VariantItem, CollectableItem>, public IConditionDrop {
public:
    ZANDREL_OBJECT(VariantItem)
    std::string sprintDropItemName = "DropItem_Sprint";

    bool CheckDrop() override;
    void CollectionAction() override;
};

class WingmanItem : public Engine::Cloneable<WingmanItem, CollectableItem>, public IConditionDrop {
public:
    ZANDREL_OBJECT(WingmanItem)
    bool useTestWingman = false;
    std::string testWingmanName = "Wingman1";

    bool CheckDrop() override;
    void CollectionAction() override;
};

class CampaignItem : public Engine::Cloneable<CampaignItem, CollectableItem> {
public:
    ZANDREL_OBJECT(CampaignItem)
    std::vector<Engine::Ref<Engine::GameObject>> modelRefrenceConfig;

    void CollectionAction() override;

protected:
    void Start() override;
};

class Energy : public Engine::Cloneable<Energy, CollectableItem> {
public:
    ZANDREL_OBJECT(Energy)
    Engine::Ref<Engine::GameObject> flyMoveTemplate;
    Engine::Ref<Engine::GameObject> moveOverFx;

    void CollectionAction() override;
};

// CollectableItemSpawner: a pool of coin templates of its own. Nothing in a level calls it.
class CollectableItemSpawner : public Engine::Cloneable<CollectableItemSpawner, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(CollectableItemSpawner)

    struct CollectableItemConfig {
        ZANDREL_TYPE(CollectableItemConfig)
        Engine::Ref<Engine::GameObject> templateObject;
        int32_t preloadNumber = 10;
        int32_t capacity = 0;
    };

    // The stored spawner, else the one in the scene; none logs "Can not find CoinSpawner instance".
    static Engine::Ref<CollectableItemSpawner> Instance();

    Engine::Ref<ObjectPool> colletableItemPool;
    std::vector<CollectableItemConfig> configs;
    bool enableDebug = false;

    Engine::Ref<Engine::GameObject> SpawnCoin(const Engine::Ref<Engine::GameObject>& templateObject,
                                              Engine::Vector3 position, bool randomAngle);
    void RecycleCoin(const Engine::Ref<Engine::GameObject>& instance);

protected:
    void Awake() override;
    void OnDisable() override;
};
