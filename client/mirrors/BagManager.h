#pragma once
// BagManager: the client's copy of the inventory document and the item models of everything the
// player can own.
//
// The cars, weapons, decorations, packages and home buildings are fixed by the tables: their models
// are built once by CreateInstance, in table order, and each receives its inventory entry when the
// entry first arrives in a push. Fragment models are made as fragment entries arrive and stay;
// valuable models follow their entries (made on arrival, dropped when the entry is removed). Power-ups
// and wingmen are read from the message itself.
//
// One instance per process (Instance()); main thread only. Screens read; every change goes to the
// server as a request.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/mirrors/MirrorSupport.h"
#include "client/models/CharacterItemModel.h"
#include "client/models/DecorateItemModel.h"
#include "client/models/ValuableItemModel.h"
#include "client/models/WeaponItemModel.h"
#include "databinding/ObservableDictionary.h"
#include "databinding/ObservableList.h"
#include "engine/Event.h"
#include "gamedata/model/Enums.h"
#include "gamedata/model/InventoryMessage.h"

namespace Engine {
class NetBuffer;
}

namespace Corvane::Zandrel {

class FragmentItemModel;
class HomeBuildItemModel;
class GamePackageItemModel;
class ShopItemModel;

class BagManager {
public:
    static BagManager& Instance();

    // Starts the main menu's input mask after a shop purchase was sent; installed by the main menu
    // (which checks that it exists). Without a hook nothing is masked.
    static void SetStartMainMenuMask(std::function<void()> hook);

    void CreateInstance();
    void ClearInstance();

    const std::shared_ptr<InventoryMessage>& InventoryMsg() const { return inventoryMsg; }
    ObservableMessageDictionary<std::string, PowerupItem>& PowerupItemsDic()
    {
        return inventoryMsg->PowerupItemDataDic();
    }
    ObservableMessageDictionary<std::string, FragmentItem>& FragmentItemDic() { return inventoryMsg->FragmentItems(); }

    DataBinding::ObservableDictionary<std::string, std::shared_ptr<FragmentItemModel>>& FragmentItemModelDic()
    {
        return fragmentItemDic;
    }
    std::shared_ptr<FragmentItemModel> GetFragmentItemModel(const std::string& itemID) const;
    int64_t GetFragmentItemModelAmount(const std::string& itemID) const;
    bool CheckFragmentEnough(const std::string& itemID, int32_t amount) const;

    const DataBinding::ObservableList<std::shared_ptr<CharacterItemModel>>& CharacterItemList() const
    {
        return characterItemList;
    }
    const std::map<std::string, std::shared_ptr<CharacterItemModel>>& CharacterItemDic() const
    {
        return characterItemDic;
    }
    // The model of the car the player selected; null when the mirrored player names no configured car.
    std::shared_ptr<CharacterItemModel> CurrentCharacterItem() const;
    const std::map<std::string, std::shared_ptr<WeaponItemModel>>& WeaponItemDic() const { return weaponItemDic; }
    const DataBinding::ObservableList<std::shared_ptr<DecorateItemModel>>& DecorateItemList() const
    {
        return decorateItemList;
    }
    const std::map<std::string, std::shared_ptr<DecorateItemModel>>& DecorateItemDic() const { return decorateItemDic; }
    // Sum of CarEnergy over the owned cars.
    float GetAllUnlockCarEnergy() const;

    const std::vector<std::shared_ptr<HomeBuildItemModel>>& HomeBuildItemModels() const { return homeBuildItemModels; }
    std::shared_ptr<HomeBuildItemModel> GetHomeBuildItemModel(HomeBuildType type) const;
    // CurLevel of the first building of that type; 1 when there is none.
    int32_t GetHomeBuildLevel(HomeBuildType type) const;

    const DataBinding::ObservableList<std::shared_ptr<ValuableItemModel>>& ValuableItemModelList() const
    {
        return valuableItemModelList;
    }
    // The same list, for following its changes.
    DataBinding::ObservableList<std::shared_ptr<ValuableItemModel>>& ValuableItemModelList()
    {
        return valuableItemModelList;
    }
    const std::vector<std::shared_ptr<GamePackageItemModel>>& PackageItemList() const { return packageItemList; }

    // Sends BuyShopItem(id, key) when the shop has the entry, then starts the main menu's mask. A null
    // model does nothing.
    void BuyShopItem(const std::shared_ptr<ShopItemModel>& model, int32_t key);
    void BuyShopItem(const std::string& shopItemID, int32_t key);

private:
    BagManager() = default;
    void OnPushInventoryData(Engine::NetBuffer& buffer);

    std::shared_ptr<InventoryMessage> inventoryMsg;
    DataBinding::ObservableDictionary<std::string, std::shared_ptr<FragmentItemModel>> fragmentItemDic;
    std::map<std::string, std::shared_ptr<CharacterItemModel>> characterItemDic;
    DataBinding::ObservableList<std::shared_ptr<CharacterItemModel>> characterItemList;
    std::map<std::string, std::shared_ptr<WeaponItemModel>> weaponItemDic;
    DataBinding::ObservableList<std::shared_ptr<WeaponItemModel>> weaponItemList;
    std::map<std::string, std::shared_ptr<DecorateItemModel>> decorateItemDic;
    DataBinding::ObservableList<std::shared_ptr<DecorateItemModel>> decorateItemList;
    // The valuables before the buildings: the market follows the list until it goes.
    std::map<int64_t, std::shared_ptr<ValuableItemModel>> ValuableItemModelDic;
    DataBinding::ObservableList<std::shared_ptr<ValuableItemModel>> valuableItemModelList;
    std::map<std::string, std::shared_ptr<HomeBuildItemModel>> HomeBuildItemModelDic;
    std::vector<std::shared_ptr<HomeBuildItemModel>> homeBuildItemModels;
    std::vector<std::shared_ptr<GamePackageItemModel>> packageItemList;
    std::map<PackageCategoryFlag, std::shared_ptr<GamePackageItemModel>> packageItemDic;

    MirrorCollectionHandlers collectionHandlers;
    Engine::Subscription pushSubscription;
    bool created = false;
};

} // namespace Corvane::Zandrel
