#include "gamedata/tables/AssetBundleLoader.h"

#include "engine/Application.h"
#include "engine/Resources.h"
#include "engine/Time.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

std::shared_ptr<AssetBundleLoader>& Installed()
{
    static std::shared_ptr<AssetBundleLoader> loader;
    return loader;
}

// A relative path that stays inside its folder.
bool StaysInside(const std::filesystem::path& p)
{
    if (p.empty() || p.is_absolute() || p.has_root_name()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

class FolderRequest : public AssetBundleLoader::Request {
public:
    explicit FolderRequest(std::shared_ptr<Engine::TextAsset> asset)
        : asset_(std::move(asset)), startFrame_(Engine::Time::frameCount())
    {
    }
    bool IsDone() const override { return Engine::Time::frameCount() > startFrame_; }
    std::shared_ptr<Engine::TextAsset> Asset() const override { return IsDone() ? asset_ : nullptr; }

private:
    std::shared_ptr<Engine::TextAsset> asset_;
    int32_t startFrame_ = 0;
};

std::shared_ptr<Engine::TextAsset> ReadAsset(const std::filesystem::path& folder, const std::string& assetName)
{
    for (const char* extension : {".json", ".txt", ".bytes", ""}) {
        const auto file = folder / (assetName + extension);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        std::ifstream in(file, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.bad()) return std::make_shared<Engine::TextAsset>(assetName, std::move(bytes));
    }
    return nullptr;
}

} // namespace

AssetBundleLoader& AssetBundleLoader::Current()
{
    auto& loader = Installed();
    if (!loader) loader = std::make_shared<FolderAssetBundleLoader>();
    return *loader;
}

void AssetBundleLoader::SetCurrent(std::shared_ptr<AssetBundleLoader> loader)
{
    Installed() = std::move(loader);
}

std::shared_ptr<AssetBundleLoader::Request> FolderAssetBundleLoader::LoadAssetAsync(const std::string& bundleName,
                                                                                    const std::string& assetName)
{
    const std::filesystem::path bundle(bundleName);
    const std::filesystem::path asset(assetName);
    if (!StaysInside(bundle) || !StaysInside(asset) || asset.has_parent_path()) return nullptr;
    const std::string root = Engine::Application::persistentDataPath();
    if (root.empty()) return nullptr;
    const auto folder = std::filesystem::path(root) / FolderName / bundle;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return nullptr;
    return std::make_shared<FolderRequest>(ReadAsset(folder, assetName));
}
