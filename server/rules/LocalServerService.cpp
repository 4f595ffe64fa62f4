/*
 * Runs the life of the in-process server, holds the commit steps its rules share, and answers the
 * account, document and tutorial-flag requests. The host works through a session of callbacks over
 * one server object; its init callback sets the client facade, then loads the save, the tables and
 * the three shared documents. A request changes a document in memory, hands it to the save store,
 * pushes it through the facade and then raises its reply, if it has one. Init must succeed before
 * requests that touch a document, because they use the pointers it fills. Timed tasks are kept as
 * handles, and an empty handle means that nothing is pending.
 */
#include "server/rules/LocalServerService.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "core/log/ILogger.h"
#include "core/log/LoggerFactory.h"
#include "core/tasks/TimeService.h"
#include "core/util/TimeUtility.h"
#include "core/util/Utf8Text.h"
#include "core/util/Utility.h"
#include "engine/DateTime.h"
#include "engine/Routine.h"
#include "engine/TimeSpan.h"
#include "engine/net/NetOutgoingMessage.h"
#include "gamedata/model/Inventory.h"
#include "gamedata/model/Player.h"
#include "gamedata/model/State.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/text/Localization.h"
#include "gamedata/text/TranslationID.h"
#include "platform/IAnalyticsService.h"
#include "platform/ILocalNotificationService.h"
#include "platform/IPlatformServiceProvider.h"
#include "server/clientservice/ClientService.h"
#include "server/host/LocalServer.h"
#include "server/host/ServerManager.h"
#include "server/rules/NewUserTutorialAnalyticsFlag.h"
#include "server/rules/ObjectiveManager.h"
#include "server/save/DatabaseService.h"

namespace Corvane::Zandrel {

// ---------------------------------------------------------------- the process's server

LocalServerService& LocalServerService::Instance()
{
    // Allocated once and never deleted, so the destructor does not run for this instance at
    // process exit. Its timed tasks end through the session's calls, not through destruction.
    static LocalServerService* instance = new LocalServerService();
    return *instance;
}

LocalServerSession LocalServerService::MakeSession()
{
    return Instance().Session();
}

void LocalServerService::InstallAsLocalSession()
{
    // The lambda defers the call: installing the factory creates no server, and the first session
    // made through it does.
    LocalServer::SetDefaultSessionFactory([] { return MakeSession(); });
}

Engine::Ref<ServerManager> LocalServerService::CreateStartSceneServerManager()
{
    // The factory goes in before the manager object is created, so a LocalServer made by default
    // from then on already gets this session.
    InstallAsLocalSession();
    return ServerManager::CreateObject(ServerMode::LocalServer);
}

LocalServerService::LocalServerService(LocalServerServiceOptions options) : options(std::move(options)) {}

// A server that goes away stops its timed tasks, so none calls it afterwards.
LocalServerService::~LocalServerService()
{
    StopTimedTasks();
}

LocalServerSession LocalServerService::Session()
{
    LocalServerSession session;
    // The host holds the server without owning it.
    session.service = std::shared_ptr<IServerService>(std::shared_ptr<void>(), this);
    // The facade is set before Init runs, so whatever Init or a later rule raises goes to this
    // host's client. The callbacks capture the raw server pointer and must not be called after the
    // server is destroyed.
    session.init = [this](ClientService& client) {
        SetClientService(&client);
        Init();
    };
    session.beginGame = [this] { BeginGame(); };
    session.endGame = [this] { EndGame(); };
    session.shutdown = [this] { Shutdown(); };
    // The store is null until Init has chosen one, so this hook does nothing before then.
    session.afterRequests = [this] {
        if (database) database->Flush();
    };
    return session;
}

ILogger& LocalServerService::Logger()
{
    static ILogger& logger = LoggerFactory::GetLogger("Corvane.Zandrel.LocalServerService");
    return logger;
}

ClientService& LocalServerService::Client()
{
    // Falls back to the process's facade when the host has set none, and remembers it. A later
    // SetClientService still replaces it.
    if (!clientService) clientService = &ClientService::Instance();
    return *clientService;
}

// ---------------------------------------------------------------- life

void LocalServerService::Init()
{
    // The flag is set only on the last line of Init, so a call that threw can be repeated. The
    // retry seeds the generator again but keeps the objective manager and the store it already
    // has.
    if (initialized) return;

    // The test is for presence, not value, so a given seed of 0 is used as a seed and does not
    // fall back to a random one.
    random.seed(options.seed ? *options.seed : static_cast<uint32_t>(Utility::GenerateRandomInt32()));
    if (!objectiveManager) objectiveManager = std::make_unique<ObjectiveManager>();

    // One store per save folder: the process's store, unless the options give another (tests); a
    // store taken by an earlier, failed Init is kept.
    if (!database && options.database) database = options.database();
    // The pointer shares ownership with nothing: it tests as set, yet releasing it never deletes
    // the process's store. A store from the options is held with whatever ownership its pointer
    // carries.
    if (!database) database = std::shared_ptr<DatabaseService>(std::shared_ptr<void>(), &DatabaseService::Instance());
    createdNewSave = database->Load();

    if (options.initGameData)
        options.initGameData();
    else
        GameDataSet::Instance().Init();

    timeService = TimeService::Instance();

    player = database->FindPlayer();
    inventory = database->FindInventory();
    state = database->FindState();
    if (!player || !inventory || !state) {
        // The store could not give a save (a newer save version, no new-player data, no keys): the
        // server can not run. The reason is already in the store's log.
        Logger().Error("Can not start the server: the save store gave no documents ({0})",
                       static_cast<int32_t>(database->LoadResult()));
        // One missing document drops all three, so nothing later works on half a save. The Save
        // methods then find null and only warn.
        player.reset();
        inventory.reset();
        state.reset();
        throw std::runtime_error("the save could not be loaded");
    }

    // Scaled currency grants follow the server's own state document: the last main level, in table
    // order, that the player has finished. The source holds the document weakly.
    GameDataSet::Instance().SetLevelProgressSource(
        [weakState = std::weak_ptr<State>(state)]() -> std::optional<int32_t> {
            // The source captures no server pointer, so it may outlive the server. Once the State
            // document is gone it reports no level.
            const auto doc = weakState.lock();
            if (!doc) return std::nullopt;
            // The loop does not stop at an unfinished level. With rows 1, 2, 3 and 4, of which 1,
            // 2 and 4 are finished, the result is 4; with none finished it stays empty.
            std::optional<int32_t> finished;
            for (const auto& [levelID, level] : GameDataSet::Instance().levelDataDictionary) {
                const auto levelState = doc->GetLevelState(levelID);
                if (levelState && levelState->UnlockState() == LevelUnlockState::Finish) finished = levelID;
            }
            return finished;
        });

    // The reminder repeats daily by itself, so it is registered once, with the fresh save, and not
    // at each start.
    if (createdNewSave) RegisterDailyNotification();

    // A missing platform provider is only logged: the server still counts as initialized and play
    // goes on.
    if (IPlatformServiceProvider* provider = IPlatformServiceProvider::Current())
        provider->Init();
    else
        Logger().Warn("Can not find ServiceProviderManager instance");

    initialized = true;
}

// Emptying the handle matters as much as stopping the task, because the handles double as the "is
// running" flags. A stale one would make a later schedule call believe that a task is still
// pending. Without a time service the handle is still cleared.
void LocalServerService::StopTask(TaskHandle& task)
{
    if (!task) return;
    if (timeService) timeService->StopTask(task);
    task.reset();
}

// May run at any point in the server's life, and more than once: before Init the handles are empty
// and the containers hold nothing, so each step falls through.
void LocalServerService::StopTimedTasks()
{
    StopTask(dailyResetTask);
    StopTask(heartRefillTask);
    StopTask(shopTicketItemRefreshTask);
    StopTask(homeWorkShopRewardTask);
    StopTask(marketRefreshOrderTask);
    StopTask(masterRewardTask);
    for (auto& [level, task] : levelOffLineRewardTasks) StopTask(task);
    levelOffLineRewardTasks.clear();
    for (auto& task : refreshChallengeMissionTasks) StopTask(task);
    refreshChallengeMissionTasks.clear();
    StopTask(refreshCollectMissionTask);
}

// ---------------------------------------------------------------- save and push

void LocalServerService::SavePlayer()
{
    // A rule step that runs without a loaded save is logged and dropped here, not treated as an
    // error.
    if (!database || !player) {
        Logger().Warn("SavePlayer before the save was loaded: nothing to save");
        return;
    }
    database->Update(*player);
}

void LocalServerService::SaveInventory()
{
    if (!database || !inventory) {
        Logger().Warn("SaveInventory before the save was loaded: nothing to save");
        return;
    }
    database->Update(*inventory);
}

void LocalServerService::SaveState()
{
    if (!database || !state) {
        Logger().Warn("SaveState before the save was loaded: nothing to save");
        return;
    }
    database->Update(*state);
}

// Valid only after a successful Init, which sets the document read here. The same holds for
// SyncInventory and SyncState.
void LocalServerService::SyncPlayer()
{
    const auto buffer = player->GetMessageBuffer();
    Client().RaisePushPlayerDataEvent(*buffer);
}

void LocalServerService::SyncInventory()
{
    const auto buffer = inventory->GetMessageBuffer();
    Client().RaisePushInventoryDataEvent(*buffer);
}

void LocalServerService::SyncState()
{
    const auto buffer = state->GetMessageBuffer();
    Client().RaisePushStateDataEvent(*buffer);
}

void LocalServerService::Save(Doc doc)
{
    // There is no default case, so a compiler with switch warnings can point out a Doc value added
    // without its branch here or in Push.
    switch (doc) {
    case Doc::Player:
        SavePlayer();
        break;
    case Doc::Inventory:
        SaveInventory();
        break;
    case Doc::State:
        SaveState();
        break;
    }
}

void LocalServerService::Push(Doc doc)
{
    switch (doc) {
    case Doc::Player:
        SyncPlayer();
        break;
    case Doc::Inventory:
        SyncInventory();
        break;
    case Doc::State:
        SyncState();
        break;
    }
}

void LocalServerService::SaveThenPush(std::initializer_list<Doc> docs)
{
    SaveThenPush(docs, docs);
}

void LocalServerService::SaveThenPush(std::initializer_list<Doc> saves, std::initializer_list<Doc> pushes)
{
    // The saves finish before the first push, so a client handler that reacts to a push finds each
    // listed document already handed to the store.
    for (const Doc doc : saves) Save(doc);
    for (const Doc doc : pushes) Push(doc);
}

void LocalServerService::SaveAndPushEach(std::initializer_list<Doc> docs)
{
    // Here the first document is pushed before the second is saved, so this is not interchangeable
    // with SaveThenPush when handlers react to a push.
    for (const Doc doc : docs) {
        Save(doc);
        Push(doc);
    }
}

// ---------------------------------------------------------------- account requests

void LocalServerService::CreateAccount(const std::string&, const std::string&)
{
    // Local play checks no credentials: this request, Login and Logout ignore what they are given,
    // change no document and report success.
    Client().RaiseReplyCreateAccountEvent(AccountResult::Success, "");
}

void LocalServerService::Login(const std::string&, const std::string&)
{
    Client().RaiseReplyLoginEvent(LoginResult::Success, "");
}

void LocalServerService::Logout()
{
    Client().RaiseReplyLogoutEvent(LoginResult::Success);
}

void LocalServerService::SetUsername(const std::string& username)
{
    // A name is text the player typed: 1 to MaxUsernameCharacters characters of well-formed UTF-8,
    // no control characters. A refused name changes nothing.
    const auto characters = Utf8Text::CodePoints(username);
    // The order of the tests matters: the count is empty for malformed text, so that case must
    // come before the count is read. Length is counted in code points, not bytes: "Zoë" with a
    // single ë is 4 bytes but 3 characters. Six characters pass, seven are refused.
    const char* refusal = !characters                               ? "the name is not UTF-8"
                          : *characters == 0                        ? "the name is empty"
                          : *characters > MaxUsernameCharacters     ? "the name is too long"
                          : Utf8Text::HasControlCharacters(username) ? "the name holds a control character"
                                                                     : nullptr;
    if (refusal) {
        Logger().Warn("SetUsername refused: {0}", std::string(refusal));
        Client().RaiseReplySetUsernameEvent(AccountResult::InvalidUsername);
        return;
    }
    // An unchanged name skips the save and the push but is still answered with success. A player
    // without a name compares as different from any text, so the first name is always stored.
    if (player->Username() != std::optional<std::string>(username)) {
        player->SetUsername(username);
        SaveThenPush({Doc::Player});
    }
    Client().RaiseReplySetUsernameEvent(AccountResult::Success);
}

void LocalServerService::SetUserIcon(const std::string& icon)
{
    // Only the avatars the tables list.
    const auto& icons = GameDataSet::Instance().headNameList;
    // The match is exact, including case, and an empty table list refuses every icon.
    if (std::find(icons.begin(), icons.end(), icon) == icons.end()) {
        Logger().Warn("SetUserIcon refused: {0} is not an avatar", icon);
        Client().RaiseReplySetUserIconEvent(AccountResult::InvalidIcon);
        return;
    }
    if (player->UserIcon() != std::optional<std::string>(icon)) {
        player->SetUserIcon(icon);
        SaveThenPush({Doc::Player});
    }
    Client().RaiseReplySetUserIconEvent(AccountResult::Success);
}

// ---------------------------------------------------------------- document requests

void LocalServerService::GetPlayerData()
{
    // The push itself is the answer; the three document requests raise no separate reply.
    SyncPlayer();
}

void LocalServerService::GetInventoryData()
{
    SyncInventory();
}

void LocalServerService::GetStateData()
{
    SyncState();
}

// ---------------------------------------------------------------- storage and tutorial flags

void LocalServerService::SetGameStorageFlagState(uint32_t flags)
{
    // Leaves exactly the bits that differ, whether set or cleared: stored 0101 and requested 0111
    // give 0010. Zero means nothing changed and sends no event, and neither does a difference
    // above the highest flag's value.
    const uint32_t changed = state->GameStorageFlagState() ^ flags;
    constexpr uint32_t highest = static_cast<uint32_t>(NewUserTutorialAnalyticsFlag::TEndCloseWingmanMenu);
    if (changed != 0 && changed <= highest) {
        IAnalyticsService::Current().SendEvent(
            "NewUserTutorialConfig",
            {{"Type", Engine::EnumToString(static_cast<NewUserTutorialAnalyticsFlag>(changed))}});
    }
    // The request replaces the whole set, so a bit it leaves out is cleared, unlike the tutorial
    // bits below. The save and push happen even when nothing changed.
    state->SetGameStorageFlagState(flags);
    SaveThenPush({Doc::State});
}

void LocalServerService::SetTriggerTutorialState(uint32_t triggerState)
{
    // The tutorial only moves forward: a request adds its bits and never clears a saved one (the
    // director sends its last confirmed set plus one bit, so two requests in flight each miss the
    // other's bit). The reply carries the stored set.
    const uint32_t stored = state->TriggerTutorialState();
    // Only a warning: with stored 0011 and requested 0101, bit 0010 is reported as kept and the
    // merged set becomes 0111.
    if ((stored & ~triggerState) != 0)
        Logger().Warn("SetTriggerTutorialState: the saved bits {0} are kept", stored & ~triggerState);
    const uint32_t merged = stored | triggerState;
    // A request that brings no new bit writes and pushes nothing, but still gets its reply with
    // the stored set.
    if (merged != stored) {
        state->SetTriggerTutorialState(merged);
        SaveThenPush({Doc::State, Doc::Player}, {Doc::Player, Doc::State});
    }
    Client().RaiseReplySetTriggerTutorialStateEvent(TutorialResult::Success, state->TriggerTutorialState());
}

void LocalServerService::GetTriggerTutorialState()
{
    Client().RaiseReplyGetTriggerTutorialStateEvent(state->TriggerTutorialState());
}

// ---------------------------------------------------------------- the daily reminder

int64_t LocalServerService::DailyNotificationDelaySeconds(Engine::DateTime now)
{
    Engine::DateTime fire = now.Date().Add(Engine::TimeSpan::FromHours(dailyNotificationHour));
    // The comparison is strict, so exactly 19:00:00 gives 0. At 18:30:00 the delay is 1800
    // seconds; at 19:00:01 the time moves to tomorrow and the delay is 86399.
    if (fire < now) fire = fire.AddDays(1);
    // The difference is never negative here, so the integer division simply drops the fraction:
    // half a second before 19:00 gives 0.
    return (fire - now).Ticks() / Engine::TimeSpan::TicksPerSecond;
}

void LocalServerService::RegisterDailyNotification()
{
    ILocalNotificationService& notifications = ILocalNotificationService::Current();
    // Cancelling the same id first keeps a reminder left from an earlier save from staying beside
    // the new one.
    notifications.CancelNotification(dailyNotificationID);
    // A missing translation gives an empty message body; the reminder is registered all the same.
    const std::string text = Localization::Instance().Get(TranslationID::PlayerClockNotification_Message).value_or("");
    const int64_t delay = DailyNotificationDelaySeconds(TimeUtility::Now());
    notifications.ShowNotification(dailyNotificationID, options.applicationName, options.applicationName, text, delay,
                                   true);
}

} // namespace Corvane::Zandrel
