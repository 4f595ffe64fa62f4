#include "engine/net/NetAddress.h"

#include <arpa/inet.h>

#include <string>

namespace Engine {

std::optional<NetEndPoint> ParseEndPoint(std::string_view host, uint16_t port)
{
    const std::string text(host);
    NetEndPoint endPoint;
    endPoint.port = port;
    in_addr v4{};
    if (inet_pton(AF_INET, text.c_str(), &v4) == 1) {
        const auto* b = reinterpret_cast<const uint8_t*>(&v4);
        endPoint.address.assign(b, b + 4);
        return endPoint;
    }
    in6_addr v6{};
    if (inet_pton(AF_INET6, text.c_str(), &v6) == 1) {
        const auto* b = reinterpret_cast<const uint8_t*>(&v6);
        endPoint.address.assign(b, b + 16);
        return endPoint;
    }
    return std::nullopt;
}

} // namespace Engine
