/*
 * Loads the listed tables one after another in a coroutine. Preload waits for LoadItem to finish
 * with an item before it moves progress, and LoadItem ends early through ReportFailure when a step
 * fails, so one bad item does not stop the rest.
 */
#include "client/startup/DataPreloadTask.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "gamedata/tables/AssetBundleLoader.h"
#include "gamedata/tables/DataManager.h"
#include "gamedata/tables/TableTypeRegistry.h"
#include "ui/shell/MessageBoxManager.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <memory>

void DataPreloadTask::StartTask()
{
    StartCoroutine(Preload());
}

Engine::Routine DataPreloadTask::Preload()
{
    const size_t count = dataList.size();
    for (size_t i = 0; i < count; ++i) {
        co_yield LoadItem(dataList[i]);
        // With four items this gives 0, 0.25, 0.5 and 0.75; the 1 is set after the loop. An empty
        // list skips the division and is done at once.
        progress = static_cast<float>(i) / static_cast<float>(count);
        co_yield nullptr;
    }
    progress = 1.0f;
    done = true;
}

// The item is taken by value, so the coroutine keeps its own copy across the frames it waits.
Engine::Routine DataPreloadTask::LoadItem(DataItem item)
{
    const std::string assetPath = std::string(DataManager::BaseDirectory) + "/" + item.path;
    const DataManager::TableType* type = TableTypeRegistry::Find(item.typeName);
    if (!type) {
        ReportFailure(item);
        co_return;
    }
    // The path was joined with a "/", so rfind always finds one. Only the bundle part is lowered;
    // the asset name keeps its case.
    const auto slash = assetPath.rfind('/');
    std::string bundleName = assetPath.substr(0, slash);
    std::transform(bundleName.begin(), bundleName.end(), bundleName.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::string assetName = assetPath.substr(slash + 1);

    // Stays null if the call throws, so an exception and an empty result share the check below.
    std::shared_ptr<AssetBundleLoader::Request> request;
    try {
        request = AssetBundleLoader::Current().LoadAssetAsync(bundleName, assetName);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(e.what(), this);
    }
    if (!request) {
        ReportFailure(item);
        co_return;
    }
    while (!request->IsDone()) co_yield nullptr;
    const auto asset = request->Asset();
    if (!asset) {
        ReportFailure(item);
        co_return;
    }
    try {
        DataManager::Instance().PreLoad(item.path, *type, *asset);
    } catch (const std::exception& e) {
        // The cache keeps what it had; the start-up goes on.
        Engine::Debug::LogError(e.what(), this);
        ReportFailure(item);
    }
}

void DataPreloadTask::ReportFailure(const DataItem& item)
{
    Engine::Debug::LogError("Failed to load data " + item.path, this);
    const auto boxes = MessageBoxManager::Instance();
    // With no message box manager the failure is only logged.
    if (!boxes) return;
    auto args = std::make_shared<MessageBoxManager::MessageBoxArgs>();
    args->titleText = FailureTitle;
    args->messageText = FailureMessage;
    args->yesText = FailureConfirm;
    // The callback captures a copy of the name, not this, so it does not depend on the task still
    // existing when the player answers.
    const std::string boxName = messageBoxName;
    args->resultCallback = [boxName](MessageBoxResult result) {
        if (result == MessageBoxResult::Yes) Engine::Application::Quit();
        if (const auto manager = MessageBoxManager::Instance()) manager->Close(boxName, false);
    };
    boxes->Open(messageBoxName, args);
}
