// The level end on the shipped "GameScene" against the real game server on a fresh, seeded save:
// the result sent (KPI values, scores, a copy of the items, the win bits), the reply that opens the
// settlement with its values and count-up, the documents the rules changed, the tutorial step, and
// a refused end that goes back to the main menu.
#include "GameSceneFixture.h"
#include "StoryLevelFixture.h"

#include "client/startup/GameGlobalManager.h"
#include "core/tasks/TimeService.h"
#include "databinding/ICommand.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "gamedata/model/LevelMessages.h"
#include "gamedata/model/Player.h"
#include "gamedata/model/ReplyRecords.h"
#include "gamedata/model/State.h"
#include "gamedata/tables/LevelDataContainer.h"
#include "level/enemies/AISpawnerManager.h"
#include "level/enemies/EnemyCar.h"
#include "level/flow/InGameKPIManager.h"
#include "level/flow/LevelLoaderManager.h"
#include "level/hud/GameMenuViewModel.h"
#include "level/input/TutorialStepDirector.h"
#include "level/player/AttributeModel_Enemy.h"
#include "level/screens/GameSettlementViewModel.h"
#include "server/clientservice/ClientService.h"
#include "server/host/ServerServiceWrapper.h"
#include "server/rules/ITutorialDirector.h"
#include "server/rules/LocalServerService.h"
#include "server/save/DatabaseService.h"
#include "server/save/EncryptionService.h"
#include "server/save/GameSaveDocuments.h"
#include "tests/server/SaveTestSupport.h"
#include "ui/shell/ScreenManagerEx.h"

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace {

using namespace Corvane::Zandrel;
using S = LevelController::LevelControllerState;

// The real rules; each level end is also kept as the server received it.
class KeepingServer : public LocalServerService {
public:
    using LocalServerService::LocalServerService;
    // Keeps the message before the real rules see it, so the record shows what was sent even if
    // the rules change or refuse it. A null message is kept as an empty entry, so the count still
    // matches the calls.
    void EndStoryLevel(const std::shared_ptr<LevelEndMessage>& message) override
    {
        received.push_back(message ? std::make_optional(*message) : std::nullopt);
        given.push_back(message);
        LocalServerService::EndStoryLevel(message);
    }
    // Copies by value, which stay as they were on arrival.
    std::vector<std::optional<LevelEndMessage>> received;
    // The very objects the client sent; a test can change one to see whether the client still
    // shares its lists.
    std::vector<std::shared_ptr<LevelEndMessage>> given;
};

// Never reports a running tutorial step and only writes down what it is told, so the tests can
// check which steps a level end achieves.
class RecordingDirector : public ITutorialStepDirector {
public:
    Engine::Event<bool>& InTutorialStepCallBack() override { return changed; }
    bool InTutorialStep() const override { return false; }
    void AchiveStep(GuideStepConfig type) override { steps.push_back(type); }
    void SetLeaderboardCar(Engine::Ref<EnemyCar> car) override { cars.push_back(car); }
    std::vector<GuideStepConfig> steps;
    std::vector<Engine::Ref<EnemyCar>> cars;
    Engine::Event<bool> changed;
};

// Client calls go to a queue in front of the server and wait there until Answer runs them, while
// the server replies straight to ClientService. That gap lets a test look at, or change, the
// client between sending and reply.
class LevelEndTest : public StoryLevelFixture {
protected:
    void SetUp() override
    {
        StoryLevelFixture::SetUp();
        // Points the saves at this test's own temporary folder, ahead of the server being created.
        Engine::Application::SetPersistentDataPath(saveDir.Str());
        ITutorialDirector::Install(nullptr);
        auto time = Engine::GameObject::Create("TimeService");
        // Run loads "GameScene", which would otherwise destroy this object with the old scene.
        Engine::Object::DontDestroyOnLoad(time);
        time->AddComponent<TimeService>();
        auto encryption = SaveTest::ContentEncryption(TestSupport::ContentDir());
        LocalServerServiceOptions options;
        // A fixed seed, so that runs repeat.
        options.seed = 5;
        const std::string folder = saveDir.Str();
        // Captures copies of the folder and the encryption, because the server may call this after
        // SetUp has returned.
        options.database = [folder, encryption] {
            return std::make_shared<DatabaseService>(SaveTest::GameOptions(folder, encryption));
        };
        server = std::make_shared<KeepingServer>(std::move(options));
        server->SetClientService(&ClientService::Instance());
        server->Init();
        queue = std::make_shared<ServerServiceWrapper>(server);
        // The client gets the queue and not the server itself; with the server here, replies would
        // arrive inside the sending call.
        ClientService::Instance().SetServerService(queue);
        TutorialStepDirectorLookup() = [this] { return director.get(); };
    }
    void TearDown() override
    {
        // The lookup captures the fixture, so it is taken out first; then the client lets go of
        // the queue before the server behind it shuts down.
        TutorialStepDirectorLookup() = nullptr;
        ClientService::Instance().SetServerService(nullptr);
        // TearDown also runs after a SetUp that stopped early, when there may be no server yet.
        if (server) server->Shutdown();
        // The time scale is global and one test leaves it at 0.
        Engine::Time::SetTimeScale(1.0f);
        StoryLevelFixture::TearDown();
    }

    // Starts the run on the server, then "GameScene" on the same record, in its run.
    Engine::Ref<GameMenuViewModel> Run(int32_t levelID, StartLevelType type)
    {
        if (type == StartLevelType::Endless) server->GetPlayer()->PlayerEndlessRankingState()->SetRemainTime(3);
        server->StartStoryLevel(levelID, type);
        // A failed EXPECT in a helper does not stop the test; the message tells a run that never
        // started from a wrong result later.
        EXPECT_EQ(server->StartedLevelType(), type) << "the server did not start the run";
        // The scene reads its own record, which has to name the same level and type as the run the
        // server has started.
        GameSceneFixture::SetRunRecord(levelID, type);
        // Created only when absent, so a second Run in one test keeps the existing player message.
        if (!PlayerCharacter::Instance().PlayerMsg()) PlayerCharacter::Instance().CreateInstance();
        PlayerCharacter::Instance().PlayerMsg()->SetSelectedCharacter(std::string("C2"));
        Engine::SceneManager::LoadScene("GameScene");
        // The scene gets its first frames before the run is started, and one more frame afterwards
        // carries out the change of state.
        Frames(2);
        StartRun();
        Frames(1);
        return GameMenuViewModel::Instance();
    }
    // Empty when there is no screen manager or no current screen, so a comparison fails cleanly
    // instead of dereferencing null.
    static std::string ScreenName()
    {
        auto screens = ScreenManagerEx::Instance();
        return screens && screens->CurrentState() ? screens->CurrentState()->name : std::string();
    }
    // Frames until the request is out (at most max).
    static bool FramesUntilSent(const Engine::Ref<GameMenuViewModel>& menu, int max)
    {
        // The flag is tested before stepping, so a request that is already out costs no frame. The
        // result is false when max frames pass without one.
        for (int i = 0; i < max && !menu->WaitingLevelEndReply(); ++i) Frames(1);
        return menu->WaitingLevelEndReply();
    }
    // The server answers the queued requests.
    void Answer() { queue->RunQueued(); }

    // Declared ahead of the server and the queue, so it is destroyed after them.
    TestSupport::TempDir saveDir{"zandrel-level-end"};
    std::shared_ptr<KeepingServer> server;
    std::shared_ptr<ServerServiceWrapper> queue;
    // One recorder for the whole test: steps add up over several runs.
    std::shared_ptr<RecordingDirector> director = std::make_shared<RecordingDirector>();
};

// Follows one win from the score target through the queued request, the rules' changes and the
// settlement screen to the count-up.
TEST_F(LevelEndTest, AWonStoryLevelEndsThroughTheServerAndOpensTheSettlement)
{
    auto menu = Run(101, StartLevelType::Normal);
    ASSERT_TRUE(menu);
    ASSERT_EQ(server->StartedLevelType(), StartLevelType::Normal);
    // Two before sending and five after it: the message has to hold 2.
    menu->AddCollectItem("Ruby", ItemType::ValuableItem, 2);
    menu->AddDropCollectedScore();
    // The cap of 101 (no boss): the car finishes and enters its settlement state.
    menu->SetTotalDamageScore(menu->BattleBossDistance());
    ASSERT_TRUE(FramesUntilSent(menu, 400));
    // The win is already noted in the global record while the reply is still outstanding.
    EXPECT_EQ(GameGlobalManager::Instance()->GlobalLevelInfo().battleWinFlag,
              static_cast<int32_t>(BattleWinType::EnoughScore));
    // Posts and collections after sending reach neither the request nor the server.
    InGameKPIManager::Instance().AddKPIData(7, KPIType::ComplateGameCount);
    menu->AddCollectItem("Ruby", ItemType::ValuableItem, 5);
    // A copy of the list, taken after the late pickup, to compare with once the sent message has
    // been emptied.
    const auto itemsBefore = menu->CollectItems();
    Answer();
    ASSERT_EQ(server->received.size(), 1u);
    const LevelEndMessage& sent = *server->received[0];
    EXPECT_EQ(sent.battleWinType, static_cast<int32_t>(BattleWinType::EnoughScore));
    // Still 1, although 7 was posted to the same KPI between sending and answering.
    EXPECT_EQ(sent.valueDictionary.at(KPIType::ComplateGameCount), 1);
    EXPECT_EQ(sent.score, static_cast<int32_t>(menu->BattleBossDistance()));
    ASSERT_EQ(sent.levelCollectItems.size(), 1u);
    EXPECT_EQ(sent.levelCollectItems[0].count, 2);
    // Empties the list in the client's own message object. If the HUD shared that list, its items
    // would vanish too; the copy in received is not touched.
    server->given[0]->levelCollectItems.clear();
    EXPECT_EQ(menu->CollectItems().size(), itemsBefore.size()) << "the HUD's list is not the one sent";

    // The rules: 101 finished, 102 open; the screen and its values.
    EXPECT_FALSE(menu->WaitingLevelEndReply());
    EXPECT_EQ(server->GetState()->GetSubLevelState(101)->UnlockState(), LevelUnlockState::Finish);
    ASSERT_TRUE(server->GetState()->GetSubLevelState(102));
    EXPECT_EQ(server->GetState()->GetSubLevelState(102)->UnlockState(), LevelUnlockState::Unlock);
    auto settlement = GameSettlementViewModel::Instance();
    ASSERT_TRUE(settlement);
    EXPECT_FALSE(settlement->LevelFail()) << "a score-target win of a sub-level without a boss";
    EXPECT_EQ(ScreenName(), "SettlementMenu");
    // Exactly one step: the success is reported once.
    EXPECT_EQ(director->steps, std::vector<GuideStepConfig>{GuideStepConfig::EndStoryLevelSuccess});
    EXPECT_EQ(menu->RewardScoreInShow(), static_cast<int32_t>(menu->DropCollectionScore()));
    EXPECT_EQ(menu->DamageScoreInShow(), static_cast<int32_t>(menu->TotalDamageScore()));
    // The distance part is whatever the total leaves after the other two. The total holds only the
    // kill score, so with a drop part of, say, 50 it comes out as -50.
    EXPECT_EQ(menu->DistanceScoreInShow(),
              menu->TotalScoreInShow() - menu->RewardScoreInShow() - menu->DamageScoreInShow());
    EXPECT_LT(menu->DistanceScoreInShow(), 0) << "the drop part comes on top of a kill-only total";

    // The count-up runs on real time: the kill part, then the drop part restarting from where it is;
    // the distance part (no moving score) and a repeated report add nothing.
    Engine::Time::SetTimeScale(0.0f);
    menu->SetFlyDamageScoreEnd(true);
    // A short real-time frame catches the count partway, which shows that it runs at time scale 0
    // and does not jump to its end.
    Frames(1, 0.125f);
    const int32_t halfway = menu->TotalScoreChangeableExp();
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, menu->DamageScoreInShow());
    menu->SetFlyRewardScoreEnd(true);
    // Called twice on purpose: the drop part may be added only once, as the final sum below shows.
    menu->SetFlyRewardScoreEnd(true);
    // Passes false here, since this run has no moving score; the negative distance part must not
    // be counted down.
    menu->SetFlyDistanceScoreEnd(menu->MoveDistanceScore() > 0.0f);
    Frames(1, 0.0625f);
    EXPECT_GE(menu->TotalScoreChangeableExp(), halfway) << "restarted from the value reached";
    // One more second of real time is enough for the count to finish.
    Frames(4, 0.25f);
    EXPECT_EQ(menu->TotalScoreChangeableExp(), menu->DamageScoreInShow() + menu->RewardScoreInShow());
    EXPECT_EQ(director->steps.size(), 1u);
}

// Runs a story death and an endless end one after the other on the same server and compares what
// each one sends.
TEST_F(LevelEndTest, TheResultSentByHowTheRunEnded)
{
    // Boss1 worth 500 for these runs.
    auto* slot = GameDataSet::Instance().levelBossDataDictionary.Find("Boss1");
    // The dictionary hands out a pointer to its entry, so the boss data can be exchanged in place.
    ASSERT_TRUE(slot && *slot);
    const auto original = *slot;
    // A changed copy goes into the table; the shipped object itself stays unmodified, so putting
    // its pointer back at the end restores everything.
    auto cheaper = std::make_shared<LevelBossData>(*original);
    cheaper->EndlessLevelBossBaseScore = 500;
    *slot = cheaper;
    struct Case {
        const char* name;
        int32_t levelID;
        StartLevelType type;
        std::function<void(GameMenuViewModel&)> end;
        // Expected battleWinType; 0 in both cases, as neither run is a win.
        int32_t win;
        float bossScore;
    };
    // The boss score is the beaten share of its base score: at 40 % HP left, 60 % of 500 gives
    // 300. The story death has no boss and gives 0.
    const std::vector<Case> cases{
        {"a story death before the cap", 101, StartLevelType::Normal,
         [](GameMenuViewModel& menu) {
             menu.SetTotalDamageScore(100.0f);
             menu.EnterSettlementStateCommand()->Execute();
         },
         0, 0.0f},
        {"an endless end with the boss at 40 %", 0, StartLevelType::Endless,
         [](GameMenuViewModel& menu) {
             auto level = LevelController::Instance();
             level->ChangeLevelControllerState(S::BossCounter_GameState);
             Frames(1);
             // An ASSERT inside the lambda leaves only the lambda; the loop then goes on to wait
             // for the request.
             ASSERT_TRUE(level->InBossBattleState());
             auto spawner = AISpawnerManager::Instance();
             spawner->SpwanLevelBoss();
             ASSERT_TRUE(spawner->bossCar);
             Frames(1); // the boss's HP comes from its table a frame later
             auto hp = spawner->bossCar->attributeModel;
             // With at least 100 HP, rounding to whole points shifts the share by at most 0.5 %,
             // or 2.5 of 500, which stays within the tolerance of 3 used below.
             ASSERT_GE(hp->MaxHp(), 100.0f);
             hp->SetHP(static_cast<int32_t>(std::lround(hp->MaxHp() * 0.4f)));
             menu.SettlementGame();
         },
         0, 300.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto menu = Run(c.levelID, c.type);
        ASSERT_TRUE(menu);
        // The server is shared by the cases, so after this entry 0 belongs to the current one.
        server->received.clear();
        c.end(*menu);
        ASSERT_TRUE(FramesUntilSent(menu, 400));
        Answer();
        ASSERT_EQ(server->received.size(), 1u);
        const LevelEndMessage& sent = *server->received[0];
        EXPECT_EQ(sent.battleWinType, c.win);
        // 40 % as near as whole HP points get.
        EXPECT_NEAR(menu->BeatEndlessBossScore(), c.bossScore, 3.0f);
        EXPECT_EQ(sent.score, static_cast<int32_t>(menu->TotalScore()));
        EXPECT_EQ(sent.valueDictionary.at(KPIType::ComplateGameCount), 1);
        EXPECT_EQ(ScreenName(), "SettlementMenu");
    }
    // The recorder was not cleared between the cases, so this covers both.
    EXPECT_TRUE(director->steps.empty()) << "no story win";
    *slot = original;
}

// The refusal is brought about by ending the run on the server behind the client's back.
TEST_F(LevelEndTest, ARefusedEndGoesBackToTheMainMenu)
{
    auto menu = Run(101, StartLevelType::Normal);
    ASSERT_TRUE(menu);
    // The server no longer knows the run: it refuses and changes nothing.
    server->EndStoryLevel(std::make_shared<LevelEndMessage>());
    ASSERT_EQ(server->StartedLevelType(), StartLevelType::None);
    // The call made directly on the server above was recorded too and is dropped here.
    server->received.clear();
    std::vector<std::string> pushed;
    ScreenManagerEx::Instance()->PushMenuCallBack.Add([&pushed](const std::string& name) { pushed.push_back(name); });
    menu->SettlementGame();
    // No frame is needed: SettlementGame sends within the call.
    EXPECT_TRUE(menu->WaitingLevelEndReply());
    Answer(); // between frames the main menu's loading scene replaces the level at once
    ASSERT_EQ(server->received.size(), 1u);
    // No menu was pushed, so the settlement never opened.
    EXPECT_EQ(pushed, std::vector<std::string>{});
    EXPECT_EQ(LevelLoaderManager::SceneSequence(), std::vector<std::string>{"MainMenu"});
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().name(), LevelLoaderManager::LoaderSceneName);
    EXPECT_TRUE(director->steps.empty());
}

} // namespace
