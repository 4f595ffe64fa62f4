/*
 * Launches a group of icons from the binder's position to a reward counter and reports back
 * through a bound flag. Bindings feed the property setters, the trigger event leads to SetTrigger,
 * and that configures and starts one UIFlyItem per icon. Each icon carries a callback to
 * PlayAnimation, which raises the flag and plays the feedback on arrival. Target, template and
 * effects come from UIItemFlyManager, which is looked up again at each trigger and each arrival.
 */
#include "ui/effects/UIFlyItemBinder.h"

#include <algorithm>

#include "core/pools/ParticleHelper.h"
#include "databinding/Binding.h"
#include "databinding/BindingUtility.h"
#include "databinding/BooleanEvent.h"
#include "databinding/IDataContext.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/reflection/Type.h"
#include "engine/ui/Canvas.h"
#include "ui/effects/UIFlyItem.h"
#include "ui/effects/UIItemFlyFxManager.h"

ZANDREL_REFLECT(Corvane::DataBinding::UIFlyItemBinder, Corvane::DataBinding::BinderBase)
{
    setting("sourcePath", &Corvane::DataBinding::UIFlyItemBinder::sourcePath);
    setting("numberPath", &Corvane::DataBinding::UIFlyItemBinder::numberPath);
    setting("iconNamePath", &Corvane::DataBinding::UIFlyItemBinder::iconNamePath);
    setting("targetTypePath", &Corvane::DataBinding::UIFlyItemBinder::targetTypePath);
    setting("callbackPath", &Corvane::DataBinding::UIFlyItemBinder::callbackPath);
    setting("powerUpItemNamePath", &Corvane::DataBinding::UIFlyItemBinder::powerUpItemNamePath);
    setting("template", &Corvane::DataBinding::UIFlyItemBinder::template_);
    setting("targetType", &Corvane::DataBinding::UIFlyItemBinder::targetType);
    setting("offset", &Corvane::DataBinding::UIFlyItemBinder::offset);
    setting("positionRange", &Corvane::DataBinding::UIFlyItemBinder::positionRange);
    setting("holdSpan", &Corvane::DataBinding::UIFlyItemBinder::holdSpan);
    setting("moveSpeed", &Corvane::DataBinding::UIFlyItemBinder::moveSpeed);
    setting("endFx", &Corvane::DataBinding::UIFlyItemBinder::endFx);
    setting("minNumber", &Corvane::DataBinding::UIFlyItemBinder::minNumber);
    setting("maxNumber", &Corvane::DataBinding::UIFlyItemBinder::maxNumber);
    using Corvane::DataBinding::UIFlyItemBinder;
    // CreateBindings refers to these properties by the same strings, so a rename has to be made in
    // both places.
    prop("TriggerEvent", &UIFlyItemBinder::TriggerEvent, &UIFlyItemBinder::SetTriggerEvent);
    prop("Number", &UIFlyItemBinder::Number, &UIFlyItemBinder::SetNumber);
    prop("IconName", &UIFlyItemBinder::IconName, &UIFlyItemBinder::SetIconName);
    prop("TargetType", &UIFlyItemBinder::TargetType, &UIFlyItemBinder::SetTargetType);
    prop("PowerUpItemName", &UIFlyItemBinder::PowerUpItemName, &UIFlyItemBinder::SetPowerUpItemName);
    prop("FlyDone", &UIFlyItemBinder::FlyDone, &UIFlyItemBinder::SetFlyDone);
    method("DoFly", &UIFlyItemBinder::DoFly);
}

namespace Corvane::DataBinding {

// Copies the settings only. The subscription, bindings, drawn number and cached canvas stay with
// the original; the clone obtains its own from Start onwards.
UIFlyItemBinder::UIFlyItemBinder(const UIFlyItemBinder& other)
    : Engine::Cloneable<UIFlyItemBinder, BinderBase>(other), sourcePath(other.sourcePath), numberPath(other.numberPath),
      iconNamePath(other.iconNamePath), targetTypePath(other.targetTypePath), callbackPath(other.callbackPath),
      powerUpItemNamePath(other.powerUpItemNamePath), template_(other.template_), targetType(other.targetType),
      offset(other.offset), positionRange(other.positionRange), holdSpan(other.holdSpan), moveSpeed(other.moveSpeed),
      endFx(other.endFx), minNumber(other.minNumber), maxNumber(other.maxNumber)
{
}

void UIFlyItemBinder::Start()
{
    flyFxManager = UIItemFlyFxManager::Instance();
    // The upper bound of the integer range is exclusive, hence the + 1: with 1 and 2 the call is
    // Range(1, 3), which yields 1 or 2. A minimum above the maximum is used as it is.
    number = minNumber <= maxNumber ? Engine::Random::Range(minNumber, maxNumber + 1) : minNumber;
    // Comes after the draw, so that a bound Number replaces the random count and not the other way
    // round.
    CreateBindings();
    dataContext = BindingUtility::FindDataContext(transform());
    if (!dataContext)
        Engine::Debug::LogError("Failed to find DataContext");
    else
        dataContext->AddBinding(bindingList);
}

// The trigger is bound unconditionally, the other properties only if they have a path, so an
// unbound one keeps its configured or drawn value.
void UIFlyItemBinder::CreateBindings()
{
    const Engine::Value self = Self();
    Add(sourcePath, self, "TriggerEvent");
    if (!numberPath.empty()) Add(numberPath, self, "Number");
    if (!iconNamePath.empty()) Add(iconNamePath, self, "IconName");
    if (!targetTypePath.empty()) Add(targetTypePath, self, "TargetType");
    // Kept because SetFlyDone has to push its value to the source through this binding.
    if (!callbackPath.empty()) flyDoneBinding = Add(callbackPath, self, "FlyDone");
    if (!powerUpItemNamePath.empty()) Add(powerUpItemNamePath, self, "PowerUpItemName");
}

void UIFlyItemBinder::OnDestroy()
{
    // The event's handler holds a plain pointer to this binder, so the subscription has to go
    // before the binder does.
    SetTriggerEvent(nullptr);
    BinderBase::OnDestroy();
}

void UIFlyItemBinder::SetTriggerEvent(std::shared_ptr<BooleanEvent> value)
{
    // The old subscription is dropped before a new one is made, so a replaced event no longer
    // starts flights.
    triggerSubscription = {};
    if (value) triggerSubscription = value->Subscribe([this](bool v) { SetTrigger(v); });
    triggerEvent = std::move(value);
}

void UIFlyItemBinder::SetFlyDone(bool value)
{
    if (value == flyDone) return;
    flyDone = value;
    // Runs after the field is updated, so the source receives the new value. Without a
    // callbackPath there is no binding and the flag stays local.
    if (flyDoneBinding) flyDoneBinding->UpdateSource();
}

// Only true launches icons; false is ignored. Without a manager or a config for the target, it
// returns before the done flag or the template is touched.
void UIFlyItemBinder::SetTrigger(bool value)
{
    if (!value) return;
    Engine::Ref<UIItemFlyManager> manager = UIItemFlyManager::Instance();
    if (!manager) return;
    const UIItemFlyManager::RewardTargetConfig* config = manager->GetTargetConfig(targetType, powerUpItemName);
    if (!config) return;
    if (config->flyItemTemplate) template_ = config->flyItemTemplate;
    const Engine::Ref<Engine::Transform> target = config->targetTransform;
    if (flyDone) SetFlyDone(false);
    // Icons can still be in the air when the binder is destroyed, so their callbacks hold a Ref
    // and test it instead of using a plain this.
    const Engine::Ref<UIFlyItemBinder> self(this);
    for (int32_t i = 0; i < number; ++i) {
        if (!template_ || !target) break;
        Engine::Ref<Engine::GameObject> instance = Engine::Object::Instantiate(template_);
        if (!instance) continue;
        FindCanvas(target);
        instance->transform().SetParent(manager->flyItemParent.Get(), true);
        instance->transform().SetAsLastSibling();
        // Set after SetParent, which keeps the world scale and may therefore have changed the
        // local one.
        instance->transform().SetLocalScale(Engine::Vector3::one());
        auto fly = instance->GetComponent<UIFlyItem>();
        if (!fly) {
            Engine::Debug::LogError("Require UIFlyItem Component", instance.Get());
            continue;
        }
        // All icons burst together but leave one after another: a holdSpan of 0.1 gives three
        // icons pauses of 0, 0.1 and 0.2 seconds.
        fly->delayTime = holdSpan * static_cast<float>(i);
        fly->indexOffset = static_cast<float>(i);
        instance->transform().SetPosition(transform().position() + Engine::Random::insideUnitSphere() * positionRange);
        const Engine::Vector3 from = instance->transform().position();
        const float distance = Engine::Vector3::Distance(from, target->position());
        // At speed 10 a distance of 25 takes 2.5 seconds, cut to 2 if maxFlyDuration is 2. A speed
        // of 0 or less uses maxFlyDuration and avoids the division. The inner max keeps the upper
        // bound from falling below 0, since std::clamp is undefined when its bounds are reversed.
        fly->duration = std::clamp(moveSpeed > 0.0f ? distance / moveSpeed : manager->maxFlyDuration, 0.0f,
                                   std::max(0.0f, manager->maxFlyDuration));
        fly->StartFlyingFromUI2UI(
            from + offset, target->position() + offset, canvas,
            [self, target] {
                if (self) self->PlayAnimation(target);
            },
            true);
        if (auto animator = target->gameObject().GetComponent<Engine::Animator>()) animator->SetTrigger("Enable");
        // Without an iconNamePath the icon keeps the sprite of its template.
        if (!iconNamePath.empty()) fly->SetIcon(iconName);
    }
    // Played once per trigger at the binder's own position, not once per icon.
    if (flyFxManager) flyFxManager->PlayExplosionFx(targetType, transform().position());
}

// Walks up from the target, itself included, to the nearest Canvas. The result is cached, so later
// icons and triggers skip the search.
void UIFlyItemBinder::FindCanvas(const Engine::Ref<Engine::Transform>& target)
{
    if (canvas || !target) return;
    for (Engine::Transform* t = target.Get(); t; t = t->parent())
        if (auto c = t->gameObject().GetComponent<Engine::Canvas>()) {
            canvas = c;
            return;
        }
}

// Runs for each arriving icon. Only the first arrival after a trigger finds the flag false and
// notifies the source; the sound and effects repeat. Manager and target are tested separately,
// since either may have gone during the flight.
void UIFlyItemBinder::PlayAnimation(const Engine::Ref<Engine::Transform>& target)
{
    if (!flyDone) SetFlyDone(true);
    Engine::Ref<UIItemFlyManager> manager = UIItemFlyManager::Instance();
    if (manager) manager->PlayFlyDoneAudio(target);
    if (target)
        if (auto animator = target->gameObject().GetComponentInChildren<Engine::Animator>())
            animator->SetTrigger("Scale");
    if (manager)
        if (auto fx = manager->GetTargetFx(targetType, {})) ParticleHelper::PlayFx(fx);
    ParticleHelper::PlayFx(endFx);
}

} // namespace Corvane::DataBinding
