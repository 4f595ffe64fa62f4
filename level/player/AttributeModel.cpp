/*
 * Keeps a car's health and speed values and publishes them to data bindings. HP is the stored
 * value that drives the rest: SetHP clamps it and announces it, while the ratio and the
 * full-health flag are worked out from it on every read. Derived models fill the values through
 * InitAttribute, using FindOwner and AddHealthPoint.
 */
#include "level/player/AttributeModel.h"

#include <algorithm>
#include <limits>

#include "core/numbers/BigNumber.h"
#include "databinding/AnimatorTrigger.h"
#include "engine/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/reflection/Type.h"
#include "level/player/AttributeType.h"
#include "level/player/IAttributeModelOwner.h"
#include "level/player/IModifierController.h"

ZANDREL_REFLECT(Corvane::Zandrel::AttributeModel, Corvane::DataBinding::BindableComponent)
{
    using C = Corvane::Zandrel::AttributeModel;
    // These names must match the strings SetHP announces, or bindings to them would miss changes.
    prop("HP", &C::HP, &C::SetHP);
    prop("MaxHp", &C::MaxHp);
    prop("MaxHpInt", &C::MaxHpInt, &C::SetMaxHpInt);
    prop("MoveSpeed", &C::MoveSpeed, &C::SetMoveSpeed);
    prop("HurtTrigger", &C::HurtTrigger);
    prop("IsDead", &C::IsDead);
    prop("HPRatio", &C::HPRatio);
    prop("FullHP", &C::FullHP);
}

namespace Corvane::Zandrel {

AttributeModel::AttributeModel() : hurtTrigger(std::make_shared<Corvane::DataBinding::AnimatorTrigger>()) {}

// A copy has its own trigger, as every component does.
AttributeModel::AttributeModel(const AttributeModel& other)
    : Cloneable(other), hp(other.hp), maxHp(other.maxHp), maxHpInt(other.maxHpInt), moveSpeed(other.moveSpeed),
      hurtTrigger(std::make_shared<Corvane::DataBinding::AnimatorTrigger>())
{
}

AttributeModel::~AttributeModel() = default;

void AttributeModel::SetHP(int32_t value)
{
    // Clamping comes before the comparison, so a hit that takes HP from 0 to -5 stores 0 again and
    // announces nothing.
    if (SetProperty(hp, std::max(0, value), "HP")) {
        NotifyPropertyChanged("HPRatio");
        NotifyPropertyChanged("FullHP");
    }
}

float AttributeModel::HPRatio() const
{
    // Written as a negation so that a NaN maximum also gives 0.
    if (!(maxHp > 0.0f)) return 0.0f;
    return Engine::Mathf::Clamp01(static_cast<float>(hp) / maxHp);
}

bool AttributeModel::FullHP() const
{
    return Engine::Mathf::Approximately(HPRatio(), 1.0f);
}

void AttributeModel::InitAttribute(Engine::Ref<IModifierController>) {}

const IAttributeModelOwner* AttributeModel::FindOwner() const
{
    return gameObject().GetComponentInParent<IAttributeModelOwner>(true).Get();
}

int32_t AttributeModel::AddHealthPoint(int32_t base, const IModifierController* controller)
{
    if (!controller) return base;
    const int64_t extra = BigNumber(controller->GetAttributeValue(AttributeType::HealthPoint)).ToInt32();
    // Added in 64 bits because the 32-bit sum could overflow: 2147483600 + 100 is clamped to
    // 2147483647 instead of wrapping to a negative HP.
    const int64_t sum = static_cast<int64_t>(base) + extra;
    return static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

} // namespace Corvane::Zandrel
