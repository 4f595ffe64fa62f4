/*
 * Sets up an enemy car's health in two steps and feeds its badge data to the HUD bindings.
 * InitAttribute stores the base HP at once and starts DelaySetMaxHp, which adds the store's bonus
 * a frame later and fixes the maximum. Start and OnDestroy attach this model to the optional data
 * context and detach it again.
 */
#include "level/player/AttributeModel_Enemy.h"

#include "databinding/BindingUtility.h"
#include "databinding/DataContext.h"
#include "engine/Routine.h"
#include "engine/reflection/Type.h"
#include "engine/reflection/Value.h"
#include "gamedata/tables/LevelDataContainer.h"
#include "level/flow/LevelContext.h"
#include "level/player/IAttributeModelOwner.h"
#include "level/player/IModifierController.h"

ZANDREL_REFLECT(Corvane::Zandrel::AttributeModel_Enemy, Corvane::Zandrel::AttributeModel)
{
    using C = Corvane::Zandrel::AttributeModel_Enemy;
    // The names repeat the strings the setters pass to SetProperty; change both together.
    prop("ShowLeaderboardInfo", &C::ShowLeaderboardInfo, &C::SetShowLeaderboardInfo);
    prop("HeadIconName", &C::HeadIconName, &C::SetHeadIconName);
    prop("EnemyName", &C::EnemyName, &C::SetEnemyName);
    prop("EnemyCarType", &C::EnemyCarType, &C::SetEnemyCarType);
    prop("CollectMissionIconName", &C::CollectMissionIconName, &C::SetCollectMissionIconName);
    prop("BadgeIconName", &C::BadgeIconName);
}

namespace Corvane::Zandrel {

namespace {
// An enemy car's HP before attributes when the model finds no car.
constexpr int32_t DefaultBaseHealthPoint = 100;

} // namespace

AttributeModel_Enemy::AttributeModel_Enemy(const AttributeModel_Enemy& other)
    : Cloneable(other), dataContext(other.dataContext), showLeaderboardInfo(other.showLeaderboardInfo),
      headIconName(other.headIconName), enemyName(other.enemyName), enemyCarType(other.enemyCarType),
      collectMissionIconName(other.collectMissionIconName)
{
}

void AttributeModel_Enemy::Start()
{
    if (dataContext) dataContext->SetSource(Corvane::DataBinding::BindingUtility::ObjectValue(*this));
}

void AttributeModel_Enemy::OnDisable()
{
    // Goes through the setter, so bound views learn of the change.
    SetShowLeaderboardInfo(false);
}

void AttributeModel_Enemy::OnDestroy()
{
    if (dataContext) dataContext->SetSource(Engine::Value());
}

void AttributeModel_Enemy::InitAttribute(Engine::Ref<IModifierController> controller)
{
    const IAttributeModelOwner* owner = FindOwner();
    if (owner) SetEnemyCarType(owner->CarType());
    // Starts again from the base on each call, so the store's bonus does not pile up when a car is
    // enabled repeatedly.
    SetHP(owner ? owner->BaseHealthPoint() : DefaultBaseHealthPoint);
    StartCoroutine(DelaySetMaxHp(controller));
}

// One frame after InitAttribute: the spawner has filled the store by then.
Engine::Routine AttributeModel_Enemy::DelaySetMaxHp(Engine::Ref<IModifierController> controller)
{
    co_yield nullptr;
    const int32_t maxHp = AddHealthPoint(HP(), controller.Get());
    // Set before HP, so that listeners woken by SetHP read the ratio against the new maximum. With
    // HP 100 and a bonus of 50.9, both become 150 and the ratio is 1.
    SetMaxHp(static_cast<float>(maxHp));
    SetHP(maxHp);
}

std::string AttributeModel_Enemy::BadgeIconName() const
{
    // Looked up on each read and not stored, so the name follows the run that is open at that
    // moment.
    const auto* run = LevelContext::OpenRun();
    return run && run->level ? run->level->MapBadgeIconName : std::string();
}

} // namespace Corvane::Zandrel
