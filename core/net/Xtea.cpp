/*
 * Encrypts and decrypts single 8-byte blocks in place and derives the cipher key from a text. The
 * byte forms load two big-endian words, run the word forms and store the result back. The
 * arithmetic is on uint32_t, so it wraps modulo 2^32, which lets decryption undo each step
 * exactly.
 */
#include "core/net/Xtea.h"

#include <openssl/crypto.h>
#include <openssl/sha.h>

namespace Corvane {

namespace {
constexpr uint32_t Delta = 0x9E3779B9u;

uint32_t LoadBig(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

void StoreBig(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}
} // namespace

Xtea Xtea::FromKeyText(std::string_view keyText)
{
    uint8_t digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(keyText.data()), keyText.size(), digest);
    std::array<uint32_t, 4> key{};
    for (int i = 0; i < 4; ++i) {
        // Little-endian here, unlike LoadBig: bytes 01 02 03 04 become 0x04030201.
        const uint8_t* p = digest + 4 * i;
        key[i] = uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
    }
    // A plain memset on a dying array may be optimised away; this call is not.
    OPENSSL_cleanse(digest, sizeof digest);
    return Xtea(key);
}

void Xtea::EncryptBlock(uint32_t& v0, uint32_t& v1) const
{
    uint32_t a = v0, b = v1, sum = 0;
    for (int i = 0; i < Cycles; ++i) {
        a += (((b << 4) ^ (b >> 5)) + b) ^ (sum + key_[sum & 3]);
        // sum moves between the two halves: the first cycle uses key_[0], then key_[3].
        sum += Delta;
        b += (((a << 4) ^ (a >> 5)) + a) ^ (sum + key_[(sum >> 11) & 3]);
    }
    v0 = a;
    v1 = b;
}

void Xtea::DecryptBlock(uint32_t& v0, uint32_t& v1) const
{
    // Starts from the sum encryption ends with, 32 * Delta = 0xC6EF3720 modulo 2^32, and undoes
    // the halves in reverse order.
    uint32_t a = v0, b = v1, sum = Delta * uint32_t(Cycles);
    for (int i = 0; i < Cycles; ++i) {
        b -= (((a << 4) ^ (a >> 5)) + a) ^ (sum + key_[(sum >> 11) & 3]);
        sum -= Delta;
        a -= (((b << 4) ^ (b >> 5)) + b) ^ (sum + key_[sum & 3]);
    }
    v0 = a;
    v1 = b;
}

void Xtea::EncryptBlock(uint8_t* block) const
{
    uint32_t a = LoadBig(block), b = LoadBig(block + 4);
    EncryptBlock(a, b);
    StoreBig(block, a);
    StoreBig(block + 4, b);
}

void Xtea::DecryptBlock(uint8_t* block) const
{
    uint32_t a = LoadBig(block), b = LoadBig(block + 4);
    DecryptBlock(a, b);
    StoreBig(block, a);
    StoreBig(block + 4, b);
}

} // namespace Corvane
