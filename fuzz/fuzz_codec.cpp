// Feeds arbitrary bytes to frame decoding and to the network core's dispatch. Decoding may refuse a
// frame with std::invalid_argument and a handler may meet a truncated message (NetBufferReadError);
// anything else (a crash, a sanitizer report, another exception, a payload that does not survive a
// round trip) is a bug.
#include "core/net/MessageCodec.h"
#include "core/net/NetworkCore.h"
#include "engine/Log.h"
#include "engine/NetBuffer.h"
#include "engine/net/NetIncomingMessage.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <stdexcept>
#include <vector>

namespace {

using Corvane::MessageCodec;
using Corvane::Zandrel::NetworkCore;
using Engine::NetBuffer;
using Engine::NetIncomingMessage;

void Check(bool ok)
{
    if (!ok) std::abort();
}

constexpr const char* FuzzKey = "FuzzKey";

NetworkCore& Core()
{
    static NetworkCore* core = [] {
        Engine::Debug::SetConsoleOutput(false);
        MessageCodec::SetPublicKey(FuzzKey);
        auto* c = new NetworkCore();
        c->Init();
        // Readers shaped like the game's: a result and a text; a count-prefixed list; the id only.
        c->Handlers().RegisterHandler(1, [](NetIncomingMessage& m) {
            m.ReadInt32();
            m.ReadString();
        });
        c->Handlers().RegisterHandler(2, [](NetIncomingMessage& m) {
            const uint16_t count = m.ReadUInt16();
            for (uint16_t i = 0; i < count; ++i) m.ReadInt64();
        });
        c->Handlers().RegisterHandler(3, [](NetIncomingMessage&) {});
        return c;
    }();
    return *core;
}

void Decode(std::span<const uint8_t> bytes)
{
    MessageCodec codec(nullptr, FuzzKey);
    NetBuffer frame = NetBuffer::FromBytes(bytes);
    try {
        const int n = codec.DecodeMessage(frame);
        Check(n >= 0 && size_t(n) == frame.LengthBytes() && frame.Position() == 0);
    } catch (const std::invalid_argument&) {
    }
}

void RoundTrip(std::span<const uint8_t> bytes)
{
    MessageCodec sender(nullptr, FuzzKey), receiver(nullptr, FuzzKey);
    NetBuffer buffer = NetBuffer::FromBytes(bytes);
    sender.EncodeMessage(buffer);
    NetBuffer incoming = NetBuffer::FromBytes(buffer.ToBytes());
    receiver.DecodeMessage(incoming);
    const auto back = incoming.ToBytes();
    Check(back.size() == bytes.size() && std::equal(back.begin(), back.end(), bytes.begin()));
}

void Dispatch(std::span<const uint8_t> bytes)
{
    NetIncomingMessage message;
    message.Write(bytes);
    try {
        Core().ProcessDataMessage(message);
    } catch (const std::invalid_argument&) {
    } catch (const Engine::NetBufferReadError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::span<const uint8_t> bytes(data, size);
    Decode(bytes);
    Dispatch(bytes);
    if (size <= 4096) RoundTrip(bytes);
    return 0;
}
