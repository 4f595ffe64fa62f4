#pragma once
// AttributeModel_Player: the player car's attribute model, binding source "AttributeModify_Player".
//
// InitAttribute takes the base speed and base HP from the player car (IAttributeModelOwner on the
// model's object or a parent; without one the speed is 0 and the base HP 100), adds the store's
// HealthPoint truncated toward zero, and makes the result the maximum HP ("PlayerHp:{0}" is logged).
// Each difficulty step of the level puts MoveSpeed back to the speed given at InitAttribute.
//
// The model subscribes to the scene's LevelController DifficultyLevelChanged when it starts; without a
// controller it follows no difficulty step. The subscription ends when the model is destroyed, or
// earlier when the level controller goes.
#include <functional>
#include <optional>
#include <string>

#include "engine/Event.h"
#include "level/player/AttributeModel.h"

namespace Corvane::Zandrel {

struct LevelDifficultyData;

class AttributeModel_Player : public Engine::Cloneable<AttributeModel_Player, AttributeModel> {
public:
    ZANDREL_OBJECT(AttributeModel_Player)
    static constexpr const char* BindingName = "AttributeModify_Player";

    AttributeModel_Player() = default;
    AttributeModel_Player(const AttributeModel_Player& other) : Cloneable(other), defaultSpeed(other.defaultSpeed) {}

    void InitAttribute(Engine::Ref<IModifierController> controller) override;
    void OnDifficultyLevelChangedCallBack(const LevelDifficultyData* levelData);

    // The speed given at InitAttribute.
    float defaultSpeed = 0.0f;

    // ---- HUD texts, from the player mirror (PlayerCharacter) ----
    std::optional<std::string> PlayerIcon() const;
    // "Lv:{0}" with the player's level.
    std::string PlayerLevel() const;
    std::string PlayerName() const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Subscription difficultyLevelChanged;
};

} // namespace Corvane::Zandrel
