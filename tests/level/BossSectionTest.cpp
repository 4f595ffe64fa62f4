// The boss section of the level controller and the HUD's schedules (endless bosses by distance,
// leaderboard rivals) on the shipped "GameScene": story sub-level 104 (with its boss) and an
// endless run.
#include "GameSceneFixture.h"

#include "client/startup/GameGlobalManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Physics.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/tables/LevelDataContainer.h"
#include "level/combat/AttackBox.h"
#include "level/combat/DamageArgs.h"
#include "level/enemies/AISpawnerManager.h"
#include "level/enemies/EnemyCar.h"
#include "level/flow/LevelController.h"
#include "level/flow/LevelStateMachine.h"
#include "level/hud/GameMenuViewModel.h"
#include "level/hud/InGameCarInfoItemModel.h"
#include "level/input/TutorialStepDirector.h"
#include "level/player/AttributeModel_Enemy.h"
#include "level/player/AttributeModel_Player.h"
#include "level/player/PlayerController.h"
#include "level/road/GameElementController.h"
#include "level/weapons/BulletBase.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using Corvane::Zandrel::BattleWinType;
using Corvane::Zandrel::EndlessBossData;
using Corvane::Zandrel::EndlessPlayData;
using Corvane::Zandrel::GameDataSet;
using Corvane::Zandrel::GameGlobalManager;
using Corvane::Zandrel::StartLevelType;
using S = LevelController::LevelControllerState;
using Process = LevelController::LevelProcess;

// Takes the place of the tutorial director. It reports that no step is running and keeps each car
// it is asked to highlight, so the length of its list tells a test how many rivals have appeared.
class RecordingDirector : public ITutorialStepDirector {
public:
    Engine::Event<bool>& InTutorialStepCallBack() override { return changed; }
    bool InTutorialStep() const override { return false; }
    void SetLeaderboardCar(Engine::Ref<EnemyCar> car) override { cars.push_back(car); }
    std::vector<Engine::Ref<EnemyCar>> cars;
    Engine::Event<bool> changed;
};

// Runs the level from the run record onwards and offers shortcuts for what a test cannot wait for:
// an empty road, the boss's death and bullets of a chosen sender. A frame lasts 0.25 s here, which
// is the base of the times in the cases.
class BossSectionTest : public GameSceneFixture {
protected:
    void SetUp() override
    {
        GameSceneFixture::SetUp();
        Engine::Physics::LoadSettings(TestSupport::ContentDir().string());
    }
    void TearDown() override
    {
        // The lookup is global state and its function keeps the director alive, so it has to be
        // emptied before the next test.
        TutorialStepDirectorLookup() = nullptr;
        // A pause may have changed the time scale, which would otherwise carry over into later
        // tests.
        Engine::Time::SetTimeScale(1.0f);
        GameSceneFixture::TearDown();
    }

    // "GameScene" on a run record, in its run.
    static Engine::Ref<LevelController> Run(int32_t levelID, StartLevelType type)
    {
        // Written before the scene is loaded, so that the level can start from it.
        SetRunRecord(levelID, type);
        Engine::SceneManager::LoadScene("GameScene");
        Frames(2);
        auto level = LevelController::Instance();
        // A missing level is returned as null and not reported here; the callers assert on it.
        if (level) level->StartGame();
        Frames(1);
        return level;
    }
    // Nothing on the road: the clear-road count runs.
    static void ClearRoad()
    {
        if (auto elements = GameElementController::Instance()) elements->roadObjectList.clear();
    }
    // Frames on a clear road until the state is current (at most max); whether it is.
    static bool FramesUntil(const std::string& state, int max = 200)
    {
        auto level = LevelController::Instance();
        // Returns without running a frame if the state is already current. The road is emptied
        // again before each frame, as the running level may put new objects on it. The default
        // limit of 200 frames is 50 s.
        for (int i = 0; i < max && level->CurrentStateName() != state; ++i) {
            ClearRoad();
            Frames(1);
        }
        return level->CurrentStateName() == state;
    }
    static void KillBoss()
    {
        auto level = LevelController::Instance();
        // ASSERT_TRUE needs a void function and leaves only this helper: after a failure the
        // caller still goes on with its next line.
        ASSERT_TRUE(level->bossCar);
        // Raises the death event itself instead of dealing damage, so the result does not depend
        // on the boss's health or armour.
        level->bossCar->OnEnemyDead.Raise(*level->bossCar);
    }
    static float LightAngleTo(float x)
    {
        auto level = LevelController::Instance();
        // In degrees: near 0 once the light has turned to x, larger while it is still on its way.
        return Engine::Quaternion::Angle(level->globalLight->localRotation(), Engine::Quaternion::Euler(x, 0.0f, 0.0f));
    }
    // A bullet under the dynamic group whose hit box names the sender.
    static Engine::Ref<BulletBase> Bullet(const Engine::Ref<Engine::GameObject>& sender)
    {
        auto go = Engine::GameObject::Create("Bullet");
        go->transform().SetParent(LevelController::Instance()->dynamicGroup, false);
        auto box = go->AddComponent<AttackBox>();
        box->damage = std::make_shared<DamageArgs>();
        box->damage->sender = sender;
        auto bullet = go->AddComponent<BulletBase>();
        bullet->attackBox = box;
        // Far longer than a case runs, so a bullet that is gone or has a low timer was ended by
        // the level and did not run out.
        bullet->lifeDuration = 100.0f;
        bullet->timer = 100.0f;
        return bullet;
    }

public:
    // Public because the cases call it through a BossSectionTest reference: a test body is a
    // derived class and may not reach a protected member of an object typed as its base. The
    // static helpers above do not have that limit.
    int Errors(const std::string& part) const
    {
        int n = 0;
        // Adds 1 for a match and 0 otherwise; the && is evaluated before the +=.
        for (const auto& e : logs) n += e.type == Engine::LogType::Error && e.message.find(part) != std::string::npos;
        return n;
    }
    // Counts messages of each log type, errors included, unlike Errors.
    int Logs(const std::string& part) const
    {
        int n = 0;
        for (const auto& e : logs) n += e.message.find(part) != std::string::npos;
        return n;
    }
};

TEST_F(BossSectionTest, TheSectionPhaseByPhase)
{
    // One row per run: the level and its type choose the scene's record, and check does the rest.
    // A fatal failure inside check leaves that lambda only, so the remaining rows still run.
    struct Case {
        const char* name;
        int32_t levelID;
        StartLevelType type;
        std::function<void(BossSectionTest&, LevelController&)> check;
    };
    const std::vector<Case> cases{
        {"the prepare phase holds while the car sprints or is in its variant form", 104, StartLevelType::Normal,
         [](BossSectionTest&, LevelController& level) {
             auto player = PlayerController::Instance();
             auto menu = GameMenuViewModel::Instance();
             player->ChangePlayerState(PlayerController::PlayerState::InvincibleSprintState);
             Frames(1);
             ASSERT_TRUE(player->InInvincibleSprintState());
             level.TestChangeToChaseBossState();
             // At most 6 frames, and fewer if the sprint ends by itself. The road is kept empty,
             // so the sprint is the one thing that can hold the phase back.
             for (int i = 0; i < 6 && player->InInvincibleSprintState(); ++i) {
                 ClearRoad();
                 Frames(1);
                 EXPECT_EQ(level.CurrentStateName(), S::BossCounter_PrepareState);
                 EXPECT_FALSE(menu->ShowBossHint()) << "the timeline holds as well";
             }
             // Leaving the sprint releases the hold; the clear-road count then has 8 frames, or 2
             // s, to reach the amend phase.
             player->ChangePlayerState(PlayerController::PlayerState::OnGroundMovingState);
             EXPECT_TRUE(FramesUntil(S::BossCounter_AmendState, 8));
             EXPECT_TRUE(menu->ShowBossHint());
         }},
        {"a block pauses the clear-road count without resetting it; a pause of the first frame ends with it", 104,
         StartLevelType::Normal,
         [](BossSectionTest&, LevelController& level) {
             auto machine = LevelStateMachine::GetInstance();
             // Pauses from inside the state change, thus in the entry frame of both phases. The
             // subscription is kept in a variable so that it lasts through the case.
             auto pause = level.OnLevelHsmStateChanged.Subscribe([&](const std::string&, const std::string& now) {
                 if (now == S::BossCounter_PrepareState || now == S::BossCounter_AmendState) machine->PauseGame();
             });
             level.TestChangeToChaseBossState();
             ClearRoad();
             Frames(1); // entry; its pause ends at the end of the frame
             EXPECT_FALSE(machine->IsPaused());
             EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
             Frames(1); // 0.25 s of clear road (the entry frame counted too: 0.5 s)
             auto block = Engine::GameObject::Create("Block");
             block->SetTag("Block");
             // 8 frames are 2 s, longer than the 1.25 s the count needs in all. Had it run on
             // despite the block, the phase would have changed by now.
             for (int i = 0; i < 8; ++i) {
                 // Ahead of the car, so the road keeps it.
                 const auto car = PlayerController::Instance()->transform().position();
                 block->transform().SetPosition(Engine::Vector3(0.0f, 0.0f, car.z + 30.0f));
                 // Replaces the whole list, so the block is the only object on the road.
                 GameElementController::Instance()->roadObjectList = {block};
                 Frames(1);
             }
             EXPECT_EQ(level.CurrentStateName(), S::BossCounter_PrepareState);
             ClearRoad();
             // The count went on from 0.5 s: 0.5 + 3 * 0.25 = 1.25. Had the block reset it, it
             // would stand at 0.75 and the next frame would not bring the change.
             Frames(3); // 1.25 s in all: the amend phase is requested
             EXPECT_EQ(level.CurrentStateName(), S::BossCounter_PrepareState);
             Frames(1);
             EXPECT_EQ(level.CurrentStateName(), S::BossCounter_AmendState);
             EXPECT_FALSE(machine->IsPaused());
         }},
        {"story: the light turns, only the boss's bullets end, the light stays", 104, StartLevelType::Normal,
         [](BossSectionTest& t, LevelController& level) {
             ASSERT_TRUE(level.globalLight);
             // A value no curve should give, so a missing callback shows up as a failed
             // comparison.
             float chaseSpeed = -1.0f;
             auto atEntry = level.OnLevelHsmStateChanged.Subscribe([&](const std::string&, const std::string& now) {
                 // Read at the moment of entry, when the curves are still at time 0. A frame later
                 // the speed would already have moved along them.
                 if (now == S::BossCounter_PlayerChaseState) chaseSpeed = level.GetCarSpeedInShowBossSection(true);
             });
             level.TestChangeToChaseBossState();
             ASSERT_TRUE(FramesUntil(S::BossCounter_PlayerChaseState));
             EXPECT_FLOAT_EQ(chaseSpeed, (level.showBossPlayerCarSpeedCurve.Evaluate(0.0f) +
                                          level.showBossSpeedUpValueCurve.Evaluate(0.0f)) *
                                             level.showBossBaseSpeed);
             // The rotation the level remembers for its light. At the end of the case it serves to
             // show that a story run does not go back to it.
             const Engine::Quaternion saved = level.lightRotation;
             Frames(4); // 1.25 s: still turning
             EXPECT_GT(LightAngleTo(88.0f), 1.0f);
             // 1.75 s with the entry frame, so the turn has to end between 1.25 s and this point.
             Frames(2);
             EXPECT_LT(LightAngleTo(88.0f), 0.01f);
             ASSERT_TRUE(FramesUntil(S::BossCounter_GameState));
             // The two bullets differ in their sender alone, so that is what decides which one
             // ends.
             auto own = Bullet(Engine::Ref<Engine::GameObject>(&level.bossCar->gameObject()));
             auto other = Bullet(Engine::GameObject::Create("OtherCar"));
             KillBoss();
             Frames(1);
             EXPECT_EQ(level.CurrentStateName(), S::BossCounter_ShowBossDeadState);
             // Accepts each way a bullet can end: destroyed, switched off, or with its timer run
             // out.
             EXPECT_FALSE(own && own->gameObject().activeInHierarchy() && own->timer > 0.0f);
             EXPECT_GT(other->timer, 90.0f);
             // The win type is a set of bits, so the boss bit is tested on its own and others may
             // be set beside it.
             EXPECT_TRUE(GameMenuViewModel::Instance()->battleWinType &
                         static_cast<int32_t>(BattleWinType::BattleWinBoss));
             ASSERT_TRUE(FramesUntil(S::GameState, 4));
             // A story run is over with its boss. An endless run stays in During and goes back to
             // the road.
             EXPECT_EQ(level.GameProcessState(), LevelController::GameProcess::End);
             EXPECT_LT(LightAngleTo(88.0f), 0.01f);
             EXPECT_GT(Engine::Quaternion::Angle(saved, level.globalLight->localRotation()), 1.0f);
             (void)t;
         }},
        {"story: the boss keeps its station ahead of the car through the battle", 104, StartLevelType::Normal,
         [](BossSectionTest&, LevelController& level) {
             level.TestChangeToChaseBossState();
             ASSERT_TRUE(FramesUntil(S::BossCounter_GameState));
             // The road is not cleared here, so the boss has to hold its place in normal traffic.
             // The range checked below is 5 to 25 units ahead of the car.
             for (int i = 0; i < 80; ++i) Frames(1); // 20 s
             ASSERT_TRUE(level.bossCar && level.bossCar->gameObject().activeInHierarchy());
             const float ahead =
                 level.bossCar->transform().position().z - PlayerController::Instance()->transform().position().z;
             EXPECT_GT(ahead, 5.0f);
             EXPECT_LT(ahead, 25.0f);
         }},
        {"endless: one zone per boss, the light restored, the process back to Nomal", 0, StartLevelType::Endless,
         [](BossSectionTest&, LevelController& level) {
             auto menu = GameMenuViewModel::Instance();
             for (int32_t zone = 1; zone <= 2; ++zone) {
                 // Adds the zone to failure messages, as both rounds run the same lines.
                 SCOPED_TRACE(zone);
                 level.TestChangeToChaseBossState();
                 ASSERT_TRUE(FramesUntil(S::BossCounter_AnimationState));
                 // The zone has already moved on when the boss's entrance starts, before the fight
                 // is decided.
                 EXPECT_EQ(menu->CurEndlessZone, zone);
                 ASSERT_TRUE(FramesUntil(S::BossCounter_GameState));
                 // Taken during the fight, when the light itself has been turned away; this is the
                 // rotation the level has to give back afterwards.
                 const Engine::Quaternion saved = level.lightRotation;
                 KillBoss();
                 ASSERT_TRUE(FramesUntil(S::GameState, 4));
                 EXPECT_LT(Engine::Quaternion::Angle(saved, level.globalLight->localRotation()), 0.01f);
                 EXPECT_EQ(level.LevelProcessState(), Process::Nomal);
                 EXPECT_EQ(level.GameProcessState(), LevelController::GameProcess::During);
             }
             // Still 2: neither the boss's death nor the return to the road counts the zone up
             // again.
             EXPECT_EQ(menu->CurEndlessZone, 2);
         }},
        {"story without a boss car: an error, the run ends with its score", 104, StartLevelType::Normal,
         [](BossSectionTest& t, LevelController& level) {
             // Without this data no boss car can be made; the section must then end itself instead
             // of waiting for one.
             level.bossCarAppearanceConfigData = nullptr;
             auto menu = GameMenuViewModel::Instance();
             // Starts the section by the score, not by the test call the other cases use: the
             // score is put exactly at the boss distance, which has to be enough.
             menu->SetTotalDamageScore(menu->BattleBossDistance());
             ASSERT_TRUE(FramesUntil(S::BossCounter_AmendState));
             EXPECT_EQ(t.Errors("no boss car"), 1);
             Frames(1);
             EXPECT_EQ(level.CurrentStateName(), S::GameState);
             EXPECT_EQ(level.GameProcessState(), LevelController::GameProcess::End);
             // Compared as a whole and not by bit: the run is won by score and the boss bit must
             // not be set.
             EXPECT_EQ(menu->battleWinType, static_cast<int32_t>(BattleWinType::EnoughScore));
         }},
        {"endless without a boss car: an error, back to the road", 0, StartLevelType::Endless,
         [](BossSectionTest& t, LevelController& level) {
             level.bossCarAppearanceConfigData = nullptr;
             level.TestChangeToChaseBossState();
             ASSERT_TRUE(FramesUntil(S::BossCounter_AmendState));
             EXPECT_EQ(t.Errors("no boss car"), 1);
             Frames(1);
             EXPECT_EQ(level.CurrentStateName(), S::GameState);
             EXPECT_EQ(level.LevelProcessState(), Process::Nomal);
             EXPECT_EQ(level.GameProcessState(), LevelController::GameProcess::During);
             // The zone counts although no boss appeared, so the endless run goes on to the next
             // one.
             EXPECT_EQ(GameMenuViewModel::Instance()->CurEndlessZone, 1);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The errors are counted per case, so those of the case before have to go first.
        logs.clear();
        auto level = Run(c.levelID, c.type);
        ASSERT_TRUE(level);
        c.check(*this, *level);
    }
}

TEST_F(BossSectionTest, TheEndlessBossAndRivalSchedules)
{
    // One data set for the whole process, so the rows changed here are put back at the end of the
    // test.
    auto& data = GameDataSet::Instance();
    // Bosses A, B, C at 1000, 2500 and 4000, looping every 2000.
    std::vector<std::shared_ptr<EndlessBossData>> saved;
    const std::vector<std::pair<std::string, float>> bosses{
        {"EndlessBoss1", 1000.0f}, {"EndlessBoss2", 2500.0f}, {"EndlessBoss3", 4000.0f}};
    for (const auto& [id, distance] : bosses) {
        auto* slot = data.endlessBossDataDic.Find(id);
        ASSERT_TRUE(slot && *slot);
        saved.push_back(*slot);
        // Copies the row and changes only its distance. The table slot then points to the copy,
        // which leaves the original row untouched for putting back.
        auto row = std::make_shared<EndlessBossData>(**slot);
        row->Distance = distance;
        *slot = row;
    }
    const auto savedPlay = data.endlessPlayData;
    auto play = std::make_shared<EndlessPlayData>(*savedPlay);
    play->BossData = {"EndlessBoss1", "EndlessBoss2", "EndlessBoss3"};
    play->EndlessBossLoopDistance = 2000.0f;
    data.endlessPlayData = play;
    auto director = std::make_shared<RecordingDirector>();
    // The function owns the director and hands out a plain pointer, so the director lives until
    // TearDown empties the lookup.
    TutorialStepDirectorLookup() = [director] { return director.get(); };

    struct Case {
        const char* name;
        int32_t levelID;
        StartLevelType type;
        std::function<void(BossSectionTest&, LevelController&, GameMenuViewModel&)> check;
    };
    const std::vector<Case> cases{
        {"endless bosses by distance outside boss sections", 0, StartLevelType::Endless,
         [](BossSectionTest& t, LevelController& level, GameMenuViewModel& menu) {
             std::vector<std::pair<std::string, float>> announced;
             // 200 steps of 50 are 10000 units, enough to pass the fifth boss at 8000 and still
             // end if none is announced.
             for (int i = 0; i < 200 && announced.size() < 5; ++i) {
                 // An announcement is recognised by a new line in the log, so the distance is
                 // recorded in the very step that caused it.
                 const int before = t.Logs("Creat EndlessBoss At Distance:");
                 menu.OnPlayerDeltaMoveCallBack(50.0f);
                 if (t.Logs("Creat EndlessBoss At Distance:") == before) continue;
                 announced.emplace_back(menu.CurEndlessBossID(), menu.notBossMoveDistance);
                 // The section: the process is Boss, its distance does not count; the amend moves the zone.
                 level.SetLevelProcessState(Process::Boss);
                 const float score = menu.EndlessMoveDistanceScore();
                 // 700 units during a section must not count. If they did, the later bosses would
                 // be announced at smaller road distances than the table below expects.
                 menu.OnPlayerDeltaMoveCallBack(700.0f);
                 EXPECT_EQ(menu.EndlessMoveDistanceScore(), score);
                 // No frame runs in this loop, so the phase that would move the zone is not
                 // reached and the test does it instead.
                 menu.CurEndlessZone += 1;
                 level.SetLevelProcessState(Process::Nomal);
             }
             // The first three come at their own distances. After the last row its boss repeats
             // every 2000: 4000 + 2000 = 6000, then 8000.
             EXPECT_EQ(announced, (std::vector<std::pair<std::string, float>>{{"EndlessBoss1", 1000.0f},
                                                                              {"EndlessBoss2", 2500.0f},
                                                                              {"EndlessBoss3", 4000.0f},
                                                                              {"EndlessBoss3", 6000.0f},
                                                                              {"EndlessBoss3", 8000.0f}}));
             // Five sections of 700 units are left out: the score is for the 8000 road units
             // alone.
             EXPECT_EQ(menu.EndlessMoveDistanceScore(),
                       8000.0f * static_cast<float>(GameDataSet::Instance().endlessPlayData->EndlessMoveScorePerUnit));
         }},
        {"a boss announced while the car is dead does not start; the announcement repeats", 0, StartLevelType::Endless,
         [](BossSectionTest& t, LevelController& level, GameMenuViewModel& menu) {
             auto player = PlayerController::Instance();
             player->attributeDataModel->SetHP(0);
             ASSERT_TRUE(player->IsDead());
             menu.OnPlayerDeltaMoveCallBack(1000.0f);
             // 10 units past the mark are enough for a second announcement, because the first one
             // started no section.
             menu.OnPlayerDeltaMoveCallBack(10.0f);
             EXPECT_EQ(t.Logs("Creat EndlessBoss At Distance:"), 2);
             Frames(1);
             EXPECT_EQ(level.CurrentStateName(), S::GameState);
         }},
        {"story rivals: the first after AlRefreshWait, the next AlRefreshInterval after the check past a death", 104,
         StartLevelType::Normal,
         [](BossSectionTest&, LevelController&, GameMenuViewModel& menu) {
             // The cast holds because this test installed the director itself. All cases share it
             // and its list is not emptied here, so the wait below relies on no earlier case
             // having collected a rival.
             auto director = static_cast<RecordingDirector*>(FindTutorialStepDirector());
             const auto sub = GameDataSet::Instance().GetSubLevelData(104);
             const float start = menu.TotalGameTime();
             while (director->cars.empty() && menu.TotalGameTime() - start < 60.0f) Frames(1);
             ASSERT_EQ(director->cars.size(), 1u) << "the highlight gets the first rival";
             // Half a second is two frames of play, the room left for the check and the spawn.
             EXPECT_NEAR(menu.TotalGameTime() - start, sub->AlRefreshWait, 0.5f);
             const auto first = director->cars[0];
             EXPECT_FALSE(first->attributeModel->EnemyName().empty());
             EXPECT_EQ(menu.NextLeaderboardAIInfoModel()->ownerCar, first);
             // No second rival while the first lives (a few seconds: the car drives on, and a rival it
             // leaves behind ends as one that left the road).
             Frames(12);
             EXPECT_EQ(director->cars.size(), 1u);
             first->OnEnemyDead.Raise(*first);
             // Cleared while the event is raised: no frame runs between the two lines.
             EXPECT_FALSE(menu.NextLeaderboardAIInfoModel());
             const float death = menu.TotalGameTime();
             while (director->cars.size() < 2 && menu.TotalGameTime() - death < 60.0f) Frames(1);
             ASSERT_EQ(director->cars.size(), 2u);
             EXPECT_NEAR(menu.TotalGameTime() - death, sub->AlRefreshInterval, 0.5f);
             // A rival that leaves the road without dying ends as well.
             director->cars[1]->gameObject().SetActive(false);
             const float gone = menu.TotalGameTime();
             while (director->cars.size() < 3 && menu.TotalGameTime() - gone < 60.0f) Frames(1);
             ASSERT_EQ(director->cars.size(), 3u);
             EXPECT_NEAR(menu.TotalGameTime() - gone, sub->AlRefreshInterval, 0.5f);
         }},
        {"story without rival templates: the schedule goes on", 104, StartLevelType::Normal,
         [](BossSectionTest& t, LevelController&, GameMenuViewModel& menu) {
             // No rival can be made now, so each due time leaves a log line, which the loop counts
             // instead of cars.
             AISpawnerManager::Instance()->leaderboarAITemplates.clear();
             const float start = menu.TotalGameTime();
             while (t.Logs("No rival car") < 2 && menu.TotalGameTime() - start < 120.0f) Frames(1);
             EXPECT_EQ(t.Logs("No rival car"), 2);
             const auto sub = GameDataSet::Instance().GetSubLevelData(104);
             // The second line comes after the first wait plus one interval, which shows that a
             // failed spawn still starts the next interval. The tolerance is three frames.
             EXPECT_NEAR(menu.TotalGameTime() - start, sub->AlRefreshWait + sub->AlRefreshInterval, 0.75f);
         }},
        {"endless rivals every EndlessAlRefreshWait of distance, dead or not", 0, StartLevelType::Endless,
         [](BossSectionTest&, LevelController&, GameMenuViewModel& menu) {
             auto director = static_cast<RecordingDirector*>(FindTutorialStepDirector());
             // Drops the rivals that earlier cases left in the shared director.
             director->cars.clear();
             menu.endlessBossList.clear(); // no boss section in between
             const float wait = GameDataSet::Instance().endlessPlayData->EndlessAlRefreshWait;
             std::vector<float> at;
             for (int i = 0; i < 200 && at.size() < 3; ++i) {
                 // An eighth of the wait per frame, so at least a few frames pass between two
                 // rivals and each one is noticed in its own frame.
                 menu.OnPlayerDeltaMoveCallBack(wait / 8.0f);
                 Frames(1);
                 // Takes the level's own distance and not the sum of the steps, since the car also
                 // drives during the frames.
                 if (director->cars.size() > at.size()) at.push_back(menu.notBossMoveDistance);
             }
             ASSERT_EQ(at.size(), 3u);
             // Each wait is counted from the check a frame after the spawn before, so it ends a
             // frame or two of driving (the fed distance and the car's own) past the wait.
             for (const float gap : {at[0], at[1] - at[0], at[2] - at[1]}) {
                 EXPECT_GE(gap, wait);
                 EXPECT_LT(gap, wait + 150.0f);
             }
         }},
        {"rival names are shortened from five characters on", 104, StartLevelType::Normal,
         [](BossSectionTest&, LevelController&, GameMenuViewModel& menu) {
             // No rival yet gives an empty optional, not an empty name.
             EXPECT_EQ(menu.NextAIPlayerName(), std::nullopt);
             // Four characters are shown as they are; from five on, three are kept and dots
             // follow: "Maria" becomes "Mar...".
             for (const auto& [name, shown] : std::vector<std::pair<std::string, std::string>>{
                      {"Ann", "Ann"}, {"Jack", "Jack"}, {"Maria", "Mar..."}}) {
                 menu.nextLeaderboardAIInfoModel = std::make_shared<InGameCarInfoItemModel>(false, name, "", 0.0f);
                 EXPECT_EQ(menu.NextAIPlayerName(), shown);
             }
             // Takes the made-up rival away again, since it has no car behind it.
             menu.nextLeaderboardAIInfoModel = nullptr;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logs.clear();
        auto level = Run(c.levelID, c.type);
        ASSERT_TRUE(level);
        auto menu = GameMenuViewModel::Instance();
        ASSERT_TRUE(menu);
        c.check(*this, *level, *menu);
    }
    data.endlessPlayData = savedPlay;
    // saved was filled in the order of bosses, so one index fits both.
    for (size_t i = 0; i < bosses.size(); ++i) *data.endlessBossDataDic.Find(bosses[i].first) = saved[i];
}

} // namespace
