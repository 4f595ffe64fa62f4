/*
 * Builds one model per game-table record for cars, weapons, decorations, shop packages and home
 * buildings, then lets inventory pushes fill in what the player owns. A push is read into the
 * shared inventory message, whose collections call the handlers registered here, and these hand
 * the entries to the models. Valuables and fragments have no models until their entries arrive.
 * The lookups read the same dictionaries and lists, while purchases go out as requests to the
 * server service. CreateInstance has to run before the models can be looked up, and ClearInstance
 * detaches from the pushes.
 */
#include "client/mirrors/BagManager.h"

#include <exception>

#include "client/mirrors/PlayerCharacter.h"
#include "client/models/CharacterItemModel.h"
#include "client/models/DecorateItemModel.h"
#include "client/models/FragmentItemModel.h"
#include "client/models/HomeBuildItemModels.h"
#include "client/models/HomeMarketItemModels.h"
#include "client/models/HomeRadarStationItemModels.h"
#include "client/models/ShopItemModels.h"
#include "client/models/ValuableItemModel.h"
#include "client/models/WeaponItemModel.h"
#include "core/log/LoggerFactory.h"
#include "databinding/RelayCommand.h"
#include "engine/NetBuffer.h"
#include "gamedata/model/PlayerMessage.h"
#include "gamedata/tables/GameDataSet.h"
#include "server/clientservice/ClientService.h"

namespace Corvane::Zandrel {

namespace {
ILogger& Logger()
{
    static ILogger& logger = LoggerFactory::GetLogger("Corvane.Zandrel.BagManager");
    return logger;
}

// The hook lives in a function-local static, so it exists from the first call, and it stays empty
// until SetStartMainMenuMask stores something.
std::function<void()>& StartMainMenuMask()
{
    static std::function<void()> hook;
    return hook;
}

// A missing key gives a value-initialised result, which is null for the shared pointers stored
// here. Unlike operator[], the lookup never inserts, and the returned copy outlives a later erase.
template <class Map> typename Map::mapped_type FindIn(const Map& map, const typename Map::key_type& key)
{
    const auto it = map.find(key);
    return it == map.end() ? typename Map::mapped_type{} : it->second;
}

std::string IdOf(const NullableString& id)
{
    return id.value_or(std::string());
}
} // namespace

BagManager& BagManager::Instance()
{
    static BagManager instance;
    return instance;
}

// Replaces the earlier hook. Passing an empty function switches it off, because BuyShopItem tests
// it before the call.
void BagManager::SetStartMainMenuMask(std::function<void()> hook)
{
    StartMainMenuMask() = std::move(hook);
}

// The order matters: cars come before the weapons and decorations that link to them, and the
// models before the handlers that look them up. The push subscription comes last, so the first
// push finds everything in place.
void BagManager::CreateInstance()
{
    // A second call first drops the old subscription and handlers, which belong to the message
    // about to be replaced.
    if (created) ClearInstance();
    created = true;
    const GameDataSet& data = GameDataSet::Instance();

    // 1. The message and the registries filled from pushes.
    inventoryMsg = std::make_shared<InventoryMessage>();
    fragmentItemDic.Clear();
    characterItemDic.clear();
    characterItemList.Clear();
    weaponItemDic.clear();
    weaponItemList.Clear();
    decorateItemDic.clear();
    decorateItemList.Clear();

    // 2. Cars.
    for (const auto& [id, record] : data.characterDataDictionary) {
        auto model = std::make_shared<CharacterItemModel>(record);
        characterItemList.Add(model);
        characterItemDic[id] = model;
    }
    // 3. Weapons, each with the car it belongs to.
    for (const auto& [id, record] : data.weaponDataDictionary) {
        auto model = std::make_shared<WeaponItemModel>(record);
        weaponItemList.Add(model);
        weaponItemDic[id] = model;
        // A weapon with no car, or whose car id has no model, simply keeps no required car.
        if (const auto carID = data.GetCharacterIDByWeapon(id))
            if (auto car = FindIn(characterItemDic, *carID)) model->SetRequireCharacterModel(car);
    }
    // 4. Decorations, each with the car that alone can wear it.
    for (const auto& [id, record] : data.decorateDataDictionary) {
        auto model = std::make_shared<DecorateItemModel>(record);
        decorateItemList.Add(model);
        decorateItemDic[id] = model;
        if (!record->SpecialCharacter.empty())
            if (auto car = FindIn(characterItemDic, record->SpecialCharacter)) model->SetRequireCharacterModel(car);
    }
    // 5. Packages of the shop, each bought through BuyShopItem(model, 0).
    packageItemList.clear();
    packageItemDic.clear();
    for (const auto& [id, record] : data.shopItemDataDictionary) {
        if (record->Category != ItemType::Package) continue;
        // A shop item without a package record still gets a model, built with a null package.
        const auto* package = data.packageItemDataDictionary.Find(record->ItemRef.ItemID());
        auto model = std::make_shared<GamePackageItemModel>(id, record, package ? *package : nullptr);
        packageItemList.push_back(model);
        packageItemDic[model->ItemCategory()] = model;
    }
    for (const auto& model : packageItemList) {
        // The model owns its command, so capturing a shared pointer would form a cycle and neither
        // would be freed. The weak pointer also makes the command do nothing once the model is
        // gone.
        std::weak_ptr<GamePackageItemModel> weak = model;
        model->SetBuyCommand(std::make_shared<DataBinding::RelayCommand>([this, weak] {
            if (auto target = weak.lock()) BuyShopItem(target, 0);
        }));
    }
    // 6. Valuables (from pushes) and the home buildings by their type.
    ValuableItemModelDic.clear();
    valuableItemModelList.Clear();
    HomeBuildItemModelDic.clear();
    homeBuildItemModels.clear();
    for (const auto& [id, record] : data.homeBuildDataDic) {
        std::shared_ptr<HomeBuildItemModel> model;
        // The building type picks the model class; types without a case of their own get the base
        // model.
        switch (record->BuildType) {
        case HomeBuildType::Workshop:
            model = std::make_shared<HomeWorkshopItemModel>(record);
            break;
        case HomeBuildType::DefBuild:
            model = std::make_shared<HomeDefBuildItemModel>(record);
            break;
        case HomeBuildType::Market:
            model = std::make_shared<HomeMarketItemModel>(record);
            break;
        case HomeBuildType::RadarStation:
            model = std::make_shared<HomeRadarStationItemModel>(record);
            break;
        default:
            model = std::make_shared<HomeBuildItemModel>(record);
            break;
        }
        HomeBuildItemModelDic[id] = model;
        homeBuildItemModels.push_back(model);
    }

    // 7. Collection handlers. Family A: the entry reaches its table-built model.
    InventoryMessage& msg = *inventoryMsg;
    // Entries with an id unknown to the tables are skipped. With no removal handler, a model keeps
    // the last entry it was given.
    collectionHandlers.Watch(
        msg.CharacterItems(),
        [this](const std::string&, const std::shared_ptr<CharacterItem>& entry) {
            if (auto model = FindIn(characterItemDic, IdOf(entry->ItemID()))) model->SetCharacterItemModelMsg(entry);
        },
        nullptr);
    collectionHandlers.Watch(
        msg.WeaponItems(),
        [this](const std::string&, const std::shared_ptr<WeaponItem>& entry) {
            if (auto model = FindIn(weaponItemDic, IdOf(entry->ItemID()))) model->SetWeaponItemMsg(entry);
        },
        nullptr);
    collectionHandlers.Watch(
        msg.DecorateItems(),
        [this](const std::string&, const std::shared_ptr<DecorateItem>& entry) {
            if (auto model = FindIn(decorateItemDic, IdOf(entry->ItemID()))) model->SetDecorateItemMsg(entry);
        },
        nullptr);
    // The entry parameter is generic because three collections with different entry types share
    // this handler and one dictionary of buildings.
    auto attachBuilding = [this](const std::string&, const auto& entry) {
        if (auto model = FindIn(HomeBuildItemModelDic, IdOf(entry->ItemID()))) model->SetMessage(entry);
    };
    collectionHandlers.Watch(msg.HomeBuildItems(), attachBuilding, nullptr);
    collectionHandlers.Watch(msg.HomeMarketItems(), attachBuilding, nullptr);
    collectionHandlers.Watch(msg.HomeWorkshopItems(), attachBuilding, nullptr);
    // Family B: valuables follow their entries.
    collectionHandlers.Watch(
        msg.ValuableItems(),
        [this](int64_t key, const std::shared_ptr<ValuableItem>& entry) {
            const auto* record = GameDataSet::Instance().valuableItemDatas.Find(IdOf(entry->ItemID()));
            auto model = std::make_shared<ValuableItemModel>(record ? *record : nullptr, entry);
            // An entry arriving under a known key gets a new model, so the old one must leave the
            // list first. If key 7 arrives twice, the list still holds one model for it.
            if (auto old = FindIn(ValuableItemModelDic, key)) valuableItemModelList.Remove(old);
            ValuableItemModelDic[key] = model;
            valuableItemModelList.Add(model);
        },
        [this](int64_t key, const std::shared_ptr<ValuableItem>&) {
            const auto it = ValuableItemModelDic.find(key);
            if (it == ValuableItemModelDic.end()) return;
            // This copy keeps the model alive after the erase, which invalidates the iterator, so
            // that it can still be removed from the list.
            auto model = it->second;
            ValuableItemModelDic.erase(it);
            valuableItemModelList.Remove(model);
        });
    // Family C: fragments, a car's also to its car model.
    collectionHandlers.Watch(
        msg.FragmentItems(),
        [this](const std::string& key, const std::shared_ptr<FragmentItem>& entry) {
            auto model = std::make_shared<FragmentItemModel>(entry);
            fragmentItemDic.Set(key, model);
            if (model->FragmentCatgory() != FragmentCatgory::Car) return;
            const std::string fragID = IdOf(entry->ItemID());
            // Cars are searched by their fragment id, not their own id, and the search stops at
            // the first match.
            for (const auto& car : characterItemList) {
                if (car->CharacterFragID() == fragID) {
                    car->SetCharacterItemFragModelMsg(entry);
                    break;
                }
            }
        },
        nullptr);

    // 8. The pushes.
    pushSubscription = ClientService::Instance().PushInventoryDataEvent.Subscribe(
        [this](Engine::NetBuffer& buffer) { OnPushInventoryData(buffer); });
}

// Does nothing unless an instance was created, so repeated calls are harmless. The pushes stop
// first, then the handlers, and only then are the models dropped. Fragments, packages and
// valuables stay until the next CreateInstance clears them.
void BagManager::ClearInstance()
{
    if (!created) return;
    created = false;
    pushSubscription.Reset();
    collectionHandlers.Clear();
    characterItemDic.clear();
    characterItemList.Clear();
    weaponItemDic.clear();
    weaponItemList.Clear();
    decorateItemDic.clear();
    decorateItemList.Clear();
    HomeBuildItemModelDic.clear();
    homeBuildItemModels.clear();
}

// A read that throws a standard exception is logged and ends here, so it does not reach the code
// that raised the push.
void BagManager::OnPushInventoryData(Engine::NetBuffer& buffer)
{
    try {
        inventoryMsg->Deserialize(buffer);
    } catch (const std::exception& e) {
        Logger().Error("Dropped an inventory push that could not be read: {0}", std::string(e.what()));
    }
}

std::shared_ptr<FragmentItemModel> BagManager::GetFragmentItemModel(const std::string& itemID) const
{
    const auto* model = fragmentItemDic.Find(itemID);
    return model ? *model : nullptr;
}

// A fragment that has no model counts as zero.
int64_t BagManager::GetFragmentItemModelAmount(const std::string& itemID) const
{
    const auto model = GetFragmentItemModel(itemID);
    return model ? model->Amount() : 0;
}

// Having exactly the amount is enough: with 30 held, 30 passes and 31 fails. An amount of 0 passes
// even without a model.
bool BagManager::CheckFragmentEnough(const std::string& itemID, int32_t amount) const
{
    return GetFragmentItemModelAmount(itemID) >= amount;
}

// Null when there is no player message, or when the selected id matches no car in the tables.
std::shared_ptr<CharacterItemModel> BagManager::CurrentCharacterItem() const
{
    const auto& player = PlayerCharacter::Instance().PlayerMsg();
    if (!player) return nullptr;
    return FindIn(characterItemDic, IdOf(player->SelectedCharacter()));
}

float BagManager::GetAllUnlockCarEnergy() const
{
    float sum = 0.0f;
    for (const auto& car : characterItemList)
        if (car->IsOwnItem()) sum += car->CarEnergy();
    return sum;
}

// If several buildings share a type, the first one in table order is returned.
std::shared_ptr<HomeBuildItemModel> BagManager::GetHomeBuildItemModel(HomeBuildType type) const
{
    for (const auto& model : homeBuildItemModels)
        if (model->BuildType() == type) return model;
    return nullptr;
}

// A type without a building model reports level 1, not 0.
int32_t BagManager::GetHomeBuildLevel(HomeBuildType type) const
{
    const auto model = GetHomeBuildItemModel(type);
    return model ? model->CurLevel() : 1;
}

void BagManager::BuyShopItem(const std::shared_ptr<ShopItemModel>& model, int32_t key)
{
    if (model) BuyShopItem(model->ShopItemID(), key);
}

// An id missing from the shop table sends no request and leaves the hook uncalled.
void BagManager::BuyShopItem(const std::string& shopItemID, int32_t key)
{
    if (!GameDataSet::Instance().shopItemDataDictionary.Contains(shopItemID)) return;
    ClientService::Instance().ServerService().BuyShopItem(shopItemID, key);
    // Runs straight after the request call, whatever its outcome. The test is needed because
    // calling an empty std::function throws.
    if (StartMainMenuMask()) StartMainMenuMask()();
}

} // namespace Corvane::Zandrel
