#pragma once
// ConnectionController: the client's connection to the game server, with a connect time-out,
// automatic reconnection after a lost connection (at most `connectRetry` attempts a series, each
// bounded by `connectTimeout`) and disconnection while the application is paused. One per
// application, on the object of its SessionController; a scene singleton (stored when created,
// forgotten when disabled). Its time-outs are TimeService actions in real time.
#include <cstdint>
#include <memory>

#include "client/net/NetworkTimeout.h"
#include "engine/Event.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/net/NetTypes.h"

namespace Engine {
class NetClient;
}

namespace Corvane::Zandrel {

class SessionController;

class ConnectionController : public Engine::Cloneable<ConnectionController, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(ConnectionController)
    enum class NetworkState : int32_t { Disconnected = 0, Connected = 1, Connecting = 2, Reconnecting = 3 };

    // Scene settings.
    float connectTimeout = 5.0f;
    int32_t connectRetry = 3;

    Engine::Event<> Connected;
    Engine::Event<> Disconnected;
    Engine::Event<> Reconnected;
    Engine::Event<> ConnectionTimeout;
    Engine::Event<> ReconnectionFailed;

    // Logs "Can not find ConnectionController instance" and is empty when there is none.
    static Engine::Ref<ConnectionController> Instance();

    // True when a connection attempt was started (false without internet).
    bool Connect();
    // Ends the connection and automatic reconnection.
    void Disconnect();
    // Disconnects when needed and connects again (refused while DisableNetwork is set).
    void Reconnect();

    NetworkState CurrentState() const { return currentState; }
    const Engine::Ref<Zandrel::SessionController>& SessionController() const { return sessionController; }
    bool DisableNetwork() const { return disableNetwork; }
    void SetDisableNetwork(bool value) { disableNetwork = value; }
    bool RetryConnection() const { return enableReconnect && counter < connectRetry; }
    int32_t Counter() const { return counter; }
    bool HasTimeout() const { return timeoutTask.Running(); }

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

private:
    void OnNetworkInitialized();
    void OnConnected();
    void OnDisconnected();
    void OnConnectionTimeout();
    void OnReconnectionTimeout();
    void DoReconnection();
    void StartTimeout(void (ConnectionController::*onExpiry)());
    void StopTimeout();

    Engine::Ref<Zandrel::SessionController> sessionController;
    NetworkTimeout timeoutTask;
    Engine::NetConnectionStatus lastStatus = Engine::NetConnectionStatus::Disconnected;
    std::shared_ptr<Engine::NetClient> netClient;
    int32_t counter = 0;
    bool enableReconnect = false;
    bool connectedFlag = false;
    bool initialized = false;
    bool disableNetwork = false;
    NetworkState currentState = NetworkState::Disconnected;
    Engine::Subscription networkInitialized;
};

} // namespace Corvane::Zandrel
