/*
 * Polls the network client's status every frame and turns its changes into states and events.
 * Connect, Disconnect, Reconnect and the pause handler set the state at once, and Update later
 * reports what the network did through OnConnected or OnDisconnected. An attempt that brings no
 * connection is settled by its time-out instead. The enableReconnect flag and the counter, shared
 * by these paths, decide whether a lost connection is tried again.
 */
#include "client/net/ConnectionController.h"

#include <chrono>
#include <thread>

#include "client/net/SessionController.h"
#include "core/log/LoggerFactory.h"
#include "core/net/NetworkCore.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SceneInstance.h"
#include "engine/net/NetClient.h"
#include "engine/reflection/Type.h"

ZANDREL_REFLECT(Corvane::Zandrel::ConnectionController, Engine::MonoBehaviour)
{
    setting("connectTimeout", &Corvane::Zandrel::ConnectionController::connectTimeout);
    setting("connectRetry", &Corvane::Zandrel::ConnectionController::connectRetry);
}

namespace Corvane::Zandrel {

namespace {
ILogger& Logger()
{
    static ILogger& logger = LoggerFactory::GetLogger("Corvane.Zandrel.ConnectionController");
    return logger;
}

bool InternetReachable()
{
    return Engine::Application::internetReachability() != Engine::NetworkReachability::NotReachable;
}
} // namespace

Engine::Ref<ConnectionController> ConnectionController::Instance()
{
    return Engine::SceneInstance<ConnectionController>::Get({.name = "ConnectionController"});
}

void ConnectionController::Awake()
{
    Engine::SceneInstance<ConnectionController>::Register(this);
    sessionController = gameObject().GetComponent<Zandrel::SessionController>();
    networkInitialized = NetworkCore::Instance().Initialized.Subscribe([this] { OnNetworkInitialized(); });
    // The network client may have been made before this object.
    if (NetworkCore::Instance().Client()) OnNetworkInitialized();
}

void ConnectionController::OnDisable()
{
    Engine::SceneInstance<ConnectionController>::Unregister(this);
}

void ConnectionController::OnNetworkInitialized()
{
    netClient = NetworkCore::Instance().Client();
    lastStatus = Engine::NetConnectionStatus::Disconnected;
    initialized = true;
}

bool ConnectionController::Connect()
{
    Logger().Info("Connect to server");
    // Returns before any state changes, so a refused attempt leaves the earlier state and time-out
    // as they were.
    if (!InternetReachable()) {
        Logger().Debug("Internet is not reachable");
        return false;
    }
    // Forgets the earlier status, so that the coming connection counts as a change in Update and
    // reaches OnConnected.
    lastStatus = Engine::NetConnectionStatus::Disconnected;
    currentState = NetworkState::Connecting;
    enableReconnect = true;
    NetworkCore::Instance().Start();
    NetworkCore::Instance().Connect();
    StartTimeout(&ConnectionController::OnConnectionTimeout);
    return true;
}

void ConnectionController::Disconnect()
{
    Logger().Info("Disconnect from server");
    currentState = NetworkState::Disconnected;
    // Cleared before the network is told, so that when Update notices the drop, OnDisconnected
    // starts no reconnection series.
    enableReconnect = false;
    NetworkCore::Instance().Disconnect();
}

void ConnectionController::Reconnect()
{
    if (disableNetwork) return;
    if (currentState != NetworkState::Disconnected) {
        Disconnect();
        // Raised by hand because a successful Connect below resets lastStatus, after which Update
        // would see no change to report.
        Disconnected.Raise();
        // Lets the disconnection leave before the new attempt (the developer window's button only).
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Connect leaves the state at Connecting; changing it to Reconnecting makes OnConnected raise
    // Reconnected instead of Connected.
    if (Connect())
        currentState = NetworkState::Reconnecting;
    else
        ReconnectionFailed.Raise();
}

void ConnectionController::Update()
{
    if (!initialized) return;
    // A later NetworkCore.Init replaces the client.
    if (netClient != NetworkCore::Instance().Client()) netClient = NetworkCore::Instance().Client();
    // A missing client counts as disconnected, so losing the client is reported like losing the
    // connection.
    const auto status = netClient ? netClient->ConnectionStatus() : Engine::NetConnectionStatus::Disconnected;
    if (status != lastStatus) {
        lastStatus = status;
        if (status == Engine::NetConnectionStatus::Disconnected)
            OnDisconnected();
        else if (status == Engine::NetConnectionStatus::Connected)
            OnConnected();
    }
    // Losing the internet goes through Disconnect, which also turns automatic reconnection off.
    // The status test keeps this from running when there is nothing left to end.
    if (!InternetReachable() && lastStatus != Engine::NetConnectionStatus::Disconnected) Disconnect();
}

void ConnectionController::OnConnected()
{
    Logger().Info("OnConnected");
    StopTimeout();
    connectedFlag = true;
    // A standing connection ends any reconnection series, so that its next loss starts a new one.
    counter = 0;
    // The listeners hear of the connection first, then the state shows it; a listener that ends or
    // restarts the connection meanwhile keeps the state it set.
    const NetworkState before = currentState;
    if (before == NetworkState::Reconnecting)
        Reconnected.Raise();
    else
        Connected.Raise();
    if (currentState == before) currentState = NetworkState::Connected;
}

void ConnectionController::OnDisconnected()
{
    Logger().Info("OnDisconnected");
    // An attempt whose own connection fails is judged by its time-out; only the loss of a standing
    // connection (or a disconnection asked for) ends here, so that a series never restarts itself.
    if (currentState == NetworkState::Connecting || currentState == NetworkState::Reconnecting) return;
    currentState = NetworkState::Disconnected;
    Disconnected.Raise();
    // Tested after the listeners have run, so one that calls Disconnect prevents the series. With
    // connectRetry at 0 no attempt is made and ReconnectionFailed is not raised here.
    if (enableReconnect && counter < connectRetry) {
        counter = 0;
        DoReconnection();
    }
}

void ConnectionController::DoReconnection()
{
    Logger().Info("DoReconnection: counter={0}", counter);
    // Uses the network core directly, since this class's own Disconnect would clear
    // enableReconnect and end the series after one attempt.
    NetworkCore::Instance().Disconnect();
    NetworkCore::Instance().Connect();
    currentState = NetworkState::Reconnecting;
    StartTimeout(&ConnectionController::OnReconnectionTimeout);
}

void ConnectionController::OnConnectionTimeout()
{
    Logger().Info("OnConnectionTimeout");
    currentState = NetworkState::Disconnected;
    // A first attempt is not repeated here; what follows is left to the listeners.
    ConnectionTimeout.Raise();
}

void ConnectionController::OnReconnectionTimeout()
{
    Logger().Info("OnReconnectionTimeout");
    currentState = NetworkState::Disconnected;
    ++counter;
    // With connectRetry at 3, the time-outs bring the counter to 1, 2 and 3: the first two start
    // the second and third attempts, and the last raises ReconnectionFailed. At 5 seconds each,
    // that is about 15 seconds.
    if (enableReconnect && counter < connectRetry) {
        DoReconnection();
    } else {
        Logger().Info("Retry connection ended.");
        ReconnectionFailed.Raise();
    }
}

void ConnectionController::OnApplicationPause(bool paused)
{
    // The flag is set by the first connection and stays set, so pausing before then does nothing.
    if (!connectedFlag) return;
    Logger().Debug("OnApplicationPause: {0}", paused ? "True" : "False");
    if (paused) {
        Disconnect();
        Disconnected.Raise();
    } else if (Connect()) {
        currentState = NetworkState::Reconnecting;
    }
}

void ConnectionController::StartTimeout(void (ConnectionController::*onExpiry)())
{
    Engine::Ref<ConnectionController> self(this);
    timeoutTask.Start(Logger(), connectTimeout, [self, onExpiry] {
        // The time-out may fire after the object has gone, so the reference is tested before the
        // handler is called.
        if (self) ((*self.Get()).*onExpiry)();
    });
}

void ConnectionController::StopTimeout()
{
    timeoutTask.Stop();
}

} // namespace Corvane::Zandrel
