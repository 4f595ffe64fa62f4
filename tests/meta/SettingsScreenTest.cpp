// The settings box in the main menu and in a run, and the offline reward panel, through the menu
// test bed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/models/RewardItemModel.h"
#include "client/startup/GameGlobalManager.h"
#include "databinding/RelayCommand.h"
#include "engine/PlayerPrefs.h"
#include "gamedata/model/DailyCounterMessages.h"
#include "gamedata/model/ReplyRecords.h"
#include "gamedata/text/Localization.h"
#include "level/LevelScenes.h"
#include "level/flow/LevelController.h"
#include "level/flow/LevelLoaderManager.h"
#include "level/flow/LevelStateMachine.h"
#include "meta/menu/GameSettingViewModel.h"
#include "meta/menu/PlayerOffLineViewModel.h"
#include "platform/vibration/VibrationManager.h"
#include "tests/meta/MenuTestBed.h"
#include "ui/audio/GameAudioManager.h"
#include "ui/localization/LanguageController.h"
#include "ui/shell/MessageBoxViewModel.h"
#include "ui/shell/ScreenPanelsContainer.h"

using namespace Corvane::Zandrel;

namespace {

// Drives the settings box and the offline reward panel by tapping UI paths in a running menu, then
// checks the result at several levels: view model, stored preferences, live managers and on-screen
// text. The fixture clears the three switch preferences around each test and remembers the
// language, because both live outside the menu and would carry over to the next test. Scene
// changes, pauses and replies take time, so taps are followed by Settle, Frames or StepUntil
// before anything is read. One test leaves the menu for a level and comes back, using the same box
// in both places.
class SettingsScreenTest : public MenuTestBed {
protected:
    void SetUp() override
    {
        // Cleared before the base set-up builds the menu, so nothing created there can read a
        // choice left by an earlier test. The first test depends on this: it expects a missing key
        // to read as on.
        for (const char* key : {"SoundSwitch", "EffectSwitch", "Vibration"}) Engine::PlayerPrefs::DeleteKey(key);
        MenuTestBed::SetUp();
        language = Localization::Instance().Language();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test taps a menu
        // that still blocks touch. TearDown still runs.
        ASSERT_TRUE(StepUntil([] { return Registry() && Registry()->TouchEnabled(); }, 60));
    }
    void TearDown() override
    {
        MenuTestBed::TearDown();
        for (const char* key : {"SoundSwitch", "EffectSwitch", "Vibration"}) Engine::PlayerPrefs::DeleteKey(key);
        // The localization singleton outlives the test, and the language test steps through the
        // whole list, so the language noted in SetUp is put back here.
        if (Localization::Instance().Language() != language) Localization::Instance().SetLanguage(language);
    }
    static Engine::Ref<GameSettingViewModel> Settings() { return GameSettingViewModel::Instance(); }
    void OpenSettings()
    {
        // Waits again although SetUp already did, because the first test calls this after
        // reloading the main menu, when touch may not be back yet. The 999 in the message stands
        // for a missing registry.
        ASSERT_TRUE(StepUntil([] { return Registry() && Registry()->TouchEnabled(); }, 120))
            << "touch blocked: " << (Registry() ? Registry()->InputBlockState() : 999u);
        Press("MainMenuBar/SettingCommand");
        Settle();
        ASSERT_EQ(OpenBox(), "SettingMessageBox");
    }
    ::Language language = ::Language::ENU;
};

TEST_F(SettingsScreenTest, SwitchesReachTheAudioAndVibrationPreferences)
{
    OpenSettings();
    ASSERT_TRUE(Settings());
    EXPECT_TRUE(Settings()->MusicSwitch()) << "no stored value reads as on";
    EXPECT_TRUE(Settings()->VibrationSwitch());
    EXPECT_FALSE(Settings()->ShowBackMainMenu());
    struct Case {
        const char* press;
        const char* key;
        int32_t stored;
    };
    // The rows run in order on one menu, so each press starts from the state the earlier ones
    // left: music goes from on to 0, then back to 1 in the last row. Vibration is stored the other
    // way round: switching it off writes 1, where the sound keys write 0.
    const std::vector<Case> cases = {
        {"SettingMessageBox/Frame/MusicSwitchRow/MusicSwitchCommand", "SoundSwitch", 0},
        {"SettingMessageBox/Frame/EffectSwitchRow/EffectSwitchCommand", "EffectSwitch", 0},
        {"SettingMessageBox/Frame/VibrationSwichRow/VibrationSwichCommand", "Vibration", 1},
        {"SettingMessageBox/Frame/MusicSwitchRow/MusicSwitchCommand", "SoundSwitch", 1},
    };
    for (const Case& c : cases) {
        Press(c.press);
        Settle();
        // The default of -1 matches neither stored value, so a press that writes nothing fails
        // here instead of passing as off.
        EXPECT_EQ(Engine::PlayerPrefs::GetInt(c.key, -1), c.stored) << c.press;
    }
    EXPECT_FALSE(Settings()->VibrationSwitch());
    EXPECT_FALSE(VibrationManager::IsVibrationEnabled());
    // Third press of the music switch: off, on, off. It leaves all three switches off for the
    // restart below, and the live audio manager must follow without a reload.
    Press("SettingMessageBox/Frame/MusicSwitchRow/MusicSwitchCommand");
    Settle();
    const auto audio = GameAudioManager::Instance();
    ASSERT_TRUE(audio);
    EXPECT_FALSE(audio->SoundSwitch()) << "music off mutes at once";

    // A restart reads the choice back: a new audio manager and a new menu.
    Engine::Object::DestroyImmediate(&audio->transform().root().gameObject());
    Engine::SceneManager::LoadScene("MainMenu");
    // Both objects have to exist again before they are read: the audio manager was destroyed by
    // hand and the menu was replaced by the scene load.
    ASSERT_TRUE(StepUntil([] { return Settings() && GameAudioManager::Instance(); }, 60));
    Frames(2);
    EXPECT_FALSE(GameAudioManager::Instance()->SoundSwitch());
    EXPECT_FALSE(Settings()->MusicSwitch());
    EXPECT_FALSE(Settings()->EffectSwitch());
    EXPECT_FALSE(Settings()->VibrationSwitch());

    // The main menu's close only closes.
    OpenSettings();
    Press("SettingMessageBox/Frame/CloseCommand");
    Settle();
    EXPECT_EQ(OpenBox(), "");
}

TEST_F(SettingsScreenTest, LanguageCommandsStayInsideTheList)
{
    auto languages = LanguageController::Instance();
    ASSERT_TRUE(languages);
    // The commands are run on the view model directly, so the settings box is never opened in this
    // test.
    ASSERT_EQ(Settings()->CurrentLanguageIndex(), 0) << "the list starts with the current language";
    EXPECT_TRUE(Settings()->EnableLanguage());
    EXPECT_FALSE(Settings()->PreLanguageCommand()->CanExecute()) << "at the first, the previous one is off";
    ASSERT_TRUE(Settings()->NextLanguageCommand()->CanExecute());
    Settings()->NextLanguageCommand()->Execute();
    // The list keeps its order when the language changes. If the current language were moved to
    // the front again, entry 1 would no longer match and the index below would be 0.
    EXPECT_EQ(Localization::Instance().Language(), languages->languages[1]);
    EXPECT_EQ(Settings()->CurrentLanguageIndex(), 1);
    EXPECT_TRUE(Settings()->PreLanguageCommand()->CanExecute());
    Settings()->PreLanguageCommand()->Execute();
    EXPECT_EQ(Localization::Instance().Language(), languages->languages[0]);
    // At the last, the next one is off.
    const auto all = languages->languages;
    while (Settings()->NextLanguageCommand()->CanExecute()) Settings()->NextLanguageCommand()->Execute();
    // Indices count from 0, so a list of three ends at 2. The loop stops by itself only because
    // the next command turns off at the last entry.
    EXPECT_EQ(Settings()->CurrentLanguageIndex(), static_cast<int32_t>(all.size()) - 1);
    // With one language both commands are off.
    languages->languages = {Localization::Instance().Language()};
    // The dictionary maps a language to its place in the list, so it has to be replaced together
    // with the list. The one language kept is the current one, at place 0.
    languages->indexDictionary = {{Localization::Instance().Language(), 0}};
    // The index still points at the end of the old, longer list. Running a command after the swap
    // must bring it to 0 and leave nothing to move to in either direction.
    Settings()->PreLanguageCommand()->Execute();
    EXPECT_FALSE(Settings()->EnableLanguage());
    EXPECT_EQ(Settings()->CurrentLanguageIndex(), 0);
    EXPECT_FALSE(Settings()->PreLanguageCommand()->CanExecute());
    EXPECT_FALSE(Settings()->NextLanguageCommand()->CanExecute());
}

TEST_F(SettingsScreenTest, InARunTheBoxResumesOrLeavesForTheMainMenu)
{
    RegisterLevelScenes();
    GameGlobalManager::GlobalLevelMessage info;
    info.curLevelID = 101;
    info.curStartLevelType = StartLevelType::Normal;
    info.sceneName = "GameScene";
    // Set before enterRun loads the scene, so the level information is in place by the time the
    // level starts.
    GameGlobalManager::Instance()->SetGlobalLevelInfo(info);
    std::vector<std::string> ended;
    auto endReply = ClientService::Instance().ReplyEndStoryLevelEvent.Subscribe(
        [&](LevelResult r, StartLevelType, const std::shared_ptr<LevelEndReplyMessage>&, const RewardList&) {
            ended.push_back(Engine::EnumToString(r));
        });
    // The ASSERT macros need a function returning void, which this lambda is. It loads the scene,
    // waits for the level's controller and settings, and only then starts the game.
    const auto enterRun = [this] {
        LevelLoaderManager::LoadScene("GameScene");
        ASSERT_TRUE(StepUntil([this] { return !scenes.empty() && scenes.back() == "GameScene"; }, 900));
        ASSERT_TRUE(StepUntil([] { return LevelController::Instance() && Settings(); }, 60));
        Frames(2);
        LevelController::Instance()->StartGame();
        Frames(2);
        // The same flag is false in the main menu, as the first test checks; it decides whether
        // the box offers the way back.
        ASSERT_TRUE(Settings()->ShowBackMainMenu());
    };
    const auto openSettings = [] {
        Boxes()->Open("SettingMessageBox", ScreenPanelsContainer::DummyMsgBoxArgs());
        LevelController::Instance()->PauseOnBattleState();
        Frames(60); // the pause curve runs on real time
        // An exact zero shows that the pause curve has run to its end; a value still on its way
        // down would fail.
        ASSERT_EQ(Engine::Time::timeScale(), 0.0f);
    };
    // Every answer is a tap: the level scene routes touches to its boxes.
    const auto answer = [this](bool yes) {
        ASSERT_TRUE(Boxes()->GetMessageBoxItem("ExitGameMessageBox"));
        Press(yes ? "ExitGameMessageBox/Frame/YesCommand" : "ExitGameMessageBox/Frame/NoCommand");
    };
    enterRun();
    ASSERT_TRUE(Boxes()->GetMessageBoxItem("ExitGameMessageBox"));
    openSettings();
    EXPECT_TRUE(Engine::UIDriver::Find("SettingMessageBox/Frame/Back/BackMainMenuCommand")) << "shown in a run";
    // Close: the run resumes.
    Press("SettingMessageBox/Frame/CloseCommand");
    Frames(3);
    EXPECT_EQ(OpenBox(), "");
    // Closing must undo the pause completely: the box is gone, the state machine is back in its
    // normal state and time runs at full speed.
    EXPECT_EQ(LevelStateMachine::GetInstance()->CurrentStateName(), LevelStateMachine::MachineState::NormalState);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);

    // Back to the main menu, declined: the run stays paused and the box open.
    openSettings();
    Press("SettingMessageBox/Frame/Back/BackMainMenuCommand");
    Frames(2);
    ASSERT_EQ(OpenBox(), "ExitGameMessageBox");
    answer(false);
    Frames(2);
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(ended.empty());
    EXPECT_EQ(scenes.back(), "GameScene");

    // Yes: the run is ended at the server and the main menu loads.
    Boxes()->Open("SettingMessageBox", ScreenPanelsContainer::DummyMsgBoxArgs());
    // No second pause is needed here, since the declined exit left the time scale at 0.
    Frames(1);
    Press("SettingMessageBox/Frame/Back/BackMainMenuCommand");
    Frames(2);
    answer(true);
    ASSERT_TRUE(StepUntil([this] { return !scenes.empty() && scenes.back() == "MainMenu"; }, 900));
    // Counted over the whole run: the declined exit added nothing, so the single entry comes from
    // the Yes.
    EXPECT_EQ(ended.size(), 1u);
    // Ends the subscription while the vector its handler writes to is still alive.
    endReply.Reset();
}

// ---------------------------------------------------------------- the offline panel

TEST_F(SettingsScreenTest, TheOfflinePanelMergesRewardsAndShowsTotalHours)
{
    const auto state = PlayerMirror().PlayerOffLineRewardState();
    ASSERT_TRUE(state);
    auto info = std::make_shared<PlayerOffLineRewardMessage::PlayerOffLineRewardData>();
    ASSERT_TRUE(Engine::DateTime::TryParse("2024-03-03T07:00:00Z", info->LastClaimeTime)); // 26 h before 09:00
    // The two Gold_Level entries are kept apart by a fragment, so merging has to find equal items
    // that are not neighbours. Three entries become two, in order of first appearance.
    info->AccumulateReward = {Reward(ItemType::Currency, "Gold_Level", 3), Reward(ItemType::Fragment, "C2_Fragment", 4),
                              Reward(ItemType::Currency, "Gold_Level", 2)};
    // Handed to the client's state directly and before the panel opens, so the panel is built from
    // this data.
    state->SetPlayerOffLineRewardInfo(info);
    Press("HomeMessageBox/OffLineButton/OpenOffLineCommand");
    Settle();
    ASSERT_EQ(OpenBox(), "PlayerOffLineMessageBox");
    const auto panel = Engine::Object::FindObjectOfType<PlayerOffLineViewModel>();
    ASSERT_TRUE(panel);
    const auto& list = *panel->PlayerOffLineReward();
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list[0]->ItemID(), "Gold_Level");
    // Amounts are summed before the conversion: (3 + 2) x 200 = 1000. Converting just the first
    // entry would give 602. The fragments below stay at 4.
    EXPECT_EQ(list[0]->Count(), 1000) << "3 + 2 of a 200-gold record, not 3 x 200 + 2";
    EXPECT_EQ(list[1]->Count(), 4);
    // Hours run on past a day: 26 hours read as 26, not as one day and 02.
    EXPECT_EQ(panel->OffLineTimeString().substr(0, 3), "26:");
    EXPECT_EQ(TextAt("PlayerOffLineMessageBox/Frame/OffLineTimeString").substr(0, 3), "26:");
    const float cap = panel->OffLineMaxMinute();
    ASSERT_GT(cap, 0.0f);
    // Guards the next check: 26 hours are 1560 minutes, and unless the cap is lower, a panel that
    // ignored it would pass too.
    ASSERT_LT(cap, 26 * 60.0f);
    EXPECT_EQ(panel->OffLineMinutes(), static_cast<int32_t>(cap)) << "the minutes are capped";
    EXPECT_GT(panel->OffLineProgress(), 1.0f) << "the progress is not";
}

TEST_F(SettingsScreenTest, TheOfflinePanelOfAPlayerWhoNeverClaimedShowsNoTime)
{
    const auto state = PlayerMirror().PlayerOffLineRewardState();
    ASSERT_TRUE(state && state->PlayerOffLineRewardInfo());
    ASSERT_EQ(state->PlayerOffLineRewardInfo()->LastClaimeTime.Ticks(), 0) << "a new save holds the zero date";
    Press("HomeMessageBox/OffLineButton/OpenOffLineCommand");
    Settle();
    ASSERT_EQ(OpenBox(), "PlayerOffLineMessageBox");
    const auto panel = Engine::Object::FindObjectOfType<PlayerOffLineViewModel>();
    ASSERT_TRUE(panel);
    // Measured from the zero date, the time away would be an enormous span, so a player without a
    // claim has to be treated as a case of its own and show zero.
    EXPECT_EQ(panel->OffLineTime().Ticks(), 0);
    EXPECT_EQ(panel->OffLineMinutes(), 0);
    EXPECT_EQ(TextAt("PlayerOffLineMessageBox/Frame/OffLineTimeString").substr(0, 3), "00:");
}

} // namespace
