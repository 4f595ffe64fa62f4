#pragma once
// Numeric network addresses (no name look-up).
#include "engine/NetBuffer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Parses a numeric IPv4 ("127.0.0.1") or IPv6 ("::1") address; none when the text is neither.
std::optional<NetEndPoint> ParseEndPoint(std::string_view host, uint16_t port);
// "127.0.0.1:7777" or "[::1]:7777" (the usual short forms).
std::string FormatEndPoint(const NetEndPoint& endPoint);
inline bool IsIPv6(const NetEndPoint& endPoint)
{
    return endPoint.address.size() == 16;
}

} // namespace Engine
