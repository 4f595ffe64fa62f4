// The level flow on the shipped "GameScene" flow builder: the start box, the run's machine and its
// queries, wingman drops, equipment by car type, the loading scene and the HUD anchors.
#include "GameSceneFixture.h"

#include "client/mirrors/BagManager.h"
#include "client/startup/GameGlobalManager.h"
#include "core/state/HierarchicalStateMachine.h"
#include "databinding/AnimatorTrigger.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/reflection/Type.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "gamedata/model/InventoryMessage.h"
#include "gamedata/model/ItemMessages.h"
#include "level/carvisual/CarAppearanceConfigs.h"
#include "level/combat/WeaponInternalAbility.h"
#include "level/flow/FlowScene.h"
#include "level/flow/GameLevelLoader.h"
#include "level/flow/LevelContext.h"
#include "level/flow/LevelController.h"
#include "level/flow/LevelLoaderManager.h"
#include "level/flow/LevelStateMachine.h"
#include "level/flow/WingmanDropConfig.h"
#include "level/hud/GameEffectViewModel.h"
#include "level/hud/GameGUIInstance.h"
#include "level/input/InputControl.h"
#include "level/player/PlayerController.h"
#include "level/screens/MenuScreenHooks.h"
#include "level/screens/StartGamePropViewModel.h"
#include "ui/shell/MessageBoxManager.h"
#include "ui/shell/ScreenPanelsContainer.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Corvane::Zandrel::BagManager;
using Corvane::Zandrel::GameGlobalManager;
using Corvane::Zandrel::StartLevelType;
using S = LevelController::LevelControllerState;

// Counts the calls and does not pass them on, so no real power-up is used.
class RecordingStartProps : public Engine::Cloneable<RecordingStartProps, StartGamePropViewModel> {
public:
    void UsePowerUpOnGameStart() override { ++used; }
    int used = 0;
};

// A component that also implements the ad-reward interface, to show that the GUI finds it by
// interface and not by a concrete class.
class RecordingAdReward : public Engine::Cloneable<RecordingAdReward, Engine::MonoBehaviour>, public IAdRewardMessage {
public:
    void ShowAdRewardMessage() override { ++shown; }
    int shown = 0;
};

// Builds only the flow part of the scene. The bag and the time scale outlive a scene, so they are
// put back before the base fixture tears down.
class LevelFlowTest : public GameSceneFixture {
protected:
    void TearDown() override
    {
        BagManager::Instance().ClearInstance();
        Engine::Time::SetTimeScale(1.0f);
        GameSceneFixture::TearDown();
    }

    // Writes the level record that the controller reads when it is created. The object is kept
    // across scene loads because the loading tests change scenes after writing it.
    static void Record(int32_t levelID, StartLevelType type)
    {
        GameGlobalManager::GlobalLevelMessage info;
        info.curLevelID = levelID;
        info.curStartLevelType = type;
        auto go = Engine::GameObject::Create("GameGlobalManager");
        go->AddComponent<GameGlobalManager>()->SetGlobalLevelInfo(info);
        Engine::Object::DontDestroyOnLoad(go);
    }
    // The flow part of "GameScene" on a story record, with the level's input control.
    Engine::Ref<LevelController> BuildFlow(int32_t levelID = 101)
    {
        // The order matters: the record and the input control are there before the flow is built,
        // so the controller and its start state can find them.
        Record(levelID, StartLevelType::Normal);
        Engine::GameObject::Create("InputControl")->AddComponent<InputControl>();
        Corvane::Zandrel::BuildFlowScene(Corvane::Zandrel::LevelContext::Begin());
        return LevelController::Instance();
    }
    // The error lines so far.
    std::vector<std::string> Errors() const
    {
        // Filters the fixture's log on each call, so the result is a snapshot in the order logged.
        std::vector<std::string> out;
        for (const auto& e : logs)
            if (e.type == Engine::LogType::Error) out.push_back(e.message);
        return out;
    }
};

// Walks the whole machine: start state, run, boss section with its sub-states, and back into the
// run.
TEST_F(LevelFlowTest, TheStartBoxHoldsTheGamePausedUntilStartGame)
{
    auto level = BuildFlow();
    ASSERT_TRUE(level);
    EXPECT_FALSE(level->runTestMode);
    auto gui = GameGUIInstance::Instance();
    ASSERT_TRUE(gui);
    auto props = gui->gameObject().AddComponent<RecordingStartProps>();
    // Put in place before the first frame, ahead of the StartGame calls that use it.
    gui->startGamePropViewModel = props;
    std::vector<std::string> changes;
    // This frame enters the start state. The subscription follows it, so changes lists only what
    // happens afterwards.
    Frames(1);
    auto sub = level->OnLevelHsmStateChanged.Subscribe(
        [&](const std::string&, const std::string& now) { changes.push_back(now); });

    EXPECT_EQ(Errors(), std::vector<std::string>{});
    // The start state: paused, the start box open, the car's input blocked; no query holds.
    auto machine = LevelStateMachine::GetInstance();
    auto input = InputControl::Instance();
    EXPECT_EQ(level->CurrentStateName(), S::StartGameState);
    EXPECT_TRUE(machine->IsPaused());
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(MessageBoxManager::Instance()->CurrentOpenMSG(), "StartGamePropMessageBox");
    EXPECT_TRUE(Engine::HasFlag(input->InputBlockState(), InputBlock::InWaitStartState));
    EXPECT_FALSE(level->InBattleState());
    EXPECT_FALSE(level->CaculatedScoreState());
    Frames(3);
    EXPECT_EQ(level->CurrentStateName(), S::StartGameState) << "only StartGame leaves";

    // Two starts in one frame: one change into the run, the power-ups applied once.
    level->StartGame();
    level->StartGame();
    Frames(1);
    // A single entry for two calls; a second one would also have applied the power-ups twice.
    EXPECT_EQ(changes, (std::vector<std::string>{S::GameState}));
    EXPECT_FALSE(machine->IsPaused());
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(MessageBoxManager::Instance()->CurrentOpenMSG(), "");
    EXPECT_FALSE(Engine::HasFlag(input->InputBlockState(), InputBlock::InWaitStartState));
    EXPECT_EQ(props->used, 1);
    EXPECT_TRUE(level->InNomalGameState());
    EXPECT_TRUE(level->InBattleState());
    EXPECT_TRUE(level->CaculatedScoreState());
    level->StartGame(); // outside the start state: nothing
    Frames(1);
    EXPECT_EQ(changes.size(), 1u);

    // The boss section and back: the process, the queries, the power-ups not applied again.
    int bossEntered = 0;
    auto boss = level->EnterBossSectionAction.Subscribe([&] { ++bossEntered; });
    // Leads into the first boss sub-state, PrepareState, and switches the level process to Boss
    // with one event.
    level->TestChangeToChaseBossState();
    Frames(1);
    EXPECT_EQ(level->CurrentStateName(), S::BossCounter_PrepareState);
    EXPECT_EQ(level->LevelProcessState(), LevelController::LevelProcess::Boss);
    EXPECT_EQ(bossEntered, 1);
    // The expected answers for one state, in the order battle, score, boss battle, entrance
    // animation, no effects.
    struct Query {
        const char* state;
        bool battle, score, bossBattle, enterAnim, nonEffect;
    };
    // Battle and score are independent: PrepareState still counts score without a battle, while
    // the boss's GameState is a battle that counts none. PrepareState is also the only one of
    // these six where effects stay on.
    for (const Query& q : {Query{S::BossCounter_PrepareState, false, true, false, false, false},
                           Query{S::BossCounter_AmendState, false, false, false, true, true},
                           Query{S::BossCounter_AnimationState, false, false, false, true, true},
                           Query{S::BossCounter_PlayerChaseState, false, false, false, false, true},
                           Query{S::BossCounter_GameState, true, false, true, false, true},
                           Query{S::BossCounter_ShowBossDeadState, false, false, false, false, true}}) {
        SCOPED_TRACE(q.state);
        level->ChangeLevelControllerState(q.state);
        // A requested state is entered by the next frame, so the queries are read after it.
        Frames(1);
        EXPECT_EQ(level->CurrentStateName(), q.state);
        EXPECT_EQ(level->InBattleState(), q.battle);
        EXPECT_EQ(level->CaculatedScoreState(), q.score);
        EXPECT_EQ(level->InBossBattleState(), q.bossBattle);
        EXPECT_EQ(level->InBossEnterAnimState(), q.enterAnim);
        // Shares the entrance-animation column, because the player cannot be hurt in exactly those
        // two states here.
        EXPECT_EQ(level->InNotInjuredState(), q.enterAnim);
        EXPECT_EQ(level->NonEffectState(), q.nonEffect);
        EXPECT_FALSE(level->InKingEnterAnimState());
        EXPECT_TRUE(level->CanRevive());
    }
    // Coming back from the boss enters the same run state as the start did, yet the power-ups must
    // not be applied a second time.
    level->ChangeLevelControllerState(S::GameState);
    Frames(1);
    EXPECT_TRUE(level->InNomalGameState());
    EXPECT_EQ(props->used, 1);
    // Ending the game process overrides the state: the machine is still in the normal run, but
    // effects and chunk elements stop.
    level->ChangeGameProcessState(LevelController::GameProcess::End);
    EXPECT_TRUE(level->NonEffectState());
    EXPECT_FALSE(level->SpawnChunkElements());
}

// Pausing takes hold by name at once and by time scale over a curve; the reset through the
// coroutine comes in steps over the following frames.
TEST_F(LevelFlowTest, PauseAndResetPauseOnBattle)
{
    auto level = BuildFlow();
    Frames(1);
    level->StartGame();
    Frames(1);
    auto machine = LevelStateMachine::GetInstance();
    level->PauseOnBattleState();
    // The machine is in its pause state without a frame in between, although time has not stopped
    // yet.
    EXPECT_EQ(machine->CurrentStateName(), LevelStateMachine::CurvedPauseStateName);
    Frames(4); // the curve runs on real time to its stop
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    MessageBoxManager::Instance()->Open("SettingMessageBox", ScreenPanelsContainer::DummyMsgBoxArgs());
    Frames(1);
    // The message box was opened during the pause; the delayed reset has to close it as well as
    // end the pause.
    level->StartCoroutine(level->DelayReset());
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f) << "the reset waits for the end of the frame";
    Frames(1);
    EXPECT_EQ(machine->CurrentStateName(), LevelStateMachine::MachineState::NormalState);
    EXPECT_EQ(MessageBoxManager::Instance()->CurrentOpenMSG(), "");
    // The machine is back in its normal state one frame before the time scale is checked to be 1
    // again.
    Frames(1);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    // Without a pause the box still closes.
    MessageBoxManager::Instance()->Open("SettingMessageBox", ScreenPanelsContainer::DummyMsgBoxArgs());
    Frames(1);
    // Called directly, not through the coroutine, so the box is closed without waiting for a
    // frame.
    level->ResetPauseOnBattleState();
    EXPECT_EQ(MessageBoxManager::Instance()->CurrentOpenMSG(), "");
}

// These methods are reached by their name as text, so renaming one compiles but breaks the lookup;
// this list catches it.
TEST_F(LevelFlowTest, TimelineActionsAreFoundByName)
{
    const auto& type = Engine::Type::Of<LevelController>();
    for (const char* name :
         {"DrivenDo_ShowBossIntroMessage", "DrivenDo_SetBossTargetMessage", "DrivenDo_ShowBossUIAnimMessage",
          "DrivenDo_ShowBossMoveAnimMessage", "DrivenDo_ShowKingIntroMessage", "DrivenDo_OpenBattleWinKingMessage",
          "DrivenDo_ShowPlayerWinAnim"})
        EXPECT_NE(type.FindMethod(name, 0), nullptr) << name;
}

// The list of drops keeps configured wingmen that the player owns and gives each the sum of the
// weights so far.
TEST_F(LevelFlowTest, WingmanDropsByRunningWeightOfOwnedWingmen)
{
    BagManager::Instance().CreateInstance();
    auto inventory = BagManager::Instance().InventoryMsg();
    // Only W1 and W3 are owned. The configuration names them with "Menu_" in front, so the
    // controller has to match "Menu_W1" to the item "W1".
    for (const char* id : {"W1", "W3"}) {
        auto wingman = std::make_shared<Corvane::Zandrel::WingmanMessage>();
        wingman->SetItemID(std::string(id));
        wingman->SetLevel(2);
        inventory->WingmanItems().Add(id, wingman);
    }
    auto level = Make<LevelController>("LevelController", [](LevelController& l) {
        // Menu_W2 is not owned, "Nobody" is no wingman.
        l.wingmanDropConfig = {
            {"Menu_W1", 2.0f, 0.0f}, {"Menu_W2", 4.0f, 0.0f}, {"Nobody", 1.0f, 0.0f}, {"Menu_W3", 3.0f, 0.0f}};
    });
    Frames(1);
    // Skipped entries add nothing to the running weight: W1 gets 2 and W3 gets 2 + 3 = 5, not 2 +
    // 4 + 1 + 3 = 10.
    const auto& valid = level->ValidWingmanDropList();
    ASSERT_EQ(valid.size(), 2u);
    EXPECT_EQ(valid[0].wingmanName, "Menu_W1");
    EXPECT_EQ(valid[0].validWeight, 2.0f);
    EXPECT_EQ(valid[1].validWeight, 5.0f);
    EXPECT_TRUE(level->CheckWingmanDropAvailable());
    // The first entry whose running weight is not below the draw is picked: 2.0 still belongs to
    // W1, 2.01 is past it and goes to W3.
    EXPECT_EQ(level->PickWingmanDrop(2.0f), "Menu_W1") << "a draw of exactly 2";
    EXPECT_EQ(level->PickWingmanDrop(2.01f), "Menu_W3");
    EXPECT_EQ(level->PickWingmanDrop(0.0f), "Menu_W1");
    ASSERT_TRUE(level->GetWingmanAbilitys("Menu_W1"));
    EXPECT_GT(level->GetWingmanAbilitys("Menu_W1")->GetAbilityValue("DamagePoint"), 0.0f);
    // An unowned wingman has no abilities to give, so callers have to expect null.
    EXPECT_EQ(level->GetWingmanAbilitys("Menu_W2"), nullptr);

    // Seeded draws repeat, and both wingmen come up.
    auto draws = [&] {
        // Seeding inside the lambda restarts the sequence, so both rounds of 40 draws must be
        // equal.
        Engine::Random::InitState(56);
        std::vector<std::string> out;
        // A missing draw would show up as an empty name in the list.
        for (int i = 0; i < 40; ++i) out.push_back(level->GetRandomWingmanDrop().value_or(""));
        return out;
    };
    const auto first = draws();
    EXPECT_EQ(first, draws());
    // With weights of 2 and 3 in 5, about 16 and 24 of the 40 draws are expected, so only presence
    // is checked and not the exact share.
    EXPECT_NE(std::count(first.begin(), first.end(), "Menu_W1"), 0);
    EXPECT_NE(std::count(first.begin(), first.end(), "Menu_W3"), 0);

    // Without valid entries there is nothing to draw.
    level->wingmanDropConfig = {{"Menu_W2", 1.0f, 0.0f}};
    // Changing the configuration alone does not touch the list made earlier; it has to be built
    // again.
    level->BuildWingmanDropList();
    EXPECT_FALSE(level->CheckWingmanDropAvailable());
    // No draw is an empty optional, not an empty name.
    EXPECT_EQ(level->GetRandomWingmanDrop(), std::nullopt);
}

// Player and king have a list by location, the boss a single configuration; a car type is looked
// up only in its own.
TEST_F(LevelFlowTest, EquipmentByCarType)
{
    using Corvane::Zandrel::AppearanceLocation;
    using Corvane::Zandrel::CarType;
    // One configuration with one inactive object, listed under its own name as id.
    auto item = [](const std::string& name) {
        auto go = Engine::GameObject::Create(name);
        go->SetActive(false);
        auto config = std::make_shared<CarEquipmentConfig>();
        config->carAppearanceDatas.push_back({name, go, nullptr});
        return config;
    };
    // The callback fills the fields while the controller is being made, before the lookups below.
    auto level = Make<LevelController>("LevelController", [&](LevelController& l) {
        l.runTestMode = true; // cleared when the controller is created
        l.playerEquipmentConfigDatas = {{AppearanceLocation::ArmorFront, item("PlayerArmor")}};
        l.kingEquipmentConfigDatas = {{AppearanceLocation::ArmorFront, item("KingArmor")}};
        l.bossEquipmentConfigData = item("BossArmor");
    });
    EXPECT_FALSE(level->runTestMode);
    struct Case {
        CarType type;
        const char* id;
        bool found;
    };
    // The last two rows are misses: an enemy car has no equipment here, and the king does not fall
    // back to the player's.
    for (const Case& c : {Case{CarType::PlayerCar, "PlayerArmor", true}, Case{CarType::KingCar, "KingArmor", true},
                          Case{CarType::BossCar, "BossArmor", true}, Case{CarType::EnemyCar, "PlayerArmor", false},
                          Case{CarType::KingCar, "PlayerArmor", false}}) {
        SCOPED_TRACE(c.id);
        auto object = level->GetAppearanceObjectInGame(AppearanceLocation::ArmorFront, c.id, c.type);
        EXPECT_EQ(static_cast<bool>(object), c.found);
    }
    EXPECT_FALSE(level->GetAppearanceObjectInGame(AppearanceLocation::Center, "PlayerArmor", CarType::PlayerCar))
        << "a location without configuration";
}

// A record whose level has no data must not leave the player in a broken level: one error, then
// the way back through the loader.
TEST_F(LevelFlowTest, ARecordWithoutSubLevelGoesBackToTheMainMenu)
{
    // The fallback needs a scene to land in, so a minimal one is registered.
    Engine::SceneManager::RegisterScene("MainMenu", [] { Engine::GameObject::Create("Menu"); });
    auto level = BuildFlow(987654);
    // The error is logged while the flow is built, before any frame.
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Level 987654 has no sub-level data"}));
    EXPECT_EQ(level->CurrentDifficultyData(), nullptr);
    Frames(1);
    EXPECT_EQ(LevelLoaderManager::SceneSequence(), (std::vector<std::string>{"MainMenu"}));
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().name(), "LevelLoader");
    // Stops as soon as the menu is active; the limit of 10 keeps a stuck load from hanging the
    // test.
    for (int i = 0; i < 10 && Engine::SceneManager::GetActiveScene().name() != "MainMenu"; ++i) Frames(1);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().name(), "MainMenu");
}

// ---- loading ----

class LevelLoadingTest : public LevelFlowTest {
protected:
    // Loads are stretched over 5 frames, so that progress has values in between to check.
    void SetUp() override
    {
        LevelFlowTest::SetUp();
        Engine::SceneManager::RegisterScene("MainMenu", [] { Engine::GameObject::Create("Menu"); });
        Engine::SceneManager::SetAsyncLoadFrames(5);
    }
    void TearDown() override
    {
        // The frame count is a global setting; 1 is put back for the tests that follow.
        Engine::SceneManager::SetAsyncLoadFrames(1);
        LevelFlowTest::TearDown();
    }
    // Steps until the active scene is `scene`, recording the loader's progress each frame.
    bool LoadThrough(const std::string& scene)
    {
        // Gives up after 40 frames and returns false, which the callers assert on.
        for (int i = 0; i < 40; ++i) {
            Frames(1);
            // The loader is there only while its scene is, so nothing is sampled once the target
            // scene has taken over.
            if (auto loader = Engine::Object::FindObjectOfType<GameLevelLoader>()) {
                progress.push_back(loader->Progress());
                percent.push_back(loader->ProgressPercent());
            }
            if (Engine::SceneManager::GetActiveScene().name() == scene) return true;
        }
        return false;
    }
    std::vector<float> progress;
    std::vector<int32_t> percent;
};

// Makes the trip both ways, the second time out of a level that is paused.
TEST_F(LevelLoadingTest, FromTheMainMenuToTheLevelAndBack)
{
    Record(101, StartLevelType::Normal);
    Engine::SceneManager::LoadScene("MainMenu");
    LevelLoaderManager::LoadScene("GameScene");
    // LoadScene switches to the loader scene at once; the target follows over the next frames.
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().name(), "LevelLoader");
    ASSERT_TRUE(LoadThrough("GameScene"));
    ASSERT_GE(progress.size(), 3u);
    // The first sample is left out, as it may be from before the load began. That is why at least
    // 3 samples are needed: two remain to compare.
    EXPECT_TRUE(std::is_sorted(progress.begin() + 1, progress.end())) << "never back, once loading";
    for (const float p : progress) EXPECT_LE(p, 0.99f);
    for (const int32_t p : percent) EXPECT_LE(p, 98);

    // The level starts paused behind its start box; leaving it resets the time scale.
    Frames(2);
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    progress.clear();
    LevelLoaderManager::LoadScene("MainMenu");
    Frames(1);
    // The pause must not carry over: with the time scale left at 0, the menu would start in frozen
    // time.
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    ASSERT_TRUE(LoadThrough("MainMenu"));
}

// Shown progress is the engine's plus an offset of 0.1, capped at 0.99 until the scene is
// activated.
TEST_F(LevelLoadingTest, ProgressLeadsByOffsetAndActivationWaits)
{
    Engine::SceneManager::LoadScene("MainMenu");
    LevelLoaderManager::LoadScene("MainMenu");
    auto loader = Engine::Object::FindObjectOfType<GameLevelLoader>();
    ASSERT_TRUE(loader);
    // Without this the scene would switch as soon as it had loaded, and the final value could not
    // be read.
    loader->sceneActivation = false;
    // The loader loads in the frame after it starts; the engine's progress climbs to 0.9 in 5 frames.
    std::vector<float> shown;
    // 12 frames are more than the starting frame and the 5 loading frames together, so the last
    // samples have settled.
    for (int i = 0; i < 12; ++i) {
        Frames(1);
        shown.push_back(loader->Progress());
    }
    EXPECT_TRUE(std::is_sorted(shown.begin() + 1, shown.end()));
    EXPECT_FLOAT_EQ(shown.back(), 0.99f) << "0.9 + 0.1, held at 0.99";
    EXPECT_TRUE(loader->AlmostDone());
    EXPECT_EQ(loader->ProgressPercent(), 98);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().name(), "LevelLoader") << "activation held";
    // Finds the first value that is neither the initial 0 nor the cap, so the offset can be seen
    // on its own.
    const auto it = std::find_if(shown.begin(), shown.end(), [](float p) { return p > 0.0f && p < 0.99f; });
    ASSERT_NE(it, shown.end());
    // The small margin allows for float rounding in the sum.
    EXPECT_GT(*it, 0.1f - 1e-6f) << "leads the engine's progress by offset";
    loader->sceneActivation = true;
    Frames(2);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().name(), "MainMenu");
}

// No scene of this name is registered; the loader still opens and then goes to the main menu
// instead of staying there.
TEST_F(LevelLoadingTest, AnUnloadableSceneFallsBackToTheMainMenu)
{
    LevelLoaderManager::LoadScene("NoSuchScene");
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().name(), "LevelLoader");
    ASSERT_TRUE(LoadThrough("MainMenu"));
    // Exactly two error lines; their text is printed only when the count differs.
    EXPECT_EQ(Errors().size(), 2u) << ::testing::PrintToString(Errors());
}

// ---- HUD anchors ----

TEST_F(LevelFlowTest, TheDeadScreenRunsOnRealTimeAndHurtsFireTheTrigger)
{
    auto gui = Make<GameGUIInstance>("GameGUIInstance", [](GameGUIInstance& g) {
        auto go = Engine::GameObject::Create("DeadFx");
        g.deadFxMeshRenderer = go->AddComponent<Engine::MeshRenderer>();
        g.deadFxDuration = 1.0f;
    });
    // A value left from before shows as 0 once the anchors start.
    Engine::MaterialPropertyBlock stale;
    stale.SetFloat("_Rongjie", 0.7f);
    // Set before the first frame, so a start that did not clear it would still read 0.7.
    gui->deadFxMeshRenderer->SetPropertyBlock(stale);
    // The car exists before the view model that passes on its injuries.
    auto car = Engine::GameObject::Create("Player")->AddComponent<PlayerController>();
    auto effects = Make<GameEffectViewModel>("GameEffectViewModel");
    Frames(1);
    // Reads the value back from the renderer through a fresh block, so it shows what is really
    // applied there.
    auto read = [&] {
        Engine::MaterialPropertyBlock block;
        gui->deadFxMeshRenderer->GetPropertyBlock(block);
        return block.GetFloat("_Rongjie");
    };
    EXPECT_EQ(read(), 0.0f);

    Engine::Time::SetTimeScale(0.0f);
    gui->SetDeadFxMaterial();
    // 0.5 s of the 1 s duration: the value is on its way, though scaled time stands still.
    Frames(2, 0.25f);
    EXPECT_GT(read(), 0.0f);
    EXPECT_LT(read(), 1.0f);
    Frames(2, 0.25f);
    EXPECT_EQ(read(), 1.0f) << "after deadFxDuration of real time at time scale 0";
    gui->ResetDeadFxMaterial();
    // The reset works at once, without a frame.
    EXPECT_EQ(read(), 0.0f);

    // The ad-reward screen through its interface; another component is none (no lookup installed).
    EXPECT_EQ(gui->AdRewardMessage(), nullptr);
    // The field accepts any component, and this one does not implement the interface, so the
    // answer stays null.
    gui->adRewardViewModel = Engine::Ref<Engine::MonoBehaviour>(effects.Get());
    EXPECT_EQ(gui->AdRewardMessage(), nullptr);
    auto adReward = Make<RecordingAdReward>("AdReward");
    gui->adRewardViewModel = Engine::Ref<Engine::MonoBehaviour>(adReward.Get());
    ASSERT_NE(gui->AdRewardMessage(), nullptr);
    gui->AdRewardMessage()->ShowAdRewardMessage();
    EXPECT_EQ(adReward->shown, 1);

    int fired = 0;
    auto sub = effects->PlayerBeInjuredTrigger()->SetEvent.Subscribe([&] { ++fired; });
    car->OnPlayerBeInjured.Raise();
    car->OnPlayerBeInjured.Raise();
    // Both hits arrive although no frame lies between them: they are passed on one by one and not
    // merged.
    EXPECT_EQ(fired, 2);
}

} // namespace
