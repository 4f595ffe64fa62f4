// The connection and session controllers against the account test host: reconnection series,
// pause handling, restarted time-outs and the session's replies.
#include "tests/client/OnlineFixture.h"

#include "client/net/AccountRecords.h"
#include "engine/net/NetClient.h"

using namespace OnlineTesting;

namespace {

// Time is counted in steps: by the tests' own figures 100 steps are 2 s, so one step is 20 ms and
// the 5 s connection time-out takes 250 of them.
class ConnectionControllerTest : public OnlineFixture {
protected:
    void SetUp() override
    {
        OnlineFixture::SetUp();
        // The account host is made before Init, which needs the port it listens on.
        MakeAccountHost();
        MakeLocalHost();
        MakeControllers();
        NetworkCore::Instance().Init("127.0.0.1", host->Port());
    }
    // Connects and waits for the host to see the connection.
    void ConnectNow()
    {
        // A failed ASSERT leaves only this helper, not the test that called it; the checks that
        // follow the call still run.
        ASSERT_TRUE(connection->Connect());
        EXPECT_EQ(connection->CurrentState(), ConnectionController::NetworkState::Connecting);
        // Waits for both ends, as the client and the host may notice the connection in different
        // steps. LoseConnection needs the host to know the client, or it would have nobody to
        // drop.
        ASSERT_TRUE(StepUntil([&] {
            return connection->CurrentState() == ConnectionController::NetworkState::Connected &&
                   host->ConnectionsCount() == 1;
        }));
    }
    // The host drops the client and goes away, so that reconnection attempts find nobody.
    void LoseConnection()
    {
        // The host must be pumped while it still exists, to act on the disconnection. After the
        // reset `host` is null, and a test that goes on needs a new one from MakeAccountHost.
        host->DisconnectAll();
        host->Pump();
        host.reset();
        // Satisfied by any "Disconnected" already recorded, so a test that loses the connection
        // twice has to clear `events` in between.
        ASSERT_TRUE(StepUntil([&] { return Count("Disconnected") > 0; }));
    }
};

TEST_F(ConnectionControllerTest, ALostConnectionMakesAtMostThreeAttemptsThenANewLossStartsAtZero)
{
    ConnectNow();
    EXPECT_EQ(events, Strings{"Connected"});
    // The session follows the connection: Logout once connected, meaning a log-in is possible, and
    // Invalid as soon as the connection is lost.
    EXPECT_EQ(session->CurrentState(), SessionController::SessionState::Logout);
    LoseConnection();
    EXPECT_EQ(connection->CurrentState(), ConnectionController::NetworkState::Reconnecting);
    EXPECT_EQ(session->CurrentState(), SessionController::SessionState::Invalid);

    ASSERT_TRUE(StepUntil([&] { return Count("ReconnectionFailed") == 1; }));
    Steps(1000); // 20 more seconds: the series has ended
    EXPECT_EQ(Count("ReconnectionFailed"), 1u);
    // The counter is logged before it goes up, so three attempts read 0, 1 and 2. Each ends in its
    // own time-out, and the series closes with a single end line and a single ReconnectionFailed.
    EXPECT_EQ(
        Lines("ConnectionController: DoReconnection"),
        (Strings{"ConnectionController: DoReconnection: counter=0", "ConnectionController: DoReconnection: counter=1",
                 "ConnectionController: DoReconnection: counter=2"}));
    EXPECT_EQ(Lines("ConnectionController: OnReconnectionTimeout").size(), 3u);
    EXPECT_EQ(Lines("ConnectionController: Retry connection ended.").size(), 1u);
    EXPECT_EQ(connection->CurrentState(), ConnectionController::NetworkState::Disconnected);
    EXPECT_FALSE(connection->RetryConnection());

    // A new host, a new connection, a new loss: the series starts over.
    lines.clear();
    // Without this, the wait in LoseConnection would be met at once by the first loss.
    events.clear();
    MakeAccountHost();
    // The new host may listen on another port, so the client is pointed at it before connecting.
    NetworkCore::Instance().Init("127.0.0.1", host->Port());
    ConnectNow();
    LoseConnection();
    // Only the first attempt has been made by now. Its counter is 0 and not 3, so the successful
    // connection has reset the series, and its time-out is running.
    EXPECT_EQ(Lines("ConnectionController: DoReconnection"),
              Strings{"ConnectionController: DoReconnection: counter=0"});
    EXPECT_TRUE(connection->HasTimeout());
}

TEST_F(ConnectionControllerTest, PauseOnlyActsAfterAFirstConnection)
{
    // There is no connection to give up or restore yet, so neither the pause nor the resume raises
    // an event, logs a line or starts an attempt.
    Engine::Application::SetPaused(true);
    Engine::Application::SetPaused(false);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(Lines("ConnectionController: OnApplicationPause").empty());
    EXPECT_EQ(connection->CurrentState(), ConnectionController::NetworkState::Disconnected);

    ConnectNow();
    events.clear();
    // The pause takes effect within the call: state and event are checked without a step in
    // between.
    Engine::Application::SetPaused(true);
    EXPECT_EQ(connection->CurrentState(), ConnectionController::NetworkState::Disconnected);
    EXPECT_EQ(events, Strings{"Disconnected"});
    EXPECT_FALSE(connection->RetryConnection()) << "no automatic reconnection after a pause";

    // Set before the resume, because reachability is looked at when the application comes back.
    // The controller then logs the reason and stays disconnected, with no attempt and no time-out
    // left running.
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    Engine::Application::SetPaused(false);
    EXPECT_EQ(connection->CurrentState(), ConnectionController::NetworkState::Disconnected);
    EXPECT_EQ(Lines("ConnectionController: Internet is not reachable").size(), 1u);
    EXPECT_FALSE(connection->HasTimeout());
}

TEST_F(ConnectionControllerTest, ResumeWithInternetReconnects)
{
    ConnectNow();
    Engine::Application::SetPaused(true);
    // Lets the host see the old connection go before the resume, so the connection that follows is
    // a new one.
    ASSERT_TRUE(StepUntil([&] { return host->ConnectionsCount() == 0; }));
    events.clear();
    Engine::Application::SetPaused(false);
    // Resuming starts the attempt within the call, under the state Reconnecting, and its success
    // is announced as "Reconnected".
    EXPECT_EQ(connection->CurrentState(), ConnectionController::NetworkState::Reconnecting);
    ASSERT_TRUE(StepUntil([&] { return Count("Reconnected") == 1; }));
    EXPECT_EQ(connection->CurrentState(), ConnectionController::NetworkState::Connected);
}

TEST_F(ConnectionControllerTest, ARestartedTimeoutLeavesNoStaleOne)
{
    host.reset(); // nobody answers
    ASSERT_TRUE(connection->Connect());
    Steps(100); // 2 s
    // A second Connect during an attempt is accepted and logged, and it restarts the clock: the
    // time-out moves from 5 s to 2 + 5 = 7 s after the first call. The steps below stop at 6.8 s
    // and 7.2 s, on either side of it.
    ASSERT_TRUE(connection->Connect());
    EXPECT_EQ(Lines("ConnectionController: Task is already started").size(), 1u);
    Steps(240); // 6.8 s after the first attempt: its time-out would have run at 5 s
    EXPECT_EQ(Count("ConnectionTimeout"), 0u);
    Steps(20); // 5.2 s after the second
    EXPECT_EQ(Count("ConnectionTimeout"), 1u);
    EXPECT_EQ(connection->CurrentState(), ConnectionController::NetworkState::Disconnected);
    EXPECT_FALSE(connection->HasTimeout());
}

TEST_F(ConnectionControllerTest, SessionLogsInAndOutThroughTheAccountReplies)
{
    ConnectNow();
    session->Login();
    EXPECT_EQ(session->CurrentState(), SessionController::SessionState::LoggingIn);
    int loggedIn = 0;
    // Subscribing after Login() is early enough, as no step has run since and the reply can be
    // handled only while stepping.
    subscriptions += session->LoggedIn.Subscribe([&] { ++loggedIn; });
    ASSERT_TRUE(StepUntil([&] { return session->CurrentState() == SessionController::SessionState::Login; }));
    EXPECT_EQ(loggedIn, 1);
    EXPECT_EQ(session->LoginToken(), kToken);
    EXPECT_TRUE(session->HasLoggedIn());
    // The answer also ends the log-in's time-out; if it kept running, it could later throw a
    // logged-in session back to Logout.
    EXPECT_FALSE(session->HasTimeout());
    ASSERT_EQ(host->AccountRequests().size(), 1u);
    EXPECT_EQ(std::get<0>(host->AccountRequests()[0].Args<TestHosting::AccountRequestArgs::Login>())->deviceID,
              kDeviceId);

    // A log-in while logged in sends nothing and only leaves a log line, so the session still
    // holds its token for the log-out below.
    session->Login();
    EXPECT_EQ(Lines("SessionController: Already login").size(), 1u);
    session->Logout();
    ASSERT_TRUE(StepUntil([&] { return session->CurrentState() == SessionController::SessionState::Logout; }));
    EXPECT_FALSE(session->HasLoggedIn());
    EXPECT_EQ(Lines("SessionController: OnLogout: Success").size(), 1u);
    ExpectNoSecretLogged();
}

TEST_F(ConnectionControllerTest, AnUnansweredLoginTimesOut)
{
    // A null answer makes the host take the request and stay silent, so only the time-out can end
    // the log-in.
    host->SetAnswer(ServerNetworkServiceMsgType::Login, nullptr);
    // Not connected yet, so the session is Invalid and refuses at once. No time-out starts from
    // this call; the one counted below belongs to the second Login.
    session->Login();
    EXPECT_EQ(Lines("SessionController: Login failed. invalid state Invalid").size(), 1u);
    ConnectNow();
    session->Login();
    // 490 steps are 9.8 s and the log-in is still waiting; 20 more make 10.2 s and it has ended.
    // The state falls back to Logout and not to Invalid, because the connection itself is still
    // up.
    Steps(490);
    EXPECT_EQ(session->CurrentState(), SessionController::SessionState::LoggingIn);
    Steps(20);
    EXPECT_EQ(session->CurrentState(), SessionController::SessionState::Logout);
    EXPECT_EQ(Lines("SessionController: OnLoginTimeout").size(), 1u);
    ExpectNoSecretLogged();
}

// A reply counts only while its request is pending: before any request, after the answer and after
// the request's time-out it is logged and dropped, and the session stays as it was.
TEST_F(ConnectionControllerTest, SessionRepliesThatNoPendingRequestAskedForChangeNothing)
{
    // The events are raised straight on the service, without the network, which lets a reply
    // arrive at a moment when the host would send none.
    auto& account = ClientNetworkService::Instance();
    int loggedIn = 0, loggedOut = 0, answered = 0;
    subscriptions += session->LoggedIn.Subscribe([&] { ++loggedIn; });
    subscriptions += session->LoggedOut.Subscribe([&] { ++loggedOut; });
    subscriptions += session->LoginAnswered.Subscribe([&](LoginResult) { ++answered; });
    auto token = std::make_shared<LoginReplyMessage>();
    token->loginToken = "forged";
    // Sends all three kinds of reply at a moment when none is awaited, and expects one
    // "Unrequested" line for each, in that order, with the state untouched. The log is cleared
    // first so that each call judges its own lines.
    const auto unasked = [&](const std::string& when, SessionController::SessionState state) {
        SCOPED_TRACE(when);
        lines.clear();
        account.RaiseReplyLoginEvent(LoginResult::Success, token);
        account.RaiseReplyReconnectEvent(LoginResult::Success);
        account.RaiseReplyLogoutEvent(LoginResult::Success);
        EXPECT_EQ(session->CurrentState(), state);
        EXPECT_EQ(Lines("SessionController: Unrequested"),
                  (Strings{"SessionController: Unrequested log-in reply dropped: Success",
                           "SessionController: Unrequested reconnect reply dropped: Success",
                           "SessionController: Unrequested log-out reply dropped: Success"}));
        // Replies that are accepted log under names such as "OnLogout", so a line with this prefix
        // would mean that one got through.
        EXPECT_TRUE(Lines("SessionController: On").empty()) << "no reply handled";
    };
    unasked("before the connection", SessionController::SessionState::Invalid);
    ConnectNow();
    unasked("connected, nothing asked", SessionController::SessionState::Logout);

    // An answered log-in: the repeat of its reply is not a second answer.
    session->Login();
    ASSERT_TRUE(StepUntil([&] { return session->CurrentState() == SessionController::SessionState::Login; }));
    EXPECT_EQ(answered, 1);
    unasked("after the answer", SessionController::SessionState::Login);

    // A log-out that times out: its late reply is dropped.
    host->SetAnswer(ServerNetworkServiceMsgType::Logout, nullptr);
    session->Logout();
    // The state stays Login while the log-out is under way; Pending() alone shows that a reply is
    // awaited.
    EXPECT_EQ(session->Pending(), SessionController::PendingRequest::Logout);
    // 10.2 s, enough for the log-out to time out. The session remains logged in, since nothing
    // confirmed the log-out, and with nothing pending a late reply counts as unasked.
    Steps(510);
    EXPECT_EQ(session->CurrentState(), SessionController::SessionState::Login);
    EXPECT_EQ(session->Pending(), SessionController::PendingRequest::None);
    unasked("after the time-out", SessionController::SessionState::Login);
    // The totals cover four rounds of three unasked replies. The one log-in and the one answer
    // come from the real exchange with the host.
    EXPECT_EQ(loggedIn, 1);
    EXPECT_EQ(loggedOut, 0);
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(session->LoginToken(), kToken) << "the forged token is never taken";
}

// Connected reaches its listeners before the state shows it; a listener that ends the connection
// keeps the controller disconnected.
TEST_F(ConnectionControllerTest, ConnectedIsRaisedBeforeTheStateAndAListenerMayEndTheConnection)
{
    std::vector<ConnectionController::NetworkState> seen;
    bool endIt = false;
    subscriptions += connection->Connected.Subscribe([&] {
        // Records the state as a listener sees it during the raise: still Connecting, although the
        // connection is already there.
        seen.push_back(connection->CurrentState());
        if (endIt) connection->Disconnect();
    });
    ConnectNow();
    EXPECT_EQ(seen, std::vector<ConnectionController::NetworkState>{ConnectionController::NetworkState::Connecting});
    connection->Disconnect();
    // The host must have let the first connection go, so that the next Connect starts from nothing
    // on both sides.
    ASSERT_TRUE(StepUntil([&] { return host->ConnectionsCount() == 0; }));
    endIt = true;
    ASSERT_TRUE(connection->Connect());
    // The second raise is the one in which the listener calls Disconnect(). The controller must
    // notice this once the event returns; setting Connected regardless would overwrite the
    // listener's decision.
    ASSERT_TRUE(StepUntil([&] { return seen.size() == 2; }));
    EXPECT_EQ(connection->CurrentState(), ConnectionController::NetworkState::Disconnected);
    EXPECT_FALSE(connection->RetryConnection());
}

// The client's own attempt may end before the connection time-out (refused, reset): the attempt is
// still judged by its time-out alone, so that the log-in step that waits for it hears of it.
TEST_F(ConnectionControllerTest, ADisconnectionDuringAnAttemptIsLeftToTheAttemptsTimeout)
{
    host.reset(); // nobody answers
    ASSERT_TRUE(connection->Connect());
    Steps(5);
    // Makes sure the client is still trying, so that the next line really cuts an attempt short.
    ASSERT_NE(NetworkCore::Instance().Client()->ConnectionStatus(), Engine::NetConnectionStatus::Disconnected);
    // Goes through NetworkCore and past the controller, which therefore did not ask for this
    // ending and must not treat it as a lost connection.
    NetworkCore::Instance().Disconnect(); // the attempt ends on the client's side
    Steps(5);
    EXPECT_EQ(NetworkCore::Instance().Client()->ConnectionStatus(), Engine::NetConnectionStatus::Disconnected);
    EXPECT_EQ(connection->CurrentState(), ConnectionController::NetworkState::Connecting);
    EXPECT_TRUE(events.empty());
    // 5 + 5 + 245 steps are 255, or 5.1 s, just past the time-out.
    Steps(245); // 5.1 s after Connect
    EXPECT_EQ(events, Strings{"ConnectionTimeout"});
    EXPECT_EQ(connection->CurrentState(), ConnectionController::NetworkState::Disconnected);
    // An attempt that never connected ends with its time-out; the reconnection series belongs to
    // connections that were up and got lost.
    EXPECT_TRUE(Lines("ConnectionController: DoReconnection").empty());
}

} // namespace
