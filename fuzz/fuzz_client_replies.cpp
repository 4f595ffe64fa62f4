// The readers of the game's replies and pushes: an unsigned 16-bit id, then the reply's arguments.
// Any input either raises the event with decoded values or fails with an exception; never a crash.
#include <cstddef>
#include <cstdint>
#include <exception>

#include "core/net/NetworkMessageHandlers.h"
#include "engine/Log.h"
#include "engine/net/NetIncomingMessage.h"
#include "server/clientservice/ClientService.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Corvane::Zandrel;
    static bool quiet = (Engine::Debug::SetConsoleOutput(false), true);
    (void)quiet;
    static ClientService service;
    static Corvane::NetworkMessageHandlers table;
    static Engine::Subscription push = service.PushPlayerDataEvent.Subscribe([](Engine::NetBuffer& b) {
        while (b.RemainingBits() >= 8) b.ReadByte();
    });
    if (table.Count() == 0) service.RegisterHandlers(table);

    Engine::NetIncomingMessage message;
    message.Write(std::span<const uint8_t>(data, size));
    try {
        const uint16_t id = message.ReadUInt16();
        // Most inputs pick no id: map them onto the table so every reader gets exercised.
        const auto messages = ClientService::Messages();
        const auto* handler = table.GetHandler(id);
        if (!handler) handler = table.GetHandler(messages[id % messages.size()].id);
        (*handler)(message);
    } catch (const std::exception&) {
    }
    return 0;
}
