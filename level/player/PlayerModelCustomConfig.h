#pragma once
// PlayerModelCustomConfig: the parts of a player car body that the car and its launchers use.
#include <memory>
#include <string>
#include <vector>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "level/carvisual/IAppearanceItem.h"

namespace Engine {
class Animator;
class GameObject;
class Material;
class Renderer;
class Transform;
} // namespace Engine
class BulletLauncherManager;
class WeaponInternalAbility;

class PlayerModelCustomConfig : public Engine::Cloneable<PlayerModelCustomConfig, Engine::MonoBehaviour>,
                                public IAppearanceItem {
public:
    ZANDREL_OBJECT(PlayerModelCustomConfig)

    Engine::Ref<Engine::Transform> carBodyNode;
    std::shared_ptr<Engine::Material> combineMainMaterial;
    Engine::Ref<BulletLauncherManager> bulletLauncherController;
    Engine::Ref<Engine::Animator> carModelAnimator;
    Engine::Ref<Engine::Renderer> appearanceRenderer;
    Engine::Ref<Engine::GameObject> carShadow;
    Engine::Ref<Engine::GameObject> carVisualDynamicBody;
    std::vector<Engine::Ref<Engine::GameObject>> bossEnterCarWheelFx;
    std::vector<Engine::Ref<Engine::GameObject>> showWinCarWheelFx;

    Engine::Ref<Engine::Renderer> AppearanceRenderer() const override;
    // Mounts an extra launcher (a wingman's) on the car's launcher manager; nothing without one.
    void AddExtraLauncher(const std::string& launcherName, std::shared_ptr<WeaponInternalAbility> abilityData);
};
