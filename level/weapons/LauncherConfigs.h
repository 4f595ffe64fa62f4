#pragma once
// The small records of weapon templates: a shot's pivot and bullet, a bullet's speed rule per
// owner kind, and the launcher ids an enemy, boss or king car carries per mount location.
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/reflection/IReflectable.h"
#include "level/carvisual/AppearanceLocation.h"
#include "level/combat/CarType.h"

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine

// One bullet of a shot: placed at the pivot's position and rotation, taken from the shared pool.
struct BulletShootPivotConfig {
    ZANDREL_TYPE(BulletShootPivotConfig)
    Engine::Ref<Engine::Transform> shootPivort;
    Engine::Ref<Engine::GameObject> bulletTemplate;
};

// Bullets fired by an owner of sendCarType add the owner's velocity to their own when
// followSenderSpeed is set.
struct FollowSenderSpeedData {
    ZANDREL_TYPE(FollowSenderSpeedData)
    Corvane::Zandrel::CarType sendCarType = Corvane::Zandrel::CarType::PlayerCar;
    bool followSenderSpeed = false;
};

// A launcher id (an equipment id) at a mount location.
struct LauncherNameConfig {
    ZANDREL_TYPE(LauncherNameConfig)
    Corvane::Zandrel::AppearanceLocation location = Corvane::Zandrel::AppearanceLocation::Center;
    std::string launcherID;
};

// The weapon set of an enemy, boss or king car.
struct LauncherNameGroupConfig {
    ZANDREL_TYPE(LauncherNameGroupConfig)
    std::string groupId;
    std::vector<LauncherNameConfig> launcherGroup;
};
