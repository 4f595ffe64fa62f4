/*
 * Runs the log-in state machine between connection events and account replies. Connecting moves
 * the session out of Invalid, after which a request records itself in pending, is sent and starts
 * the time-out. The reply comes back through ClientNetworkService's events, and TakeReply lets it
 * change the state only if it matches pending. Whichever comes first, the accepted reply, the
 * expiry or a disconnection, clears pending. hasLoggedIn outlives a lost connection and steers
 * what a reconnection does.
 */
#include "client/net/SessionController.h"

#include "client/net/AccountRecords.h"
#include "client/net/ClientNetworkService.h"
#include "client/net/ConnectionController.h"
#include "core/log/LoggerFactory.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/reflection/Enum.h"
#include "engine/reflection/Type.h"

ZANDREL_REFLECT(Corvane::Zandrel::SessionController, Engine::MonoBehaviour)
{
    setting("timeout", &Corvane::Zandrel::SessionController::timeout);
}

namespace Corvane::Zandrel {

namespace {
ILogger& Logger()
{
    static ILogger& logger = LoggerFactory::GetLogger("Corvane.Zandrel.SessionController");
    return logger;
}

} // namespace

const char* SessionStateName(SessionController::SessionState state)
{
    // There is no default case; a value outside the enumeration reaches the return after the
    // switch.
    switch (state) {
    case SessionController::SessionState::Invalid:
        return "Invalid";
    case SessionController::SessionState::Logout:
        return "Logout";
    case SessionController::SessionState::Login:
        return "Login";
    case SessionController::SessionState::LoggingIn:
        return "LoggingIn";
    case SessionController::SessionState::LoggingOut:
        return "LoggingOut";
    }
    return "Invalid";
}

void SessionController::Awake()
{
    connectionController = gameObject().GetComponent<ConnectionController>();
    // Without a ConnectionController nothing moves the state out of Invalid, so Login and Logout
    // are both refused.
    if (connectionController) {
        subscriptions += connectionController->Connected.Subscribe([this] { OnConnected(); });
        subscriptions += connectionController->Disconnected.Subscribe([this] { OnDisconnected(); });
        subscriptions += connectionController->Reconnected.Subscribe([this] { OnReconnected(); });
    }
    auto& account = ClientNetworkService::Instance();
    subscriptions += account.ReplyLoginEvent.Subscribe(
        [this](LoginResult result, const std::shared_ptr<LoginReplyMessage>& reply) { OnLogin(result, reply); });
    subscriptions += account.ReplyReconnectEvent.Subscribe([this](LoginResult result) { OnReconnect(result); });
    subscriptions += account.ReplyLogoutEvent.Subscribe([this](LoginResult result) { OnLogout(result); });
}

void SessionController::OnDestroy()
{
    // The handlers capture a bare this, so they must be gone before the object is.
    subscriptions.Clear();
    StopTimeout();
}

void SessionController::OnConnected()
{
    Logger().Info("OnConnected");
    currentState = SessionState::Logout;
}

void SessionController::OnDisconnected()
{
    Logger().Info("OnDisconnected");
    currentState = SessionState::Invalid;
    // No reply of the lost connection can come any more.
    pending = PendingRequest::None;
    // Raised whatever the state was, so listeners can hear it without an earlier LoggedIn.
    LoggedOut.Raise();
}

void SessionController::OnReconnected()
{
    Logger().Info("OnReconnected");
    // OnDisconnected leaves hasLoggedIn set, which is how a session that was logged in is told
    // from one that never was or has logged out.
    if (!hasLoggedIn) {
        currentState = SessionState::Logout;
        return;
    }
    Logger().Info("Re-Reconnect");
    DoReconnect();
}

void SessionController::DoReconnect()
{
    Logger().Info("DoReconnect");
    if (!startGameLoggedIn) return;
    auto args = std::make_shared<ReconnectArgs>();
    args->loginType = LoginType::DeviceID;
    args->loginToken = loginToken;
    args->deviceID = Engine::Application::deviceUniqueIdentifier();
    // Set before the send, so that a reply raised during the call would already find its request
    // pending.
    pending = PendingRequest::Reconnect;
    ClientNetworkService::Instance().ServerService().Reconnect(args);
    StartTimeout("OnReconnectTimeout", SessionState::Logout);
}

void SessionController::Login()
{
    if (currentState == SessionState::Login || currentState == SessionState::LoggingIn) {
        Logger().Warn("Already login");
        return;
    }
    // Invalid means there is no usable connection, so nothing is sent and no time-out starts.
    if (currentState == SessionState::Invalid) {
        Logger().Warn("Login failed. invalid state {0}", SessionStateName(currentState));
        return;
    }
    Logger().Info("DoLogin");
    currentState = SessionState::LoggingIn;
    auto args = std::make_shared<AccountArgs>();
    args->loginType = LoginType::DeviceID;
    args->deviceID = Engine::Application::deviceUniqueIdentifier();
    pending = PendingRequest::Login;
    ClientNetworkService::Instance().ServerService().Login(args);
    // An unanswered log-in falls back to Logout, from which Login can be called again.
    StartTimeout("OnLoginTimeout", SessionState::Logout);
}

void SessionController::Logout()
{
    if (currentState == SessionState::LoggingOut || currentState == SessionState::Logout) {
        Logger().Warn("Already logout");
        return;
    }
    if (currentState == SessionState::Invalid) {
        Logger().Warn("Logout failed. invalid state {0}", SessionStateName(currentState));
        return;
    }
    Logger().Info("DoLogout");
    currentState = SessionState::LoggingOut;
    pending = PendingRequest::Logout;
    ClientNetworkService::Instance().ServerService().Logout();
    // An unanswered log-out returns to Login: the session counts as logged in until the service
    // confirms otherwise.
    StartTimeout("OnLogoutTimeout", SessionState::Login);
}

// Matches a reply to the one pending request and uses that request up, so a second copy of the
// reply is dropped. For example, with a timeout of 10 a log-in expires after 10 seconds and
// pending becomes None; a reply at 11 seconds finds None instead of Login, is logged and changes
// nothing.
bool SessionController::TakeReply(PendingRequest request, const char* reply, LoginResult result)
{
    if (pending != request) {
        Logger().Warn("Unrequested {0} reply dropped: {1}", reply, Engine::EnumToString(result));
        return false;
    }
    pending = PendingRequest::None;
    return true;
}

void SessionController::OnLogin(LoginResult result, const std::shared_ptr<LoginReplyMessage>& reply)
{
    if (!TakeReply(PendingRequest::Login, "log-in", result)) return;
    Logger().Info("OnLogin: {0}", Engine::EnumToString(result));
    // Reached only by an accepted reply, so a dropped one leaves the time-out of the pending
    // request running.
    StopTimeout();
    if (result == LoginResult::Success) {
        currentState = SessionState::Login;
        hasLoggedIn = true;
        // Stored before LoggedIn is raised, so its listeners can already read the token. A success
        // without a message leaves it empty.
        loginToken = reply ? reply->loginToken : std::string();
        LoggedIn.Raise();
    } else {
        currentState = SessionState::Logout;
    }
    // Raised for success and refusal alike; on success it follows LoggedIn.
    LoginAnswered.Raise(result);
}

void SessionController::OnReconnect(LoginResult result)
{
    if (!TakeReply(PendingRequest::Reconnect, "reconnect", result)) return;
    Logger().Info("Onreconnect: {0}", Engine::EnumToString(result));
    StopTimeout();
    // This reply carries no token, so the one from the last log-in stays in use.
    if (result == LoginResult::Success) {
        currentState = SessionState::Login;
        hasLoggedIn = true;
        LoggedIn.Raise();
    } else {
        currentState = SessionState::Logout;
    }
}

void SessionController::OnLogout(LoginResult result)
{
    if (!TakeReply(PendingRequest::Logout, "log-out", result)) return;
    Logger().Info("OnLogout: {0}", Engine::EnumToString(result));
    StopTimeout();
    if (result == LoginResult::Success) {
        currentState = SessionState::Logout;
        // Cleared so that a later reconnection stops at Logout instead of trying the old token.
        hasLoggedIn = false;
        LoggedOut.Raise();
    } else {
        currentState = SessionState::Login;
    }
}

// expiryState is the state to fall back to when no reply comes. expiryLine is kept as a bare
// pointer until then, so it must outlive the wait; the callers pass string literals.
void SessionController::StartTimeout(const char* expiryLine, SessionState expiryState)
{
    Logger().Info("StartTimeout");
    // The callback holds a Ref and tests it first, since it runs later and the component may be
    // gone by then.
    Engine::Ref<SessionController> self(this);
    timeoutTask.Start(Logger(), timeout, [self, expiryLine, expiryState] {
        if (!self) return;
        Logger().Info(expiryLine);
        self->currentState = expiryState;
        // Makes TakeReply drop a reply that arrives after the expiry.
        self->pending = PendingRequest::None;
    });
}

void SessionController::StopTimeout()
{
    if (timeoutTask.Running()) Logger().Info("StopTimeout");
    timeoutTask.Stop();
}

} // namespace Corvane::Zandrel
