#pragma once
// RollingRewardEffect: a steady stream of reward icons moving from startTransform to
// endTransform. Uniform: one item every spawnTimeOnUniform seconds taking moveDurationOnUniform
// seconds; after the bound AnimatorTrigger fires (Changeable) the spawn interval and the move
// duration follow their curves over the seconds since the trigger. The trigger's reset (and every
// enabling after the first) hides every item and goes back to the uniform stream. Items come from
// the ViewPool of itemTemplate and are reused: an item that arrived waits in pendingItems (once,
// however often it is disabled) until the next spawn takes it.
// RollingRewardItem: one item; its move takes the given duration on game time (0.1 s for a
// duration of 0).
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/tasks/Timer.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/reflection/Enum.h"

namespace Engine {
class Image;
class Sprite;
class SpriteAtlas;
} // namespace Engine
namespace Corvane::DataBinding {
class AnimatorTrigger;
class IBinding;
class IDataContext;
class ViewPool;
} // namespace Corvane::DataBinding

class RollingRewardEffect;

class RollingRewardItem : public Engine::Cloneable<RollingRewardItem, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(RollingRewardItem)
    RollingRewardItem() = default;
    RollingRewardItem(const RollingRewardItem& other);

    std::vector<Engine::Ref<Engine::Image>> images;
    Timer timer;
    Engine::Ref<RollingRewardEffect> effectController;

    void ResetData(float moveDuration, const Engine::Ref<RollingRewardEffect>& controller,
                   const std::shared_ptr<Engine::Sprite>& sprite);
    // Hides the item and hands it back to its controller for reuse.
    void DisableItem();

protected:
    void Update() override;
};

class RollingRewardEffect : public Engine::Cloneable<RollingRewardEffect, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(RollingRewardEffect)
    ZANDREL_NESTED_ENUM(RollingType, int32_t, (Uniform, 0)(Changeable, 1))

    RollingRewardEffect() = default;
    RollingRewardEffect(const RollingRewardEffect& other);

    std::string triggerPath;
    Engine::Ref<Engine::Transform> startTransform;
    Engine::Ref<Engine::Transform> endTransform;
    Engine::Ref<Engine::GameObject> itemTemplate;
    std::shared_ptr<Engine::SpriteAtlas> spritePool;
    std::vector<std::string> rewardSpriteNames;
    float spawnTimeOnUniform = 0.0f;
    float moveDurationOnUniform = 0.0f;
    Engine::AnimationCurve spawnTimeOnChangeable;
    Engine::AnimationCurve moveDurationOnChangeable;
    float spwanTimer = 0.0f;
    float timer = 0.0f;
    std::shared_ptr<Corvane::DataBinding::IBinding> binding;
    Engine::Ref<Corvane::DataBinding::IDataContext> dataContext;
    Engine::Ref<Corvane::DataBinding::ViewPool> pool;
    std::deque<Engine::Ref<RollingRewardItem>> pendingItems;
    std::deque<Engine::Ref<RollingRewardItem>> allItems;
    std::shared_ptr<Corvane::DataBinding::AnimatorTrigger> triggerValue;
    RollingType rollingType = RollingType::Uniform;

    const std::shared_ptr<Corvane::DataBinding::AnimatorTrigger>& TriggerValue() const { return triggerValue; }
    void SetTriggerValue(std::shared_ptr<Corvane::DataBinding::AnimatorTrigger> value);
    RollingType RolllingType() const { return rollingType; }
    void SetRolllingType(RollingType value);
    void DoTestRolling();
    // Queues a finished item for reuse (an item already waiting is not queued again).
    void ItemFinished(const Engine::Ref<RollingRewardItem>& item);

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnTriggerSet();
    void ResetRolling();
    void Spawn(float moveDuration);
    bool started = false;
    Engine::Subscription setSubscription, resetSubscription;
};
