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

// One member of a message id table: its name, the enum value (the checksum of the name) and the
// 16-bit id that carries it on the wire.
template <class E> struct MessageIdEntry {
    std::string_view name;
    E value;
    uint16_t id;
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

// A message id enum made from a protocol list whose entries begin with the name, X(Name, ...):
// in a header, ZANDREL_DECLARE_MESSAGE_IDS(Enum, LIST) declares
//   enum class Enum : int32_t { Name = CRC-16/ARC of "Name", ... };   (in list order)
//   using EnumEntry = MessageIdEntry<Enum>;
//   std::span<const EnumEntry> Enums();          every member with its name, in list order
//   std::optional<std::string_view> ToString(Enum);   the member's name, none for a non-member
//   std::optional<Enum> EnumFromId(uint16_t);     the member with that wire id, or none
// and in one source file ZANDREL_DEFINE_MESSAGE_IDS(Enum, LIST) defines the three functions.
#define ZANDREL_MESSAGE_ID_MEMBER(Name, ...) Name = ::Corvane::Zandrel::Crc16Arc(#Name),
#define ZANDREL_MESSAGE_ID_ENTRY(Name, ...) {#Name, MessageIdEnum::Name, ::Corvane::Zandrel::Crc16Arc(#Name)},
#define ZANDREL_DECLARE_MESSAGE_IDS(Enum, LIST)                                                                        \
    enum class Enum : int32_t { LIST(ZANDREL_MESSAGE_ID_MEMBER) };                                                     \
    using Enum##Entry = ::Corvane::Zandrel::MessageIdEntry<Enum>;                                                      \
    std::span<const Enum##Entry> Enum##s();                                                                            \
    std::optional<std::string_view> ToString(Enum type);                                                               \
    std::optional<Enum> Enum##FromId(uint16_t id);
#define ZANDREL_DEFINE_MESSAGE_IDS(Enum, LIST)                                                                         \
    std::span<const Enum##Entry> Enum##s()                                                                             \
    {                                                                                                                  \
        using MessageIdEnum = Enum;                                                                                    \
        static constexpr Enum##Entry entries[] = {LIST(ZANDREL_MESSAGE_ID_ENTRY)};                                     \
        return entries;                                                                                                \
    }                                                                                                                  \
    std::optional<std::string_view> ToString(Enum type)                                                                \
    {                                                                                                                  \
        return ::Corvane::Zandrel::MessageIdName(Enum##s(), type);                                                     \
    }                                                                                                                  \
    std::optional<Enum> Enum##FromId(uint16_t id)                                                                      \
    {                                                                                                                  \
        return ::Corvane::Zandrel::MessageIdFromWire(Enum##s(), id);                                                   \
    }
