/*
 * Drives the log-in as a chain of states moved on by replies. Run prepares the network and the
 * local data and starts the connection; then come the version check, the log-in and the entry into
 * the game, with a detour through account creation that leads back to the log-in. Failures along
 * the way end in ChangeToOffline, where play starts without the server. Both endings set finished,
 * after which late replies and time-outs have no effect. Start must have subscribed to the events
 * before the replies arrive.
 */
#include "client/net/GameLogin.h"

#include "client/net/AccountRecords.h"
#include "client/net/ClientNetworkService.h"
#include "client/net/ConnectionController.h"
#include "client/net/MasterServer.h"
#include "client/net/SessionController.h"
#include "client/startup/GlobalManager.h"
#include "client/startup/SceneLoadingTask.h"
#include "client/startup/StartLogin.h"
#include "core/log/LoggerFactory.h"
#include "core/net/NetworkCore.h"
#include "core/util/HashUtility.h"
#include "databinding/BindingManager.h"
#include "databinding/BindingUtility.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/reflection/Enum.h"
#include "engine/reflection/Type.h"
#include "server/clientservice/ClientService.h"
#include "ui/shell/MessageBoxManager.h"

ZANDREL_REFLECT(Corvane::Zandrel::GameLogin, Corvane::DataBinding::BindableComponent)
{
    using C = Corvane::Zandrel::GameLogin;
    prop("ServerIndex", &C::ServerIndex, &C::SetServerIndex);
    prop("EnableServerList", &C::EnableServerList, &C::SetEnableServerList);
}

namespace Corvane::Zandrel {

namespace {
ILogger& Logger()
{
    static ILogger& logger = LoggerFactory::GetLogger("Corvane.Zandrel.GameLogin");
    return logger;
}
} // namespace

// Copies the settings and references only. Members left out, such as the subscriptions, the
// time-out and the finished flag, start afresh, so a clone doesn't inherit a log-in in progress.
GameLogin::GameLogin(const GameLogin& other)
    : Cloneable(other), clientVersion(other.clientVersion), messageBoxName(other.messageBoxName), store(other.store),
      loadingTask(other.loadingTask), serverList(other.serverList)
{
}

std::string GameLogin::ShortHash(const std::string& deviceId)
{
    // Keeps the first eight characters of the hash, so the log can tell devices apart without
    // showing the full id.
    return Corvane::HashUtility::GetMD5Hash(deviceId).substr(0, 8);
}

void GameLogin::SetServerIndex(int32_t v)
{
    SetProperty(serverIndex, v, "ServerIndex");
    Engine::PlayerPrefs::SetInt(ServerIndexKey, v);
}

void GameLogin::Start()
{
    auto& account = ClientNetworkService::Instance();
    subscriptions +=
        account.ReplyCreateAccountEvent.Subscribe([this](AccountResult result) { OnCreateAccount(result); });
    subscriptions +=
        account.ReplyGetServerVersionEvent.Subscribe([this](int32_t version) { OnServerVersion(version); });
    if (auto controller = ConnectionController::Instance()) {
        controllerSubscriptions += controller->ConnectionTimeout.Subscribe([this] { OnConnectionTimeout(); });
        controllerSubscriptions += controller->Connected.Subscribe([this] { OnConnected(); });
        // The session takes the log-in reply first and answers only the log-in it asked for.
        if (auto session = controller->SessionController())
            controllerSubscriptions +=
                session->LoginAnswered.Subscribe([this](LoginResult result) { OnLogin(result); });
    }
    Corvane::DataBinding::BindingManager::Instance().AddSource(Corvane::DataBinding::BindingUtility::ObjectValue(*this),
                                                               BindingName);
    SetEnableServerList(false);
}

void GameLogin::OnDestroy()
{
    // The callbacks hold a bare this, so they must be dropped before the object goes.
    subscriptions.Clear();
    controllerSubscriptions.Clear();
    tutorialReply.Reset();
    StopTimeout();
    Corvane::DataBinding::BindingManager::Instance().RemoveSource(
        Corvane::DataBinding::BindingUtility::ObjectValue(*this));
}

void GameLogin::SetState(State state)
{
    currentState = state;
    // The casts keep the fraction: 2 of 5 would give 0.4, where integer division would give 0.
    progress = static_cast<float>(static_cast<int32_t>(state)) / static_cast<float>(StateCount);
}

void GameLogin::StartTask()
{
    if (store) store->SetActive(true);
    StartCoroutine(Run());
}

Engine::Routine GameLogin::Run()
{
    SetState(State::ConnectToServer);
    auto master = MasterServer::Instance();
    // Copied by value because the coroutine runs over several frames, during which the shared
    // configuration could be replaced. Without one, the defaults apply.
    const MasterServer::Config config =
        master && master->currentConfig ? *master->currentConfig : MasterServer::Config{};
    if (config.enableGameServer) {
        try {
            NetworkCore::Instance().Init(config.gameServer, config.gameServerPort);
        } catch (const std::exception& e) {
            // The downloaded configuration is checked; this guards against one set by other means.
            Logger().Error(e);
            NetworkCore::Instance().Init();
        }
    } else {
        NetworkCore::Instance().Init();
    }
    co_yield nullptr;
    GlobalManager::Instance();
    co_yield nullptr;
    // These three requests go to ClientService, not to the account service, and are made whether
    // or not the game server is enabled.
    ClientService::Instance().ServerService().GetInventoryData();
    co_yield nullptr;
    ClientService::Instance().ServerService().GetPlayerData();
    co_yield nullptr;
    ClientService::Instance().ServerService().GetStateData();
    co_yield nullptr;
    auto controller = ConnectionController::Instance();
    // The tests run left to right, so Connect is called only when the server is enabled and a
    // controller exists. A false result, as without internet, also leads offline. The wait for the
    // connection itself is bounded by the controller's time-out, not by this class's.
    if (!(config.enableGameServer && controller && controller->Connect())) ChangeToOffline();
}

void GameLogin::OnConnected()
{
    if (finished) return;
    SetState(State::CheckVersion);
    ClientNetworkService::Instance().ServerService().GetServerVersion();
    // Started once here and not restarted between states, so one period covers the version check,
    // the log-in and any account creation together.
    StartTimeout();
}

void GameLogin::OnConnectionTimeout()
{
    if (finished) return;
    Logger().Info("Connection Timeout");
    ChangeToOffline();
}

bool GameLogin::Expects(State expected, const char* reply) const
{
    // A reply counts only in the state that asked for it. A second version reply arriving in
    // TryLogin, for example, is logged and dropped instead of starting another log-in.
    if (!finished && currentState == expected) return true;
    Logger().Warn("Unrequested {0} reply dropped", reply);
    return false;
}

void GameLogin::OnServerVersion(int32_t version)
{
    if (!Expects(State::CheckVersion, "server version")) return;
    // Any difference counts, whether the server's number is higher or lower.
    if (version != clientVersion) {
        auto boxes = MessageBoxManager::Instance();
        if (!boxes) {
            ChangeToOffline();
            return;
        }
        auto args = std::make_shared<MessageBoxManager::MessageBoxArgs>();
        args->titleText = "版本更新提示";
        args->messageText = "请更新游戏到最新版本";
        args->yesText = "离线模式";
        args->noText = "退出游戏";
        Engine::Ref<GameLogin> self(this);
        args->resultCallback = [self](MessageBoxResult result) {
            // Quitting doesn't need this object, so it works even if the object has gone; any
            // answer other than No means offline play.
            if (result == MessageBoxResult::No)
                Engine::Application::Quit();
            else if (self)
                self->ChangeToOffline();
        };
        boxes->Open(messageBoxName, args);
        return;
    }
    // Set before the request, so that Expects accepts the reply however soon it comes.
    SetState(State::TryLogin);
    if (auto controller = ConnectionController::Instance())
        if (auto session = controller->SessionController()) session->Login();
}

void GameLogin::OnLogin(LoginResult result)
{
    if (!Expects(State::TryLogin, "log-in")) return;
    if (result == LoginResult::Success) {
        auto info = std::make_shared<PlatformInfo>();
        // Every platform other than iPhone is reported as Android, the editor included.
        info->devicePlatform = Engine::Application::platform() == Engine::RuntimePlatform::IPhonePlayer
                                   ? DevicePlatform::iOS
                                   : DevicePlatform::Android;
        ClientNetworkService::Instance().ServerService().SetPlatformInfo(info);
        SetState(State::EnterGame);
        StopTimeout();
        EnterGame();
    } else if (result == LoginResult::InvalidLoginToken) {
        // An invalid token is taken to mean that this device has no account yet. One is created
        // for the device id, and OnCreateAccount then logs in again, all within the time-out
        // already running.
        const std::string deviceId = Engine::Application::deviceUniqueIdentifier();
        Logger().Info("Create new account {0}", ShortHash(deviceId));
        SetState(State::CreateAccount);
        auto args = std::make_shared<AccountArgs>();
        args->loginType = LoginType::DeviceID;
        args->deviceID = deviceId;
        ClientNetworkService::Instance().ServerService().CreateAccount(args);
    } else {
        Logger().Info("Login failed {0}", Engine::EnumToString(result));
        ChangeToOffline();
    }
}

void GameLogin::OnCreateAccount(AccountResult result)
{
    if (!Expects(State::CreateAccount, "account creation")) return;
    if (result == AccountResult::Success) {
        SetState(State::TryLogin);
        if (auto controller = ConnectionController::Instance())
            if (auto session = controller->SessionController()) session->Login();
    } else {
        Logger().Info("Create account failed {0}", Engine::EnumToString(result));
        ChangeToOffline();
    }
}

void GameLogin::EnterGame()
{
    // As the local log-in: play begins on the local host, and the tutorial state's reply finishes.
    finished = true;
    StartLogin::BeginGameOnLocalHost();
    // Subscribed before the request below, so that an answer given within that call isn't missed.
    tutorialReply = ClientService::Instance().ReplyGetTriggerTutorialStateEvent.Subscribe(
        [this](uint32_t triggerState) { OnTutorialState(triggerState); });
    ClientService::Instance().ServerService().GetTriggerTutorialState();
}

void GameLogin::OnTutorialState(uint32_t)
{
    // One reply is enough; dropping the subscription keeps later tutorial replies, asked for
    // during play, from finishing the step again.
    tutorialReply.Reset();
    // Set before done, so that whoever waits for this step finds the scene already chosen.
    if (loadingTask) loadingTask->sceneName = NextScene;
    progress = 1.0f;
    done = true;
}

void GameLogin::ChangeToOffline()
{
    // Several paths can lead here, such as a time-out and the message box, and only the first
    // takes effect.
    if (finished) return;
    finished = true;
    wentOffline = true;
    StopTimeout();
    SetState(State::EnterGame);
    StartLogin::BeginGameOnLocalHost();
    if (auto controller = ConnectionController::Instance()) {
        // Makes the controller refuse later calls to Reconnect, while the Disconnect below ends
        // automatic attempts.
        controller->SetDisableNetwork(true);
        controller->Disconnect();
    }
    // Finishes at once, without waiting for the tutorial state and without changing the loading
    // task's scene, unlike the online path.
    done = true;
}

void GameLogin::StartTimeout()
{
    Logger().Info("StartTimeout");
    Engine::Ref<GameLogin> self(this);
    timeoutTask.Start(Logger(), NetworkTimeout, [self] {
        // The object may have been destroyed while the time-out was running.
        if (!self) return;
        Logger().Info("Network Timeout");
        self->ChangeToOffline();
    });
}

void GameLogin::StopTimeout()
{
    // Also called when no time-out was started, as on destruction, so only a real stop is logged.
    if (timeoutTask.Running()) Logger().Info("StopTimeout");
    timeoutTask.Stop();
}

} // namespace Corvane::Zandrel
