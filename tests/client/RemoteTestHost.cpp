/*
 * Turns incoming frames into calls and sends the results back as frames. Pump decodes a message,
 * records its payload and hands it to Answer, which either runs it on the LocalServerService or
 * looks up an account answer. Game replies take a separate way out: the server raises them on the
 * host's facade, and the subscriptions made in ForwardGameReplies pass them to Send. Both kinds of
 * host therefore share one sending path, and all of it depends on the caller pumping.
 */
#include "tests/client/RemoteTestHost.h"

#include <chrono>
#include <exception>
#include <string>
#include <thread>
#include <utility>

#include "client/net/ClientNetworkService.h"
#include "core/net/MessageCodec.h"
#include "core/net/NetworkCore.h"
#include "engine/EngineLoop.h"
#include "engine/Log.h"
#include "engine/NetBuffer.h"
#include "engine/Resources.h"
#include "engine/net/NetConnection.h"
#include "engine/net/NetIncomingMessage.h"
#include "engine/net/NetOutgoingMessage.h"
#include "engine/net/NetServer.h"
#include "server/clientservice/ClientService.h"
#include "server/rules/LocalServerService.h"
#include "server/save/DatabaseService.h"
#include "server/save/EncryptionService.h"
#include "server/save/GameSaveDocuments.h"
#include "tests/support/TestSupport.h"

namespace Corvane::Zandrel::TestHosting {

namespace {

Engine::NetPeerConfiguration HostConfig()
{
    Engine::NetPeerConfiguration config(NetworkCore::NetworkID);
    config.SetLocalAddress("127.0.0.1");
    // Port 0 lets the system choose a free port, so test runs do not collide; Port() tells the
    // client which one it got.
    config.SetPort(0);
    config.SetAcceptIncomingConnections(true);
    return config;
}

// An answer that sends one reply written from the request.
template <class Write> RemoteTestHost::AccountAnswer Reply(Write write)
{
    // The writer is copied into the answer, which stays in the table long after this call. The
    // inner lambda may use references because Send runs it before returning.
    return [write](const AccountRequest& request, RemoteTestHost& host) {
        host.Send([&](Engine::NetBuffer& out) { write(out, request); });
    };
}

} // namespace

RemoteTestHost::RemoteTestHost(Service service)
    : service(service), peer(std::make_unique<Engine::NetServer>(HostConfig()))
{
    peer->Start();
    // The codec keeps to the peer it is given here. It is declared after peer, so it is destroyed
    // before it.
    codec = std::make_unique<MessageCodec>(peer.get());
}

RemoteTestHost::~RemoteTestHost()
{
    // Dropped first, so anything the server raises while it ends the game is no longer sent. An
    // account host has no server, hence the check. Members then go in reverse order, which
    // destroys the server before the facade it points to.
    replies.clear();
    if (server) {
        server->EndGame();
        server->Shutdown();
    }
    peer->Shutdown("Test host closed");
}

std::unique_ptr<RemoteTestHost> RemoteTestHost::Game(const std::string& saveFolder)
{
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<RemoteTestHost> host(new RemoteTestHost(Service::Game));
    auto settings = EncryptionSettings::Load(TestSupport::ContentDir());
    if (!settings) throw std::runtime_error("Test host: no encryption settings in the content folder");
    auto encryption = std::make_shared<EncryptionService>(*settings);

    LocalServerServiceOptions options;
    // Captures the folder and the encryption by value, since the service may call this after
    // Game's own parameters and locals are gone.
    options.database = [saveFolder, encryption] {
        DatabaseServiceOptions o;
        o.folder = saveFolder;
        o.encryption = encryption;
        o.documents = GameSaveDocuments();
        o.newUserData = [] { return Engine::Resources::LoadText(DatabaseService::NewUserDataTable); };
        return std::make_shared<DatabaseService>(std::move(o));
    };
    // A ClientService of the host's own, apart from the shared instance the client under test
    // reads from. Without it, server pushes could reach the client directly and bypass the
    // network.
    host->facade = std::make_unique<ClientService>();
    host->server = std::make_unique<LocalServerService>(std::move(options));
    host->server->SetClientService(host->facade.get());
    host->server->Init();
    host->ForwardGameReplies();
    return host;
}

std::unique_ptr<RemoteTestHost> RemoteTestHost::Account()
{
    // Leaves facade and server null, so Server() must not be called on an account host.
    std::unique_ptr<RemoteTestHost> host(new RemoteTestHost(Service::Account));
    host->answers = DefaultAccountAnswers();
    return host;
}

void RemoteTestHost::ForwardGameReplies()
{
// Makes one subscription per event. For ReplyGetTriggerTutorialState it subscribes to
// ReplyGetTriggerTutorialStateEvent and, when that fires with its bits, sends what
// ClientService::WriteReplyGetTriggerTutorialState writes. An event added to the list is forwarded
// without a change here.
#define ZANDREL_TEST_HOST_FORWARD(Name, Params, Args)                                                                  \
    replies.push_back(facade->Name##Event.Subscribe([this] Params {                                                    \
        Send([&](Engine::NetBuffer& message) {                                                                         \
            ClientService::Write##Name(message ZANDREL_CLIENT_SERVICE_PARAMS_TAIL Args);                               \
        });                                                                                                            \
    }));
    ZANDREL_CLIENT_SERVICE_EVENTS(ZANDREL_TEST_HOST_FORWARD)
#undef ZANDREL_TEST_HOST_FORWARD
}

uint16_t RemoteTestHost::Port() const
{
    return peer->Port();
}

int RemoteTestHost::ConnectionsCount() const
{
    return peer->ConnectionsCount();
}

void RemoteTestHost::DisconnectAll()
{
    for (const auto& connection : peer->Connections()) connection->Disconnect("Host closed");
}

// The message is framed in place, so write must be finished before EncodeMessage; if write throws,
// nothing is sent. Every connection gets the message, not just the one that asked. Ordered
// delivery is what lets tests compare arrival lists.
void RemoteTestHost::Send(const std::function<void(Engine::NetBuffer&)>& write)
{
    auto message = peer->CreateMessage();
    write(*message);
    codec->EncodeMessage(*message);
    peer->SendToAll(*message, Engine::NetDeliveryMethod::ReliableOrdered);
}

void RemoteTestHost::Pump()
{
    while (Engine::NetIncomingMessage* message = peer->ReadMessage()) {
        if (message->MessageType() == Engine::NetIncomingMessageType::Data) {
            try {
                const int length = codec->DecodeMessage(*message);
                // Copied before the id is read, so a request that fails later, on bad arguments or
                // inside the service, still appears in Payloads. One whose frame cannot be decoded
                // does not.
                payloads.emplace_back(message->Data(), message->Data() + length);
                const uint16_t id = message->ReadUInt16();
                Answer(*message, id);
            } catch (const std::exception& e) {
                // A failing request is logged and the loop goes on, so a test sees it as a missing
                // answer and not as an exception. The message is recycled either way.
                Engine::Debug::LogError(std::string("Test host dropped a request: ") + e.what());
            }
        }
        peer->Recycle(message);
    }
}

void RemoteTestHost::Answer(Engine::NetBuffer& request, uint16_t id)
{
    if (service == Service::Game) {
        // No reply is written here; whatever the operation raises leaves through the subscriptions
        // on the facade.
        if (!DecodeGameRequest(id, request, *server))
            Engine::Debug::LogWarning("Test host: unknown game request " + std::to_string(id));
        return;
    }
    auto decoded = DecodeAccountRequest(id, request);
    if (!decoded) {
        Engine::Debug::LogWarning("Test host: unknown account request " + std::to_string(id));
        return;
    }
    // Recorded before the lookup, so tests can inspect a request even when its answer is missing
    // or empty.
    accountRequests.push_back(*decoded);
    if (auto it = answers.find(decoded->type); it != answers.end() && it->second) it->second(*decoded, *this);
}

bool RemoteTestHost::StepUntil(const std::function<bool()>& done)
{
    // The limit is real time, while the engine advances by a fixed 0.02 per round: 50 rounds are
    // one second of engine time, however fast they run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < deadline) {
        // Pumping first lets the engine step pick up answers to requests made before this call.
        // Requests sent during the step wait for the next round. The condition is tested only
        // after a full round, so one that already holds still costs a frame.
        Pump();
        Engine::Step(0.02f);
        if (done()) return true;
        std::this_thread::yield();
    }
    return done();
}

void RemoteTestHost::SetAnswer(ServerNetworkServiceMsgType type, AccountAnswer answer)
{
    answers[type] = std::move(answer);
}

std::map<ServerNetworkServiceMsgType, RemoteTestHost::AccountAnswer>
RemoteTestHost::DefaultAccountAnswers(int32_t serverVersion, std::string loginToken)
{
    using T = ServerNetworkServiceMsgType;
    using CNS = ClientNetworkService;
    // One shared token message serves every Login answer, as the lambda below copies only the
    // pointer.
    auto token = std::make_shared<LoginReplyMessage>();
    token->loginToken = std::move(loginToken);
    // The three helpers differ only in their result type: each wraps a writer that takes nothing
    // but a result and always passes Success. Replies with further values are spelled out in the
    // table.
    auto account = [](void (*write)(Engine::NetBuffer&, AccountResult)) {
        return Reply([write](Engine::NetBuffer& out, const AccountRequest&) { write(out, AccountResult::Success); });
    };
    auto login = [](void (*write)(Engine::NetBuffer&, LoginResult)) {
        return Reply([write](Engine::NetBuffer& out, const AccountRequest&) { write(out, LoginResult::Success); });
    };
    auto cloud = [](void (*write)(Engine::NetBuffer&, CloudStorageResult)) {
        return Reply(
            [write](Engine::NetBuffer& out, const AccountRequest&) { write(out, CloudStorageResult::Success); });
    };
    auto push = [](void (*write)(Engine::NetBuffer&, Engine::NetBuffer&)) {
        return Reply([write](Engine::NetBuffer& out, const AccountRequest&) {
            // The push carries an empty buffer in place of a document, enough to show that it
            // arrived but with nothing to apply.
            Engine::NetBuffer empty;
            write(out, empty);
        });
    };
    return {
        {T::CreateAccount, account(&CNS::WriteReplyCreateAccount)},
        {T::Login, Reply([token](Engine::NetBuffer& out, const AccountRequest&) {
             CNS::WriteReplyLogin(out, LoginResult::Success, token);
         })},
        {T::Logout, login(&CNS::WriteReplyLogout)},
        {T::Reconnect, login(&CNS::WriteReplyReconnect)},
        {T::GetServerVersion, Reply([serverVersion](Engine::NetBuffer& out, const AccountRequest&) {
             CNS::WriteReplyGetServerVersion(out, serverVersion);
         })},
        {T::SetUsername, account(&CNS::WriteReplySetUsername)},
        {T::SetUserIcon, account(&CNS::WriteReplySetUserIcon)},
        {T::SetPlayerLevel, Reply([](Engine::NetBuffer& out, const AccountRequest&) {
             CNS::WriteReplySetPlayerLevel(out, GameStateResult::Success);
         })},
        {T::SetDeviceToken, account(&CNS::WriteReplySetDeviceToken)},
        {T::SetPlatformInfo, account(&CNS::WriteReplySetPlatformInfo)},
        {T::GetAccountData, push(&CNS::WritePushAccountData)},
        {T::GetGameStateData, push(&CNS::WritePushGameStateData)},
        {T::GetMailboxData, push(&CNS::WritePushMailboxData)},
        {T::GetSocialData, push(&CNS::WritePushSocialData)},
        {T::ReadMail, Reply([](Engine::NetBuffer& out, const AccountRequest& request) {
             // Echoes the request's first argument, so the client can match the reply to what it
             // asked for.
             CNS::WriteReplyReadMail(out, MailResult::Success,
                                     std::get<0>(request.Args<AccountRequestArgs::ReadMail>()));
         })},
        {T::SendServiceMail, Reply([](Engine::NetBuffer& out, const AccountRequest&) {
             CNS::WriteReplySendServiceMail(out, ServiceMailResult::Success);
         })},
        {T::DownloadCloudDocument, Reply([](Engine::NetBuffer& out, const AccountRequest&) {
             CNS::WriteReplyDownloadCloudDocument(out, CloudStorageResult::Success,
                                                  std::make_shared<CloudDocumentPackage>());
         })},
        {T::UploadCloudDocument, cloud(&CNS::WriteReplyUploadCloudDocument)},
        {T::SyncCloudDocument, cloud(&CNS::WriteReplySyncCloudDocument)},
    };
}

} // namespace Corvane::Zandrel::TestHosting
