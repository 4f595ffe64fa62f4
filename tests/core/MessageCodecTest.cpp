/*
 * Pins down the frame layout that MessageCodec produces and the XTEA cipher beneath it. Encoding
 * rewrites a NetBuffer in place: the payload may be compressed behind a 16-bit length, then
 * encrypted in 8-byte blocks followed by a 32-bit count of bits, and a flag byte closes the frame,
 * with 1 for compression and 2 for encryption. Decoding starts from that last byte and undoes the
 * steps in reverse. The encoder switches and the loaded key text are static and shared by codecs,
 * so a test that changes the switches has to put them back.
 */
#include "core/net/MessageCodec.h"
#include "core/net/Xtea.h"
#include "engine/Log.h"
#include "engine/NetBuffer.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <lz4.h>

#include <array>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

using Corvane::MessageCodec;
using Corvane::Xtea;
using Engine::NetBuffer;
using Flag = MessageCodec::ControlFlag;

namespace {

// The generator's sequence for a given seed is fixed by the C++ standard, so a seed names the same
// bytes on each platform. Each byte is the low 8 bits of one draw.
std::vector<uint8_t> RandomBytes(size_t n, uint32_t seed)
{
    std::mt19937 rng(seed);
    std::vector<uint8_t> out(n);
    for (auto& b : out) b = uint8_t(rng());
    return out;
}

NetBuffer Payload(const std::vector<uint8_t>& bytes)
{
    return NetBuffer::FromBytes(bytes);
}

// Sets the shared encoder switches for one test.
struct Switches {
    Switches(bool compression, bool encryption)
    {
        MessageCodec::EnableCompression = compression;
        MessageCodec::EnableEncryption = encryption;
    }
    // Sets both switches to true instead of the values found at construction, so two of these
    // objects must not be nested. Being a destructor, it also runs when an ASSERT leaves the test
    // early.
    ~Switches()
    {
        MessageCodec::EnableCompression = true;
        MessageCodec::EnableEncryption = true;
    }
};

// Bytes 80, 0, 0, 0 give 80. Each byte is widened to unsigned before the shift, because a byte of
// 128 or more moved up by 24 would not fit in a signed int. The caller must make sure that at + 3
// is inside the vector.
uint32_t ReadLe32(const std::vector<uint8_t>& b, size_t at)
{
    return uint32_t(b[at]) | (uint32_t(b[at + 1]) << 8) | (uint32_t(b[at + 2]) << 16) | (uint32_t(b[at + 3]) << 24);
}

} // namespace

// Published XTEA test vectors (key and block words read most significant byte first).
TEST(XteaTest, PublishedVectors)
{
    struct Vector {
        std::array<uint32_t, 4> key;
        uint32_t plain[2];
        uint32_t cipher[2];
    };
    const std::array<uint32_t, 4> k1{0x00010203, 0x04050607, 0x08090A0B, 0x0C0D0E0F};
    const std::array<uint32_t, 4> k0{0, 0, 0, 0};
    const Vector vectors[] = {
        {k1, {0x41424344, 0x45464748}, {0x497DF3D0, 0x72612CB5}},
        {k1, {0x41414141, 0x41414141}, {0xE78F2D13, 0x744341D8}},
        {k1, {0x5A5B6E27, 0x8948D77F}, {0x41414141, 0x41414141}},
        {k0, {0x41424344, 0x45464748}, {0xA0390589, 0xF8B8EFA5}},
        {k0, {0x41414141, 0x41414141}, {0xED23375A, 0x821A8C2D}},
        {k0, {0x70E1225D, 0x6E4E7655}, {0x41414141, 0x41414141}},
    };
    for (const auto& v : vectors) {
        Xtea xtea(v.key);
        uint32_t a = v.plain[0], b = v.plain[1];
        // The block is changed in place, so the decryption below starts from the cipher words and
        // must bring back the plain ones.
        xtea.EncryptBlock(a, b);
        EXPECT_EQ(a, v.cipher[0]);
        EXPECT_EQ(b, v.cipher[1]);
        xtea.DecryptBlock(a, b);
        EXPECT_EQ(a, v.plain[0]);
        EXPECT_EQ(b, v.plain[1]);
    }
}

TEST(XteaTest, ByteBlocksReadWordsMostSignificantByteFirst)
{
    Xtea xtea({0x00010203, 0x04050607, 0x08090A0B, 0x0C0D0E0F});
    // The letters are 0x41 to 0x48, so the block reads as the words 0x41424344 and 0x45464748.
    // That is the first published row, and the expected bytes are its cipher words written from
    // the top byte down.
    uint8_t block[8] = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'};
    xtea.EncryptBlock(block);
    const uint8_t expected[8] = {0x49, 0x7D, 0xF3, 0xD0, 0x72, 0x61, 0x2C, 0xB5};
    EXPECT_TRUE(std::equal(block, block + 8, expected));
    xtea.DecryptBlock(block);
    EXPECT_EQ(std::string(block, block + 8), "ABCDEFGH");
}

TEST(XteaTest, KeyTextGivesSha1WordsLeastSignificantByteFirst)
{
    // SHA-1("abc") = a9993e36 4706816a ba3e2571 7850c26c 9cd0d89d
    const auto key = Xtea::FromKeyText("abc").Key();
    // The digest starts with the bytes a9 99 3e 36, and taking the first as the lowest gives
    // 0x363E99A9. The key has four words, so the digest's fifth word is left out.
    EXPECT_EQ(key[0], 0x363E99A9u);
    EXPECT_EQ(key[1], 0x6A810647u);
    EXPECT_EQ(key[2], 0x71253EBAu);
    EXPECT_EQ(key[3], 0x6CC25078u);
}

TEST(MessageCodecTest, IncompressibleTenBytesGoAsTwoEncryptedBlocks)
{
    MessageCodec codec(nullptr, "Secret7");
    const auto payload = RandomBytes(10, 1);
    NetBuffer buffer = Payload(payload);
    // Ten bytes are padded to two 8-byte blocks, then come 4 bytes of bit length and 1 flag byte:
    // 16 + 4 + 1 = 21.
    EXPECT_EQ(codec.EncodeMessage(buffer), 21);
    // Compression is switched on here too, but its flag stays clear because ten random bytes do
    // not get shorter.
    EXPECT_EQ(codec.EncodedFlag(), Flag::Encryption);
    const auto frame = buffer.ToBytes();
    // Stops the test here on a wrong size, since the lines below index up to frame[20].
    ASSERT_EQ(frame.size(), 21u);
    EXPECT_EQ(ReadLe32(frame, 16), 80u);
    EXPECT_EQ(frame[20], 2);

    // The first block holds the payload's first 8 bytes under the key of the key text.
    uint8_t block[8];
    std::copy(frame.begin(), frame.begin() + 8, block);
    // The first block decrypts by itself into payload bytes, so nothing else is mixed into it
    // before encryption.
    Xtea::FromKeyText("Secret7").DecryptBlock(block);
    EXPECT_TRUE(std::equal(block, block + 8, payload.begin()));

    // Decoding replaces the frame in the same buffer. The stored 80 bits cut off the 6 padding
    // bytes, and the position returns to 0 so that reading can start at once.
    EXPECT_EQ(codec.DecodeMessage(buffer), 10);
    EXPECT_EQ(codec.DecodedFlag(), Flag::Encryption);
    EXPECT_EQ(buffer.Position(), 0u);
    EXPECT_EQ(buffer.LengthBits(), 80u);
    EXPECT_EQ(buffer.ToBytes(), payload);
}

TEST(MessageCodecTest, EmptyPayloadIsFiveBytes)
{
    MessageCodec codec(nullptr, "Secret7");
    NetBuffer buffer;
    // No payload means no cipher blocks: what remains is a bit length of 0 in four bytes and the
    // flag byte 2.
    EXPECT_EQ(codec.EncodeMessage(buffer), 5);
    EXPECT_EQ(buffer.ToBytes(), (std::vector<uint8_t>{0, 0, 0, 0, 2}));
    EXPECT_EQ(codec.DecodeMessage(buffer), 0);
    EXPECT_EQ(buffer.LengthBits(), 0u);
}

TEST(MessageCodecTest, ThousandZeroBytesAreCompressedAndRestored)
{
    MessageCodec sender(nullptr, "Secret7");
    MessageCodec receiver(nullptr, "Secret7");
    NetBuffer buffer = Payload(std::vector<uint8_t>(1000, 0));
    const int size = sender.EncodeMessage(buffer);
    EXPECT_EQ(sender.EncodedFlag(), Flag::Compression | Flag::Encryption);
    EXPECT_LT(size, 100);
    EXPECT_EQ(buffer.ToBytes().back(), 3);

    // Without encryption the stored uncompressed length is visible at the start.
    {
        // Limited to the inner braces, so encryption is on again when they close.
        Switches plain(true, false);
        NetBuffer clear = Payload(std::vector<uint8_t>(1000, 0));
        sender.EncodeMessage(clear);
        const auto frame = clear.ToBytes();
        // 1000 is 0x03E8, stored as E8 03: 232 + 3 * 256.
        EXPECT_EQ(frame[0] | (frame[1] << 8), 1000);
        EXPECT_EQ(frame.back(), 1);
    }

    // The sender has encoded another message since this frame was made, so the frame must hold its
    // own bytes and not refer to the sender's work buffers.
    EXPECT_EQ(receiver.DecodeMessage(buffer), 1000);
    EXPECT_EQ(receiver.DecodedFlag(), Flag::Compression | Flag::Encryption);
    EXPECT_EQ(buffer.ToBytes(), std::vector<uint8_t>(1000, 0));
}

TEST(MessageCodecTest, RoundTripBetweenTwoCodecs)
{
    MessageCodec sender(nullptr, "Secret7");
    MessageCodec receiver(nullptr, "Secret7");
    std::string text;
    for (int i = 0; i < 300; ++i) text += "reward gold " + std::to_string(i % 7) + ";";
    // The sizes sit around the 8-byte block, with 7, 8 and 9 bytes, next to an empty payload,
    // random bytes that do not compress and repetitive text that does.
    const std::vector<std::vector<uint8_t>> payloads = {
        {},
        {0x42},
        RandomBytes(7, 2),
        RandomBytes(8, 3),
        RandomBytes(9, 4),
        RandomBytes(1500, 5),
        std::vector<uint8_t>(text.begin(), text.end()),
    };
    for (const auto& p : payloads) {
        NetBuffer buffer = Payload(p);
        sender.EncodeMessage(buffer);
        // Rebuilt from plain bytes, as a receiver would get them, so no bit length or read
        // position leaks across from the sender's buffer.
        NetBuffer incoming = NetBuffer::FromBytes(buffer.ToBytes());
        EXPECT_EQ(receiver.DecodeMessage(incoming), int(p.size()));
        EXPECT_EQ(incoming.ToBytes(), p) << "payload of " << p.size() << " bytes";
    }
}

TEST(MessageCodecTest, BitPackedPayloadKeepsItsBitLength)
{
    MessageCodec codec(nullptr, "Secret7");
    NetBuffer buffer;
    buffer.Write(uint16_t(7));
    buffer.Write(true);
    buffer.Write(false);
    buffer.Write(true);
    // A 16-bit number and three single bits. In whole bytes this is 24 bits, so the receiver can
    // learn the 19 only from the bit length stored in the encrypted frame.
    ASSERT_EQ(buffer.LengthBits(), 19u);
    codec.EncodeMessage(buffer);
    NetBuffer incoming = NetBuffer::FromBytes(buffer.ToBytes());
    codec.DecodeMessage(incoming);
    EXPECT_EQ(incoming.LengthBits(), 19u);
    EXPECT_EQ(incoming.ReadUInt16(), 7);
    EXPECT_TRUE(incoming.ReadBoolean());
    EXPECT_FALSE(incoming.ReadBoolean());
    EXPECT_TRUE(incoming.ReadBoolean());
}

TEST(MessageCodecTest, PlainFrameEndsWithWholeFlagByte)
{
    Switches plain(false, false);
    MessageCodec codec(nullptr, "Secret7");
    NetBuffer buffer;
    buffer.Write(uint8_t(0xAB));
    buffer.Write(true); // 9 bits
    // The 9 bits are filled up to 2 bytes before the flag byte is added. A frame without
    // encryption stores no bit length, so decoding reports 2 whole bytes, not 9 bits.
    EXPECT_EQ(codec.EncodeMessage(buffer), 3);
    EXPECT_EQ(buffer.LengthBits(), 24u);
    EXPECT_EQ(buffer.ToBytes(), (std::vector<uint8_t>{0xAB, 0x01, 0x00}));
    NetBuffer incoming = NetBuffer::FromBytes(buffer.ToBytes());
    EXPECT_EQ(codec.DecodeMessage(incoming), 2);
    EXPECT_EQ(incoming.ReadByte(), 0xAB);
    EXPECT_TRUE(incoming.ReadBoolean());
}

TEST(MessageCodecTest, LastByteZeroOnlyRemovesIt)
{
    MessageCodec codec(nullptr, "Secret7");
    NetBuffer buffer = Payload({1, 2, 3, 0});
    // Encryption has not been switched off in this test, yet the 0 at the end decides: decoding
    // follows the frame's flag byte and not the encoder switches.
    EXPECT_EQ(codec.DecodeMessage(buffer), 3);
    EXPECT_EQ(codec.DecodedFlag(), Flag::None);
    EXPECT_EQ(buffer.ToBytes(), (std::vector<uint8_t>{1, 2, 3}));
}

TEST(MessageCodecTest, DifferentKeysCannotReadEachOther)
{
    MessageCodec sender(nullptr, "Secret7");
    MessageCodec stranger(nullptr, "Other77");
    MessageCodec friendCodec(nullptr, "Secret7");
    const std::vector<std::vector<uint8_t>> payloads = {RandomBytes(24, 9), std::vector<uint8_t>(500, 'x')};
    for (const auto& p : payloads) {
        NetBuffer buffer = Payload(p);
        sender.EncodeMessage(buffer);
        const auto frame = buffer.ToBytes();
        NetBuffer wrong = NetBuffer::FromBytes(frame);
        // A wrong key may give different bytes or a frame that cannot be unpacked, and both
        // outcomes pass. An exception of another type would fail the test.
        try {
            stranger.DecodeMessage(wrong);
            EXPECT_NE(wrong.ToBytes(), p);
        } catch (const std::invalid_argument&) {
        }
        NetBuffer right = NetBuffer::FromBytes(frame);
        friendCodec.DecodeMessage(right);
        EXPECT_EQ(right.ToBytes(), p);
    }
}

TEST(MessageCodecTest, ShortLz4BlockFailsDecompression)
{
    Switches plain(true, false);
    MessageCodec codec(nullptr, "Secret7");
    struct Case {
        int declared;
        int actual;
    };
    // The block gives 999 bytes where 1000 are declared, and 1000 where 999 are.
    for (const Case c : {Case{1000, 999}, Case{999, 1000}}) {
        const std::vector<char> zeros(size_t(c.actual), 0);
        std::vector<char> block(size_t(LZ4_compressBound(c.actual)));
        const int size = LZ4_compress_default(zeros.data(), block.data(), c.actual, int(block.size()));
        ASSERT_GT(size, 0);
        NetBuffer frame;
        // Builds the frame by hand: the declared length, the LZ4 block, then flag 1 for
        // compression without encryption. The encoder would not produce such a mismatch itself.
        frame.Write(uint16_t(c.declared));
        frame.Write(reinterpret_cast<const uint8_t*>(block.data()), size_t(size));
        frame.Write(uint8_t(1));
        try {
            codec.DecodeMessage(frame);
            ADD_FAILURE() << "decoded a block of " << c.actual << " bytes declared as " << c.declared;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "Decompression failed");
        }
    }
}

TEST(MessageCodecTest, MalformedFramesAreRefused)
{
    MessageCodec codec(nullptr, "Secret7");
    // Read the frames from their end. In the fifth, flag 2 is preceded by a bit length of 65,
    // while the one block before it holds 64 bits.
    const std::vector<std::vector<uint8_t>> frames = {
        {},                                       // no flag byte
        {2},                                      // encrypted, no bit length
        {0, 0, 0, 2},                             // encrypted, bit length cut short
        {1, 2, 3, 0, 0, 0, 0, 2},                 // encrypted part not whole blocks
        {0, 0, 0, 0, 0, 0, 0, 0, 65, 0, 0, 0, 2}, // bit length beyond the blocks
        {7, 0x80},                                // unknown flag bit
        {5, 1},                                   // compressed, no length prefix
        {0xFF, 0xFF, 0x00, 1},                    // compressed, block does not give 65535 bytes
    };
    for (const auto& f : frames) {
        NetBuffer buffer = NetBuffer::FromBytes(f);
        EXPECT_THROW(codec.DecodeMessage(buffer), std::invalid_argument) << "frame of " << f.size() << " bytes";
    }
    // The codec still works afterwards.
    NetBuffer ok = Payload({9, 8, 7});
    // A refused frame must leave no state behind that disturbs the next message on the same codec.
    codec.EncodeMessage(ok);
    codec.DecodeMessage(ok);
    EXPECT_EQ(ok.ToBytes(), (std::vector<uint8_t>{9, 8, 7}));
}

TEST(MessageCodecTest, PayloadTooLongForLengthPrefixGoesUncompressed)
{
    MessageCodec codec(nullptr, "Secret7");
    // 65535 is the largest length the 16-bit prefix can hold. From 65536 on, compression is
    // skipped even though zeros would shrink well.
    for (size_t n : {size_t(65535), size_t(65536), size_t(70000)}) {
        NetBuffer buffer = Payload(std::vector<uint8_t>(n, 0));
        codec.EncodeMessage(buffer);
        EXPECT_EQ(codec.EncodedFlag(), n < 65536 ? (Flag::Compression | Flag::Encryption) : Flag::Encryption) << n;
        EXPECT_EQ(codec.DecodeMessage(buffer), int(n));
        EXPECT_EQ(buffer.ToBytes(), std::vector<uint8_t>(n, 0));
    }
}

TEST(MessageCodecTest, WorkBuffersGrowOnlyToLargestMessage)
{
    std::vector<uint8_t> buffer;
    MessageCodec::EnsureBufferSize(buffer, 10);
    // A first request below 4096 is raised to 4096. Growth beyond that goes to the exact size
    // asked for, 5000 here, and keeps the contents.
    EXPECT_EQ(buffer.size(), 4096u);
    buffer[0] = 7;
    MessageCodec::EnsureBufferSize(buffer, 100);
    EXPECT_EQ(buffer.size(), 4096u);
    MessageCodec::EnsureBufferSize(buffer, 5000);
    EXPECT_EQ(buffer.size(), 5000u);
    EXPECT_EQ(buffer[0], 7);
    std::vector<uint8_t> big;
    MessageCodec::EnsureBufferSize(big, 9000);
    EXPECT_EQ(big.size(), 9000u);

    MessageCodec codec(nullptr, "Secret7");
    for (int i = 0; i < 20; ++i) {
        NetBuffer message = Payload(std::vector<uint8_t>(size_t(6000 - i * 100), uint8_t(i)));
        codec.EncodeMessage(message);
        codec.DecodeMessage(message);
    }
    // The messages shrink from 6000 to 4100 bytes, so the first one sets the size. 6000 is also
    // less than LZ4's worst-case bound for that input, so the bound is not what gets reserved.
    EXPECT_EQ(codec.CompressedBufferSize(), 6000u);
    EXPECT_EQ(codec.DecompressedBufferSize(), 6000u);
}

TEST(MessageCodecTest, KeyTextComesFromContentAndIsNeverLogged)
{
    // Created before the load, so that lines logged while the key is read are searched as well.
    Engine::LogCapture capture;
    ASSERT_TRUE(MessageCodec::LoadPublicKey(TestSupport::ContentDir()));
    const std::string key = MessageCodec::PublicKey();
    EXPECT_EQ(key.size(), 7u);

    // Without a key argument the codec takes the loaded key text, which is why a codec given that
    // text explicitly can read its frames.
    MessageCodec fromSetting(nullptr);
    MessageCodec explicitKey(nullptr, key);
    NetBuffer buffer = Payload(RandomBytes(40, 11));
    const auto payload = buffer.ToBytes();
    fromSetting.EncodeMessage(buffer);
    explicitKey.DecodeMessage(buffer);
    EXPECT_EQ(buffer.ToBytes(), payload);
    for (const auto& line : capture.Messages()) EXPECT_EQ(line.find(key), std::string::npos) << line;

    TestSupport::TempDir empty;
    EXPECT_FALSE(MessageCodec::LoadPublicKey(empty.Path()));
    EXPECT_EQ(MessageCodec::PublicKey(), key); // a failed load keeps the key in use
    for (const auto& line : capture.Messages()) EXPECT_EQ(line.find(key), std::string::npos) << line;
}
