/*
 * A key pair is made first, then WriteBundleFolder writes each bundle while it builds the JSON
 * manifest of digests, and signs the finished text last. The digests, the public key and the
 * signature all pass through Hex, so they come out as lower-case hex. The key sits behind a void
 * pointer in the header, which keeps OpenSSL out of the sources that include it.
 */
#include "tests/support/BundleFolder.h"

#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include <array>
#include <fstream>
#include <stdexcept>
#include <string>

namespace TestSupport {

namespace {
std::string Hex(const unsigned char* data, size_t size)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < size; ++i) {
        // High half first: byte 0xAF gives index 10, then 15, and so "af".
        out.push_back(kHex[data[i] >> 4]);
        out.push_back(kHex[data[i] & 0xF]);
    }
    return out;
}
} // namespace

BundleKeyPair::BundleKeyPair()
{
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
    EVP_PKEY* pkey = nullptr;
    if (!ctx || EVP_PKEY_keygen_init(ctx) != 1 || EVP_PKEY_keygen(ctx, &pkey) != 1)
        throw std::runtime_error("key generation failed");
    EVP_PKEY_CTX_free(ctx);
    key = pkey;
}

BundleKeyPair::~BundleKeyPair()
{
    EVP_PKEY_free(static_cast<EVP_PKEY*>(key));
}

std::string BundleKeyPair::PublicKeyHex() const
{
    std::array<unsigned char, 32> raw{};
    size_t length = raw.size();
    EVP_PKEY_get_raw_public_key(static_cast<EVP_PKEY*>(key), raw.data(), &length);
    return Hex(raw.data(), length);
}

std::string BundleKeyPair::SignHex(const std::string& message) const
{
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    std::array<unsigned char, 64> signature{};
    size_t length = signature.size();
    // Ed25519 hashes inside the signature scheme, so no digest is named here and the message is
    // signed in one call, not in pieces.
    EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, static_cast<EVP_PKEY*>(key));
    EVP_DigestSign(ctx, signature.data(), &length, reinterpret_cast<const unsigned char*>(message.data()),
                   message.size());
    EVP_MD_CTX_free(ctx);
    return Hex(signature.data(), length);
}

std::string Sha256Hex(const std::string& data)
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    EVP_Digest(data.data(), data.size(), digest.data(), &length, EVP_sha256(), nullptr);
    return Hex(digest.data(), length);
}

void WriteBundleFolder(const std::filesystem::path& folder, const std::map<std::string, std::string>& bundles,
                       const BundleKeyPair& key, const BundleFolderOptions& options)
{
    std::filesystem::create_directories(folder);
    nlohmann::json manifest = {{"bundles", nlohmann::json::object()}};
    if (options.version) manifest["version"] = *options.version;
    if (!options.baseUrl.empty()) manifest["baseUrl"] = options.baseUrl;
    // The digests are of the numbers' own text, so each entry looks well formed although no file
    // stands behind it.
    for (size_t i = 0; i < options.extraListed; ++i)
        manifest["bundles"]["extra/" + std::to_string(i)] = Sha256Hex(std::to_string(i));
    for (const auto& [name, bytes] : bundles) {
        manifest["bundles"][name] = Sha256Hex(bytes);
        // A bundle name may hold slashes, and its subfolders must exist before the file is opened.
        std::filesystem::create_directories((folder / name).parent_path());
        // The manifest already holds the digest of the unchanged bytes, so the added "!" makes
        // this one file disagree with it.
        std::ofstream(folder / name, std::ios::binary) << (name == options.tamperedBundle ? bytes + "!" : bytes);
    }
    // The same string is written and signed; dumping the JSON a second time for either could let
    // the two drift apart.
    const std::string text = manifest.dump(2);
    std::ofstream(folder / "AssetBundles.json", std::ios::binary) << text;
    if (options.sign) std::ofstream(folder / "AssetBundles.json.sig") << key.SignHex(text) << "\n";
}

} // namespace TestSupport
