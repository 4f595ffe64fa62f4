#pragma once
// CRC-16/ARC (reflected polynomial 0xA001, initial value 0, no final inversion). The network protocol
// names every message by the checksum of its name in ASCII.
#include <cstdint>
#include <optional>
#include <span>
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

// One member of a message id table: its name and the enum value (the checksum of the name).
template <class E> struct MessageIdEntry {
    std::string_view name;
    E value;
};

// The name of value in the table, or none when it is not a member.
template <class E> std::optional<std::string_view> MessageIdName(std::span<const MessageIdEntry<E>> entries, E value)
{
    for (const auto& e : entries)
        if (e.value == value) return e.name;
    return std::nullopt;
}

// The member whose value carried as an unsigned 16-bit number is id, or none.
template <class E> std::optional<E> MessageIdFromWire(std::span<const MessageIdEntry<E>> entries, uint16_t id)
{
    for (const auto& e : entries)
        if (uint16_t(e.value) == id) return e.value;
    return std::nullopt;
}

} // namespace Corvane::Zandrel
