#include "server/clientservice/ClientService.h"

#include <string>
#include <tuple>
#include <type_traits>

#include "core/NetBufferExtension.h"
#include "engine/Log.h"
#include "engine/NetBuffer.h"
#include "engine/net/NetIncomingMessage.h"
#include "gamedata/model/ReplyRecords.h"

namespace Corvane::Zandrel {

namespace {

template <class T> struct IsShared : std::false_type {
};
template <class T> struct IsShared<std::shared_ptr<T>> : std::true_type {
};

// One argument on the wire, by its type.
template <class T> void WriteArg(Engine::NetBuffer& out, const T& value)
{
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int32_t> || std::is_same_v<T, uint32_t> ||
                  std::is_same_v<T, int64_t> || std::is_same_v<T, std::string>)
        out.Write(value);
    else if constexpr (std::is_enum_v<T>)
        NetBufferExtension::WriteEnum(out, value);
    else if constexpr (std::is_same_v<T, Engine::TimeSpan>)
        NetBufferExtension::Write(out, value);
    else if constexpr (IsShared<T>::value || std::is_same_v<T, RewardList>)
        NetBufferExtension::WriteObject(out, value);
    else
        static_assert(!sizeof(T), "no wire encoding for this argument type");
}

template <class T> T ReadArg(Engine::NetBuffer& in)
{
    if constexpr (std::is_same_v<T, bool>)
        return in.ReadBoolean();
    else if constexpr (std::is_same_v<T, int32_t>)
        return in.ReadInt32();
    else if constexpr (std::is_same_v<T, uint32_t>)
        return in.ReadUInt32();
    else if constexpr (std::is_same_v<T, int64_t>)
        return in.ReadInt64();
    else if constexpr (std::is_same_v<T, std::string>)
        return NetBufferExtension::ReadValue<std::string>(in);
    else if constexpr (std::is_enum_v<T>)
        return NetBufferExtension::ReadEnum<T>(in);
    else if constexpr (std::is_same_v<T, Engine::TimeSpan>)
        return NetBufferExtension::ReadTimeSpan(in);
    else if constexpr (IsShared<T>::value)
        return NetBufferExtension::ReadObject<T>(in);
    else if constexpr (std::is_same_v<T, RewardList>) {
        auto bytes = NetBufferExtension::ReadBson(in);
        if (!bytes) return RewardList{};
        return JsonExtension::FromBsonCollection<RewardList>(*bytes).value_or(RewardList{});
    } else
        static_assert(!sizeof(T), "no wire encoding for this argument type");
}

template <class Tuple> void WriteArgs(Engine::NetBuffer& out, uint16_t id, const Tuple& args)
{
    out.Write(id);
    std::apply([&](const auto&... a) { (WriteArg(out, a), ...); }, args);
}

// A push carries the document delta as it is: every written bit of it.
void AppendBits(Engine::NetBuffer& out, const Engine::NetBuffer& delta)
{
    const size_t bits = delta.LengthBits();
    out.Write(std::span<const uint8_t>(delta.Data(), bits / 8));
    if (const int rest = int(bits % 8)) out.WriteBits(delta.Data()[bits / 8] & ((1u << rest) - 1), rest);
}

void WriteArgs(Engine::NetBuffer& out, uint16_t id, const std::tuple<Engine::NetBuffer&>& args)
{
    out.Write(id);
    AppendBits(out, std::get<0>(args));
}

// Reads the event's arguments in order, then raises it. The push events hand the message on.
template <class... A> void ReadAndRaise(Engine::NetBuffer& message, const Engine::Event<A...>& event)
{
    if constexpr (std::is_same_v<std::tuple<A...>, std::tuple<Engine::NetBuffer&>>) {
        event.Raise(message);
    } else {
        // Braced initialisation reads the arguments left to right.
        std::tuple<std::remove_cvref_t<A>...> args{ReadArg<std::remove_cvref_t<A>>(message)...};
        std::apply([&](auto&... a) { event.Raise(a...); }, args);
    }
}

constexpr ClientServiceMessage MessageTable[] = {
#define ZANDREL_CLIENT_SERVICE_ENTRY(Name, Params, Args) {#Name, ClientServiceMsgId::Name},
    ZANDREL_CLIENT_SERVICE_EVENTS(ZANDREL_CLIENT_SERVICE_ENTRY)
#undef ZANDREL_CLIENT_SERVICE_ENTRY
};

// Where requests go while no host has set a server service: each one is logged and dropped.
class NoServerService final : public IServerService {
public:
#define ZANDREL_NO_SERVER_SERVICE_OP(Name, Reply, Params, Args)                                                        \
    void Name Params override                                                                                          \
    {                                                                                                                  \
        Dropped(#Name, std::forward_as_tuple Args);                                                                    \
    }
    ZANDREL_SERVER_SERVICE_OPERATIONS(ZANDREL_NO_SERVER_SERVICE_OP)
#undef ZANDREL_NO_SERVER_SERVICE_OP

private:
    template <class Tuple> static void Dropped(const char* request, const Tuple&)
    {
        Engine::Debug::LogWarning(std::string("No server service: ") + request + " dropped");
    }
};

} // namespace

ClientService& ClientService::Instance()
{
    static ClientService instance;
    return instance;
}

ClientService::ClientService() = default;

IServerService& ClientService::ServerService()
{
    if (serverService) return *serverService;
    static NoServerService none;
    return none;
}

#define ZANDREL_CLIENT_SERVICE_READER(Name, Params, Args)                                                              \
    void ClientService::Name(Engine::NetBuffer& message)                                                               \
    {                                                                                                                  \
        ReadAndRaise(message, Name##Event);                                                                            \
    }
ZANDREL_CLIENT_SERVICE_EVENTS(ZANDREL_CLIENT_SERVICE_READER)
#undef ZANDREL_CLIENT_SERVICE_READER

#define ZANDREL_CLIENT_SERVICE_WRITER_DEF(Name, Params, Args)                                                          \
    void ClientService::Write##Name(Engine::NetBuffer& out ZANDREL_CLIENT_SERVICE_PARAMS_TAIL Params)                  \
    {                                                                                                                  \
        WriteArgs(out, ClientServiceMsgId::Name, std::forward_as_tuple Args);                                          \
    }
ZANDREL_CLIENT_SERVICE_EVENTS(ZANDREL_CLIENT_SERVICE_WRITER_DEF)
#undef ZANDREL_CLIENT_SERVICE_WRITER_DEF

std::span<const ClientServiceMessage> ClientService::Messages()
{
    return MessageTable;
}

void ClientService::RegisterHandler(uint16_t msgType, NetworkMessageDelegate handler)
{
    handlers.RegisterHandler(msgType, std::move(handler));
}

void ClientService::RegisterHandlers()
{
    RegisterHandlers(handlers);
}

void ClientService::RegisterHandlers(NetworkMessageHandlers& table)
{
#define ZANDREL_CLIENT_SERVICE_REGISTER(Name, Params, Args)                                                            \
    table.RegisterHandler(                                                                                             \
        ClientServiceMsgId::Name, [this](Engine::NetIncomingMessage& message) { Name(message); }, #Name);
    ZANDREL_CLIENT_SERVICE_EVENTS(ZANDREL_CLIENT_SERVICE_REGISTER)
#undef ZANDREL_CLIENT_SERVICE_REGISTER
}

} // namespace Corvane::Zandrel
