/*
 * Runs a LocalServerService on an encrypted save in a temporary folder and checks what it sends
 * out: pushes, replies, saved document versions, notifications, analytics events and log lines.
 * The fixture installs recorders for the process-wide services and writes the document pushes into
 * one ordered list, to which tests add replies, so an expected vector fixes content and order
 * together. A restart is played by ending and shutting down one server and starting another on the
 * same folder. Saving is waited for before a document version is read, because versions count
 * finished writes. Clock, log level and installed services are shared by the process, so TearDown
 * puts them back.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/log/ConsoleLogger.h"
#include "core/tasks/TimeService.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/EngineLoop.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/NetBuffer.h"
#include "engine/Resources.h"
#include "gamedata/model/Player.h"
#include "gamedata/model/State.h"
#include "gamedata/model/StateMessage.h"
#include "gamedata/tables/GameDataSet.h"
#include "platform/IAnalyticsService.h"
#include "platform/ILocalNotificationService.h"
#include "platform/IPlatformServiceProvider.h"
#include "server/clientservice/ClientService.h"
#include "server/host/LocalServer.h"
#include "server/host/ServerManager.h"
#include "server/rules/LocalServerService.h"
#include "server/rules/NewUserTutorialAnalyticsFlag.h"
#include "server/save/DatabaseService.h"
#include "server/save/EncryptionService.h"
#include "server/save/GameSaveDocuments.h"
#include "tests/server/SaveTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace Corvane::Zandrel;
using Strings = std::vector<std::string>;

namespace {

// Flattens each call into one line of text, so a test can compare calls with all their arguments
// in order.
struct RecordingNotifications : ILocalNotificationService {
    Strings calls;
    void CancelNotification(int32_t id) override { calls.push_back("cancel " + std::to_string(id)); }
    void ShowNotification(int32_t id, const std::string& app, const std::string& title, const std::string& text,
                          int64_t delay, bool repeat) override
    {
        // The delay is in seconds and the last word tells a repeating reminder from a single one,
        // as in "show 111 Zandrel|Zandrel|... 1800 daily".
        calls.push_back("show " + std::to_string(id) + " " + app + "|" + title + "|" + text + " " +
                        std::to_string(delay) + (repeat ? " daily" : " once"));
    }
};

// Keeps one line per event, the name followed by its fields as " key=value". An event with the
// single field Type reads "NewUserTutorialConfig Type=TFirstEnterLevel".
struct RecordingAnalytics : IAnalyticsService {
    Strings events;
    void SendEvent(const std::string& name, const AnalyticsFields& fields) override
    {
        std::string line = name;
        for (const auto& [key, value] : fields) line += " " + key + "=" + value;
        events.push_back(line);
    }
};

// Counts Init calls, so a test can tell that the server start initialises an installed provider
// exactly once.
struct CountingProvider : IPlatformServiceProvider {
    int inits = 0;
    void Init() override { ++inits; }
};

class LocalServerServiceTest : public ::testing::Test {
protected:
    // Prepares the process-wide state that a server reads when it starts: content folder, save
    // path, time service, keys and recorders. No server is created here, because some tests need
    // one that is not initialised or whose Init throws.
    void SetUp() override
    {
        Engine::Debug::SetConsoleOutput(false);
        Engine::EngineLoop::Reset();
        Engine::Resources::SetContentFolder(TestSupport::ContentDir().string());
        Engine::Application::SetPersistentDataPath(saveDir.Str());
        Engine::GameObject::Create("TimeService")->AddComponent<TimeService>();
        auto settings = EncryptionSettings::Load(TestSupport::ContentDir());
        // A fatal failure here ends SetUp and skips the test body, but TearDown still runs, with
        // both the server and subscription lists empty.
        ASSERT_TRUE(settings);
        encryption = std::make_shared<EncryptionService>(*settings);
        ILocalNotificationService::Install(notifications);
        IAnalyticsService::Install(analytics);
        // The handlers ignore the buffer and note only which document was pushed. They capture
        // this while ClientService is one instance for the whole process, so the subscriptions are
        // held by the fixture and must not outlive it.
        subscriptions.push_back(ClientService::Instance().PushPlayerDataEvent.Subscribe(
            [this](Engine::NetBuffer&) { arrivals.push_back("push Player"); }));
        subscriptions.push_back(ClientService::Instance().PushInventoryDataEvent.Subscribe(
            [this](Engine::NetBuffer&) { arrivals.push_back("push Inventory"); }));
        subscriptions.push_back(ClientService::Instance().PushStateDataEvent.Subscribe(
            [this](Engine::NetBuffer&) { arrivals.push_back("push State"); }));
    }
    void TearDown() override
    {
        // Subscriptions go first, so that nothing pushed during shutdown reaches arrivals. The
        // servers are then shut down while the recorders are still installed.
        subscriptions.clear();
        // Several tests have already shut their server down, and one leaves a server that was not
        // initialised, so Shutdown has to accept a second call and a call without Init.
        for (auto& s : servers) s->Shutdown();
        ILocalNotificationService::Install(nullptr);
        IAnalyticsService::Install(nullptr);
        IPlatformServiceProvider::Install(nullptr);
        Engine::EngineLoop::Reset();
        // Undoes Clock::Set, which would otherwise leave later tests at a fixed time.
        Engine::Clock::UseSystemTime();
        // Tests that look for log lines change the level, so it is put back to Info for the next
        // one.
        Corvane::ConsoleLogger::SetLogLevel(Corvane::LogLevel::Info);
    }

    // Builds a server without calling Init. Each server gets its own DatabaseService over the same
    // folder, so a second server can know of the first only through what was written to disk.
    std::shared_ptr<LocalServerService> MakeServer()
    {
        LocalServerServiceOptions options;
        // The store is handed over as a factory, not as an object. It captures this, so it must
        // not be called after the fixture is gone.
        options.database = [this] {
            DatabaseServiceOptions o;
            o.folder = saveDir.Str();
            o.encryption = encryption;
            o.documents = GameSaveDocuments();
            // The starting data is read from the content folder when this function is called,
            // which requires SetContentFolder to have run.
            o.newUserData = [] { return Engine::Resources::LoadText(DatabaseService::NewUserDataTable); };
            return std::make_shared<DatabaseService>(std::move(o));
        };
        auto server = std::make_shared<LocalServerService>(std::move(options));
        server->SetClientService(&ClientService::Instance());
        // The fixture keeps a share of the server, so TearDown can shut it down even when a failed
        // ASSERT leaves the test body early.
        servers.push_back(server);
        return server;
    }
    // For tests that need a running server. Tests that look at the state before Init, or at an
    // Init that throws, use MakeServer instead.
    std::shared_ptr<LocalServerService> StartServer()
    {
        auto server = MakeServer();
        server->Init();
        return server;
    }

    // Declared first and therefore destroyed last, after the servers and their stores that write
    // into it.
    TestSupport::TempDir saveDir{"zandrel-local-server"};
    std::shared_ptr<EncryptionService> encryption;
    std::shared_ptr<RecordingNotifications> notifications = std::make_shared<RecordingNotifications>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::vector<std::shared_ptr<LocalServerService>> servers;
    std::vector<Engine::Subscription> subscriptions;
    Strings arrivals;
};

// Needs no fixture, because the delay is computed from the given time alone. At 18:30 it is 1800
// seconds, at 20:00 it is 23 hours or 82800, and at exactly 19:00 it is 0. One millisecond later
// the next reminder is 86399.999 seconds away, which gives 86399.
TEST(LocalServerServiceReminderTest, TheReminderFiresAtTheNextSevenPm)
{
    struct Case {
        Engine::DateTime now;
        int64_t delay;
    };
    const Case cases[] = {
        {Engine::DateTime(2026, 5, 2, 20, 0, 0), 82800},     {Engine::DateTime(2026, 5, 2, 18, 30, 0), 1800},
        {Engine::DateTime(2026, 5, 2, 19, 0, 0, 0), 0},      {Engine::DateTime(2026, 5, 2, 0, 0, 0), 19 * 3600},
        {Engine::DateTime(2026, 5, 2, 19, 0, 0, 1), 86399}, // the fraction is dropped
        {Engine::DateTime(2026, 12, 31, 23, 59, 59), 68401},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocalServerService::DailyNotificationDelaySeconds(c.now), c.delay) << c.now.Ticks();
}

// The reminder belongs to the creation of a save, not to each start: the first server cancels and
// then shows it, the second finds the save and leaves it alone.
TEST_F(LocalServerServiceTest, AFreshSaveRegistersTheDailyReminderOnce)
{
    // Fixes the time half an hour before seven in the evening, which is where the 1800 in the
    // expected call comes from.
    Engine::Clock::Set(Engine::DateTime(2026, 5, 2, 18, 30, 0, Engine::DateTimeKind::Local));
    auto first = StartServer();
    EXPECT_TRUE(first->CreatedNewSave());
    // Fatal on purpose, since the next checks index both entries.
    ASSERT_EQ(notifications->calls.size(), 2u);
    EXPECT_EQ(notifications->calls[0], "cancel 111");
    EXPECT_EQ(notifications->calls[1],
              "show 111 Zandrel|Zandrel|Your hearts are full. Time for another run! 1800 daily");
    // The first server has to finish with the folder before a second one loads from it.
    first->EndGame();
    first->Shutdown();

    notifications->calls.clear();
    auto second = StartServer();
    EXPECT_FALSE(second->CreatedNewSave());
    EXPECT_TRUE(notifications->calls.empty()) << "an existing save registers nothing";
}

// A client has to ask for its documents after Init. Each request pushes just the one document, in
// the order of the requests.
TEST_F(LocalServerServiceTest, InitPushesNothingAndTheDocumentRequestsPushTheirDocument)
{
    auto server = StartServer();
    EXPECT_TRUE(arrivals.empty());
    server->GetStateData();
    server->GetPlayerData();
    server->GetInventoryData();
    EXPECT_EQ(arrivals, (Strings{"push State", "push Player", "push Inventory"}));
}

// A currency grant is read through the live state: finishing a level raises the amount by that
// level's ExtraEarning, rounded down. A base of 100 and an ExtraEarning of 0.25 would give 125.
TEST_F(LocalServerServiceTest, ScaledCurrencyGrantsFollowTheLastFinishedLevelOfTheStateDocument)
{
    auto server = StartServer();
    const GameDataSet& data = GameDataSet::Instance();
    // Reads the amount anew at each call, since it changes with the state document while the table
    // object stays the same.
    auto grant = [&] { return data.GetCurrencyItemData("Gold_Level")->Amount; };
    const int32_t base = grant(); // no level finished yet: the table's amount
    ASSERT_GT(base, 0);

    const auto& levels = data.levelDataDictionary.Entries();
    // Two levels are needed to show that the grant moves on from the first finished level to the
    // next.
    ASSERT_GE(levels.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const auto [levelID, level] = levels[i];
        auto levelState = server->GetState()->GetLevelState(levelID);
        ASSERT_TRUE(levelState);
        levelState->SetUnlockState(LevelUnlockState::Finish);
        // The factor applies to the table's amount, not to the previous result. With a base of 100
        // and factors 1.25 and then 1.5 the grants are 125 and 150, not 187. The float arithmetic
        // and the floor are part of the rule, as rounding to nearest could differ by one.
        EXPECT_EQ(grant(), static_cast<int32_t>(std::floor((level->ExtraEarning + 1.0f) * static_cast<float>(base))))
            << "after finishing level " << levelID;
    }
}

// An unchanged name is answered with Success but causes no push and no write. A changed one is
// pushed before the reply, so the client holds the new document when the answer arrives.
TEST_F(LocalServerServiceTest, SetUsernameSavesAndPushesOnlyAChangedName)
{
    auto server = StartServer();
    auto sub = ClientService::Instance().ReplySetUsernameEvent.Subscribe(
        [&](AccountResult r) { arrivals.push_back("reply " + Engine::EnumToString(r)); });
    DatabaseService& store = *server->Database();
    // Lets the writes from the start finish. Otherwise one of them could be counted as the write
    // of the name.
    ASSERT_TRUE(store.WaitForSaved(std::chrono::seconds(5)));
    const int32_t writes = store.Metadata().playerDocVersion;

    server->SetUsername("Player"); // the new player's name
    EXPECT_EQ(arrivals, (Strings{"reply Success"}));
    // Waiting here as well makes the check below meaningful, because a write still under way would
    // not show in the version yet.
    ASSERT_TRUE(store.WaitForSaved(std::chrono::seconds(5)));
    EXPECT_EQ(store.Metadata().playerDocVersion, writes) << "the same name is not saved";

    arrivals.clear();
    server->SetUsername("Rider");
    EXPECT_EQ(arrivals, (Strings{"push Player", "reply Success"}));
    EXPECT_EQ(server->GetPlayer()->Username(), std::optional<std::string>("Rider"));
    ASSERT_TRUE(store.WaitForSaved(std::chrono::seconds(5)));
    EXPECT_EQ(store.Metadata().playerDocVersion, writes + 1) << "the changed name is saved";
}

// Checks the rules for a name on both sides of their limits. A refusal gives a single
// InvalidUsername reply and leaves the name as it was.
TEST_F(LocalServerServiceTest, ANameThatIsEmptyNotUtf8TooLongOrWithAControlCharacterIsRefusedAndChangesNothing)
{
    auto server = StartServer();
    DatabaseService& store = *server->Database();
    auto sub = ClientService::Instance().ReplySetUsernameEvent.Subscribe(
        [&](AccountResult r) { arrivals.push_back("reply " + Engine::EnumToString(r)); });
    std::string longest;
    // The limit counts characters, not bytes: this name takes three bytes per character and is
    // still accepted at the full length, while one more letter is refused.
    for (size_t i = 0; i < LocalServerService::MaxUsernameCharacters; ++i) longest += "\xe5\x90\x8d"; // U+540D
    // Each refused name breaks one rule. "Ri\nder" has six characters and fails for its line feed,
    // not its length, whereas "Racer77" is clean text with one character too many. "Zoom" with two
    // emoji is twelve bytes but six characters, so it passes.
    const struct {
        std::string name;
        bool taken;
    } cases[] = {
        {"\xff", false},        {"Rider\xc3", false}, {"\xed\xa0\x80", false}, // a stray byte, a cut-off, a surrogate
        {longest + "x", false}, {longest, true},      {"R\xc3\xa9na", true},
        {"", false},            {"Ri\nder", false},  {"Ri\xc2\x85", false},   // empty, a line feed, a C1 control
        {"Racer77", false},     {"Zoom\xf0\x9f\x9a\x97\xf0\x9f\x9a\x97", true}, // seven ASCII; two emoji make six
    };
    for (const auto& c : cases) {
        // The byte count marks the case in a failure message, since several names hold bytes that
        // cannot be printed.
        SCOPED_TRACE(c.name.size());
        arrivals.clear();
        // Accepted names stay in place for the next case, so a refusal is compared with the name
        // just before it and not with a fixed one.
        const auto before = server->GetPlayer()->Username();
        server->SetUsername(c.name);
        if (c.taken) {
            EXPECT_EQ(arrivals, (Strings{"push Player", "reply Success"}));
            EXPECT_EQ(server->GetPlayer()->Username(), std::optional<std::string>(c.name));
        } else {
            EXPECT_EQ(arrivals, (Strings{"reply InvalidUsername"}));
            EXPECT_EQ(server->GetPlayer()->Username(), before);
        }
    }
    // The document is still written after the refusals.
    ASSERT_TRUE(store.WaitForSaved(std::chrono::seconds(5)));
    // Taken after the accepted names have been written, so exactly one further write is expected
    // for the last name.
    const int32_t writes = store.Metadata().playerDocVersion;
    server->SetUsername("Nova");
    ASSERT_TRUE(store.WaitForSaved(std::chrono::seconds(5)));
    EXPECT_EQ(store.Metadata().playerDocVersion, writes + 1);
}

// An icon must match an entry of headNameList exactly. A listed name with one extra byte is
// refused like an unknown or an empty one.
TEST_F(LocalServerServiceTest, AnAvatarOutsideTheListIsRefused)
{
    auto server = StartServer();
    auto sub = ClientService::Instance().ReplySetUserIconEvent.Subscribe(
        [&](AccountResult r) { arrivals.push_back("reply " + Engine::EnumToString(r)); });
    const auto& icons = GameDataSet::Instance().headNameList;
    ASSERT_GE(icons.size(), 2u);
    const struct {
        std::string icon;
        bool taken;
    } cases[] = {{icons[1], true}, {"Head_99", false}, {"", false}, {icons[1] + "\xff", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.icon);
        arrivals.clear();
        server->SetUserIcon(c.icon);
        EXPECT_EQ(arrivals, c.taken ? (Strings{"push Player", "reply Success"}) : (Strings{"reply InvalidIcon"}));
        // The first case stores icons[1], and each later refusal has to leave it there. That case
        // must therefore stay first.
        EXPECT_EQ(server->GetPlayer()->UserIcon(), std::optional<std::string>(icons[1]));
    }
}

// One text field that is not UTF-8 (a save of an older build, a field no request checks) does not stop
// the player from being saved: the text is written with replacement characters, and later saves follow.
TEST_F(LocalServerServiceTest, ATextThatIsNotUtf8NeverStopsTheDocumentFromBeingSaved)
{
    // The bad text is put into the live document and saved from there, then the folder is read
    // back by a separate store.
    auto server = StartServer();
    DatabaseService& store = *server->Database();
    ASSERT_TRUE(store.WaitForSaved(std::chrono::seconds(5)));
    const int32_t writes = store.Metadata().playerDocVersion;
    Engine::LogCapture log;
    // Written straight into the document, because the SetUserIcon request would refuse this value.
    server->GetPlayer()->SetUserIcon(std::string("icon\xff"));
    server->SavePlayer();
    ASSERT_TRUE(store.WaitForSaved(std::chrono::seconds(5)));
    EXPECT_EQ(store.Metadata().playerDocVersion, writes + 1);
    EXPECT_TRUE(log.Contains("A document text is not UTF-8: it is saved with replacement characters"));
    server->GetPlayer()->SetGold(1234);
    server->SavePlayer();
    ASSERT_TRUE(store.WaitForSaved(std::chrono::seconds(5)));
    EXPECT_EQ(store.Metadata().playerDocVersion, writes + 2);
    // Closes the first store before another one opens the same folder.
    server->Shutdown();

    DatabaseServiceOptions o = DatabaseServiceOptions::Defaults();
    o.folder = saveDir.Str();
    o.encryption = encryption;
    DatabaseService reread(std::move(o));
    // False is the answer for a folder that already holds a save, not a sign of failure: the
    // player is found right after it.
    EXPECT_FALSE(reread.Load());
    ASSERT_TRUE(reread.FindPlayer());
    EXPECT_EQ(reread.FindPlayer()->Gold(), 1234);
    // The single bad byte comes back as one U+FFFD, whose UTF-8 form is EF BF BD. The valid
    // letters before it are kept.
    EXPECT_EQ(reread.FindPlayer()->UserIcon(), std::optional<std::string>("icon\xef\xbf\xbd"));
    reread.Shutdown();
}

TEST_F(LocalServerServiceTest, TheStartSceneManagerRunsInLocalMode)
{
    auto manager = LocalServerService::CreateStartSceneServerManager();
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->Mode(), ServerMode::LocalServer);
    // The default session factory is static state, so it is cleared here to keep it from reaching
    // later tests.
    LocalServer::SetDefaultSessionFactory(nullptr);
}

// The analytics event names the bits that differ between the old and the new flags, whether they
// were set or cleared. The flags themselves are stored and pushed even when nothing changed or the
// bits have no name.
TEST_F(LocalServerServiceTest, StorageFlagsAreStoredAsGivenAndReportSingleOrPairedMilestones)
{
    using F = NewUserTutorialAnalyticsFlag;
    const auto bits = [](std::initializer_list<F> flags) {
        uint32_t v = 0;
        for (F f : flags) v |= static_cast<uint32_t>(f);
        return v;
    };
    // An empty event means that no analytics event may be sent for this step.
    struct Case {
        uint32_t before;
        uint32_t after;
        std::optional<std::string> event;
    };
    // Going from Market and Garage to Market alone reports Garage, the bit that changed. Two
    // changed bits are reported together, joined by a comma, unless their combined value lies
    // above the highest member.
    const Case cases[] = {
        {0, bits({F::TFirstEnterLevel}), "NewUserTutorialConfig Type=TFirstEnterLevel"},
        {bits({F::TFirstEnterLevel}), bits({F::TFirstEnterLevel}), std::nullopt}, // unchanged
        {0, bits({F::TFirstEnterMainMenu, F::TFirstEnterLevel}),
         "NewUserTutorialConfig Type=TFirstEnterMainMenu, TFirstEnterLevel"},
        {0, bits({F::TEndCloseWingmanMenu}), "NewUserTutorialConfig Type=TEndCloseWingmanMenu"},
        {0, bits({F::TEndCloseWingmanMenu, F::TFirstEnterMainMenu}), std::nullopt}, // above the highest member
        {0, 1u << 20, std::nullopt},
        {bits({F::TFirstEnterMarket, F::TFirstEnterGarage}), bits({F::TFirstEnterMarket}),
         "NewUserTutorialConfig Type=TFirstEnterGarage"}, // a bit cleared
    };
    auto server = StartServer();
    for (const Case& c : cases) {
        // Sets the starting flags directly in the document. The recorders are cleared afterwards,
        // so only the request below is measured.
        server->GetState()->SetGameStorageFlagState(c.before);
        analytics->events.clear();
        arrivals.clear();
        server->SetGameStorageFlagState(c.after);
        EXPECT_EQ(server->GetState()->GameStorageFlagState(), c.after);
        EXPECT_EQ(arrivals, (Strings{"push State"})) << "the state is pushed in every case";
        if (c.event)
            EXPECT_EQ(analytics->events, (Strings{*c.event})) << c.before << " -> " << c.after;
        else
            EXPECT_TRUE(analytics->events.empty()) << c.before << " -> " << c.after;
    }
}

// The value has its top bit set: 0x80000003 is 2147483651 and would turn negative if a signed
// 32-bit number carried it through the save or the reply.
TEST_F(LocalServerServiceTest, TheTutorialStateIsSavedPushedAndAnsweredAcrossARestart)
{
    auto server = StartServer();
    auto set = ClientService::Instance().ReplySetTriggerTutorialStateEvent.Subscribe(
        [&](TutorialResult r, uint32_t v) { arrivals.push_back(Engine::EnumToString(r) + " " + std::to_string(v)); });
    auto get = ClientService::Instance().ReplyGetTriggerTutorialStateEvent.Subscribe(
        [&](uint32_t v) { arrivals.push_back("get " + std::to_string(v)); });
    server->SetTriggerTutorialState(0x80000003u);
    EXPECT_EQ(arrivals, (Strings{"push Player", "push State", "Success 2147483651"}));
    // Ends play and closes the store, so that the second server reads the value from disk.
    server->EndGame();
    server->Shutdown();

    arrivals.clear();
    auto again = StartServer();
    again->GetTriggerTutorialState();
    EXPECT_EQ(arrivals, (Strings{"get 2147483651"}));
}

// New bits are joined to the stored ones and none are removed, and the reply carries the joined
// value. A request that adds nothing is answered without a push.
TEST_F(LocalServerServiceTest, TheTutorialOnlyMovesForward)
{
    auto server = StartServer();
    auto set = ClientService::Instance().ReplySetTriggerTutorialStateEvent.Subscribe(
        [&](TutorialResult r, uint32_t v) { arrivals.push_back(Engine::EnumToString(r) + " " + std::to_string(v)); });
    server->SetTriggerTutorialState(0x13u);
    // Drops the pushes and the reply of the starting value, 0x13 or 19.
    arrivals.clear();
    struct Case {
        uint32_t sent;
        Strings answer;
    };
    // Two requests in flight each carry the last confirmed bits plus their own: both bits stay.
    const Case cases[] = {
        {0x0u, {"Success 19"}},
        {0x3u, {"Success 19"}},
        {0x3u | 0x40u, {"push Player", "push State", "Success 83"}},
        {0x13u | 0x100u, {"push Player", "push State", "Success 339"}},
    };
    // From 0x13, sending 0x43 gives 0x53 or 83, and sending 0x113 then gives 0x153 or 339. The
    // last request lacks 0x40, yet that bit stays. The cases build on each other and depend on
    // their order.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent);
        server->SetTriggerTutorialState(c.sent);
        EXPECT_EQ(arrivals, c.answer);
        arrivals.clear();
    }
    EXPECT_EQ(server->GetState()->TriggerTutorialState(), 0x153u);
}

// Calling BeginGame too early is answered by a log line instead of a failure, and nothing is
// pushed.
TEST_F(LocalServerServiceTest, BeginGameBeforeInitLogsAndDoesNothing)
{
    Corvane::ConsoleLogger::SetLogLevel(Corvane::LogLevel::Trace);
    auto server = MakeServer();
    Engine::LogCapture log;
    server->BeginGame();
    EXPECT_TRUE(log.Contains("BeginGame called on a server that was not initialised"));
    EXPECT_TRUE(arrivals.empty());
}

// Fixes the whole order of pushes at the start of play, so a change in any of the rules that run
// there shows up here.
TEST_F(LocalServerServiceTest, BeginGameSavesAndPushesAllThreeDocuments)
{
    auto server = StartServer();
    server->BeginGame();
    // A fresh save: the daily reset's three mission draws push the state each, the first play's
    // milestone the state and its market orders the inventory, the missions' three start steps the
    // state each, then the three documents.
    EXPECT_EQ(arrivals, (Strings{"push State", "push State", "push State", "push State", "push Inventory", "push State",
                                 "push State", "push State", "push Player", "push Inventory", "push State"}));
    // The ticket shop's refresh, already due, runs at the next update: it pushes the player and the state.
    arrivals.clear();
    // Work that is due on a timer runs only when the engine is stepped, not inside BeginGame.
    Engine::Step(0.1f);
    EXPECT_EQ(arrivals, (Strings{"push Player", "push State"}));
    arrivals.clear();
    server->BeginGame();
    // The step is needed after the second call too: a refresh scheduled again would show up only
    // at an update.
    Engine::Step(0.1f);
    EXPECT_TRUE(arrivals.empty()) << "play starts once";
}

// The platform provider is optional: without one the server still reaches the initialised state
// and logs a line.
TEST_F(LocalServerServiceTest, AMissingServiceProviderIsLoggedAndSkipped)
{
    Corvane::ConsoleLogger::SetLogLevel(Corvane::LogLevel::Trace);
    {
        // The inner scope ends the first capture, so its line cannot be found by the one that
        // watches the second start.
        Engine::LogCapture log;
        auto server = StartServer();
        EXPECT_TRUE(server->IsInitialized());
        EXPECT_TRUE(log.Contains("Can not find ServiceProviderManager instance"));
        server->EndGame();
        server->Shutdown();
    }
    auto provider = std::make_shared<CountingProvider>();
    // Must be installed before the next server starts, since Init is what calls the provider.
    IPlatformServiceProvider::Install(provider);
    Engine::LogCapture log;
    auto server = StartServer();
    EXPECT_EQ(provider->inits, 1);
    EXPECT_FALSE(log.Contains("Can not find ServiceProviderManager instance"));
}

// A refused request still gets a reply that repeats its arguments, so the client can match the
// answer to what it asked.
TEST_F(LocalServerServiceTest, RequestsOfRulesNotYetInPlaceAnswerTheirFailureAndChangeNothing)
{
    auto server = StartServer();
    auto& client = ClientService::Instance();
    std::vector<Engine::Subscription> subs;
    subs.push_back(client.ReplyStartStoryLevelEvent.Subscribe([&](LevelResult r, StartLevelType t, int32_t id) {
        arrivals.push_back("StartStoryLevel " + Engine::EnumToString(r) + " " + Engine::EnumToString(t) + " " +
                           std::to_string(id));
    }));
    subs.push_back(client.ReplyClaimEndlessScoreRewardEvent.Subscribe(
        [&](InventoryResult r, int32_t order, const RewardList& rewards) {
            arrivals.push_back("ClaimEndlessScoreReward " + Engine::EnumToString(r) + " " + std::to_string(order) +
                               " " + std::to_string(rewards.size()));
        }));

    server->StartStoryLevel(1, StartLevelType::Normal);
    server->ClaimEndlessScoreReward(7);
    // These replies are the entire list, which also shows that neither request pushed a document.
    EXPECT_EQ(arrivals, (Strings{"StartStoryLevel InvalidLevelID Normal 1", "ClaimEndlessScoreReward Fail 7 0"}));
    EXPECT_EQ(server->GetPlayer()->Gold(), 0);
}

// A save with a higher version must stop the start before anything is written, so that the newer
// build can still use it.
TEST_F(LocalServerServiceTest, ASaveOfANewerBuildKeepsTheServerDownAndTheFilesUntouched)
{
    SaveTest::WriteSave(saveDir.Path() / "Version.json", R"({"saveVersion":"2.0.0"})", *encryption);
    for (const char* file : {"Player.json", "Inventory.json", "State.json"})
        SaveTest::WriteSave(saveDir.Path() / file, "{}", *encryption);
    // Read after the files are written, as the reference for the check that the server left
    // Player.json alone.
    const auto before = std::filesystem::last_write_time(saveDir.Path() / "Player.json");

    Corvane::ConsoleLogger::SetLogLevel(Corvane::LogLevel::Trace);
    Engine::LogCapture log;
    auto server = MakeServer();
    // Init reports the refusal by throwing, and the server stays uninitialised with no player to
    // hand out.
    EXPECT_THROW(server->Init(), std::runtime_error);
    EXPECT_FALSE(server->IsInitialized());
    EXPECT_FALSE(server->GetPlayer());
    EXPECT_TRUE(log.Contains("Can not start the server"));
    server->BeginGame();
    EXPECT_TRUE(log.Contains("BeginGame called on a server that was not initialised"));
    // The end steps must also be harmless after a failed Init. A save at shutdown would show in
    // the checks on the files below.
    server->EndGame();
    server->Shutdown();
    EXPECT_TRUE(arrivals.empty());
    EXPECT_EQ(std::filesystem::last_write_time(saveDir.Path() / "Player.json"), before);
    // Metadata.json was not among the files written above, so its presence would mean that the
    // store had saved something.
    EXPECT_FALSE(std::filesystem::exists(saveDir.Path() / "Metadata.json"));
}

// The one test of this binary that uses the process's store: it is fixed to the folder and the keys
// of its first use and lives until the process ends.
TEST_F(LocalServerServiceTest, WithoutStoreOptionsTheServerUsesTheProcessStoreWithTypedDocuments)
{
    // The shared keys have to be in place before Init, where the process store is first used.
    EncryptionService::SetInstance(encryption);
    // Without options there is no factory, so MakeServer is not used, and the client service and
    // the clean-up entry are set by hand.
    auto server = std::make_shared<LocalServerService>();
    server->SetClientService(&ClientService::Instance());
    servers.push_back(server);
    server->Init();
    EncryptionService::SetInstance(nullptr);

    DatabaseService& store = DatabaseService::Instance();
    ASSERT_EQ(server->Database().get(), &store);
    EXPECT_EQ(store.Folder(), saveDir.Str());
    EXPECT_EQ(store.typeOf(SaveDocKind::Player).type, typeid(Player));
    EXPECT_EQ(store.typeOf(SaveDocKind::State).type, typeid(State));
    // Server and store hold the same objects, not copies, so a change made through the server is
    // what the store writes.
    EXPECT_EQ(store.FindPlayer(), server->GetPlayer());
    EXPECT_EQ(store.FindInventory(), server->GetInventory());
    EXPECT_EQ(store.FindState(), server->GetState());
    EXPECT_TRUE(server->CreatedNewSave());

    server->SetUsername("Rider");
    ASSERT_TRUE(store.WaitForSaved(std::chrono::seconds(5)));
    const int32_t writes = store.Metadata().playerDocVersion;

    // A document that is not the live one only names the kind: the live player is written.
    Corvane::ConsoleLogger::SetLogLevel(Corvane::LogLevel::Warn);
    Engine::LogCapture log;
    // A second Player beside the live one, passed to Update to show that its contents do not reach
    // the save.
    Player stranger;
    stranger.SetUsername(std::string("Stranger"));
    store.Update(stranger);
    EXPECT_TRUE(log.Contains("the document given is not the live one"));
    ASSERT_TRUE(store.WaitForSaved(std::chrono::seconds(5)));
    EXPECT_EQ(store.Metadata().playerDocVersion, writes + 1);
    server->Shutdown();

    DatabaseServiceOptions o = DatabaseServiceOptions::Defaults();
    o.encryption = encryption;
    // No folder is set here, so the default has to lead to the persistent data path from SetUp,
    // where the process store wrote.
    DatabaseService reread(std::move(o));
    EXPECT_FALSE(reread.Load());
    ASSERT_TRUE(reread.FindPlayer());
    // The name of the live player, which shows that "Stranger" was not written.
    EXPECT_EQ(reread.FindPlayer()->Username(), std::optional<std::string>("Rider"));
    reread.Shutdown();
}

} // namespace
