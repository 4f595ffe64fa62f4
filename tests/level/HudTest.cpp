// The level HUD: scoring and collections of the HUD view model on the shipped "GameScene", the kill
// combo it feeds, the score pop-ups, the in-level missions and the enemy badge.
#include "GameSceneFixture.h"

#include "client/startup/GameGlobalManager.h"
#include "databinding/AnimatorTrigger.h"
#include "databinding/ICommand.h"
#include "databinding/ObservableList.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "gamedata/model/ReplyRecords.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/tables/KPIContainer.h"
#include "gamedata/tables/LevelDataContainer.h"
#include "gamedata/tables/MissionContainer.h"
#include "gamedata/text/Localization.h"
#include "level/flow/InGameKPIManager.h"
#include "level/flow/LevelController.h"
#include "level/hud/ComboController.h"
#include "level/hud/GameGUIInstance.h"
#include "level/hud/GameMenuViewModel.h"
#include "level/hud/InGameMissionItemModel.h"
#include "level/hud/InGameMissionViewModel.h"
#include "level/hud/ScoreAddController.h"
#include "level/player/AttributeModel_Enemy.h"
#include "level/player/AttributeModifierController.h"
#include "level/player/AttributeType.h"
#include "level/player/PlayerController.h"

#include <string>
#include <vector>

namespace {

using Corvane::Zandrel::AttributeType;
using Corvane::Zandrel::BattleWinType;
using Corvane::Zandrel::GameDataSet;
using Corvane::Zandrel::GameGlobalManager;
using Corvane::Zandrel::ItemType;
using Corvane::Zandrel::KPIType;
using Corvane::Zandrel::StartLevelType;
using Process = LevelController::LevelProcess;

// Tests on the shipped scene with a chosen run record. Run() is the usual way in; the tests then
// reach the controllers through their static instances, which exist only while the scene is
// loaded.
class HudTest : public GameSceneFixture {
protected:
    void TearDown() override
    {
        // The time scale is global and some tests set it to 0. Restoring it here also covers a
        // test that an ASSERT left early, which would otherwise freeze the following ones.
        Engine::Time::SetTimeScale(1.0f);
        GameSceneFixture::TearDown();
    }

    // "GameScene" on a run record, started.
    Engine::Ref<GameMenuViewModel> Run(int32_t levelID, StartLevelType type = StartLevelType::Normal)
    {
        // The record has to be set before the scene loads, since the level and the HUD view model
        // take their level data from it.
        SetRunRecord(levelID, type);
        Engine::SceneManager::LoadScene("GameScene");
        Frames(2);
        auto level = LevelController::Instance();
        if (!level) {
            // Without a level controller the collected log is the only clue to why the scene
            // failed, so it is turned into failures. The empty reference returned then stops the
            // caller at its ASSERT_TRUE(menu).
            for (const auto& e : logs) ADD_FAILURE() << e.message;
            return {};
        }
        // Before StartGame the car is still behind the start box and kills are ignored, so a test
        // that skips this step sees no score.
        level->StartGame();
        Frames(1);
        return GameMenuViewModel::Instance();
    }
    static void SetAttribute(std::string_view key, float value)
    {
        // Neither the player nor its attribute controller is checked, so this needs a loaded scene
        // and cannot be used with a view model created alone.
        PlayerController::Instance()->attributeController->SetAttributeValue(key, value);
    }
    // Counts over the whole log collected so far, so a second look at the same text includes the
    // earlier warnings.
    int Warnings(const std::string& part) const
    {
        int n = 0;
        for (const auto& e : logs)
            if (e.type == Engine::LogType::Warning && e.message.find(part) != std::string::npos) ++n;
        return n;
    }
};

TEST_F(HudTest, KillsAtAndBeforeTheCapOfTheShippedSubLevels)
{
    // The cap is both the score at which the run is won and the target shown on the HUD. Where
    // there is a master, reaching it leads to the boss; without one it ends the game.
    struct Case {
        int32_t subLevel;
        float cap;
        bool hasMaster;
    };
    for (const Case c : {Case{101, 800.0f, false}, Case{104, 4400.0f, true}}) {
        SCOPED_TRACE(c.subLevel);
        // Runs inside the loop, so the second sub-level gets a newly loaded scene and none of the
        // first one's score.
        auto menu = Run(c.subLevel);
        ASSERT_TRUE(menu);
        auto level = LevelController::Instance();
        auto pops = ScoreAddController::Instance();
        ASSERT_TRUE(pops);
        EXPECT_EQ(menu->BattleBossDistance(), c.cap);
        EXPECT_EQ(menu->LevelTargetScore(), static_cast<int32_t>(c.cap));
        EXPECT_TRUE(menu->ShowLevelTargetProcessBar());
        int killTriggers = 0;
        auto sub = menu->KillEnemyTrigger()->SetEvent.Subscribe([&] { ++killTriggers; });
        // With the ratio at 0 a kill of 50 is worth exactly 50; a weapon bonus would raise it and
        // spoil the numbers below.
        SetAttribute(AttributeType::Attribute_WeaponAddScoreRatio, 0.0f);

        // 20 below the cap, a kill of 50: 20 counts, 50 pops up, the run has enough score.
        menu->SetTotalDamageScore(c.cap - 20.0f);
        EXPECT_EQ(menu->TotalScoreInShow(), static_cast<int32_t>(c.cap) - 20);
        EXPECT_EQ(menu->battleWinType, 0);
        menu->AddKillEnemyScore(50.0f);
        EXPECT_EQ(menu->TotalDamageScore(), c.cap);
        EXPECT_EQ(menu->TotalScore(), c.cap);
        EXPECT_EQ(menu->TotalScoreInShow(), static_cast<int32_t>(c.cap));
        // The pop-up shows the full worth of the kill, not the 20 that still fitted under the cap.
        EXPECT_EQ(pops->Count(), 50);
        EXPECT_EQ((*pops->ScoreAddItemlist())[pops->ScoreAddItemlist()->Count() - 1]->PopItemType(),
                  ScorePopAddType::Score);
        EXPECT_EQ(menu->battleWinType, static_cast<int32_t>(BattleWinType::EnoughScore));
        EXPECT_FALSE(menu->ShowLevelTargetProcessBar());
        Frames(1);
        // The change of state is checked a frame after the win type, which is set at once within
        // the kill.
        if (c.hasMaster)
            EXPECT_NE(level->CurrentStateName().find("BossCounter"), std::string::npos) << level->CurrentStateName();
        else
            EXPECT_EQ(level->GameProcessState(), LevelController::GameProcess::End) << "completed without a boss";
        // One trigger for setting the total to 20 below the cap, one for the kill that filled it.
        EXPECT_EQ(killTriggers, 2);

        // At the cap: nothing more counts, yet each kill pops up and counts for the combo.
        auto combo = GameGUIInstance::Instance()->comboController;
        // The first kill has already added to the combo and the list, so the checks compare with
        // the values from before the second kill.
        const int32_t comboBefore = combo->ValidComboNumber();
        const int32_t popsBefore = pops->ScoreAddItemlist()->Count();
        menu->AddKillEnemyScore(30.0f);
        EXPECT_EQ(menu->TotalDamageScore(), c.cap);
        EXPECT_EQ(killTriggers, 2) << "no change, no trigger";
        EXPECT_EQ(pops->Count(), 30);
        EXPECT_EQ(pops->ScoreAddItemlist()->Count(), popsBefore + 1);
        EXPECT_EQ(combo->ValidComboNumber(), comboBefore + 1);
        // The moving and drop scores stop growing at the cap too.
        const float moving = menu->MoveDistanceScore();
        // Five units of driving are reported through the event the player raises, the path by
        // which the moving score normally grows.
        PlayerController::Instance()->OnNomalGameMoving.Raise(5);
        menu->AddDropCollectedScore();
        EXPECT_EQ(menu->MoveDistanceScore(), moving);
        // Nothing was collected before the cap, so the drop score is still at its initial 0.
        EXPECT_EQ(menu->DropCollectionScore(), 0.0f);
    }
}

TEST_F(HudTest, KillBonusesRublesExperienceAndStoryScoresOutsideTheTotal)
{
    auto menu = Run(104);
    ASSERT_TRUE(menu);
    auto pops = ScoreAddController::Instance();
    // Double score, weapon ratio 0.5 (the sub-level's most), add value 10: (10 + 50) x 2 x 1.5.
    SetAttribute(AttributeType::DoubleScoreEffect, 1.0f);
    // The 0.9 is above what the sub-level allows and is cut to 0.5. Uncut, the kill would give 60
    // x 2 x 1.9 = 228 instead of 180.
    SetAttribute(AttributeType::Attribute_WeaponAddScoreRatio, 0.9f);
    SetAttribute(AttributeType::Attribute_KillScoreAddValue, 10.0f);
    menu->AddKillEnemyScore(50.0f);
    EXPECT_EQ(menu->TotalDamageScore(), 180.0f);
    EXPECT_EQ(pops->Count(), 180);
    // Base, added value and both bonuses go into a single pop-up, whose type tells that the score
    // was doubled.
    EXPECT_EQ(pops->ScoreAddItemlist()->Count(), 1);
    EXPECT_EQ((*pops->ScoreAddItemlist())[0]->PopItemType(), ScorePopAddType::DoubleScore);

    // Story moving and drop scores: 1.5 per drop, per-second moving score, never in the total.
    const float perSecond = menu->movingScorePerMinute;
    // The reported 2 multiplies movingScorePerMinute directly, without a division by 60, and then
    // takes the weapon ratio of 1.5.
    PlayerController::Instance()->OnNomalGameMoving.Raise(2);
    menu->AddDropCollectedScore();
    EXPECT_FLOAT_EQ(menu->MoveDistanceScore(), perSecond * 2.0f * 1.5f);
    // The double score effect is still on, yet a drop gives 1.5 and not 3: only the weapon ratio
    // applies to moving and drop scores.
    EXPECT_FLOAT_EQ(menu->DropCollectionScore(), 1.5f);
    EXPECT_EQ(menu->TotalScore(), 180.0f);

    // Rubles: 3 with ratio 0.5 give 4; doubled 9; the KPI counts what was credited.
    struct RubleCase {
        float doubled;
        int32_t credited;
        ScorePopAddType type;
    };
    int32_t total = 0;
    for (const RubleCase r :
         {RubleCase{0.0f, 4, ScorePopAddType::Ruble}, RubleCase{1.0f, 9, ScorePopAddType::DoubleRuble}}) {
        SetAttribute(AttributeType::DropRubleAddValueRatio, 0.5f);
        SetAttribute(AttributeType::DoubleRubleEffect, r.doubled);
        menu->AddCollectRuble(3);
        // The view model adds up over both cases, so the expected sum runs 4, then 13.
        total += r.credited;
        EXPECT_EQ(menu->CollectRuble(), total);
        EXPECT_EQ(pops->Count(), r.credited);
        EXPECT_EQ((*pops->ScoreAddItemlist())[pops->ScoreAddItemlist()->Count() - 1]->PopItemType(), r.type);
    }
    auto missions = GameGUIInstance::Instance()->inGameMissionViewModel;
    // 4 + 9: the mission value holds the rubles after bonuses, not the 3 + 3 that were picked up.
    EXPECT_EQ(missions->kpiValueDic.at(KPIType::CollectRuble), 13);
    // The kill's 180 without the moving and drop scores, the same figure as the total.
    EXPECT_EQ(missions->kpiValueDic.at(KPIType::LevelScoreTo), 180);

    SetAttribute(AttributeType::DoubleExperienceEffect, 0.0f);
    menu->AddCollectedExp(3);
    SetAttribute(AttributeType::DoubleExperienceEffect, 1.0f);
    menu->AddCollectedExp(3);
    // 3 plain and 3 doubled to 6.
    EXPECT_EQ(menu->CollectedExp(), 9);
}

TEST_F(HudTest, ItemsMergeByIdAndTypeAndTheDerivedCounts)
{
    auto menu = Run(101);
    ASSERT_TRUE(menu);
    std::vector<std::string> changes;
    // Records the announcements of the additions below in order, with "*" for a null name.
    menu->AddPropertyChanged(Corvane::DataBinding::PropertyChangedHandler(
        [&](Corvane::DataBinding::INotifyPropertyChanged*, Corvane::DataBinding::PropertyName name) {
            changes.push_back(name ? std::string(*name) : "*");
        }));
    menu->AddCollectItem("ScrapMetal", ItemType::Fragment, 2);
    menu->AddCollectItem("ScrapMetal", ItemType::Fragment, 3);
    menu->AddCollectItem("ScrapMetal", ItemType::ValuableItem, 1); // same id, other type
    menu->AddCollectItem("DispatchToken_One", ItemType::Fragment, 1);
    menu->AddCollectItem("DispatchToken_Two", ItemType::Fragment, 2);
    menu->AddCollectItem("V2", ItemType::ValuableItem, 7);
    // Six additions make five entries: only the second ScrapMetal fragment has both id and type in
    // common with an earlier one and is merged into it.
    ASSERT_EQ(menu->CollectItems().size(), 5u);
    EXPECT_EQ(menu->CollectItems()[0].count, 5);
    EXPECT_EQ(menu->CollectScrapMetal(), 5);
    EXPECT_EQ(menu->CollectValuable(), 1) << "the first valuable entry only";
    // The two dispatch tokens are separate entries, 1 + 2, and are summed here. With the single
    // valuable counted above, the combined value is 4.
    EXPECT_EQ(menu->CollectDispatch(), 3);
    EXPECT_EQ(menu->CollectValuableAndDispatch(), 4);
    // Two entries have this id. The lookup by id returns the one added first, the fragment, while
    // the lookup by type returns every match.
    EXPECT_EQ(menu->GetCollCollectItem("ScrapMetal")->ItemType, ItemType::Fragment);
    EXPECT_EQ(menu->GetCollCollectItem(ItemType::ValuableItem).size(), 2u);
    EXPECT_EQ(menu->GetCollCollectItem("none"), nullptr);
    const std::vector<std::string> one{"CollectScrapMetal", "CollectValuable", "CollectDispatch",
                                       "CollectValuableAndDispatch"};
    // A merged addition announces the same four derived counts as a new entry, so 6 x 4 = 24 names
    // are expected.
    ASSERT_EQ(changes.size(), 6 * one.size()); // six additions
    EXPECT_EQ(std::vector<std::string>(changes.begin(), changes.begin() + 4), one);

    // A fragment table without scrap metal: one warning, 0.
    GameDataSet::Instance().fragmentItemDataDictionary.Clear();
    EXPECT_EQ(menu->CollectScrapMetal(), 0);
    EXPECT_EQ(menu->CollectScrapMetal(), 0);
    EXPECT_EQ(Warnings("scrap-metal"), 1);
}

TEST_F(HudTest, ACapReachedInAVariantSectionTakesEffectBackInNomal)
{
    auto menu = Run(104);
    ASSERT_TRUE(menu);
    auto level = LevelController::Instance();
    // In a variant section a reached cap may not start the boss or end the run. The score still
    // counts, only the win is held back.
    level->SetLevelProcessState(Process::Variant);
    menu->SetTotalDamageScore(4400.0f);
    EXPECT_EQ(menu->battleWinType, 0);
    EXPECT_EQ(menu->TotalScoreInShow(), 4400) << "shown from the total";
    Frames(1);
    EXPECT_EQ(level->CurrentStateName().find("BossCounter"), std::string::npos);
    level->SetLevelProcessState(Process::Nomal);
    // Going back to Nomal checks the cap at once, without another score change; the boss state
    // follows in the next frame.
    EXPECT_EQ(menu->battleWinType, static_cast<int32_t>(BattleWinType::EnoughScore));
    Frames(1);
    EXPECT_NE(level->CurrentStateName().find("BossCounter"), std::string::npos) << level->CurrentStateName();
}

TEST_F(HudTest, KillsOutsideTheCountingStatesAreIgnored)
{
    // Loads the scene by hand instead of through Run(), because Run() would start the game and
    // leave the state tested here.
    SetRunRecord(101, StartLevelType::Normal);
    Engine::SceneManager::LoadScene("GameScene");
    Frames(2);
    auto menu = GameMenuViewModel::Instance();
    ASSERT_TRUE(menu);
    // Guards the test itself: if scores already counted here, the zeros below would mean something
    // else.
    ASSERT_FALSE(LevelController::Instance()->CaculatedScoreState()) << "behind the start box";
    menu->AddKillEnemyScore(50.0f);
    EXPECT_EQ(menu->TotalDamageScore(), 0.0f);
    EXPECT_EQ(ScoreAddController::Instance()->ScoreAddItemlist()->Count(), 0);
    EXPECT_EQ(GameGUIInstance::Instance()->comboController->ValidComboNumber(), 0);
}

TEST_F(HudTest, TenKillsInOneFrameReachTheComboAndAnInjuryRestartsIt)
{
    auto menu = Run(104);
    ASSERT_TRUE(menu);
    auto combo = GameGUIInstance::Instance()->comboController;
    ASSERT_TRUE(combo);
    // Each kill has to reach the combo at the moment it is scored. A combo that looked once per
    // frame for a change would count these ten as one.
    for (int i = 0; i < 10; ++i) menu->AddKillEnemyScore(1.0f);
    EXPECT_EQ(combo->ValidComboNumber(), 10);
    EXPECT_EQ(combo->ComboNumber(), 10);
    // Ten kills pass two title steps, and both titles wait in the queue until a frame takes the
    // first one out.
    EXPECT_EQ(std::vector<std::string>(combo->ComboTitleQueue().begin(), combo->ComboTitleQueue().end()),
              (std::vector<std::string>{"TNT_jili_1", "TNT_jili_2"}));
    Frames(1);
    EXPECT_EQ(combo->ComboTitleQueue().size(), 1u) << "one title at a time";
    // The combo drops to 0 inside the event, without a frame in between, so the next kill begins
    // again at 1.
    PlayerController::Instance()->OnPlayerBeInjured.Raise();
    EXPECT_EQ(combo->ValidComboNumber(), 0);
    menu->AddKillEnemyScore(1.0f);
    EXPECT_EQ(combo->ValidComboNumber(), 1);
}

TEST_F(HudTest, TheBossAndLevelDisplayAndTheEnemyBadge)
{
    auto menu = Run(104);
    ASSERT_TRUE(menu);
    ASSERT_TRUE(menu->curLevelData);
    EXPECT_EQ(menu->CurLevelIconName(), menu->curLevelData->MapBadgeIconName);
    EXPECT_EQ(menu->BossID(), menu->curLevelData->LevelBossID);
    EXPECT_FALSE(menu->BossName().empty());
    // rfind with position 0 finds the text only at the very start, so this checks the colour tag
    // as a prefix.
    EXPECT_EQ(menu->LevelMapName().rfind("<color=#E9B508FF>", 0), 0u);
    // The main level's id and the position of the sub-level in it, joined by a dash, and not the
    // sub-level's own id 104.
    EXPECT_EQ(menu->CurLevelFormat(),
              std::to_string(menu->curLevelData->LevelID) + "-" + std::to_string(menu->subLevelData->OrderInMainLevel));
    EXPECT_TRUE(menu->MasterNomalLevel());
    EXPECT_TRUE(menu->NormalGameType());
    EXPECT_FALSE(menu->IsCanChallengeKing());

    // An enemy car's badge is the level's badge, read through the HUD view model.
    auto enemy = Engine::GameObject::Create("Enemy")->AddComponent<Corvane::Zandrel::AttributeModel_Enemy>();
    EXPECT_EQ(enemy->BadgeIconName(), menu->curLevelData->MapBadgeIconName);
    EXPECT_FALSE(enemy->BadgeIconName().empty());
}

// The view model alone, on a record, without the rest of the level.
class HudAloneTest : public HudTest {
protected:
    Engine::Ref<GameMenuViewModel> Alone(int32_t levelID, StartLevelType type)
    {
        SetRunRecord(levelID, type);
        // No scene is loaded, so the level, combo and pop-up controllers do not come with it and
        // the view model has to cope without them. The frame lets its Start read the record set
        // above.
        auto menu = Engine::GameObject::Create("GameMenuViewModel")->AddComponent<GameMenuViewModel>();
        Frames(1);
        return menu;
    }
};

TEST_F(HudAloneTest, MissingRecordsWarnOnceAndShowNothing)
{
    auto menu = Alone(9999, StartLevelType::Normal);
    EXPECT_EQ(Warnings("No sub-level record 9999"), 1);
    EXPECT_EQ(Warnings("No level record for sub-level 9999"), 1);
    EXPECT_FALSE(menu->curLevelData);
    // Without a record each derived value falls back to 0, an empty text or false, so the HUD can
    // keep reading them.
    EXPECT_EQ(menu->LevelTargetScore(), 0);
    EXPECT_EQ(menu->BossName(), "");
    EXPECT_EQ(menu->LevelMapName(), "");
    EXPECT_EQ(menu->CurLevelFormat(), "");
    EXPECT_FALSE(menu->MasterNomalLevel());
    // The cap is 0: a score only clamps, no boss section and no end are started.
    menu->SetTotalDamageScore(10.0f);
    EXPECT_EQ(menu->TotalScore(), 0.0f);
    // A total of 0 does equal the cap of 0, but that must not count as a won run.
    EXPECT_EQ(menu->battleWinType, 0);
    auto enemy = Engine::GameObject::Create("Enemy")->AddComponent<Corvane::Zandrel::AttributeModel_Enemy>();
    EXPECT_EQ(enemy->BadgeIconName(), "");
}

TEST_F(HudAloneTest, AnEndlessTotalStopsAt999999AndOnlyClamps)
{
    auto menu = Alone(0, StartLevelType::Endless);
    EXPECT_EQ(menu->BattleBossDistance(), 999999.0f);
    EXPECT_FALSE(menu->endlessBossList.empty());
    EXPECT_EQ(menu->CurLevelFormat(), "");
    menu->SetEndlessMoveDistanceScore(999990.0f);
    // 999990 + 500 would be 1000490; the sum is cut to 999999. In an endless run both parts belong
    // to the total, unlike the moving score of a story level.
    menu->SetBeatEndlessBossScore(500.0f);
    EXPECT_EQ(menu->TotalScore(), 999999.0f);
    EXPECT_EQ(menu->TotalScoreInShow(), 999999);
    EXPECT_EQ(menu->battleWinType, 0) << "endless bosses come by distance";
    // Tells how much of a score still fits under the cap. With the total at the limit that is
    // nothing, so 5 becomes 0.
    EXPECT_EQ(menu->ValidScoreValue(5.0f), 0.0f);
    EXPECT_FALSE(menu->ShowLevelTargetProcessBar());
}

TEST_F(HudAloneTest, ScaleZeroFreezesGameTimeAndHints)
{
    auto menu = Alone(101, StartLevelType::Normal);
    const float start = menu->TotalGameTime();
    menu->ShowBossHintMessage();
    menu->ShowKingHintMessage();
    Engine::Time::SetTimeScale(0.0f);
    // At the usual 0.25 s a frame this would be 5 s, well past the end of both hints, so they can
    // only survive because game time stands still.
    Frames(20);
    EXPECT_EQ(menu->TotalGameTime(), start);
    EXPECT_TRUE(menu->ShowBossHint());
    EXPECT_TRUE(menu->ShowKingHint());
    EXPECT_FALSE(menu->DelayShowBossTargetInfo());
    Engine::Time::SetTimeScale(1.0f);
    // Both hints end somewhere between 1.25 and 1.75 s of game time, so the checks lie on either
    // side of that moment.
    Frames(5); // 1.25 s
    EXPECT_TRUE(menu->ShowBossHint());
    Frames(2); // 1.75 s
    EXPECT_FALSE(menu->ShowBossHint());
    EXPECT_FALSE(menu->ShowKingHint());
    // Seven frames of 0.25 s; the twenty frozen ones add nothing.
    EXPECT_FLOAT_EQ(menu->TotalGameTime(), start + 1.75f);
    Frames(2);
    EXPECT_TRUE(menu->DelayShowBossTargetInfo());
}

TEST_F(HudAloneTest, TheChallengeKingCommandsWithoutAPendingAnswer)
{
    auto menu = Alone(101, StartLevelType::Normal);
    std::vector<bool> answers;
    // No question is open yet, so both commands must do nothing instead of calling an empty
    // callback.
    menu->ExitChallengeKingCommand()->Execute();
    menu->EnterChallengeKingCommand()->Execute();
    EXPECT_TRUE(answers.empty());
    menu->OpenChooseChallengeKingMessage([&](bool yes) { answers.push_back(yes); });
    menu->ExitChallengeKingCommand()->Execute();
    // An answer uses up the callback, so a second press cannot answer the same question twice.
    menu->ExitChallengeKingCommand()->Execute(); // answered already
    menu->OpenChooseChallengeKingMessage([&](bool yes) { answers.push_back(yes); });
    menu->EnterChallengeKingCommand()->Execute();
    // Exit answers false and Enter answers true, one answer for each opened question.
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
}

// ---- score pop-ups ----

class ScorePopUpTest : public LevelFixture {
protected:
    // Hides any other Make within these tests. The offset is set after the component is created
    // and before the first pop-up, which takes its position from it.
    Engine::Ref<ScoreAddController> Make()
    {
        auto c = Engine::GameObject::Create("ScoreAddController")->AddComponent<ScoreAddController>();
        c->screenOffset = Engine::Vector3(40.0f, 60.0f, 0.0f);
        return c;
    }
    void TearDown() override
    {
        Engine::Time::SetTimeScale(1.0f);
        LevelFixture::TearDown();
    }
};

TEST_F(ScorePopUpTest, TheEleventhInTwoSecondsShowsNothingAndEntriesAreReused)
{
    auto pops = Make();
    // All eleven come without a frame between them, so none has expired when the last one arrives.
    // That one is not listed, but its amount replaces Count().
    for (int i = 0; i < 11; ++i) pops->AddPopItem(ScorePopAddType::Score, i + 1);
    EXPECT_EQ(pops->ScoreAddItemlist()->Count(), 10);
    EXPECT_EQ(pops->Count(), 11) << "the amount is kept";
    for (int32_t i = 0; i < 10; ++i) {
        const auto& item = (*pops->ScoreAddItemlist())[i];
        EXPECT_EQ(item->Score(), i + 1);
        const auto min = item->ItemOffsetMin();
        const auto max = item->ItemOffsetMax();
        // The offset of 40 and 60 is the lower corner, and an entry lies up to 100 further on each
        // axis: x from 40 to 140, y from 60 to 160. Its size stays at 271 x 100 wherever it lands.
        EXPECT_GE(min.x, 40.0f);
        EXPECT_LE(min.x, 140.0f);
        EXPECT_GE(min.y, 60.0f);
        EXPECT_LE(min.y, 160.0f);
        EXPECT_FLOAT_EQ(max.x - min.x, 271.0f);
        EXPECT_FLOAT_EQ(max.y - min.y, 100.0f);
    }
    // Frozen at scale 0.
    Engine::Time::SetTimeScale(0.0f);
    Frames(20);
    EXPECT_EQ(pops->ScoreAddItemlist()->Count(), 10);
    Engine::Time::SetTimeScale(1.0f);
    // Eight frames of 0.25 s bring the timers to exactly 0. An entry goes only below 0, so it
    // takes a ninth frame to clear the list.
    Frames(8); // 2 s: not yet below 0
    EXPECT_EQ(pops->ScoreAddItemlist()->Count(), 10);
    Frames(1);
    EXPECT_EQ(pops->ScoreAddItemlist()->Count(), 0);
    for (int i = 0; i < 10; ++i) pops->AddPopItem(ScorePopAddType::Ruble, 1);
    // Still the ten made for the first round: expired entries return to the queue and are filled
    // again, so no new ones are made.
    EXPECT_EQ(pops->MadeItemCount(), 10) << "reused from the free queue";
    EXPECT_EQ((*pops->ScoreAddItemlist())[0]->CountAffixFormat(), "1");
}

TEST_F(ScorePopUpTest, DoublePopUpsCarryThePreviousIcon)
{
    auto pops = Make();
    pops->AddPopItem(ScorePopAddType::DoubleScore, 5);
    EXPECT_EQ((*pops->ScoreAddItemlist())[0]->IconName(), "") << "no icon before any other pop-up";
    pops->AddPopItem(ScorePopAddType::Ruble, 3);
    pops->AddPopItem(ScorePopAddType::DoubleScore, 8);
    // A doubled pop-up has no icon of its own and takes the one used last, here that of the rubles
    // before it.
    EXPECT_EQ((*pops->ScoreAddItemlist())[2]->IconName(), pops->RubleIconName);
    pops->AddPopItem(ScorePopAddType::Score, 8);
    EXPECT_EQ((*pops->ScoreAddItemlist())[3]->IconName(), "Icon_guanka_defen");
    EXPECT_TRUE((*pops->ScoreAddItemlist())[3]->EnableIcon());
    // The controller keeps the latest icon, which is what the next doubled pop-up would take.
    EXPECT_EQ(pops->IconName(), "Icon_guanka_defen");
}

// ---- in-level missions ----

class MissionTest : public LevelFixture {
protected:
    // The shipped tables, whatever an earlier test left loaded: a mission's type is looked up there.
    void SetUp() override
    {
        LevelFixture::SetUp();
        // The folder has to be set before Init, which loads the tables from it; the assertion then
        // stops a test that would run on empty tables.
        Engine::Resources::SetContentFolder(TestSupport::ContentDir().string());
        Corvane::Zandrel::GameDataSet::Instance().Init();
        ASSERT_TRUE(Corvane::Zandrel::GameDataSet::Instance().Initialized());
    }
    Engine::Ref<InGameMissionViewModel> Make()
    {
        // No frame is run here, so the view model has not started yet. Each test decides when it
        // does, since posts count only after the start.
        return Engine::GameObject::Create("InGameMissionViewModel")->AddComponent<InGameMissionViewModel>();
    }
    static std::shared_ptr<InGameMissionItemModel> Mission(Corvane::Zandrel::KPICompleteFunction function, KPIType type,
                                                           int32_t target, int32_t initial = 0)
    {
        // Config and data get the same type, as the model takes its rule from the one and its
        // target from the other. The initial value is the progress the mission begins with.
        auto config = std::make_shared<Corvane::Zandrel::KPIConfig>();
        config->Type = type;
        config->Function = function;
        auto data = std::make_shared<Corvane::Zandrel::MissionData>();
        data->Type = type;
        data->TargetValue = target;
        data->InitialValue = initial;
        return std::make_shared<InGameMissionItemModel>(config, data);
    }
};

TEST_F(MissionTest, ThePostsKeepOneValuePerTypeFromTheStartOn)
{
    auto missions = Make();
    InGameKPIManager::Instance().AddKPIData(5, KPIType::KillAnyCar);
    EXPECT_FALSE(missions->Registered()) << "before the start";
    Frames(1);
    EXPECT_TRUE(missions->kpiValueDic.empty()) << "posts made before the start change nothing";
    auto& kpi = InGameKPIManager::Instance();
    // Additions are summed, so three posts of 1 give 3; the 5 from before the start is not in it.
    for (int i = 0; i < 3; ++i) kpi.AddKPIData(1, KPIType::KillAnyCar);
    // Keeps the largest value seen: 5, 3, 7 leaves 7. The -2 below gives 0, because the comparison
    // begins at 0 and not at the first post.
    for (int32_t v : {5, 3, 7}) kpi.UpdateKPIDataWithMax(v, KPIType::LevelScoreTo);
    kpi.UpdateKPIDataWithMax(-2, KPIType::SlopeFly);
    // A plain update overwrites, so the smaller and later 12 replaces 40.
    kpi.UpdateKPIData(40, KPIType::LevelEndTimeLessThan);
    kpi.UpdateKPIData(12, KPIType::LevelEndTimeLessThan);
    EXPECT_EQ(missions->kpiValueDic, (std::map<KPIType, int32_t>{{KPIType::KillAnyCar, 3},
                                                                 {KPIType::SlopeFly, 0},
                                                                 {KPIType::LevelScoreTo, 7},
                                                                 {KPIType::LevelEndTimeLessThan, 12}}));
    EXPECT_EQ(missions->kpiValueDic.count(KPIType::KillBoss), 0u) << "absent, not 0";
    // Immediate, so that no frame is needed: the view model must have left the KPI manager's list
    // by the next line, or later posts would reach a destroyed object.
    Engine::Object::DestroyImmediate(missions);
    EXPECT_TRUE(kpi.ContainerList().empty());
}

TEST_F(MissionTest, MissionsFollowThePostsOfTheirType)
{
    auto missions = Make();
    Frames(1);
    auto kills = Mission(Corvane::Zandrel::KPICompleteFunction::GreaterEqual, KPIType::KillAnyCar, 3);
    auto score = Mission(Corvane::Zandrel::KPICompleteFunction::GreaterEqual, KPIType::LevelScoreTo, 100);
    // With Less and an initial 0 this one counts as done before any post arrives and can only be
    // lost.
    auto time = Mission(Corvane::Zandrel::KPICompleteFunction::Less, KPIType::LevelEndTimeLessThan, 60);
    // A count over all runs moves with the run's posts of its base type.
    auto allRuns = Mission(Corvane::Zandrel::KPICompleteFunction::GreaterEqual, KPIType::KillAnyCar_Accumulative, 30);
    EXPECT_EQ(allRuns->DataType, KPIType::KillAnyCar);
    std::vector<std::string> done;
    for (const auto& m : {kills, score, time, allRuns}) {
        // The callback takes done by reference and is called on each change of the done state, in
        // both directions.
        m->OnMissionComplateCallBack = [&](InGameMissionItemModel& item) {
            done.push_back(item.IsDone() ? "done" : "undone");
        };
        missions->AddMission(m);
    }
    EXPECT_EQ(missions->MissionItemList()->Count(), 4);
    auto& kpi = InGameKPIManager::Instance();
    // One post more than the kill mission needs: it stops at its target of 3, while the count over
    // all runs, with a target of 30, takes all four.
    for (int i = 0; i < 4; ++i) kpi.AddKPIData(1, KPIType::KillAnyCar);
    EXPECT_EQ(kills->CurrentDoneProgress(), 3.0f) << "a done mission takes no more additions";
    EXPECT_EQ(allRuns->CurrentDoneProgress(), 4.0f);
    kpi.UpdateKPIDataWithMax(50, KPIType::LevelScoreTo);
    kpi.UpdateKPIDataWithMax(20, KPIType::LevelScoreTo);
    EXPECT_EQ(score->CurrentDoneProgress(), 50.0f);
    // 59 is still below 60 and changes nothing; 60 is not, so the mission turns from done to
    // failed.
    kpi.UpdateKPIData(59, KPIType::LevelEndTimeLessThan);
    kpi.UpdateKPIData(60, KPIType::LevelEndTimeLessThan);
    EXPECT_FALSE(time->IsDone());
    EXPECT_TRUE(time->IsFail());
    // The time mission was done from its initial 0 on; 60 undoes it.
    EXPECT_EQ(done, (std::vector<std::string>{"done", "undone"}));
    // Only the main slot is filled. The two minor slots stay empty and have to answer false.
    missions->SetMainStarMission(kills);
    EXPECT_TRUE(missions->MainStarMissionDone());
    EXPECT_FALSE(missions->MinorStarOneMissionDone());
    EXPECT_FALSE(missions->MinorStarTwoGet());
}

TEST_F(MissionTest, CompletionFunctionsAndProgressTexts)
{
    using F = Corvane::Zandrel::KPICompleteFunction;
    struct Case {
        F function;
        float progress;
        bool done;
        bool fail;
    };
    // The target is 60 in all rows. Done and failed are not opposites: Equal at 59 is neither,
    // since the value can still rise to 60, Equal at 61 can no longer be met, and Always is both.
    const Case cases[] = {
        {F::Never, 60, false, false},    {F::Less, 59, true, false},         {F::Less, 60, false, true},
        {F::LessEqual, 60, true, false}, {F::LessEqual, 61, false, true},    {F::Greater, 61, true, false},
        {F::Greater, 60, false, false},  {F::GreaterEqual, 60, true, false}, {F::Equal, 60, true, false},
        {F::Equal, 61, false, true},     {F::Equal, 59, false, false},       {F::NotEqual, 59, true, false},
        {F::NotEqual, 60, false, false}, {F::Always, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.function));
        SCOPED_TRACE(c.progress);
        auto m = Mission(c.function, KPIType::KillAnyCar, 60);
        m->SetCurrentDoneProgress(c.progress);
        EXPECT_EQ(m->IsDone(), c.done);
        EXPECT_EQ(m->IsFail(), c.fail);
        // CheckDone measures the current progress against the value passed in, not against the
        // target of 60. With progress + 1 as that value, Less, LessEqual and NotEqual hold in
        // every row: Less at 60 has failed its own target, yet 60 < 61 is true.
        EXPECT_EQ(m->CheckDone(c.progress + 1.0f), c.function == F::Less || c.function == F::LessEqual ||
                                                       c.function == F::NotEqual || c.function == F::Always);
    }
    // Less at 59 then 60: the completion trigger fires on the change.
    auto less = Mission(F::Less, KPIType::KillAnyCar, 60, 59);
    int fired = 0;
    auto sub = less->MissionComplateTrigger()->SetEvent.Subscribe([&] { ++fired; });
    EXPECT_TRUE(less->IsDone());
    // The trigger fires although the mission is lost here, not completed: it follows the change of
    // the done state, as the callback does.
    less->SetCurrentDoneProgress(60.0f);
    EXPECT_EQ(fired, 1);

    struct Text {
        float progress;
        const char* value;
        bool greaterZero;
    };
    // Progress is cut to a whole number before it is shown and coloured, so 0.4 appears as a red 0
    // and does not count as above zero, and 2.5 appears as 2.
    for (const Text t : {Text{0.0f, "<color=red>0</color>", false}, Text{0.4f, "<color=red>0</color>", false},
                         Text{2.5f, "<color=#FFFFFF>2</color>", true}}) {
        // The initial 7 is replaced by the progress set next and must not appear in the texts.
        auto m = Mission(F::GreaterEqual, KPIType::KillAnyCar, 60, 7);
        m->SetCurrentDoneProgress(t.progress);
        EXPECT_EQ(m->CurrentValueDesc(), t.value);
        EXPECT_EQ(m->ProgressDesc(), std::string("(") + t.value + "/60)");
        EXPECT_EQ(m->ValueFormat(), std::string("<size=75>") + t.value + "</size>/60");
        EXPECT_EQ(m->ValueGreaterZero(), t.greaterZero);
    }
    // A model without config and data must stay readable. Its rule is Never, so it cannot count as
    // done, and its progress of -1 differs from a real mission's starting 0.
    auto empty = std::make_shared<InGameMissionItemModel>(nullptr, nullptr);
    EXPECT_EQ(empty->TargetValue(), 0);
    EXPECT_EQ(empty->MissionName(), "");
    EXPECT_EQ(empty->CompleteFunction(), F::Never);
    EXPECT_EQ(empty->CurrentDoneProgress(), -1.0f);
}

TEST_F(MissionTest, TheDetailIsTheDescriptionThenTheProgress)
{
    // Without a localised description the detail is the progress text alone.
    auto m = Mission(Corvane::Zandrel::KPICompleteFunction::GreaterEqual, KPIType::KillAnyCar, 60, 3);
    EXPECT_EQ(m->Description(), "");
    // The initial 3 is already the progress, and the brackets belong to the progress text, so they
    // stay without a description.
    EXPECT_EQ(m->MissionDetailString(), "(<color=#FFFFFF>3</color>/60)");
    // A pattern the formatter cannot read stands as it is.
    EXPECT_EQ(Engine::Format::Composite("Kill {0 cars", 60), "Kill {0 cars");
    EXPECT_EQ(Engine::Format::Composite("Kill {0} cars", 60), "Kill 60 cars");
    m->SetGroupMissionMaxLevel(2);
    // The maximum is set but no level has been reached, so the first number is a 0 in the same red
    // as an empty progress.
    EXPECT_EQ(m->MissionLevelDesc(), "<size=100><color=red>0</color></size>/2");
}

} // namespace
