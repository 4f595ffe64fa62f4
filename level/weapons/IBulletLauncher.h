#pragma once
// IBulletLauncher: a weapon that can be mounted on a slot of an owner and taken off again.
#include <memory>

#include "engine/Ref.h"
#include "engine/reflection/IReflectable.h"

namespace Engine {
class Transform;
}
class IBulletLauncherOwner;
class WeaponInternalAbility;

class IBulletLauncher {
public:
    ZANDREL_TYPE(IBulletLauncher)
    virtual ~IBulletLauncher() = default;
    // Seconds a timed mount of this weapon lasts.
    virtual float Duration() const = 0;
    // The mount point the weapon hangs on.
    virtual Engine::Ref<Engine::Transform> PivortTransform() const = 0;
    virtual void SetPivortTransform(const Engine::Ref<Engine::Transform>& pivot) = 0;
    // Mounts the weapon for an owner with its ability values (which may be null).
    virtual void InitLauncher(const Engine::Ref<IBulletLauncherOwner>& launcherOwner,
                              std::shared_ptr<WeaponInternalAbility> abilityData) = 0;
    // Unmounts the weapon and hands its object back to the level's shared pool.
    virtual void UnEnableLauncher() = 0;
};
