#pragma once
// NetBuffer: the bit-packed message buffer that every network and document message is written on.
//
// Layout rules (the wire form both ends rely on):
//  - values are packed at the current bit position with no alignment, least significant bit first;
//  - multi-byte values go least significant byte first;
//  - a boolean is one bit, so whatever follows it is not byte-aligned;
//  - a float is its 32-bit IEEE pattern;
//  - a text is a variable-length byte count (7 bits per byte, lowest group first, the high bit set
//    on every byte but the last) followed by the UTF-8 bytes; an absent or empty text is the single
//    byte 0 and reads back as the empty text.
//
// Writes always append at the end (LengthBits()); reads advance Position(). Reading past the written
// bits throws NetBufferReadError and leaves the read position unchanged: a truncated message is
// reported, never turned into made-up values.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Thrown when a read needs more bits than the buffer holds, or the bytes are malformed.
class NetBufferReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A network end point in the buffer's own form: a byte count (4 or 16), the address bytes in network
// order, then the port as an unsigned 16-bit value.
struct NetEndPoint {
    std::vector<uint8_t> address;
    uint16_t port = 0;
    bool operator==(const NetEndPoint&) const = default;
    // "1.2.3.4:80" or "[hex:...]:80".
    std::string ToString() const;
};

class NetBuffer {
public:
    NetBuffer() = default;
    // Reserves room for the given number of bytes (the buffer still starts empty).
    explicit NetBuffer(size_t initialCapacityBytes);
    // A buffer holding the bytes, ready to be read from the start.
    static NetBuffer FromBytes(std::span<const uint8_t> bytes);
    static NetBuffer FromBytes(const uint8_t* data, size_t size) { return FromBytes(std::span(data, size)); }

    // ---- size, position, storage ----
    size_t LengthBits() const { return lengthBits_; }
    // Cuts or extends the written data; bits added by extending are zero. The read position is kept
    // inside the new length.
    void SetLengthBits(size_t bits);
    size_t LengthBytes() const { return (lengthBits_ + 7) / 8; }
    void SetLengthBytes(size_t bytes) { SetLengthBits(bytes * 8); }
    // Read position in bits.
    size_t Position() const { return position_; }
    // Moves the read position; a position past the end throws std::out_of_range.
    void SetPosition(size_t bits);
    size_t PositionInBytes() const { return position_ / 8; }
    size_t RemainingBits() const { return lengthBits_ - position_; }
    // Bytes of storage currently allocated.
    size_t Capacity() const { return data_.size(); }
    // Grows the storage so that the given number of bits fits (never shrinks, never changes the length).
    void EnsureBufferSize(size_t bits);
    // Direct access to the storage; the first LengthBytes() bytes are the message.
    uint8_t* Data() { return data_.data(); }
    const uint8_t* Data() const { return data_.data(); }
    // A copy of the message bytes (LengthBytes() of them; unused bits of the last byte are zero
    // unless written through Data()).
    std::vector<uint8_t> ToBytes() const;
    // Empties the buffer (length and position 0), keeping the storage.
    void Clear();

    // ---- writing ----
    void Write(bool value);
    void Write(uint8_t value);
    void Write(uint16_t value);
    void Write(int32_t value);
    void Write(uint32_t value);
    void Write(int64_t value);
    void Write(float value);
    void Write(std::string_view text);
    void Write(const std::string& text) { Write(std::string_view(text)); }
    // A null pointer is written like the empty text.
    void Write(const char* text);
    // An absent text is written like the empty text.
    void Write(const std::optional<std::string>& text);
    // The bytes only, no length.
    void Write(const std::vector<uint8_t>& bytes) { Write(std::span<const uint8_t>(bytes)); }
    void Write(std::span<const uint8_t> bytes);
    // n raw bytes.
    void Write(const uint8_t* bytes, size_t count) { Write(std::span(bytes, count)); }
    // The low `bits` bits (1 to 64) of value.
    void WriteBits(uint64_t value, int bits);
    // Variable-length unsigned integer: 7 bits per byte, lowest group first, high bit = more follows.
    void WriteVariableUInt32(uint32_t value);

    // ---- reading ----
    bool ReadBoolean();
    uint8_t ReadByte();
    uint16_t ReadUInt16();
    int32_t ReadInt32();
    uint32_t ReadUInt32();
    int64_t ReadInt64();
    uint64_t ReadUInt64();
    float ReadFloat();
    // The text; a count of 0 gives the empty text. A count that runs past the end of the buffer gives
    // an absent text and moves the read position to the end, so that nothing after it is misread.
    std::optional<std::string> ReadString();
    std::vector<uint8_t> ReadBytes(size_t count);
    void ReadBytes(uint8_t* into, size_t count);
    NetEndPoint ReadIPEndPoint();
    uint64_t ReadBits(int bits);
    uint32_t ReadVariableUInt32();

private:
    void Require(size_t bits) const;
    void Put(uint64_t value, int bits);
    uint64_t Get(size_t at, int bits) const;

    std::vector<uint8_t> data_;
    size_t lengthBits_ = 0;
    size_t position_ = 0;
};

} // namespace Engine
