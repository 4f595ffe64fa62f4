// The account service's reply readers and the test host's request decoder: an unsigned 16-bit id,
// then the arguments. Every input goes through both: it either raises an event (or reaches a
// request) with decoded values or fails with an exception; never a crash.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <span>

#include "client/net/ClientNetworkService.h"
#include "client/net/ServerNetworkServiceMsgType.h"
#include "engine/Log.h"
#include "engine/net/NetIncomingMessage.h"
#include "server/clientservice/ServerServiceMsgType.h"
#include "tests/client/RequestDecoder.h"
#include "tests/server/RecordingServerService.h"

namespace {

using namespace Corvane::Zandrel;

// Most inputs pick no id: map them onto the table so that every entry gets exercised.
template <class Entries> uint16_t OntoTable(uint16_t id, const Entries& entries)
{
    for (const auto& e : entries)
        if (uint16_t(e.value) == id) return id;
    return uint16_t(entries[id % entries.size()].value);
}

Engine::NetIncomingMessage Message(const uint8_t* data, size_t size)
{
    Engine::NetIncomingMessage message;
    message.Write(std::span<const uint8_t>(data, size));
    return message;
}

void ReadReply(const uint8_t* data, size_t size)
{
    static ClientNetworkService service;
    static Engine::Subscription push = service.PushAccountDataEvent.Subscribe([](Engine::NetBuffer& b) {
        while (b.RemainingBits() >= 8) b.ReadByte();
    });
    if (service.Handlers().Count() == 0) service.RegisterHandlers();
    Engine::NetIncomingMessage message = Message(data, size);
    try {
        const uint16_t id = OntoTable(message.ReadUInt16(), ClientNetworkServiceMsgTypes());
        (*service.Handlers().GetHandler(id))(message);
    } catch (const std::exception&) {
    }
}

void DecodeRequest(const uint8_t* data, size_t size)
{
    static ServerTestSupport::RecordingServerService game;
    game.calls.clear();
    Engine::NetIncomingMessage asGame = Message(data, size);
    try {
        const uint16_t id = OntoTable(asGame.ReadUInt16(), ServerServiceMsgTypes());
        TestHosting::DecodeGameRequest(id, asGame, game);
    } catch (const std::exception&) {
    }
    Engine::NetIncomingMessage asAccount = Message(data, size);
    try {
        const uint16_t id = OntoTable(asAccount.ReadUInt16(), ServerNetworkServiceMsgTypes());
        TestHosting::DecodeAccountRequest(id, asAccount);
    } catch (const std::exception&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool quiet = (Engine::Debug::SetConsoleOutput(false), true);
    (void)quiet;
    ReadReply(data, size);
    DecodeRequest(data, size);
    return 0;
}
