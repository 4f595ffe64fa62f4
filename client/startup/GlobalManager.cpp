/*
 * Holds the global play data and owns the set-up of the player, game-state and bag mirrors.
 * Instance finds the manager or creates it on first use. Modifiers are never undone one by one:
 * any change to the list goes through Refresh, which resets the data with LoadData and applies the
 * remaining modifiers again in the order they were added.
 */
#include "client/startup/GlobalManager.h"

#include <algorithm>

#include "client/mirrors/BagManager.h"
#include "client/mirrors/GameStateManager.h"
#include "client/mirrors/PlayerCharacter.h"
// The mirrors hold observable lists of these models; creating the mirrors instantiates those lists,
// which needs the element types complete (clang checks this eagerly).
#include "client/models/AdvertisementItemModel.h"
#include "client/models/CharacterItemModel.h"
#include "client/models/DecorateItemModel.h"
#include "client/models/FragmentItemModel.h"
#include "client/models/HomeBuildItemModels.h"
#include "client/models/LevelItemModels.h"
#include "client/models/MissionItemModels.h"
#include "client/models/ShopItemModels.h"
#include "client/models/ValuableItemModel.h"
#include "client/models/WeaponItemModel.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/SceneInstance.h"

namespace Corvane::Zandrel {

Engine::Ref<GlobalManager> GlobalManager::Instance()
{
    if (auto found = Engine::SceneInstance<GlobalManager>::Get()) return found;
    auto created = Engine::GameObject::Create("GlobalManager")->AddComponent<GlobalManager>();
    // Registered before Init, so a call to Instance made while the mirrors are being created finds
    // this object instead of making a second one.
    Engine::SceneInstance<GlobalManager>::Register(created.Get());
    created->Init();
    return created;
}

void GlobalManager::Awake()
{
    Engine::Object::DontDestroyOnLoad(&gameObject());
    dataSource = std::make_shared<GameDataSourceModel>();
    SaveData();
}

void GlobalManager::OnDisable()
{
    Engine::SceneInstance<GlobalManager>::Unregister(this);
}

void GlobalManager::Init()
{
    PlayerCharacter::Instance().CreateInstance();
    GameStateManager::Instance().CreateInstance();
    BagManager::Instance().CreateInstance();
}

void GlobalManager::Cleaner()
{
    PlayerCharacter::Instance().ClearInstance();
    GameStateManager::Instance().ClearInstance();
    BagManager::Instance().ClearInstance();
}

void GlobalManager::SaveData()
{
    // The clone is a separate object, so later changes to dataSource do not reach the snapshot.
    clonedDataSource = dataSource ? dataSource->Clone() : nullptr;
}

void GlobalManager::LoadData()
{
    if (!dataSource) return;
    dataSource->inGamePlay = false;
    if (clonedDataSource) clonedDataSource->CopyClone(*dataSource);
}

void GlobalManager::AddModifier(const std::shared_ptr<IDataModifier>& modifier)
{
    // Null and already listed modifiers are skipped, compared by pointer; the refresh runs either
    // way.
    if (modifier && std::find(modifierList.begin(), modifierList.end(), modifier) == modifierList.end())
        modifierList.push_back(modifier);
    Refresh();
}

void GlobalManager::RemoveModifier(const std::shared_ptr<IDataModifier>& modifier)
{
    // Removing a modifier that is not listed changes nothing in the list.
    std::erase(modifierList, modifier);
    Refresh();
}

void GlobalManager::Refresh()
{
    LoadData();
    // Without a data source the modifiers stay listed and take effect at a later Refresh.
    if (!dataSource) return;
    // AddModifier keeps null out of the list, so no check is needed. Modify must not add or remove
    // modifiers, as that would change the list during this loop.
    for (const auto& modifier : modifierList) modifier->Modify(*dataSource);
}

} // namespace Corvane::Zandrel
