#include "level/enemies/EnemyCar.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/reflection/Type.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "level/player/AttributeModifierController.h"
#include "level/player/PlayerController.h"

ZANDREL_REFLECT_INTERFACE(ITraceTarget) {}

ZANDREL_REFLECT(EnemyCar, Engine::MonoBehaviour)
{
    setting("damageProtect", &EnemyCar::damageProtect);
    setting("carType", &EnemyCar::carType);
    implements<IBulletLauncherOwner>();
    implements<ITraceTarget>();
}

void EnemyCar::SetLauncherNameGroup(std::shared_ptr<LauncherNameGroupConfig> group)
{
    if (group == launcherNameGroup) return;
    launcherNameConvertor.clear();
    launcherNameGroup = std::move(group);
    if (!launcherNameGroup) return;
    for (const auto& entry : launcherNameGroup->launcherGroup)
        launcherNameConvertor.emplace(entry.location, entry.launcherID);
}

bool EnemyCar::ValidShootState() const
{
    auto car = PlayerController::Find();
    return car && !car->IsDead();
}

Engine::Ref<Engine::GameObject> EnemyCar::OwnerObj() const
{
    return Engine::Ref<Engine::GameObject>(&gameObject());
}

Engine::Vector3 EnemyCar::MoveDirection() const
{
    return transform().forward();
}

Engine::Ref<Corvane::Zandrel::IModifierController> EnemyCar::AttributeModifier() const
{
    return gameObject().GetComponent<Corvane::Zandrel::IModifierController>();
}

std::optional<std::string> EnemyCar::GetDefaultLauncher(Corvane::Zandrel::AppearanceLocation location) const
{
    const auto it = launcherNameConvertor.find(location);
    if (it == launcherNameConvertor.end()) return std::nullopt;
    return it->second;
}

Engine::Ref<Engine::Transform> EnemyCar::TargetTF() const
{
    return Engine::Ref<Engine::Transform>(&transform());
}
