#pragma once
// Writes an asset-bundle folder for tests: bundle files, the manifest of their SHA-256 digests and,
// when asked, the manifest's Ed25519 signature made with a key pair of the test's own.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace TestSupport {

class BundleKeyPair {
public:
    BundleKeyPair();
    ~BundleKeyPair();
    BundleKeyPair(const BundleKeyPair&) = delete;
    BundleKeyPair& operator=(const BundleKeyPair&) = delete;
    // 64 hex digits.
    std::string PublicKeyHex() const;
    // 128 hex digits.
    std::string SignHex(const std::string& message) const;

private:
    void* key = nullptr;
};

struct BundleFolderOptions {
    bool sign = true;
    // Bundles whose file is written with other bytes than the manifest's digest says.
    std::string tamperedBundle;
    // What the manifest says it is for: "version" and "baseUrl", written when set.
    std::optional<int32_t> version = std::nullopt;
    std::string baseUrl = {};
    // Bundles listed in the manifest without a file (an oversized list).
    size_t extraListed = 0;
};

// Writes folder/<name> for each bundle, folder/AssetBundles.json and (signing) AssetBundles.json.sig.
void WriteBundleFolder(const std::filesystem::path& folder, const std::map<std::string, std::string>& bundles,
                       const BundleKeyPair& key, const BundleFolderOptions& options = {});

std::string Sha256Hex(const std::string& data);

} // namespace TestSupport
