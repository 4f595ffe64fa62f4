/*
 * Runs a stream of reward icons from a start point to an end point, spawning one whenever the
 * spawn timer passes the current interval. A bound trigger picks the mode: setting it switches to
 * curve-driven intervals and move times, resetting it returns to the fixed ones and recalls every
 * icon. Each icon moves itself, and when its time is up it switches itself off and reports back to
 * the effect, which queues it for the next spawn. New views are made only when that queue has
 * nothing usable.
 */
#include "ui/effects/RollingRewardEffect.h"

#include <algorithm>

#include "core/numbers/MathUtility.h"
#include "databinding/AnimatorTrigger.h"
#include "databinding/Binding.h"
#include "databinding/BindingUtility.h"
#include "databinding/views/ViewPool.h"
#include "databinding/views/ViewPoolManager.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/reflection/Type.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

using Corvane::DataBinding::AnimatorTrigger;
using Corvane::DataBinding::Binding;
using Corvane::DataBinding::BindingUtility;

namespace {
// Stands in for a move time within about 0.001 of zero, so the item's timer never gets a zero
// length: 0.0005 becomes 0.1 s, while 0.05 is kept.
constexpr float ShortestMove = 0.1f;
}

RollingRewardItem::RollingRewardItem(const RollingRewardItem& other)
    : Engine::Cloneable<RollingRewardItem, Engine::MonoBehaviour>(other), images(other.images)
{
}

// Starts one flight, for new and reused items alike. A reused item was switched off by
// DisableItem, so it is activated again here. A null sprite is passed on too, which clears the
// picture left from the previous flight.
void RollingRewardItem::ResetData(float moveDuration, const Engine::Ref<RollingRewardEffect>& controller,
                                  const std::shared_ptr<Engine::Sprite>& sprite)
{
    timer = Timer(MathUtility::Approximately(moveDuration, 0.0f, 0.001f) ? ShortestMove : moveDuration, false);
    effectController = controller;
    if (!gameObject().activeInHierarchy()) gameObject().SetActive(true);
    for (const auto& image : images)
        if (image) image->SetSprite(sprite);
}

void RollingRewardItem::Update()
{
    timer.Update();
    // Both ends are read anew each frame, so the path follows them if they move. Without an end
    // point the item stays where it is, but its timer still runs out and returns it to the queue.
    if (effectController && effectController->startTransform && effectController->endTransform)
        transform().SetPosition(Engine::Vector3::Lerp(effectController->startTransform->position(),
                                                      effectController->endTransform->position(),
                                                      timer.NormalizedTime()));
    if (timer.IsEnd()) DisableItem();
}

// Reached at the end of a flight and from ResetRolling, possibly for an item that is already idle;
// ItemFinished ignores the repeat.
void RollingRewardItem::DisableItem()
{
    gameObject().SetActive(false);
    if (effectController) effectController->ItemFinished(Engine::Ref<RollingRewardItem>(this));
}

ZANDREL_REFLECT(RollingRewardEffect, Engine::Behaviour)
{
    setting("triggerPath", &RollingRewardEffect::triggerPath);
    setting("startTransform", &RollingRewardEffect::startTransform);
    setting("endTransform", &RollingRewardEffect::endTransform);
    setting("itemTemplate", &RollingRewardEffect::itemTemplate);
    setting("spritePool", &RollingRewardEffect::spritePool);
    setting("rewardSpriteNames", &RollingRewardEffect::rewardSpriteNames);
    setting("spawnTimeOnUniform", &RollingRewardEffect::spawnTimeOnUniform);
    setting("moveDurationOnUniform", &RollingRewardEffect::moveDurationOnUniform);
    setting("spawnTimeOnChangeable", &RollingRewardEffect::spawnTimeOnChangeable);
    setting("moveDurationOnChangeable", &RollingRewardEffect::moveDurationOnChangeable);
    // Start binds to this property by the string "TriggerValue", so the two names must stay the
    // same.
    prop("TriggerValue", &RollingRewardEffect::TriggerValue, &RollingRewardEffect::SetTriggerValue);
    prop("RolllingType", &RollingRewardEffect::RolllingType, &RollingRewardEffect::SetRolllingType);
    method("DoTestRolling", &RollingRewardEffect::DoTestRolling);
}

// Copies the same ten fields that are reflected as settings. Items, pool, binding and
// subscriptions stay with the source, and the copy builds its own in Start.
RollingRewardEffect::RollingRewardEffect(const RollingRewardEffect& other)
    : Engine::Cloneable<RollingRewardEffect, Engine::MonoBehaviour>(other), triggerPath(other.triggerPath),
      startTransform(other.startTransform), endTransform(other.endTransform), itemTemplate(other.itemTemplate),
      spritePool(other.spritePool), rewardSpriteNames(other.rewardSpriteNames),
      spawnTimeOnUniform(other.spawnTimeOnUniform), moveDurationOnUniform(other.moveDurationOnUniform),
      spawnTimeOnChangeable(other.spawnTimeOnChangeable), moveDurationOnChangeable(other.moveDurationOnChangeable)
{
}

void RollingRewardEffect::Start()
{
    pendingItems.clear();
    allItems.clear();
    if (auto manager = Corvane::DataBinding::ViewPoolManager::Instance()) pool = manager->GetPool(itemTemplate);
    binding = std::make_shared<Binding>(triggerPath, BindingUtility::ObjectValue(*this), "TriggerValue");
    BindingUtility::AddBinding(binding, transform(), dataContext);
    // Set last, so an enable that comes before Start does not reset anything; later enables return
    // to Uniform and recall the items.
    started = true;
}

void RollingRewardEffect::OnEnable()
{
    if (started) ResetRolling();
}

void RollingRewardEffect::OnDestroy()
{
    if (binding) BindingUtility::RemoveBinding(binding, dataContext);
}

void RollingRewardEffect::SetTriggerValue(std::shared_ptr<AnimatorTrigger> value)
{
    // The old subscriptions are dropped before the new trigger is stored, so only the current one
    // drives the mode. A null value leaves the effect without a trigger.
    setSubscription = {};
    resetSubscription = {};
    if (value) {
        setSubscription = value->SetEvent.Subscribe([this] { OnTriggerSet(); });
        resetSubscription = value->ResetEvent.Subscribe([this] { ResetRolling(); });
    }
    triggerValue = std::move(value);
}

// Restarts both clocks even when the type is unchanged, so a trigger set again during Changeable
// plays the curves from time 0.
void RollingRewardEffect::SetRolllingType(RollingType value)
{
    rollingType = value;
    spwanTimer = 0.0f;
    timer = 0.0f;
}

void RollingRewardEffect::OnTriggerSet()
{
    SetRolllingType(RollingType::Changeable);
}

void RollingRewardEffect::ResetRolling()
{
    SetRolllingType(RollingType::Uniform);
    const auto items = allItems; // disabling queues them for reuse
    for (const auto& item : items)
        if (item) item->DisableItem();
}

void RollingRewardEffect::DoTestRolling()
{
    // Toggles: the type before the reset decides (the reset itself goes back to Uniform).
    const bool wasChangeable = rollingType == RollingType::Changeable;
    ResetRolling();
    SetRolllingType(wasChangeable ? RollingType::Uniform : RollingType::Changeable);
}

void RollingRewardEffect::ItemFinished(const Engine::Ref<RollingRewardItem>& item)
{
    if (!item) return;
    // ResetRolling disables idle items as well as flying ones. Without this check an idle item
    // would be queued twice, and the second spawn would restart it in mid-flight.
    if (std::find(pendingItems.begin(), pendingItems.end(), item) != pendingItems.end()) return;
    pendingItems.push_back(item);
}

void RollingRewardEffect::Update()
{
    const float dt = Engine::Time::deltaTime();
    spwanTimer += dt;
    if (rollingType == RollingType::Uniform) {
        // At most one spawn per frame, and the surplus is dropped: with an interval of 0.5 and
        // frames of 0.2 s, the timer reads 0.2, 0.4, 0.6, spawns, and starts again from 0 rather
        // than 0.1.
        if (spwanTimer > spawnTimeOnUniform) {
            Spawn(moveDurationOnUniform);
            spwanTimer = 0.0f;
        }
    } else {
        timer += dt;
        // Both curves are read at the time since the mode began. That clock is not zeroed by a
        // spawn, unlike the spawn timer.
        if (spwanTimer > spawnTimeOnChangeable.Evaluate(timer)) {
            Spawn(moveDurationOnChangeable.Evaluate(timer));
            spwanTimer = 0.0f;
        }
    }
}

// Takes the item that has waited longest, or else makes one from the pool or the template. The
// sprite stays null when no names are set or there is no sprite pool.
void RollingRewardEffect::Spawn(float moveDuration)
{
    std::shared_ptr<Engine::Sprite> sprite;
    if (!rewardSpriteNames.empty()) {
        const auto& name = rewardSpriteNames[static_cast<size_t>(
            Engine::Random::Range(0, static_cast<int32_t>(rewardSpriteNames.size())))];
        if (spritePool) sprite = spritePool->GetSprite(name);
    }
    Engine::Ref<RollingRewardItem> item;
    // Entries whose object has since been destroyed test as empty and are discarded on the way.
    while (!item && !pendingItems.empty()) {
        item = pendingItems.front();
        pendingItems.pop_front();
    }
    if (!item) {
        Engine::Ref<Engine::GameObject> view;
        if (pool)
            view = pool->GetViewItem();
        else if (itemTemplate)
            view = Engine::Object::Instantiate(itemTemplate); // no pool in the scene: a plain copy
        if (!view) return;
        item = view->GetComponent<RollingRewardItem>();
        if (!item) {
            Engine::Debug::LogError("Require RollingRewardItem Component", view.Get());
            return;
        }
        // Done once per new item, since a reused one keeps its parent. Keeping the world pose
        // while reparenting can alter the local scale, so the scale is set to one afterwards.
        view->transform().SetParent(startTransform ? startTransform->parent() : nullptr, true);
        view->transform().SetLocalScale(Engine::Vector3::one());
        allItems.push_back(item);
    }
    item->ResetData(moveDuration, Engine::Ref<RollingRewardEffect>(this), sprite);
}

ZANDREL_REFLECT(RollingRewardItem, Engine::MonoBehaviour)
{
    setting("images", &RollingRewardItem::images);
}
