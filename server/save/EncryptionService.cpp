/*
 * Turns the JSON text of a save into file bytes and back, and computes and checks the keyed hash
 * over such bytes. Settings read from the content folder pass through key derivation into one AES
 * cipher and one HMAC object, and the encode, decode and hash calls then work on these two.
 * Decoding does not look at the hash: checking a tag is a separate call for the caller to make.
 * The process-wide service sits in a slot behind a mutex and is made on first request.
 */
#include "server/save/EncryptionService.h"

#include "engine/Application.h"
#include "engine/JsonInteger.h"
#include "engine/Log.h"

#include <nlohmann/json.hpp>
#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/params.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <mutex>
#include <stdexcept>

namespace Corvane::Zandrel {

namespace {

// Part of the file format in effect: another count derives another key and IV, and existing saves
// no longer match.
constexpr int DeriveIterations = 1000;

// The mutex and the slot are function-local statics, built at the first call, so Instance also
// works during the static initialisation of other source files.
std::mutex& InstanceMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Touch the slot only while holding InstanceMutex.
std::shared_ptr<EncryptionService>& InstanceSlot()
{
    static std::shared_ptr<EncryptionService> slot;
    return slot;
}

// Takes the length in bytes, so 32 gives AES-256. Null means an unsupported length; the service's
// constructor uses that as its test of keySize.
const EVP_CIPHER* CipherForKey(size_t keyLength)
{
    switch (keyLength) {
    case 16:
        return EVP_aes_128_cbc();
    case 24:
        return EVP_aes_192_cbc();
    case 32:
        return EVP_aes_256_cbc();
    default:
        return nullptr;
    }
}

// A view without a copy: the text must outlive the span.
std::span<const uint8_t> Bytes(std::string_view text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

} // namespace

// ---- settings ----

std::optional<EncryptionSettings> EncryptionSettings::Load(const std::filesystem::path& contentDir)
{
    const auto path = contentDir / SettingsFile;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Engine::Debug::LogError("Save settings not found: " + path.string());
        return std::nullopt;
    }
    // With exceptions turned off, malformed JSON gives a discarded value, which the next test
    // catches together with arrays and bare values.
    const auto json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Engine::Debug::LogError("Save settings are not a JSON object: " + path.string());
        return std::nullopt;
    }
    EncryptionSettings s;
    // Cleared by each bad member while reading goes on, so one run logs all the faults before
    // nullopt is returned.
    bool ok = true;
    auto text = [&](const char* name, std::string& out) {
        const auto it = json.find(name);
        if (it == json.end() || !it->is_string()) {
            Engine::Debug::LogError(std::string("Save settings have no text \"") + name + "\": " + path.string());
            ok = false;
            return;
        }
        out = it->get<std::string>();
    };
    // A JSON exception from ReadInteger is swallowed on purpose: control then reaches the same
    // error as for a missing member.
    auto integer = [&](const char* name, int32_t& out) {
        const auto it = json.find(name);
        try {
            if (it != json.end()) {
                out = Engine::ReadInteger<int32_t>(*it, name);
                return;
            }
        } catch (const nlohmann::json::exception&) {
        }
        Engine::Debug::LogError(std::string("Save settings have no number \"") + name + "\": " + path.string());
        ok = false;
    };
    text("password", s.password);
    text("passwordSalt", s.passwordSalt);
    text("ivPassword", s.ivPassword);
    text("ivSalt", s.ivSalt);
    // Optional: absent leaves it empty, but a value that is not text still fails the load.
    if (json.contains("uidSalt")) text("uidSalt", s.uidSalt);
    integer("keySize", s.keySize);
    integer("ivSize", s.ivSize);
    // When absent, the default (encryption on) stays.
    if (const auto it = json.find("useEncryption"); it != json.end()) {
        if (it->is_boolean())
            s.useEncryption = it->get<bool>();
        else {
            Engine::Debug::LogError("Save settings: \"useEncryption\" is not true or false: " + path.string());
            ok = false;
        }
    }
    if (!ok) return std::nullopt;
    return s;
}

// ---- AES-CBC ----

AesCbcCipher::AesCbcCipher(std::span<const uint8_t> key, std::span<const uint8_t> iv)
{
    cipher_ = CipherForKey(key.size());
    if (!cipher_) throw std::invalid_argument("AES key must be 16, 24 or 32 bytes");
    if (iv.size() != iv_.size()) throw std::invalid_argument("AES IV must be 16 bytes");
    key_.assign(key.begin(), key.end());
    std::copy(iv.begin(), iv.end(), iv_.begin());
}

AesCbcCipher::~AesCbcCipher()
{
    // Wipes the key before the vector gives its memory back; a plain fill could be optimised away
    // here.
    OPENSSL_cleanse(key_.data(), key_.size());
}

std::vector<uint8_t> AesCbcCipher::Encrypt(std::span<const uint8_t> plain) const
{
    return Run(plain, true);
}

std::vector<uint8_t> AesCbcCipher::Decrypt(std::span<const uint8_t> cipherText) const
{
    // PKCS7 always adds padding, so even an empty text encrypts to 16 bytes and an empty input can
    // not be a valid body.
    if (cipherText.empty() || cipherText.size() % 16 != 0)
        throw std::runtime_error("Cipher text is not a whole number of AES blocks");
    return Run(cipherText, false);
}

std::vector<uint8_t> AesCbcCipher::Run(std::span<const uint8_t> input, bool encrypt) const
{
    // OpenSSL counts in int; the margin of 32 keeps the output, with its extra block, within int
    // as well.
    if (input.size() > static_cast<size_t>(INT_MAX - 32)) throw std::runtime_error("Data too large to encrypt");
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx) throw std::runtime_error("Can not create a cipher context");
    const auto* cipher = static_cast<const EVP_CIPHER*>(cipher_);
    if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, key_.data(), iv_.data(), encrypt ? 1 : 0) != 1)
        throw std::runtime_error("Can not set up the cipher");
    EVP_CIPHER_CTX_set_padding(ctx.get(), 1); // PKCS7
    // Padding adds 1 to 16 bytes. For 20 bytes of plain text the buffer has 36: the update writes
    // 16, the final call 16 more, and the resize below leaves 32.
    std::vector<uint8_t> out(input.size() + 16);
    int written = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) != 1)
        throw std::runtime_error(encrypt ? "Encryption failed" : "Decryption failed");
    int last = 0;
    // When decrypting, the last block is held back until here to check its padding. Wrong data can
    // pass by chance, so success does not prove the text intact; VerifyHmac is the test for that.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1)
        throw std::runtime_error(encrypt ? "Encryption failed" : "Decryption failed: bad padding");
    out.resize(static_cast<size_t>(written) + static_cast<size_t>(last));
    return out;
}

// ---- HMAC-SHA1 ----

struct HmacSha1::Impl {
    EVP_MAC* mac = nullptr;
    EVP_MAC_CTX* keyed = nullptr; // initialised with the key; each Compute works on a copy
    // Both calls accept null, so this also cleans up when the HmacSha1 constructor throws halfway.
    ~Impl()
    {
        EVP_MAC_CTX_free(keyed);
        EVP_MAC_free(mac);
    }
};

HmacSha1::HmacSha1(std::span<const uint8_t> key) : impl_(std::make_unique<Impl>())
{
    impl_->mac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
    if (!impl_->mac) throw std::runtime_error("HMAC is not available");
    impl_->keyed = EVP_MAC_CTX_new(impl_->mac);
    if (!impl_->keyed) throw std::runtime_error("Can not create an HMAC context");
    char digest[] = "SHA1";
    // The parameter only points at digest, which must live until EVP_MAC_init has run. Length 0
    // means the text ends at its terminator.
    OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0), OSSL_PARAM_END};
    // EVP_MAC_init takes a null key as "no key given", and an empty span may have a null pointer.
    // This byte supplies a valid address; with length 0 it is not read.
    static const uint8_t emptyKey = 0;
    const uint8_t* k = key.empty() ? &emptyKey : key.data();
    if (EVP_MAC_init(impl_->keyed, k, key.size(), params) != 1) throw std::runtime_error("Can not key the HMAC");
}

// Defined here because Impl is incomplete in the header and unique_ptr needs the full type to
// delete it.
HmacSha1::~HmacSha1() = default;

std::array<uint8_t, HmacSha1::Length> HmacSha1::Compute(std::span<const uint8_t> data) const
{
    // Finishing a hash uses up its context, so the keyed one is copied and stays ready for the
    // next call.
    std::unique_ptr<EVP_MAC_CTX, decltype(&EVP_MAC_CTX_free)> ctx(EVP_MAC_CTX_dup(impl_->keyed), EVP_MAC_CTX_free);
    if (!ctx) throw std::runtime_error("Can not copy the HMAC context");
    if (!data.empty() && EVP_MAC_update(ctx.get(), data.data(), data.size()) != 1)
        throw std::runtime_error("HMAC update failed");
    std::array<uint8_t, Length> tag{};
    size_t length = 0;
    if (EVP_MAC_final(ctx.get(), tag.data(), &length, tag.size()) != 1 || length != Length)
        throw std::runtime_error("HMAC final failed");
    return tag;
}

// ---- the service ----

EncryptionService::EncryptionService(const EncryptionSettings& settings) : useEncryption_(settings.useEncryption)
{
    // A negative keySize becomes 0, which is refused. Both sizes are checked before DeriveBytes
    // allocates buffers of that length.
    if (!CipherForKey(static_cast<size_t>(std::max(settings.keySize, 0))))
        throw std::invalid_argument("Save settings: keySize must be 16, 24 or 32");
    if (settings.ivSize != 16) throw std::invalid_argument("Save settings: ivSize must be 16");
    auto key = DeriveBytes(settings.password, settings.passwordSalt, static_cast<size_t>(settings.keySize));
    auto iv = DeriveBytes(settings.ivPassword, settings.ivSalt, static_cast<size_t>(settings.ivSize));
    Init(key, iv);
    // Init has copied both into the cipher and the hash, so the local copies can be wiped.
    OPENSSL_cleanse(key.data(), key.size());
    OPENSSL_cleanse(iv.data(), iv.size());
}

EncryptionService::EncryptionService(std::span<const uint8_t> key, std::span<const uint8_t> iv, bool useEncryption)
    : useEncryption_(useEncryption)
{
    Init(key, iv);
}

EncryptionService::~EncryptionService() = default;

std::shared_ptr<EncryptionService> EncryptionService::Instance()
{
    // Held through the creation too, so two threads asking at once can not make two services.
    std::lock_guard lock(InstanceMutex());
    auto& slot = InstanceSlot();
    if (!slot) {
        // The constructor throws on bad sizes; here that becomes a logged error and the slot stays
        // empty.
        try {
            if (auto settings = EncryptionSettings::Load(Engine::Application::dataPath()))
                slot = std::make_shared<EncryptionService>(*settings);
        } catch (const std::exception& e) {
            Engine::Debug::LogError(e.what());
        }
        if (!slot) Engine::Debug::LogError("Can not find EncryptionService instance");
    }
    return slot;
}

// Holders of the previous service keep it alive and go on using it; only later calls of Instance
// see the new one.
void EncryptionService::SetInstance(std::shared_ptr<EncryptionService> service)
{
    std::lock_guard lock(InstanceMutex());
    InstanceSlot() = std::move(service);
}

// Replaces both objects, so references from Codec() and Hmac() become invalid and no other thread
// may be using the service. The cipher comes first because it refuses a wrong key length before
// anything has changed.
void EncryptionService::Init(std::span<const uint8_t> key, std::span<const uint8_t> iv)
{
    codec_ = std::make_unique<AesCbcCipher>(key, iv);
    hmac_ = std::make_unique<HmacSha1>(key);
}

std::vector<uint8_t> EncryptionService::EncodeString(std::string_view content) const
{
    // The bytes carry no sign of which form they have: DecodeString must run with the same
    // setting.
    if (!useEncryption_) return {content.begin(), content.end()};
    return EncryptString(content, *codec_);
}

std::string EncryptionService::DecodeString(std::span<const uint8_t> data) const
{
    std::string text;
    if (!useEncryption_)
        text.assign(data.begin(), data.end());
    else
        text = DecryptString(data, *codec_);
    // The casts matter where char is signed: 0xEF would otherwise compare as -17 and never match.
    if (text.size() >= 3 && static_cast<uint8_t>(text[0]) == 0xEF && static_cast<uint8_t>(text[1]) == 0xBB &&
        static_cast<uint8_t>(text[2]) == 0xBF)
        text.erase(0, 3);
    return text;
}

std::array<uint8_t, HmacSha1::Length> EncryptionService::GetHmac(std::span<const uint8_t> data) const
{
    return hmac_->Compute(data);
}

bool EncryptionService::VerifyHmac(std::span<const uint8_t> data, std::span<const uint8_t> tag) const
{
    // The comparison reads 20 bytes from tag, so any other length must be turned away first.
    if (tag.size() != HmacSha1::Length) return false;
    const auto expected = GetHmac(data);
    return CRYPTO_memcmp(expected.data(), tag.data(), expected.size()) == 0;
}

std::vector<uint8_t> EncryptionService::EncryptString(std::string_view content, const AesCbcCipher& cipher)
{
    return cipher.Encrypt(Bytes(content));
}

std::string EncryptionService::DecryptString(std::span<const uint8_t> data, const AesCbcCipher& cipher)
{
    const auto plain = cipher.Decrypt(data);
    return {plain.begin(), plain.end()};
}

// The same inputs always give the same bytes, which is what lets a later run read an earlier save.
std::vector<uint8_t> EncryptionService::DeriveBytes(std::string_view password, std::string_view salt, size_t length)
{
    std::vector<uint8_t> out(length);
    if (length == 0) return out;
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                          DeriveIterations, EVP_sha1(), static_cast<int>(length), out.data()) != 1)
        throw std::runtime_error("Key derivation failed");
    return out;
}

} // namespace Corvane::Zandrel
