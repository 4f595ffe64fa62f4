#pragma once
// NetworkMessageHandlers: the table from a 16-bit message id to the handler that reads the message.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Engine {
class NetIncomingMessage;
}

namespace Corvane {

// Reads one incoming message; the buffer is positioned just behind the message id.
using NetworkMessageDelegate = std::function<void(Engine::NetIncomingMessage&)>;

class NetworkMessageHandlers {
public:
    NetworkMessageHandlers() = default;

    // An empty handler is refused ("Handler is null"); a second handler for an id replaces the first
    // with a warning. The name only appears in the trace line.
    void RegisterHandler(uint16_t msgType, NetworkMessageDelegate handler, std::string_view handlerName = {});
    void UnregisterHandler(uint16_t msgType);
    // Copies every entry of the other table. An id present in both throws std::invalid_argument
    // and leaves this table unchanged.
    void AddHandlers(const NetworkMessageHandlers& newHandlers);
    // The handler, or none (an empty function).
    const NetworkMessageDelegate* GetHandler(uint16_t msgType) const;
    void ClearHandler();

    size_t Count() const { return handlers.size(); }

private:
    struct Entry {
        NetworkMessageDelegate handler;
        std::string name;
    };
    std::map<uint16_t, Entry> handlers;
};

} // namespace Corvane
