/*
 * Turns each collected pickup into its reward. The trigger in CollectableItem calls
 * CollectionAction; coins, fragments and valuables raise events on the current LevelContext, while
 * the other kinds act directly on the car, its effect manager, the KPI counter or the HUD. A
 * missing car or manager costs the reward, not the return to the pool: each action still ends in
 * Kill, or in DoSplineMove for coins that do not burst. CheckDrop belongs to the earlier moment
 * when a drop is decided. The spawner at the end stands apart, registering its templates in Awake
 * and handing out coins from its own pool.
 */
#include "level/items/Collectables.h"

#include "core/pools/ObjectPool.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/SceneInstance.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/reflection/Type.h"
#include "engine/render/Camera.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/tables/LevelDataContainer.h"
#include "gamedata/tables/ValuableItemContainer.h"
#include "level/camera/CameraEffectManager.h"
#include "level/combat/WeaponInternalAbility.h"
#include "level/flow/InGameKPIManager.h"
#include "level/flow/LevelContext.h"
#include "level/flow/LevelController.h"
#include "level/hud/GameGUIInstance.h"
#include "level/items/DropManager.h"
#include "level/items/GameElementSplineMove.h"
#include "level/items/ItemEffectManager.h"
#include "level/items/ItemEffects.h"
#include "level/player/AttributeModifierController.h"
#include "level/player/PlayerController.h"
#include "level/player/PlayerModelCustomConfig.h"
#include "level/road/Chunk.h"
#include "level/road/ChunkManager.h"

#include <algorithm>
#include <cmath>

using Corvane::Zandrel::GameDataSet;
using Corvane::Zandrel::ItemType;
using Corvane::Zandrel::KPIType;

ZANDREL_REFLECT(CoinItem, CollectableItem)
{
    setting("coinType", &CoinItem::coinType);
    setting("value", &CoinItem::value);
    setting("wreckTemplate", &CoinItem::wreckTemplate);
    setting("offset", &CoinItem::offset);
}

ZANDREL_REFLECT(CollectableEffectItem, CollectableItem)
{
    using C = CollectableEffectItem;
    setting("itemType", &C::itemType);
    setting("overrideEffectDuration", &C::overrideEffectDuration);
    setting("effectDuration", &C::effectDuration);
    setting("curve", &C::curve);
    setting("duration", &C::duration);
    setting("model", &C::model);
}

ZANDREL_REFLECT(InstantIncreaseItem, CollectableItem)
{
    setting("increaseType", &InstantIncreaseItem::increaseType);
    setting("defaultIncreaseValue", &InstantIncreaseItem::defaultIncreaseValue);
}

ZANDREL_REFLECT(DispatchTokenItem, CollectableItem)
{
    setting("itemID", &DispatchTokenItem::itemID);
    setting("value", &DispatchTokenItem::value);
}

ZANDREL_REFLECT(ScrapMetalItem, CollectableItem)
{
    setting("itemID", &ScrapMetalItem::itemID);
    setting("value", &ScrapMetalItem::value);
}

ZANDREL_REFLECT_STRUCT(ValuableItemDropData)
{
    setting("weight", &ValuableItemDropData::weight);
    setting("valuableItemType", &ValuableItemDropData::valuableItemType);
    setting("count", &ValuableItemDropData::count);
    // Resolve overwrites this ID when the item table knows the valuable type; the value set here
    // remains only when it does not.
    setting("itemID", &ValuableItemDropData::itemID);
}

ZANDREL_REFLECT(ValuableDropItem, CollectableItem)
{
    setting("valuableItemDropDatas", &ValuableDropItem::valuableItemDropDatas);
}

ZANDREL_REFLECT(VariantItem, CollectableItem)
{
    setting("sprintDropItemName", &VariantItem::sprintDropItemName);
    // The CollectableItem reflection does not declare this interface, so each kind with a drop
    // condition declares it itself.
    implements<IConditionDrop>();
}

ZANDREL_REFLECT(WingmanItem, CollectableItem)
{
    setting("useTestWingman", &WingmanItem::useTestWingman);
    setting("testWingmanName", &WingmanItem::testWingmanName);
    implements<IConditionDrop>();
}

ZANDREL_REFLECT(CampaignItem, CollectableItem)
{
    setting("modelRefrenceConfig", &CampaignItem::modelRefrenceConfig);
}

ZANDREL_REFLECT(Energy, CollectableItem)
{
    setting("flyMoveTemplate", &Energy::flyMoveTemplate);
    setting("moveOverFx", &Energy::moveOverFx);
}

ZANDREL_REFLECT_STRUCT(CollectableItemSpawner::CollectableItemConfig)
{
    using C = CollectableItemSpawner::CollectableItemConfig;
    // The setting is called "template", a C++ keyword, which is why the field has a different
    // name.
    setting("template", &C::templateObject);
    setting("preloadNumber", &C::preloadNumber);
    setting("capacity", &C::capacity);
}

ZANDREL_REFLECT(CollectableItemSpawner, Engine::MonoBehaviour)
{
    setting("colletableItemPool", &CollectableItemSpawner::colletableItemPool);
    setting("configs", &CollectableItemSpawner::configs);
    setting("enableDebug", &CollectableItemSpawner::enableDebug);
}

// ---- CoinItem ----

int32_t CoinItem::RubleAmount() const
{
    // The bonuses come from the store handed to this coin, not from the car's own. With value 10,
    // an add of 5 and a ratio of 0.5, the coin pays 15 x 1.5 = 22.5, cut to 22.
    if (!AttributeModifier) return value;
    const float add = AttributeModifier->GetAttributeValue("Attribute_DropRubleAddValue");
    const float ratio = AttributeModifier->GetAttributeValue("DropRubleAddValueRatio");
    return static_cast<int32_t>((static_cast<float>(value) + add) * (1.0f + ratio));
}

void CoinItem::CollectionAction()
{
    auto& events = Corvane::Zandrel::LevelContext::Current().events;
    // The grant is raised before any flight, so the amount counts even if the coin is taken back
    // on its way. Diamonds and experience pay the plain value; only rubles get the bonuses.
    switch (coinType) {
    case CoinType::Diamond:
        events.CoinCollected.Raise(Corvane::Zandrel::LevelEvents::Coin::Diamond, value);
        break;
    case CoinType::Ruble:
        events.CoinCollected.Raise(Corvane::Zandrel::LevelEvents::Coin::Ruble, RubleAmount());
        break;
    case CoinType::Exp:
        events.CoinCollected.Raise(Corvane::Zandrel::LevelEvents::Coin::Exp, value);
        break;
    }
    auto mover = GameElementSplineMove::Find();
    // The burst replaces the flight. Without a car the burst is skipped, yet the coin still goes
    // back at once.
    if (wreckTemplate && mover) {
        if (auto car = PlayerController::Find())
            mover->ApplyCoinExplode(offset, Engine::Ref<Engine::Transform>(&car->transform()), false, false);
        Kill();
        return;
    }
    DoSplineMove();
}

// ---- CollectableEffectItem ----

EffectType CollectableEffectItem::ChooseEffect(EffectType type)
{
    if (type != EffectType::Random) return type;
    // The upper bound of the integer range is exclusive, hence the + 1 that keeps
    // ReviveInvincibleEffect in the draw. The cast relies on the values between the two
    // enumerators having no gaps, and a kind inserted between them joins the random set.
    return static_cast<EffectType>(Engine::Random::Range(static_cast<int32_t>(EffectType::MagnetEffect),
                                                         static_cast<int32_t>(EffectType::ReviveInvincibleEffect) + 1));
}

void CollectableEffectItem::OnUpdate()
{
    // Once the magnet has marked the pickup, the bob no longer writes the model's height.
    if (markedAsMagnetEffected || !model) return;
    timer += Engine::Time::deltaTime();
    // The curve is read over 0 to 1: with a duration of 2 and a timer of 0.5 it is evaluated at
    // 0.25. A duration of 0 skips the division and holds the curve's start. The frame that
    // overshoots is clamped to 1 before the timer restarts below.
    const float t = duration > 0.0f ? Engine::Mathf::Clamp01(timer / duration) : 0.0f;
    Engine::Vector3 p = model->localPosition();
    p.y = curve.Evaluate(t);
    model->SetLocalPosition(p);
    if (timer > duration) timer = 0.0f;
}

void CollectableEffectItem::CollectionAction()
{
    auto car = PlayerController::Find();
    // A dead car gets no effect and the drop is not reported as collected, but the pickup is still
    // used up.
    if (car && !car->InDeadState()) {
        if (auto drops = DropManager::Find()) drops->CollectDropItem(gameObject().name());
        const EffectType chosen = ChooseEffect(itemType);
        if (car->playerEffectManager) {
            // The enumerator's name is the key given to AddEffect, so renaming an EffectType value
            // changes which effect is asked for.
            auto effect = car->playerEffectManager->AddEffect(std::string(Engine::EnumName(chosen)),
                                                              EffectDisplayType::Collected, false);
            // This has to follow AddEffect, because the start loads the template duration plus the
            // car's extra, and ModifyDuration then replaces that sum and restarts the countdown. A
            // 10 second template with 2 seconds extra and an override of 5 runs for 5, not 12. An
            // override of 0 gives an effect that does not end by time.
            if (effect && overrideEffectDuration) effect->ModifyDuration(effectDuration);
        }
    }
    Kill();
}

// ---- InstantIncreaseItem ----

void InstantIncreaseItem::CollectionAction()
{
    auto car = PlayerController::Find();
    if (car && increaseType == InstantIncreaseType::HP) {
        float ratio = 0.0f;
        float add = 0.0f;
        if (car->attributeController) {
            ratio = car->attributeController->GetAttributeValue("HpAddValueRatio");
            add = car->attributeController->GetAttributeValue("Prop_HpAddValue");
        }
        // With a ratio of 0.5, an add of 5 and a default of 20, the gain is 1.5 x 25 = 37.5, cut
        // to 37 before it is added. Without an attribute controller both bonuses stay 0 and the
        // default alone counts.
        car->SetHP(car->HP() + static_cast<int32_t>((1.0f + ratio) * (add + defaultIncreaseValue)));
    }
    Kill();
}

// ---- fragments ----

void DispatchTokenItem::CollectionAction()
{
    // The grant itself is left to the event's listeners; this only reports the ID, type and count.
    Corvane::Zandrel::LevelContext::Current().events.PickupCollected.Raise(itemID, ItemType::Fragment, value);
    Kill();
}

void ScrapMetalItem::CollectionAction()
{
    Corvane::Zandrel::LevelContext::Current().events.PickupCollected.Raise(itemID, ItemType::Fragment, value);
    Kill();
}

// ---- ValuableDropItem ----

void ValuableDropItem::Resolve()
{
    // Reset first, so that resolving again does not add the weights twice.
    totalWeight = 0.0f;
    for (ValuableItemDropData& entry : valuableItemDropDatas) {
        totalWeight += entry.weight;
        if (const auto record = GameDataSet::Instance().GetValuableItemData(entry.valuableItemType))
            entry.itemID = record->ItemID;
    }
}

const ValuableItemDropData* ValuableDropItem::Pick(float r)
{
    if (valuableItemDropDatas.empty()) return nullptr;
    // A total of 0 stands for "not resolved yet", which lets a direct call to Pick work without
    // CollectionAction.
    if (totalWeight == 0.0f) Resolve();
    float sum = 0.0f;
    for (const ValuableItemDropData& entry : valuableItemDropDatas) {
        sum += entry.weight;
        // Each entry owns the stretch of the running sum that ends at its own total. With weights
        // 1 and 3, r = 1 picks the first entry and r = 1.5 the second.
        if (r <= sum) return &entry;
    }
    // Reached when r lies above the summed weights; falling back to the last entry means a
    // non-empty list always yields a winner.
    return &valuableItemDropDatas.back();
}

void ValuableDropItem::CollectionAction()
{
    if (!valuableItemDropDatas.empty()) {
        // Needed before the draw, since totalWeight is the upper end of the random range and would
        // still be 0 on first use.
        if (totalWeight == 0.0f) Resolve();
        if (const ValuableItemDropData* winner = Pick(Engine::Random::Range(0.0f, totalWeight)))
            Corvane::Zandrel::LevelContext::Current().events.PickupCollected.Raise(
                winner->itemID, ItemType::ValuableItem, winner->count);
    }
    Kill();
}

// ---- VariantItem ----

bool VariantItem::CheckDrop()
{
    const auto* run = Corvane::Zandrel::LevelContext::OpenRun();
    const auto levelData = run ? Corvane::Zandrel::RunState::PlayedLevelData() : nullptr;
    if (!run || !levelData) return false;
    // Both limits must be met, and reaching one exactly is enough: with limits of 1000 and 60, a
    // score of 1000 at 59 still blocks the drop.
    if (run->TotalScore() < static_cast<float>(levelData->VarianScore) ||
        run->totalGameTime < static_cast<float>(levelData->VarianTime))
        return false;
    if (auto car = PlayerController::Find())
        if (car->InInvincibleSprintState()) return false;
    if (auto drops = DropManager::Find())
        for (const auto& live : drops->CollectableList())
            if (live && DropManager::TemplateName(live->name()) == sprintDropItemName) return false;
    return true;
}

void VariantItem::CollectionAction()
{
    // Reports the configured template name, the same one CheckDrop compares, rather than this
    // object's own name.
    if (auto drops = DropManager::Find()) drops->CollectDropItem(sprintDropItemName);
    if (auto car = PlayerController::Find()) car->ChangeToVariantState();
    Kill();
}

// ---- WingmanItem ----

bool WingmanItem::CheckDrop()
{
    auto level = LevelController::Instance();
    return level && level->CheckWingmanDropAvailable();
}

void WingmanItem::CollectionAction()
{
    std::string name;
    std::shared_ptr<WeaponInternalAbility> ability;
    // Test mode bypasses the level's draw and passes no ability. Otherwise name and ability come
    // from the same draw, so they belong together.
    if (useTestWingman) {
        name = testWingmanName;
    } else if (auto level = LevelController::Instance()) {
        if (auto drawn = level->GetRandomWingmanDrop()) {
            name = *drawn;
            ability = level->GetWingmanAbilitys(name);
        }
    }
    auto car = PlayerController::Find();
    // The conditional yields a temporary; binding it to a const reference keeps it alive until the
    // function ends.
    const auto& config = car ? car->CustomModelConfig() : Engine::Ref<PlayerModelCustomConfig>();
    // An empty name means nothing was drawn, and then no launcher is added.
    if (!name.empty() && config) config->AddExtraLauncher(name, ability);
    Kill();
}

// ---- CampaignItem ----

void CampaignItem::Start()
{
    if (modelRefrenceConfig.empty() || !modelRefrenceConfig.front()) return;
    // The first entry decides: models sharing its name are shown and the rest hidden. An empty
    // list or a null first entry leaves the models as they are.
    const std::string first = modelRefrenceConfig.front()->name();
    for (const auto& model : modelRefrenceConfig)
        if (model) model->SetActive(model->name() == first);
}

void CampaignItem::CollectionAction()
{
    InGameKPIManager::Instance().AddKPIData(1, KPIType::DropCollectCount);
    Kill();
}

// ---- Energy ----

void Energy::CollectionAction()
{
    auto gui = GameGUIInstance::Instance();
    auto mover = GameElementSplineMove::Find();
    if (gui && gui->energyTarget && mover && flyMoveTemplate) {
        // The flight runs in HUD space, so the world position is converted to a screen point
        // first.
        Engine::Vector3 start = transform().position();
        if (auto cameras = CameraEffectManager::GetInstance())
            if (cameras->mainCamera) start = cameras->mainCamera->WorldToScreenPoint(start);
        // A separate object made from flyMoveTemplate does the flying, so the pickup can return to
        // the pool straight away.
        mover->CreateSplineMoveItemInGUISpace(flyMoveTemplate, start, gui->energyTarget->position(), nullptr,
                                              moveOverFx);
    }
    Kill();
}

// ---- CollectableItemSpawner ----

Engine::Ref<CollectableItemSpawner> CollectableItemSpawner::Instance()
{
    return Engine::SceneInstance<CollectableItemSpawner>::Get({.name = "CoinSpawner"});
}

void CollectableItemSpawner::Awake()
{
    // Registered before the pool check, so Instance can find the spawner even when it has no pool.
    Engine::SceneInstance<CollectableItemSpawner>::Register(this);
    if (!colletableItemPool) return;
    // A template already in the pool is skipped, so if two configs name the same one, the first
    // sets its preload number and capacity.
    for (const CollectableItemConfig& config : configs)
        if (config.templateObject && !colletableItemPool->CheckTemplateInPool(config.templateObject))
            colletableItemPool->RegisterTemplate(config.templateObject, config.preloadNumber, true, config.capacity);
}

void CollectableItemSpawner::OnDisable()
{
    Engine::SceneInstance<CollectableItemSpawner>::Unregister(this);
}

Engine::Ref<Engine::GameObject> CollectableItemSpawner::SpawnCoin(const Engine::Ref<Engine::GameObject>& templateObject,
                                                                  Engine::Vector3 position, bool /*randomAngle*/)
{
    if (!colletableItemPool || !templateObject) return {};
    auto instance = colletableItemPool->GetFreeObject(templateObject);
    if (!instance) return {};
    instance->SetActive(true);
    // Parenting comes before placement, so the position set below holds under the new parent.
    // Without a current chunk or its group, the coin keeps the parent it had.
    if (auto chunks = ChunkManager::Instance())
        if (chunks->currentChunk && chunks->currentChunk->dynamicGroup)
            instance->transform().SetParent(chunks->currentChunk->dynamicGroup, true);
    instance->transform().SetPositionAndRotation(position, Engine::Quaternion::identity());
    // Makes a reused coin collectable again. Init leaves AttributeModifier alone; only
    // InitInstance clears it.
    if (auto item = instance->GetComponent<CollectableItem>()) item->Init();
    return instance;
}

void CollectableItemSpawner::RecycleCoin(const Engine::Ref<Engine::GameObject>& instance)
{
    if (enableDebug && instance) Engine::Debug::Log("RecycleCoin " + instance->name(), this);
    // A null instance or a missing pool makes this call do nothing.
    if (colletableItemPool && instance) colletableItemPool->SetFreeObject(instance);
}
