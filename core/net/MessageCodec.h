#pragma once
// MessageCodec: the frame every network message travels in.
//
// Frame layout, outermost last:
//   [uint16 uncompressed length]  when compressed (least significant byte first)
//   payload                       the LZ4 block of the payload when compressed, else the payload
//   [padding to 8-byte blocks]    when encrypted; everything above is XTEA-encrypted
//   [uint32 bit length]           when encrypted, in clear: the bit length of everything above
//                                 before padding
//   control flag                  one clear byte: Compression (1) | Encryption (2)
//
// The decoder follows the flag of each frame alone and checks the frame's shape before touching it:
// a malformed frame throws std::invalid_argument and leaves the process in a sound state.
// One codec per peer, used from one thread; its work buffers only grow.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class NetBuffer;
class NetPeer;
} // namespace Engine

namespace Corvane {

class Xtea;

class MessageCodec {
public:
    enum class ControlFlag : uint8_t { None = 0, Compression = 1, Encryption = 2 };

    // Minimum size of a newly created work buffer.
    static constexpr size_t DataBufferSize = 4096;
    // The largest payload that can be compressed: its length must fit the 16-bit prefix.
    static constexpr size_t MaxCompressedPayload = 65535;

    // Shared switches for the encoder (the decoder ignores them).
    static inline bool EnableCompression = true;
    static inline bool EnableEncryption = true;

    // The shared key text. It is a deployment setting ("publicKey" in content/settings/network.json)
    // read on first use, from the folder named by ZANDREL_CONTENT_DIR when set, else ./content.
    // It is never logged.
    static const std::string& PublicKey();
    // Provisions the key text explicitly (the runner does so from its --content folder).
    static void SetPublicKey(std::string keyText);
    // Reads the key text from a content folder; false (and an error log) when the setting is missing.
    static bool LoadPublicKey(const std::filesystem::path& contentDir);

    // A codec for the peer, keyed with PublicKey().
    explicit MessageCodec(Engine::NetPeer* netPeer);
    // A codec keyed with the given key text.
    MessageCodec(Engine::NetPeer* netPeer, std::string_view keyText);
    ~MessageCodec();
    MessageCodec(const MessageCodec&) = delete;
    MessageCodec& operator=(const MessageCodec&) = delete;

    void SetEncryptionKey(std::string_view key);

    // Frames the written payload in place; returns the frame's length in bytes.
    int EncodeMessage(Engine::NetBuffer& outgoing);
    // Restores the payload in place and positions the buffer at its start; returns its length in
    // bytes. Throws std::invalid_argument for a malformed frame ("Decompression failed" when the LZ4
    // block does not give the stored length).
    int DecodeMessage(Engine::NetBuffer& incoming);

    ControlFlag DecodedFlag() const { return decodedFlag; }
    ControlFlag EncodedFlag() const { return encodedFlag; }
    Engine::NetPeer* NetPeer() const { return netPeer; }

    // An empty buffer becomes max(size, DataBufferSize) bytes; a shorter one grows to exactly size
    // bytes, keeping its contents; a long enough one is left alone.
    static void EnsureBufferSize(std::vector<uint8_t>& buffer, size_t size);

    // Work buffer sizes (for checks that nothing grows per message).
    size_t CompressedBufferSize() const { return compressedBuffer.size(); }
    size_t DecompressedBufferSize() const { return decompressedBuffer.size(); }

private:
    void CompressMessage(Engine::NetBuffer& buffer);
    void EncryptMessage(Engine::NetBuffer& buffer);
    void WriteControlFlag(Engine::NetBuffer& buffer);
    void ReadControlFlag(Engine::NetBuffer& buffer);
    void DecryptMessage(Engine::NetBuffer& buffer);
    void DecompressMessage(Engine::NetBuffer& buffer);

    std::vector<uint8_t> compressedBuffer;
    std::vector<uint8_t> decompressedBuffer;
    std::unique_ptr<Xtea> encryption;
    Engine::NetPeer* netPeer = nullptr;
    ControlFlag decodedFlag = ControlFlag::None;
    ControlFlag encodedFlag = ControlFlag::None;
};

constexpr MessageCodec::ControlFlag operator|(MessageCodec::ControlFlag a, MessageCodec::ControlFlag b)
{
    return MessageCodec::ControlFlag(uint8_t(a) | uint8_t(b));
}
constexpr bool HasFlag(MessageCodec::ControlFlag value, MessageCodec::ControlFlag flag)
{
    return (uint8_t(value) & uint8_t(flag)) != 0;
}

} // namespace Corvane
