#pragma once
// IBulletLauncherOwner: what a car's launchers read of the car that carries them.
#include <memory>
#include <optional>
#include <string>

#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/IReflectable.h"
#include "level/carvisual/AppearanceLocation.h"
#include "level/combat/CarType.h"

namespace Engine {
class GameObject;
}
namespace Corvane::Zandrel {
class IModifierController;
}
class WeaponInternalAbility;

class IBulletLauncherOwner {
public:
    ZANDREL_TYPE(IBulletLauncherOwner)
    virtual ~IBulletLauncherOwner() = default;
    virtual float Speed() const = 0;
    virtual bool ValidShootState() const = 0;
    virtual bool ValidSpecialShootState() const = 0;
    virtual Engine::Ref<Engine::GameObject> OwnerObj() const = 0;
    virtual Engine::Vector3 MoveDirection() const = 0;
    virtual Engine::Ref<Corvane::Zandrel::IModifierController> AttributeModifier() const = 0;
    virtual Corvane::Zandrel::CarType CarType() const = 0;
    // The launcher id mounted at a location, or none.
    virtual std::optional<std::string> GetDefaultLauncher(Corvane::Zandrel::AppearanceLocation location) const = 0;
    // The ability values of that launcher, or null.
    virtual std::shared_ptr<WeaponInternalAbility>
    GetDefaultLauncherAbilityData(Corvane::Zandrel::AppearanceLocation location) const = 0;
};
