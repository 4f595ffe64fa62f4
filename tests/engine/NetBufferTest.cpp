/*
 * Checks the bit-packed message buffer by writing values, comparing the exact bytes or bit counts,
 * and reading them back. Writes append at the end of the length while reads advance a separate
 * position, so one buffer can serve both directions and the values must be read in the order they
 * were written. The first tests pin the layout by hand-worked bytes, and the later ones cover bit
 * offsets, text counts, growth and broken input. Two kinds of failure are kept apart: a read that
 * lacks its bits throws and leaves the position alone, while text shorter than its count reads as
 * absent.
 */
#include "engine/NetBuffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

using Engine::NetBuffer;
using Engine::NetBufferReadError;

namespace {

// "aé€": one, two and three byte UTF-8 characters.
const std::string kMixedText = "a\xC3\xA9\xE2\x82\xAC";

// Writes one value of each main kind, 217 bits in all. The leading boolean pushes the values after
// it off the byte grid, so each of them straddles byte edges. Two tests read this sequence back by
// hand, so a change here needs the same change in their reads and in the expected bytes.
void WriteMixed(NetBuffer& b)
{
    b.Write(true);
    b.Write(uint8_t(0xAB));
    b.Write(uint16_t(0x1234));
    b.Write(int32_t(-2));
    b.Write(int64_t(0x0102030405060708));
    b.Write(1.0f);
    b.Write(kMixedText);
    b.Write(std::string());
}

} // namespace

TEST(NetBufferTest, MixedSequenceHasExactBitLayout)
{
    NetBuffer b;
    WriteMixed(b);
    // Worked out by hand: LSB first, no alignment, so every byte after the boolean is shifted by one bit.
    const std::vector<uint8_t> expected = {0x57, 0x69, 0x24, 0xFC, 0xFF, 0xFF, 0xFF, 0x11, 0x0E, 0x0C,
                                           0x0A, 0x08, 0x06, 0x04, 0x02, 0x00, 0x00, 0x00, 0x7F, 0x0C,
                                           0xC2, 0x86, 0x53, 0xC5, 0x05, 0x59, 0x01, 0x00};
    // The terms follow the order of the writes: each text has an 8 bit count, and the mixed text
    // adds 6 bytes. The sum is 217 bits, which needs 28 bytes, the last holding a single used bit.
    // As an example of the shift, 0xAB moved up by one is 0x156; its low byte 0x56 plus the
    // boolean gives 0x57, and the carried 1 joins 0x34 moved up (0x68) as 0x69.
    EXPECT_EQ(b.LengthBits(), 1u + 8 + 16 + 32 + 64 + 32 + 8 + 6 * 8 + 8);
    EXPECT_EQ(b.LengthBytes(), expected.size());
    EXPECT_EQ(b.ToBytes(), expected);

    NetBuffer r = NetBuffer::FromBytes(expected);
    // FromBytes counts whole bytes, here 224 bits. Without trimming to 217, seven padding bits
    // would remain and the final ReadBoolean would return one of them instead of throwing.
    r.SetLengthBits(b.LengthBits());
    EXPECT_TRUE(r.ReadBoolean());
    EXPECT_EQ(r.ReadByte(), 0xAB);
    EXPECT_EQ(r.ReadUInt16(), 0x1234);
    EXPECT_EQ(r.ReadInt32(), -2);
    EXPECT_EQ(r.ReadInt64(), 0x0102030405060708);
    EXPECT_EQ(r.ReadFloat(), 1.0f);
    EXPECT_EQ(r.ReadString(), kMixedText);
    EXPECT_EQ(r.ReadString(), std::string());
    EXPECT_EQ(r.RemainingBits(), 0u);
    EXPECT_THROW(r.ReadBoolean(), NetBufferReadError);
}

TEST(NetBufferTest, AlignedValuesAreLittleEndianBytes)
{
    // With no boolean in front, each value starts on a byte edge and its low byte comes first. The
    // float -1.5 has the bit pattern 0xBFC00000, hence the last four bytes 00 00 C0 BF.
    NetBuffer b;
    b.Write(uint32_t(0xA1B2C3D4));
    b.Write(uint16_t(0xBEEF));
    b.Write(-1.5f);
    EXPECT_EQ(b.ToBytes(), (std::vector<uint8_t>{0xD4, 0xC3, 0xB2, 0xA1, 0xEF, 0xBE, 0x00, 0x00, 0xC0, 0xBF}));
}

// Every value kind round-trips at every bit offset 0..7, so carries across byte edges are covered.
TEST(NetBufferTest, EveryValueRoundTripsAtEveryBitOffset)
{
    struct Case {
        const char* name;
        std::function<void(NetBuffer&)> write;
        std::function<void(NetBuffer&)> check;
        // Expected size of the value alone, without the offset bits before it or the sentinel
        // after it.
        size_t bits;
    };
    const std::string longText(300, 'x'); // count needs two bytes: 0xAC 0x02
    // The checks compare bit patterns where equality would not do: a NaN never equals itself, so
    // its 32 bits are compared instead. An absent text and a null pointer take 8 bits, a zero
    // count, and therefore read back as an empty text and not as absent.
    const std::vector<Case> cases = {
        {"bool false", [](NetBuffer& b) { b.Write(false); }, [](NetBuffer& b) { EXPECT_FALSE(b.ReadBoolean()); }, 1},
        {"byte", [](NetBuffer& b) { b.Write(uint8_t(0xFF)); }, [](NetBuffer& b) { EXPECT_EQ(b.ReadByte(), 0xFF); }, 8},
        {"uint16 max", [](NetBuffer& b) { b.Write(uint16_t(0xFFFF)); },
         [](NetBuffer& b) { EXPECT_EQ(b.ReadUInt16(), 0xFFFF); }, 16},
        {"int32 min", [](NetBuffer& b) { b.Write(std::numeric_limits<int32_t>::min()); },
         [](NetBuffer& b) { EXPECT_EQ(b.ReadInt32(), std::numeric_limits<int32_t>::min()); }, 32},
        {"uint32 max", [](NetBuffer& b) { b.Write(uint32_t(0xFFFFFFFF)); },
         [](NetBuffer& b) { EXPECT_EQ(b.ReadUInt32(), 0xFFFFFFFFu); }, 32},
        {"int64 min", [](NetBuffer& b) { b.Write(std::numeric_limits<int64_t>::min()); },
         [](NetBuffer& b) { EXPECT_EQ(b.ReadInt64(), std::numeric_limits<int64_t>::min()); }, 64},
        {"int64 read as uint64", [](NetBuffer& b) { b.Write(int64_t(-1)); },
         [](NetBuffer& b) { EXPECT_EQ(b.ReadUInt64(), std::numeric_limits<uint64_t>::max()); }, 64},
        {"float nan pattern", [](NetBuffer& b) { b.Write(std::bit_cast<float>(uint32_t(0x7FC00001))); },
         [](NetBuffer& b) { EXPECT_EQ(std::bit_cast<uint32_t>(b.ReadFloat()), 0x7FC00001u); }, 32},
        {"text 300 bytes", [&](NetBuffer& b) { b.Write(longText); },
         [&](NetBuffer& b) { EXPECT_EQ(b.ReadString(), longText); }, 16 + 300 * 8},
        {"absent text", [](NetBuffer& b) { b.Write(std::optional<std::string>()); },
         [](NetBuffer& b) { EXPECT_EQ(b.ReadString(), std::string()); }, 8},
        {"null char pointer", [](NetBuffer& b) { b.Write(static_cast<const char*>(nullptr)); },
         [](NetBuffer& b) { EXPECT_EQ(b.ReadString(), std::string()); }, 8},
        {"literal text", [](NetBuffer& b) { b.Write("hi"); },
         [](NetBuffer& b) { EXPECT_EQ(b.ReadString(), std::string("hi")); }, 24},
        {"raw bytes",
         [](NetBuffer& b) {
             b.Write(std::vector<uint8_t>{1, 2, 0xFE});
         },
         [](NetBuffer& b) {
             EXPECT_EQ(b.ReadBytes(3), (std::vector<uint8_t>{1, 2, 0xFE}));
         },
         24},
        {"varint max", [](NetBuffer& b) { b.WriteVariableUInt32(0xFFFFFFFF); },
         [](NetBuffer& b) { EXPECT_EQ(b.ReadVariableUInt32(), 0xFFFFFFFFu); }, 40},
        {"13 bits", [](NetBuffer& b) { b.WriteBits(0x1ABC, 13); },
         [](NetBuffer& b) { EXPECT_EQ(b.ReadBits(13), 0x1ABCu); }, 13},
    };
    for (const auto& c : cases) {
        for (int offset = 0; offset < 8; ++offset) {
            SCOPED_TRACE(std::string(c.name) + " at offset " + std::to_string(offset));
            NetBuffer b;
            // The filler bits are ones, so a write that disturbs the bits before it is caught when
            // they are read back below.
            for (int i = 0; i < offset; ++i) b.Write(true);
            c.write(b);
            // A value that reads too many or too few bits makes this byte come back wrong, even if
            // the value itself looked right.
            b.Write(uint8_t(0x5A)); // sentinel after the value
            EXPECT_EQ(b.LengthBits(), size_t(offset) + c.bits + 8);
            // ASSERT stops the test here, since a wrong filler bit means the value's own check
            // would start from bad data.
            for (int i = 0; i < offset; ++i) ASSERT_TRUE(b.ReadBoolean());
            c.check(b);
            EXPECT_EQ(b.ReadByte(), 0x5A);
            EXPECT_EQ(b.RemainingBits(), 0u);
        }
    }
}

TEST(NetBufferTest, TextCountIsSevenBitGroups)
{
    // Low group first, the high bit set on every byte but the last; rows at each byte boundary.
    const struct {
        size_t count;
        // The bytes expected in front of the text. For 200 the low seven bits are 72 (0x48), which
        // with the high bit set gives 0xC8, and the remaining 200 >> 7 = 1 gives 0x01.
        std::vector<uint8_t> prefix;
    } rows[] = {
        {0, {0x00}},
        {127, {0x7F}},
        {128, {0x80, 0x01}},
        {200, {0xC8, 0x01}}, // 200 = 0b1_1001000
        {16383, {0xFF, 0x7F}},
        {16384, {0x80, 0x80, 0x01}},
        {(1u << 21) - 1, {0xFF, 0xFF, 0x7F}},
        {1u << 21, {0x80, 0x80, 0x80, 0x01}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.count);
        NetBuffer b;
        b.Write(std::string(row.count, 'z'));
        // ASSERT guards the raw pointer reads below, which rely on the buffer holding at least the
        // prefix and the text.
        ASSERT_EQ(b.LengthBytes(), row.prefix.size() + row.count);
        EXPECT_EQ(std::vector<uint8_t>(b.Data(), b.Data() + row.prefix.size()), row.prefix);
        if (row.count) {
            EXPECT_EQ(b.Data()[row.prefix.size()], 'z');
        }
        // Only the prefix is copied, so the count has to decode by itself with no text behind it.
        NetBuffer r = NetBuffer::FromBytes(std::vector<uint8_t>(b.Data(), b.Data() + row.prefix.size()));
        EXPECT_EQ(r.ReadVariableUInt32(), row.count);
    }
}

TEST(NetBufferTest, TextCountPastTheEndReadsAbsentAndStopsFurtherReads)
{
    NetBuffer b;
    // The count promises ten bytes and only three follow. ReadString returns nullopt and uses up
    // the rest, so the three bytes cannot be taken for the next value.
    b.WriteVariableUInt32(10);
    b.Write(std::vector<uint8_t>{'a', 'b', 'c'});
    EXPECT_EQ(b.ReadString(), std::nullopt);
    EXPECT_EQ(b.RemainingBits(), 0u);
    EXPECT_THROW(b.ReadByte(), NetBufferReadError);
}

TEST(NetBufferTest, ReadPastTheEndThrowsAndKeepsPosition)
{
    // Each read here needs at least 8 bits. ReadString belongs in the list because its count
    // cannot be read either, and that throws, unlike a readable count with too little text.
    const std::vector<std::pair<const char*, std::function<void(NetBuffer&)>>> reads = {
        {"ReadByte", [](NetBuffer& b) { b.ReadByte(); }},
        {"ReadUInt16", [](NetBuffer& b) { b.ReadUInt16(); }},
        {"ReadInt32", [](NetBuffer& b) { b.ReadInt32(); }},
        {"ReadUInt32", [](NetBuffer& b) { b.ReadUInt32(); }},
        {"ReadInt64", [](NetBuffer& b) { b.ReadInt64(); }},
        {"ReadUInt64", [](NetBuffer& b) { b.ReadUInt64(); }},
        {"ReadFloat", [](NetBuffer& b) { b.ReadFloat(); }},
        {"ReadString", [](NetBuffer& b) { b.ReadString(); }},
        {"ReadBytes", [](NetBuffer& b) { b.ReadBytes(1); }},
        {"ReadIPEndPoint", [](NetBuffer& b) { b.ReadIPEndPoint(); }},
        {"ReadVariableUInt32", [](NetBuffer& b) { b.ReadVariableUInt32(); }},
    };
    for (const auto& [name, read] : reads) {
        SCOPED_TRACE(name);
        NetBuffer b;
        b.WriteBits(0x7F, 7); // 7 bits: less than any of these needs; 0x7F as a varint byte would continue
        // Uses one of the seven bits, so the position to be kept is 1 and cannot be confused with
        // a reset to 0.
        b.ReadBoolean();
        EXPECT_THROW(read(b), NetBufferReadError);
        EXPECT_EQ(b.Position(), 1u);
    }
    NetBuffer empty;
    EXPECT_THROW(empty.ReadBoolean(), NetBufferReadError);
    try {
        empty.ReadInt32();
    } catch (const NetBufferReadError& e) {
        // The message gives the bits needed, the position and the length, in that order.
        EXPECT_STREQ(e.what(), "Read past the end of the message buffer: 32 bits needed at bit 0 of 0");
    }
}

TEST(NetBufferTest, MalformedVariableIntegerThrows)
{
    // Five groups of seven bits make 35, enough for any 32 bit value, yet the fifth byte here
    // still announces another.
    NetBuffer b = NetBuffer::FromBytes(std::vector<uint8_t>{0x80, 0x80, 0x80, 0x80, 0x80, 0x01});
    EXPECT_THROW(b.ReadVariableUInt32(), NetBufferReadError);
    EXPECT_EQ(b.Position(), 0u);
    // The failed read left the position at 0, so ReadString meets the same bad count. It throws
    // instead of returning absent.
    EXPECT_THROW(b.ReadString(), NetBufferReadError);
}

TEST(NetBufferTest, EndPointInTheBuffersForm)
{
    // One byte for the address length, the address bytes, then the port with its low byte first:
    // 0x1F90 is 8080.
    NetBuffer b = NetBuffer::FromBytes(std::vector<uint8_t>{4, 192, 168, 1, 20, 0x90, 0x1F});
    auto ep = b.ReadIPEndPoint();
    EXPECT_EQ(ep.address, (std::vector<uint8_t>{192, 168, 1, 20}));
    EXPECT_EQ(ep.port, 8080);
    EXPECT_EQ(ep.ToString(), "192.168.1.20:8080");

    // All the bytes for a five byte address and a port are present, so it is the length 5 itself
    // that is refused.
    NetBuffer bad = NetBuffer::FromBytes(std::vector<uint8_t>{5, 1, 2, 3, 4, 5, 0, 0});
    EXPECT_THROW(bad.ReadIPEndPoint(), NetBufferReadError);
    NetBuffer cut = NetBuffer::FromBytes(std::vector<uint8_t>{16, 1, 2, 3});
    EXPECT_THROW(cut.ReadIPEndPoint(), NetBufferReadError);
    // The length byte had been readable, but a failed end point read gives that byte back too.
    EXPECT_EQ(cut.Position(), 0u);
}

TEST(NetBufferTest, LengthPositionAndGrowth)
{
    // The argument is not a length: the buffer starts empty and grows as it is written.
    NetBuffer b(2);
    EXPECT_EQ(b.LengthBits(), 0u);
    for (int i = 0; i < 1000; ++i) b.Write(int32_t(i));
    EXPECT_EQ(b.LengthBytes(), 4000u);
    EXPECT_GE(b.Capacity(), 4000u);

    // Value 999 starts at bit 32 * 999 = 31968, which is byte 3996.
    b.SetPosition(32 * 999);
    EXPECT_EQ(b.PositionInBytes(), 3996u);
    EXPECT_EQ(b.ReadInt32(), 999);
    EXPECT_THROW(b.SetPosition(b.LengthBits() + 1), std::out_of_range);

    // Cutting the length clears the unused bits of the last byte and pulls the position back.
    b.SetLengthBits(12);
    EXPECT_EQ(b.Position(), 12u);
    EXPECT_EQ(b.ToBytes(), (std::vector<uint8_t>{0x00, 0x00}));
    b.SetPosition(0);
    // The position is 0 and the length one byte, so the next write landing in byte 1 shows that
    // writes follow the length and not the position.
    b.SetLengthBytes(1);
    b.Write(uint8_t(0x11));
    // Extending adds zero bits.
    b.SetLengthBytes(5);
    // Byte 4 earlier held 0x01, the low byte of the second number written. It must come back as
    // zero, or extending would bring old data to light.
    EXPECT_EQ(b.ToBytes(), (std::vector<uint8_t>{0x00, 0x11, 0x00, 0x00, 0x00}));

    // Direct byte access.
    b.Data()[2] = 0x7E;
    b.SetPosition(16);
    EXPECT_EQ(b.ReadByte(), 0x7E);

    b.Clear();
    EXPECT_EQ(b.LengthBits(), 0u);
    EXPECT_EQ(b.Position(), 0u);
    b.Write(true);
    b.Write(true);
    // Both bits share the first byte, lowest first: 1 + 2 = 3.
    EXPECT_EQ(b.ToBytes(), (std::vector<uint8_t>{0x03}));
}

// Truncating a message at any bit gives the values before the cut and then an error, never a made-up value.
TEST(NetBufferTest, TruncatedMessageNeverYieldsWrongValues)
{
    NetBuffer full;
    WriteMixed(full);
    const auto bytes = full.ToBytes();
    // The text's count ends at bit 161 and its bytes at bit 209. Cuts from 161 to 208 give an
    // absent text, and cuts from 209 to 216 give the whole text but too few bits for the count of
    // the empty one.
    for (size_t cut = 0; cut < full.LengthBits(); ++cut) {
        SCOPED_TRACE("cut at bit " + std::to_string(cut));
        NetBuffer r = NetBuffer::FromBytes(bytes);
        r.SetLengthBits(cut);
        int reached = 0;
        try {
            EXPECT_TRUE(r.ReadBoolean());
            ++reached;
            EXPECT_EQ(r.ReadByte(), 0xAB);
            ++reached;
            EXPECT_EQ(r.ReadUInt16(), 0x1234);
            ++reached;
            EXPECT_EQ(r.ReadInt32(), -2);
            ++reached;
            EXPECT_EQ(r.ReadInt64(), 0x0102030405060708);
            ++reached;
            EXPECT_EQ(r.ReadFloat(), 1.0f);
            ++reached;
            auto text = r.ReadString();
            // Cut inside the text's bytes: absent, never a shortened text.
            EXPECT_TRUE(!text || *text == kMixedText);
            if (!text) {
                // An absent text has to use up the remainder, so that the ReadString after it
                // throws too.
                EXPECT_EQ(r.RemainingBits(), 0u);
            }
            ++reached;
            r.ReadString();
            ADD_FAILURE() << "whole message read from a truncated buffer";
        } catch (const NetBufferReadError&) {
        }
        EXPECT_LE(reached, 7);
    }
}
