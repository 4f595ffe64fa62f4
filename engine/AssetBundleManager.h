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
// Ed25519 signature of the manifest's exact bytes as 128 hex digits. Any failure leaves the manifest
// unloaded and says why in LastError(). Bundle names are relative paths of letters, digits, '_',
// '-', '.' and '/' without "..". Main thread only.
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

    static void SetSourceAssetBundleURL(const std::string& url);
    // Selects the development server (DevelopmentServerURL) as the source.
    static void SetDevelopmentAssetBundleServer();
    static void SetDevelopmentServerURL(const std::string& url);
    static const std::string& DevelopmentServerURL();
    static const std::string& BaseDownloadingURL();

    // A routine to yield on (not yet started); see above.
    static std::shared_ptr<IEnumerator> Initialize(const std::string& publicKeyHex = "");
    static bool ManifestLoaded();
    static const std::string& LastError();
    // The bundle's bytes once the manifest is loaded.
    static std::optional<std::string> Bundle(const std::string& name);
    static const std::map<std::string, std::string>& Bundles();

    // Forgets the manifest and the bundles (the source address stays).
    static void Reset();
};

} // namespace Engine
