#pragma once
// SessionController: the log-in session over the connection of the ConnectionController on the
// same object: device-identifier log-in, log-out and token reconnection, each bounded by a
// `timeout` (TimeService, real time). The account service's log-in, reconnect and log-out replies
// settle the session, each only while its request is pending: a reply that nothing asked for, or
// that comes after its time-out, is logged and dropped. Neither the device identifier nor the token
// is ever logged.
#include <cstdint>
#include <memory>
#include <string>

#include "client/net/NetworkTimeout.h"
#include "engine/Event.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "gamedata/model/Enums.h"
#include "gamedata/model/ResultCodes.h"

namespace Corvane::Zandrel {

class ConnectionController;
class LoginReplyMessage;

class SessionController : public Engine::Cloneable<SessionController, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(SessionController)
    enum class SessionState : int32_t { Invalid = 0, Logout = 1, Login = 2, LoggingIn = 3, LoggingOut = 4 };

    // Scene setting (seconds).
    float timeout = 10.0f;

    Engine::Event<> LoggedIn;
    Engine::Event<> LoggedOut;
    // The answer to a log-in of this session (raised after the session took it).
    Engine::Event<LoginResult> LoginAnswered;

    // The request whose reply the session waits for.
    enum class PendingRequest : int32_t { None = 0, Login = 1, Reconnect = 2, Logout = 3 };
    PendingRequest Pending() const { return pending; }

    void Login();
    void Logout();

    SessionState CurrentState() const { return currentState; }
    const std::string& LoginToken() const { return loginToken; }
    LoginType CurrentLoginType() const { return currentLoginType; }
    void SetCurrentLoginType(LoginType type) { currentLoginType = type; }
    bool HasLoggedIn() const { return hasLoggedIn; }
    bool HasTimeout() const { return timeoutTask.Running(); }

    // The replies of the account service.
    void OnLogin(LoginResult result, const std::shared_ptr<LoginReplyMessage>& reply);
    void OnReconnect(LoginResult result);
    void OnLogout(LoginResult result);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnConnected();
    void OnDisconnected();
    void OnReconnected();
    void DoReconnect();
    void StartTimeout(const char* expiryLine, SessionState expiryState);
    // Whether the reply answers the pending request (which it then settles); else logs and drops it.
    bool TakeReply(PendingRequest request, const char* reply, LoginResult result);
    void StopTimeout();

    Engine::Ref<ConnectionController> connectionController;
    SessionState currentState = SessionState::Invalid;
    PendingRequest pending = PendingRequest::None;
    NetworkTimeout timeoutTask;
    bool hasLoggedIn = false;
    bool startGameLoggedIn = false;
    std::string loginToken;
    LoginType currentLoginType = LoginType::DeviceID;
    Engine::SubscriptionSet subscriptions;
};

// The state's name as the session's log lines and the network debug window show it.
const char* SessionStateName(SessionController::SessionState state);

} // namespace Corvane::Zandrel
