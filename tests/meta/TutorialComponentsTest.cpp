// The tutorial's scene components on small fixture scenes: list entries that register only when
// their bound value matches, the level's trigger volume, and a script that cannot be read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "databinding/BindableObject.h"
#include "databinding/DataContext.h"
#include "engine/EngineLoop.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Type.h"
#include "meta/tutorial/GameTutorialManager.h"
#include "meta/tutorial/TutorialButton.h"
#include "meta/tutorial/TutorialSceneObjects.h"
#include "meta/tutorial/TutorialScenes.h"
#include "meta/tutorial/TutorialScript.h"
#include "server/rules/ITutorialDirector.h"
#include "tests/support/TestSupport.h"

using namespace Corvane::Zandrel;

namespace tutorialtest {

// One car of a bound list.
class CarEntry : public Corvane::DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(CarEntry)
    explicit CarEntry(std::string id = {}) : id(std::move(id)) {}
    const std::string& ID() const { return id; }
    bool CanUnlock() const { return canUnlock; }
    // The name given here must match the reflected property name and the button's path. The tests
    // check the outcome right after this call, without running a frame, so the change has to reach
    // the button from inside the setter.
    void SetCanUnlock(bool value) { SetProperty(canUnlock, value, "CanUnlock"); }
    std::string id;
    bool canUnlock = false;
};

// Records what reaches the director.
class RecordingTutorial : public ITutorialManager {
public:
    void AchiveStage(GuideStageConfig stage) override { stages.push_back(stage); }
    void AchiveStep(GuideStepConfig step) override { steps.push_back(step); }
    // The recorder reports an idle tutorial whatever it has been told, so a component that asks it
    // sees no running step or stage.
    bool InTutorialStep() const override { return false; }
    GuideStageConfig CurrentTutorialStage() const override { return GuideStageConfig::None; }
    // Duplicates are kept rather than replaced, so a second registration would show up in the size
    // check. The pointer is stored for comparing identity and does not keep the button alive.
    void PutButtonToDic(ButtonConfig type, ITutorialButtonItem& button) override { buttons.push_back({type, &button}); }
    std::vector<GuideStageConfig> stages;
    std::vector<GuideStepConfig> steps;
    std::vector<std::pair<ButtonConfig, ITutorialButtonItem*>> buttons;
};

} // namespace tutorialtest

ZANDREL_REFLECT(tutorialtest::CarEntry, Corvane::DataBinding::BindableObject)
{
    // A button's path refers to these strings, so renaming one means changing the paths set in the
    // tests as well.
    prop("ID", &tutorialtest::CarEntry::ID);
    prop("CanUnlock", &tutorialtest::CarEntry::CanUnlock);
}

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Engine state, the director instance, the content folder and the time scale outlive a single
// test, so both ends of the fixture reset what they use. SetUp and TearDown can also be run by
// hand several times inside one test, as BrokenScriptTest does for its cases.
class TutorialComponentsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::Debug::SetConsoleOutput(false);
        Engine::EngineLoop::Reset();
        GameTutorialManager::ResetInstance();
        Engine::Resources::SetContentFolder(TestSupport::ContentDir().string());
        // This makes the recorder the current tutorial manager. Tests that need the real director,
        // or none at all, first install null in its place.
        ITutorialManager::Install(recorder);
        // Only entries of type Error are collected, so warnings do not affect the error checks.
        // The lambda captures this, so the sink has to be removed before the fixture goes away.
        sink = Engine::Debug::AddSink([this](const Engine::LogEntry& e) {
            if (e.type == Engine::LogType::Error) errors.push_back(e.message);
        });
    }
    void TearDown() override
    {
        // The sink goes first, so anything logged while the engine resets is not counted as an
        // error of the test.
        Engine::Debug::RemoveSink(sink);
        Engine::EngineLoop::Reset();
        ITutorialManager::Install(nullptr);
        // BrokenScriptTest points the resources at a temporary folder; without this, later tests
        // would look for their content there.
        Engine::Resources::SetContentFolder(TestSupport::ContentDir().string());
        Engine::Time::SetTimeScale(1.0f);
    }
    static void Frames(int n)
    {
        for (int i = 0; i < n; ++i) Engine::Step(kFrame);
    }

    // The recorder is created once per fixture and SetUp does not empty it, so calling SetUp again
    // keeps the earlier records. The fixture's own pointer keeps it alive after a test installs
    // null.
    std::shared_ptr<tutorialtest::RecordingTutorial> recorder = std::make_shared<tutorialtest::RecordingTutorial>();
    std::vector<std::string> errors;
    int sink = 0;
};

TEST_F(TutorialComponentsTest, OfThreeCarEntriesOnlyTheOneWhoseBoundIdMatchesRegisters)
{
    std::vector<std::shared_ptr<tutorialtest::CarEntry>> cars;
    std::vector<Engine::Ref<TutorialCollectionBinderItemButton>> buttons;
    for (const char* id : {"101", "102", "103"}) {
        auto entry = Engine::GameObject::Create(std::string("Car") + id);
        auto context = entry->AddComponent<Corvane::DataBinding::DataContext>();
        cars.push_back(std::make_shared<tutorialtest::CarEntry>(id));
        context->SetSource(Engine::Value(cars.back()));
        // The entry already has its context and source here, so the button can find its bound
        // value when it starts in the first frame.
        auto button = entry->AddComponent<TutorialCollectionBinderItemButton>();
        button->stepType = ButtonConfig::FirstCanUnlockCar;
        button->path = "ID";
        button->targetID = "102";
        buttons.push_back(button);
    }
    Frames(1);
    ASSERT_EQ(recorder->buttons.size(), 1u);
    // The cast yields the address of the interface part of the button, which is what the recorder
    // stored. Index 1 is the entry with ID "102".
    EXPECT_EQ(recorder->buttons[0].second, static_cast<ITutorialButtonItem*>(buttons[1].Get()));
    // An entry that did not register still holds its own text, which shows that it was turned down
    // for a mismatch and not because its binding was empty.
    EXPECT_EQ(buttons[0]->StringValue(), "101") << "the bound value arrived before the test";
}

// The check runs again when the bound value changes: a car that becomes unlockable while its
// entry is on screen registers; the first registration of the key stays; an entry that stops being
// the target hands back only its own key.
TEST_F(TutorialComponentsTest, AnEntryThatBecomesTheTargetAfterItStartedRegistersAndLaterHandsBackOnlyItsOwnKey)
{
    ITutorialManager::Install(nullptr);
    auto director = Engine::GameObject::Create("GameTutorialManager")->AddComponent<GameTutorialManager>();
    std::vector<std::shared_ptr<tutorialtest::CarEntry>> cars;
    std::vector<Engine::Ref<TutorialCollectionBinderItemButton>> buttons;
    for (const char* id : {"C1", "C2"}) {
        auto entry = Engine::GameObject::Create(id);
        auto context = entry->AddComponent<Corvane::DataBinding::DataContext>();
        cars.push_back(std::make_shared<tutorialtest::CarEntry>(id));
        context->SetSource(Engine::Value(cars.back()));
        auto button = entry->AddComponent<TutorialCollectionBinderItemButton>();
        button->stepType = ButtonConfig::FirstCanUnlockCar;
        button->path = "CanUnlock";
        button->valueType = TutorialCollectionBinderItemButton::ValueType::booleanValue;
        // The target is text even for a boolean value: "True" stands for an unlocked car.
        button->targetID = "True";
        buttons.push_back(button);
    }
    Frames(1);
    // Both entries use the same key, so this asks whether entry i is the one that holds it, not
    // merely whether the key is taken.
    const auto holds = [&](size_t i) { return director->HoldsButton(ButtonConfig::FirstCanUnlockCar, *buttons[i]); };
    ASSERT_FALSE(holds(0) || holds(1));
    struct Change {
        size_t car;
        bool canUnlock;
        bool first, second;
    };
    // Car 1 unlocks and takes the key; car 0 unlocks too but the first holder stays; car 0 locks
    // and entry 1 keeps the key; car 1 locks and the key is free; car 0 then unlocks again and
    // gets it. The rows depend on each other, so their order matters.
    for (const Change& c : {Change{1, true, false, true}, Change{0, true, false, true}, Change{0, false, false, true},
                            Change{1, false, false, false}, Change{0, true, true, false}}) {
        SCOPED_TRACE(std::to_string(c.car) + (c.canUnlock ? " can unlock" : " cannot unlock"));
        cars[c.car]->SetCanUnlock(c.canUnlock);
        EXPECT_EQ(holds(0), c.first);
        EXPECT_EQ(holds(1), c.second);
    }
    // The holder goes with its screen: the key is free for the other entry.
    Engine::Object::Destroy(&buttons[0]->gameObject());
    // The destroyed entry gives up its key by the end of this frame, so the frame must run before
    // the other entry tries.
    Frames(1);
    // Car 1 has been locked since the fourth row, so this is a real change of value and sets off a
    // new check.
    cars[1]->SetCanUnlock(true);
    EXPECT_TRUE(holds(1));
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(TutorialComponentsTest, AnIntValueIsAlsoItsTextAndMatchesANumericTarget)
{
    auto go = Engine::GameObject::Create("Entry");
    auto button = go->AddComponent<TutorialCollectionBinderItemButton>();
    // The value is set before the button starts, and setting the integer also fills the text form
    // read on the next line.
    button->SetIntValue(7);
    EXPECT_EQ(button->StringValue(), "7");
    button->valueType = TutorialCollectionBinderItemButton::ValueType::intValue;
    button->targetID = "7";
    button->path = "Missing";
    Frames(1); // OnStart parses the target; without a data context the value stays
    EXPECT_TRUE(button->VerifyButtonValid());
}

TEST_F(TutorialComponentsTest, TheLevelTriggerFiresOnceAndOnlyForThePlayer)
{
    TutorialScenes::BuildLevelTriggers();
    auto trigger = Engine::GameObject::Find("TutorialTrigger")->GetComponent<TutorialTrigger>();
    ASSERT_TRUE(trigger);
    // Each car gets a collider and a kinematic body, so it moves only where the test puts it. It
    // starts at the origin, outside the trigger.
    const auto car = [](const char* name, const char* tag) {
        auto go = Engine::GameObject::Create(name);
        go->SetTag(tag);
        go->AddComponent<Engine::BoxCollider>();
        go->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
        go->transform().SetPosition(Engine::Vector3(0, 0, 0));
        return go;
    };
    auto other = car("Rival", "Untagged");
    auto player = car("PlayerCar", TutorialTrigger::PlayerTag);
    const Engine::Vector3 inside(0, 0, TutorialScenes::FirstTriggerZ);
    other->transform().SetPosition(inside);
    // The rival is inside while the player waits at the origin, so a stage recorded here could
    // only come from ignoring the tag or from a volume that reaches the origin.
    Frames(3);
    EXPECT_TRUE(recorder->stages.empty()) << "an object without the tag does nothing";
    // The player enters, leaves and enters again. Without the step out in between, the second pass
    // would not be a new entry and would not prove that the trigger fires once.
    for (int pass = 0; pass < 2; ++pass) {
        player->transform().SetPosition(inside);
        Frames(3);
        player->transform().SetPosition(Engine::Vector3(0, 0, 0));
        Frames(3);
    }
    EXPECT_EQ(recorder->stages, (std::vector<GuideStageConfig>{GuideStageConfig::FirstGame}));
    // The trigger achieves the step None along with the stage, because a stage whose first step
    // has trigger None waits for exactly that call.
    EXPECT_EQ(recorder->steps, (std::vector<GuideStepConfig>{GuideStepConfig::None}));
    EXPECT_TRUE(trigger->Fired());
}

TEST_F(TutorialComponentsTest, ATriggeredStepWhoseButtonIsMissingLeavesTheGameRunning)
{
    ITutorialManager::Install(nullptr);
    auto director = Engine::GameObject::Create("GameTutorialManager")->AddComponent<GameTutorialManager>();
    TutorialGuideStep button;
    button.tutorialType = TutorialType::Button;
    button.buttonConfig = ButtonConfig::EnterLevelMenu;
    // A stage without a saving step never starts, so the step needs a flag to save even though
    // this test does not check the saved bits.
    button.savaFlag = true;
    button.tutorialFlag = TutorialStorageFlag::FirstGame;
    director->ResetScript({{GuideStageConfig::FirstGame, {button}}});
    TutorialScenes::BuildLevelTriggers();
    auto player = Engine::GameObject::Create("PlayerCar");
    player->SetTag(TutorialTrigger::PlayerTag);
    player->AddComponent<Engine::BoxCollider>();
    player->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
    // One frame with the player at the origin lets the director and the trigger start before the
    // player moves in.
    Frames(1);
    player->transform().SetPosition(Engine::Vector3(0, 0, TutorialScenes::FirstTriggerZ));
    Frames(3);
    EXPECT_EQ(director->CurrentTutorialStage(), GuideStageConfig::FirstGame);
    // The step counts as running although its button never registered; the time scale below shows
    // that it still applies no pause.
    EXPECT_TRUE(director->InTutorialStep());
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f) << "nothing shows, so nothing holds the game";
}

// A content folder with the shipped overlay and the given script.
class BrokenScriptTest : public TutorialComponentsTest {
protected:
    // Builds the same relative paths as the shipped content, with the real overlay beside the
    // test's script, so a failure comes from the script alone.
    void UseContent(const std::string& script)
    {
        namespace fs = std::filesystem;
        const fs::path ui = fs::path(folder.Str()) / "Resources" / "UI" / "Tutorial";
        fs::create_directories(ui);
        fs::copy_file(TestSupport::ContentDir() / "Resources" / "UI" / "Tutorial" / "TutorialOverlay.json",
                      ui / "TutorialOverlay.json", fs::copy_options::overwrite_existing);
        // An empty string writes no file, which is how the missing file case is made. The
        // temporary stream closes at the end of this statement, so the text is on disk before
        // anything reads it.
        if (!script.empty()) std::ofstream(ui / "TutorialScript.json") << script;
        Engine::Resources::SetContentFolder(folder.Str());
    }
    TestSupport::TempDir folder{"zandrel-tutorial"};
};

TEST_F(BrokenScriptTest, AnUnreadableScriptLogsOneErrorAndInstallsNoDirector)
{
    struct Case {
        const char* name;
        std::string script;
        const char* says;
    };
    const Case cases[] = {
        {"an unknown stage name", R"({"stages": [{"guideStage": "FourthGame", "guideStepList": []}]})",
         "/stages/0/guideStage: unknown name \"FourthGame\""},
        {"a broken file", R"({"stages": [{"guideStage": )", "malformed JSON"},
        {"an unknown step member",
         R"({"stages": [{"guideStage": "FirstGame", "guideStepList": [{"saveFlag": true}]}]})",
         "/stages/0/guideStepList/0/saveFlag: unknown member"},
        {"a panel the overlay lacks",
         R"({"stages": [{"guideStage": "FirstGame", "guideStepList": [{"messageNode": "Nowhere"}]}]})",
         "no object \"Nowhere\" in the overlay"},
        {"a missing file", "", "missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh engine. SetUp puts back the recorder and the shipped content
        // folder, so both are replaced after it and not before.
        TearDown();
        SetUp();
        ITutorialManager::Install(nullptr);
        // SetUp does not empty this list, so errors of the previous case would break the count of
        // one.
        errors.clear();
        UseContent(c.script);
        TutorialScenes::BuildDirector(TutorialScript::ResourcePath);
        Frames(2);
        // This has to be an ASSERT because the next line reads errors[0]. A failure here also ends
        // the test, so the remaining cases do not run.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.says), std::string::npos) << errors[0];
        EXPECT_FALSE(GameTutorialManager::Instance());
        EXPECT_EQ(ITutorialManager::Current(), nullptr);
        EXPECT_FALSE(ITutorialDirector::Exists()) << "the server's rules count the game as past the tutorial";
        EXPECT_FALSE(Engine::GameObject::Find("TutorialOverlay"));
        // The folder is shared by all cases, so a script left behind would be found by the missing
        // file case. Removing a file that does not exist is not an error.
        std::filesystem::remove(std::filesystem::path(folder.Str()) / "Resources/UI/Tutorial/TutorialScript.json");
    }
}

TEST_F(TutorialComponentsTest, TheShippedScriptReadsAndHoldsEveryStageWithASavingStep)
{
    const auto text = Engine::Resources::LoadText(TutorialScript::ResourcePath);
    ASSERT_TRUE(text);
    // The script names its panels by object, so reading it needs a live overlay to look them up
    // in.
    auto overlay = Engine::Object::Instantiate(Engine::Resources::LoadPrefab(TutorialScenes::OverlayPrefab));
    std::string error;
    const auto script = TutorialScript::Read(*text, "shipped", &overlay->transform(), error);
    ASSERT_TRUE(script) << error;
    std::vector<GuideStageConfig> seen;
    for (const auto& stage : *script) {
        seen.push_back(stage.guideStage);
        bool saves = false;
        for (const auto& step : stage.guideStepList) saves |= step.savaFlag;
        EXPECT_TRUE(saves) << Engine::EnumToString(stage.guideStage) << " could never start";
    }
    for (const auto& member : Engine::EnumMembers<GuideStageConfig>()) {
        // The member with value 0 needs no stage. Every other member must appear in the script, so
        // a stage added to the enum alone fails here by name.
        if (member.value == 0) continue;
        EXPECT_NE(std::find(seen.begin(), seen.end(), static_cast<GuideStageConfig>(member.value)), seen.end())
            << member.name;
    }
}

} // namespace
