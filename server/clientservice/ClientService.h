#pragma once
// ClientService: where the client side meets the game server. Screens send every request through
// ServerService(); the server answers through the events below: a reply per request, the three
// document pushes, two notifications and three replies that answer no request of IServerService.
//
// Every event is listed once, in protocol order, in ZANDREL_CLIENT_SERVICE_EVENTS
// (ClientServiceEvents.h):
//   X(Name, (parameters), (arguments))
// and from that one line come
//   - the event member  NameEvent          (Engine::Event: listeners called in the order added,
//                                           a raise without listeners does nothing)
//   - the raise         RaiseNameEvent(parameters)
//   - the reader        Name(buffer)       (reads the arguments from a network message positioned
//                                           behind its id, then raises the event)
//   - the writer        WriteName(buffer, parameters)  (the id, then the arguments)
//   - the message id    ClientServiceMsgId::Name = CRC-16/ARC of "Name"
//
// Wire encodings of the arguments: result codes and other enums and int as a signed 32-bit integer,
// uint as unsigned 32-bit, long as signed 64-bit, bool as one bit, strings as the buffer's string,
// time spans as their ticks, reply records and reward lists as one BSON object with a 16-bit byte
// count (0 = absent). The push events carry the document delta itself: their readers hand the
// message on, positioned behind the id.
//
// All of it runs on the main thread.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/net/NetworkMessageHandlers.h"
#include "engine/Event.h"
#include "engine/TimeSpan.h"
#include "gamedata/model/Enums.h"
#include "gamedata/model/IServerService.h"
#include "gamedata/model/ResultCodes.h"
#include "gamedata/model/Reward.h"
#include "server/clientservice/ClientServiceEvents.h"
#include "server/clientservice/ClientServiceMsgType.h"

namespace Engine {
class NetBuffer;
}

namespace Corvane::Zandrel {

// The 16-bit id of each event's network message (the event's name without "Event"), as carried on
// the wire: ClientServiceMsgType's member as an unsigned 16-bit number.
struct ClientServiceMsgId {
#define ZANDREL_CLIENT_SERVICE_ID(Name, Params, Args)                                                                  \
    static constexpr uint16_t Name = static_cast<uint16_t>(ClientServiceMsgType::Name);
    ZANDREL_CLIENT_SERVICE_EVENTS(ZANDREL_CLIENT_SERVICE_ID)
#undef ZANDREL_CLIENT_SERVICE_ID
};

namespace ClientServiceDetail {
template <class Signature> struct EventFor;
template <class... A> struct EventFor<void(A...)> {
    using type = Engine::Event<A...>;
};
} // namespace ClientServiceDetail

class ClientService {
public:
    static ClientService& Instance();

    ClientService();
    ClientService(const ClientService&) = delete;
    ClientService& operator=(const ClientService&) = delete;

    // Where requests go: the request queue of local play or the proxy of online play. Until a host
    // sets it, a stand-in logs each request as dropped ("No server service: <request> dropped").
    IServerService& ServerService();
    bool HasServerService() const { return serverService != nullptr; }
    const std::shared_ptr<IServerService>& ServerServicePtr() const { return serverService; }
    void SetServerService(std::shared_ptr<IServerService> service) { serverService = std::move(service); }

    // ---- events, raises, readers ----
#define ZANDREL_CLIENT_SERVICE_MEMBERS(Name, Params, Args)                                                             \
    ClientServiceDetail::EventFor<void Params>::type Name##Event;                                                      \
    void Raise##Name##Event Params                                                                                     \
    {                                                                                                                  \
        Name##Event.Raise Args;                                                                                        \
    }                                                                                                                  \
    void Name(Engine::NetBuffer& message);
    ZANDREL_CLIENT_SERVICE_EVENTS(ZANDREL_CLIENT_SERVICE_MEMBERS)
#undef ZANDREL_CLIENT_SERVICE_MEMBERS

    // ---- writers of the network messages (the id, then the arguments) ----
#define ZANDREL_CLIENT_SERVICE_WRITER(Name, Params, Args)                                                              \
    static void Write##Name(Engine::NetBuffer& out ZANDREL_CLIENT_SERVICE_PARAMS_TAIL Params);
#define ZANDREL_CLIENT_SERVICE_PARAMS_TAIL(...) __VA_OPT__(, ) __VA_ARGS__
    ZANDREL_CLIENT_SERVICE_EVENTS(ZANDREL_CLIENT_SERVICE_WRITER)
#undef ZANDREL_CLIENT_SERVICE_WRITER

    // Every message in protocol order, with its id (the reader's name; the event is name + "Event").
    static std::span<const ClientServiceMsgTypeEntry> Messages()
    {
        return ClientServiceMsgTypes();
    }

    // ---- reader table ----
    // The facade's own table from message id to reader; empty until RegisterHandlers().
    NetworkMessageHandlers& Handlers()
    {
        return handlers;
    }
    // A second registration of an id replaces the first with a warning.
    void RegisterHandler(uint16_t msgType, NetworkMessageDelegate handler);
    // Registers every reader under its id, in protocol order, into the facade's own table ...
    void RegisterHandlers();
    // ... or into another one (the network client's, for online play).
    void RegisterHandlers(NetworkMessageHandlers& table);

private:
    std::shared_ptr<IServerService> serverService;
    NetworkMessageHandlers handlers;
};

} // namespace Corvane::Zandrel
