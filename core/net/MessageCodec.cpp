/*
 * Turns a message buffer into a network frame and back, in place. Encoding compresses, encrypts,
 * then appends a flag byte naming the steps that were applied; decoding reads that byte and undoes
 * them in reverse order. Each step puts its own data where its counterpart looks for it, so the
 * order on both sides must change together. The flags and scratch buffers are members reused from
 * call to call, so one codec must not run two encodes or two decodes at once.
 */
#include "core/net/MessageCodec.h"

#include "core/net/Xtea.h"
#include "engine/Log.h"
#include "engine/NetBuffer.h"

#include <lz4.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <limits>
#include <mutex>
#include <optional>
#include <stdexcept>

namespace Corvane {

namespace {

constexpr const char* SettingsFile = "settings/network.json";
constexpr const char* KeyMember = "publicKey";

// An unset key means the settings have not been read yet; an empty one counts as read.
struct KeyStore {
    std::mutex mutex;
    std::optional<std::string> key;
};

KeyStore& Keys()
{
    static KeyStore store;
    return store;
}

std::optional<std::string> ReadKey(const std::filesystem::path& contentDir)
{
    const auto path = contentDir / SettingsFile;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Engine::Debug::LogError("Network settings not found: " + path.string());
        return std::nullopt;
    }
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next test
    // catches.
    auto json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains(KeyMember) || !json[KeyMember].is_string()) {
        Engine::Debug::LogError("Network settings have no valid \"publicKey\": " + path.string());
        return std::nullopt;
    }
    return json[KeyMember].get<std::string>();
}

std::filesystem::path DefaultContentDir()
{
    // A variable that is set but empty counts as unset.
    if (const char* dir = std::getenv("ZANDREL_CONTENT_DIR"); dir && *dir) return dir;
    return "content";
}

[[noreturn]] void Malformed(const char* what)
{
    throw std::invalid_argument(what);
}

} // namespace

const std::string& MessageCodec::PublicKey()
{
    auto& store = Keys();
    std::lock_guard lock(store.mutex);
    // A failed read stores an empty key, so later calls neither read the file nor log the error
    // again.
    if (!store.key) store.key = ReadKey(DefaultContentDir()).value_or(std::string());
    return *store.key;
}

// Affects codecs built afterwards from the shared key; an existing one keeps its cipher until
// SetEncryptionKey is called on it.
void MessageCodec::SetPublicKey(std::string keyText)
{
    auto& store = Keys();
    std::lock_guard lock(store.mutex);
    store.key = std::move(keyText);
}

bool MessageCodec::LoadPublicKey(const std::filesystem::path& contentDir)
{
    auto key = ReadKey(contentDir);
    // On failure the current key stays in place.
    if (!key) return false;
    SetPublicKey(std::move(*key));
    return true;
}

MessageCodec::MessageCodec(Engine::NetPeer* peer) : MessageCodec(peer, PublicKey()) {}

MessageCodec::MessageCodec(Engine::NetPeer* peer, std::string_view keyText) : netPeer(peer)
{
    SetEncryptionKey(keyText);
}

MessageCodec::~MessageCodec() = default;

void MessageCodec::SetEncryptionKey(std::string_view key)
{
    encryption = std::make_unique<Xtea>(Xtea::FromKeyText(key));
}

// Buffers only grow; the first use allocates at least DataBufferSize, so small messages do not
// cause repeated resizing.
void MessageCodec::EnsureBufferSize(std::vector<uint8_t>& buffer, size_t size)
{
    if (buffer.empty())
        buffer.resize(std::max(size, DataBufferSize));
    else if (buffer.size() < size)
        buffer.resize(size);
}

int MessageCodec::EncodeMessage(Engine::NetBuffer& outgoing)
{
    encodedFlag = ControlFlag::None;
    CompressMessage(outgoing);
    EncryptMessage(outgoing);
    WriteControlFlag(outgoing);
    return int(outgoing.LengthBytes());
}

// Throws std::invalid_argument on a malformed frame, by which time the buffer may already be
// shortened or decrypted.
int MessageCodec::DecodeMessage(Engine::NetBuffer& incoming)
{
    decodedFlag = ControlFlag::None;
    ReadControlFlag(incoming);
    DecryptMessage(incoming);
    DecompressMessage(incoming);
    incoming.SetPosition(0);
    return int(incoming.LengthBytes());
}

void MessageCodec::CompressMessage(Engine::NetBuffer& buffer)
{
    if (!EnableCompression) return;
    const size_t n = buffer.LengthBytes();
    // The uncompressed length travels in 16 bits: larger payloads go as they are.
    if (n == 0 || n > MaxCompressedPayload) return;
    EnsureBufferSize(compressedBuffer, n);
    const int c =
        LZ4_compress_default(reinterpret_cast<const char*>(buffer.Data()),
                             reinterpret_cast<char*>(compressedBuffer.data()), int(n), int(compressedBuffer.size()));
    // The 2 is the length prefix. For 100 bytes, a result of 97 is used (99 in total), while 98
    // saves nothing and the payload stays as it is. LZ4 returns 0 when the output does not fit,
    // which also leaves it alone.
    if (c > 0 && size_t(c) + 2 < n) {
        buffer.Clear();
        buffer.Write(uint16_t(n));
        buffer.Write(compressedBuffer.data(), size_t(c));
        encodedFlag = encodedFlag | ControlFlag::Compression;
    }
}

void MessageCodec::EncryptMessage(Engine::NetBuffer& buffer)
{
    if (!EnableEncryption) return;
    // Taken before padding, since the receiver needs the exact bit length to cut the padding off
    // again.
    const size_t bits = buffer.LengthBits();
    if (bits > std::numeric_limits<uint32_t>::max()) throw std::length_error("Message too long");
    // Rounds up to whole blocks. With XTEA's 8-byte blocks, 13 bytes become 16; the 4-byte bit
    // count (104) and the flag then make a frame of 21 bytes.
    const size_t blocks = (buffer.LengthBytes() + Xtea::BlockSize - 1) / Xtea::BlockSize;
    buffer.SetLengthBytes(blocks * Xtea::BlockSize);
    uint8_t* data = buffer.Data();
    for (size_t i = 0; i < blocks; ++i) encryption->EncryptBlock(data + i * Xtea::BlockSize);
    // Appended after the blocks are encrypted, so DecryptMessage can read it first.
    buffer.Write(uint32_t(bits));
    encodedFlag = encodedFlag | ControlFlag::Encryption;
}

void MessageCodec::WriteControlFlag(Engine::NetBuffer& buffer)
{
    // The flag is always the last whole byte of the frame.
    if (buffer.LengthBits() % 8 != 0) buffer.SetLengthBytes(buffer.LengthBytes());
    buffer.Write(uint8_t(encodedFlag));
}

void MessageCodec::ReadControlFlag(Engine::NetBuffer& buffer)
{
    const size_t m = buffer.LengthBytes();
    if (m < 1) Malformed("Frame too short");
    const uint8_t flag = buffer.Data()[m - 1];
    // A bit outside the two known flags rejects the frame, as there would be no step to undo it.
    if ((flag & ~uint8_t(ControlFlag::Compression | ControlFlag::Encryption)) != 0) Malformed("Unknown frame flags");
    decodedFlag = ControlFlag(flag);
    // Dropping the flag byte leaves the encryption trailer, if present, at the very end for
    // DecryptMessage.
    buffer.SetLengthBytes(m - 1);
}

void MessageCodec::DecryptMessage(Engine::NetBuffer& buffer)
{
    // Follows the frame's flag, not EnableEncryption, so that setting governs sending only.
    if (!HasFlag(decodedFlag, ControlFlag::Encryption)) return;
    const size_t total = buffer.LengthBytes();
    if (total < 4) Malformed("Frame too short");
    const size_t e = total - 4;
    if (e % Xtea::BlockSize != 0) Malformed("Encrypted frame is not a whole number of blocks");
    uint8_t* data = buffer.Data();
    // Low byte first: 68 00 00 00 in hex is 104 bits.
    const uint32_t bits = uint32_t(data[e]) | (uint32_t(data[e + 1]) << 8) | (uint32_t(data[e + 2]) << 16) |
                          (uint32_t(data[e + 3]) << 24);
    // Keeps the declared length within the decrypted blocks: 16 bytes allow at most 128 bits.
    if (bits > e * 8) Malformed("Encrypted frame length out of range");
    for (size_t i = 0; i < e; i += Xtea::BlockSize) encryption->DecryptBlock(data + i);
    // Cuts off the padding and the 4-byte count together.
    buffer.SetLengthBits(bits);
}

void MessageCodec::DecompressMessage(Engine::NetBuffer& buffer)
{
    if (!HasFlag(decodedFlag, ControlFlag::Compression)) return;
    const size_t total = buffer.LengthBytes();
    if (total < 2) Malformed("Frame too short");
    const uint8_t* data = buffer.Data();
    // Low byte first: 2C 01 in hex is 300 bytes.
    const size_t n = size_t(data[0]) | (size_t(data[1]) << 8);
    EnsureBufferSize(decompressedBuffer, n);
    // The output is bounded by the declared length: a block that would produce more fails.
    const int got = LZ4_decompress_safe(reinterpret_cast<const char*>(data + 2),
                                        reinterpret_cast<char*>(decompressedBuffer.data()), int(total - 2), int(n));
    // Output shorter than declared is rejected too, so exactly n bytes of the scratch buffer are
    // fresh when copied.
    if (got < 0 || size_t(got) != n) Malformed("Decompression failed");
    // Cleared only now, because data points into this buffer and is the decompressor's input.
    buffer.Clear();
    buffer.Write(decompressedBuffer.data(), n);
}

} // namespace Corvane
