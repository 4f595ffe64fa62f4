// The local log-in step against a recording local server, and the global object that creates the
// client mirrors only when it makes itself.
#include <gtest/gtest.h>

#include "client/mirrors/BagManager.h"
#include "client/mirrors/GameStateManager.h"
#include "client/mirrors/PlayerCharacter.h"
#include "client/startup/GlobalManager.h"
#include "client/startup/SceneLoadingTask.h"
#include "client/startup/StartLogin.h"
#include "core/net/NetworkCore.h"
#include "databinding/BindingManager.h"
#include "engine/EngineLoop.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "server/clientservice/ClientService.h"
#include "server/host/LocalServer.h"
#include "server/host/ServerManager.h"
#include "server/rules/ITutorialDirector.h"
#include "tests/server/RecordingServerService.h"

using namespace Corvane::Zandrel;
using Strings = std::vector<std::string>;

namespace {

// An in-memory director whose flag the test reads back to see what the log-in step stored from the
// tutorial reply.
class Director : public ITutorialDirector {
public:
    uint32_t flag = 0;
    uint32_t TutorialFlag() const override { return flag; }
    void SetTutorialFlag(uint32_t value) override { flag = value; }
};

// Uses one mirror as the sign for the whole set: a source bound under the player's BindingName
// means the mirrors have been made. The other two are cleared by the fixture but not probed here.
bool MirrorsRegistered()
{
    return !Corvane::DataBinding::BindingManager::Instance().GetSource(PlayerCharacter::BindingName).IsNull();
}

class StartLoginTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::Debug::SetConsoleOutput(false);
        Engine::EngineLoop::Reset();
        // The mirrors are process-wide singletons, so one left by an earlier test would make
        // MirrorsRegistered true before the step under test has run.
        ClearMirrors();
        auto requests = std::make_shared<ServerTestSupport::RecordingServerService>();
        recorded = requests;
        // The factory holds both the recording service and a raw pointer to this fixture. It
        // therefore has to be taken out again in TearDown, before the fixture is destroyed.
        LocalServer::SetDefaultSessionFactory([this, requests] {
            LocalServerSession s;
            s.service = requests;
            s.beginGame = [this] {
                ++beginGames;
                // Copies the list at the moment play begins. Comparing the copy with the final
                // list later shows which requests had already reached the service by then.
                callsAtBegin = recorded->calls;
            };
            return s;
        });
        // Comes after the factory is set, so that whenever the server instance is brought up, its
        // session is the recording one.
        ServerManager::CreateObject(ServerMode::LocalServer);
    }
    // Undoes every process-wide setting of the test. The session factory matters most: it would
    // otherwise keep a pointer to a destroyed fixture.
    void TearDown() override
    {
        ClearMirrors();
        ITutorialDirector::Install(nullptr);
        Engine::EngineLoop::Reset();
        LocalServer::SetDefaultSessionFactory(nullptr);
        ClientService::Instance().SetServerService(nullptr);
        NetworkCore::Instance().Handlers().ClearHandler();
    }
    static void ClearMirrors()
    {
        PlayerCharacter::Instance().ClearInstance();
        GameStateManager::Instance().ClearInstance();
        BagManager::Instance().ClearInstance();
    }

    std::shared_ptr<ServerTestSupport::RecordingServerService> recorded;
    int beginGames = 0;
    Strings callsAtBegin;
};

TEST_F(StartLoginTest, OneStepAFrameThenTheTutorialReplyNamesTheMainMenu)
{
    auto director = std::make_shared<Director>();
    ITutorialDirector::Install(director);
    auto loading = Engine::GameObject::Create("Loading")->AddComponent<SceneLoadingTask>();
    // A name that differs from the final one, so the test can tell that the scene is left alone
    // until the reply arrives.
    loading->sceneName = "Elsewhere";
    auto login = Engine::GameObject::Create("Login")->AddComponent<StartLogin>();
    login->loadingTask = loading;

    login->StartTask(); // step 1 inside the call: the network client, and with it the server host
    EXPECT_TRUE(ServerManager::Instance()->ServerInstance());
    EXPECT_FALSE(MirrorsRegistered());
    Engine::Step(0.1f); // step 2: the global object and the mirrors
    EXPECT_TRUE(MirrorsRegistered());
    EXPECT_TRUE(recorded->calls.empty());
    // Steps 3..5 send one request a frame; the queue runs each in the next frame.
    std::vector<size_t> sizes;
    // Each request is recorded one frame after it is sent, so the count trails the steps: step 3
    // leaves 0 calls, step 4 leaves 1 and step 5 leaves 2.
    for (int i = 0; i < 3; ++i) {
        Engine::Step(0.1f);
        sizes.push_back(recorded->calls.size());
    }
    EXPECT_EQ(sizes, (std::vector<size_t>{0, 1, 2}));
    EXPECT_EQ(beginGames, 0);
    EXPECT_FALSE(login->IsDone());
    // The third queued request runs in this frame ahead of begin play, which is why callsAtBegin
    // holds three entries. The step counts as done here, although its tutorial request is still
    // queued and unanswered.
    Engine::Step(0.1f); // step 6: begin play directly, then ask for the tutorial state
    EXPECT_EQ(beginGames, 1);
    EXPECT_TRUE(login->IsDone());
    EXPECT_EQ(login->Progress(), 1.0f);
    // One more frame lets the queued tutorial request reach the service.
    Engine::Step(0.1f);
    EXPECT_EQ(recorded->calls,
              (Strings{"GetInventoryData()", "GetPlayerData()", "GetStateData()", "GetTriggerTutorialState()"}));
    EXPECT_EQ(callsAtBegin, (Strings{"GetInventoryData()", "GetPlayerData()", "GetStateData()"}))
        << "begin play is called directly, not queued";
    EXPECT_EQ(loading->sceneName, "Elsewhere");

    // The test raises the reply by hand. Only now is the flag stored and the loading task pointed
    // at the main menu.
    ClientService::Instance().RaiseReplyGetTriggerTutorialStateEvent(0x15u);
    EXPECT_EQ(director->flag, 0x15u);
    EXPECT_EQ(loading->sceneName, "MainMenu");
    ClientService::Instance().RaiseReplyGetTriggerTutorialStateEvent(0x3u);
    EXPECT_EQ(director->flag, 0x15u) << "the step listens to one reply only";
}

// Instance() prefers an object already in the scene. Mirrors belong to the path where it has to
// make the object itself, so finding a placed one must leave them unregistered.
TEST_F(StartLoginTest, AGlobalManagerPlacedInASceneIsFoundAndCreatesNoMirrors)
{
    auto placed = Engine::GameObject::Create("Placed")->AddComponent<GlobalManager>();
    EXPECT_EQ(GlobalManager::Instance().Get(), placed.Get());
    EXPECT_FALSE(MirrorsRegistered());
    ASSERT_TRUE(placed->dataSource);
    EXPECT_TRUE(placed->clonedDataSource);
    EXPECT_NE(placed->clonedDataSource, placed->dataSource);

    // Destroyed at once rather than at the end of a frame, because the next line asks for the
    // instance without stepping the engine and must not find the old one.
    Engine::Object::DestroyImmediate(&placed->gameObject());
    auto made = GlobalManager::Instance();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->gameObject().name(), "GlobalManager");
    EXPECT_TRUE(MirrorsRegistered());
    // A second call returns the object just made instead of making another.
    EXPECT_EQ(GlobalManager::Instance().Get(), made.Get());
}

} // namespace
