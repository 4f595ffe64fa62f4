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
// The rules by topic live in their own sources (LocalServerService<Topic>.cpp); the operations whose
// rules are not in place yet answer their default failure (LocalServerServicePending.cpp).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Ref.h"
#include "gamedata/model/Enums.h"
#include "gamedata/model/IServerService.h"

namespace Engine {
class IEnumerator;
}

namespace Corvane {
class ILogger;
}

namespace Corvane::Zandrel {

class ClientService;
class DatabaseService;
class Inventory;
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
};

class LocalServerService : public IServerService {
public:
    // The documents a helper names.
    enum class DocDirtyFlag : int32_t { None = 0, Player = 1, State = 2, Inventory = 4, All = 7 };

    static constexpr int32_t masterRewardNoticeboardID = 100000;
    static constexpr int32_t dailyNotificationID = 111;
    static constexpr int32_t dailyNotificationHour = 19;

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
    // Start of play. Before Init it logs and returns.
    void BeginGame();
    // End of play: stops the timed tasks, stamps Player.LastLogout and marks the three documents.
    void EndGame();
    // Writes every marked document and stops the save worker.
    void Shutdown();

    // ---- the documents (valid after Init) ----
    const std::shared_ptr<Player>& GetPlayer() const { return player; }
    const std::shared_ptr<Inventory>& GetInventory() const { return inventory; }
    const std::shared_ptr<State>& GetState() const { return state; }
    // The save store the server uses (DatabaseService::Instance() unless the options gave another).
    const std::shared_ptr<DatabaseService>& Database() const { return database; }

    // ---- save and push helpers ----
    void SavePlayer();
    void SaveInventory();
    void SaveState();
    void SyncPlayer();
    void SyncInventory();
    void SyncState();
    // Saves the named documents (Player, State, Inventory), then pushes them in the same order.
    void SaveAndSyncDocument(DocDirtyFlag flag);

    // ---- requests ----
#define ZANDREL_LOCAL_SERVER_OVERRIDE(Name, Reply, Params, Args) void Name Params override;
    ZANDREL_SERVER_SERVICE_OPERATIONS(ZANDREL_LOCAL_SERVER_OVERRIDE)
#undef ZANDREL_LOCAL_SERVER_OVERRIDE

    // The daily reminder: today's (or, past it, tomorrow's) 19:00 local time, repeating daily.
    void RegisterDailyNotification();
    // Seconds from now to the next 19:00:00 (0 at 19:00:00 exactly), the fraction dropped.
    static int64_t DailyNotificationDelaySeconds(Engine::DateTime now);

    // The server's own generator, seeded once at Init from the cryptographic random source.
    std::mt19937& Random()
    {
        return random;
    }

protected:
    // ---- start of play, step by step (each filled by the rule that owns it) ----
    void DailyResetIfNewDay();
    void BeginHearts();
    void BeginAdStates();
    void BeginMission();
    void BeginLevelRivals();
    void BeginTimedTasks();
    // ---- end of play ----
    void NoticeMasterReward();
    void EndMission();
    void StopTimedTasks();

    static ILogger& Logger();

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

    int32_t startedStoryLevelID = 0;
    StartLevelType startLevelType = StartLevelType::None;

private:
    ClientService& Client();
    void StopTask(TaskHandle& task);

    bool initialized = false;
    bool createdNewSave = false;
    bool playing = false;
    bool ended = false;
};

constexpr LocalServerService::DocDirtyFlag operator|(LocalServerService::DocDirtyFlag a,
                                                     LocalServerService::DocDirtyFlag b)
{
    return static_cast<LocalServerService::DocDirtyFlag>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr bool HasDoc(LocalServerService::DocDirtyFlag flags, LocalServerService::DocDirtyFlag doc)
{
    return (static_cast<int32_t>(flags) & static_cast<int32_t>(doc)) != 0;
}

} // namespace Corvane::Zandrel
