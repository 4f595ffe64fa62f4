#pragma once
// CRC-16/ARC (reflected polynomial 0xA001, initial value 0, no final inversion). The network protocol
// names every message by the checksum of its name in ASCII.
#include <cstdint>
#include <string_view>

namespace Corvane::Zandrel {

constexpr uint16_t Crc16Arc(std::string_view text)
{
    uint16_t crc = 0;
    for (char ch : text) {
        crc ^= uint8_t(ch);
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? uint16_t((crc >> 1) ^ 0xA001) : uint16_t(crc >> 1);
    }
    return crc;
}

} // namespace Corvane::Zandrel
