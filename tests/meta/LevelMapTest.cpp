// The level map through the real menu: a story start from a level page and "StoryMessageBox" into
// the level loader and back with the next stage open, the start refusals and reply toasts, the
// endless start, the item chooser's state machine, the offline car slots end to end, the best-score
// label and the distance to the boss, and replies that name nothing the map knows.
#include "tests/meta/MenuTestBed.h"

#include <algorithm>

#include "client/models/CharacterItemModel.h"
#include "client/models/LevelItemModels.h"
#include "client/models/LevelOffLineItemModels.h"
#include "client/startup/GameGlobalManager.h"
#include "databinding/AnimatorTrigger.h"
#include "databinding/BooleanEvent.h"
#include "databinding/DataContext.h"
#include "databinding/ICommand.h"
#include "engine/Application.h"
#include "engine/PrefabJson.h"
#include "engine/android/JavaStandIn.h"
#include "engine/reflection/Type.h"
#include "engine/ui/HorizontalScrollSnap.h"
#include "gamedata/model/Inventory.h"
#include "gamedata/model/ItemMessages.h"
#include "gamedata/model/LevelMessages.h"
#include "gamedata/model/ReplyRecords.h"
#include "gamedata/model/State.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/text/Localization.h"
#include "gamedata/text/TranslationID.h"
#include "level/LevelScenes.h"
#include "level/flow/LevelLoaderManager.h"
#include "meta/levelmap/ChooseItemViewModel.h"
#include "meta/levelmap/LevelViewModel.h"
#include "ui/shell/ToastController.h"

using namespace Corvane::Zandrel;

namespace {

using Strings = std::vector<std::string>;

// Besides the menu, this fixture registers the level scenes and keeps a text log of the server's
// replies. Tests act through the UI or the view models and compare the log, the client's models
// and the scene names with what they expect.
class LevelMapTest : public MenuTestBed {
protected:
    void SetUp() override
    {
        MenuTestBed::SetUp();
        // The level loader is the real one; the level itself is a stand-in the test ends.
        RegisterLevelScenes();
        // The scene is registered with an empty builder, so loading it succeeds and creates
        // nothing.
        Engine::SceneManager::RegisterScene("GameScene", [] {});
        auto& client = ClientService::Instance();
        // Start replies are logged as result, type and id, for example "Success Normal 101".
        // Subscribing before the map opens means that no reply can be missed.
        startReplies = client.ReplyStartStoryLevelEvent.Subscribe([this](LevelResult r, StartLevelType t, int32_t id) {
            replies.push_back(Engine::EnumToString(r) + " " + Engine::EnumToString(t) + " " + std::to_string(id));
        });
        // Grid replies go into the same list, so their order relative to start replies is kept.
        // The car id stands in quotes so that an empty one is visible, as in "grid Success 1 1
        // ''".
        gridReplies = client.ReplyChangeLevelOffLineGridItemEvent.Subscribe(
            [this](InventoryResult r, int32_t level, int32_t grid, const std::string& id) {
                replies.push_back("grid " + Engine::EnumToString(r) + " " + std::to_string(level) + " " +
                                  std::to_string(grid) + " '" + id + "'");
            });
        OpenMap();
    }
    void TearDown() override
    {
        // Both handlers capture this fixture, so they are dropped first, before the base class
        // takes down what they are subscribed to.
        startReplies.Reset();
        gridReplies.Reset();
        MenuTestBed::TearDown();
    }
    // A failed ASSERT in a helper like this returns from the helper alone and the calling test
    // goes on, so the first failure reported is the one to look at.
    void OpenMap()
    {
        ASSERT_TRUE(StepUntil([] { return Registry() && Registry()->TouchEnabled(); }, 60));
        ASSERT_TRUE(Registry()->levelViewModel);
        Press("MainMenuBar/MapCommand");
        // Touch alone is not enough here: the menu's opening animation must also be over before
        // the pages can be used. On a timeout the message holds the captured UI tree.
        ASSERT_TRUE(StepUntil([] { return Registry()->TouchEnabled() && !Map().ShowingMainMenuAnim(); }, 120))
            << Engine::UITreeDump::Capture();
        // The pages glide into place; the page they settle on selects its level.
        ASSERT_TRUE(StepUntil([] { return !Map().ScrollSnap()->isMoving(); }, 300));
    }
    // Glides the pages to the level's page; the page that settles selects its level.
    static void ShowPage(int32_t level)
    {
        // Levels count from 1 and screens from 0, so level 3 is screen 2. The last check proves
        // that the page which settled has selected its level, which later steps rely on.
        Map().ScrollSnap()->GoToScreen(level - 1);
        ASSERT_TRUE(StepUntil([] { return !Map().ScrollSnap()->isMoving(); }, 300));
        ASSERT_EQ(Map().SelectLevelModel()->LevelID(), level);
    }
    // Loads the main menu again (a new map screen over the same level models) and opens the map.
    void ReloadMenu()
    {
        // InMenu() is already true before the load, so by itself it would end the wait at once. A
        // grown scene list proves that the menu was really loaded again.
        const size_t before = scenes.size();
        Engine::SceneManager::LoadScene("MainMenu");
        ASSERT_TRUE(StepUntil([&] { return scenes.size() > before && InMenu(); }, 600));
        OpenMap();
    }
    // Map() and Chooser() dereference the registry's current models, so they may be called only
    // while a menu is loaded. A reference kept across ReloadMenu() would belong to the old screen.
    static LevelViewModel& Map() { return *Registry()->levelViewModel; }
    static ChooseItemViewModel& Chooser() { return *Registry()->chooseItemViewModel; }
    static std::string TextOf(int32_t id) { return Localization::Instance().Get(id).value_or("?"); }
    // Answers an empty string when the list has no toast, so a comparison with an expected text
    // fails plainly and does not index an empty list.
    static std::string LastToast()
    {
        const auto& toasts = ToastController::Instance()->ItemList();
        return toasts->Count() ? (*toasts)[toasts->Count() - 1]->ItemText() : std::string();
    }
    static std::string Page(int32_t level) { return "LevelMapMenu/LevelPages/Viewport/Pages/" + std::to_string(level); }
    State& StateDoc() { return *server->GetState(); }
    // Writes the amount on the server and pushes it. Hearts() below reads the client's mirror, so
    // comparing the two also tests the push.
    void SetHearts(int32_t amount)
    {
        server->GetPlayer()->PlayerHeart()->SetAmount(amount);
        server->SyncPlayer();
        Settle();
    }
    static std::shared_ptr<SubLevelItemModel> Sub(int32_t id)
    {
        return GameStateManager::Instance().GetSubLevelItemModel(id);
    }
    static int32_t Hearts() { return PlayerMirror().PlayerHeart()->Amount(); }
    // Selects the sub-level on its level page, then opens the story box from the page.
    void ChooseStage(int32_t level, int32_t sub)
    {
        ShowPage(level);
        Press(Page(level) + "/SubLevels/" + std::to_string(sub));
        Press(Page(level) + "/SelectCommand");
        Frames(2);
        ASSERT_EQ(Map().SelectSubLevelModel(), Sub(sub));
        ASSERT_EQ(Screens()->GetPeekStateName(), "StoryMessageBox");
    }

    // The car ids the chooser's car list shows now.
    static Strings OfferedCars()
    {
        // Gives an empty list when the chooser is not on screen. A check that some car is missing
        // therefore means little unless the box is known to be open.
        Strings ids;
        const auto list = Engine::UIDriver::Find("ChooseItemMessageBox/Cars");
        if (!list) return ids;
        for (int32_t i = 0; i < list->transform().childCount(); ++i) {
            auto& view = list->transform().GetChild(i).gameObject();
            const auto context = view.GetComponent<Corvane::DataBinding::DataContext>();
            // Inactive rows are skipped: the list counts what the player can see, while the
            // chooser's model list may hold more entries.
            if (!view.activeSelf() || !context) continue;
            // Rows bind to chooser entries, and an entry wraps the item it stands for. Both casts
            // answer null for other types, so a row without a car is passed over.
            const auto entry = std::dynamic_pointer_cast<ChooseItemModel>(context->Source().AsObject());
            const auto car = entry ? std::dynamic_pointer_cast<CharacterItemModel>(entry->BindObject()) : nullptr;
            if (car) ids.push_back(car->ItemID());
        }
        return ids;
    }

    std::vector<std::string> replies;
    Engine::Subscription startReplies, gridReplies;
};

TEST(LevelMapContentTest, TheMapScreensRead)
{
    // This test uses no fixture, so it sets the content folder and registers the scenes itself.
    Engine::Resources::SetContentFolder(TestSupport::ContentDir().string());
    RegisterMetaScenes();
    for (const char* name :
         {"LevelMapMenu", "StoryMessageBox", "BossMessageBox", "EndLessMessageBox", "ChooseItemMessageBox"}) {
        const std::string file = std::string("UI/MainMenu/") + name + ".json";
        const auto text = Engine::Resources::LoadText(file);
        // The text is dereferenced below, so a missing file stops the test. A file that cannot be
        // parsed is reported with its error and the loop goes on to the next name.
        ASSERT_TRUE(text) << file;
        std::string error;
        EXPECT_TRUE(Engine::PrefabJson::Read(*text, file, &error)) << error;
    }
}

TEST_F(LevelMapTest, PagesAreNamedByLevelAndTheirStagesBySubLevel)
{
    for (int32_t level : {1, 2, 3}) {
        EXPECT_TRUE(Engine::UIDriver::Find(Page(level))) << level;
        // Walks the client's own stage list, so a stage added to the data without a matching node
        // in the UI is reported by its id.
        for (const auto& sub : GameStateManager::Instance().LevelNodeDic().at(level)->SubLevelModelList())
            EXPECT_TRUE(Engine::UIDriver::Find(Page(level) + "/SubLevels/" + std::to_string(sub->LevelID())))
                << sub->LevelID();
    }
}

TEST_F(LevelMapTest, AStoryStartSpendsHeartsLoadsTheLevelAndComesBackWithTheNextStageOpen)
{
    // The test is about stage 102 opening through the win, so it must start locked while 101 is
    // open.
    ASSERT_EQ(Sub(101)->UnlockState(), LevelUnlockState::Unlock);
    ASSERT_EQ(Sub(102)->UnlockState(), LevelUnlockState::Lock);
    ChooseStage(1, 101);
    const int32_t cost = Sub(101)->HeartCost();
    ASSERT_GT(cost, 0);
    SetHearts(cost); // exactly the cost is enough
    // Pressed without settling, because the checks below look at the time between the tap and the
    // request.
    Press("StoryMessageBox/StartGameCommand");
    EXPECT_FALSE(Registry()->TouchEnabled()) << "the heart fly blocks touch";
    StepRealSeconds(0.1f);
    EXPECT_TRUE(replies.empty()) << "the request waits 0.2 s of real time";
    EXPECT_FALSE(Registry()->TouchEnabled());
    ASSERT_TRUE(StepUntil([this] { return !replies.empty(); }, 60));
    EXPECT_EQ(replies, Strings{"Success Normal 101"});
    EXPECT_EQ(Hearts(), 0) << "the hearts arrive spent by push";
    // The level loader works from this global record, so the id, type and scene name have to be
    // filled before it runs.
    const auto& info = GameGlobalManager::Instance()->GlobalLevelInfo();
    EXPECT_EQ(info.curLevelID, 101);
    EXPECT_EQ(info.curStartLevelType, StartLevelType::Normal);
    EXPECT_EQ(info.sceneName, LevelViewModel::SceneOfStart(StartLevelType::Normal, 101));
    // The wait ends when GameScene is the latest scene. The check after it looks through the whole
    // history for the loader, which has been passed by then.
    ASSERT_TRUE(StepUntil([this] { return !scenes.empty() && scenes.back() == "GameScene"; }, 600));
    EXPECT_NE(std::find(scenes.begin(), scenes.end(), "LevelLoader"), scenes.end());
    EXPECT_EQ(replies.size(), 1u) << "one request";

    // The stand-in level wins and goes back to the menu.
    auto end = std::make_shared<LevelEndMessage>();
    // The message is built by hand with the stage's challenge score, which makes the win count as
    // a success and finishes stage 101.
    end->battleWinType = static_cast<int32_t>(BattleWinType::EnoughScore);
    end->isSuccess = true;
    end->score = GameDataSet::Instance().GetSubLevelData(101)->ChallengeScore;
    // The result is sent and settled before the menu is loaded, so the new map is built on the
    // finished state of 101 and the open state of 102.
    ClientService::Instance().ServerService().EndStoryLevel(end);
    Settle();
    LevelLoaderManager::LoadScene("MainMenu");
    ASSERT_TRUE(StepUntil([this] { return InMenu(); }, 600));
    EXPECT_EQ(Sub(101)->UnlockState(), LevelUnlockState::Finish);
    EXPECT_EQ(Sub(102)->UnlockState(), LevelUnlockState::Unlock);
    OpenMap();
    EXPECT_EQ(Map().SelectSubLevelModel(), Sub(102)) << "the map opens on the next stage";
    // The label and the selection differ on purpose: the label reads level 1, stage 1, the one
    // just finished, while stage 102 is selected.
    EXPECT_EQ(Map().BestScoreLevelFormat(), "1-1") << "the newly finished stage";
}

TEST_F(LevelMapTest, StartsRefusedOnTheClientSendNothing)
{
    ChooseStage(1, 101);
    const int32_t cost = Sub(101)->HeartCost();
    // One heart below the cost is the nearest amount that must be refused; the start test covers
    // the exact cost.
    SetHearts(cost - 1);
    Press("StoryMessageBox/StartGameCommand");
    // An accepted start sends its request after 0.2 s of real time, so half a second is long
    // enough for a wrongly sent one to show up in the log.
    StepRealSeconds(0.5f);
    Settle();
    EXPECT_TRUE(replies.empty());
    EXPECT_EQ(LastToast(), TextOf(TranslationID::HeartResult_NotEnoughHeart));
    EXPECT_EQ(OpenBox(), "EnsureMessageBox") << "the add-heart offer";
    EXPECT_TRUE(Registry()->TouchEnabled());
    Boxes()->CloseCurrentMessagebox(true);
    Settle();

    // The endless box with no runs left today sends nothing either.
    server->GetPlayer()->PlayerEndlessRankingState()->SetRemainTime(0);
    server->SyncPlayer();
    Settle();
    // The command is run on the view model directly, without opening the endless box, so the check
    // on the remaining runs must lie behind the command and not only in the UI.
    Map().StartEndlessGameCommand()->Execute();
    Settle();
    EXPECT_TRUE(replies.empty());
}

TEST_F(LevelMapTest, StartRepliesShowTheirToastsAndAnEndlessStartLoadsTheDefaultScene)
{
    auto& client = ClientService::Instance();
    // An empty toast means that the reply must add none. The offer tells whether the box for more
    // hearts must open, which happens for NotEnoughHeart alone among these cases.
    struct Case {
        LevelResult result;
        std::string toast;
        bool offer;
    };
    const std::vector<Case> cases = {
        {LevelResult::LockedLevel, TextOf(TranslationID::LevelResult_LockedLevel), false},
        {LevelResult::NotEnoughHeart, TextOf(TranslationID::HeartResult_NotEnoughHeart), true},
        {LevelResult::LevelTicketNotEnough, TextOf(TranslationID::LevelResult_LevelTicketNotEnough), false},
        {LevelResult::NotEnoughEndlessTime, "", false},
    };
    for (const auto& c : cases) {
        const int32_t before = ToastController::Instance()->ItemList()->Count();
        // The reply is raised on the client without asking the server, which makes each result
        // testable without building the state that would cause it.
        client.RaiseReplyStartStoryLevelEvent(c.result, StartLevelType::Normal, 101);
        Settle();
        SCOPED_TRACE(Engine::EnumToString(c.result));
        if (c.toast.empty())
            EXPECT_EQ(ToastController::Instance()->ItemList()->Count(), before);
        else
            EXPECT_EQ(LastToast(), c.toast);
        EXPECT_EQ(OpenBox() == "EnsureMessageBox", c.offer);
        // An offer left open would be seen by the next case as its own, so it is closed before the
        // loop goes on.
        if (!OpenBox().empty()) Boxes()->CloseCurrentMessagebox(true);
        Settle();
    }
    EXPECT_TRUE(InMenu());

    // With no runs left the client would send nothing, and the start below would never be
    // answered.
    ASSERT_GT(PlayerCharacter::Instance().EndlessRemainTime(), 0);
    Press("LevelMapMenu/OpenEndlessPanelCommand");
    Press("EndLessMessageBox/StartEndlessGameCommand");
    ASSERT_TRUE(StepUntil([this] { return !replies.empty(); }, 60));
    // An endless start belongs to no stage, so its id is 0.
    EXPECT_EQ(replies.back(), "Success Endless 0");
    EXPECT_EQ(GameGlobalManager::Instance()->GlobalLevelInfo().sceneName, "GameScene");
    ASSERT_TRUE(StepUntil([this] { return !scenes.empty() && scenes.back() == "GameScene"; }, 600));
}

TEST_F(LevelMapTest, TheBossBoxOpensForAnOpenLevelOnly)
{
    // Level 2 is locked in a new game. The same button is pressed on both pages, so the selected
    // level alone decides whether the box opens.
    ShowPage(2); // locked
    Press("LevelMapMenu/ClickBossCommand");
    Settle();
    EXPECT_EQ(OpenBox(), "");
    ShowPage(1);
    Press("LevelMapMenu/ClickBossCommand");
    Settle();
    EXPECT_EQ(OpenBox(), "BossMessageBox");
    const auto level = GameStateManager::Instance().LevelNodeDic().at(1);
    EXPECT_EQ(TextAt("BossMessageBox/BossTextName"), level->BossName());
    EXPECT_EQ(TextAt("BossMessageBox/BossScore"), std::to_string(level->BossScore()));
    const auto head = Engine::UIDriver::Find("HeadPanel");
    EXPECT_TRUE(head && head->activeInHierarchy()) << "the counters show over the box";
}

TEST_F(LevelMapTest, TheOperationsTheSceneBindsRunByName)
{
    // The boss box closes one second of real time after the call, with its callback.
    ShowPage(1);
    Press("LevelMapMenu/ClickBossCommand");
    Settle();
    ASSERT_EQ(OpenBox(), "BossMessageBox");
    // The method is looked up by its name as a string, so renaming it would compile and fail only
    // here, at run time.
    ASSERT_TRUE(Engine::Reflection::Invoke(Map(), "DelayCloseBossRewardPanel"));
    // The two steps enclose the delay of one second: at 0.9 s the box must still be open, at 1.1 s
    // it must be gone.
    StepRealSeconds(0.9f);
    EXPECT_EQ(OpenBox(), "BossMessageBox");
    StepRealSeconds(0.2f);
    EXPECT_EQ(OpenBox(), "");

    // The best-score label: hidden after 0.5 s, refreshed and shown again after 1 s.
    Strings fired;
    const auto& hide = Map().HideBestScoreTrigger();
    const auto& refresh = Map().RefreshBestScoreTrigger();
    const auto& show = Map().ShowBestScoreTrigger();
    auto onHide = hide->SetEvent.Subscribe([&] { fired.push_back("hide"); });
    auto onRefresh = refresh->SetEvent.Subscribe([&] { fired.push_back("refresh " + Map().BestScoreLevelFormat()); });
    auto onShow = show->SetEvent.Subscribe([&] { fired.push_back("show " + Map().BestScoreLevelFormat()); });
    // A made-up text marks the label as not yet refreshed, so the point where the real one
    // replaces it can be seen.
    Map().SetBestScoreLevelFormat("old");
    ASSERT_TRUE(Engine::Reflection::Invoke(Map(), "ShowRefreshBestScore"));
    // The checks fall at 0.4 s, 0.6 s and 1.1 s after the call: before the hide, just after it,
    // and after the refresh and the show.
    StepRealSeconds(0.4f);
    EXPECT_TRUE(fired.empty());
    StepRealSeconds(0.2f);
    EXPECT_EQ(fired, Strings{"hide"});
    StepRealSeconds(0.5f);
    const std::string label = std::to_string(Map().CurLevelModel()->LevelID()) + "-" +
                              std::to_string(Map().CurSubLevelModel()->SubLevelOrder());
    // "refresh old" shows that the refresh trigger fires while the label still has its former
    // text; the new text is in place by the time the show trigger fires.
    EXPECT_EQ(fired, (Strings{"hide", "refresh old", "show " + label}));

    // Sharing sends the share text followed by this application's store page.
    const std::string identifier = Engine::Application::identifier();
    Engine::Application::SetIdentifier("com.zandrel.game");
    Engine::JavaStandIn::ClearCalls();
    ASSERT_TRUE(Engine::Reflection::Invoke(Map(), "OnShareFB"));
    const auto shares = Engine::JavaStandIn::CallsTo("shareText");
    Engine::Application::SetIdentifier(identifier);
    ASSERT_EQ(shares.size(), 1u);
    const std::string text = TextOf(TranslationID::ShareToFBText) + Map().storePageUrl + "com.zandrel.game";
    EXPECT_NE(shares[0].ToString().find("string \"" + text + "\""), std::string::npos) << shares[0].ToString();
}

TEST_F(LevelMapTest, TheChooserStateMachineMovesOnlyAlongItsTable)
{
    auto& chooser = Chooser();
    // The slot part below needs two different cars, one to put in and one to replace it.
    ASSERT_GE(chooser.ChooseCarItemModels()->Count(), 2);
    chooser.RefreshChooseItemsFilter(ChooItemEnum::Character, nullptr);
    std::vector<std::string> puts;
    // Makes two empty slots, numbered 0 and 1. The callback set next writes each put and removal
    // as text, such as "1 put " and the car's id, so their order can be compared.
    chooser.RefreshPutItems({0, 1}, {nullptr, nullptr});
    chooser.SetCallBack(
        [&](int32_t slot, ChooseItemModel& e, bool put) {
            puts.push_back(std::to_string(slot) + (put ? " put " : " pop ") +
                           std::dynamic_pointer_cast<CharacterItemModel>(e.BindObject())->ItemID());
        },
        nullptr, nullptr);
    const auto entry = (*chooser.ChooseCarItemModels())[0];
    using S = ChooseItemState;
    using Pick = std::shared_ptr<Corvane::DataBinding::ICommand> ChooseItemModel::*;
    struct Row {
        const char* name;
        Pick command;
        // A row is read by column. For PreparePut, Select leads to PreparePut, while Idle, Put and
        // PutSelect stay as they are; a command outside its allowed states changes nothing.
        S to[5]; // the state reached from Idle, Select, PreparePut, Put, PutSelect
    };
    const std::vector<Row> table = {
        {"Select", &ChooseItemModel::SelectCommand, {S::Select, S::Select, S::PreparePut, S::Put, S::PutSelect}},
        {"CancelSelect",
         &ChooseItemModel::CancelSelectCommand,
         {S::Idle, S::Idle, S::PreparePut, S::Put, S::PutSelect}},
        {"PreparePut",
         &ChooseItemModel::PreparePutCommand,
         {S::Idle, S::PreparePut, S::PreparePut, S::Put, S::PutSelect}},
        {"CancelPreparePut",
         &ChooseItemModel::CancelPreparePutCommand,
         {S::Idle, S::Select, S::Idle, S::Put, S::PutSelect}},
        {"Put", &ChooseItemModel::PutCommand, {S::Idle, S::Select, S::Put, S::Put, S::PutSelect}},
        {"PutSelect",
         &ChooseItemModel::PutSelectCommand,
         {S::Idle, S::Select, S::PreparePut, S::PutSelect, S::PutSelect}},
        {"CancelPutSelect",
         &ChooseItemModel::CancelPutSelectCommand,
         {S::Idle, S::Select, S::PreparePut, S::Put, S::Put}},
        {"PopPut", &ChooseItemModel::PopPutCommand, {S::Idle, S::Select, S::PreparePut, S::Idle, S::Idle}},
        // CancelPut goes through its slot: the entry is taken out (no slot holds it here: nothing).
        {"CancelPut", &ChooseItemModel::CancelPutCommand, {S::Idle, S::Select, S::PreparePut, S::Put, S::PutSelect}},
    };
    // The order must match the columns of the table, because the same index picks the starting
    // state and the expected result.
    const S from[5] = {S::Idle, S::Select, S::PreparePut, S::Put, S::PutSelect};
    for (const auto& row : table)
        for (int i = 0; i < 5; ++i) {
            // The state is set directly, so no slot knows the entry even when it says Put. That is
            // why the CancelPut row changes nothing and why no put is logged.
            entry->SetCurChooseItemState(from[i]);
            ((*entry).*(row.command))->Execute();
            EXPECT_EQ(entry->CurChooseItemState(), row.to[i]) << row.name << " from " << Engine::EnumToString(from[i]);
        }
    // Brings the entry back to Idle, since the last row leaves it in PutSelect and the slot steps
    // below start from an unused entry.
    entry->SetCurChooseItemState(S::Idle);
    EXPECT_TRUE(puts.empty()) << "no slot took part";

    // The two slot commands: a tap with nothing prepared does nothing; with an entry prepared the
    // slot takes it; a tap on a put entry picks it; a replace reports the removal before the put.
    const auto other = (*chooser.ChooseCarItemModels())[1];
    const auto slot = (*chooser.ChooseItemGridModels())[1];
    // Nothing is prepared at this point, so the tap must leave the slot empty.
    slot->ClickCommand->Execute();
    EXPECT_FALSE(slot->CurPutItemModelValid());
    entry->SelectCommand->Execute();
    other->SelectCommand->Execute();
    EXPECT_EQ(entry->CurChooseItemState(), S::Idle) << "picking another leaves only it picked";
    // Only a prepared entry can be taken by a slot. The same tap command then has two meanings:
    // the first puts the entry in, the second picks the entry that is already there.
    other->PreparePutCommand->Execute();
    slot->ClickCommand->Execute();
    EXPECT_EQ(other->CurChooseItemState(), S::Put);
    slot->ClickCommand->Execute();
    EXPECT_EQ(other->CurChooseItemState(), S::PutSelect);
    // The other car is in the slot, picked, while this entry is selected and prepared. The replace
    // must then free the slot before it fills it again.
    entry->SelectCommand->Execute();
    entry->PreparePutCommand->Execute();
    slot->ReplaceCommmand->Execute();
    const std::string a = std::dynamic_pointer_cast<CharacterItemModel>(entry->BindObject())->ItemID();
    const std::string b = std::dynamic_pointer_cast<CharacterItemModel>(other->BindObject())->ItemID();
    // The removal comes before the new put, so a listener that keeps one car for each slot never
    // sees two in slot 1. The replaced car returns to Idle and can be chosen again.
    EXPECT_EQ(puts, (Strings{"1 put " + b, "1 pop " + b, "1 put " + a}));
    EXPECT_EQ(other->CurChooseItemState(), S::Idle);
    EXPECT_EQ(entry->CurChooseItemState(), S::Put);
    // Cancelling a picked put entry takes it out through its slot.
    slot->ClickCommand->Execute();
    puts.clear();
    entry->CancelPutCommand->Execute();
    EXPECT_EQ(puts, Strings{"1 pop " + a});
    EXPECT_EQ(entry->CurChooseItemState(), S::Idle);
    EXPECT_TRUE(chooser.ShowChooseItemGrid());
    chooser.RefreshPutItems({0}, {nullptr});
    EXPECT_FALSE(chooser.ShowChooseItemGrid()) << "one slot shows no grid";
}

TEST_F(LevelMapTest, OfflineSlotsTakeAFreeCarAndGiveItBack)
{
    // A second owned car besides the one in use.
    auto& inventory = *server->GetInventory();
    const auto used = BagManager::Instance().CurrentCharacterItem();
    ASSERT_TRUE(used);
    // Takes the first car in level 1's allowed range that is not the one in use, so the test does
    // not depend on a fixed car id.
    std::string spare;
    for (const auto& id : GameDataSet::Instance().GetLevelData(1)->LevelOffLineItemRange)
        if (id != used->ItemID()) {
            spare = id;
            break;
        }
    // The car is unlocked on the server and pushed, because the chooser offers owned cars and the
    // server decides on the request.
    inventory.CharacterItems().at(spare)->SetLockStatus(ItemLockStatus::Unlock);
    server->SyncInventory();
    Settle();

    Map().OpenChooseOffLineCar(GameStateManager::Instance().LevelNodeDic().at(1));
    Settle();
    EXPECT_EQ(OpenBox(), "ChooseItemMessageBox");
    EXPECT_EQ(Chooser().ChooseItemGridModels()->Count(), 2) << "one slot per grid row";
    EXPECT_TRUE(IsShown("ChooseItemMessageBox/Cars"));
    EXPECT_FALSE(IsShown("ChooseItemMessageBox/Wingmen")) << "only the kind being chosen is listed";
    // What the player sees is compared here: the spare car must be in the list, which also proves
    // that the list is filled, and the car in use must not.
    const Strings offered = OfferedCars();
    EXPECT_NE(std::find(offered.begin(), offered.end(), spare), offered.end()) << "the free owned car is offered";
    EXPECT_EQ(std::find(offered.begin(), offered.end(), used->ItemID()), offered.end()) << "the car in use is not";
    // Both entries are taken from the chooser's full model list. It holds the car in use as well,
    // although the visible list leaves it out.
    std::shared_ptr<ChooseItemModel> spareEntry, usedEntry;
    for (const auto& entry : *Chooser().ChooseCarItemModels()) {
        const auto car = std::dynamic_pointer_cast<CharacterItemModel>(entry->BindObject());
        if (car->ItemID() == spare) spareEntry = entry;
        if (car == used) usedEntry = entry;
    }
    ASSERT_TRUE(spareEntry && usedEntry);

    // Select, prepare and a tap on the slot is the path the state table allows. The slot at index
    // 0 belongs to grid 1, so the reply reads level 1, grid 1 and the car's id.
    spareEntry->SelectCommand->Execute();
    spareEntry->PreparePutCommand->Execute();
    (*Chooser().ChooseItemGridModels())[0]->ClickCommand->Execute();
    Settle();
    EXPECT_EQ(replies, Strings{"grid Success 1 1 '" + spare + "'"});
    // The accepted put shows in three places on the client: the car is marked as dispatched, the
    // grid is filled and the level has a reward ratio. Taking the car out must undo all three.
    EXPECT_TRUE(BagManager::Instance().CharacterItemDic().at(spare)->Dispatch());
    const auto level = GameStateManager::Instance().LevelNodeDic().at(1);
    EXPECT_TRUE(level->LevelOffLineGrids()[0]->Fill());
    EXPECT_GT(level->OfflineRewardRatio(), 0.5f);
    EXPECT_TRUE(Map().OffLineCarsPlay());

    // Taken out again: the request names no car.
    replies.clear();
    // The car is picked in its slot first, then cancelled, which removes it through the slot and
    // sends the second request.
    spareEntry->PutSelectCommand->Execute();
    spareEntry->CancelPutCommand->Execute();
    Settle();
    EXPECT_EQ(replies, Strings{"grid Success 1 1 ''"});
    EXPECT_FALSE(BagManager::Instance().CharacterItemDic().at(spare)->Dispatch());
    EXPECT_FALSE(level->LevelOffLineGrids()[0]->Fill());
    EXPECT_FLOAT_EQ(level->OfflineRewardRatio(), 0.0f);

    // Back in a slot, the working car leaves the list; the car in use never shows.
    spareEntry->SelectCommand->Execute();
    // The second slot is used this time, so the car that was given back is shown to be free for
    // another grid too.
    spareEntry->PreparePutCommand->Execute();
    (*Chooser().ChooseItemGridModels())[1]->ClickCommand->Execute();
    Settle();
    // The list is read again while the box is still open, so the missing spare car means that it
    // was filtered out and not that the view is gone.
    const Strings after = OfferedCars();
    EXPECT_EQ(std::find(after.begin(), after.end(), spare), after.end());
    EXPECT_EQ(std::find(after.begin(), after.end(), used->ItemID()), after.end());
    Chooser().CloseCommand()->Execute();
    Settle();
    EXPECT_NE(OpenBox(), "ChooseItemMessageBox");
}

TEST_F(LevelMapTest, BestScoreLabelAndStagesToTheBoss)
{
    auto& state = StateDoc();
    // Fetches the level by id at each use. The models outlive the map screen, so the lambda stays
    // usable across the reloads below.
    const auto level = [](int32_t id) { return GameStateManager::Instance().LevelNodeDic().at(id); };
    // The states are written by hand on the server and sent in one push, so the client never sees
    // a half-finished arrangement: levels 1 and 2 done, level 3 open with 301 done and 302 open.
    for (int32_t id : {1, 2}) state.GetLevelState(id)->SetUnlockState(LevelUnlockState::Finish);
    for (int32_t sub : {101, 102, 103, 104, 201, 202, 203, 204})
        state.GetSubLevelState(sub)->SetUnlockState(LevelUnlockState::Finish);
    state.GetLevelState(3)->SetUnlockState(LevelUnlockState::Unlock);
    state.GetSubLevelState(301)->SetUnlockState(LevelUnlockState::Finish);
    state.GetSubLevelState(302)->SetUnlockState(LevelUnlockState::Unlock);
    server->SyncState();
    Settle();
    // Level 3 opened during play (its state was attached locked): each load counts it as new.
    ReloadMenu();
    // The label does not take 301, although it is finished: while level 3 counts as new, the text
    // names stage 204, the fourth of level 2.
    EXPECT_EQ(Map().BestScoreLevelFormat(), "2-4") << "a newly unlocked level names the last stage before it";
    ReloadMenu();
    EXPECT_EQ(Map().BestScoreLevelFormat(), "2-4") << "until the next start of the game";

    // A finished level selects its last stage with nothing left; an open one counts what is left.
    struct Case {
        int32_t level;
        int32_t selected;
        int32_t remain;
    };
    // Read the third row as level 3, where 301 is finished and 302 is open: 302 is selected and
    // two stages remain, so the remaining count is shown. For levels 1 and 2 it is 0 and hidden.
    for (const auto& c : std::vector<Case>{{1, 104, 0}, {2, 204, 0}, {3, 302, 2}}) {
        Map().ReplaceLevelModel(level(c.level));
        EXPECT_EQ(Map().SelectSubLevelModel(), Sub(c.selected)) << c.level;
        EXPECT_EQ(level(c.level)->RemainLevelToBoss(), c.remain) << c.level;
        EXPECT_EQ(level(c.level)->ShowRemainLevelDesc(), c.remain > 0) << c.level;
    }
    // A locked stage of an open level is refused.
    EXPECT_FALSE(Map().OnSelectSubLevel(Sub(303)));
    EXPECT_EQ(Map().SelectSubLevelModel(), Sub(302));
    // A locked level counts all its stages but the boss's, whatever its stages' own states say.
    state.GetLevelState(3)->SetUnlockState(LevelUnlockState::Lock);
    server->SyncState();
    Settle();
    // Going to level 1 and back makes level 3 a newly chosen level, so its count is taken from the
    // state just pushed.
    Map().ReplaceLevelModel(level(1));
    Map().ReplaceLevelModel(level(3));
    EXPECT_EQ(level(3)->RemainLevelToBoss(), level(3)->SubLevelModelList().Count() - 1);
    state.GetLevelState(3)->SetUnlockState(LevelUnlockState::Unlock);
    server->SyncState();
    Settle();
    Map().ReplaceLevelModel(level(1));
    Map().ReplaceLevelModel(level(3));
    ASSERT_EQ(level(3)->RemainLevelToBoss(), 2);
    // Level 3 is the chosen one while level 1 is asked for, and the next step turns this around.
    // The order answered must come from the level named in the call, not from the chosen one.
    EXPECT_EQ(Map().GetMapScrollSubLevelOrder(1), 4) << "a finished level scrolls to its last stage";
    Map().ReplaceLevelModel(level(1));
    EXPECT_EQ(Map().GetMapScrollSubLevelOrder(3), 2) << "an open level scrolls to its first open stage";
    Map().ReplaceLevelModel(level(3)); // the level the next load opens on

    // With 3-2 newly finished and 3-3 open, the label names the stage before the open one.
    state.GetSubLevelState(302)->SetUnlockState(LevelUnlockState::Finish);
    state.GetSubLevelState(303)->SetUnlockState(LevelUnlockState::Unlock);
    server->SyncState();
    Settle();
    // Attaching the same state message again makes the present state the one each level starts
    // from. Level 3 then no longer counts as newly opened, and the label leaves "2-4".
    for (int32_t id : {1, 2, 3}) level(id)->SetLevelStateMsg(level(id)->LevelStateMsg()); // the next start of the game
    ReloadMenu();
    EXPECT_EQ(Map().CurLevelModel(), level(3));
    // Stage 303 is open and 302 lies right before it, so the label reads level 3, stage 2.
    EXPECT_EQ(Map().BestScoreLevelFormat(), "3-2");
}

TEST_F(LevelMapTest, RepliesNamingNothingKnownChangeNothing)
{
    const bool play = Map().OffLineCarsPlay();
    auto& client = ClientService::Instance();
    // A success for level 99 and a refusal for grid 999 are raised on the client directly. Neither
    // can be matched to a grid, and handling them must not disturb the map's state.
    client.RaiseReplyChangeLevelOffLineGridItemEvent(InventoryResult::Success, 99, 1, "C1");
    client.RaiseReplyChangeLevelOffLineGridItemEvent(InventoryResult::InvalidItemID, 1, 999, "C1");
    Settle();
    EXPECT_EQ(Map().OffLineCarsPlay(), play);
    // A forged grid request is refused by the server and the slot stays free.
    replies.clear();
    // Calls the server's service without the chooser, so the client's own checks are passed by and
    // the refusal in the log is the server's.
    client.ServerService().ChangeLevelOffLineGridItem(1, 999, "C1");
    Settle();
    EXPECT_EQ(replies, Strings{"grid InvalidItemID 1 999 'C1'"});
    EXPECT_FALSE(GameStateManager::Instance().LevelNodeDic().at(1)->OffLineCarsPlay());

    // A claim of an endless reward not yet earned is refused and flies nothing.
    ASSERT_GT(Map().EndlessScoreRewardItemModels()->Count(), 0);
    const auto entry = (*Map().EndlessScoreRewardItemModels())[0];
    EXPECT_EQ(entry->RewardState(), RewardState::NonReward);
    int flights = 0;
    const auto fly = entry->FlyEvent()->Subscribe([&](bool) { ++flights; });
    std::vector<std::string> claims;
    const auto claimed =
        client.ReplyClaimEndlessScoreRewardEvent.Subscribe([&](InventoryResult r, int32_t order, const RewardList&) {
            claims.push_back(Engine::EnumToString(r) + " " + std::to_string(order));
        });
    // The same claim is made twice: through the command, which must stop on the client, and
    // straight to the server, which must refuse. One reply in the list shows that the command sent
    // nothing; two would mean that it did.
    entry->ClaimReward()->Execute();
    client.ServerService().ClaimEndlessScoreReward(entry->Order());
    Settle();
    EXPECT_EQ(claims, Strings{"Fail " + std::to_string(entry->Order())})
        << "only the forged request reached the server";
    EXPECT_EQ(flights, 0);
    // A sub-level reward not yet earned: the command sends nothing and nothing flies.
    const auto sub = Sub(101);
    int subFlights = 0;
    const auto subFly = sub->LevelRewardModel()->FlyEvent()->Subscribe([&](bool) { ++subFlights; });
    // The same pair of calls for a stage's reward: the command first, then the server directly.
    // Either one being granted would raise the fly event and the counter.
    sub->ClaimLevelRewardCommand->Execute();
    client.ServerService().ClaimSubLevelReward(101);
    Settle();
    EXPECT_EQ(subFlights, 0);
}

} // namespace
