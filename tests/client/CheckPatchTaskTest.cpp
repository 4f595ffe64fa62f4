// The patch check: signed patch bundles from the content server, else the shipped ones, else the
// data-error box that only quits.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "client/net/CheckPatchTask.h"
#include "client/net/MasterServer.h"
#include "databinding/DataContext.h"
#include "databinding/RelayCommand.h"
#include "engine/Application.h"
#include "engine/AssetBundleManager.h"
#include "tests/support/BundleFolder.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/ui/ShellFixture.h"
#include "ui/shell/MessageBoxManager.h"
#include "ui/shell/MessageBoxViewModel.h"

using namespace Corvane::Zandrel;
using Strings = std::vector<std::string>;

namespace {

// One case for the test below: what the content server and the content folder hold, what the
// client is told of the server, and which bundles and log lines have to come out. With sign false
// there is no signature to fetch, tampered names a bundle whose content fails its hash, and
// shipped says whether the content folder has bundles. The two members with defaults come last so
// that most rows can leave them out.
struct Row {
    const char* name;
    bool internet;
    std::vector<int32_t> versions;
    bool sign;
    std::string tampered;
    bool shipped;
    bool fromServer; // the bundles in use at the end
    Strings logs;    // "{server}" and "{local}" stand for the addresses
    // What the patch manifest is signed for: its version, and its address (empty: the one it is served
    // at; a leading '/': a path on the content server, written "{host}<path>" in the logs).
    int32_t signedVersion = 100;
    std::string signedBase = {};
};

// ShellFixture already brings GoogleTest's Test base, so only the parameter interface is added;
// TestWithParam would bring that base in twice.
class CheckPatch : public ShellFixture, public ::testing::WithParamInterface<Row> {};

TEST_P(CheckPatch, UsesSignedPatchesOrTheShippedBundles)
{
    const Row& row = GetParam();
    // The message boxes, then a content folder of the test's own: its key, its shipped bundles.
    auto box = MakePanel("DataErrorBox", false, true);
    box->AddComponent<Corvane::DataBinding::DataContext>();
    auto screens = MakeManager({box}, {State("Main", ScreenManagerEx::ScreenStateTag::Storable, {})}, "Main");
    auto boxesObject = Engine::GameObject::Create("MessageBoxManager");
    // The object stays inactive until its list is filled, so the manager has the box by the time
    // it is activated.
    boxesObject->SetActive(false);
    auto boxes = boxesObject->AddComponent<MessageBoxManager>();
    boxes->messageBoxList = {box};
    boxesObject->SetActive(true);
    Frames(1);

    TestSupport::TempDir content("content");
    TestSupport::BundleKeyPair key;
    // An ofstream creates no folders, so they are made first. The temporary stream closes at the
    // end of its statement, which writes the key out before anything reads it.
    std::filesystem::create_directories(content.Path() / "settings");
    std::ofstream(content.Path() / "settings/patch.json") << R"({"manifestPublicKey":")" << key.PublicKeyHex() << "\"}";
    // Written with the sign option false: the shipped bundles are expected to load without a
    // signature, unlike the ones from the server.
    if (row.shipped)
        TestSupport::WriteBundleFolder(content.Path() / "StreamingAssets/AssetBundles", {{"base", "shipped"}}, key,
                                       {false, ""});
    Engine::Resources::SetContentFolder(content.Str());

    TestSupport::LoopbackHttpServer server;
    const std::string serverUrl = server.BaseUrl() + "/bundles/v100/";
    TestSupport::TempDir patch("patch");
    TestSupport::BundleFolderOptions options{row.sign, row.tampered};
    options.version = row.signedVersion;
    // Without an address of its own the manifest names the one it is served at. A path such as
    // /bundles/v99/ gets the server's address in front; a complete address is taken as it stands.
    options.baseUrl = row.signedBase.empty()          ? serverUrl
                      : row.signedBase.front() == '/' ? server.BaseUrl() + row.signedBase
                                                      : row.signedBase;
    TestSupport::WriteBundleFolder(patch.Path(), {{"base", "patched"}}, key, options);
    // The files are published under v100, whatever version or address the manifest is signed for.
    // That lets a row offer an older manifest at the newer path. A signature that was not written
    // gets no entry here, and its request ends in a 404.
    for (const auto& file : std::filesystem::directory_iterator(patch.Path())) {
        std::ifstream in(file.path());
        std::stringstream bytes;
        bytes << in.rdbuf();
        server.Set("/bundles/v100/" + file.path().filename().string(), {200, bytes.str()});
    }

    auto master = Engine::GameObject::Create("MasterServer")->AddComponent<MasterServer>();
    master->cdnUrl = server.BaseUrl();
    master->currentConfig->enablePatchServer = true;
    master->currentConfig->patchVersions = row.versions;
    Engine::Application::SetInternetReachability(row.internet
                                                     ? Engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                     : Engine::NetworkReachability::NotReachable);
    auto task = Engine::GameObject::Create("Patch")->AddComponent<CheckPatchTask>();
    task->bundleUri = "bundles";
    task->messageBoxName = "DataErrorBox";
    task->enableDebug = true;
    // Drops the lines of the set-up, so that they are not compared with the task's own.
    logs.clear();

    task->StartTask();
    // The deadline runs on real time because the downloads do, while Step moves the engine on by
    // 0.02 s a turn. The wait ends in one of two ways: the task is done, or the error box is open.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    bool settled = false;
    while (!settled && std::chrono::steady_clock::now() < deadline) {
        Engine::Step(0.02f);
        settled = task->IsDone() || screens->IsPanelOpened("DataErrorBox");
        std::this_thread::yield();
    }
    ASSERT_TRUE(settled);

    const std::string localUrl = content.Str() + "/StreamingAssets/AssetBundles/";
    Strings expected;
    // Copied, because the placeholders are replaced in the line itself. Each is replaced at its
    // first place only, so a line can hold {host} and {server} together but neither of them twice.
    for (std::string line : row.logs) {
        for (auto [key2, value] :
             {std::pair{"{server}", serverUrl}, std::pair{"{local}", localUrl}, std::pair{"{host}", server.BaseUrl()}})
            if (auto at = line.find(key2); at != std::string::npos) line.replace(at, std::string(key2).size(), value);
        expected.push_back(line);
    }
    Strings seen;
    // Keeps the lines that tell the course of the check, chosen by how they begin; other log
    // output does not matter. The order of those kept does.
    for (const auto& line : logs)
        if (line.rfind("Initialize Manager", 0) == 0 || line.rfind("AssetBundle", 0) == 0 ||
            line.rfind("Failed", 0) == 0 || line.rfind("Server AssetBundles refused", 0) == 0)
            seen.push_back(line);
    EXPECT_EQ(seen, expected);

    if (row.shipped || row.fromServer) {
        EXPECT_TRUE(task->IsDone());
        EXPECT_EQ(task->Progress(), 1.0f);
        EXPECT_EQ(Engine::AssetBundleManager::BaseDownloadingURL(), row.fromServer ? serverUrl : localUrl);
        EXPECT_EQ(Engine::AssetBundleManager::Bundle("base"), row.fromServer ? "patched" : "shipped");
    } else {
        auto model = boxes->GetMessageBoxItem("DataErrorBox")->viewModel;
        EXPECT_EQ(model->TitleText(), "数据错误");
        EXPECT_EQ(model->MessageText(), "游戏资源错误\n请重新安装游戏！");
        EXPECT_EQ(model->YesText(), "确定");
        EXPECT_FALSE(Engine::Application::quitRequested());
        model->YesCommand()->Execute();
        EXPECT_TRUE(Engine::Application::quitRequested());
        Frames(10);
        EXPECT_FALSE(task->IsDone()) << "start-up stops here";
    }
    // The manager's address and bundles are static and would otherwise carry over into the next
    // row.
    Engine::AssetBundleManager::Reset();
}

// The patch bundles refused for the reason given, then the shipped ones.
Strings Fallback(const std::string& why)
{
    // The full course of a refusal, in order: the attempt on the server, the reason, the switch,
    // then the local start. The reason may hold placeholders too, since the test expands them in
    // each line.
    return {"Initialize Manager. url={server}", "Server AssetBundles refused: " + why,
            "Failed to download server AssetBundles, use local instead.", "Initialize Manager. url={local}",
            "AssetBundle initialized."};
}
const Strings kLocal = {"Initialize Manager. url={local}", "AssetBundle initialized."};

// The server is tried only with a connection and with 100 among the versions; a list of 99 alone
// goes straight to the shipped bundles. ReplayedOlderManifest has both address and version wrong
// and is refused for the address, so that is compared first; OlderVersionAtThisAddress has only
// the version wrong. In ShippedBundlesFail nothing is left to load, so it ends in the error box.
// The last argument names each test after its row; GoogleTest allows no spaces or punctuation
// there.
INSTANTIATE_TEST_SUITE_P(
    Patches, CheckPatch,
    ::testing::Values(Row{"SignedPatch",
                          true,
                          {99, 100},
                          true,
                          "",
                          true,
                          true,
                          {"Initialize Manager. url={server}", "AssetBundle initialized."}},
                      Row{"WrongHash", true, {100}, true, "base", true, false, Fallback("Bundle base: hash mismatch")},
                      Row{"NoSignature", true, {100}, false, "", true, false, Fallback("Signature: HTTP 404")},
                      // The signed manifest of version 99 replayed under v100's path, and one that names
                      // v100's address but an older version.
                      Row{"ReplayedOlderManifest",
                          true,
                          {99, 100},
                          true,
                          "",
                          true,
                          false,
                          Fallback("The manifest is for {host}/bundles/v99/, not {server}"),
                          99,
                          "/bundles/v99/"},
                      Row{"OlderVersionAtThisAddress",
                          true,
                          {99, 100},
                          true,
                          "",
                          true,
                          false,
                          Fallback("The manifest is for version 99, not 100"),
                          99},
                      Row{"SignedForAnotherAddress",
                          true,
                          {100},
                          true,
                          "",
                          true,
                          false,
                          Fallback("The manifest is for https://elsewhere/v100/, not {server}"),
                          100,
                          "https://elsewhere/v100/"},
                      Row{"VersionMissing", true, {99}, true, "", true, false, kLocal},
                      Row{"NoInternet", false, {100}, true, "", true, false, kLocal},
                      Row{"ShippedBundlesFail",
                          true,
                          {99},
                          true,
                          "",
                          false,
                          false,
                          {"Initialize Manager. url={local}", "Failed to load local AssetBundle."}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
