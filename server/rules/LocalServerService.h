#pragma once
// LocalServerService: the in-process, authoritative game server of local play. It owns the three
// documents (Player, Inventory, State) for the whole process and is their only writer; every
// request of IServerService runs here, from the request queue, on the main thread.
//
// Life: Init (the save, the tables, the time service), BeginGame (start of play), then requests,
// timed tasks, and at quit EndGame and Shutdown. The host reaches it through MakeSession(), and
// InstallAsLocalSession() makes the process's server the session of every new LocalServer.
//
// A rule changes the documents, saves each document it changed (Save*), pushes each (Sync*), then
// raises its reply on the client service: state always reaches the client before the reply.
//
// The rules by topic live in their own sources (LocalServerService<Topic>.cpp).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/TimeSpan.h"
#include "gamedata/model/Enums.h"
#include "gamedata/model/IServerService.h"
#include "gamedata/model/ResultCodes.h"
#include "gamedata/model/TutorialStorageFlag.h"
#include "gamedata/tables/AdsType.h"
#include "platform/ads/AdsResult.h"

namespace Engine {
class IEnumerator;
}

namespace Corvane {
class ILogger;
}

namespace Corvane::Zandrel {

class ClientService;
class DatabaseService;
class GameDataSet;
class IMissionMessage;
class LevelEndMessage;
class LevelEndReplyMessage;
class SubLevelState;
struct SubLevelData;
class LevelState;
struct LevelData;
class Mission;
class ObjectiveManager;
class RewardReplyMessage;
class GachaboxReplyMessage;
class AdvertisementItemState;
struct AdvertisementItem;
class Payment;
struct GachaboxConfig;
struct HeartItemData;
struct MissionData;
class Inventory;
class IItemData;
class ItemReferenceData;
class Reward;
struct CharacterItemData;
struct CurrencyItemData;
struct PackageItemData;
struct SpecialItemData;
class Player;
class State;
class TimeService;
struct LocalServerSession;
class ServerManager;

struct LocalServerServiceOptions {
    // Makes the save store (tests give a store over a folder of their own). Empty: the process's
    // store, DatabaseService::Instance(), which the server uses without owning.
    std::function<std::shared_ptr<DatabaseService>()> database;
    // Loads the configuration tables. Empty: GameDataSet::Instance().Init().
    std::function<void()> initGameData;
    // The application's name, shown as the name and title of local notifications.
    std::string applicationName = "Zandrel";
    // The seed of the server's generator (tests, the runner's --seed). Empty: a seed from the
    // cryptographic random source at Init.
    std::optional<uint32_t> seed;
};

class LocalServerService : public IServerService {
public:
    static constexpr int32_t masterRewardNoticeboardID = 100000;
    static constexpr int32_t dailyNotificationID = 111;
    static constexpr int32_t dailyNotificationHour = 19;
    // The longest name SetUsername takes, in characters (code points).
    static constexpr size_t MaxUsernameCharacters = 6;

    // The process's server, created on first use.
    static LocalServerService& Instance();
    // A session of LocalServer over the process's server.
    static LocalServerSession MakeSession();
    // Makes MakeSession the session of every LocalServer made with its default constructor.
    static void InstallAsLocalSession();
    // The start scene's server manager: installs the session and creates the "ServerManager" object
    // in local mode (local play needs LocalServer; the start-up flow calls BeginGame on it).
    static Engine::Ref<ServerManager> CreateStartSceneServerManager();

    explicit LocalServerService(LocalServerServiceOptions options = {});
    ~LocalServerService() override;
    LocalServerService(const LocalServerService&) = delete;
    LocalServerService& operator=(const LocalServerService&) = delete;

    // A session of LocalServer over this server (the server must outlive the host).
    LocalServerSession Session();

    // ---- options ----
    // Sets the seed the next Init uses (before Init; the runner's --seed for the process's server).
    void SetSeed(std::optional<uint32_t> seed) { options.seed = seed; }

    // ---- life ----
    // The facade the server answers through; set by the host before Init.
    void SetClientService(ClientService* service) { clientService = service; }
    ClientService* GetClientService() const { return clientService; }
    // Loads the save, the tables and the time service; registers the daily reminder on a fresh save;
    // sets up the platform service provider. A second call does nothing. Pushes nothing.
    void Init();
    bool IsInitialized() const { return initialized; }
    // Whether Init made a fresh save.
    bool CreatedNewSave() const { return createdNewSave; }
    // Start of play (once per process, LocalServerServiceDailyCycle.cpp): the daily reset on a new
    // calendar day, the log-in stamp and count, the first play's milestone and market orders, every
    // rule's start and timer, the workshop, then the three documents saved and pushed. Before Init it
    // logs and returns.
    void BeginGame();
    // The daily reset: ad states, endless ranking, dispatch counts, the rival roll, the daily and
    // (when due) weekly missions. Saves and pushes nothing.
    void DailyReset();
    // Schedules OnDailyReset at the next local midnight (real time); nothing while one is pending.
    void DailyResetCountdownTask();
    // The midnight task: ends the running missions, resets the day, starts the new day's missions,
    // records the day (Player.LastLogin, TotalGameDays), saves and pushes, schedules the next one.
    void OnDailyReset();
    bool DailyResetPending() const { return dailyResetTask != nullptr; }
    // End of play: the master-reward notice, hearts and missions stopped, the timed tasks stopped,
    // Player.LastLogout stamped and the three documents marked for saving. Pushes nothing.
    void EndGame();
    // Stops the timed tasks, drops the running objectives, writes every marked document and stops the
    // save worker.
    void Shutdown();

    // ---- the documents (valid after Init) ----
    const std::shared_ptr<Player>& GetPlayer() const { return player; }
    const std::shared_ptr<Inventory>& GetInventory() const { return inventory; }
    const std::shared_ptr<State>& GetState() const { return state; }
    // The save store the server uses (DatabaseService::Instance() unless the options gave another).
    const std::shared_ptr<DatabaseService>& Database() const { return database; }

    // ---- requests ----
    // Every operation of IServerService, from its one list (ZANDREL_SERVER_SERVICE_OPERATIONS in
    // gamedata/model/IServerService.h). Each runs on the main thread from the request queue, changes
    // the documents, saves and pushes them, then answers through the reply raiser generated for it
    // (ClientService::Raise<Reply>Event, from ZANDREL_CLIENT_SERVICE_EVENTS).
#define ZANDREL_LOCAL_SERVER_OVERRIDE(Name, Reply, Params, Args) void Name Params override;
    ZANDREL_SERVER_SERVICE_OPERATIONS(ZANDREL_LOCAL_SERVER_OVERRIDE)
#undef ZANDREL_LOCAL_SERVER_OVERRIDE

    // ======== rule steps: public for the tests only ========
    // The steps the requests and the timed rules are made of. Screens and hosts call the requests
    // above; these are public so that the rule tests can drive and check one step at a time.

    // ---- save and push helpers ----
    void SavePlayer();
    void SaveInventory();
    void SaveState();
    void SyncPlayer();
    void SyncInventory();
    void SyncState();
    // The commit of a rule, in the order its clients and tests rely on:
    //   SaveThenPush({Doc::Player, Doc::State})        save Player, save State, push Player, push State
    //   SaveThenPush({Doc::State, Doc::Player}, {Doc::Player, Doc::State})   pushes in their own order
    //   SaveAndPushEach({Doc::State, Doc::Player})     save State, push State, save Player, push Player
    enum class Doc { Player, Inventory, State };
    void SaveThenPush(std::initializer_list<Doc> docs);
    void SaveThenPush(std::initializer_list<Doc> saves, std::initializer_list<Doc> pushes);
    void SaveAndPushEach(std::initializer_list<Doc> docs);
    void Save(Doc doc);
    void Push(Doc doc);

    // ---- the daily reminder and the generator ----
    // The daily reminder: today's (or, past it, tomorrow's) 19:00 local time, repeating daily.
    void RegisterDailyNotification();
    // Seconds from now to the next 19:00:00 (0 at 19:00:00 exactly), the fraction dropped.
    static int64_t DailyNotificationDelaySeconds(Engine::DateTime now);

    // The server's own generator, seeded once at Init (from the options' seed, else from the
    // cryptographic random source). Every draw of the rules comes from it.
    std::mt19937& Random()
    {
        return random;
    }
    // A uniform draw in [0, 1) with 53 random bits.
    double NextDouble();
    // A uniform whole number in [minValue, maxValue): minValue + trunc(NextDouble() * range);
    // minValue when the range is empty.
    int32_t Next(int32_t minValue, int32_t maxValue);
    // min(a, b) + trunc(NextDouble() * (max(a, b) - min(a, b))).
    int64_t NextLong(int64_t a, int64_t b);

    // ---- currencies (LocalServerServiceCurrency.cpp) ----
    // amount when not negative; otherwise 0 after the warning "Value is negative".
    static int32_t CheckCurrencyAmount(int32_t amount);
    void AddGold(int32_t amount);
    void AddDiamond(int32_t amount);
    void AddTicket(int32_t amount);
    void AddReputation(int32_t amount);
    // No lower bound: callers check the balance first.
    void SpendCoin(int32_t amount);
    void SpendDiamond(int32_t amount);
    void SpendTicket(int32_t amount);
    void SpendReputation(int32_t amount);
    // Gold, Diamond and Ticket are spent; CNY (no purchase service) and other values spend nothing.
    void Spend(CurrencyType currency, int32_t amount, SpendAssetType spendType);
    // Gold, Diamond, Ticket: the balance covers the price. CNY: false (nothing can be paid in real
    // money here). Other values: false after an error.
    bool CanAfford(CurrencyType currency, int32_t price) const;
    bool CanAffordTicket(int32_t price) const;
    // The reply code of a price that can not be paid: NotEnoughGold, NotEnoughDiamond,
    // NotEnoughTicket, else NotEnoughCurrency.
    static InventoryResult ShortageCode(CurrencyType currency);
    // The weapon path's shortage: the payment notice, then the shortage code of the currency.
    InventoryResult GetInventoryOutOfMoneyError(CurrencyType currency, int32_t price);
    // Raises NotifyPaymentErrorEvent with the amount missing, for gold and diamonds only.
    void NotifyPaymenError(CurrencyType currency, int32_t price);
    // True when amount is 0 or the player holds at least amount of that fragment.
    bool CheckFragment(const std::string& itemID, int32_t amount) const;
    // Takes amount from the fragment entry (when there is one), never below 0.
    void SpendFragment(const std::string& itemID, int32_t amount);

    // ---- item grants (LocalServerServiceCurrency.cpp) ----
    // The most units one grant may carry: far above any reward of the tables (the workshop holds at
    // most a few thousand gold), far below a count that only a forged request sends. A larger grant
    // is refused with an error and grants nothing.
    static constexpr int32_t MaxGrantCount = 1000000;
    // amount units of the item (Reputation: the amount once; PlayerExp: nothing), all at once: a
    // currency row and its Extra chain scaled by amount x ratio and then truncated, a stack raised
    // by amount, valuable items made only while the market has room. Above MaxGrantCount: refused.
    void AddItem(ItemType itemType, const std::string& itemID, int32_t amount, GainedAssetType gainedType, float ratio);
    void AddItem(const ItemReferenceData& itemRef, int32_t amount, GainedAssetType gainedType, float ratio);
    // One unit of the item, by its type; a null item logs a warning.
    void AddItem(const IItemData* itemData, GainedAssetType gainedType, float ratio);
    void AddItems(const std::vector<Reward>& rewards, GainedAssetType gainedType, float ratio);
    void AddItems(const std::vector<Reward>& rewards, int32_t amountFactor, GainedAssetType gainedType);
    // One grant of a currency row (scaled by ratio, or by the workshop's income), then its Extra chain.
    void AddCurrency(const CurrencyItemData* data, float ratio);
    void AddCurrency(CurrencyType currencyType, int32_t amount);
    void AddSpecialItem(const SpecialItemData* data, int32_t amount);
    void AddPackage(const PackageItemData* data);
    // amount valuable items with fresh instance ids, each dropped when the market is full.
    void AddValuableItem(const std::string& itemID, int32_t amount);
    void AddValuableItem(ValuableItemType itemType, int32_t amount);
    // Hearts, with no limit.
    void AddHeart(int32_t amount);
    // Unlocks the car's locked entry.
    void AddCharacterItem(const CharacterItemData* data);
    // Experience is not granted by the server.
    void AddExpValue(int32_t) {}
    // Whether the record exists and is of that type (a warning otherwise).
    static bool CheckItemData(const IItemData* data, ItemType itemType);
    static Reward ConvertReward(const std::string& itemID, ItemType itemType, int32_t amount);
    static std::vector<Reward> ConvertRewards(const std::vector<Reward>& rewards);
    // A draw of NextLong(0, INT64_MAX) that `taken` refuses (any draw when it is empty).
    int64_t GetRandomInstanceID(const std::function<bool(int64_t)>& taken);
    // Start of play: entries for the configured cars, weapons and decorations the inventory lacks.
    void UpdateInventoryData();

    // ---- missions (LocalServerServiceMissions.cpp) ----
    // Posts a KPI event to the running objectives (nothing before Init).
    void PostKPIEvent(KPIType type, int32_t value);
    // The server's objectives, created at Init.
    ObjectiveManager* Objectives() const
    {
        return objectiveManager.get();
    }
    // Start of play and the midnight reset: objectives for the UnStart missions, which become Underway.
    void BeginMission();
    // End of play: the Underway missions go back to UnStart, keeping their values.
    void EndMission();
    // A new daily-points mission, drawn from the table.
    void ResetDailyPointMission();
    // Six distinct daily missions drawn from the table (every row once when it has fewer).
    void ResetAllDailyMission();
    // A weekly mission for every weekly row.
    void ReserAllWeeklyMission();
    // Whether the daily reset at `now` rebuilds the weekly missions: never logged in and none yet, or
    // a Monday 00:00 local lies after the week was last seen (the later of the last log-out and the
    // last log-in) and at or before now.
    bool IsWeeklyMissionResetDue(Engine::DateTime now) const;
    void HandleDailyMissionCompleted(int32_t) {}
    void HandleWeeklyMissionCompleted(int32_t) {}

    // ---- hearts (LocalServerServiceHearts.cpp) ----
    // Start of play: whole periods since RefillStartTime come back (up to the capacity), then the
    // timer runs to the end of the current period while below capacity.
    void BeginHeart();
    // Stops the refill timer.
    void EndHeart();
    bool IsHeartFull() const;
    bool CanAffordHeart(int32_t amount) const;
    // Spends hearts (never below 0), then starts a period when below capacity and no timer runs.
    void DoUseHeart(int32_t amount);
    void CheckHeartAmount();
    // A fresh period from now.
    void StartRefillHeartTask();
    // A period already elapsedTime under way.
    void StartRefillHeartTask(Engine::TimeSpan elapsedTime);
    void DoStartRefillHeartTask(Engine::TimeSpan delayTime);
    void RefillHeartCallback();
    // Whether the refill timer runs.
    bool HeartRefillRunning() const
    {
        return heartRefillTask != nullptr;
    }
    // The next capacity row without price, save, push or reply.
    void LocalAddHeartCapacity();
    bool CheckCanBuyHeartCapacity() const;
    // The heart row's Amount, then its Extra chain of heart rows.
    void AddHeart(const HeartItemData* data);

    // ---- shop, ticket shop, packages and ad rewards (LocalServerServiceShop.cpp) ----
    // Start of play: the ad manager exists, every ad row has a state, and cool-downs that have run
    // out are over (nothing saved here).
    void BeginInitAd();
    // The result of an ad shown by ViewAd: grants the ad row's rewards and replies.
    void HandleRewarded(AdsResult result, AdCategory category, const std::string& adItemID);
    // The ad state of the category's row when its video may be shown now (type: the kind to show, row:
    // the row, null without one); null when it may not. A row without a state gets one.
    std::shared_ptr<AdvertisementItemState> ShowableAd(AdCategory category, AdsType& type,
                                                       std::shared_ptr<const AdvertisementItem>& row);
    // A finished view: the day's count, the cool-down or the end of the row.
    static void CountAdView(const AdvertisementItem& row, AdvertisementItemState& adState);
    bool CheckPackageFlag(PackageCategoryFlag flag) const;
    void SetPackageFlag(PackageCategoryFlag flag);
    // Grants a paid shop row (key: the ticket offer's slot), then saves and pushes.
    void LocalAddShopItem(const std::string& id, int32_t key);
    // Schedules the ticket-shop refresh at NextRefreshTicketItemTime (at once when past); nothing
    // while one is pending.
    void StartRefreshShopTicketItemTask();
    // New offers, the next refresh time (05:00 or 17:00), the bought slots cleared; saves, pushes and
    // schedules the next refresh.
    void RefreshShopTicketItems();
    // Draws the three offers into State.TicktShopItems from the server's generator.
    void RandomResetShopTicketItems();
    bool TicketRefreshPending() const
    {
        return shopTicketItemRefreshTask != nullptr;
    }

    // ---- story and endless levels (LocalServerServiceLevels.cpp) ----
    // What a run end may claim. A story or master run scores at most its sub-level's ChallengeScore
    // (the HUD's cap) and brings at most MaxLevelCollectCount of each item it can drop (the road's
    // scrap metal and dispatch tokens, the sub-level's own fragment, valuable items); other items
    // are dropped. An endless run scores at most EndlessScoreLimit (the HUD's cap) and at most what
    // the fastest run could drive in the real time since its start: EndlessMoveScorePerUnit x
    // EndlessScoreSpeedBound units per second, times EndlessScoreMargin (which covers the boss
    // scores and time scaling). More is clamped, logged once, and the run is still saved.
    static constexpr int32_t MaxLevelCollectCount = 100;
    static constexpr int32_t EndlessScoreLimit = 999999;
    static constexpr double EndlessScoreSpeedBound = 100.0;
    static constexpr double EndlessScoreMargin = 2.0;
    // The KPI values of a run end: only the types with a configuration, each at least 0.
    static std::map<KPIType, int32_t> VerifyStoryLevelEndMessage(const LevelEndMessage& message);
    // After the running sub-level is cleared: the next sub-level opens (past the chapter's last one,
    // the next chapter and its first sub-level; the last chapter opens nothing).
    void UnlockNewLevelState(const LevelData& chapter, LevelState& chapterState);
    // The sub-level's state, made when missing, becomes Unlock.
    void UnlockSubLevelState(int32_t subLevelID);
    // The most the running endless run may score now.
    int32_t EndlessScoreCap() const;
    // The diamonds the next paid revive of the running run costs.
    int32_t NextRevivePrice() const;
    // The steps of EndStoryLevel, in its order: an endless run's end (the score clamped, the day's
    // best score kept, save, push, reply); a story end clamped to what its level can give; the run's
    // KPI values posted (with their related types); the valuable items the market can take (those of
    // its current level) and a random one of them; the tutorial's fixed outcome of the first three
    // games; the collected items granted (valuables the market can not take replaced, the level's
    // fragment scaled, dispatch tokens capped by today's allowance); the win or loss reported and the
    // sub-level cleared.
    void EndEndlessRun(const LevelEndMessage& message, const std::shared_ptr<LevelEndReplyMessage>& reply);
    void ClampLevelEnd(LevelEndMessage& message, const SubLevelData& row) const;
    void PostLevelEndKPIs(LevelEndMessage& message);
    std::vector<ValuableItemType> MarketValuableItems() const;
    std::string RandomMarketItem(const std::vector<ValuableItemType>& marketItems);
    void ApplyTutorialLevelEnd(LevelEndMessage& message, const std::vector<ValuableItemType>& marketItems);
    void GrantLevelCollectItems(LevelEndMessage& message, const SubLevelData& row,
                                const std::vector<ValuableItemType>& marketItems, std::vector<Reward>& rewards);
    void SettleStoryLevelResult(const LevelEndMessage& message, const LevelData& chapter, const SubLevelData& row,
                                LevelState& chapterState, SubLevelState& subState);
    void RefreshLevelFailedOnBossTutorialFlag(int32_t levelID);
    // Whether the master map may start a run at levelID: the chapter's last sub-level, held by its
    // rival (a warning names the reason when not).
    bool CanStartMasterRun(const LevelData& chapter, const LevelState& chapterState, int32_t levelID) const;
    // The daily reset of the endless mode (nothing saved here).
    void ResetEndlessRankingState();
    // The running start, held in memory only.
    int32_t StartedStoryLevelID() const
    {
        return startedStoryLevelID;
    }
    StartLevelType StartedLevelType() const
    {
        return startLevelType;
    }

    // ---- home base (LocalServerServiceHome.cpp) ----
    // New market orders: one per grid of the market (a grid without a candidate adds none).
    void RefreshHomeMarketOrder();
    // Schedules the market refresh at NextRefreshOrderTime (at once when past); nothing while one runs.
    void CreatMarketRefreshOrderTask();
    void StartMarketRefreshOrderTask()
    {
        CreatMarketRefreshOrderTask();
    }
    void StopRefreshHomeMarketOrder();
    // Starts a new workshop reward cycle (nothing while one runs).
    void BeginNewHomeWorkshopRewardTask();
    // Schedules the workshop payment at NextRewardTime while the player holds a batch of material.
    void CreatHomeWorkshopRewardTask();
    void BeginCurHomeWorkshopRewardTask()
    {
        CreatHomeWorkshopRewardTask();
    }
    // The workshop timer: one batch per whole minute since NextRewardTime, plus one.
    void AddHomeWorkshopReward();
    // Start of play: on the first play a new workshop cycle (when the material is held), else the
    // saved cycle's timer.
    void BeginHomeWorkshop();
    // Zeroes today's dispatch-token counts (saves nothing).
    void ResetDailyDispatchCount();
    // The BaseProfitRatio of the headquarters' level; none when a row is missing.
    std::optional<float> HeadquartersFactor() const;
    bool MarketRefreshRunning() const
    {
        return marketRefreshOrderTask != nullptr;
    }
    bool WorkshopRewardRunning() const
    {
        return homeWorkShopRewardTask != nullptr;
    }

    // ---- level rivals and master rewards (LocalServerServiceRivals.cpp) ----
    // Renews every due rival of a chapter the player does not hold (back-dated renewal times).
    void CheckLevelAIPlayer();
    // The occupied chapter's master reward: complete when its waiting time is over, else timed.
    void BeginGameCheckMasterRewardTask();
    // Schedules the master reward after delayTime, replacing a pending one.
    void DoStartMasterRewardTask(Engine::TimeSpan delayTime);
    void MasterRewardTaskCallback();
    // End of play: the notice of the occupied chapter's reward, when it is at least a second away.
    void BegainMasterRewardNoticeboard();
    void CancleMasterRewardNoticeboard();
    // The daily roll of the rival's attack and rob counts (with an occupied chapter).
    void DailyResetAIStatus();
    // Starts the master reward's waiting time now.
    void StartMasterRewardTask(LevelState& levelState);
    // The end of a run against another player's chapter: a protection is used up, else the chapter
    // counts one more robbery.
    void FinishRobOtherLevelMaster(LevelState& levelState);
    // The rival attacks the occupied chapter: a protection turns it away (false, a random name and
    // icon for the notice); else it fails by chance (false) or takes the chapter back (true).
    bool SimulateAttackPlayer(LevelState& levelState, std::string& aiName, std::string& aiHeadIcon);
    // The rival robs the occupied chapter: a protection or chance turns it away (false); else every
    // currency of the master's rob list, scaled by a draw of its factor, goes to robbedRewards (gold
    // and diamonds are taken from the player, never below 0) and the chapter counts one robbery.
    bool SimulateRobPlayer(LevelState& levelState, std::vector<Reward>& robbedRewards);
    // A won master run against a rival's chapter: the first reward of the master's rob list, its
    // amount times a draw of the master's RobbedRewardFactor, is granted at once and listed in the
    // run's rewards. (Saves from before kept it pending; AddInventoryData still hands those over.)
    void DecideRobReward(const LevelData& chapter, std::vector<Reward>& rewards);
    // A uniform whole number from 0 to 99.
    int32_t GetRandomProbability();
    std::string GetRandomName();
    std::string GetRandomHeadIcon();
    bool MasterRewardRunning() const
    {
        return masterRewardTask != nullptr;
    }

    // ---- offline rewards (LocalServerServiceOffline.cpp) ----
    // Start of play: a slot per chapter and a period for each chapter with a filled grid.
    void InitLevelOffLineRewardTask();
    // Starts a chapter's offline period (nothing while one runs or without a chapter state).
    void CreatAddOffLineRewardTask(int32_t levelID);
    void BeginPlayerOffLineRewardTask(int32_t levelID)
    {
        CreatAddOffLineRewardTask(levelID);
    }
    void StopLevelOffLineRewardTask(int32_t levelID);
    // The chapter's timer: the offline rewards due, then the next period.
    void AddCurLevelOffLineReward(int32_t levelID);
    bool OffLineRewardRunning(int32_t levelID) const
    {
        const auto slot = levelOffLineRewardTasks.find(levelID);
        return slot != levelOffLineRewardTasks.end() && slot->second != nullptr;
    }

protected:
    void StopTimedTasks();
    // Stores a real-time action after delay (none when negative) in slot and starts it.
    void ScheduleTask(std::shared_ptr<Engine::IEnumerator>& slot, std::function<void()> action, Engine::TimeSpan delay);

    static ILogger& Logger();

    // The workshop's gold per minute (its level's RewardAmount over RewardMinute); none after a
    // warning when there is no workshop or no income.
    std::optional<float> WorkshopIncomePerMinute() const;

    // ---- missions, step by step ----
    void BeginDailyPointMission();
    void BeginDailyMissions();
    void BeginWeeklyMissions();
    void EndDailyPointMission();
    void EndDailyMissions();
    void EndWeeklyMissions();
    // Starts every mission of a set of the state that has not started yet (its row read through
    // `rowOf`); `completed` is called with the mission's id when it completes.
    template <class Set>
    void BeginMissions(Set& missions, std::shared_ptr<const MissionData> (GameDataSet::*rowOf)(int32_t) const,
                       void (LocalServerService::*completed)(int32_t));
    // The running objective of a mission entry of the state (null when its row or KPI rule is missing).
    std::shared_ptr<Mission> MakeMission(const std::shared_ptr<IMissionMessage>& entry, const MissionData* row);
    // Daily and weekly claims: the row (null when unknown) and the set's entry.
    void ClaimMission(const MissionData* row, const std::shared_ptr<IMissionMessage>& entry,
                      void (ClientService::*reply)(InventoryResult, MissionResult, int32_t, const std::vector<Reward>&),
                      int32_t missionID);

    // ---- boxes ----
    // A box opening once the drop is known: the fragment checks, the price when paid, the grant, the
    // saves and pushes; on success `reply` holds the one reward (of item type rewardType).
    InventoryResult OpenBox(GachaboxType type, const GachaboxConfig* config, const std::string& fragmentID,
                            int32_t amount, bool paid, InventoryResult noRow, ItemType rewardType,
                            std::shared_ptr<RewardReplyMessage>& reply);
    // A free tutorial box was given: its tutorial bit is set (saved and pushed), so it is given once.
    void GiveTutorialBox(TutorialStorageFlag bit);
    // The luck spin (LocalServerServiceBoxes.cpp). A draw: the slot by the spin's running weights
    // (the free or the paid ones) on the server's generator, the prize from that slot's box (the free
    // or the paid box), kept as the pending prize; `index` is the slot's 1-based wheel index and
    // `reply` the prize. Nothing is saved here. InternalError when the tables give no slot or prize.
    GachaboxResult DrawLuckSpin(bool freeSpin, int32_t& index, std::shared_ptr<GachaboxReplyMessage>& reply);
    // The time left until the next free spin (zero when one may be taken now).
    Engine::TimeSpan FreeLuckSpinRemaining() const;
    // Credits the pending prize (gain kind LuckSpin) and clears it; false when nothing is pending. In
    // `granted` the prize as credited. Saves nothing.
    bool TakePendingLuckSpin(Reward& granted);
    // The end of the rewarded video of a luck spin: a finished one draws with the free weights.
    void OnLuckSpinVideo(AdsResult result);

    // ---- grants, unbounded: the steps of AddItem ----
    // Reputation once, PlayerExp nothing, otherwise amount units (a negative amount warns).
    void GrantItem(ItemType itemType, const std::string& itemID, int64_t amount, GainedAssetType gainedType,
                   float ratio);
    // count units of the item by its type, in one step whatever the count.
    void GrantUnits(const IItemData* itemData, int64_t count, GainedAssetType gainedType, float ratio);
    // count grants of a currency row and its Extra chain, each row scaled once.
    void AddCurrencyUnits(const CurrencyItemData* data, int64_t count, float ratio);

    // ---- items, one step of the requests ----
    // Unlocks a decoration (the decoration path of BuyItem); replies itself.
    void BuyDecorate(const std::string& itemID);
    InventoryResult BuyCharacter(const std::string& itemID);
    InventoryResult BuyWingman(const std::string& itemID);
    InventoryResult BuyHomeMarketGrid();
    InventoryResult UpgradeWeapon(const std::string& itemID);
    InventoryResult UpgradeCharacter(const std::string& itemID);
    SelectionResult SelectWingman(const std::string& itemID);
    SelectionResult SelectDecorate(const std::string& itemID);
    SelectionResult SelectCharacter(const std::string& itemID);

    LocalServerServiceOptions options;
    std::shared_ptr<Player> player;
    std::shared_ptr<Inventory> inventory;
    std::shared_ptr<State> state;
    ClientService* clientService = nullptr;
    Engine::Ref<TimeService> timeService;
    std::shared_ptr<DatabaseService> database;
    std::mt19937 random;

    using TaskHandle = std::shared_ptr<Engine::IEnumerator>;
    TaskHandle dailyResetTask;
    TaskHandle heartRefillTask;
    TaskHandle shopTicketItemRefreshTask;
    TaskHandle homeWorkShopRewardTask;
    TaskHandle marketRefreshOrderTask;
    TaskHandle masterRewardTask;
    std::map<int32_t, TaskHandle> levelOffLineRewardTasks;
    std::vector<TaskHandle> refreshChallengeMissionTasks;
    TaskHandle refreshCollectMissionTask;

    // How deep the grant of a package inside a package, or of a currency chain, has gone (a table
    // whose package holds itself, or whose chain loops, stops at the limit).
    int grantDepth = 0;
    std::unique_ptr<ObjectiveManager> objectiveManager;
    std::vector<Engine::Subscription> missionSubscriptions;

    int32_t startedStoryLevelID = 0;
    StartLevelType startLevelType = StartLevelType::None;
    // The revives of the running run: the paid ones, whether one was granted, and whether the revive
    // video the server showed has finished since.
    int32_t paidRevives = 0;
    bool reviveGranted = false;
    bool reviveAdSeen = false;
    // The real time (since start-up) of the running start.
    double startedLevelRealtime = 0.0;
    // Lives as long as the server: an ad callback that arrives after the server went away does nothing.
    std::shared_ptr<int> adCallbackToken = std::make_shared<int>(0);

private:
    ClientService& Client();
    void StopTask(TaskHandle& task);

    bool initialized = false;
    bool createdNewSave = false;
    bool playing = false;
    bool ended = false;
};

} // namespace Corvane::Zandrel
