// Feeds arbitrary bytes to every read of the message buffer. A read may throw NetBufferReadError or
// give an absent text; anything else (a crash, a sanitizer report, another exception, a read position
// past the end) is a bug.
#include "engine/NetBuffer.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>

namespace {

using Engine::NetBuffer;

void Check(bool ok)
{
    if (!ok) std::abort();
}

// One read chosen by op; returns false once the buffer reported an error.
bool ReadOne(NetBuffer& b, uint8_t op)
{
    try {
        switch (op % 14) {
        case 0:
            b.ReadBoolean();
            break;
        case 1:
            b.ReadByte();
            break;
        case 2:
            b.ReadUInt16();
            break;
        case 3:
            b.ReadInt32();
            break;
        case 4:
            b.ReadUInt32();
            break;
        case 5:
            b.ReadInt64();
            break;
        case 6:
            b.ReadUInt64();
            break;
        case 7:
            b.ReadFloat();
            break;
        case 8: {
            auto text = b.ReadString();
            if (!text) Check(b.RemainingBits() == 0);
            break;
        }
        case 9:
            b.ReadBytes(1 + op / 14);
            break;
        case 10:
            b.ReadIPEndPoint();
            break;
        case 11:
            b.ReadVariableUInt32();
            break;
        case 12:
            b.ReadBits(1 + op % 64);
            break;
        default:
            b.ReadBits(1 + (op / 14) % 7);
            break;
        }
    } catch (const Engine::NetBufferReadError&) {
        return false;
    }
    Check(b.Position() <= b.LengthBits());
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::span<const uint8_t> input(data, size);

    // 1. Every read alone, repeated over the whole input until it runs out.
    for (uint8_t op = 0; op < 14; ++op) {
        NetBuffer b = NetBuffer::FromBytes(input);
        size_t before;
        do {
            before = b.Position();
        } while (ReadOne(b, op) && b.Position() > before);
    }

    // 2. A mixed sequence: the first byte says how many op bytes follow; the rest is the message.
    if (!input.empty()) {
        size_t ops = std::min<size_t>(input[0] % 32, input.size() - 1);
        NetBuffer b = NetBuffer::FromBytes(input.subspan(1 + ops));
        for (size_t round = 0; round < 4; ++round)
            for (size_t i = 0; i < ops; ++i) ReadOne(b, input[1 + i]);
    }
    return 0;
}
