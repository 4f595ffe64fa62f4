#pragma once
// Cipher and keyed hash of the save files.
//
// The key and the IV are derived once, with PBKDF2-HMAC-SHA1 (1000 rounds), from the texts of the
// save settings ("settings/save.json" in the content folder). The body of a save file is the JSON
// text encrypted with AES-CBC and PKCS7 padding (or the plain UTF-8 text when encryption is off);
// the tail is the HMAC-SHA1 of the body keyed with the AES key.
//
// The settings are fixed for the life of the game: other values make every existing save fail its
// check. They are never logged.
//
// Thread-safe: key, IV and the prepared hash key are set once; each call works on contexts of its
// own, so the main thread and the save worker may use one service at the same time.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Zandrel {

struct EncryptionSettings {
    std::string password;
    std::string passwordSalt;
    std::string ivPassword;
    std::string ivSalt;
    std::string uidSalt;  // kept with the others; nothing reads it
    int32_t keySize = 32; // 16, 24 or 32 (AES-128/192/256)
    int32_t ivSize = 16;  // the AES block
    bool useEncryption = true;

    static constexpr const char* SettingsFile = "settings/save.json";
    // Reads SettingsFile of a content folder. Missing file, malformed JSON or a missing or mistyped
    // member: an error naming the file (never a value) and nullopt.
    static std::optional<EncryptionSettings> Load(const std::filesystem::path& contentDir);
};

// AES-CBC with PKCS7 padding under one key and IV.
class AesCbcCipher {
public:
    // key: 16, 24 or 32 bytes; iv: 16 bytes. Otherwise std::invalid_argument.
    AesCbcCipher(std::span<const uint8_t> key, std::span<const uint8_t> iv);
    ~AesCbcCipher();
    AesCbcCipher(const AesCbcCipher&) = delete;
    AesCbcCipher& operator=(const AesCbcCipher&) = delete;

    std::vector<uint8_t> Encrypt(std::span<const uint8_t> plain) const;
    // std::runtime_error when the text is not a whole number of blocks or its padding is wrong.
    std::vector<uint8_t> Decrypt(std::span<const uint8_t> cipherText) const;

private:
    std::vector<uint8_t> Run(std::span<const uint8_t> input, bool encrypt) const;
    std::vector<uint8_t> key_;
    std::array<uint8_t, 16> iv_{};
    const void* cipher_ = nullptr; // the OpenSSL cipher for the key length
};

// HMAC-SHA1 under one key.
class HmacSha1 {
public:
    static constexpr size_t Length = 20;
    explicit HmacSha1(std::span<const uint8_t> key);
    ~HmacSha1();
    HmacSha1(const HmacSha1&) = delete;
    HmacSha1& operator=(const HmacSha1&) = delete;

    std::array<uint8_t, Length> Compute(std::span<const uint8_t> data) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

class EncryptionService {
public:
    // Derives key and IV from the settings and calls Init. std::invalid_argument for a key size
    // other than 16, 24 or 32 or an IV size other than 16.
    explicit EncryptionService(const EncryptionSettings& settings);
    // Key and IV given outright (encryption on).
    EncryptionService(std::span<const uint8_t> key, std::span<const uint8_t> iv, bool useEncryption = true);
    ~EncryptionService();
    EncryptionService(const EncryptionService&) = delete;
    EncryptionService& operator=(const EncryptionService&) = delete;

    // The installed service. When none is installed, one is made from the settings of the content
    // folder (Engine::Application::dataPath()); when that fails, "Can not find EncryptionService
    // instance" is logged and null returned (the next call tries again).
    static std::shared_ptr<EncryptionService> Instance();
    // Installs (or, with null, removes) the service that Instance returns.
    static void SetInstance(std::shared_ptr<EncryptionService> service);

    // Sets the AES key and IV; the hash is keyed with the same key.
    void Init(std::span<const uint8_t> key, std::span<const uint8_t> iv);

    bool UseEncryption() const { return useEncryption_; }
    const AesCbcCipher& Codec() const { return *codec_; }
    const HmacSha1& Hmac() const { return *hmac_; }

    // The body of a save file for a JSON text.
    std::vector<uint8_t> EncodeString(std::string_view content) const;
    // The JSON text of a body (a leading byte-order mark is dropped). std::runtime_error when the
    // body does not decrypt.
    std::string DecodeString(std::span<const uint8_t> data) const;
    std::array<uint8_t, HmacSha1::Length> GetHmac(std::span<const uint8_t> data) const;
    // Whether tag is the HMAC of data; compared in constant time.
    bool VerifyHmac(std::span<const uint8_t> data, std::span<const uint8_t> tag) const;

    static std::vector<uint8_t> EncryptString(std::string_view content, const AesCbcCipher& cipher);
    static std::string DecryptString(std::span<const uint8_t> data, const AesCbcCipher& cipher);

    // PBKDF2-HMAC-SHA1 over the UTF-8 bytes of password and salt, 1000 rounds.
    static std::vector<uint8_t> DeriveBytes(std::string_view password, std::string_view salt, size_t length);

private:
    bool useEncryption_ = true;
    std::unique_ptr<AesCbcCipher> codec_;
    std::unique_ptr<HmacSha1> hmac_;
};

} // namespace Corvane::Zandrel
