// The online log-in step against the account test host, on bounded steps of real time: every
// failure falls back to offline play once; a finished log-in enters play and names the main menu.
#include "tests/client/OnlineFixture.h"

#include "client/net/AccountRecords.h"
#include "client/net/GameLogin.h"
#include "client/net/MasterServer.h"
#include "client/startup/SceneLoadingTask.h"
#include "databinding/DataContext.h"
#include "databinding/RelayCommand.h"
#include "engine/PlayerPrefs.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "ui/shell/CanvasSortingGroup.h"
#include "ui/shell/MessageBoxManager.h"
#include "ui/shell/MessageBoxViewModel.h"
#include "ui/shell/ScreenManagerEx.h"

using namespace OnlineTesting;
using T = ServerNetworkServiceMsgType;

namespace {

// Plays one scripted log-in per table row and checks how it ends: offline play, a quit request or
// the main menu. SetUp turns the row into a world, with an account host that answers as the row
// says or a port without a host, then the message box, the controllers and the login component.
// The test body starts the task, steps time until it settles, presses the box's buttons where the
// row asks for it, and compares step count, host requests and logged lines. Two plain tests cover
// replies that arrive before the task starts and the stored server index.
enum class Server { None, Answers };
enum class Box { None, Yes, No, TimeoutThenYes };

// The table fills this by position, so a new field belongs at the end with a default, as
// unsolicitedLogin has; anywhere else it would shift the values of the existing rows.
struct Row {
    const char* name;
    bool online;
    Server server;
    int32_t serverVersion;
    bool versionAnswered;
    // Used front to back, one per Login request; once they run out the host answers Success.
    std::vector<LoginResult> logins; // the host's answers to the log-ins, in order
    Box box;
    // expectations
    int offlineAfterSteps; // steps after the sixth step until offline; -1: never offline
    bool quits;
    bool entersOnline;
    // The complete list of lines logged under "GameLogin: ", in order and without that prefix, so
    // one extra line fails the row as well.
    Strings gameLoginLines;
    // The host sends a log-in success that nobody asked for before it answers the version request.
    bool unsolicitedLogin = false;
};

class GameLoginFlow : public OnlineFixture, public ::testing::WithParamInterface<Row> {
protected:
    // The order matters: the host must exist before its port is read, and the boxes and
    // controllers before the GameLogin object is activated and subscribes.
    void SetUp() override
    {
        OnlineFixture::SetUp();
        const Row& row = GetParam();
        if (row.server == Server::Answers) {
            MakeAccountHost();
            auto answers = TestHosting::RemoteTestHost::DefaultAccountAnswers(row.serverVersion, kToken);
            // A null answer leaves the version request without a reply, which is how the
            // NoVersionReply row runs into its time-out.
            host->SetAnswer(T::GetServerVersion, row.versionAnswered ? answers[T::GetServerVersion] : nullptr);
            // Replaces the answer set just above. The new one sends a Success log-in reply and
            // then runs the ordinary version answer, so a single version request brings both. The
            // version answer is captured by copy because answers is local to SetUp, while the host
            // calls the handler later.
            if (row.unsolicitedLogin)
                host->SetAnswer(T::GetServerVersion,
                                [version = answers[T::GetServerVersion]](const TestHosting::AccountRequest& request,
                                                                         TestHosting::RemoteTestHost& h) {
                                    h.Send([](Engine::NetBuffer& out) {
                                        auto reply = std::make_shared<LoginReplyMessage>();
                                        reply->loginToken = kToken;
                                        ClientNetworkService::WriteReplyLogin(out, LoginResult::Success, reply);
                                    });
                                    if (version) version(request, h);
                                });
            // The counter lives in the fixture and the list is copied into the handler. With
            // {InvalidLoginToken, Success} the first Login is refused, loginsAnswered becomes 1,
            // and the second Login takes the entry at index 1.
            host->SetAnswer(T::Login, [this, logins = row.logins](const TestHosting::AccountRequest&,
                                                                  TestHosting::RemoteTestHost& h) {
                const LoginResult result =
                    loginsAnswered < logins.size() ? logins[loginsAnswered] : LoginResult::Success;
                ++loginsAnswered;
                h.Send([&](Engine::NetBuffer& out) {
                    auto reply = std::make_shared<LoginReplyMessage>();
                    reply->loginToken = kToken;
                    ClientNetworkService::WriteReplyLogin(out, result, reply);
                });
            });
        }
        MakeLocalHost();
        MakeBoxes();
        MakeControllers();

        master = Engine::GameObject::Create("MasterServer")->AddComponent<MasterServer>();
        master->currentConfig->enableGameServer = row.online;
        master->currentConfig->gameServer = "127.0.0.1";
        // A port nobody serves when there is no host: one taken and given back.
        uint16_t port;
        if (host) {
            port = host->Port();
        } else {
            // The host in closed goes away at the end of this block, which frees the port before
            // the log-in tries to connect to it.
            auto closed = TestHosting::RemoteTestHost::Account();
            port = closed->Port();
        }
        master->currentConfig->gameServerPort = port;

        loading = Engine::GameObject::Create("Loading")->AddComponent<SceneLoadingTask>();
        // A marker: offline play must leave it alone, while an online log-in must replace it with
        // "MainMenu".
        loading->sceneName = "Elsewhere";
        auto go = Engine::GameObject::Create("GameLogin");
        // Kept inactive until the box name and the loading task are set, so that activation finds
        // both in place.
        go->SetActive(false);
        login = go->AddComponent<GameLogin>();
        login->messageBoxName = "VersionBox";
        login->loadingTask = loading;
        go->SetActive(true);
        Steps(1); // Start subscribes
    }

    // Registers one panel with two managers: the screen manager tells whether it is open, and the
    // message box manager supplies its view model under the same name.
    void MakeBoxes()
    {
        auto canvas = Engine::GameObject::Create("Canvas");
        auto panel = Engine::GameObject::Create("VersionBox");
        panel->transform().SetParent(&canvas->transform(), false);
        panel->AddComponent<Engine::Canvas>();
        panel->AddComponent<CanvasSortingGroup>();
        panel->AddComponent<Corvane::DataBinding::DataContext>();
        panel->SetActive(false);
        auto screensObject = Engine::GameObject::Create("ScreenManager");
        screensObject->SetActive(false);
        screens = screensObject->AddComponent<ScreenManagerEx>();
        auto state = std::make_shared<ScreenManagerEx::ScreenState>();
        state->name = "Main";
        screens->screenStates = {state};
        screens->panels = {panel};
        screens->startState = "Main";
        screensObject->SetActive(true);
        auto boxesObject = Engine::GameObject::Create("MessageBoxManager");
        boxesObject->SetActive(false);
        boxes = boxesObject->AddComponent<MessageBoxManager>();
        boxes->messageBoxList = {panel};
        boxesObject->SetActive(true);
    }

    std::shared_ptr<MessageBoxViewModel> BoxModel() const { return boxes->GetMessageBoxItem("VersionBox")->viewModel; }

    // Number of Login requests answered so far, and so the index of the next entry in the row's
    // logins.
    size_t loginsAnswered = 0;
    Engine::Ref<MasterServer> master;
    Engine::Ref<SceneLoadingTask> loading;
    Engine::Ref<GameLogin> login;
    Engine::Ref<ScreenManagerEx> screens;
    Engine::Ref<MessageBoxManager> boxes;
};

TEST_P(GameLoginFlow, FallsBackToOfflineOnceOrEntersOnline)
{
    const Row& row = GetParam();
    login->StartTask(); // the first step runs inside the call
    EXPECT_EQ(login->CurrentState(), GameLogin::State::ConnectToServer);
    EXPECT_FLOAT_EQ(login->Progress(), 1.0f / 6.0f);
    // One step already ran inside StartTask, so these four make five and the task must still be
    // busy. The sixth, next, is where the OnlinePlayOff row is due to finish, with a count of 0.
    Steps(4);
    EXPECT_FALSE(login->IsDone());
    Steps(1); // the sixth step
    int steps = 0;
    // 1200 steps of 0.02 s are 24 s, more than twice the longest expected wait of 500 steps, so a
    // log-in that hangs leaves the loop and fails the checks below.
    const int bound = 1200;
    // An online log-in counts as settled at EnterGame, because IsDone stays false until the
    // tutorial state's reply, which the test raises itself further down.
    auto settled = [&] {
        return login->IsDone() || Engine::Application::quitRequested() ||
               (row.entersOnline && login->CurrentState() == GameLogin::State::EnterGame);
    };
    // Keeps a button from being pressed twice. For TimeoutThenYes it stays false, so the box is
    // left open and unanswered until the time-out ends the task.
    bool boxAnswered = false;
    while (steps < bound) {
        if (row.box != Box::None && !boxAnswered && screens->IsPanelOpened("VersionBox")) {
            EXPECT_EQ(BoxModel()->TitleText(), "版本更新提示");
            EXPECT_EQ(BoxModel()->YesText(), "离线模式");
            EXPECT_EQ(BoxModel()->NoText(), "退出游戏");
            if (row.box == Box::Yes) BoxModel()->YesCommand()->Execute();
            if (row.box == Box::No) BoxModel()->NoCommand()->Execute();
            if (row.box != Box::TimeoutThenYes) boxAnswered = true;
        }
        // Checked before stepping, so an ending caused by the button just pressed costs no extra
        // step.
        if (settled()) break;
        Steps(1);
        ++steps;
    }
    // The late Yes must change nothing: the checks below still want play begun once, and the row's
    // lines contain no "StopTimeout".
    if (row.box == Box::TimeoutThenYes) {
        ASSERT_TRUE(login->IsDone());
        BoxModel()->YesCommand()->Execute(); // the answer after the time-out went offline
        Steps(5);
    }

    EXPECT_EQ(Engine::Application::quitRequested(), row.quits);
    if (row.offlineAfterSteps >= 0) {
        EXPECT_TRUE(login->WentOffline());
        EXPECT_TRUE(login->IsDone());
        // The tolerance is two steps, or 0.04 s: the NoServer row, due at 250, passes from 248 to
        // 252.
        EXPECT_NEAR(steps, row.offlineAfterSteps, 2) << "steps of 0.02 s after the sixth step";
        EXPECT_EQ(beginGames, 1) << "play begins once";
        EXPECT_EQ(connection->CurrentState(), ConnectionController::NetworkState::Disconnected);
        EXPECT_TRUE(connection->DisableNetwork());
        EXPECT_EQ(loading->sceneName, "Elsewhere") << "offline leaves the scene to the loading step";
    }
    if (row.entersOnline) {
        ASSERT_TRUE(StepUntil([&] {
            return std::find(recorded->calls.begin(), recorded->calls.end(), "GetTriggerTutorialState()") !=
                   recorded->calls.end();
        }));
        EXPECT_EQ(beginGames, 1);
        EXPECT_FALSE(login->IsDone()) << "done with the tutorial state's reply";
        // Raised by hand, as the recorded service call brings no reply of its own here. The task
        // must finish inside this call, without another step.
        ClientService::Instance().RaiseReplyGetTriggerTutorialStateEvent(0u);
        EXPECT_TRUE(login->IsDone());
        EXPECT_FALSE(login->WentOffline());
        EXPECT_EQ(loading->sceneName, "MainMenu");
        EXPECT_TRUE(StepUntil([&] {
            for (const auto& r : host->AccountRequests())
                if (r.name == "SetPlatformInfo") return true;
            return false;
        })) << "the platform info is sent";
        Strings names;
        // The exact sequence shows the recovery path: the first Login gets InvalidLoginToken, an
        // account is created, the second Login succeeds, and the platform info follows.
        for (const auto& r : host->AccountRequests()) names.emplace_back(r.name);
        EXPECT_EQ(names, (Strings{"GetServerVersion", "Login", "CreateAccount", "Login", "SetPlatformInfo"}));
        EXPECT_EQ(connection->CurrentState(), ConnectionController::NetworkState::Connected);
        // 600 steps are 12 s, longer than the 500 steps after which the network time-out ends the
        // NoVersionReply row, so a timer left running would show up here.
        Steps(600); // no time-out fires afterwards
        EXPECT_FALSE(login->WentOffline());
        EXPECT_EQ(beginGames, 1);
    }
    if (row.server == Server::None && row.online) {
        EXPECT_EQ(Count("ConnectionTimeout"), 1u);
    }
    if (!row.online) {
        EXPECT_TRUE(Lines("ConnectionController: Connect to server").empty());
    }
    Strings seen;
    // 11 is the length of "GameLogin: ", including the space.
    for (const auto& l : Lines("GameLogin: ")) seen.push_back(l.substr(11));
    EXPECT_EQ(seen, row.gameLoginLines);
    // The host's real answer to Login is AccountNotExists in this row, so a logged-in session or a
    // SetPlatformInfo request could come only from the unrequested Success.
    if (row.unsolicitedLogin) {
        EXPECT_EQ(Lines("SessionController: Unrequested log-in reply dropped: Success").size(), 1u);
        EXPECT_FALSE(session->HasLoggedIn());
        EXPECT_NE(session->CurrentState(), SessionController::SessionState::Login);
        for (const auto& r : host->AccountRequests()) EXPECT_NE(r.name, "SetPlatformInfo");
    }
    ExpectNoSecretLogged();
}

using LR = LoginResult;
// Step counts are in units of 0.02 s: 250 is a 5 s connection time-out and 500 a 10 s network
// time-out. Server version 1 matches and 2 brings up the box. The name becomes part of the test's
// name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Paths, GameLoginFlow,
    ::testing::Values(
        Row{"OnlinePlayOff", false, Server::None, 1, true, {}, Box::None, 0, false, false, {}},
        Row{"NoServer", true, Server::None, 1, true, {}, Box::None, 250, false, false, {"Connection Timeout"}},
        Row{"VersionMismatchYes",
            true,
            Server::Answers,
            2,
            true,
            {},
            Box::Yes,
            3,
            false,
            false,
            {"StartTimeout", "StopTimeout"}},
        Row{"VersionMismatchNo", true, Server::Answers, 2, true, {}, Box::No, -1, true, false, {"StartTimeout"}},
        Row{"NoVersionReply",
            true,
            Server::Answers,
            1,
            false,
            {},
            Box::None,
            500,
            false,
            false,
            {"StartTimeout", "Network Timeout"}},
        Row{"TimeoutAndBoxTogether",
            true,
            Server::Answers,
            2,
            true,
            {},
            Box::TimeoutThenYes,
            500,
            false,
            false,
            {"StartTimeout", "Network Timeout"}},
        Row{"LoginRefused",
            true,
            Server::Answers,
            1,
            true,
            {LR::AccountNotExists},
            Box::None,
            4,
            false,
            false,
            {"StartTimeout", "Login failed AccountNotExists", "StopTimeout"}},
        Row{"CreateAccountThenSuccess",
            true,
            Server::Answers,
            1,
            true,
            {LR::InvalidLoginToken, LR::Success},
            Box::None,
            -1,
            false,
            true,
            {"StartTimeout", "Create new account " + GameLogin::ShortHash(OnlineFixture::kDeviceId), "StopTimeout"}},
        // A log-in success that arrives before the version check changes nothing: the version, which
        // matches, goes on to the log-in as usual.
        Row{"UnsolicitedLoginBeforeTheVersion",
            true,
            Server::Answers,
            1,
            true,
            {LR::AccountNotExists},
            Box::None,
            4,
            false,
            false,
            {"StartTimeout", "Login failed AccountNotExists", "StopTimeout"},
            true}),
    [](const auto& info) { return std::string(info.param.name); });

// The version and account-creation replies count only in the state that asked for them.
TEST_F(OnlineFixture, GameLoginDropsAVersionOrAccountReplyItDidNotAskFor)
{
    MakeControllers();
    auto login = Engine::GameObject::Create("GameLogin")->AddComponent<GameLogin>();
    Steps(1); // Start subscribes
    // Version 1 is the one that matches in the table above, and the account reply is a Success, so
    // both are dropped because of the state and not because of their content.
    ClientNetworkService::Instance().RaiseReplyGetServerVersionEvent(1);
    ClientNetworkService::Instance().RaiseReplyCreateAccountEvent(AccountResult::Success);
    // StartTask was not called, so the task still waits in its first state.
    EXPECT_EQ(login->CurrentState(), GameLogin::State::ChooseServer);
    EXPECT_FALSE(login->IsDone());
    EXPECT_EQ(Lines("GameLogin: "), (Strings{"GameLogin: Unrequested server version reply dropped",
                                             "GameLogin: Unrequested account creation reply dropped"}));
    EXPECT_TRUE(Lines("SessionController: ").empty()) << "no log-in was started";
}

TEST_F(OnlineFixture, ServerIndexIsStoredAsAPreference)
{
    auto go = Engine::GameObject::Create("GameLogin");
    auto login = go->AddComponent<GameLogin>();
    login->SetServerIndex(3);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(GameLogin::ServerIndexKey), 3);
    // The log line about a new account carries this short form in place of the full device id.
    EXPECT_EQ(GameLogin::ShortHash(kDeviceId).size(), 8u);
}

} // namespace
