#pragma once
// The wire encoding of request and reply arguments, by their C++ type, shared by every reader and
// writer of the network messages (the client services, the request proxies, test hosts). Include in
// source files only: it brings in the message buffer's JSON and BSON encodings.
//
//   bool                         one bit
//   int32_t, uint32_t, int64_t   the buffer's 32- and 64-bit integers
//   std::string                  the buffer's string
//   an enum                      a signed 32-bit integer
//   Engine::TimeSpan             its ticks (signed 64-bit)
//   std::shared_ptr<Record>      one object: a 16-bit byte count, then its BSON (0 = absent)
//   RewardList                   one object (its BSON array; 0 = empty)
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "core/util/JsonExtension.h"
#include "core/records/NetBufferExtension.h"
#include "engine/Event.h"
#include "engine/NetBuffer.h"
#include "engine/TimeSpan.h"
#include "gamedata/model/Reward.h"

namespace Corvane::Zandrel::MessageArgs {

using RewardList = std::vector<Reward>;

template <class T> struct IsShared : std::false_type {
};
template <class T> struct IsShared<std::shared_ptr<T>> : std::true_type {
};

// The values of a parameter list `void(A...)` as a tuple of plain types.
template <class Signature> struct Values;
template <class... A> struct Values<void(A...)> {
    using type = std::tuple<std::remove_cvref_t<A>...>;
};
template <class Signature> using ValuesOf = typename Values<Signature>::type;

// One argument on the wire, by its type.
template <class T> void WriteArg(Engine::NetBuffer& out, const T& value)
{
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int32_t> || std::is_same_v<T, uint32_t> ||
                  std::is_same_v<T, int64_t> || std::is_same_v<T, std::string>)
        out.Write(value);
    else if constexpr (std::is_enum_v<T>)
        NetBufferExtension::WriteEnum(out, value);
    else if constexpr (std::is_same_v<T, Engine::TimeSpan>)
        NetBufferExtension::Write(out, value);
    else if constexpr (IsShared<T>::value || std::is_same_v<T, RewardList>)
        NetBufferExtension::WriteObject(out, value);
    else
        static_assert(!sizeof(T), "no wire encoding for this argument type");
}

template <class T> T ReadArg(Engine::NetBuffer& in)
{
    if constexpr (std::is_same_v<T, bool>)
        return in.ReadBoolean();
    else if constexpr (std::is_same_v<T, int32_t>)
        return in.ReadInt32();
    else if constexpr (std::is_same_v<T, uint32_t>)
        return in.ReadUInt32();
    else if constexpr (std::is_same_v<T, int64_t>)
        return in.ReadInt64();
    else if constexpr (std::is_same_v<T, std::string>)
        return NetBufferExtension::ReadValue<std::string>(in);
    else if constexpr (std::is_enum_v<T>)
        return NetBufferExtension::ReadEnum<T>(in);
    else if constexpr (std::is_same_v<T, Engine::TimeSpan>)
        return NetBufferExtension::ReadTimeSpan(in);
    else if constexpr (IsShared<T>::value)
        return NetBufferExtension::ReadObject<T>(in);
    else if constexpr (std::is_same_v<T, RewardList>) {
        auto bytes = NetBufferExtension::ReadBson(in);
        if (!bytes) return RewardList{};
        return JsonExtension::FromBsonCollection<RewardList>(*bytes).value_or(RewardList{});
    } else
        static_assert(!sizeof(T), "no wire encoding for this argument type");
}

// The message id, then every argument in order.
template <class... A> void WriteMessage(Engine::NetBuffer& out, uint16_t id, const A&... args)
{
    out.Write(id);
    (WriteArg(out, args), ...);
}

// Reads the values of a tuple type in order, first to last.
template <class Tuple> struct ArgsReader;
template <class... T> struct ArgsReader<std::tuple<T...>> {
    static std::tuple<T...> Read(Engine::NetBuffer& in)
    {
        // Braced initialisation reads the arguments left to right.
        return std::tuple<T...>{ReadArg<T>(in)...};
    }
};
template <class Tuple> Tuple ReadArgs(Engine::NetBuffer& in)
{
    return ArgsReader<Tuple>::Read(in);
}

// A push carries a document delta as it is: every written bit of it.
inline void AppendBits(Engine::NetBuffer& out, const Engine::NetBuffer& delta)
{
    const size_t bits = delta.LengthBits();
    out.Write(std::span<const uint8_t>(delta.Data(), bits / 8));
    if (const int rest = int(bits % 8)) out.WriteBits(delta.Data()[bits / 8] & ((1u << rest) - 1), rest);
}

// A message whose arguments are a tuple of values; a push's one argument is its document delta.
template <class... A> void WriteArgs(Engine::NetBuffer& out, uint16_t id, const std::tuple<A...>& args)
{
    std::apply([&](const auto&... a) { WriteMessage(out, id, a...); }, args);
}
inline void WriteArgs(Engine::NetBuffer& out, uint16_t id, const std::tuple<Engine::NetBuffer&>& args)
{
    out.Write(id);
    AppendBits(out, std::get<0>(args));
}

// Reads the event's arguments in order, then raises it. A push event gets the message itself,
// positioned behind the id.
template <class... A> void ReadAndRaise(Engine::NetBuffer& message, const Engine::Event<A...>& event)
{
    if constexpr (std::is_same_v<std::tuple<A...>, std::tuple<Engine::NetBuffer&>>) {
        event.Raise(message);
    } else {
        auto args = ReadArgs<ValuesOf<void(A...)>>(message);
        std::apply([&](auto&... a) { event.Raise(a...); }, args);
    }
}

} // namespace Corvane::Zandrel::MessageArgs
