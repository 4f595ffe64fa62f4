/*
 * Runs the client end of the network: creates the peer with its frame codec, then drains waiting
 * messages, decodes each data frame and passes it to the handler registered for its 16-bit id.
 * Init has to come first, since Start, Connect, Disconnect and Shutdown only log while there is no
 * client; Connect also needs the end point that the host form of Init stores. The pump is static
 * and takes peer, codec and table as arguments, and the instance methods supply their own. The
 * message namer is shared by the whole process behind a mutex.
 */
#include "core/net/NetworkCore.h"

#include "core/log/LoggerFactory.h"
#include "core/net/MessageCodec.h"
#include "engine/net/NetAddress.h"
#include "engine/net/NetClient.h"
#include "engine/net/NetConnection.h"
#include "engine/net/NetIncomingMessage.h"

#include <exception>
#include <mutex>
#include <stdexcept>

namespace Corvane::Zandrel {

namespace {

ILogger& Logger()
{
    static ILogger& logger = LoggerFactory::GetLogger("Corvane.Zandrel.NetworkCore");
    return logger;
}

struct NamerStore {
    std::mutex mutex;
    NetworkCore::MessageIdNamer namer;
};

NamerStore& Namer()
{
    static NamerStore store;
    return store;
}

} // namespace

NetworkCore& NetworkCore::Instance()
{
    static NetworkCore instance;
    return instance;
}

NetworkCore::NetworkCore() : config(NetworkID) {}

// Members are destroyed in reverse order of declaration, so the codec lets go before the client it
// points to, the same order CreateClient keeps.
NetworkCore::~NetworkCore() = default;

void NetworkCore::SetMessageIdNamer(MessageIdNamer namer)
{
    auto& store = Namer();
    std::lock_guard lock(store.mutex);
    store.namer = std::move(namer);
}

std::string NetworkCore::MessageIdName(uint16_t id)
{
    // Copy under the lock but call outside it: a namer that itself calls SetMessageIdNamer or
    // MessageIdName would otherwise lock the same non-recursive mutex twice.
    MessageIdNamer namer;
    {
        auto& store = Namer();
        std::lock_guard lock(store.mutex);
        namer = store.namer;
    }
    if (namer) {
        std::string name = namer(id);
        if (!name.empty()) return name;
    }
    return std::to_string(id);
}

void NetworkCore::CreateClient()
{
    // The codec refers to the client: drop the old pair in that order.
    messageDecoder.reset();
    client = std::make_shared<Engine::NetClient>(config);
    messageDecoder = std::make_shared<MessageCodec>(client.get());
    // Raised last, so listeners already find the new client and codec in place.
    Initialized.Raise();
}

// Keeps the end point and IPv6 setting of an earlier host Init, so a later Connect still goes
// there.
void NetworkCore::Init()
{
    CreateClient();
}

void NetworkCore::Init(const std::string& serverHost, int port)
{
    // Both checks come before any member changes, so a bad port or address leaves the present
    // client and settings as they were. The range test must precede the cast, which would turn
    // 65536 into port 0.
    if (port < 0 || port > 65535) throw std::out_of_range("Port out of range: " + std::to_string(port));
    auto endPoint = Engine::ParseEndPoint(serverHost, uint16_t(port));
    if (!endPoint) throw std::invalid_argument("An invalid IP address was specified.");
    const bool ipv6 = Engine::IsIPv6(*endPoint);
    // The client is built from config, so this has to be set before CreateClient.
    config.SetIPv6Enabled(ipv6);
    serverEndPoint = *endPoint;
    Logger().Info("NetworkCore initialized, server={0}, ipv6={1}", Engine::FormatEndPoint(*serverEndPoint),
                  ipv6 ? "True" : "False");
    CreateClient();
}

void NetworkCore::Start()
{
    Logger().Info("Start Client");
    if (client) client->Start();
}

void NetworkCore::Connect()
{
    Logger().Info("Client Connect");
    if (!client) return;
    if (!serverEndPoint) {
        Logger().Warn("No server end point to connect to");
        return;
    }
    client->Connect(*serverEndPoint);
}

void NetworkCore::Disconnect()
{
    Logger().Info("Client Disconnect");
    if (client) client->Disconnect("Client Disconnect");
}

void NetworkCore::Shutdown()
{
    Logger().Info("Client Shutdown");
    if (client) client->Shutdown("Client Shutdown");
}

void NetworkCore::GetMessage()
{
    if (!client || !messageDecoder) return;
    // Keep this client and codec alive even if a handler calls Init and replaces them.
    const auto currentClient = client;
    const auto currentCodec = messageDecoder;
    PumpMessages(*currentClient, *currentCodec, handlers);
}

void NetworkCore::PumpMessages(Engine::NetPeer& peer, MessageCodec& codec, NetworkMessageHandlers& table)
{
    while (Engine::NetIncomingMessage* message = peer.ReadMessage()) {
        try {
            switch (message->MessageType()) {
            case Engine::NetIncomingMessageType::VerboseDebugMessage:
            case Engine::NetIncomingMessageType::DebugMessage:
            case Engine::NetIncomingMessageType::WarningMessage:
            case Engine::NetIncomingMessageType::ErrorMessage:
                Logger().Debug("{0}", message->ReadString().value_or(std::string()));
                break;
            case Engine::NetIncomingMessageType::StatusChanged: {
                const auto status = Engine::NetConnectionStatus(message->ReadByte());
                const auto reason = message->ReadString().value_or(std::string());
                Logger().Debug("StatusChanged {0}: {1}", Engine::ToString(status), reason);
                break;
            }
            case Engine::NetIncomingMessageType::Data:
                ProcessDataMessage(*message, codec, table);
                break;
            default:
                Logger().Warn("Unhandled type: {0} {1} bytes", Engine::ToString(message->MessageType()),
                              message->LengthBytes());
                break;
            }
        } catch (const std::exception& e) {
            Logger().Error("Dropped network message ({0} bytes): {1}", message->LengthBytes(), e.what());
        } catch (...) {
            Logger().Error("Dropped network message ({0} bytes): unknown failure", message->LengthBytes());
        }
        // Outside the try block, so a message whose decoding or handler threw goes back to the
        // peer as well.
        peer.Recycle(message);
    }
}

void NetworkCore::ProcessDataMessage(Engine::NetIncomingMessage& message)
{
    // Unlike GetMessage, which quietly returns before Init, this form throws.
    if (!messageDecoder) throw std::logic_error("NetworkCore is not initialised");
    const auto codec = messageDecoder;
    ProcessDataMessage(message, *codec, handlers);
}

void NetworkCore::ProcessDataMessage(Engine::NetIncomingMessage& message, MessageCodec& codec,
                                     NetworkMessageHandlers& table)
{
    // Decoding leaves the buffer at the start of the payload, so the next two bytes are the id and
    // the handler begins reading right behind it.
    codec.DecodeMessage(message);
    const uint16_t msgType = message.ReadUInt16();
    const NetworkMessageDelegate* handler = table.GetHandler(msgType);
    if (!handler) {
        Logger().Warn("Unhandled data message, type: {0} size: {1} bytes", MessageIdName(msgType),
                      message.LengthBytes());
        return;
    }
    // A copy: the handler may change the table while it runs.
    const NetworkMessageDelegate call = *handler;
    call(message);
}

} // namespace Corvane::Zandrel
