#pragma once
// GameLogin (binding source "GameLogin"): the online log-in step. One step a frame it starts the
// network client (to the configured game server when online play is on), creates the client
// mirrors and requests the documents; then it connects, checks the server version, logs in with the
// device identifier (creating the account when the server does not know the device) and enters
// play. Any failure or time-out falls back to offline play against the local game server, once.
// A finished online log-in starts play on the local host too, asks for the tutorial state, and on
// its reply names "MainMenu" as the loading step's scene and is done. Neither the device
// identifier nor a token is logged.
// Each reply counts only while the step waits for it: the server version while checking it, the
// log-in answer (as the session took it) while logging in, the account creation while creating
// one. Any other reply is logged and dropped.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/net/NetworkTimeout.h"
#include "core/tasks/ITask.h"
#include "databinding/BindableComponent.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "gamedata/model/ResultCodes.h"

namespace Engine {
class GameObject;
}

namespace Corvane::Zandrel {

class LoginReplyMessage;
class SceneLoadingTask;

class GameLogin : public Engine::Cloneable<GameLogin, Corvane::DataBinding::BindableComponent>, public ITask {
public:
    ZANDREL_OBJECT(GameLogin)

    enum class State : int32_t { ChooseServer = 0, ConnectToServer, CheckVersion, TryLogin, CreateAccount, EnterGame };

    static constexpr const char* BindingName = "GameLogin";
    static constexpr const char* ServerIndexKey = "Torvelan.ServerIndex";
    static constexpr int32_t StateCount = 6;
    static constexpr float NetworkTimeout = 10.0f;
    static constexpr const char* NextScene = "MainMenu";

    // Scene settings.
    int32_t clientVersion = 1;
    std::string messageBoxName = "MessageBoxYesNoPanel";
    Engine::Ref<Engine::GameObject> store;
    Engine::Ref<SceneLoadingTask> loadingTask;

    GameLogin() = default;
    GameLogin(const GameLogin& other);

    float Progress() const override { return progress; }
    bool IsDone() const override { return done; }
    void StartTask() override;

    State CurrentState() const { return currentState; }
    const std::vector<std::string>& ServerList() const { return serverList; }
    void SetServerList(const std::vector<std::string>& v) { SetProperty(serverList, v, "ServerList"); }
    int32_t ServerIndex() const { return serverIndex; }
    // Also stored as the integer preference "Torvelan.ServerIndex".
    void SetServerIndex(int32_t v);
    bool EnableServerList() const { return enableServerList; }
    void SetEnableServerList(bool v) { SetProperty(enableServerList, v, "EnableServerList"); }

    bool WentOffline() const { return wentOffline; }
    bool HasTimeout() const { return timeoutTask.Running(); }

    // A short digest of a device identifier for log lines (the identifier itself is a credential).
    static std::string ShortHash(const std::string& deviceId);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Routine Run();
    void SetState(State state);
    void OnConnected();
    void OnConnectionTimeout();
    void OnServerVersion(int32_t version);
    void OnLogin(LoginResult result);
    // Whether the step waits in `expected` for this reply; else logs and drops it.
    bool Expects(State expected, const char* reply) const;
    void OnCreateAccount(AccountResult result);
    void OnTutorialState(uint32_t triggerState);
    void EnterGame();
    void ChangeToOffline();
    void StartTimeout();
    void StopTimeout();

    std::vector<std::string> serverList;
    int32_t serverIndex = 0;
    bool enableServerList = false;
    Zandrel::NetworkTimeout timeoutTask;
    State currentState = State::ChooseServer;
    float progress = 0.0f;
    bool done = false;
    bool finished = false; // play has begun (offline or online): nothing begins it again
    bool wentOffline = false;
    Engine::SubscriptionSet subscriptions;
    Engine::SubscriptionSet controllerSubscriptions;
    Engine::Subscription tutorialReply;
};

} // namespace Corvane::Zandrel
