/*
 * Tests how queued operations are started by the engine loop and how their completion reaches
 * waiting routines. The fixture replaces the loader with one that hands out hand-finished requests
 * and keeps them by path. A test queues a load, calls Engine::Step so that it starts, sets done on
 * the stored request and steps again to let a waiting routine resume. The map holds a request only
 * once the loader has been called, so that first step has to come before any lookup. One test
 * switches back to the default loader and reads real files from a temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "core/tasks/AsyncController.h"
#include "core/tasks/ResourceLoadOperation.h"
#include "core/tasks/WaitAllOperation.h"
#include "engine/EngineLoop.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "tests/support/TestSupport.h"

namespace {

using Load = AsyncController::ResourceLoadOperation;
using WaitAll = AsyncController::WaitAllOperation;

// Stands for a loadable type in the fixture's loader, but the default loader has no support for
// it, which the resources test relies on.
struct Text {
    std::string value;
};
// The fixture's loader gives this type no asset, so its load can finish and still yield null.
struct Atlas {};

// A load that the test finishes by hand.
class FakeRequest : public Load::Request {
public:
    explicit FakeRequest(std::type_index type) : type(type) {}
    bool IsDone() const override { return done; }
    // The asset is held back until done is set, so the loader can prepare it at once while the
    // test still sees null from an unfinished request.
    std::shared_ptr<void> Asset() const override { return done ? asset : nullptr; }
    std::type_index AssetType() const override { return type; }
    std::type_index type;
    bool done = false;
    std::shared_ptr<void> asset;
};

class AsyncControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::EngineLoop::Reset();
        // The loader is static state and this lambda captures the fixture, so TearDown has to
        // remove it before the fixture is destroyed.
        Load::SetLoader([this](const std::string& path, std::type_index type) {
            auto request = std::make_shared<FakeRequest>(type);
            // Any other type, and the path "Missing", keep a null asset: such a request can be
            // done without having a result.
            if (type == std::type_index(typeid(Text)) && path != "Missing")
                request->asset = std::make_shared<Text>(Text{"text of " + path});
            requests[path] = request;
            return request;
        });
    }
    void TearDown() override
    {
        Load::SetLoader(nullptr);
        Engine::EngineLoop::Reset();
    }
    std::map<std::string, std::shared_ptr<FakeRequest>> requests;
};

// The operation is taken by value so that the coroutine frame shares ownership while suspended.
// The flag is a raw pointer, so the caller's bool must outlive the routine.
Engine::Routine WaitFor(std::shared_ptr<AsyncController::BaseOperation> op, bool* done)
{
    co_yield op;
    *done = true;
}

TEST_F(AsyncControllerTest, LoadStartsInTheNextFrameAndIsDoneWhenTheRequestIs)
{
    auto controller = AsyncController::Instance();
    controller->enableDebug = true;
    auto load = Load::Of<Text>("Data/Levels");
    controller->Add(load);
    EXPECT_FALSE(load->Started());
    bool resumed = false;
    Engine::Routines::Start(WaitFor(load, &resumed));

    Engine::LogCapture log;
    Engine::Step(0.1f);
    // Stops the test here if the load has not started, because the map lookup below would then
    // insert a null request and dereference it.
    ASSERT_TRUE(load->Started());
    EXPECT_TRUE(controller->InProgress().empty()); // dropped after its first update
    // The controller reports the load as done once it has started it, while IsDone keeps following
    // the request. Leaving the controller's list therefore doesn't mean that the asset is there.
    EXPECT_TRUE(log.Contains("(ResourceLoadOperation assetPath=\"Data/Levels\") is done"));
    EXPECT_FALSE(load->IsDone());
    EXPECT_EQ(load->GetAsset<Text>(), nullptr);
    // A further frame with an unfinished request shows that the routine really waits and doesn't
    // just resume one frame late.
    Engine::Step(0.1f);
    EXPECT_FALSE(resumed);

    requests["Data/Levels"]->done = true;
    Engine::Step(0.1f);
    EXPECT_TRUE(resumed);
    ASSERT_TRUE(load->GetAsset<Text>());
    EXPECT_EQ(load->GetAsset<Text>()->value, "text of Data/Levels");
    EXPECT_EQ(load->GetAsset<Atlas>(), nullptr); // another type
}

TEST_F(AsyncControllerTest, MissingAssetsAndMissingLoaderGiveNull)
{
    auto missing = Load::Of<Text>("Missing");
    auto atlas = Load::Of<Atlas>("Data/Atlas");
    AsyncController::Instance()->AddRange({missing, atlas});
    Engine::Step(0.1f);
    requests["Missing"]->done = true;
    requests["Data/Atlas"]->done = true;
    // IsDone follows the request directly, so no second step is needed after setting the flags.
    EXPECT_TRUE(missing->IsDone());
    EXPECT_EQ(missing->GetAsset<Text>(), nullptr);
    EXPECT_EQ(atlas->GetAsset<Atlas>(), nullptr);
}

TEST_F(AsyncControllerTest, DefaultLoaderReadsTheEngineResources)
{
    TestSupport::TempDir dir("zandrel-async");
    std::filesystem::create_directories(dir.Path() / "Resources/Data");
    std::ofstream(dir.Path() / "Resources/Data/Levels.json") << "{\"levels\":[]}";
    std::ofstream(dir.Path() / "Resources/Data/Icons.spriteatlas.json") << R"(["gold"])";
    // The content folder is a global setting, so the old value is kept for the last line to put
    // back.
    const std::string previous = Engine::Resources::ContentFolder();
    Engine::Resources::SetContentFolder(dir.Str());
    // Null selects the default loader in place of the one that SetUp installed.
    Load::SetLoader(nullptr);

    auto text = Load::Of<Engine::TextAsset>("Data/Levels");
    auto atlas = Load::Of<Engine::SpriteAtlas>("Data/Icons");
    auto missing = Load::Of<Engine::TextAsset>("Data/Nope");
    auto otherType = Load::Of<Text>("Data/Levels");
    auto escape = Load::Of<Engine::TextAsset>("../outside");
    AsyncController::Instance()->AddRange({text, atlas, missing, otherType, escape});
    Engine::LogCapture log;
    Engine::Step(0.1f); // started
    // An unsupported type is finished as soon as it is started, with a logged message and a null
    // asset, so it is left out of the polling below.
    EXPECT_TRUE(otherType->IsDone());
    EXPECT_TRUE(log.Contains("Can not load Data/Levels as "));
    bool allDone = false;
    // Real loads may need several frames, so this polls for at most five and then lets the
    // assertion fail instead of looping forever.
    for (int i = 0; i < 5 && !allDone; ++i) {
        Engine::Step(0.1f);
        allDone = text->IsDone() && atlas->IsDone() && missing->IsDone() && escape->IsDone();
    }
    ASSERT_TRUE(allDone);
    ASSERT_TRUE(text->GetAsset<Engine::TextAsset>());
    EXPECT_EQ(text->GetAsset<Engine::TextAsset>()->text(), "{\"levels\":[]}");
    EXPECT_EQ(text->GetAsset<Engine::SpriteAtlas>(), nullptr);
    ASSERT_TRUE(atlas->GetAsset<Engine::SpriteAtlas>());
    EXPECT_TRUE(atlas->GetAsset<Engine::SpriteAtlas>()->Contains("gold"));
    EXPECT_EQ(missing->GetAsset<Engine::TextAsset>(), nullptr);
    EXPECT_EQ(escape->GetAsset<Engine::TextAsset>(), nullptr);
    EXPECT_EQ(otherType->GetAsset<Text>(), nullptr);
    Engine::Resources::SetContentFolder(previous);
}

TEST_F(AsyncControllerTest, WaitAllIsDoneWhenEveryOperationIs)
{
    auto a = Load::Of<Text>("A");
    auto b = Load::Of<Text>("B");
    auto all = std::make_shared<WaitAll>(std::vector<AsyncController::OperationPtr>{a, b});
    EXPECT_EQ(all->ToString(), "(WaitAllOperation operationCount=2)");
    // With no operations there is nothing to wait for, so an empty group is done at once, without
    // being added to the controller.
    EXPECT_TRUE(WaitAll({}).IsDone());
    EXPECT_FALSE(all->IsDone());
    auto controller = AsyncController::Instance();
    controller->AddRange({a, b, all});
    bool resumed = false;
    Engine::Routines::Start(WaitFor(all, &resumed));
    Engine::Step(0.1f);
    // The group also leaves the controller's list after one update, although neither load is
    // finished. Waiting on it depends on IsDone alone.
    EXPECT_TRUE(controller->InProgress().empty());
    requests["A"]->done = true;
    Engine::Step(0.1f);
    // One of two is done here, so the routine must stay suspended until B follows.
    EXPECT_FALSE(resumed);
    requests["B"]->done = true;
    Engine::Step(0.1f);
    EXPECT_TRUE(resumed);
}

TEST_F(AsyncControllerTest, InstanceCreatesItsOwnSurvivingObject)
{
    // The controller's object is created on the first Instance call, so nothing may be found
    // before it.
    EXPECT_FALSE(Engine::GameObject::Find("AsyncController"));
    auto controller = AsyncController::Instance();
    ASSERT_TRUE(controller);
    EXPECT_EQ(AsyncController::Instance(), controller);
    auto go = Engine::GameObject::Find("AsyncController");
    ASSERT_TRUE(go);
    EXPECT_EQ(go->GetComponent<AsyncController>(), controller);
    EXPECT_EQ(go->scene().name(), "DontDestroyOnLoad");
}

} // namespace
