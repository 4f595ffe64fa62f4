/*
 * Packs and unpacks values bit by bit in a growing byte vector. Single values are appended by Put
 * at lengthBits_ and fetched by Get, which takes an explicit position and checks no bounds; its
 * callers check the remaining bits first and advance position_ themselves. The message stores no
 * type or field marks, so a reader must ask for the same widths in the same order as the writer.
 * The bounds checks subtract position_ from lengthBits_, which works because the read position
 * never exceeds the length.
 */
#include "engine/NetBuffer.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>

namespace Engine {

namespace {
std::string ReadPastEndText(size_t need, size_t position, size_t length)
{
    return "Read past the end of the message buffer: " + std::to_string(need) + " bits needed at bit " +
           std::to_string(position) + " of " + std::to_string(length);
}
} // namespace

// Four bytes print as dotted decimal. Another length prints as hex groups of two bytes, high byte
// first and without leading zeros, so 0x0A 0x05 gives a05. Runs of zero groups are not shortened,
// and an odd last byte fills the high half of its group.
std::string NetEndPoint::ToString() const
{
    std::string out;
    char tmp[8];
    if (address.size() == 4) {
        for (size_t i = 0; i < 4; ++i) {
            if (i) out += '.';
            out += std::to_string(address[i]);
        }
    } else {
        out += '[';
        for (size_t i = 0; i < address.size(); i += 2) {
            if (i) out += ':';
            unsigned group = unsigned(address[i]) << 8;
            if (i + 1 < address.size()) group |= address[i + 1];
            std::snprintf(tmp, sizeof tmp, "%x", group);
            out += tmp;
        }
        out += ']';
    }
    return out + ':' + std::to_string(port);
}

NetBuffer::NetBuffer(size_t initialCapacityBytes)
{
    data_.resize(initialCapacityBytes);
}

NetBuffer NetBuffer::FromBytes(std::span<const uint8_t> bytes)
{
    NetBuffer b;
    b.data_.assign(bytes.begin(), bytes.end());
    b.lengthBits_ = bytes.size() * 8;
    return b;
}

void NetBuffer::EnsureBufferSize(size_t bits)
{
    size_t bytes = (bits + 7) / 8;
    if (bytes <= data_.size()) return;
    // At least doubling keeps a run of small writes from reallocating each time: 9 bits in an
    // empty buffer need 2 bytes but get 4, and a fifth byte then grows the storage to 12. Growing
    // may move the storage, so pointers from Data() do not survive it.
    data_.resize(std::max(bytes, data_.size() * 2 + 4), 0);
}

void NetBuffer::SetLengthBits(size_t bits)
{
    if (bits > lengthBits_) {
        // Zero the new bits so that an extended buffer never shows stale data.
        EnsureBufferSize(bits);
        size_t pos = lengthBits_;
        // Going from 11 to 30 bits clears bits 11 to 15 here one by one; the memset then clears
        // bytes 2 and 3.
        while (pos < bits && (pos & 7) != 0) {
            data_[pos >> 3] &= uint8_t(~(1u << (pos & 7)));
            ++pos;
        }
        if (pos < bits) std::memset(data_.data() + (pos >> 3), 0, (bits + 7) / 8 - (pos >> 3));
    } else if ((bits & 7) != 0) {
        // Keep the unused high bits of the new last byte zero.
        data_[bits >> 3] &= uint8_t((1u << (bits & 7)) - 1u);
    }
    lengthBits_ = bits;
    // A cut may fall before the read position, which is pulled back so that RemainingBits() cannot
    // wrap around.
    position_ = std::min(position_, lengthBits_);
}

void NetBuffer::SetPosition(size_t bits)
{
    if (bits > lengthBits_)
        throw std::out_of_range("Read position " + std::to_string(bits) + " is past the end of the message buffer (" +
                                std::to_string(lengthBits_) + " bits)");
    position_ = bits;
}

std::vector<uint8_t> NetBuffer::ToBytes() const
{
    return std::vector<uint8_t>(data_.begin(), data_.begin() + static_cast<std::ptrdiff_t>(LengthBytes()));
}

void NetBuffer::Clear()
{
    lengthBits_ = 0;
    position_ = 0;
}

// ---- bit primitives ----

void NetBuffer::Put(uint64_t value, int bits)
{
    EnsureBufferSize(lengthBits_ + size_t(bits));
    size_t pos = lengthBits_;
    int left = bits;
    // Each round fills one byte as far as it can and leaves the bits outside the mask alone.
    // Put(5, 3) at bit 6 places the low two bits, 01, in bits 6 and 7 of that byte and the
    // remaining 1 in bit 0 of the next.
    while (left > 0) {
        unsigned offset = unsigned(pos & 7);
        int take = std::min(left, int(8 - offset));
        unsigned mask = ((1u << take) - 1u) << offset;
        uint8_t& b = data_[pos >> 3];
        b = uint8_t((b & ~mask) | ((unsigned(value) << offset) & mask));
        value >>= take;
        pos += size_t(take);
        left -= take;
    }
    lengthBits_ = pos;
}

uint64_t NetBuffer::Get(size_t at, int bits) const
{
    uint64_t result = 0;
    int done = 0;
    while (done < bits) {
        unsigned offset = unsigned(at & 7);
        int take = std::min(bits - done, int(8 - offset));
        uint64_t part = (uint64_t(data_[at >> 3]) >> offset) & ((1u << take) - 1u);
        // The first bits read are the lowest, so each later part goes above the bits already
        // gathered.
        result |= part << done;
        at += size_t(take);
        done += take;
    }
    return result;
}

void NetBuffer::Require(size_t bits) const
{
    if (bits > lengthBits_ - position_) throw NetBufferReadError(ReadPastEndText(bits, position_, lengthBits_));
}

// ---- writing ----

void NetBuffer::WriteBits(uint64_t value, int bits)
{
    if (bits < 1 || bits > 64) throw std::invalid_argument("Bit count must be between 1 and 64");
    Put(value, bits);
}

void NetBuffer::Write(bool value)
{
    Put(value ? 1u : 0u, 1);
}
void NetBuffer::Write(uint8_t value)
{
    Put(value, 8);
}
void NetBuffer::Write(uint16_t value)
{
    Put(value, 16);
}
void NetBuffer::Write(int32_t value)
{
    Put(uint32_t(value), 32);
}
void NetBuffer::Write(uint32_t value)
{
    Put(value, 32);
}
void NetBuffer::Write(int64_t value)
{
    Put(uint64_t(value), 64);
}
void NetBuffer::Write(float value)
{
    Put(std::bit_cast<uint32_t>(value), 32);
}

void NetBuffer::WriteVariableUInt32(uint32_t value)
{
    // 300 takes two rounds: the low seven bits 0x2C go out as 0xAC with the high bit set, then the
    // remaining 2 as 0x02.
    while (value >= 0x80) {
        Put((value & 0x7F) | 0x80, 8);
        value >>= 7;
    }
    Put(value, 8);
}

void NetBuffer::Write(std::string_view text)
{
    // The length prefix has 32 bits. Checking before it is written leaves the buffer untouched on
    // failure.
    if (text.size() > UINT32_MAX) throw std::length_error("Text too long for the message buffer");
    WriteVariableUInt32(uint32_t(text.size()));
    Write(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

void NetBuffer::Write(const char* text)
{
    Write(text ? std::string_view(text) : std::string_view());
}

void NetBuffer::Write(const std::optional<std::string>& text)
{
    Write(text ? std::string_view(*text) : std::string_view());
}

void NetBuffer::Write(std::span<const uint8_t> bytes)
{
    if (bytes.empty()) return;
    // On a byte boundary the bytes are copied as one block; after a lone boolean, for example, Put
    // has to split each one over two bytes. The resulting bits are the same either way. The source
    // must not lie in this buffer's own storage, which growing may move before the copy.
    if ((lengthBits_ & 7) == 0) {
        EnsureBufferSize(lengthBits_ + bytes.size() * 8);
        std::memcpy(data_.data() + lengthBits_ / 8, bytes.data(), bytes.size());
        lengthBits_ += bytes.size() * 8;
        return;
    }
    for (uint8_t b : bytes) Put(b, 8);
}

// ---- reading ----

uint64_t NetBuffer::ReadBits(int bits)
{
    if (bits < 1 || bits > 64) throw std::invalid_argument("Bit count must be between 1 and 64");
    Require(size_t(bits));
    uint64_t v = Get(position_, bits);
    position_ += size_t(bits);
    return v;
}

bool NetBuffer::ReadBoolean()
{
    return ReadBits(1) != 0;
}
uint8_t NetBuffer::ReadByte()
{
    return uint8_t(ReadBits(8));
}
uint16_t NetBuffer::ReadUInt16()
{
    return uint16_t(ReadBits(16));
}
int32_t NetBuffer::ReadInt32()
{
    // Going through uint32_t keeps the bit pattern, so 0xFFFFFFFF comes back as -1.
    return int32_t(uint32_t(ReadBits(32)));
}
uint32_t NetBuffer::ReadUInt32()
{
    return uint32_t(ReadBits(32));
}
int64_t NetBuffer::ReadInt64()
{
    return int64_t(ReadBits(64));
}
uint64_t NetBuffer::ReadUInt64()
{
    return ReadBits(64);
}
float NetBuffer::ReadFloat()
{
    return std::bit_cast<float>(uint32_t(ReadBits(32)));
}

uint32_t NetBuffer::ReadVariableUInt32()
{
    // All or nothing: on a malformed or truncated value the read position stays where it was.
    size_t start = position_;
    uint32_t result = 0;
    // The shifts 0, 7, 14, 21 and 28 allow five bytes, enough for 32 bits. A fifth byte that still
    // has its high bit set ends the loop and counts as malformed.
    for (int shift = 0; shift < 35; shift += 7) {
        if (RemainingBits() < 8) {
            position_ = start;
            throw NetBufferReadError("Truncated variable-length integer in the message buffer at bit " +
                                     std::to_string(start));
        }
        uint8_t b = uint8_t(Get(position_, 8));
        position_ += 8;
        result |= uint32_t(b & 0x7F) << shift;
        if ((b & 0x80) == 0) return result;
    }
    position_ = start;
    throw NetBufferReadError("Malformed variable-length integer in the message buffer at bit " + std::to_string(start));
}

std::optional<std::string> NetBuffer::ReadString()
{
    uint32_t count = ReadVariableUInt32();
    if (count == 0) return std::string();
    // The count comes from the message, so it is checked before a text of that size is allocated,
    // in 64 bits so that the product cannot wrap. A length prefix that is itself cut off throws
    // from ReadVariableUInt32 instead of giving an absent text.
    if (uint64_t(count) * 8 > RemainingBits()) {
        position_ = lengthBits_;
        return std::nullopt;
    }
    std::string text(count, '\0');
    ReadBytes(reinterpret_cast<uint8_t*>(text.data()), count);
    return text;
}

void NetBuffer::ReadBytes(uint8_t* into, size_t count)
{
    // Dividing the remainder, rather than multiplying the count, keeps a huge count from wrapping
    // past the check. With 23 bits left, two bytes can be read.
    if (count > RemainingBits() / 8) throw NetBufferReadError(ReadPastEndText(count * 8, position_, lengthBits_));
    if ((position_ & 7) == 0) {
        if (count) std::memcpy(into, data_.data() + position_ / 8, count);
        position_ += count * 8;
        return;
    }
    for (size_t i = 0; i < count; ++i) {
        into[i] = uint8_t(Get(position_, 8));
        position_ += 8;
    }
}

std::vector<uint8_t> NetBuffer::ReadBytes(size_t count)
{
    // Checked here as well, before the vector is allocated, so that an oversized count costs no
    // memory.
    if (count > RemainingBits() / 8) throw NetBufferReadError(ReadPastEndText(count * 8, position_, lengthBits_));
    std::vector<uint8_t> out(count);
    ReadBytes(out.data(), count);
    return out;
}

NetEndPoint NetBuffer::ReadIPEndPoint()
{
    size_t start = position_;
    uint8_t size = ReadByte();
    if (size != 4 && size != 16) {
        position_ = start;
        throw NetBufferReadError("Malformed network end point in the message buffer: address of " +
                                 std::to_string(size) + " bytes");
    }
    // Address and port are checked together, 48 bits for 4 address bytes and 144 for 16, so the
    // reads below cannot stop halfway and a short message leaves the position at the size byte.
    if (RemainingBits() < size_t(size) * 8 + 16) {
        position_ = start;
        throw NetBufferReadError(ReadPastEndText(size_t(size) * 8 + 16, position_ + 8, lengthBits_));
    }
    NetEndPoint ep;
    ep.address = ReadBytes(size);
    ep.port = ReadUInt16();
    return ep;
}

} // namespace Engine
