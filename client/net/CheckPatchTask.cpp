/*
 * Chooses between patch bundles and shipped bundles at start-up and loads the chosen set.
 * StartTask launches the Check coroutine, which runs StartManager once, or a second time for the
 * shipped bundles when the server attempt fails. StartManager leaves its outcome in successFlag,
 * and Check reads that flag after the yield. Only success sets progress and isDone, so a failed
 * start keeps anything waiting on the task waiting.
 */
#include "client/net/CheckPatchTask.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "client/net/MasterServer.h"
#include "engine/Application.h"
#include "engine/AssetBundleManager.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "ui/shell/MessageBoxManager.h"

namespace Corvane::Zandrel {

std::string CheckPatchTask::LoadManifestPublicKey()
{
    // A missing file, malformed JSON and a key that is not a string all end in an empty result,
    // which Check takes as a reason to use the shipped bundles.
    try {
        std::ifstream in(std::filesystem::path(Engine::Resources::ContentFolder()) / SettingsFile);
        if (!in) return {};
        const auto j = nlohmann::json::parse(in);
        if (auto it = j.find("manifestPublicKey"); it != j.end() && it->is_string()) return it->get<std::string>();
    } catch (const std::exception&) {
    }
    return {};
}

void CheckPatchTask::StartTask()
{
    StartCoroutine(Check());
}

void CheckPatchTask::Log(const std::string& line) const
{
    if (enableDebug) Engine::Debug::Log(line, this);
}

Engine::Routine CheckPatchTask::StartManager(std::optional<std::string> url, std::string publicKey,
                                             std::optional<int32_t> version)
{
    if (url) {
        Log(fmt::format("Initialize Manager. url={}", *url));
        Engine::AssetBundleManager::SetSourceAssetBundleURL(*url);
    } else {
        Log("Initialize Manager with development mode.");
        Engine::AssetBundleManager::SetDevelopmentAssetBundleServer();
    }
    // The outcome is read after the yield because Initialize runs as a routine; successFlag then
    // describes this attempt and overwrites that of an earlier one.
    co_yield Engine::AssetBundleManager::Initialize(publicKey, version);
    successFlag = Engine::AssetBundleManager::ManifestLoaded();
}

Engine::Routine CheckPatchTask::Check()
{
    std::string local = fmt::format("{}/AssetBundles/", Engine::Application::streamingAssetsPath());
    if (Engine::Application::platform() == Engine::RuntimePlatform::IPhonePlayer) local = "file://" + local;

    auto master = MasterServer::Instance();
    std::shared_ptr<MasterServer::Config> config = master ? master->currentConfig : nullptr;
    // A non-null config implies a non-null master, which the use of cdnUrl below relies on. With
    // currentPatchVersion 100, an offered list of 99 and 100 selects the server, while 99 alone
    // selects the shipped bundles.
    const bool fromServer = Engine::Application::internetReachability() != Engine::NetworkReachability::NotReachable &&
                            config && config->enablePatchServer &&
                            std::find(config->patchVersions.begin(), config->patchVersions.end(),
                                      currentPatchVersion) != config->patchVersions.end();

    if (fromServer) {
        const std::string key = LoadManifestPublicKey();
        if (key.empty()) {
            // Without the key nothing from the server can be trusted.
            Log("No manifest key: patch bundles are not checked.");
            successFlag = false;
        } else {
            // The signed manifest must be the one made for this version at this address.
            co_yield StartManager(fmt::format("{}/{}/v{}/", master->cdnUrl, bundleUri, currentPatchVersion), key,
                                  currentPatchVersion);
        }
        if (!successFlag) {
            if (!Engine::AssetBundleManager::LastError().empty())
                Log("Server AssetBundles refused: " + Engine::AssetBundleManager::LastError());
            Log("Failed to download server AssetBundles, use local instead.");
            Engine::AssetBundleManager::Reset();
            // The shipped bundles are loaded with an empty key and no version, so the values
            // demanded of the server manifest are not passed on here.
            co_yield StartManager(local, "");
        }
    } else {
        co_yield StartManager(local, "");
    }

    if (successFlag) {
        Log("AssetBundle initialized.");
        progress = 1.0f;
        isDone = true;
        co_return;
    }
    Log("Failed to load local AssetBundle.");
    if (auto boxes = MessageBoxManager::Instance()) {
        auto args = std::make_shared<MessageBoxManager::MessageBoxArgs>();
        args->titleText = "数据错误";
        args->messageText = "游戏资源错误\n请重新安装游戏！";
        args->yesText = "确定";
        // The callback captures nothing, so it does not depend on this task still existing when
        // the player answers.
        args->resultCallback = [](MessageBoxResult result) {
            if (result == MessageBoxResult::Yes) Engine::Application::Quit();
        };
        boxes->Open(messageBoxName, args);
    }
}

} // namespace Corvane::Zandrel
