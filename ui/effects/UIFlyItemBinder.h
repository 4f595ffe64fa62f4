#pragma once
// UIFlyItemBinder: turns a bound BooleanEvent into the reward fly effect. On true, `number` icons
// (a random count from minNumber to maxNumber chosen at start, or the bound Number) are made from
// the template (the target config's own template replaces it for good), burst out around the
// binder within positionRange and fly, holdSpan seconds apart, to the counter of targetType at
// moveSpeed (no flight longer than the manager's maxFlyDuration). The bound done flag goes false
// when a fly starts and true when its first icon arrives; each arrival bounces the counter
// ("Scale"), plays its effects and the end effect.
#include <memory>
#include <string>
#include <vector>

#include "databinding/binders/BinderBase.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "ui/effects/UIItemFlyManager.h"

class BooleanEvent;
class UIItemFlyFxManager;
namespace Engine {
class Canvas;
}

namespace Corvane::DataBinding {

class UIFlyItemBinder : public Engine::Cloneable<UIFlyItemBinder, BinderBase> {
public:
    ZANDREL_OBJECT(UIFlyItemBinder)
    UIFlyItemBinder() = default;
    UIFlyItemBinder(const UIFlyItemBinder& other);

    std::string sourcePath;
    std::string numberPath;
    std::string iconNamePath;
    std::string targetTypePath;
    std::string callbackPath;
    std::string powerUpItemNamePath;
    Engine::Ref<Engine::GameObject> template_;
    UIItemFlyManager::TargetType targetType = UIItemFlyManager::TargetType::None;
    Engine::Vector3 offset;
    float positionRange = 0.0f;
    float holdSpan = 0.0f;
    float moveSpeed = 10.0f;
    Engine::Ref<Engine::ParticleSystem> endFx;
    int32_t minNumber = 1;
    int32_t maxNumber = 2;
    Engine::Ref<UIItemFlyFxManager> flyFxManager;
    std::shared_ptr<BooleanEvent> triggerEvent;
    int32_t number = 0;
    std::string iconName;
    bool flyDone = false;
    std::shared_ptr<Binding> flyDoneBinding;
    std::string powerUpItemName;
    Engine::Ref<Engine::Canvas> canvas;

    const std::shared_ptr<BooleanEvent>& TriggerEvent() const { return triggerEvent; }
    void SetTriggerEvent(std::shared_ptr<BooleanEvent> value);
    int32_t Number() const { return number; }
    void SetNumber(int32_t value) { number = value; }
    const std::string& IconName() const { return iconName; }
    void SetIconName(std::string value) { iconName = std::move(value); }
    UIItemFlyManager::TargetType TargetType() const { return targetType; }
    void SetTargetType(UIItemFlyManager::TargetType value) { targetType = value; }
    const std::string& PowerUpItemName() const { return powerUpItemName; }
    void SetPowerUpItemName(std::string value) { powerUpItemName = std::move(value); }
    bool FlyDone() const { return flyDone; }
    void SetFlyDone(bool value);

    void SetTrigger(bool value);
    void DoFly() { SetTrigger(true); }
    void PlayAnimation(const Engine::Ref<Engine::Transform>& target);
    void FindCanvas(const Engine::Ref<Engine::Transform>& target);

protected:
    // The binder pattern, with the count drawn first and the data context looked up here (a
    // missing one is logged without a context object).
    void Start() override;
    void CreateBindings() override;
    void OnDestroy() override;

private:
    Engine::Subscription triggerSubscription;
};

} // namespace Corvane::DataBinding
