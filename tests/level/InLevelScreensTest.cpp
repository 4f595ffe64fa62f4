// The run's three screens on the shipped "GameScene" of story level 101, over a real game server on a
// fresh seeded save (the mirrors filled by its pushes), the rewarded videos answered by the
// recording SDK stand-in, and real time stepped: the start box, the revive screen and the
// settlement screen, pressed by their command names where a player would tap.
#include "client/mirrors/BagManager.h"
#include "client/mirrors/GameStateManager.h"
#include "client/mirrors/PlayerCharacter.h"
#include "client/models/PowerupItemModel.h"
#include "client/models/RewardItemModel.h"
#include "client/startup/GameGlobalManager.h"
#include "core/net/NetworkCore.h"
#include "core/tasks/TimeService.h"
#include "databinding/ICommand.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/android/JavaStandIn.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIDriver.h"
#include "engine/ui/UITreeDump.h"
#include "gamedata/model/Inventory.h"
#include "gamedata/model/InventoryMessage.h"
#include "gamedata/model/ItemMessages.h"
#include "gamedata/model/Player.h"
#include "gamedata/model/PlayerMessage.h"
#include "gamedata/model/Reward.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/text/Localization.h"
#include "gamedata/text/TranslationID.h"
#include "level/LevelScenes.h"
#include "level/flow/LevelController.h"
#include "level/flow/LevelLoaderManager.h"
#include "level/hud/GameGUIInstance.h"
#include "level/hud/GameMenuViewModel.h"
#include "level/input/InputControl.h"
#include "level/items/DropController.h"
#include "level/player/PlayerController.h"
#include "level/screens/GameSettlementViewModel.h"
#include "level/screens/MenuScreenHooks.h"
#include "level/screens/ReviveViewModel.h"
#include "level/screens/StartGamePropViewModel.h"
#include "platform/ads/AdvertisementHelper.h"
#include "platform/ads/AdvertisementManager.h"
#include "platform/sdk/AdManagerSettings.h"
#include "platform/sdk/ParduneMobile.h"
#include "platform/sdk/ParduneMobileAndroid.h"
#include "server/clientservice/ClientService.h"
#include "server/host/LocalServer.h"
#include "server/host/ServerManager.h"
#include "server/rules/LocalServerService.h"
#include "server/save/DatabaseService.h"
#include "server/save/EncryptionService.h"
#include "server/save/GameSaveDocuments.h"
#include "tests/client/LocalGameStart.h"
#include "tests/level/LevelFixture.h"
#include "tests/server/SaveTestSupport.h"
#include "tests/support/TestSupport.h"
#include "ui/shell/MessageBoxManager.h"
#include "ui/shell/ScreenManagerEx.h"
#include "ui/shell/ToastController.h"
#include "ui/shell/ToastItemModel.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Corvane::Zandrel;
using Engine::JavaStandIn;

// Seconds per stepped frame: 60 frames are 1.2 seconds and the default limit of StepUntil, 1500
// frames, is 30 seconds.
constexpr float Dt = 0.02f;
const std::string Plugin = ParduneMobileAndroid::PluginClassName;

// An ad offer that records what it was asked and answers as told.
class RecordingAdOffer final : public IAdShopOffer {
public:
    // What the next offer returns. True means the offer was taken up, so the caller shows no
    // toast; false leaves the caller to show it.
    bool answer = false;
    std::vector<std::pair<AdCategory, int64_t>> asked;
    bool PopAdShopView(AdCategory category, int64_t deltaCurrency) override
    {
        asked.emplace_back(category, deltaCurrency);
        return answer;
    }
};

// A revive drop that counts its drops.
class CountingDrop : public Engine::Cloneable<CountingDrop, DropController> {
public:
    // Counts the call and drops nothing, so a test can tell how often the car fired it.
    void Drop() override { ++drops; }
    int drops = 0;
};

class InLevelScreensTest : public LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        // A fixed seed, start time and frame length make a run repeat the same way.
        Engine::Random::InitState(7);
        Engine::Resources::SetContentFolder(TestSupport::ContentDir().string());
        Engine::Physics::LoadSettings(TestSupport::ContentDir().string());
        GameDataSet::Instance().Init();
        RegisterLevelScenes();
        Engine::Application::SetPersistentDataPath(saveDir.Str());
        Engine::DateTime start;
        ASSERT_TRUE(Engine::DateTime::TryParse("2024-03-04T09:00:00Z", start));
        Engine::Clock::Set(start);
        // Ties the clock to the stepped frames, so waiting in a test means stepping frames and
        // does not depend on how fast the machine is.
        Engine::Clock::SetFollowFrames(true);
        // Drops the ad and service singletons before the game starts, so that this test does not
        // work with objects or answers from an earlier one.
        AdManagerSettings::SetInstance(nullptr);
        ParduneMobile::SetUseEditor(false);
        AdvertisementManager::SetInstance(nullptr);
        AdvertisementHelper::Reset();
        ClientService::Instance().SetServerService(nullptr);

        auto encryption = SaveTest::ContentEncryption(TestSupport::ContentDir());
        // A local copy for the factory below, which captures it and the encryption by value and so
        // does not depend on the locals of SetUp still being alive when it runs.
        const std::string folder = saveDir.Str();
        game.Start(
            [folder, encryption] {
                return std::make_shared<DatabaseService>(SaveTest::GameOptions(folder, encryption));
            },
            5, Dt, true);

        auto global = Engine::GameObject::Create("GameGlobalManager");
        // LoadLevel loads a scene later, which would destroy an ordinary object; the level info
        // set on this one has to survive that load, since it names level 101 and its scene.
        Engine::Object::DontDestroyOnLoad(global);
        global->AddComponent<GameGlobalManager>()->SetGlobalLevelInfo({101, StartLevelType::Normal, 0, "GameScene"});
        // The lookup captures this fixture, so it must be cleared before the fixture is gone;
        // TearDown does that first.
        AdShopOfferLookup() = [this]() -> IAdShopOffer* { return &adOffer; };
    }
    void TearDown() override
    {
        // Both lookups can point at objects of the finished test: the fixture's ad offer and a
        // settings box local to a test body. They are cleared before the game quits, so nothing
        // run during the shutdown can reach those objects.
        AdShopOfferLookup() = nullptr;
        GameSettingScreenLookup() = nullptr;
        game.Quit(true);
        JavaStandIn::SetAnswer(Plugin, "showRewardedVideoAd", nullptr);
        JavaStandIn::SetAnswer(Plugin, "hasRewardedVideo", nullptr);
        AdvertisementManager::SetInstance(nullptr);
        AdvertisementHelper::Reset();
        ParduneMobile::SetUseEditor(std::nullopt);
        AdManagerSettings::SetInstance(nullptr);
        Engine::Clock::UseSystemTime();
        // The time scale is global too; a value other than 1 would change how far the next test's
        // frames advance game time.
        Engine::Time::SetTimeScale(1.0f);
        LevelFixture::TearDown();
    }

    // The level scene behind its start box.
    void LoadLevel()
    {
        Engine::SceneManager::LoadScene("GameScene");
        // Gives the scene's objects frames to start up before the level is looked up.
        Frames(3, Dt);
        ASSERT_TRUE(LevelController::Instance());
    }
    // Lets the queued requests run and their pushes and replies arrive.
    static void Settle() { Frames(3, Dt); }
    // Name of the open screen, or an empty string while there is no screen manager or no current
    // state, so it can be polled in any frame.
    static std::string State()
    {
        auto screens = ScreenManagerEx::Instance();
        return screens && screens->CurrentState() ? screens->CurrentState()->name : std::string();
    }
    // An id without a text gives a visible marker, which makes a comparison fail with a readable
    // message.
    static std::string Text(int32_t id) { return Localization::Instance().Get(id).value_or("<missing>"); }
    // Texts of the toasts still listed, in list order. Toasts of earlier steps may be among them,
    // so later checks compare the count instead of expecting an empty list.
    static std::vector<std::string> Toasts()
    {
        std::vector<std::string> texts;
        auto toasts = ToastController::Instance();
        if (!toasts) return texts;
        const auto& list = toasts->ItemList();
        for (int32_t i = 0; i < list->Count(); ++i) texts.push_back((*list)[static_cast<size_t>(i)]->ItemText());
        return texts;
    }
    // Presses through the UI as a player would, so a covered or missing button shows up as a
    // failure. The failure is not fatal: the test goes on, with the UI tree in its message.
    static void Tap(const std::string& path)
    {
        if (!Engine::UIDriver::Tap(path, Dt))
            ADD_FAILURE() << Engine::UIDriver::lastFailure() << "\n" << Engine::UITreeDump::Capture();
    }
    // A missing object or one without a button also counts as not interactable, so a false result
    // alone does not prove that the button is on screen.
    static bool Interactable(const std::string& path)
    {
        auto go = Engine::UIDriver::Find(path);
        auto button = go ? go->GetComponent<Engine::Button>() : Engine::Ref<Engine::Button>();
        return button && button->interactable();
    }
    // Steps frames until the condition holds; the result tells whether it did within the limit,
    // and callers assert on it.
    static bool StepUntil(const std::function<bool()>& done, int maxFrames = 1500)
    {
        return Engine::UIDriver::StepUntil(done, maxFrames, Dt);
    }
    // The player's diamonds on the server, pushed to the mirror.
    void SetDiamonds(int64_t diamonds)
    {
        // Changes the server's own player, then queues the push. The client's copy follows some
        // frames later, so callers run Settle() before they look at a command or a price check.
        server->GetPlayer()->SetDiamond(diamonds);
        server->SyncPlayer();
    }

    // Declared before the game, so it is destroyed after it: the save folder is still there while
    // the game goes away.
    TestSupport::TempDir saveDir{"zandrel-screens"};
    TestSupport::LocalGame game;
    // References to the game's own pointers, not copies, so they show the server and host once
    // game.Start has created them. They must stay below the game, as members are initialised in
    // order of declaration.
    std::shared_ptr<LocalServerService>& server = game.server;
    std::shared_ptr<LocalServer>& host = game.host;
    RecordingAdOffer adOffer;
};

// The cases run in order on a single box and build on each other: the fifth leaves P_Sprint marked
// with a count of 5, and the last one starts the run with exactly that.
TEST_F(InLevelScreensTest, TheStartBoxListsTheStartPowerUpsMarksThemAndStartsTheRun)
{
    // Two boosts of the owned start power-up.
    server->AddItem(ItemType::PowerupItem, "P_Sprint", 1, GainedAssetType::SystemAward, 1.0f);
    server->SyncInventory();
    Settle();
    // A shop offer for the never-owned one: 50 gold.
    auto& data = GameDataSet::Instance();
    // A copy of the whole table, taken before the test offer goes in. The tables are shared by the
    // process, and RestoreShop puts this copy back even when an assertion leaves the test early.
    const auto shopBefore = data.shopItemDataDictionary;
    auto offer = std::make_shared<ShopItemData>();
    offer->Currency = CurrencyType::Gold;
    offer->DefaultPrice = 50;
    offer->ItemRef = ItemReferenceData(ItemType::PowerupItem, "P_DoubleScore");
    // Runs before the restoring guard exists, which is fine: when the key is already taken,
    // nothing is added and there is nothing to undo.
    ASSERT_TRUE(data.shopItemDataDictionary.TryAdd("TestShop_DoubleScore", offer));
    struct RestoreShop {
        GameDataSet& data;
        decltype(GameDataSet::shopItemDataDictionary) before;
        ~RestoreShop() { data.shopItemDataDictionary = before; }
    } restore{data, shopBefore};

    // The boosts and the shop offer must be in place first, because the box opens with the level.
    LoadLevel();
    // The run's touch input (no shipped scene places it yet).
    Engine::GameObject::Create("InputControl")->AddComponent<InputControl>();
    auto level = LevelController::Instance();
    auto gui = GameGUIInstance::Instance();
    ASSERT_TRUE(gui && gui->startGamePropViewModel);
    auto box = gui->startGamePropViewModel;
    const auto& list = *box->StartGamePropList();
    // Reads the live list at each call, so a check after a tap or an inventory change sees the
    // current entry.
    auto entry = [&](size_t i) { return list[i]; };
    // The #0 and #1 in the paths are list positions; the first case checks that they are P_Sprint
    // and P_DoubleScore.
    const std::string sprintTap = "StartGamePropView/Frame/Props/#0/SelectItemCommand";
    const std::string doubleScoreTap = "StartGamePropView/Frame/Props/#1/SelectItemCommand";

    struct Case {
        std::string name;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"the start power-ups in table order; CollectProp never listed; a never-owned one at 0",
         [&] {
             EXPECT_EQ(MessageBoxManager::Instance()->CurrentOpenMSG(), "StartGamePropMessageBox");
             EXPECT_TRUE(box->HideStartPropInTutorialLevel());
             ASSERT_EQ(list.Count(), 2);
             EXPECT_EQ(entry(0)->ItemID(), "P_Sprint");
             EXPECT_EQ(entry(0)->Count(), 2);
             EXPECT_EQ(entry(0)->ShowCount(), 2);
             EXPECT_EQ(entry(1)->ItemID(), "P_DoubleScore");
             EXPECT_EQ(entry(1)->Count(), 0);
             EXPECT_EQ(entry(1)->CurLevel(), 1) << "its initial level";
             // Listing an item the player never owned must not create an inventory record as a
             // side effect.
             EXPECT_FALSE(BagManager::Instance().InventoryMsg()->PowerupItemDataDic().Find("P_DoubleScore"))
                 << "not added to the inventory";
         }},
        {"a tap marks it and shows 1, a second tap unmarks it and shows 2",
         [&] {
             Tap(sprintTap);
             EXPECT_TRUE(entry(0)->IsSelected());
             // A marked entry shows its count less the one to be used: 2 - 1 = 1. Count() itself
             // is not changed by marking.
             EXPECT_EQ(entry(0)->ShowCount(), 1);
             Tap(sprintTap);
             EXPECT_FALSE(entry(0)->IsSelected());
             EXPECT_EQ(entry(0)->ShowCount(), 2);
         }},
        {"none owned, too little gold: the ad offer for the 50 missing, else the toast 308",
         [&] {
             adOffer.answer = true;
             Tap(doubleScoreTap);
             ASSERT_EQ(adOffer.asked.size(), 1u);
             // The offer is asked for the shortfall, not the player's balance: the price is 50 and
             // there is no gold, so 50.
             EXPECT_EQ(adOffer.asked[0], std::make_pair(AdCategory::FreeGold, int64_t{50}));
             EXPECT_TRUE(Toasts().empty());
             // The same tap again, now with the offer declined: this time the toast appears. The
             // entry stays unmarked either way, as nothing was obtained.
             adOffer.answer = false;
             Tap(doubleScoreTap);
             EXPECT_EQ(Toasts(), std::vector<std::string>{Text(TranslationID::GoldNotEnough)});
             EXPECT_FALSE(entry(1)->IsSelected());
         }},
        {"none owned with enough gold: nothing happens",
         [&] {
             // 80 gold covers the price of 50, so there is no shortfall and neither the offer nor
             // the toast applies.
             server->GetPlayer()->SetGold(80);
             server->SyncPlayer();
             Settle();
             // The previous case left its two requests in the record and its toast on screen, so
             // the record is emptied and the toasts are compared by number.
             adOffer.asked.clear();
             const auto toasts = Toasts().size();
             Tap(doubleScoreTap);
             EXPECT_TRUE(adOffer.asked.empty());
             EXPECT_EQ(Toasts().size(), toasts);
             EXPECT_FALSE(entry(1)->IsSelected());
             EXPECT_EQ(entry(1)->ShowCount(), 0);
         }},
        {"an added inventory record rebinds a marked entry to its full count",
         [&] {
             Tap(sprintTap);
             ASSERT_TRUE(entry(0)->IsSelected());
             // Edits the client's copy directly, without the server, to raise the collection's own
             // change notice. Removing the old record first makes the second call a real add under
             // the same key.
             auto& powerups = BagManager::Instance().InventoryMsg()->PowerupItemDataDic();
             auto record = std::make_shared<PowerupItem>();
             record->SetItemID(std::string("P_Sprint"));
             record->SetLevel(1);
             record->SetCount(5);
             powerups.Remove(std::string("P_Sprint"));
             powerups.Add(std::string("P_Sprint"), record);
             EXPECT_EQ(entry(0)->Count(), 5);
             // The one taken off for the mark is not taken off again when the entry moves to the
             // new record: 5 is shown, not 4, while the mark itself stays.
             EXPECT_EQ(entry(0)->ShowCount(), 5) << "the full new count, though marked";
             EXPECT_TRUE(entry(0)->IsSelected());
         }},
        {"the start command closes the box and starts the run; the marked ids lift the pause block",
         [&] {
             auto input = InputControl::Instance();
             ASSERT_TRUE(input);
             // Set by hand so that its absence after the start can be put down to the start
             // command.
             input->SetInputBlockState(InputBlock::PauseGame);
             Tap("StartGamePropView/Frame/StartGameCommand");
             Frames(2, Dt);
             EXPECT_EQ(level->CurrentStateName(), LevelController::LevelControllerState::GameState);
             EXPECT_EQ(MessageBoxManager::Instance()->CurrentOpenMSG(), "");
             // P_DoubleScore is missing here because no tap managed to mark it.
             EXPECT_EQ(box->GatheredPropIDs(), std::vector<std::string>{"P_Sprint"});
             EXPECT_FALSE(Engine::HasFlag(input->InputBlockState(), InputBlock::PauseGame));
             EXPECT_EQ(entry(0)->Count(), 5) << "nothing consumes the marked power-ups";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.run();
    }
}

// One run with six cases in order. The price of a revive depends on those before it: the first is
// paid with a video, the next costs 4 diamonds and the one after that 8, so the cases cannot be
// reordered or run alone.
TEST_F(InLevelScreensTest, TheReviveScreenOffersTheAdOnceThenDoublingDiamonds)
{
    server->StartStoryLevel(101, StartLevelType::Normal); // the server prices the revives of its run
    LoadLevel();
    // Starts the run directly, without going through the start box.
    LevelController::Instance()->StartGame();
    Frames(5, Dt);
    auto car = PlayerController::Instance();
    auto revive = ReviveViewModel::Instance();
    ASSERT_TRUE(car && revive);
    const std::string reviveButton = "ReviveView/Frame/ReviveCommand";
    auto drop = Engine::GameObject::Create("CountingDrop")->AddComponent<CountingDrop>();
    car->reviveDrop = drop;
    // Kills the car and waits for the revive screen. It waits for the moving state first, because
    // after a revive the car is still in its revive state for a while. The last frame lets the
    // screen's view catch up before a test looks at it.
    auto die = [&] {
        ASSERT_TRUE(StepUntil([&] { return car->InMovingState(); })) << car->TargetState();
        car->SetHP(0);
        ASSERT_TRUE(StepUntil([] { return State() == ReviveViewModel::ReviveMenu; })) << "the revive screen opens";
        Frames(1, Dt);
    };
    // True as soon as another state is current, within 200 frames (4 seconds). It does not tell
    // why the screen closed, so callers also check the price paid or the car's state.
    auto revived = [&] { return StepUntil([&] { return State() != ReviveViewModel::ReviveMenu; }, 200); };

    struct Case {
        std::string name;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"first death with an ad ready: the ad button and the text 87",
         [&] {
             die();
             // The same button serves both ways to pay; the icon and the text tell which one is on
             // offer. With the video the cost is 0, so an empty purse does not disable it.
             EXPECT_TRUE(revive->ShowADReviveButton());
             EXPECT_EQ(revive->ReviveCost(), 0);
             EXPECT_EQ(revive->ReviveDesc(), Text(TranslationID::Ingame_ReviveButton));
             EXPECT_TRUE(Engine::UIDriver::Find(reviveButton + "/AdIcon"));
             EXPECT_FALSE(Engine::UIDriver::Find(reviveButton + "/DiamondIcon"));
             EXPECT_TRUE(Interactable(reviveButton)) << "no diamonds needed";
         }},
        {"a video not ready at the tap: the toast 406 and nothing else",
         [&] {
             // The screen opened with a video ready and already shows the ad button. Readiness is
             // asked again at the tap, and a refusal there must leave the screen open for another
             // try.
             JavaStandIn::SetReturn(Plugin, "hasRewardedVideo", false);
             Tap(reviveButton);
             EXPECT_EQ(Toasts(), std::vector<std::string>{Text(TranslationID::AdNotReady)});
             EXPECT_EQ(State(), ReviveViewModel::ReviveMenu);
             EXPECT_FALSE(revive->DuringShowReviveAd);
             // Restores the default answer, as the next case needs a video that is ready.
             JavaStandIn::SetAnswer(Plugin, "hasRewardedVideo", nullptr);
         }},
        {"the countdown holds while the video plays; a finished video revives for nothing",
         [&] {
             // The video plays for 60 frames.
             JavaStandIn::SetAnswer(Plugin, "showRewardedVideoAd", [](const Engine::JavaCall&) {
                 // The start arrives after 1 frame, completion and closing both after 60,
                 // completion first.
                 for (const auto& [method, frames] :
                      {std::pair{"onRewardedVideoStarted", 1}, std::pair{"onRewardedVideoCompleted", 60},
                       std::pair{"onRewardedVideoClosed", 60}})
                     JavaStandIn::SendMessage(ParduneMobileAndroid::ManagerObjectName, method, "", frames);
                 return Engine::JavaValue();
             });
             const int64_t diamonds = server->GetPlayer()->Diamond();
             Tap(reviveButton);
             EXPECT_TRUE(revive->DuringShowReviveAd);
             const int32_t shown = revive->ReviveCountDown();
             // 40 frames fall inside the 60 of the video, so a countdown that kept running would
             // have moved on by 0.8 seconds.
             Frames(40, Dt);
             EXPECT_TRUE(revive->DuringShowReviveAd);
             EXPECT_EQ(revive->ReviveCountDown(), shown) << "held during the video";
             EXPECT_FALSE(Interactable(reviveButton)) << "one video at a time";
             ASSERT_TRUE(revived());
             EXPECT_FALSE(revive->DuringShowReviveAd);
             EXPECT_TRUE(revive->ViewAd());
             // Counts paid revives, not videos. It stays at 0 here, which is why the next death
             // still costs the first price; ViewAd is what ends the free offer.
             EXPECT_EQ(revive->RevivedCount(), 0);
             EXPECT_EQ(server->GetPlayer()->Diamond(), diamonds);
             EXPECT_EQ(car->TargetState(), std::string(PlayerController::PlayerState::ReviveState));
             EXPECT_EQ(drop->drops, 1) << "the revive fires the car's revive drop";
             JavaStandIn::SetAnswer(Plugin, "showRewardedVideoAd", nullptr);
         }},
        {"the next death costs 4; exactly 4 diamonds buy it; a double tap sends one request; the rule spends 4 "
         "once",
         [&] {
             die();
             EXPECT_FALSE(revive->ShowADReviveButton());
             EXPECT_EQ(revive->ReviveCost(), 4);
             EXPECT_EQ(revive->ReviveDesc(), "4");
             EXPECT_TRUE(Engine::UIDriver::Find(reviveButton + "/DiamondIcon"));
             EXPECT_FALSE(revive->ReviveCommand()->CanExecute()) << "no diamonds";
             // One below the price, then exactly the price: 3 is refused and 4 accepted, so the
             // comparison includes equality.
             SetDiamonds(3);
             Settle();
             EXPECT_FALSE(revive->ReviveCommand()->CanExecute()) << "3 diamonds against 4";
             SetDiamonds(4);
             Settle();
             ASSERT_TRUE(revive->ReviveCommand()->CanExecute());
             // Executes the command directly, since a second tap would stop at the disabled
             // button. The second call thus meets the command's own guard, in the same frame and
             // before a reply can arrive.
             revive->ReviveCommand()->Execute();
             EXPECT_FALSE(revive->ReviveCommand()->CanExecute()) << "waiting for its reply";
             revive->ReviveCommand()->Execute();
             ASSERT_TRUE(revived());
             // The screen may close before the player's push has arrived, and the client's balance
             // is checked just below.
             Settle();
             EXPECT_EQ(server->GetPlayer()->Diamond(), 0);
             EXPECT_EQ(PlayerCharacter::Instance().Diamond(), 0);
             EXPECT_EQ(revive->RevivedCount(), 1);
         }},
        {"7 diamonds against 8: the revive cannot be bought",
         [&] {
             die();
             // One paid revive so far, so 4 doubles to 8.
             EXPECT_EQ(revive->ReviveCost(), 8);
             SetDiamonds(7);
             Settle();
             EXPECT_FALSE(revive->ReviveCommand()->CanExecute());
             EXPECT_FALSE(Interactable(reviveButton));
         }},
        {"three speed-ups take 5 to -1: the screen closes and the car settles the next frame",
         [&] {
             // Carries on with the screen the previous case left open; there is no new death. Few
             // frames have passed, so at least 4 must still be shown.
             EXPECT_GE(revive->ReviveCountDown(), 4);
             for (int i = 0; i < 3; ++i) revive->SpeedUpReviveCountDownCommand()->Execute();
             Frames(1, Dt);
             EXPECT_EQ(revive->ReviveCountDown(), -1);
             EXPECT_NE(State(), ReviveViewModel::ReviveMenu);
             // Closing and settling are two steps: the screen goes in one frame, and the car
             // changes state in the following one.
             Frames(1, Dt);
             EXPECT_TRUE(car->InSettlementState());
             const int32_t below = revive->ReviveCountDown();
             revive->SpeedUpReviveCountDownCommand()->Execute();
             EXPECT_EQ(revive->ReviveCountDown(), below) << "nothing once below 0";
             // The 7 diamonds from the previous case are untouched: letting the countdown run out
             // costs nothing.
             EXPECT_EQ(server->GetPlayer()->Diamond(), 7);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.run();
        // A fatal assertion inside a case returns from its lambda, not from the test. The later
        // cases need the state the earlier ones leave, so the loop has to stop here itself.
        if (HasFatalFailure()) return;
    }
}

TEST_F(InLevelScreensTest, WithoutAnAdEveryReviveCostsDiamondsDoublingFromFour)
{
    // Set before the level loads, so no death in this run finds a video. TearDown removes the
    // answer.
    JavaStandIn::SetReturn(Plugin, "hasRewardedVideo", false);
    server->StartStoryLevel(101, StartLevelType::Normal);
    LoadLevel();
    LevelController::Instance()->StartGame();
    Frames(5, Dt);
    auto car = PlayerController::Instance();
    auto revive = ReviveViewModel::Instance();
    ASSERT_TRUE(car && revive);
    SetDiamonds(100);
    Settle();
    int64_t diamonds = 100;
    // From 100 diamonds the balance goes to 96, 88 and 72. Without a video the first death already
    // costs 4.
    for (const int32_t cost : {4, 8, 16}) {
        SCOPED_TRACE(cost);
        ASSERT_TRUE(StepUntil([&] { return car->InMovingState(); })) << car->TargetState();
        car->SetHP(0);
        ASSERT_TRUE(StepUntil([] { return State() == ReviveViewModel::ReviveMenu; }));
        EXPECT_FALSE(revive->ShowADReviveButton());
        EXPECT_EQ(revive->ReviveCost(), cost);
        Tap("ReviveView/Frame/ReviveCommand");
        ASSERT_TRUE(StepUntil([] { return State() != ReviveViewModel::ReviveMenu; }, 200));
        // Lets the server's work finish before its balance is compared.
        Settle();
        diamonds -= cost;
        EXPECT_EQ(server->GetPlayer()->Diamond(), diamonds);
    }
}

// Opens the settlement panel directly with chosen results, with no run played. The level type, the
// boss flag and the challenge score are swapped underneath it to reach the different outcomes.
TEST_F(InLevelScreensTest, TheSettlementScreenShowsTheResultAndLeavesAgainOrForTheMenu)
{
    LoadLevel();
    auto settlement = GameSettlementViewModel::Instance();
    auto hud = GameMenuViewModel::Instance();
    ASSERT_TRUE(settlement && hud && hud->subLevelData);
    auto global = GameGlobalManager::Instance();
    // Changes a copy of the level info and hands it back, so the level, its scene and the other
    // values stay as they were.
    auto withType = [&](StartLevelType type) {
        auto info = global->GlobalLevelInfo();
        info.curStartLevelType = type;
        global->SetGlobalLevelInfo(info);
    };
    // Gives the HUD its own copy of the row. Setting the flag on the shared row would change it
    // for whoever else holds that row.
    auto withBoss = [&](bool boss) {
        auto copy = std::make_shared<SubLevelData>(*hud->subLevelData);
        copy->HasMaster = boss;
        hud->subLevelData = copy;
    };
    // The sub-level's challenge score is 150 for this test.
    auto& data = GameDataSet::Instance();
    // Points at the table's own entry, so assigning to it swaps the row for later lookups. The
    // guard puts the original back on any way out of the test; the row itself is not edited.
    auto* slot = data.subLevelDataDic.Find(101);
    ASSERT_TRUE(slot && *slot);
    struct RestoreRow {
        std::shared_ptr<SubLevelData>* slot;
        std::shared_ptr<SubLevelData> original;
        ~RestoreRow() { *slot = original; }
    } restore{slot, *slot};
    auto scored = std::make_shared<SubLevelData>(**slot);
    scored->ChallengeScore = 150;
    *slot = scored;

    struct FailCase {
        std::string name;
        StartLevelType type;
        bool boss;
        // A set of flags: winning by the boss and by score can both be present.
        int32_t winType;
        bool fail;
    };
    const int32_t Failed = static_cast<int32_t>(BattleWinType::Failed);
    const int32_t Boss = static_cast<int32_t>(BattleWinType::BattleWinBoss);
    const int32_t Score = static_cast<int32_t>(BattleWinType::EnoughScore);
    // With a boss, the score alone is not enough and the boss flag decides; without one, enough
    // score is a win. An endless run does not count as failed, even with the Failed value on a
    // boss level.
    const FailCase fails[] = {
        {"a boss level won on score only", StartLevelType::Normal, true, Score, true},
        {"a boss level won by the boss", StartLevelType::Normal, true, Boss | Score, false},
        {"a level without a boss won on score", StartLevelType::Normal, false, Score, false},
        {"a level failed", StartLevelType::Normal, false, Failed, true},
        {"an endless run, whatever the flags", StartLevelType::Endless, true, Failed, false},
    };
    for (const FailCase& c : fails) {
        SCOPED_TRACE(c.name);
        withType(c.type);
        withBoss(c.boss);
        // The panel is opened again while still open; each opening has to work out the result
        // afresh, without a trace of the previous case.
        settlement->OpenSettlementPanel(c.winType, {});
        Frames(1, Dt);
        EXPECT_EQ(settlement->LevelFail(), c.fail);
        EXPECT_EQ(static_cast<bool>(Engine::UIDriver::Find("SettlementView/Frame/LevelFailed")), c.fail);
        EXPECT_EQ(State(), GameSettlementViewModel::SettlementMenu);
    }
    // The last case left the type at Endless, which would change the score text and the restart
    // below.
    withType(StartLevelType::Normal);

    // The rewards by kind.
    settlement->OpenSettlementPanel(
        Score, {Reward(ItemType::Fragment, "ScrapMetal", 3), Reward(ItemType::Fragment, "DispatchToken_One", 2),
                Reward(ItemType::ValuableItem, "Valuable_Watch", 1), Reward(ItemType::Fragment, "ScrapMetal", 5),
                Reward(ItemType::Currency, "Ruble_One", 40), Reward(ItemType::PlayerExp, "Exp", 12),
                Reward(ItemType::Fragment, "DispatchToken_Two", 0), Reward(ItemType::Fragment, "NoSuchFragment", 4)});
    Frames(1, Dt);
    ASSERT_EQ(settlement->ScrapMetalLevelEndRewards()->Count(), 1);
    // Entries with the same id are merged: 3 + 5 = 8 in a single row, although other rewards stand
    // between them.
    EXPECT_EQ((*settlement->ScrapMetalLevelEndRewards())[0]->Count(), 8);
    // The single reward is the list's first entry itself, not an equal copy.
    EXPECT_EQ(settlement->ScrapMetalLevelEndReward(), (*settlement->ScrapMetalLevelEndRewards())[0]);
    ASSERT_EQ(settlement->DispatchLevelEndRewards()->Count(), 1) << "amounts of 0 and unknown fragments are not listed";
    EXPECT_EQ((*settlement->DispatchLevelEndRewards())[0]->ItemID(), "DispatchToken_One");
    ASSERT_EQ(settlement->ValuableLevelEndRewards()->Count(), 1) << "rubles and experience are not listed";
    EXPECT_TRUE(Engine::UIDriver::Find("SettlementView/Frame/ScrapMetalRewards/#0"));

    // The score: "{0}/{1}" of the truncated total and the boss distance; the total in endless runs.
    hud->SetTotalDamageScore(12.9f);
    // 12.9 becomes 12, not 13, and 150 comes from the row swapped in above.
    EXPECT_EQ(settlement->FinalScoreFormat(), "12/150");
    withType(StartLevelType::Endless);
    EXPECT_EQ(settlement->FinalScoreFormat(), std::to_string(static_cast<int32_t>(hud->TotalScore())));
    withType(StartLevelType::OnlyMaster);
    EXPECT_EQ(settlement->FinalScoreFormat(), "");
    withType(StartLevelType::Normal);

    // Game again with too few hearts: the toast 353, the screen stays.
    int replies = 0;
    // Counts replies, so a test can tell a request the server refused from one that was not sent.
    auto counted = ClientService::Instance().ReplyStartStoryLevelEvent.Subscribe(
        [&](LevelResult, StartLevelType, int32_t) { ++replies; });
    server->GetPlayer()->PlayerHeart()->SetAmount(0);
    server->SyncPlayer();
    Settle();
    Tap("SettlementView/Frame/GameAgainCommand");
    Settle();
    // With 0 hearts the request still goes out and one reply comes back; the refusal is the
    // server's, and the client turns it into the toast.
    EXPECT_EQ(replies, 1);
    EXPECT_EQ(Toasts(), std::vector<std::string>{Text(TranslationID::HeartResult_NotEnoughHeart)});
    EXPECT_EQ(State(), GameSettlementViewModel::SettlementMenu);

    // A double game-again sends one request, spends one heart and loads the level once.
    server->GetPlayer()->PlayerHeart()->SetAmount(5);
    server->SyncPlayer();
    Settle();
    replies = 0;
    auto loads = 0;
    // Counts loads of the loader scene alone; the comparison adds 1 or 0.
    auto loaded = Engine::SceneManager::sceneLoaded().Subscribe(
        [&](Engine::Scene scene, Engine::LoadSceneMode) { loads += scene.name() == "LevelLoader"; });
    settlement->GameAgainCommand()->Execute();
    EXPECT_FALSE(settlement->GameAgainCommand()->CanExecute()) << "waiting for its reply";
    // Sent before a reply can arrive, so a missing guard would show as a second reply and a second
    // heart spent: 3 left instead of 4.
    settlement->GameAgainCommand()->Execute();
    Settle();
    EXPECT_EQ(replies, 1);
    EXPECT_EQ(server->GetPlayer()->PlayerHeart()->Amount(), 4);
    EXPECT_EQ(loads, 1);
    // The loader is told to go on to the same scene again.
    EXPECT_EQ(LevelLoaderManager::SceneSequence(), std::vector<std::string>{"GameScene"});
}

TEST_F(InLevelScreensTest, BackToTheMenuGoesThroughTheLoaderWithoutMenuScreens)
{
    LoadLevel();
    auto settlement = GameSettlementViewModel::Instance();
    ASSERT_TRUE(settlement);
    // The precondition for the first half: with a settings box installed, leaving would go to that
    // box, as the second half shows.
    ASSERT_EQ(FindGameSettingScreen(), nullptr);
    settlement->OpenSettlementPanel(static_cast<int32_t>(BattleWinType::Failed), {});
    Tap("SettlementView/Frame/BackMainMenuCommand");
    EXPECT_EQ(LevelLoaderManager::SceneSequence(), std::vector<std::string>{"MainMenu"});

    // An installed settings box is used instead.
    struct RecordingSetting final : IGameSettingScreen {
        int back = 0, exit = 0;
        void BackMessagebox() override { ++back; }
        void ExitGameScene() override { ++exit; }
    } setting;
    // The lookup refers to a local of this test; TearDown clears it before the game quits.
    GameSettingScreenLookup() = [&setting]() -> IGameSettingScreen* { return &setting; };
    // Both calls now end in the box, one count each, with no scene change asked of the loader by
    // this test.
    ExitGameSceneToMainMenu();
    BackGameSettingMessagebox();
    EXPECT_EQ(setting.exit, 1);
    EXPECT_EQ(setting.back, 1);
}

} // namespace
