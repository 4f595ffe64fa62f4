#pragma once
// GameStateManager: the client's copy of the state document and the item models of levels,
// sub-levels, missions, dispatch missions, ad slots and ticket-shop slots.
//
// Levels, sub-levels, dispatch missions, dispatch slots and ad slots are fixed by the tables and built
// once by CreateInstance; each level and sub-level model receives its state, and each dispatch mission
// its message, when the entry first arrives in a push. The daily-point, daily and weekly missions and
// the ticket-shop slots follow their entries: a model is made per added entry (appended in push order)
// and dropped with it. Each ad slot is bound to its pushed state entry (SetItemState) when the entry
// arrives, so its CanViewAd and count-down follow the server. The mirror never installs a level-progress source for the
// tables: that stays the server's.
//
// One instance per process (Instance()); main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "client/mirrors/MirrorSupport.h"
#include "client/models/HomeRadarStationItemModels.h"
#include "client/models/MissionItemModels.h"
#include "client/models/ShopItemModels.h"
#include "databinding/ObservableList.h"
#include "engine/Event.h"
#include "gamedata/model/Enums.h"
#include "gamedata/model/StateMessage.h"
#include "server/rules/NewUserTutorialAnalyticsFlag.h"

namespace Engine {
class NetBuffer;
}

namespace Corvane::Zandrel {

class AdvertisementItemModel;
class HomeDispatchMissionItemModel;
class LevelItemModel;
class SubLevelItemModel;

class GameStateManager {
public:
    template <class T> using List = DataBinding::ObservableList<std::shared_ptr<T>>;

    static GameStateManager& Instance();

    void CreateInstance();
    void ClearInstance();

    const std::shared_ptr<StateMessage>& StateMsg() const { return stateMsg; }
    const std::map<std::string, std::shared_ptr<AdvertisementItemModel>>& AdItemModelDic() const
    {
        return adItemModelDic;
    }
    // The model of the category's configured ad item; null when the category or its id has none.
    std::shared_ptr<AdvertisementItemModel> GetAdvertisementItemModel(AdCategory category) const;

    const List<DailyPointMissionItemModel>& DailyPointMissionItemModels() const { return dailyPointMissionItemModels; }
    const List<DailyMissionItemModel>& DailyMissionItemModels() const { return dailyMissionItemModels; }
    const List<WeeklyMissionItemModel>& WeeklyMissionItemModels() const { return weeklyMissionItemModels; }

    const std::map<int32_t, std::shared_ptr<HomeDispatchMissionItemModel>>& HomeDispatchMissionItemModelDic() const
    {
        return homeDispatchMissionItemModelDic;
    }
    std::shared_ptr<HomeDispatchMissionItemModel> GetHomeDispatchMissionItemModel(int32_t missionID) const;
    const List<HomeDispatchGridItemModel>& HomeDispatchGridItemModels() const { return homeDispatchGridItemModels; }

    const std::vector<std::shared_ptr<LevelItemModel>>& LevelNodeList() const { return levelNodeList; }
    const std::map<int32_t, std::shared_ptr<LevelItemModel>>& LevelNodeDic() const { return levelNodeDic; }
    const std::map<int32_t, std::vector<std::shared_ptr<SubLevelItemModel>>>& LevelMapDic() const
    {
        return levelMapDic;
    }
    const std::map<int32_t, std::map<int32_t, std::shared_ptr<SubLevelItemModel>>>& LevelSubItemsDic() const
    {
        return levelSubItemsDic;
    }
    const std::map<int32_t, std::shared_ptr<SubLevelItemModel>>& SubLevelNodeDic() const { return subLevelNodeDic; }
    const std::vector<std::shared_ptr<SubLevelItemModel>>& SubLevelNodeList() const { return subLevelNodeList; }
    std::shared_ptr<SubLevelItemModel> GetSubLevelItemModel(int32_t subLevelID) const;

    const List<ShopTicketItemModel>& ShopTicketItemModels() const { return shopTicketItemModels; }

    // ChallengeScore of the sub-level's record (0 for an id the table lacks).
    int32_t CaculateChallengeScore(int32_t subLevelID) const;
    // False when the mirrored flags have the bit already; otherwise sends
    // SetGameStorageFlagState(flags | bit) and answers true.
    bool TrySetGameStorageFlagState(NewUserTutorialAnalyticsFlag bit) const;

private:
    GameStateManager() = default;
    void BuildLevels();
    void WatchCollections();
    void OnPushStateData(Engine::NetBuffer& buffer);
    void BindAdItemStates();

    std::map<std::string, std::shared_ptr<AdvertisementItemModel>> adItemModelDic;
    std::shared_ptr<StateMessage> stateMsg;
    std::map<int32_t, std::shared_ptr<HomeDispatchMissionItemModel>> homeDispatchMissionItemModelDic;
    List<HomeDispatchGridItemModel> homeDispatchGridItemModels;
    std::map<int32_t, std::shared_ptr<LevelItemModel>> levelNodeDic;
    std::vector<std::shared_ptr<LevelItemModel>> levelNodeList;
    std::map<int32_t, std::vector<std::shared_ptr<SubLevelItemModel>>> levelMapDic;
    std::map<int32_t, std::map<int32_t, std::shared_ptr<SubLevelItemModel>>> levelSubItemsDic;
    std::map<int32_t, std::shared_ptr<SubLevelItemModel>> subLevelNodeDic;
    std::vector<std::shared_ptr<SubLevelItemModel>> subLevelNodeList;
    List<DailyPointMissionItemModel> dailyPointMissionItemModels;
    List<DailyMissionItemModel> dailyMissionItemModels;
    List<WeeklyMissionItemModel> weeklyMissionItemModels;
    List<ShopTicketItemModel> shopTicketItemModels;

    MirrorCollectionHandlers collectionHandlers;
    Engine::Subscription pushSubscription;
    bool created = false;
};

} // namespace Corvane::Zandrel
