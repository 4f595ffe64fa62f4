#pragma once
// AssetBundleLoader: where downloaded asset bundles come from. A load names a bundle and an asset
// and gives a request that finishes later with a text file, or with nothing; no request at all
// means the bundle is not there.
//
// The default loader reads a bundle as the folder "AssetBundles/<bundle>/" in the persistent data
// path, the asset being a file there named after it (".json", ".txt", ".bytes" tried in that order,
// then the bare name); its request finishes in the frame after the load. Without the folder it
// gives no request. Bundle and asset names that would leave the folder (absolute, "..") give none.
#include <memory>
#include <string>

namespace Engine {
class TextAsset;
}

class AssetBundleLoader {
public:
    class Request {
    public:
        virtual ~Request() = default;
        virtual bool IsDone() const = 0;
        // The loaded text file; null while loading or when the bundle lacks the asset.
        virtual std::shared_ptr<Engine::TextAsset> Asset() const = 0;
    };

    virtual ~AssetBundleLoader() = default;
    virtual std::shared_ptr<Request> LoadAssetAsync(const std::string& bundleName, const std::string& assetName) = 0;

    // The installed loader (the folder loader unless another was set).
    static AssetBundleLoader& Current();
    // Installs a loader; null puts the folder loader back.
    static void SetCurrent(std::shared_ptr<AssetBundleLoader> loader);
};

class FolderAssetBundleLoader : public AssetBundleLoader {
public:
    static constexpr const char* FolderName = "AssetBundles";
    std::shared_ptr<Request> LoadAssetAsync(const std::string& bundleName, const std::string& assetName) override;
};
