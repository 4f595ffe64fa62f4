#pragma once
// AttributeModel: the bindable HP, maximum HP and base speed of a car, for the car's own logic and
// the screens. AttributeModel_Player and AttributeModel_Enemy fill it from the car's attribute store
// in InitAttribute; this base does nothing there.
//
// HP never goes below 0; its setter announces "HP", then "HPRatio" and "FullHP", only when the
// stored value changed. IsDead is HP <= 0, HPRatio is HP / MaxHp clamped to 0..1 (0 while MaxHp is
// not above 0), FullHP is HPRatio approximately 1.
#include <cstdint>
#include <memory>

#include "databinding/BindableComponent.h"
#include "engine/Ref.h"

namespace Corvane::DataBinding {
class AnimatorTrigger;
}

namespace Corvane::Zandrel {

class IModifierController;
class IAttributeModelOwner;

class AttributeModel : public Engine::Cloneable<AttributeModel, Corvane::DataBinding::BindableComponent> {
public:
    ZANDREL_OBJECT(AttributeModel)

    AttributeModel();
    AttributeModel(const AttributeModel& other);
    ~AttributeModel() override;

    int32_t HP() const { return hp; }
    void SetHP(int32_t value);
    float MaxHp() const { return maxHp; }
    // The cap of the player car's HP.
    int32_t MaxHpInt() const { return maxHpInt; }
    void SetMaxHpInt(int32_t value) { maxHpInt = value; }
    // The car's base speed.
    float MoveSpeed() const { return moveSpeed; }
    void SetMoveSpeed(float value) { moveSpeed = value; }
    const std::shared_ptr<Corvane::DataBinding::AnimatorTrigger>& HurtTrigger() const { return hurtTrigger; }

    bool IsDead() const { return hp <= 0; }
    float HPRatio() const;
    bool FullHP() const;

    // Takes the car's values from its attribute store (which may be absent).
    virtual void InitAttribute(Engine::Ref<IModifierController> controller);

protected:
    void SetMaxHp(float value) { maxHp = value; }
    // The car this model belongs to (on its object or a parent), or null.
    const IAttributeModelOwner* FindOwner() const;
    // base + the store's HealthPoint truncated toward zero, kept inside the 32-bit range.
    static int32_t AddHealthPoint(int32_t base, const IModifierController* controller);

private:
    int32_t hp = 0;
    float maxHp = 0.0f;
    int32_t maxHpInt = 0;
    float moveSpeed = 0.0f;
    std::shared_ptr<Corvane::DataBinding::AnimatorTrigger> hurtTrigger;
};

} // namespace Corvane::Zandrel
