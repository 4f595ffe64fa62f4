/*
 * Works out what a drop consists of and puts it on the road. Drop() picks the lists for the level
 * type of the open run, spawns the always-drop entries and then lets DropRandom choose one entry
 * of the pool; both ways end in Spawn, which handles the units one by one. The random choice reads
 * the running shares stored in normalizedWeight, so for randomDrops NormalizeWeights has to run
 * before the first draw.
 */
#include "level/items/DropController.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/reflection/Type.h"
#include "level/flow/LevelContext.h"
#include "level/flow/LevelController.h"
#include "level/items/CollectableItem.h"
#include "level/items/DropManager.h"
#include "level/items/ItemDropping.h"
#include "level/player/IModifierController.h"
#include "level/road/GameElementController.h"

using Corvane::Zandrel::StartLevelType;

ZANDREL_REFLECT_STRUCT(DropController::DropData)
{
    using D = DropController::DropData;
    setting("dropItem", &D::dropItem);
    setting("number", &D::number);
    setting("numberRandom", &D::numberRandom);
}

ZANDREL_REFLECT_STRUCT(DropController::RandomDropData)
{
    using D = DropController::RandomDropData;
    setting("dropItem", &D::dropItem);
    setting("number", &D::number);
    setting("numberRandom", &D::numberRandom);
    setting("probability", &D::probability);
    setting("weight", &D::weight);
    setting("normalizedWeight", &D::normalizedWeight);
}

ZANDREL_REFLECT_STRUCT(DropController::LevelTypeDropData)
{
    using D = DropController::LevelTypeDropData;
    setting("startLevelType", &D::startLevelType);
    setting("drops", &D::drops);
    setting("randomDrops", &D::randomDrops);
    setting("enableClosePlayer", &D::enableClosePlayer);
}

ZANDREL_REFLECT(DropController, Engine::MonoBehaviour)
{
    using C = DropController;
    setting("enableDebug", &C::enableDebug);
    setting("drops", &C::drops);
    setting("randomDrops", &C::randomDrops);
    setting("enableClosePlayer", &C::enableClosePlayer);
    setting("levelTypeDropDatas", &C::levelTypeDropDatas);
}

namespace {
int32_t DrawCount(int32_t number, int32_t numberRandom)
{
    // A spread of zero or less means a fixed count. With number 3 and numberRandom 2 the draw
    // gives -2 to 1, so 1 to 4 units; a total of zero or less spawns nothing, because Spawn's loop
    // does not run.
    if (numberRandom <= 0) return number;
    return number + Engine::Random::Range(-numberRandom, numberRandom);
}
} // namespace

DropController::DropController() = default;
DropController::DropController(const DropController&) = default;
DropController::~DropController() = default;

int32_t DropController::DropData::DrawCount() const
{
    // The leading :: reaches the free helper above; without it the member of the same name would
    // hide it.
    return ::DrawCount(number, numberRandom);
}

int32_t DropController::RandomDropData::DrawCount() const
{
    return ::DrawCount(number, numberRandom);
}

void DropController::Start()
{
    NormalizeWeights();
}

void DropController::NormalizeWeights()
{
    // Set before the early returns, so that Drop() does not repeat the work, or the error line,
    // for an empty or weightless list.
    normalized = true;
    if (randomDrops.empty()) return;
    float sum = 0.0f;
    for (const auto& entry : randomDrops) sum += entry.weight;
    if (sum == 0.0f) {
        Engine::Debug::LogError("Invalid weight", this);
        return;
    }
    // Weights 1, 1 and 2 sum to 4 and become the shares 0.25, 0.5 and 1.0. The list order
    // therefore matters: each share includes the ones before it.
    float running = 0.0f;
    for (auto& entry : randomDrops) {
        running += entry.weight;
        entry.normalizedWeight = running / sum;
    }
}

void DropController::Drop()
{
    // A drop in the frame the controller is made comes before its Start.
    if (!normalized) NormalizeWeights();
    // Without an open run the level counts as Normal and the controller's own lists apply.
    StartLevelType levelType = StartLevelType::Normal;
    if (const auto* run = Corvane::Zandrel::LevelContext::OpenRun()) levelType = run->LevelType();
    const std::vector<DropData>* always = &drops;
    const std::vector<RandomDropData>* pool = &randomDrops;
    if (levelType != StartLevelType::Normal) {
        const LevelTypeDropData* found = nullptr;
        for (const auto& entry : levelTypeDropDatas)
            if (entry.startLevelType == levelType) {
                found = &entry;
                break;
            }
        if (!found) return;
        always = &found->drops;
        pool = &found->randomDrops;
    }
    for (const auto& entry : *always) Spawn(entry.dropItem, entry.DrawCount());
    DropRandom(*pool);
}

void DropController::DropRandom(const std::vector<RandomDropData>& pool)
{
    if (pool.empty()) return;
    const float r = Engine::Random::value();
    // The first entry whose share reaches r wins: with shares 0.25, 0.5 and 1.0, an r of 0.3 picks
    // the second. The front entry stands in when no share reaches r.
    const RandomDropData* chosen = &pool.front();
    for (const auto& entry : pool)
        if (entry.normalizedWeight >= r) {
            chosen = &entry;
            break;
        }
    if (enableDebug)
        Engine::Debug::Log("Choose drop: " + (chosen->dropItem ? chosen->dropItem->name() : std::string()));
    // A second draw, independent of r, decides whether the chosen entry drops at all; no other
    // entry takes its place if it fails.
    if (Engine::Random::value() <= chosen->probability) Spawn(chosen->dropItem, chosen->DrawCount());
}

void DropController::Spawn(const Engine::Ref<Engine::GameObject>& templateObject, int32_t count)
{
    if (!templateObject) return;
    auto elements = GameElementController::Instance();
    auto level = LevelController::Instance();
    auto manager = DropManager::Find();
    for (int32_t unit = 0; unit < count; ++unit) {
        // Condition and limits are asked anew for each unit, and before the pool is touched, so a
        // refused unit costs no object and the next one still gets its chance.
        if (auto condition = templateObject->GetComponent<IConditionDrop>(); condition && !condition->CheckDrop())
            continue;
        if (manager && !manager->TryDropItem(templateObject)) continue;
        if (!elements) return;
        auto instance = elements->CreatFromPool(templateObject);
        if (!instance) continue;
        instance->SetName(templateObject->name());
        // The position must be set before Init() below, which casts its ground ray from where the
        // object stands.
        instance->transform().SetPosition(transform().position());
        if (level && level->dynamicGroup) instance->transform().SetParent(level->dynamicGroup, true);
        if (auto dropping = instance->GetComponent<ItemDropping>()) {
            dropping->enableClosePlayer = enableClosePlayer;
            dropping->Init();
        }
        if (auto pickup = instance->GetComponent<CollectableItem>()) pickup->AttributeModifier = AttributeModifier;
        // Listed at once, so the limit check for the next unit of this same drop already counts
        // this one.
        if (manager) manager->AddDropItemInCollectableList(instance);
    }
}
