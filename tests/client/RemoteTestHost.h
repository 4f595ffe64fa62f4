#pragma once
// RemoteTestHost: a server end for the network tests, in the test's own process. It listens on
// 127.0.0.1 at a port the system chooses and serves one service per host (the two share five
// request ids, so each gets its own connection):
//
//   Game     each request is decoded (id, then the arguments) and called on a LocalServerService
//            over the host's own save folder; every reply and push the server raises on the host's
//            own ClientService is written with the facade's writers, framed and sent back.
//   Account  each request is decoded and answered from a table of answers by request (by default
//            a success reply where the request has one; see DefaultAccountAnswers).
//
// Nothing runs in the background: Pump reads and answers what has arrived, and StepUntil pumps the
// host and steps the engine until a condition holds, for at most two seconds of real time.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "tests/client/RequestDecoder.h"

namespace Engine {
class NetBuffer;
class NetServer;
} // namespace Engine

namespace Corvane {
class MessageCodec;
}

namespace Corvane::Zandrel {
class ClientService;
class LocalServerService;
} // namespace Corvane::Zandrel

namespace Corvane::Zandrel::TestHosting {

class RemoteTestHost {
public:
    enum class Service { Game, Account };

    // Game: a LocalServerService over saveFolder, initialised (it needs the scene's TimeService);
    // nothing is pushed until requests come.
    static std::unique_ptr<RemoteTestHost> Game(const std::string& saveFolder);
    static std::unique_ptr<RemoteTestHost> Account();
    ~RemoteTestHost();

    Service Serves() const { return service; }
    uint16_t Port() const;
    int ConnectionsCount() const;

    // Reads every waiting message and answers each request.
    void Pump();
    // Pumps the host and steps the engine one frame (dt 0.02) at a time until done() holds or two
    // seconds of real time have passed; returns done().
    bool StepUntil(const std::function<bool()>& done);

    // Closes every connection from the host's end.
    void DisconnectAll();

    // Writes a message, frames it and sends it to every connection.
    void Send(const std::function<void(Engine::NetBuffer&)>& write);

    // Every request payload received (its id, then its arguments, as written before framing).
    const std::vector<std::vector<uint8_t>>& Payloads() const { return payloads; }

    // ---- game ----
    LocalServerService& Server() { return *server; }

    // ---- account ----
    using AccountAnswer = std::function<void(const AccountRequest&, RemoteTestHost&)>;
    // The answer to a request; an empty answer leaves it unanswered.
    void SetAnswer(ServerNetworkServiceMsgType type, AccountAnswer answer);
    // The account requests received, decoded, in arrival order.
    const std::vector<AccountRequest>& AccountRequests() const { return accountRequests; }
    // A success for every request whose reply the account service has, with these values.
    static std::map<ServerNetworkServiceMsgType, AccountAnswer> DefaultAccountAnswers(int32_t serverVersion = 1,
                                                                                      std::string loginToken = "token");

private:
    explicit RemoteTestHost(Service service);
    void Answer(Engine::NetBuffer& request, uint16_t id);
    void ForwardGameReplies();

    Service service;
    std::unique_ptr<Engine::NetServer> peer;
    std::unique_ptr<MessageCodec> codec;
    std::unique_ptr<ClientService> facade;
    std::unique_ptr<LocalServerService> server;
    std::vector<Engine::Subscription> replies;
    std::map<ServerNetworkServiceMsgType, AccountAnswer> answers;
    std::vector<AccountRequest> accountRequests;
    std::vector<std::vector<uint8_t>> payloads;
};

} // namespace Corvane::Zandrel::TestHosting
