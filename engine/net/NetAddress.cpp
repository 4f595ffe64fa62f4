/*
 * Turns numeric address text into raw address bytes and back through the system's socket
 * functions, trying IPv4 before IPv6.
 */
#include "engine/net/NetAddress.h"

#include <arpa/inet.h>

#include <string>

namespace Engine {

std::optional<NetEndPoint> ParseEndPoint(std::string_view host, uint16_t port)
{
    // The copy adds the terminating zero that inet_pton needs and a string_view may lack.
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

std::string FormatEndPoint(const NetEndPoint& endPoint)
{
    char text[INET6_ADDRSTRLEN] = {};
    const std::string port = std::to_string(endPoint.port);
    if (endPoint.address.size() == 4 && inet_ntop(AF_INET, endPoint.address.data(), text, sizeof text))
        return std::string(text).append(":").append(port);
    // Brackets keep the port's colon apart from those in the address.
    if (endPoint.address.size() == 16 && inet_ntop(AF_INET6, endPoint.address.data(), text, sizeof text))
        return std::string("[").append(text).append("]:").append(port);
    return endPoint.ToString();
}

} // namespace Engine
