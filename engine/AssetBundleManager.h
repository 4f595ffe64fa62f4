#pragma once
// AssetBundleManager: where the game's asset bundles come from, standing in for an engine's bundle
// loader. A source is a folder (a path, "file://..." or an http(s) address, ending in '/') that
// holds the manifest "AssetBundles.json" ({"bundles": {"<name>": "<SHA-256 hex>", ...}}) and one
// file per bundle under its name.
//
//   AssetBundleManager::SetSourceAssetBundleURL(url);
//   co_yield AssetBundleManager::Initialize(publicKeyHex);   // runs over the following frames
//   if (AssetBundleManager::ManifestLoaded()) ... AssetBundleManager::Bundle("ui");
//
// Initialize fetches the manifest and every bundle it lists; the manifest counts as loaded only
// when every bundle's SHA-256 matches. With a public key (an Ed25519 key as 64 hex digits) the
// manifest must also carry a valid signature: the file "AssetBundles.json.sig" holding the 64-byte
// Ed25519 signature of the manifest's exact bytes as 128 hex digits. A signed manifest also names
// what it was signed for, so that it can not be served elsewhere or replayed for another version:
// "baseUrl", which must be the source address exactly, and "version" (a whole number), which must
// be the version the caller expects when it names one:
//   {"version": 100, "baseUrl": "https://cdn.example/bundles/v100/", "bundles": {...}}
// A manifest lists at most MaxBundles bundles (checked before any bundle is fetched). Any failure
// leaves the manifest unloaded and says why in LastError(). Bundle names are relative paths of
// letters, digits, '_', '-', '.' and '/' without "..". Main thread only.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Engine {

class IEnumerator;

class AssetBundleManager {
public:
    static constexpr const char* ManifestName = "AssetBundles.json";
    static constexpr const char* SignatureName = "AssetBundles.json.sig";
    static constexpr size_t MaxBundles = 256;

    static void SetSourceAssetBundleURL(const std::string& url);
    // Selects the development server (DevelopmentServerURL) as the source.
    static void SetDevelopmentAssetBundleServer();
    static void SetDevelopmentServerURL(const std::string& url);
    static const std::string& DevelopmentServerURL();
    static const std::string& BaseDownloadingURL();

    // A routine to yield on (not yet started); see above. `version`: the version a signed manifest
    // must name.
    static std::shared_ptr<IEnumerator> Initialize(const std::string& publicKeyHex = "",
                                                   std::optional<int32_t> version = std::nullopt);
    // Whether a manifest may name a bundle so (see above).
    static bool IsBundleName(const std::string& name);
    static bool ManifestLoaded();
    static const std::string& LastError();
    // The bundle's bytes once the manifest is loaded.
    static std::optional<std::string> Bundle(const std::string& name);
    static const std::map<std::string, std::string>& Bundles();

    // Forgets the manifest and the bundles (the source address stays).
    static void Reset();
};

} // namespace Engine
