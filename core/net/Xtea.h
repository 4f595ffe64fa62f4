#pragma once
// XTEA block cipher (64-bit blocks, 128-bit key, 32 cycles = 64 Feistel rounds).
// A block is two 32-bit words; the byte forms read each word most significant byte first.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Corvane {

class Xtea {
public:
    static constexpr int Cycles = 32;
    static constexpr size_t BlockSize = 8;

    explicit Xtea(const std::array<uint32_t, 4>& key) : key_(key) {}
    // The key of a key text: the first 16 bytes of the SHA-1 digest of its UTF-8 bytes, read as four
    // words each least significant byte first.
    static Xtea FromKeyText(std::string_view keyText);

    void EncryptBlock(uint32_t& v0, uint32_t& v1) const;
    void DecryptBlock(uint32_t& v0, uint32_t& v1) const;
    // In place on 8 bytes.
    void EncryptBlock(uint8_t* block) const;
    void DecryptBlock(uint8_t* block) const;

    const std::array<uint32_t, 4>& Key() const { return key_; }

private:
    std::array<uint32_t, 4> key_;
};

} // namespace Corvane
