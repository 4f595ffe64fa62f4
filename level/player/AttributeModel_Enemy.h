#pragma once
// AttributeModel_Enemy: an enemy car's attribute model and the display data of its HUD badge.
//
// InitAttribute (the enemy car calls it each time it is enabled) sets EnemyCarType and HP from the
// car (IAttributeModelOwner on the model's object or a parent; without one the type stays and the
// base HP is 100). One frame later, when the spawner has filled the store, MaxHp and HP become the HP
// of that moment plus the store's HealthPoint truncated toward zero (only the HP without a store).
//
// EnemyName, HeadIconName and ShowLeaderboardInfo are written by the enemy spawner for a leaderboard
// rival; ShowLeaderboardInfo turns false whenever the model is disabled. BadgeIconName is the map
// badge of the level the HUD view model holds (GameMenuViewModel's curLevelData); empty without a
// HUD or without that level record.
#include <string>

#include "engine/Ref.h"
#include "level/combat/CarType.h"
#include "level/player/AttributeModel.h"

namespace Engine {
class Routine;
}

namespace Corvane::DataBinding {
class DataContext;
}

namespace Corvane::Zandrel {


class AttributeModel_Enemy : public Engine::Cloneable<AttributeModel_Enemy, AttributeModel> {
public:
    ZANDREL_OBJECT(AttributeModel_Enemy)

    // Setting: when set, gets this model as its source at start (and loses it when destroyed).
    Engine::Ref<Corvane::DataBinding::DataContext> dataContext;

    AttributeModel_Enemy() = default;
    AttributeModel_Enemy(const AttributeModel_Enemy& other);

    void InitAttribute(Engine::Ref<IModifierController> controller) override;

    bool ShowLeaderboardInfo() const { return showLeaderboardInfo; }
    void SetShowLeaderboardInfo(bool value) { SetProperty(showLeaderboardInfo, value, "ShowLeaderboardInfo"); }
    const std::string& HeadIconName() const { return headIconName; }
    void SetHeadIconName(const std::string& value) { SetProperty(headIconName, value, "HeadIconName"); }
    const std::string& EnemyName() const { return enemyName; }
    void SetEnemyName(const std::string& value) { SetProperty(enemyName, value, "EnemyName"); }
    Corvane::Zandrel::CarType EnemyCarType() const { return enemyCarType; }
    void SetEnemyCarType(Corvane::Zandrel::CarType value) { SetProperty(enemyCarType, value, "EnemyCarType"); }
    const std::string& CollectMissionIconName() const { return collectMissionIconName; }
    void SetCollectMissionIconName(const std::string& value)
    {
        SetProperty(collectMissionIconName, value, "CollectMissionIconName");
    }
    std::string BadgeIconName() const;

protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::Routine DelaySetMaxHp(Engine::Ref<IModifierController> controller);

    bool showLeaderboardInfo = false;
    std::string headIconName;
    std::string enemyName;
    Corvane::Zandrel::CarType enemyCarType = Corvane::Zandrel::CarType::PlayerCar;
    std::string collectMissionIconName;
};

} // namespace Corvane::Zandrel
