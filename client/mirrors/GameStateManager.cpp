/*
 * Builds one model for each table-defined level, sub-level, dispatch mission, dispatch slot and ad
 * item, then keeps those models in step with a StateMessage that server pushes are read into.
 * CreateInstance makes the message and the registries, hooks handlers onto the message's
 * dictionaries, and subscribes to pushes last. From then on OnPushStateData deserializes into the
 * same message, and the additions and removals this raises run the handlers, which hand entries to
 * existing models or add and drop mission and ticket models. Lookups read the registries or the
 * tables, and a change of flags goes out as a server request.
 */
#include "client/mirrors/GameStateManager.h"

#include <exception>

#include "client/models/AdvertisementItemModel.h"
#include "client/models/HomeBuildItemModels.h"
#include "client/models/LevelItemModels.h"
#include "client/models/HomeRadarStationItemModels.h"
#include "client/models/MissionItemModels.h"
#include "client/models/ShopItemModels.h"
#include "core/log/LoggerFactory.h"
#include "gamedata/model/ShopMessages.h"
#include "engine/NetBuffer.h"
#include "gamedata/tables/GameDataSet.h"
#include "server/clientservice/ClientService.h"

namespace Corvane::Zandrel {

namespace {
ILogger& Logger()
{
    static ILogger& logger = LoggerFactory::GetLogger("Corvane.Zandrel.GameStateManager");
    return logger;
}

// Returns a copy of the mapped value, or a value-initialized one (a null pointer for the
// shared_ptr maps here) when the key is absent. Unlike operator[] it works on a const map and
// never inserts an empty slot.
template <class Map> typename Map::mapped_type FindIn(const Map& map, const typename Map::key_type& key)
{
    const auto it = map.find(key);
    return it == map.end() ? typename Map::mapped_type{} : it->second;
}

// The same lookup for the game-data indexes, whose Find yields a pointer to the stored record
// pointer or null. Callers test the returned record instead of two levels of pointer.
template <class Index, class K> auto RecordOf(const Index& index, const K& key)
{
    const auto* found = index.Find(key);
    return found ? *found : typename Index::Entry::second_type{};
}

// Removes the first model of the list that holds that very entry.
template <class List, class Entry, class Get> void RemoveHolder(List& list, const Entry& entry, Get get)
{
    // Entries are compared as objects, not by mission id, so of two models with the same id only
    // the one holding the removed entry goes. Returning right after RemoveAt matters because the
    // later elements have shifted down by one. With no match the list stays as it is.
    for (int32_t i = 0; i < list.Count(); ++i) {
        if (get(*list[i]) == entry) {
            list.RemoveAt(i);
            return;
        }
    }
}

// The ticket-shop model of a slot, by the payment category of the slot's shop entry; null for an
// unknown shop entry, payment record or category.
std::shared_ptr<ShopTicketItemModel> MakeTicketModel(const std::shared_ptr<TicktShopItemMessage>& entry)
{
    const GameDataSet& data = GameDataSet::Instance();
    const std::string shopItemID = entry->ShopItemID().value_or(std::string());
    const auto shop = RecordOf(data.shopItemDataDictionary, shopItemID);
    if (!shop) return nullptr;
    const auto payment = RecordOf(data.paymentItemDataDictionary, shop->ItemRef.ItemID());
    if (!payment) return nullptr;
    // The lookup runs from slot entry to shop record to payment record, and the payment's
    // TargetCategory picks both the model class and the table in which TargetItemID is looked up.
    // That last record reaches the constructor as null when its table lacks the id.
    switch (payment->TargetCategory) {
    case PaymentItemCategory::TicketFragOwnShopItem:
        return std::make_shared<ShopTicketOwnFragItemModel>(
            shopItemID, shop, RecordOf(data.ticketOwnFragShopItemDataDic, payment->TargetItemID), entry);
    case PaymentItemCategory::TicketFragOwnNotShopItem:
        return std::make_shared<ShopTicketOwnNotFragItemModel>(
            shopItemID, shop, RecordOf(data.ticketOwnNotFragShopItemDataDic, payment->TargetItemID), entry);
    case PaymentItemCategory::TicketCurrencyShopItem:
        return std::make_shared<ShopTicketCurrencyItemModel>(
            shopItemID, shop, RecordOf(data.ticketCurrencyShopItemDataDic, payment->TargetItemID), entry);
    default:
        return nullptr;
    }
}
} // namespace

GameStateManager& GameStateManager::Instance()
{
    static GameStateManager instance;
    return instance;
}

// Rebuilds everything from the tables. The order matters: handlers look models up in the
// registries and a push raises handlers, so registries come first, handlers next and the push
// subscription last.
void GameStateManager::CreateInstance()
{
    // Must run before stateMsg is replaced: the handlers are registered on the old message's
    // dictionaries through raw pointers and have to come off while that message is still alive.
    if (created) ClearInstance();
    created = true;
    const GameDataSet& data = GameDataSet::Instance();

    // 1. The message; its collection handlers come last, once every registry exists.
    stateMsg = std::make_shared<StateMessage>();
    // 2. Levels and sub-levels.
    BuildLevels();
    // 3. Missions.
    dailyPointMissionItemModels.Clear();
    // These lists are emptied here because ClearInstance leaves them filled; otherwise a second
    // CreateInstance would show the models of the previous message beside the new ones.
    dailyMissionItemModels.Clear();
    weeklyMissionItemModels.Clear();
    // 4. Home: dispatch missions, then the radar station's slots.
    homeDispatchMissionItemModelDic.clear();
    for (const auto& [key, record] : data.dispatchMissionDic)
        homeDispatchMissionItemModelDic[key] = std::make_shared<HomeDispatchMissionItemModel>(record->MissionID);
    homeDispatchGridItemModels.Clear();
    if (data.homeRadarStationData)
        for (const auto& grid : data.homeRadarStationData->DispatchGridList)
            homeDispatchGridItemModels.Add(std::make_shared<HomeDispatchGridItemModel>(grid));
    // 5. Shop.
    shopTicketItemModels.Clear();
    // 6. Ads.
    adItemModelDic.clear();
    // The table is indexed by category but the models by ItemID, the key under which ad states
    // arrive. Categories that share an ItemID end up with a single model.
    for (const auto& [category, record] : data.advertisementItemCategoryDictionary)
        adItemModelDic[record->ItemID] = std::make_shared<AdvertisementItemModel>(record->ItemID);

    WatchCollections();
    // 7. The pushes.
    pushSubscription = ClientService::Instance().PushStateDataEvent.Subscribe(
        [this](Engine::NetBuffer& buffer) { OnPushStateData(buffer); });
}

void GameStateManager::BuildLevels()
{
    const GameDataSet& data = GameDataSet::Instance();
    levelNodeDic.clear();
    levelNodeList.clear();
    levelMapDic.clear();
    levelSubItemsDic.clear();
    subLevelNodeDic.clear();
    subLevelNodeList.clear();
    // Levels keep the table's iteration order in levelNodeList. Each level gets its entry in
    // levelMapDic and levelSubItemsDic even if it has no sub-levels, so readers find an empty
    // collection there.
    for (const auto& [levelID, record] : data.levelDataDictionary) {
        auto level = std::make_shared<LevelItemModel>(record);
        levelNodeDic[record->LevelID] = level;
        levelNodeList.push_back(level);
        auto& subList = levelMapDic[record->LevelID];
        auto& subByOrder = levelSubItemsDic[record->LevelID];
        for (size_t i = 0; i < record->SubLevels.size(); ++i) {
            const int32_t subLevelID = record->SubLevels[i];
            auto subRecord = RecordOf(data.subLevelDataDic, subLevelID);
            // An id without a record is skipped and leaves no gap: SubLevels 101, 102, 103 with
            // 102 unknown gives a subList of 101 and 103, so a position in subList need not match
            // one in SubLevels.
            if (!subRecord) continue;
            auto sub = std::make_shared<SubLevelItemModel>(subRecord, level);
            level->AddSubLevel(sub);
            // Were two levels to list the same id, both would get a model, but this map keeps the
            // one built last, and that is the one pushed states reach.
            subLevelNodeDic[subLevelID] = sub;
            subLevelNodeList.push_back(sub);
            subList.push_back(sub);
            subByOrder[sub->SubLevelOrder()] = sub;
        }
    }
    // The guard is needed because back() on an empty vector is undefined.
    if (!levelNodeList.empty()) levelNodeList.back()->SetIsLastLevel(true);
}

void GameStateManager::WatchCollections()
{
    StateMessage& msg = *stateMsg;
    // Family A: the entry reaches its table-built model.
    collectionHandlers.Watch(
        msg.LevelStates(),
        [this](int32_t, const std::shared_ptr<LevelState>& entry) {
            if (auto model = FindIn(levelNodeDic, entry->LevelID())) model->SetLevelStateMsg(entry);
        },
        nullptr);
    collectionHandlers.Watch(
        msg.SubLevelStates(),
        [this](int32_t, const std::shared_ptr<SubLevelState>& entry) {
            // The entry's LevelID is looked up among sub-level ids here. An entry whose id has no
            // model is ignored.
            if (auto model = FindIn(subLevelNodeDic, entry->LevelID())) model->SetMessage(entry);
        },
        nullptr);
    collectionHandlers.Watch(
        msg.DispatchMissions(),
        [this](int32_t key, const std::shared_ptr<DispatchMissionMessage>& entry) {
            if (auto model = FindIn(homeDispatchMissionItemModelDic, key)) model->SetNestMissionMsg(entry);
        },
        nullptr);
    // Family B: models that follow their entries.
    collectionHandlers.Watch(
        msg.DailyPointsMissions(),
        [this](int32_t, const std::shared_ptr<DailyPointMissionMessage>& entry) {
            auto model = std::make_shared<DailyPointMissionItemModel>(entry->MissionID());
            // The message is set before the model joins the list, so whoever follows the list
            // never sees a model without its entry.
            model->SetNestMissionMsg(entry);
            dailyPointMissionItemModels.Add(model);
        },
        [this](int32_t, const std::shared_ptr<DailyPointMissionMessage>& entry) {
            RemoveHolder(dailyPointMissionItemModels, entry,
                         [](const DailyPointMissionItemModel& m) { return m.NestMissionMsg(); });
        });
    collectionHandlers.Watch(
        msg.DailyMissions(),
        [this](int32_t, const std::shared_ptr<MissionMessage>& entry) {
            auto model = std::make_shared<DailyMissionItemModel>(entry->MissionID());
            model->SetNestMissionMsg(entry);
            dailyMissionItemModels.Add(model);
        },
        [this](int32_t, const std::shared_ptr<MissionMessage>& entry) {
            RemoveHolder(dailyMissionItemModels, entry, [](const DailyMissionItemModel& m) { return m.NestMessage(); });
        });
    collectionHandlers.Watch(
        msg.WeeklyMissions(),
        [this](int32_t, const std::shared_ptr<MissionMessage>& entry) {
            auto model = std::make_shared<WeeklyMissionItemModel>(entry->MissionID());
            model->SetNestMissionMsg(entry);
            weeklyMissionItemModels.Add(model);
        },
        [this](int32_t, const std::shared_ptr<MissionMessage>& entry) {
            RemoveHolder(weeklyMissionItemModels, entry,
                         [](const WeeklyMissionItemModel& m) { return m.NestMessage(); });
        });
    collectionHandlers.Watch(
        msg.TicktShopItems(),
        [this](int32_t, const std::shared_ptr<TicktShopItemMessage>& entry) {
            // An entry that yields no model adds nothing, so the list can be shorter than the
            // message's dictionary.
            if (auto model = MakeTicketModel(entry)) shopTicketItemModels.Add(model);
        },
        [this](int32_t key, const std::shared_ptr<TicktShopItemMessage>&) {
            // Matched by slot key against the model's type rather than by entry; a slot that never
            // got a model simply finds nothing to remove.
            for (int32_t i = 0; i < shopTicketItemModels.Count(); ++i) {
                if (static_cast<int32_t>(shopTicketItemModels[i]->TicketShopItemType()) == key) {
                    shopTicketItemModels.RemoveAt(i);
                    return;
                }
            }
        });
    // Ad slots: each added entry is bound to the slot of its id.
    collectionHandlers.Watch(
        msg.AdItemStates(),
        [this](const std::string& key, const std::shared_ptr<AdvertisementItemState>& entry) {
            // The comparison spares a model from being given the entry it already holds;
            // BindAdItemStates makes the same check, so an entry bound here is passed over there.
            if (auto model = FindIn(adItemModelDic, key); model && model->NestState() != entry)
                model->SetItemState(entry);
        },
        nullptr);
}

void GameStateManager::BindAdItemStates()
{
    // A push that sets the whole map (the first one, or a replaced map) raises no additions.
    if (!stateMsg) return;
    for (const auto& [key, entry] : stateMsg->AdItemStates()) {
        if (!entry) continue;
        if (auto model = FindIn(adItemModelDic, key); model && model->NestState() != entry) model->SetItemState(entry);
    }
}

void GameStateManager::ClearInstance()
{
    if (!created) return;
    created = false;
    // Pushes stop first, so none can change the message while its handlers are being taken off. A
    // second call returns at the created flag.
    pushSubscription.Reset();
    collectionHandlers.Clear();
    levelNodeDic.clear();
    levelNodeList.clear();
}

void GameStateManager::OnPushStateData(Engine::NetBuffer& buffer)
{
    try {
        stateMsg->Deserialize(buffer);
        // Runs after each successful read, since only then are the ad states complete. An
        // exception from reading or from a handler it raises skips this step, is logged, and
        // leaves the subscription in place for the next push.
        BindAdItemStates();
    } catch (const std::exception& e) {
        Logger().Error("Dropped a state push that could not be read: {0}", std::string(e.what()));
    }
}

std::shared_ptr<AdvertisementItemModel> GameStateManager::GetAdvertisementItemModel(AdCategory category) const
{
    // Goes from category to record to ItemID, the same path CreateInstance used to key the models.
    const auto record = RecordOf(GameDataSet::Instance().advertisementItemCategoryDictionary, category);
    if (!record) return nullptr;
    return FindIn(adItemModelDic, record->ItemID);
}

std::shared_ptr<HomeDispatchMissionItemModel> GameStateManager::GetHomeDispatchMissionItemModel(int32_t missionID) const
{
    return FindIn(homeDispatchMissionItemModelDic, missionID);
}

std::shared_ptr<SubLevelItemModel> GameStateManager::GetSubLevelItemModel(int32_t subLevelID) const
{
    return FindIn(subLevelNodeDic, subLevelID);
}

int32_t GameStateManager::CaculateChallengeScore(int32_t subLevelID) const
{
    const auto record = RecordOf(GameDataSet::Instance().subLevelDataDic, subLevelID);
    return record ? record->ChallengeScore : 0;
}

bool GameStateManager::TrySetGameStorageFlagState(NewUserTutorialAnalyticsFlag bit) const
{
    const uint32_t flags = stateMsg ? stateMsg->GameStorageFlagState() : 0u;
    const uint32_t mask = static_cast<uint32_t>(bit);
    // Compares with the whole mask, so a value of several bits counts as set only when all are.
    // With flags 5 and mask 2, 5 & 2 is 0, so 7 is sent; with flags 7 nothing is sent and the
    // answer is false.
    if ((flags & mask) == mask) return false;
    // The mirrored flags are not touched here, so a repeated call before the server's push arrives
    // sends the request again and also answers true.
    ClientService::Instance().ServerService().SetGameStorageFlagState(flags | mask);
    return true;
}

} // namespace Corvane::Zandrel
