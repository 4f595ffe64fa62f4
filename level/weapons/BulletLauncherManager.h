#pragma once
// BulletLauncherManager: the launcher slots of a car body, one per mount location. When it starts
// it mounts each slot's default weapon as the car (the nearest IBulletLauncherOwner up the
// hierarchy) declares it; timed weapons (wingman pickups) are mounted on request, counted down on
// scaled time and replaced by the slot's default (or nothing) when they run out; the player car's
// death removes the timed ones. Slots are updated in location order.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "level/carvisual/AppearanceLocation.h"

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine
namespace Corvane::Zandrel {
class AttributeModel;
}
class BulletLauncher;
class IBulletLauncher;
class IBulletLauncherOwner;
class WeaponInternalAbility;

class BulletLauncherManager : public Engine::Cloneable<BulletLauncherManager, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(BulletLauncherManager)

    // One slot.
    struct LancherConfig {
        ZANDREL_TYPE(LancherConfig)
        Corvane::Zandrel::AppearanceLocation position = Corvane::Zandrel::AppearanceLocation::Center;
        Engine::Ref<Engine::Transform> pivort;
        // A weapon object always used for this slot instead of a model taken by id.
        Engine::Ref<Engine::GameObject> useFixedLaunchModel;
        // The body's own launchers, added as children when the mounted weapon is a combiner.
        std::vector<Engine::Ref<BulletLauncher>> attackLaunchs;
        std::string defaultLancherID;
        // What is mounted now.
        Engine::Ref<IBulletLauncher> ownerLauncher;
        std::string launcherName;
        bool isDefaultLauncher = false;
        float remainTimer = 0.0f;
    };

    BulletLauncherManager() = default;
    BulletLauncherManager(const BulletLauncherManager& other);
    ~BulletLauncherManager() override;

    std::vector<LancherConfig> lancherConfigs;
    std::map<Corvane::Zandrel::AppearanceLocation, size_t> launcherDic;
    Engine::Ref<Corvane::Zandrel::AttributeModel> attributeController;
    Engine::Ref<IBulletLauncherOwner> launcherOwner;

    // The slot of a location, or null.
    LancherConfig* Slot(Corvane::Zandrel::AppearanceLocation position);

    // A timed weapon on that slot (nothing without such a slot).
    void AddLauncher(Corvane::Zandrel::AppearanceLocation position, const std::string& launcherName,
                     std::shared_ptr<WeaponInternalAbility> abilityData);
    // A timed weapon on ExternalLeft or ExternalRight: an empty one (left first), else the one with
    // the same weapon (left first), else the left one.
    void AddExtaLauncher(const std::string& launcherName, std::shared_ptr<WeaponInternalAbility> abilityData);
    // The same weapon again extends its time; another one is unmounted and the new one mounted.
    void SwitchLauncher(LancherConfig& slot, const std::string& newLauncherName, bool isDefault,
                        std::shared_ptr<WeaponInternalAbility> abilityData);
    void CreatBulletLauncher(LancherConfig& slot, const std::string& launcherID, bool isDefault,
                             std::shared_ptr<WeaponInternalAbility> abilityData);
    void DisableLauncher(LancherConfig& slot);
    void UpdateLauncher(LancherConfig& slot);
    void LoadDefaultData();
    // Clears every slot that holds a timed weapon.
    void DeadRemove();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Subscription playerDead_;
};
