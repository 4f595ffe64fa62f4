/*
 * Keeps one handler per message id in an ordered map, which the network pump queries by id for
 * each data message. Refused or replaced registrations and unknown ids are logged rather than
 * thrown; merging two tables throws on a clash.
 */
#include "core/net/NetworkMessageHandlers.h"

#include "core/log/LoggerFactory.h"

#include <stdexcept>
#include <string>

namespace Corvane {

namespace {
ILogger& Logger()
{
    static ILogger& logger = LoggerFactory::GetLogger("Corvane.NetworkMessageHandlers");
    return logger;
}
} // namespace

void NetworkMessageHandlers::RegisterHandler(uint16_t msgType, NetworkMessageDelegate handler,
                                             std::string_view handlerName)
{
    if (!handler) {
        Logger().Error("Handler is null");
        return;
    }
    if (auto it = handlers.find(msgType); it != handlers.end()) {
        Logger().Warn("Replace replace {0}", msgType);
        // emplace leaves an existing entry untouched, so without this erase the old handler would
        // stay.
        handlers.erase(it);
    }
    Logger().Trace("RegisterHandler msgType: {0} handler {1}", msgType, std::string(handlerName));
    handlers.emplace(msgType, Entry{std::move(handler), std::string(handlerName)});
}

void NetworkMessageHandlers::UnregisterHandler(uint16_t msgType)
{
    auto it = handlers.find(msgType);
    if (it == handlers.end()) {
        Logger().Warn("Unregistered msgType {0}", msgType);
        return;
    }
    Logger().Trace("UnregisterHandler msgType: {0}", msgType);
    handlers.erase(it);
}

void NetworkMessageHandlers::AddHandlers(const NetworkMessageHandlers& newHandlers)
{
    if (&newHandlers == this) {
        // Merged with itself, a table clashes on every id it holds, so the lowest is reported.
        if (!handlers.empty())
            throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                        std::to_string(handlers.begin()->first));
        return;
    }
    // Look for clashes in a full pass first, so that a clash cannot leave half the entries copied.
    for (const auto& [id, entry] : newHandlers.handlers)
        if (handlers.count(id))
            throw std::invalid_argument("An item with the same key has already been added. Key: " + std::to_string(id));
    for (const auto& [id, entry] : newHandlers.handlers) handlers.emplace(id, entry);
}

// The pointer leads into the map: it survives other insertions but dangles once this id is
// replaced, unregistered or cleared.
const NetworkMessageDelegate* NetworkMessageHandlers::GetHandler(uint16_t msgType) const
{
    auto it = handlers.find(msgType);
    return it == handlers.end() ? nullptr : &it->second.handler;
}

void NetworkMessageHandlers::ClearHandler()
{
    handlers.clear();
}

} // namespace Corvane
