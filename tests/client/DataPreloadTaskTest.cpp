// The data preload step: tables from asset bundles into the data manager's cache, with the failure
// box for every item that cannot be preloaded.
#include "client/startup/DataPreloadTask.h"
#include "databinding/DataContext.h"
#include "databinding/RelayCommand.h"
#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "gamedata/tables/AssetBundleLoader.h"
#include "gamedata/tables/DataManager.h"
#include "gamedata/tables/KPIContainer.h"
#include "gamedata/tables/LevelDataContainer.h"
#include "gamedata/tables/LuckSpinContainer.h"
#include "gamedata/tables/NameContainer.h"
#include "gamedata/tables/TableTypeRegistry.h"
#include "tests/ui/ShellFixture.h"
#include "ui/shell/MessageBoxManager.h"
#include "ui/shell/MessageBoxViewModel.h"

#include <filesystem>
#include <fstream>
#include <map>

namespace {

using Corvane::Zandrel::KPIContainer;
using Corvane::Zandrel::LevelDataContainer;
using Corvane::Zandrel::LuckSpinContainer;
using Corvane::Zandrel::NameContainer;
using Item = DataPreloadTask::DataItem;

// Bundles in memory: "<bundle>/<asset>" -> text; a bundle absent from `bundles` gives no request.
class MemoryBundles : public AssetBundleLoader {
public:
    // A request that is finished as soon as it exists. Its asset stays null when the bundle holds
    // no such file, which is a different failure from getting no request at all.
    struct Done : Request {
        std::shared_ptr<Engine::TextAsset> asset;
        bool IsDone() const override { return true; }
        std::shared_ptr<Engine::TextAsset> Asset() const override { return asset; }
    };
    std::shared_ptr<Request> LoadAssetAsync(const std::string& bundle, const std::string& asset) override
    {
        // Recorded before the bundle check, so requests that are turned down also appear in the
        // list.
        asked.push_back(bundle + "/" + asset);
        // Only the key counts here: a bundle entered with the value false would still be found.
        if (!bundles.count(bundle)) return nullptr;
        auto request = std::make_shared<Done>();
        const auto found = files.find(bundle + "/" + asset);
        if (found != files.end())
            request->asset = std::make_shared<Engine::TextAsset>(
                asset, std::vector<uint8_t>(found->second.begin(), found->second.end()));
        return request;
    }
    std::map<std::string, std::string> files;
    std::map<std::string, bool> bundles;
    std::vector<std::string> asked;
};

// Reads the whole table as raw bytes. A file that cannot be opened gives an empty string and no
// error at this point, so a wrong path only shows up in the test that uses the text.
std::string ShippedTable(const std::string& path)
{
    std::ifstream in(TestSupport::ContentDir() / "Resources" / "Data" / (path + ".json"), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class DataPreloadTaskTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        Engine::PlayerPrefs::SetStorageFolder("");
        // The data manager is one instance shared by all tests, so tables cached by an earlier
        // test would otherwise satisfy reads here. The resource loader is reset for the same
        // reason: one test below installs a loader that finds nothing.
        DataManager::Instance().Clear();
        DataManager::Instance().SetResourceLoader({});
        AssetBundleLoader::SetCurrent(bundles);
        // The failure box under a screen manager, and the message box manager.
        auto home = MakePanel("Home");
        box = MakePanel("DataErrorBox", false, true);
        box->AddComponent<Corvane::DataBinding::DataContext>();
        screens = MakeManager({home, box}, {State("Main", ScreenManagerEx::ScreenStateTag::Storable, {home})}, "Main");
        auto go = Engine::GameObject::Create("MessageBoxManager");
        // The object stays inactive while the component is added and its list filled, so that the
        // manager already knows the box when it becomes active.
        go->SetActive(false);
        boxes = go->AddComponent<MessageBoxManager>();
        boxes->messageBoxList = {box};
        go->SetActive(true);
        Engine::Step(0.1f);
    }
    void TearDown() override
    {
        // The current loader is also shared between tests, so this fixture's bundles must not stay
        // installed after it.
        AssetBundleLoader::SetCurrent(nullptr);
        DataManager::Instance().Clear();
        ShellFixture::TearDown();
    }

    Engine::Ref<DataPreloadTask> MakeTask(std::vector<Item> items)
    {
        auto task = Engine::GameObject::Create("Preload")->AddComponent<DataPreloadTask>();
        task->messageBoxName = "DataErrorBox";
        task->dataList = std::move(items);
        return task;
    }
    // Runs the task to its end (bounded), answering every box with `answer`; the progress values
    // seen, without repeats.
    std::vector<float> Run(const Engine::Ref<DataPreloadTask>& task, MessageBoxResult answer = MessageBoxResult::Cancel)
    {
        // The first entry is the progress before the start, which is why a full run of four items
        // gives five values.
        std::vector<float> seen{task->Progress()};
        task->StartTask();
        // At most 100 frames of 0.1 seconds. A task that hangs leaves the loop unfinished, and the
        // IsDone check that follows each Run in the tests reports it.
        for (int frame = 0; frame < 100 && !task->IsDone(); ++frame) {
            // The box is answered and checked to be closed within the same pass, before the next
            // frame. An open box in a later pass therefore belongs to a new failure, and
            // boxesShown counts one per failed item.
            if (screens->IsPanelOpened("DataErrorBox")) {
                ++boxesShown;
                const auto model = boxes->GetMessageBoxItem("DataErrorBox")->viewModel;
                EXPECT_EQ(model->TitleText(), DataPreloadTask::FailureTitle);
                EXPECT_EQ(model->MessageText(), DataPreloadTask::FailureMessage);
                EXPECT_EQ(model->YesText(), DataPreloadTask::FailureConfirm);
                // Yes goes through the command of the view model, as a button would. Any other
                // answer closes the box by name through the manager.
                if (answer == MessageBoxResult::Yes)
                    model->YesCommand()->Execute();
                else
                    boxes->Close("DataErrorBox", true);
                EXPECT_FALSE(screens->IsPanelOpened("DataErrorBox"));
            }
            Engine::Step(0.1f);
            if (seen.back() != task->Progress()) seen.push_back(task->Progress());
        }
        return seen;
    }
    // Compares whole lines, so a longer line that merely contains the text is not counted.
    int Count(const std::string& line) const { return static_cast<int>(std::count(logs.begin(), logs.end(), line)); }

    // SetUp installs this same object as the loader, so a test may add bundles and files
    // afterwards, as long as it does so before running the task.
    std::shared_ptr<MemoryBundles> bundles = std::make_shared<MemoryBundles>();
    Engine::Ref<Engine::GameObject> box;
    Engine::Ref<ScreenManagerEx> screens;
    Engine::Ref<MessageBoxManager> boxes;
    // Adds up over all runs of one test; Run does not reset it.
    int boxesShown = 0;
};

TEST_F(DataPreloadTaskTest, FourItemsReportTheirShareThenOne)
{
    // Type names are given both short and with their namespace, since the task has to accept
    // either form.
    const std::vector<std::pair<std::string, std::string>> tables{{"Common/LevelData", "LevelDataContainer"},
                                                                  {"Common/KPIConfig", "Corvane.Zandrel.KPIContainer"},
                                                                  {"Common/LuckSpinData", "LuckSpinContainer"},
                                                                  {"Client/Name", "NameContainer"}};
    std::vector<Item> items;
    for (const auto& [path, type] : tables) {
        // The path is split at its first slash and only the folder is lowercased:
        // "Common/LevelData" becomes bundle "data/common" and asset "LevelData", stored under
        // "data/common/LevelData".
        const std::string folder = path.substr(0, path.find('/'));
        std::string bundle = "data/" + folder;
        std::transform(bundle.begin(), bundle.end(), bundle.begin(), ::tolower);
        bundles->bundles[bundle] = true;
        bundles->files[bundle + "/" + path.substr(path.find('/') + 1)] = ShippedTable(path);
        items.push_back({path, type});
    }
    auto task = MakeTask(items);
    EXPECT_FALSE(task->IsDone());
    // Comparing floats exactly works here because quarters have exact binary values. With three
    // items the shares would need a tolerance.
    EXPECT_EQ(Run(task), (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_TRUE(task->IsDone());
    // Each asset is asked for once and in list order.
    EXPECT_EQ(bundles->asked, (std::vector<std::string>{"data/common/LevelData", "data/common/KPIConfig",
                                                        "data/common/LuckSpinData", "data/client/Name"}));
    EXPECT_EQ(boxesShown, 0);
    // Later reads take the preloaded tables without the resource files.
    DataManager::Instance().SetResourceLoader([](const std::string&) { return nullptr; });
    // The loader now returns null for every path, so a table can only come from the cache.
    EXPECT_TRUE(DataManager::Instance().Load<LevelDataContainer>("Common/LevelData"));
    EXPECT_TRUE(DataManager::Instance().Load<NameContainer>("Client/Name"));

    // An empty list is done at once with progress 1.
    auto none = MakeTask({});
    none->StartTask();
    EXPECT_TRUE(none->IsDone());
    EXPECT_FLOAT_EQ(none->Progress(), 1.0f);
}

TEST_F(DataPreloadTaskTest, FailuresAreReportedAndTheNextItemFollows)
{
    auto& data = DataManager::Instance();
    // These reads fill the cache before the task runs. The pointers are kept because the checks at
    // the end go by identity: the same pointer means the entry was kept, a different one that it
    // was replaced.
    const auto fromResources = data.Load<KPIContainer>("Common/KPIConfig");
    const auto levelsFromResources = data.Load<LevelDataContainer>("Common/LevelData");
    ASSERT_TRUE(fromResources);
    bundles->bundles["data/common"] = true;
    bundles->files["data/common/KPIConfig"] = "{\"KPIConfigs\": [ not json";
    bundles->files["data/common/LevelData"] = ShippedTable("Common/LevelData");
    // Four kinds of failure come before the one good item, so the good one is reached only if the
    // task goes on after every closed box.
    auto task = MakeTask({{"Missing/Table", "KPIContainer"},            // no such bundle
                          {"Common/KPIConfig", "KPIContainer"},         // malformed text
                          {"Common/Absent", "KPIContainer"},            // bundle without the asset
                          {"Common/LevelData", "NoSuchContainer"},      // unknown type
                          {"Common/LevelData", "LevelDataContainer"}}); // good
    Run(task);
    EXPECT_TRUE(task->IsDone());
    // Progress counts items dealt with, not items loaded: one success out of five still ends at 1.
    EXPECT_FLOAT_EQ(task->Progress(), 1.0f);
    EXPECT_EQ(boxesShown, 4);
    for (const char* path : {"Missing/Table", "Common/KPIConfig", "Common/Absent"})
        EXPECT_EQ(Count(std::string("Failed to load data ") + path), 1) << path;
    // Two items share this path. One line means that only the unknown type failed; two would mean
    // that the good item failed as well.
    EXPECT_EQ(Count("Failed to load data Common/LevelData"), 1);
    EXPECT_FALSE(Engine::Application::quitRequested());
    // The malformed one left the cache alone; the good one replaced its entry.
    EXPECT_EQ(data.Load<KPIContainer>("Common/KPIConfig"), fromResources);
    const auto preloaded = data.Load<LevelDataContainer>("Common/LevelData");
    ASSERT_TRUE(preloaded);
    EXPECT_NE(preloaded, levelsFromResources);
    // Logged because the earlier read had already cached this table.
    EXPECT_EQ(Count("Replace data Common/LevelData"), 1);
}

TEST_F(DataPreloadTaskTest, YesOnTheBoxQuits)
{
    // No bundle was entered, so the loader gives no request and the single item fails, which
    // brings up the box.
    auto task = MakeTask({{"Common/LevelData", "LevelDataContainer"}});
    Run(task, MessageBoxResult::Yes);
    EXPECT_EQ(boxesShown, 1);
    EXPECT_TRUE(Engine::Application::quitRequested());
    EXPECT_TRUE(task->IsDone());
}

TEST_F(DataPreloadTaskTest, FolderBundlesInThePersistentDataPath)
{
    // With no loader installed the task reads from folders under the persistent data path, which
    // is why that path is set before the run.
    AssetBundleLoader::SetCurrent(nullptr);
    TestSupport::TempDir save;
    Engine::Application::SetPersistentDataPath(save.Path().string());
    const auto folder = save.Path() / FolderAssetBundleLoader::FolderName / "data" / "common";
    std::filesystem::create_directories(folder);
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the task reads it.
    std::ofstream(folder / "LevelData.json", std::ios::binary) << ShippedTable("Common/LevelData");

    auto task = MakeTask({{"Common/LevelData", "LevelDataContainer"}, {"Client/Name", "NameContainer"}});
    Run(task);
    EXPECT_TRUE(task->IsDone());
    EXPECT_EQ(boxesShown, 1); // no "data/client" folder
    EXPECT_EQ(Count("Failed to load data Client/Name"), 1);
    EXPECT_TRUE(DataManager::Instance().IsCached("Common/LevelData"));

    // Names that would leave the folder give no request.
    FolderAssetBundleLoader loader;
    EXPECT_FALSE(loader.LoadAssetAsync("data/../../etc", "LevelData"));
    EXPECT_FALSE(loader.LoadAssetAsync("/data/common", "LevelData"));
    // Joined together, these two would name the file written above, and the "data" folder exists.
    // It is the slash in the asset name that is refused.
    EXPECT_FALSE(loader.LoadAssetAsync("data", "common/LevelData"));
    const auto request = loader.LoadAssetAsync("data/common", "LevelData");
    ASSERT_TRUE(request);
    EXPECT_FALSE(request->IsDone()); // finishes in the next frame
    Engine::Step(0.1f);
    ASSERT_TRUE(request->IsDone());
    ASSERT_TRUE(request->Asset());
    // The asset carries the name that was asked for, without the ".json" of the file.
    EXPECT_EQ(request->Asset()->name(), "LevelData");
}

TEST_F(DataPreloadTaskTest, RegistryNamesEveryTableContainer)
{
    // Compares addresses: the registry has to return the very type object that Of gives, not an
    // equal one.
    EXPECT_EQ(TableTypeRegistry::Find("LevelDataContainer"), &DataManager::TableType::Of<LevelDataContainer>());
    EXPECT_EQ(TableTypeRegistry::Find("Corvane.Zandrel.LevelDataContainer"),
              &DataManager::TableType::Of<LevelDataContainer>());
    EXPECT_EQ(TableTypeRegistry::Find("TranslationKeyContainer")->Name(), "Corvane.Zandrel.TranslationKeyContainer");
    // Only the bare class name or the full name matches. A partly qualified name or one without
    // "Container" finds nothing, and the result is null, not an error.
    for (const char* unknown : {"", "Zandrel.LevelDataContainer", "LevelData", "std.string"})
        EXPECT_EQ(TableTypeRegistry::Find(unknown), nullptr) << unknown;
    // Has to be changed along with the registry whenever a table container is added or removed.
    EXPECT_EQ(TableTypeRegistry::All().size(), 26u);
}

} // namespace
