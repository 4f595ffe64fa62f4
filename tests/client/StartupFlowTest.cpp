// The start-up flow's parts: the weighted task chain, the splash sequence, the timed tasks on scaled
// time, the delayed scene switch, the logo sizing and the level record.
#include <gtest/gtest.h>

#include "client/startup/DelayLoadingScene.h"
#include "client/startup/DelayStartTask.h"
#include "client/startup/DummyTask.h"
#include "client/startup/GameGlobalManager.h"
#include "client/startup/LogoZoom.h"
#include "client/startup/SplashController.h"
#include "client/startup/StartupController.h"
#include "client/startup/StartupScenes.h"
#include "core/tasks/ITask.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDriver.h"
#include "engine/ui/UITreeDump.h"
#include "tests/ui/ShellFixture.h"
#include "ui/shell/MessageBoxManager.h"

using namespace Corvane::Zandrel;
using Strings = std::vector<std::string>;

namespace {

// A step the test finishes by hand; optionally done inside StartTask.
class HandTask : public Engine::Cloneable<HandTask, Engine::MonoBehaviour>, public ITask {
public:
    // Reported as it stands, so a test can place a running step at any fraction.
    float progress = 0.0f;
    bool done = false;
    bool doneInStart = false;
    // Shows whether the chain has reached this step, and that it started it only once.
    int starts = 0;
    float Progress() const override { return progress; }
    bool IsDone() const override { return done; }
    void StartTask() override
    {
        ++starts;
        if (doneInStart) done = true;
    }
};

// Registers a scene with an empty loader, enough for a load to be reported. The check lets
// parameterised tests call this repeatedly with the same name.
void RegisterTestScene(const std::string& name)
{
    if (!Engine::SceneManager::HasScene(name)) Engine::SceneManager::RegisterScene(name, [] {});
}

// Adds to the shell fixture a list of the scenes loaded, in order, and helpers to build a task
// chain from hand-driven workers.
class StartupFlowTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        loads = Engine::SceneManager::sceneLoaded().Subscribe(
            [this](Engine::Scene scene, Engine::LoadSceneMode) { scenes.push_back(scene.name()); });
    }
    Engine::Ref<HandTask> Worker(const std::string& name)
    {
        return Engine::GameObject::Create(name)->AddComponent<HandTask>();
    }
    // The object stays inactive while the component is added and its configs are filled in,
    // because the controller already goes through its workers on activation. Activating first
    // would show it an empty list.
    Engine::Ref<StartupController> Controller(std::vector<StartupController::TaskConfig> configs)
    {
        auto go = Engine::GameObject::Create("Startup");
        go->SetActive(false);
        auto controller = go->AddComponent<StartupController>();
        controller->configs = std::move(configs);
        go->SetActive(true);
        return controller;
    }
    // Keeps only the lines of the task chain, so tests can compare the exact sequence without
    // being upset by other log output.
    Strings StartLines() const
    {
        Strings out;
        for (const auto& l : logs)
            if (l.rfind("Start next task", 0) == 0 || l == "All done" || l.rfind("Invalid worker", 0) == 0)
                out.push_back(l);
        return out;
    }
    Strings scenes;
    // Declared after scenes and so destroyed before it, as the handler appends to that list.
    Engine::Subscription loads;
};

// The weights 1, 1 and 2 add up to 4, so A and B are worth 0.25 each and C is worth 0.5. A
// finished step is noticed in the next frame, which also starts the following one.
TEST_F(StartupFlowTest, WeightedProgressRunsTheStepsInOrder)
{
    auto a = Worker("A"), b = Worker("B"), c = Worker("C");
    auto controller = Controller({{&a->gameObject(), 1.0f}, {&b->gameObject(), 1.0f}, {&c->gameObject(), 2.0f}});
    Frames(1);
    EXPECT_EQ(a->starts, 1);
    EXPECT_FLOAT_EQ(controller->Progress(), 0.0f);
    a->done = true;
    Frames(1);
    EXPECT_FLOAT_EQ(controller->Progress(), 0.25f);
    b->done = true;
    Frames(1);
    EXPECT_EQ(c->starts, 1);
    c->progress = 0.5f;
    Frames(1);
    // A and B give 2/4, and half of C gives 0.5 * 2/4 = 0.25, together 0.75.
    EXPECT_FLOAT_EQ(controller->Progress(), 0.75f);
    EXPECT_TRUE(controller->ShowLoading());
    c->done = true;
    Frames(1);
    EXPECT_FLOAT_EQ(controller->Progress(), 1.0f);
    EXPECT_FALSE(controller->ShowLoading());
    EXPECT_TRUE(controller->ShowStartGameButton());
    EXPECT_EQ(StartLines(), (Strings{"Start next task A", "Start next task B", "Start next task C", "All done"}));
}

// Four equal weights make each worker worth 0.25, including the one without a task: its weight
// stays in the total although it never runs.
TEST_F(StartupFlowTest, AWorkerWithoutATaskIsSkippedAndADoneInStartIsSeenNextFrame)
{
    auto a = Worker("A");
    auto empty = Engine::GameObject::Create("Empty");
    auto b = Worker("B");
    b->doneInStart = true;
    auto c = Worker("C");
    auto controller =
        Controller({{&a->gameObject(), 1.0f}, {empty, 1.0f}, {&b->gameObject(), 1.0f}, {&c->gameObject(), 1.0f}});
    // No frame has run yet, so the bad worker is reported during activation, and A has not been
    // started at that point.
    EXPECT_EQ(StartLines(), Strings{"Invalid worker Empty"});
    Frames(1);
    a->done = true;
    Frames(1); // B starts and is done at once
    EXPECT_EQ(b->starts, 1);
    EXPECT_EQ(c->starts, 0) << "a step done inside StartTask is seen the next frame";
    // Only A counts so far. B is already done, but its share is added when the controller looks at
    // it in the next frame.
    EXPECT_FLOAT_EQ(controller->Progress(), 0.25f);
    Frames(1);
    EXPECT_EQ(c->starts, 1);
    EXPECT_FLOAT_EQ(controller->Progress(), 0.5f);
    c->done = true;
    Frames(1);
    // A, B and C add up to just 0.75. The final 1.0 comes from the chain being finished, not from
    // the sum.
    EXPECT_FLOAT_EQ(controller->Progress(), 1.0f) << "the skipped worker's share is made up at the end";
    EXPECT_TRUE(controller->AllDone());
}

// One splash script with what it should cause: the menus pushed within the first frame, whether
// the Start scene is loaded by then, and the unhandled-function lines logged over the whole run.
struct SplashRow {
    const char* name;
    std::vector<SplashController::Action> actions;
    Strings pushedAfterFirstFrame;
    bool startLoadedAfterFirstFrame;
    Strings errors;
};

class SplashSequence : public StartupFlowTest, public ::testing::WithParamInterface<SplashRow> {};

TEST_P(SplashSequence, RunsActionsThenLoadsStart)
{
    RegisterTestScene("Start");
    auto one = MakePanel("One"), two = MakePanel("Two");
    // Main is the starting state and is not a target of any row, so the pushes expected below are
    // those asked for by the splash actions.
    auto screens = MakeManager({one, two},
                               {State("Main", ScreenManagerEx::ScreenStateTag::Storable, {}),
                                State("One", ScreenManagerEx::ScreenStateTag::Storable, {one}),
                                State("Two", ScreenManagerEx::ScreenStateTag::Storable, {two})},
                               "Main");
    Strings pushed;
    screens->PushMenuCallBack.Add([&](const std::string& name) { pushed.push_back(name); });
    auto go = Engine::GameObject::Create("Splash");
    // Kept inactive until the actions are set, so the controller does not begin with an empty
    // script.
    go->SetActive(false);
    go->AddComponent<SplashController>()->actions = GetParam().actions;
    go->SetActive(true);

    Frames(1);
    EXPECT_EQ(pushed, GetParam().pushedAfterFirstFrame);
    // Compares the whole list, so this is true only if Start is the one scene loaded. With zero
    // durations, all actions and the load fit into a single frame.
    EXPECT_EQ(scenes == Strings{"Start"}, GetParam().startLoadedAfterFirstFrame);
    // The longest row needs 1.0 + 0.5 = 1.5 s, well within this time. The check that follows also
    // shows that Start is loaded once and not again.
    Frames(30); // 3 s
    EXPECT_EQ(scenes, Strings{"Start"});
    Strings errors;
    for (const auto& l : logs)
        if (l.rfind("Unhandled", 0) == 0) errors.push_back(l);
    EXPECT_EQ(errors, GetParam().errors);
}

using F = SplashController::Function;
// The value 7 is cast in to reach the branch for unhandled functions: it is logged by number,
// pushes no menu, and the next action still runs. Row names become part of the test names, so they
// must be unique and contain only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Actions, SplashSequence,
    ::testing::Values(SplashRow{"ZeroDurationsInOneFrame",
                                {{0.0f, "One", F::ChangeMenu}, {0.0f, "Two", F::ChangeMenu}},
                                {"One", "Two"},
                                true,
                                {}},
                      SplashRow{
                          "Timed", {{1.0f, "One", F::ChangeMenu}, {0.5f, "Two", F::ChangeMenu}}, {"One"}, false, {}},
                      SplashRow{"UnknownFunctionGoesOn",
                                {{0.0f, "One", static_cast<F>(7)}, {0.0f, "Two", F::ChangeMenu}},
                                {"Two"},
                                true,
                                {"Unhandled function 7"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartupFlowTest, DelayStartTaskWaitsScaledTime)
{
    for (float scale : {1.0f, 0.5f}) {
        Engine::Time::SetTimeScale(scale);
        auto task = Engine::GameObject::Create("Delay")->AddComponent<DelayStartTask>();
        task->duration = 2.0f;
        Frames(1, 0.25f); // time before the start does not count
        task->StartTask();
        // Each frame adds 0.25 * scale seconds, so 2 s take 8 frames at scale 1 and 16 at scale
        // 0.5. These steps are exact in binary, so the sum reaches 2.0 without rounding and the
        // last frame can be pinned down.
        const int steps = static_cast<int>(8 / scale);
        Frames(steps - 1, 0.25f);
        EXPECT_FALSE(task->IsDone()) << scale;
        // Progress does not creep up while waiting: it is 0 until the task is done and then 1.
        EXPECT_EQ(task->Progress(), 0.0f);
        Frames(1, 0.25f);
        EXPECT_TRUE(task->IsDone()) << scale;
        EXPECT_EQ(task->Progress(), 1.0f);
    }
    // The time scale is global, so leaving it at 0.5 would slow down the tests that follow.
    Engine::Time::SetTimeScale(1.0f);
}

// Four steps over 2 s take 0.5 s each, which is two frames of 0.25 s. Progress therefore rises by
// a quarter for every pair of frames.
TEST_F(StartupFlowTest, DummyTaskStepsThenFinishes)
{
    auto task = Engine::GameObject::Create("Dummy")->AddComponent<DummyTask>();
    task->stepNumber = 4;
    task->duration = 2.0f;
    Frames(1, 0.25f);
    task->StartTask();
    // The first sample is taken straight after the start, before any time has passed, so the list
    // has five values for four steps.
    std::vector<float> seen{task->Progress()};
    for (int i = 0; i < 4; ++i) {
        Frames(2, 0.25f);
        seen.push_back(task->Progress());
    }
    EXPECT_EQ(seen, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_TRUE(task->IsDone());

    // With neither field set there is nothing to wait for, and the task is done as soon as
    // StartTask returns.
    auto none = Engine::GameObject::Create("None")->AddComponent<DummyTask>();
    none->StartTask();
    EXPECT_TRUE(none->IsDone());
}

TEST_F(StartupFlowTest, DelayLoadingSceneLoadsAfterItsDelay)
{
    RegisterTestScene("DelayTarget");
    auto go = Engine::GameObject::Create("Delay");
    go->SetActive(false);
    auto delayed = go->AddComponent<DelayLoadingScene>();
    delayed->delay = 1.0f;
    delayed->nextScene = "DelayTarget";
    go->SetActive(true);
    // Four frames add up to the full 1.0 s and still load nothing; the scene arrives with the
    // fifth. A change in when the delay starts counting would show up here.
    Frames(4, 0.25f);
    EXPECT_TRUE(scenes.empty());
    Frames(1, 0.25f);
    EXPECT_EQ(scenes, Strings{"DelayTarget"});
}

// A screen size and orientation, with the logo width and height expected from them.
struct LogoRow {
    const char* name;
    Engine::ScreenOrientation orientation;
    int32_t width, height;
    float w, h;
};

class LogoSizing : public StartupFlowTest, public ::testing::WithParamInterface<LogoRow> {};

TEST_P(LogoSizing, SizesByOrientation)
{
    const auto& row = GetParam();
    RegisterTestScene("MainScene");
    // Screen size and orientation are set before the zoom component exists, so its first frame
    // already sees the values of this row.
    Engine::Screen::SetResolution(row.width, row.height);
    Engine::Screen::SetOrientation(row.orientation);
    // The zoom component is handed no reference to this object, so the logo is created first and
    // under this exact name.
    auto logo = Engine::GameObject::Create("ParduneLogo");
    auto rect = logo->AddComponent<Engine::RectTransform>();
    Engine::GameObject::Create("Zoom")->AddComponent<LogoZoom>();
    Frames(1);
    EXPECT_NEAR(rect->sizeDelta().x, row.w, 0.01f);
    EXPECT_NEAR(rect->sizeDelta().y, row.h, 0.01f);
    EXPECT_GT(rect->sizeDelta().x, 0.0f) << "never an empty logo";
    // That makes 29 frames of 0.1 s with no scene yet. Three more reach 3.2 s, which leaves room
    // for the rounding of 0.1 around the 3 s mark.
    Frames(28); // 2.9 s after the start
    EXPECT_TRUE(scenes.empty());
    Frames(3);
    EXPECT_EQ(scenes, Strings{"MainScene"});
}

// Both layouts keep the ratio 1.4238 but start from different sides. In portrait the width is 1080
// / 3 = 360 and the height about 252.84; in landscape the height is 1080 / 5 = 216 and the width
// about 307.54. Each pair of opposite orientations must give the same size.
INSTANTIATE_TEST_SUITE_P(
    Orientations, LogoSizing,
    ::testing::Values(
        LogoRow{"Portrait", Engine::ScreenOrientation::Portrait, 1080, 1920, 360.0f, 360.0f / 1.4238f},
        LogoRow{"UpsideDown", Engine::ScreenOrientation::PortraitUpsideDown, 1080, 1920, 360.0f, 360.0f / 1.4238f},
        LogoRow{"LandscapeLeft", Engine::ScreenOrientation::LandscapeLeft, 1920, 1080, 216.0f * 1.4238f, 216.0f},
        LogoRow{"LandscapeRight", Engine::ScreenOrientation::LandscapeRight, 1920, 1080, 216.0f * 1.4238f, 216.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// The first lookup happens before any manager exists. It must return an empty reference and log
// that, rather than create one as GlobalManager does.
TEST_F(StartupFlowTest, LevelRecordIsFoundOrItsAbsenceLogged)
{
    EXPECT_FALSE(GameGlobalManager::Instance());
    EXPECT_TRUE(Logged("Can not find GameGlobalManager instance"));
    auto manager = Engine::GameObject::Create("Global")->AddComponent<GameGlobalManager>();
    manager->SetGlobalLevelInfo({3, StartLevelType::Endless, 0, "GameScene"});
    EXPECT_EQ(GameGlobalManager::Instance()->GlobalLevelInfo().curLevelID, 3);
    EXPECT_EQ(GameGlobalManager::Instance()->GlobalLevelInfo().sceneName, "GameScene");
}

// The start scenes' boxes: drawn by their prefabs, they show the texts they were opened with, and a
// touch on an answer closes the box and reports that answer.
TEST_F(StartupFlowTest, TheStartMessageBoxesShowTheirTextsAndAnswerByTouch)
{
    BuildStartMessageBoxes();
    Frames(2, 0.1f);
    const auto boxes = MessageBoxManager::Instance();
    ASSERT_TRUE(boxes);
    EXPECT_FALSE(Logged("MessageBox need data context")) << "both boxes are known to their manager";
    // Fails on any log line that starts with this text and prints the line, so a wrong state name
    // in either box can be identified.
    for (const auto& line : logs) EXPECT_EQ(line.rfind("Invalid state name", 0), std::string::npos) << line;
    struct Case {
        const char* box;
        const char* answer;
        MessageBoxResult result;
    };
    // The first box offers only Yes, the second offers both answers. The three cases touch every
    // answer of each box.
    for (const Case c : {Case{"MessageBoxPanel", "YesCommand", MessageBoxResult::Yes},
                         Case{"MessageBoxYesNoPanel", "YesCommand", MessageBoxResult::Yes},
                         Case{"MessageBoxYesNoPanel", "NoCommand", MessageBoxResult::No}}) {
        SCOPED_TRACE(std::string(c.box) + " " + c.answer);
        // A list rather than a single value, so an answer reported twice would fail the
        // comparison.
        std::vector<MessageBoxResult> results;
        auto args = std::make_shared<MessageBoxManager::MessageBoxArgs>();
        args->titleText = "Version";
        args->messageText = "This save is newer than the game.";
        args->yesText = "Quit";
        args->noText = "Later";
        args->resultCallback = [&](MessageBoxResult r) { results.push_back(r); };
        boxes->Open(c.box, args);
        // Gives the box half a second to open before its labels are read and touched.
        Frames(5, 0.1f);
        const std::string box = c.box;
        // Reads a label only if it is active in the hierarchy. A missing or hidden one yields a
        // marker with its path, so a failed comparison says which label was not on screen.
        const auto text = [&](const std::string& path) {
            const auto go = Engine::UIDriver::Find(box + "/Frame/" + path);
            const auto shown = go && go->activeInHierarchy() ? go->GetComponent<Engine::Text>() : nullptr;
            return shown ? shown->text() : std::string("<nothing at " + path + ">");
        };
        EXPECT_EQ(text("TitleText"), "Version");
        EXPECT_EQ(text("MessageText"), "This save is newer than the game.");
        EXPECT_EQ(text("YesCommand/Label"), "Quit");
        // The No text is passed to both boxes, but the one without that answer must not show it.
        EXPECT_EQ(text("NoCommand/Label"), box == "MessageBoxYesNoPanel" ? "Later" : "<nothing at NoCommand/Label>");
        // Stops the test here if the touch finds no target, since the checks after it would say
        // nothing useful. The message carries the driver's reason and a dump of the UI tree.
        ASSERT_TRUE(Engine::UIDriver::Tap(box + "/Frame/" + c.answer, 0.1f)) << Engine::UIDriver::lastFailure() << "\n"
                                                                             << Engine::UITreeDump::Capture();
        Frames(5, 0.1f);
        EXPECT_EQ(results, std::vector<MessageBoxResult>{c.result});
        // No box may remain open, because the next case opens one on the same manager.
        EXPECT_EQ(boxes->CurrentOpenMSG(), "");
    }
}

} // namespace
