/*
 * Holds the player car's speed and HP for data binding and supplies the HUD's player texts. Start
 * publishes the model as a binding source and follows the level's difficulty steps; InitAttribute
 * computes the starting values and keeps the base speed in defaultSpeed, which the difficulty
 * callback writes back. The three text getters bypass the model's own values and read
 * PlayerCharacter on demand.
 */
#include "level/player/AttributeModel_Player.h"

#include "client/mirrors/PlayerCharacter.h"
#include "databinding/BindUtility.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/reflection/Type.h"
#include "level/flow/LevelController.h"
#include "level/player/IAttributeModelOwner.h"
#include "level/player/IModifierController.h"

ZANDREL_REFLECT(Corvane::Zandrel::AttributeModel_Player, Corvane::Zandrel::AttributeModel)
{
    using C = Corvane::Zandrel::AttributeModel_Player;
    prop("PlayerIcon", &C::PlayerIcon);
    prop("PlayerLevel", &C::PlayerLevel);
    prop("PlayerName", &C::PlayerName);
}

namespace Corvane::Zandrel {

namespace {
// The player car's HP before attributes when the model finds no car.
constexpr int32_t DefaultBaseHealthPoint = 100;
} // namespace

void AttributeModel_Player::Start()
{
    if (auto level = Engine::Object::FindObjectOfType<LevelController>())
        difficultyLevelChanged = level->DifficultyLevelChanged.Subscribe(
            [this](const LevelDifficultyData* levelData) { OnDifficultyLevelChangedCallBack(levelData); });
    BindUtility::AddSource(*this, BindingName);
}

void AttributeModel_Player::OnDestroy()
{
    // The callback captures this, so it has to be gone before the model is.
    difficultyLevelChanged.Reset();
    BindUtility::RemoveSource(*this);
}

void AttributeModel_Player::InitAttribute(Engine::Ref<IModifierController> controller)
{
    const IAttributeModelOwner* owner = FindOwner();
    defaultSpeed = owner ? owner->DefaultMoveSpeed() : 0.0f;
    SetMoveSpeed(defaultSpeed);
    SetHP(owner ? owner->BaseHealthPoint() : DefaultBaseHealthPoint);
    // The base HP must be set first, because the bonus is added to what HP() returns. With a base
    // of 100 and a HealthPoint of 50 the car starts at 150, and both maximum values are then taken
    // from that sum, not from the base.
    SetHP(AddHealthPoint(HP(), controller.Get()));
    SetMaxHpInt(HP());
    SetMaxHp(static_cast<float>(HP()));
    Engine::Debug::Log(Engine::Format::CompositeIn("", "PlayerHp:{0}", HP()), this);
}

void AttributeModel_Player::OnDifficultyLevelChangedCallBack(const LevelDifficultyData*)
{
    SetMoveSpeed(defaultSpeed);
}

std::optional<std::string> AttributeModel_Player::PlayerIcon() const
{
    return PlayerCharacter::Instance().PlayerIcon();
}

std::string AttributeModel_Player::PlayerLevel() const
{
    return Engine::Format::Composite("Lv:{0}", PlayerCharacter::Instance().CurPlayerLevel());
}

std::string AttributeModel_Player::PlayerName() const
{
    return PlayerCharacter::Instance().PlayerName();
}

} // namespace Corvane::Zandrel
