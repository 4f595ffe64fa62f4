/*
 * Keeps a weapon mounted on each slot that has one and swaps it when its time runs out. Start
 * indexes the slots by location and LoadDefaultData mounts the defaults; until then Slot finds
 * nothing and AddLauncher has no effect. Mounting goes through SwitchLauncher, which extends the
 * same weapon or clears the slot and calls CreatBulletLauncher. Update then counts down the timed
 * slots. Mounting adds to remainTimer instead of setting it, so DisableLauncher has to leave it at
 * zero.
 */
#include "level/weapons/BulletLauncherManager.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/reflection/Type.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "level/flow/LevelController.h"
#include "level/player/AttributeModel.h"
#include "level/player/PlayerController.h"
#include "level/weapons/BulletLauncher.h"
#include "level/weapons/BulletLauncher_Combiner.h"
#include "level/weapons/IBulletLauncher.h"
#include "level/weapons/IBulletLauncherOwner.h"
#include "level/weapons/WeaponPool.h"

using Corvane::Zandrel::AppearanceLocation;

ZANDREL_REFLECT_INTERFACE(IBulletLauncherOwner) {}

ZANDREL_REFLECT_STRUCT(BulletLauncherManager::LancherConfig)
{
    setting("position", &BulletLauncherManager::LancherConfig::position);
    setting("pivort", &BulletLauncherManager::LancherConfig::pivort);
    setting("useFixedLaunchModel", &BulletLauncherManager::LancherConfig::useFixedLaunchModel);
    setting("attackLaunchs", &BulletLauncherManager::LancherConfig::attackLaunchs);
    setting("defaultLancherID", &BulletLauncherManager::LancherConfig::defaultLancherID);
}

ZANDREL_REFLECT(BulletLauncherManager, Engine::MonoBehaviour)
{
    setting("lancherConfigs", &BulletLauncherManager::lancherConfigs);
    method("DeadRemove", &BulletLauncherManager::DeadRemove);
}

BulletLauncherManager::BulletLauncherManager(const BulletLauncherManager& other)
    : Cloneable(other), lancherConfigs(other.lancherConfigs)
{
    // A copy's slots start empty.
    for (auto& slot : lancherConfigs) {
        // A shared reference would let the copy unmount a weapon that belongs to the source.
        slot.ownerLauncher = {};
        slot.launcherName.clear();
        slot.isDefaultLauncher = false;
        slot.remainTimer = 0.0f;
    }
}

BulletLauncherManager::~BulletLauncherManager() = default;

BulletLauncherManager::LancherConfig* BulletLauncherManager::Slot(AppearanceLocation position)
{
    const auto it = launcherDic.find(position);
    return it == launcherDic.end() ? nullptr : &lancherConfigs[it->second];
}

void BulletLauncherManager::Start()
{
    attributeController = GetComponentInParent<Corvane::Zandrel::AttributeModel>();
    launcherOwner = GetComponentInParent<IBulletLauncherOwner>();
    launcherDic.clear();
    // emplace keeps the first slot when two share a location, so a later duplicate is left out of
    // lookups and the countdown. Indexes are stored, so the order of lancherConfigs must not
    // change afterwards.
    for (size_t i = 0; i < lancherConfigs.size(); ++i) launcherDic.emplace(lancherConfigs[i].position, i);
    if (auto car = PlayerController::Find()) playerDead_ = car->OnPlayerDead.Subscribe([this] { DeadRemove(); });
    LoadDefaultData();
}

void BulletLauncherManager::OnDestroy()
{
    // The subscription calls back into this object, so it must end before the object does.
    playerDead_.Reset();
}

void BulletLauncherManager::LoadDefaultData()
{
    for (auto& slot : lancherConfigs) {
        auto id = launcherOwner ? launcherOwner->GetDefaultLauncher(slot.position) : std::nullopt;
        // The owner's answer replaces whatever id the settings held; with no owner or no answer
        // the slot has no default.
        slot.defaultLancherID = id.value_or(std::string());
    }
    for (auto& [position, index] : launcherDic) {
        LancherConfig& slot = lancherConfigs[index];
        if (slot.defaultLancherID.empty()) continue;
        SwitchLauncher(slot, slot.defaultLancherID, true,
                       launcherOwner ? launcherOwner->GetDefaultLauncherAbilityData(position) : nullptr);
    }
}

void BulletLauncherManager::SwitchLauncher(LancherConfig& slot, const std::string& newLauncherName, bool isDefault,
                                           std::shared_ptr<WeaponInternalAbility> abilityData)
{
    if (slot.ownerLauncher) {
        if (slot.launcherName == newLauncherName) {
            // The time adds up: 4 seconds left plus a Duration of 15 gives 19. The new ability
            // data is dropped and the default flag stays, so asking for the weapon already mounted
            // as the default does not make it a timed one.
            slot.remainTimer += slot.ownerLauncher->Duration();
            return;
        }
        DisableLauncher(slot);
    }
    CreatBulletLauncher(slot, newLauncherName, isDefault, std::move(abilityData));
}

// The slot is written only once a weapon has been found, so the early returns leave it as it was,
// which is empty when SwitchLauncher is the caller.
void BulletLauncherManager::CreatBulletLauncher(LancherConfig& slot, const std::string& launcherID, bool isDefault,
                                                std::shared_ptr<WeaponInternalAbility> abilityData)
{
    Engine::Ref<Engine::GameObject> object = slot.useFixedLaunchModel;
    if (!object) {
        auto level = LevelController::Instance();
        if (level && launcherOwner)
            object = level->GetAppearanceObjectInGame(slot.position, launcherID, launcherOwner->CarType());
        if (!object) return;
        // Only an object taken by id is moved to the pivot; a fixed model is used where it stands.
        object->transform().SetParent(slot.pivort, false);
        if (slot.pivort) object->transform().SetPositionAndRotation(slot.pivort->position(), slot.pivort->rotation());
    }
    Engine::Ref<IBulletLauncher> launcher = object->GetComponent<IBulletLauncher>();
    if (!launcher) {
        // Not a weapon: nothing is mounted, and a pooled object goes back.
        if (object != slot.useFixedLaunchModel) WeaponPool::Return(object);
        return;
    }
    // The body's launchers join the combiner before ResetDuration runs, and they take over its
    // fire effect in place of their own. All of this comes before Duration is read below.
    if (auto combiner = launcher.As<BulletLauncher_Combiner>()) {
        for (const auto& own : slot.attackLaunchs) {
            if (!own) continue;
            own->fireFx = combiner->fireFx;
            combiner->childLauncher.push_back(own);
        }
        combiner->ResetDuration();
    }
    launcher->SetPivortTransform(slot.pivort);
    slot.ownerLauncher = launcher;
    slot.launcherName = launcherID;
    slot.isDefaultLauncher = isDefault;
    // Must come before Duration, which for the base BulletLauncher adds the WingmanTime of the
    // ability data stored by this call.
    launcher->InitLauncher(launcherOwner, std::move(abilityData));
    slot.remainTimer += launcher->Duration();
}

void BulletLauncherManager::DisableLauncher(LancherConfig& slot)
{
    if (slot.ownerLauncher) slot.ownerLauncher->UnEnableLauncher();
    slot.ownerLauncher = {};
    slot.launcherName.clear();
    slot.isDefaultLauncher = false;
    slot.remainTimer = 0.0f;
}

void BulletLauncherManager::Update()
{
    for (auto& [position, index] : launcherDic) UpdateLauncher(lancherConfigs[index]);
}

void BulletLauncherManager::UpdateLauncher(LancherConfig& slot)
{
    // A default weapon has no time limit, and an empty slot stays empty until something is mounted
    // on it.
    if (!slot.ownerLauncher || slot.isDefaultLauncher) return;
    if (slot.remainTimer <= 0.0f) {
        if (!slot.defaultLancherID.empty())
            SwitchLauncher(slot, slot.defaultLancherID, true,
                           launcherOwner ? launcherOwner->GetDefaultLauncherAbilityData(slot.position) : nullptr);
        else
            DisableLauncher(slot);
    }
    // Subtracted after the test, so a weapon with 0.01 left and a step of 0.02 falls to -0.01 and
    // is replaced on the next frame.
    slot.remainTimer -= Engine::Time::deltaTime();
}

void BulletLauncherManager::AddLauncher(AppearanceLocation position, const std::string& launcherName,
                                        std::shared_ptr<WeaponInternalAbility> abilityData)
{
    if (LancherConfig* slot = Slot(position)) SwitchLauncher(*slot, launcherName, false, std::move(abilityData));
}

// A default weapon counts as occupying its slot. With A on the left and B on the right, asking for
// B extends the right one, while asking for C replaces A.
void BulletLauncherManager::AddExtaLauncher(const std::string& launcherName,
                                            std::shared_ptr<WeaponInternalAbility> abilityData)
{
    LancherConfig* left = Slot(AppearanceLocation::ExternalLeft);
    LancherConfig* right = Slot(AppearanceLocation::ExternalRight);
    if (!left && !right) return;
    LancherConfig* chosen = nullptr;
    if (left && !left->ownerLauncher)
        chosen = left;
    else if (right && !right->ownerLauncher)
        chosen = right;
    else if (left && (left->launcherName == launcherName || left->launcherName.empty()))
        chosen = left;
    else if (right && (right->launcherName == launcherName || right->launcherName.empty()))
        chosen = right;
    else
        chosen = left ? left : right;
    AddLauncher(chosen->position, launcherName, std::move(abilityData));
}

// Defaults stay mounted. A cleared slot does not get its default back by itself, because
// UpdateLauncher skips a slot without a weapon.
void BulletLauncherManager::DeadRemove()
{
    for (auto& slot : lancherConfigs)
        if (slot.ownerLauncher && !slot.isDefaultLauncher) DisableLauncher(slot);
}
