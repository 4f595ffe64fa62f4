#pragma once
// LauncherStand: makes a road element the owner of its weapons (a fixed turret). The weapons mount
// themselves on it; they are hostile, have no attribute store, and fire only while the level
// controller is in "GameState" or "BossCounter_CompositeState::GameState" with level process Nomal.
//
// TankLauncherManager: on a tank element whose weapon belongs to the player car: the weapon mounts
// itself on the player car when it starts.
#include <memory>
#include <optional>
#include <string>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "level/weapons/IBulletLauncherOwner.h"

class BulletLauncher;

class LauncherStand : public Engine::Cloneable<LauncherStand, Engine::MonoBehaviour>, public IBulletLauncherOwner {
public:
    ZANDREL_OBJECT(LauncherStand)

    float Speed() const override { return 0.0f; }
    bool ValidShootState() const override;
    bool ValidSpecialShootState() const override { return false; }
    Engine::Ref<Engine::GameObject> OwnerObj() const override;
    Engine::Vector3 MoveDirection() const override { return Engine::Vector3::back(); }
    Engine::Ref<Corvane::Zandrel::IModifierController> AttributeModifier() const override { return {}; }
    Corvane::Zandrel::CarType CarType() const override { return Corvane::Zandrel::CarType::EnemyCar; }
    std::optional<std::string> GetDefaultLauncher(Corvane::Zandrel::AppearanceLocation) const override
    {
        return std::nullopt;
    }
    std::shared_ptr<WeaponInternalAbility>
    GetDefaultLauncherAbilityData(Corvane::Zandrel::AppearanceLocation) const override
    {
        return nullptr;
    }
};

class TankLauncherManager : public Engine::Cloneable<TankLauncherManager, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(TankLauncherManager)

    Engine::Ref<BulletLauncher> launcher;

protected:
    void Awake() override;
};
