#pragma once
// EnemyCar: a rival car of the level. What others use of it so far: its damage protection (a set
// of flags while any of which is set the car takes no damage), its car type, and what its weapons
// ask of it as their owner: the launcher ids of its weapon set by location (no ability values), its
// object, forward and attribute store, and whether it may shoot (alive while the player car is).
// As a homing missile's target it answers its own node, the missile flag and whether it lives.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/MonoBehaviour.h"
#include "engine/reflection/Enum.h"
#include "level/weapons/IBulletLauncherOwner.h"
#include "level/weapons/ITraceTarget.h"
#include "level/weapons/LauncherConfigs.h"

ZANDREL_FLAGS_ENUM(EnemyCarDamageProtect, int32_t, (None, 0)(TutorialProtect, 1)(NinjaProtect, 2))

class EnemyCar : public Engine::Cloneable<EnemyCar, Engine::MonoBehaviour>,
                 public IBulletLauncherOwner,
                 public ITraceTarget {
public:
    ZANDREL_OBJECT(EnemyCar)

    EnemyCarDamageProtect damageProtect = EnemyCarDamageProtect::None;
    Corvane::Zandrel::CarType carType = Corvane::Zandrel::CarType::EnemyCar;
    // The current forward speed.
    float validMoveSpeed = 0.0f;

    bool IsProtected() const { return damageProtect != EnemyCarDamageProtect::None; }

    // The car's weapon set (none until one is assigned); setting it rebuilds the id per location.
    const std::shared_ptr<LauncherNameGroupConfig>& LauncherNameGroup() const { return launcherNameGroup; }
    void SetLauncherNameGroup(std::shared_ptr<LauncherNameGroupConfig> group);

    // ---- IBulletLauncherOwner ----
    float Speed() const override { return validMoveSpeed; }
    bool ValidShootState() const override;
    bool ValidSpecialShootState() const override { return false; }
    Engine::Ref<Engine::GameObject> OwnerObj() const override;
    Engine::Vector3 MoveDirection() const override;
    Engine::Ref<Corvane::Zandrel::IModifierController> AttributeModifier() const override;
    Corvane::Zandrel::CarType CarType() const override { return carType; }
    std::optional<std::string> GetDefaultLauncher(Corvane::Zandrel::AppearanceLocation location) const override;
    std::shared_ptr<WeaponInternalAbility>
    GetDefaultLauncherAbilityData(Corvane::Zandrel::AppearanceLocation) const override
    {
        return nullptr;
    }

    // ---- ITraceTarget ----
    Engine::Ref<Engine::Transform> TargetTF() const override;
    bool TraceFlaged() const override { return traceFlaged; }
    void SetTraceFlaged(bool value) override { traceFlaged = value; }
    bool AliveState() const override { return true; }

private:
    std::shared_ptr<LauncherNameGroupConfig> launcherNameGroup;
    std::map<Corvane::Zandrel::AppearanceLocation, std::string> launcherNameConvertor;
    bool traceFlaged = false;
};
