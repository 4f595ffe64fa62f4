// The server's start on a fresh save, through the platform service provider and the system
// utility down to the recorded Java calls.
#include <gtest/gtest.h>

#include "core/tasks/TimeService.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/EngineLoop.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/android/JavaStandIn.h"
#include "platform/ILocalNotificationService.h"
#include "platform/IPlatformServiceProvider.h"
#include "platform/provider/ServiceProviderManager.h"
#include "platform/sdk/ParduneMobile.h"
#include "server/clientservice/ClientService.h"
#include "server/rules/LocalServerService.h"
#include "server/save/DatabaseService.h"
#include "server/save/GameSaveDocuments.h"
#include "tests/server/SaveTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace Corvane::Zandrel;

// Points the process-wide engine settings at a temporary save folder and the test content, and
// undoes the service, editor and clock settings afterwards so that they do not reach the next
// test.
class PlatformServicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::Debug::SetConsoleOutput(false);
        // Clears what an earlier test left in the loop; it has to come before the TimeService
        // object is created below.
        Engine::EngineLoop::Reset();
        Engine::Resources::SetContentFolder(TestSupport::ContentDir().string());
        Engine::Application::SetPersistentDataPath(saveDir.Str());
        Engine::Application::SetIdentifier("com.zandrel.game");
        // An explicit value for the length of the test. TearDown passes nullopt so that this
        // choice does not carry over.
        ParduneMobile::SetUseEditor(false);
        Engine::GameObject::Create("TimeService")->AddComponent<TimeService>();
    }
    void TearDown() override
    {
        // The pointer is still null when a test stops before creating the server. Shutdown comes
        // first, while the installed services and the engine loop still exist.
        if (server) server->Shutdown();
        ILocalNotificationService::Install(nullptr);
        IPlatformServiceProvider::Install(nullptr);
        ParduneMobile::SetUseEditor(std::nullopt);
        Engine::EngineLoop::Reset();
        Engine::Clock::UseSystemTime();
    }

    // Declared before the server, so it is destroyed after it: the folder outlives the fixture's
    // hold on the server that saves into it.
    TestSupport::TempDir saveDir{"zandrel-platform-services"};
    std::shared_ptr<LocalServerService> server;
};

// Starts a server on an empty folder and follows the reminder to the recorded Java calls, where it
// checks the arguments one by one. A flag change at the end then shows the path of an analytics
// record.
TEST_F(PlatformServicesTest, AFreshSaveSchedulesTheDailyReminderOnTheJavaUtility)
{
    // Created before the server, because the server's Init is what makes this manager's current
    // provider ready.
    auto manager =
        Engine::GameObject::Create("PlatformManager")->AddComponent<Corvane::Platform::ServiceProviderManager>();
    // The reminder's delay depends on this time: from 18:30 the expected 1800 * 1000 milliseconds
    // end at 19:00.
    Engine::Clock::Set(Engine::DateTime(2026, 5, 2, 18, 30, 0, Engine::DateTimeKind::Local));
    LocalServerServiceOptions options;
    // A function that builds the database, not a finished one. It captures the fixture for the
    // save folder, so it must not be called after the fixture is gone.
    options.database = [this] {
        DatabaseServiceOptions o;
        o.folder = saveDir.Str();
        o.encryption = SaveTest::ContentEncryption(TestSupport::ContentDir());
        o.documents = GameSaveDocuments();
        // Supplies the starting data for a save that does not exist yet, which is the case here
        // because the folder is new.
        o.newUserData = [] { return Engine::Resources::LoadText(DatabaseService::NewUserDataTable); };
        return std::make_shared<DatabaseService>(std::move(o));
    };
    server = std::make_shared<LocalServerService>(std::move(options));
    server->SetClientService(&ClientService::Instance());
    server->Init();
    // Stops the test at once, since the checks below describe a first start.
    ASSERT_TRUE(server->CreatedNewSave());
    EXPECT_TRUE(manager->CurrentSP()->IsReady()) << "the server's Init sets the provider up";

    Engine::Step(1.0f / 60.0f); // the utility's calls run on the UI thread a frame later
    // The pending notification is cancelled under the same id, 111, that is scheduled again. The
    // calls are looked up by method name, so their order relative to each other is not checked.
    const auto cancel = Engine::JavaStandIn::CallsTo("CancelPendingNotification");
    ASSERT_EQ(cancel.size(), 1u);
    EXPECT_EQ(cancel[0].args, Engine::JavaArgs{111});
    const auto daily = Engine::JavaStandIn::CallsTo("SetRepeatingNotification");
    ASSERT_EQ(daily.size(), 1u);
    // Compared as a whole, by position. The delay and the repeat interval are written as int64_t
    // to be 64-bit entries beside the plain int ones; 86'400'000 milliseconds is one day.
    const Engine::JavaArgs expected = {111,
                                       int64_t{1800 * 1000},
                                       "Zandrel",
                                       "Your hearts are full. Time for another run!",
                                       "Your hearts are full. Time for another run!",
                                       int64_t{86'400'000},
                                       1,
                                       nullptr,
                                       1,
                                       1,
                                       "",
                                       "notify_icon_small",
                                       8'401'708,
                                       "com.zandrel.game",
                                       "default",
                                       nullptr};
    EXPECT_EQ(daily[0].args, expected) << daily[0].ToString();
    EXPECT_EQ(daily[0].target.className, "com.vorizurezev.minigame.common.AndroidUtility");
    // The reminder must go out as a repeating notification alone, with no one-time notification
    // beside it.
    EXPECT_TRUE(Engine::JavaStandIn::CallsTo("SetNotification").empty());

    // The server's analytics records reach the SDK as custom events.
    server->SetGameStorageFlagState(1);
    const auto events = Engine::JavaStandIn::CallsTo("customEvent");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].args[0], Engine::JavaValue("NewUserTutorialConfig"));
    // rfind with start position 0 can match only at the beginning, so this tests that the JSON
    // text starts with the Type field; the rest of the record is left open.
    EXPECT_EQ(events[0].args[1].AsString().rfind("{\"Type\":\"", 0), 0u) << events[0].ToString();
}
