// The menu's small boxes as other screens use them: the confirmation box over a reward list (its
// workshop gold, its texts, its two actions and the closing fly), the video offer by category, the
// unlock announcements and their chaining, and the back key.
#include "tests/meta/MenuTestBed.h"

#include <optional>

#include "client/models/AdvertisementItemModel.h"
#include "client/models/RewardItemModel.h"
#include "databinding/BooleanEvent.h"
#include "databinding/RelayCommand.h"
#include "engine/Input.h"
#include "gamedata/model/Reward.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/text/Localization.h"
#include "gamedata/text/TranslationID.h"
#include "meta/menu/MenuBoxes.h"
#include "platform/provider/ServiceProviderManager.h"
#include "ui/shell/ScreenPanelsContainer.h"

using namespace Corvane::Zandrel;
using Strings = std::vector<std::string>;

namespace {

// An id without a text gives a marker such as "<missing 302>", so a gap in the texts shows up in
// the failed comparison and does not throw.
std::string TextOf(int32_t id)
{
    return Localization::Instance().Get(id).value_or("<missing " + std::to_string(id) + ">");
}

// A director that only answers whether a step runs.
class StepTutorial : public ITutorialManager {
public:
    // Starts inside a step; a test that keeps the pointer can end the step after the director is
    // installed.
    bool inStep = true;
    void AchiveStage(GuideStageConfig) override {}
    void AchiveStep(GuideStepConfig) override {}
    bool InTutorialStep() const override { return inStep; }
    GuideStageConfig CurrentTutorialStage() const override { return GuideStageConfig::None; }
};

// The accessors throw when a box is missing, because ASSERT macros work only in functions
// returning void; GoogleTest reports the exception as a failure of the running test.
class MenuBoxesTest : public MenuTestBed {
protected:
    void SetUp() override
    {
        MenuTestBed::SetUp();
        // Past the menu's first frames: its start state is pushed and touch is free.
        ASSERT_TRUE(StepUntil([] { return Registry() && Registry()->TouchEnabled(); }, 60));
    }
    static EnsureViewModel& Ensure()
    {
        auto ensure = Registry()->ensureViewModel;
        if (!ensure) throw std::runtime_error("the registry has no confirmation box");
        return *ensure;
    }
    static UnlockItemViewModel& Unlock()
    {
        auto unlock = Registry()->unlockItem;
        if (!unlock) throw std::runtime_error("the registry has no unlock box");
        return *unlock;
    }
    // Copies the list but not the entries: the pointers are the box's own objects, so tests can
    // compare identity and subscribe to their events.
    static std::vector<std::shared_ptr<RewardItemModel>> Shown()
    {
        std::vector<std::shared_ptr<RewardItemModel>> out;
        const auto& list = *Ensure().RewardItemModels();
        for (int32_t i = 0; i < list.Count(); ++i) out.push_back(list[i]);
        return out;
    }
    // The workshop at the level the fresh save has, making `amount` gold every `minutes`.
    struct Workshop {
        // Swaps copies of the two shipped rows into the global tables for as long as this object
        // lives. The shipped rows themselves stay untouched, so whoever still holds them sees the
        // old numbers.
        Workshop(int32_t amount, int32_t minutes)
        {
            auto& data = GameDataSet::Instance();
            shippedData = data.homeWorkshopData;
            auto* level = data.homeWorkshopLevelDataDictionary.Find(
                BagManager::Instance().GetHomeBuildLevel(HomeBuildType::Workshop));
            // Thrown before anything is replaced: the destructor does not run for a constructor
            // that throws, so there must be nothing to put back yet.
            if (!shippedData || !level || !*level) throw std::runtime_error("no workshop rows");
            slot = level;
            shippedLevel = *level;
            auto period = std::make_shared<HomeWorkshopData>(*shippedData);
            period->RewardMinute = minutes;
            data.homeWorkshopData = period;
            auto output = std::make_shared<HomeWorkshopLevelData>(*shippedLevel);
            output->RewardAmount = amount;
            *slot = output;
        }
        // Later tests in the same process read the same tables, so the shipped rows go back even
        // when an assertion leaves the test early.
        ~Workshop()
        {
            GameDataSet::Instance().homeWorkshopData = shippedData;
            *slot = shippedLevel;
        }
        std::shared_ptr<const HomeWorkshopData> shippedData;
        std::shared_ptr<HomeWorkshopLevelData> shippedLevel;
        // Points into the dictionary's own storage, so the entry must neither move nor be removed
        // while the object lives.
        std::shared_ptr<HomeWorkshopLevelData>* slot = nullptr;
    };
};

TEST_F(MenuBoxesTest, TheBoxShowsWorkshopGoldAndItsTextsAsTheCallerAsks)
{
    // 1200 gold in 60 minutes is 20 a minute, so the 30 minute entry "Gold_Workshop_30" converts
    // to 600 of "Gold_One".
    Workshop workshop(1200, 60);
    const auto plain = std::make_shared<RewardItemModel>(Reward(ItemType::Currency, "Diamond_One", 4));
    struct Case {
        const char* what;
        bool convert;
        std::optional<std::string> text;
        std::string shownText;
        std::string workshopID;
        int32_t workshopAmount;
    };
    // No text and an empty text differ: nullopt falls back to text 302, while an empty string is
    // shown as it is.
    const std::vector<Case> cases = {
        {"converted, null text", true, std::nullopt, TextOf(302), "Gold_One", 600},
        {"unconverted, empty text", false, std::string(), "", "Gold_Workshop_30", 7},
        {"converted, own text", true, std::string("Take it?"), "Take it?", "Gold_One", 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The flag stays on the shared view model between openings, so it is set for every case
        // and before OpenPanel reads it.
        Ensure().convertUseWorkshopReward = c.convert;
        // The given count (7) is not what the converted entry shows.
        const auto workshopEntry = std::make_shared<RewardItemModel>(Reward(ItemType::Currency, "Gold_Workshop_30", 7));
        Ensure().OpenPanel(nullptr, nullptr, c.text, EnsureButtonType::CancelAndEnsure,
                           std::vector<std::shared_ptr<RewardItemModel>>{workshopEntry, plain});
        Frames(2);
        EXPECT_EQ(OpenBox(), ScreenPanelsContainer::EnsureMessageBox);
        EXPECT_EQ(Ensure().MessageText(), c.shownText);
        EXPECT_EQ(TextAt("EnsureMessageBox/Frame/MessageText"), c.shownText);
        const auto shown = Shown();
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0]->ItemID(), c.workshopID);
        EXPECT_EQ(shown[0]->Amount(), c.workshopAmount);
        // Converting makes a new entry instead of changing the caller's, so identity tells the two
        // paths apart as surely as the id does.
        EXPECT_EQ(shown[0] == workshopEntry, !c.convert) << "an entry kept is the caller's own object";
        EXPECT_EQ(shown[1], plain);
        Ensure().ClosePanel(false);
        Frames(2);
        EXPECT_EQ(OpenBox(), "");
    }
}

TEST_F(MenuBoxesTest, YesAndNoRunTheCallersActionsAndOnlyTheCallerCloses)
{
    Strings ran;
    Ensure().OpenPanel([&] { ran.push_back("yes"); }, [&] { ran.push_back("no"); }, std::string("Sure?"),
                       EnsureButtonType::CancelAndEnsure,
                       std::vector<Reward>{Reward(ItemType::Currency, "Gold_One", 5)});
    Frames(2);
    EXPECT_TRUE(Ensure().YesActionValid());
    EXPECT_TRUE(Ensure().NoActionValid());
    Press("EnsureMessageBox/Frame/Layouts/CancelAndEnsure/YesCommand");
    Press("EnsureMessageBox/Frame/Layouts/CancelAndEnsure/NoCommand");
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(ran, (Strings{"yes", "no"}));
    EXPECT_EQ(OpenBox(), ScreenPanelsContainer::EnsureMessageBox) << "the buttons leave the box open";

    // Without actions the buttons do nothing at all.
    Ensure().ClosePanel(false);
    Frames(2);
    // OpenPanel takes reward models as well as plain rewards, so the empty list names its type to
    // say which is meant.
    Ensure().OpenPanel(nullptr, nullptr, std::string(), EnsureButtonType::CancelAndEnsure, std::vector<Reward>{});
    Frames(2);
    EXPECT_FALSE(Ensure().YesActionValid());
    Press("EnsureMessageBox/Frame/Layouts/CancelAndEnsure/YesCommand");
    EXPECT_EQ(OpenBox(), ScreenPanelsContainer::EnsureMessageBox);
    Press("EnsureMessageBox/Frame/CloseCommand");
    Frames(2);
    EXPECT_EQ(OpenBox(), "");
}

TEST_F(MenuBoxesTest, ClosingWithTheFlyRaisesEveryRewardInOrderAndWithoutItNone)
{
    for (const bool fly : {false, true}) {
        SCOPED_TRACE(fly ? "fly" : "no fly");
        Strings flown;
        std::vector<Engine::Subscription> subs;
        Ensure().OpenPanel(nullptr, nullptr, std::nullopt, EnsureButtonType::CancelAndEnsure,
                           std::vector<Reward>{Reward(ItemType::Currency, "Gold_One", 5),
                                               Reward(ItemType::Currency, "Diamond_One", 2)});
        Frames(2);
        // The box builds these entries from the rewards while opening, so there is nothing to
        // subscribe to before that. The id is copied into the callback because entry ends with the
        // loop, and subs keeps the subscriptions alive past the close.
        for (const auto& entry : Shown())
            subs.push_back(entry->FlyEvent()->Subscribe([&flown, id = entry->ItemID()](bool value) {
                if (value) flown.push_back(id);
            }));
        Ensure().ClosePanel(fly);
        Frames(2);
        EXPECT_EQ(OpenBox(), "");
        // The box is already gone when this is read, so the fly must be raised as part of closing,
        // in list order: gold before diamonds.
        EXPECT_EQ(flown, fly ? (Strings{"Gold_One", "Diamond_One"}) : Strings{});
    }
}

TEST_F(MenuBoxesTest, TheVideoOfferShowsTheSlotsRewardAndPlaysItsClaim)
{
    const auto offer = GameStateManager::Instance().GetAdvertisementItemModel(AdCategory::FreeGold);
    ASSERT_TRUE(offer && offer->GetRewardItemModel());
    int claims = 0;
    // Replaces the slot's claim with a counter, so the press is seen without playing a video.
    offer->SetClaimCommand(std::make_shared<Corvane::DataBinding::RelayCommand>([&] { ++claims; }));

    Ensure().OpenViewAdPanel(AdCategory::None);
    Frames(2);
    EXPECT_EQ(OpenBox(), "") << "no slot of the category: no box";

    Ensure().OpenViewAdPanel(AdCategory::FreeGold);
    Frames(2);
    ASSERT_EQ(OpenBox(), ScreenPanelsContainer::EnsureMessageBox);
    EXPECT_EQ(Ensure().CurButtonType(), EnsureButtonType::ViewAd);
    EXPECT_EQ(Ensure().MessageText(), TextOf(100));
    // Compares pointers: the offer shows the slot's own reward model, not a copy, which is why the
    // fly event watched below is the one the box would raise.
    EXPECT_EQ(Shown(), (std::vector<std::shared_ptr<RewardItemModel>>{offer->GetRewardItemModel()}));
    Press("EnsureMessageBox/Frame/Layouts/ViewAd/YesCommand");
    EXPECT_EQ(claims, 1);
    EXPECT_EQ(OpenBox(), ScreenPanelsContainer::EnsureMessageBox);

    // No closes the offer without a fly.
    bool flew = false;
    auto sub = offer->GetRewardItemModel()->FlyEvent()->Subscribe([&](bool) { flew = true; });
    // Here the view model closes the box itself, unlike the confirmation with a caller's actions,
    // where No leaves it open.
    Ensure().NoCommand()->Execute();
    Frames(2);
    EXPECT_EQ(OpenBox(), "");
    EXPECT_FALSE(flew);
    // The slot's model outlives this test, and its command holds a reference to the local counter,
    // so it is taken off before the counter goes.
    offer->SetClaimCommand(nullptr);
}

TEST_F(MenuBoxesTest, AnnouncementsShowTheirKindAndACarOpensTheGarage)
{
    // The callback must not run either: nothing was opened, so there is nothing to report as
    // closed.
    Unlock().OpenRewardItemModel(nullptr, [] { FAIL() << "a null entry opens nothing"; });
    Frames(2);
    EXPECT_EQ(OpenBox(), "");

    Strings order;
    const auto car = std::make_shared<RewardItemModel>(Reward(ItemType::Character, "C1", 1));
    Unlock().OpenRewardItemModel(std::make_shared<RewardItemModel>(Reward(ItemType::PowerupItem, "P_Magnet", 1)),
                                 [&] { order.push_back("power-up closed"); });
    Frames(2);
    EXPECT_EQ(OpenBox(), ScreenPanelsContainer::UnlockMessageBox);
    EXPECT_EQ(Unlock().ItemCollectStatus(), UnlockItemViewModel::UnlockItemStatus::UnlockPowerStatus);
    Press("UnlockMessageBox/Frame/CloseCommand");
    Frames(2);
    EXPECT_EQ(order, Strings{"power-up closed"});
    EXPECT_EQ(OpenBox(), "");
    // Read before the car is announced, so the garage found further down can only come from the
    // second closing.
    EXPECT_EQ(Screens()->CurrentState()->name, ScreenPanelsContainer::HomeMessageBox) << "only a car opens the garage";

    Unlock().OpenRewardItemModel(car, [&] { order.push_back("car closed"); });
    Frames(2);
    EXPECT_EQ(OpenBox(), ScreenPanelsContainer::UnlockMessageBox);
    EXPECT_EQ(Unlock().ItemCollectStatus(), UnlockItemViewModel::UnlockItemStatus::UnlockCharacterStatus);
    // Both names are built from the item's id, C1, with a prefix for each picture.
    EXPECT_EQ(Unlock().ItemIcon(), "Image_C1");
    EXPECT_EQ(Unlock().UnlockEnemyCarIcon(), "Unlock_C1");
    EXPECT_EQ(TextAt("UnlockMessageBox/Frame/ItemName"), car->Name());

    Press("UnlockMessageBox/Frame/CloseCommand");
    Frames(2);
    EXPECT_EQ(order, (Strings{"power-up closed", "car closed"}));
    EXPECT_EQ(OpenBox(), "");
    ASSERT_TRUE(Screens()->CurrentState());
    EXPECT_EQ(Screens()->CurrentState()->name, ScreenPanelsContainer::GarageMessageBox);

    // The callback ran once: closing again runs nothing more.
    Unlock().CloseCommand()->Execute();
    EXPECT_EQ(order.size(), 2u);
}

TEST_F(MenuBoxesTest, TheSimpleAnnouncementLocalisesItsNameAndTextAndCallsBackOnce)
{
    auto simple = Engine::Object::FindObjectOfType<UnlockSimpleItemViewModel>();
    ASSERT_TRUE(simple);
    int calls = 0;
    // The title is a finished text, while the name and the description are keys to look up. An
    // unknown key shows itself, so a caller may also pass plain text there.
    simple->OpenSimpleItemModel("New!", "Character_NameC1", "Image_C1", "no_such_key", [&] { ++calls; });
    Frames(2);
    ASSERT_EQ(OpenBox(), ScreenPanelsContainer::UnlockSimpleItemMessageBox);
    EXPECT_EQ(simple->ItemName(), Localization::Instance().Get(std::string_view("Character_NameC1")).value_or("?"));
    EXPECT_EQ(simple->ItemDesc(), "no_such_key") << "an unknown key shows as given";
    EXPECT_EQ(TextAt("UnlockSimpleItemMessageBox/Frame/TitleName"), "New!");
    Press("UnlockSimpleItemMessageBox/Frame/CloseCommand");
    Frames(2);
    EXPECT_EQ(OpenBox(), "");
    // The count is read after both closings: the press must have called back, and this second
    // close must not.
    simple->CloseCommand()->Execute();
    EXPECT_EQ(calls, 1);
}

TEST_F(MenuBoxesTest, TheBackKeyWaitsForTheTutorialStepThenAsksTheProvider)
{
    // The test keeps its own pointer so that it can end the step on the director already
    // installed.
    auto tutorial = std::make_shared<StepTutorial>();
    ITutorialManager::Install(tutorial);
    Engine::Input::ReleaseKey(Engine::KeyCode::Escape);
    Frames(2);
    EXPECT_FALSE(Engine::Application::quitRequested()) << "a tutorial step keeps the game";

    tutorial->inStep = false;
    Engine::Input::PressKey(Engine::KeyCode::Escape);
    // One step with the key held lets the game see it down before the release that follows.
    Step();
    Engine::Input::ReleaseKey(Engine::KeyCode::Escape);
    Frames(2);
    EXPECT_TRUE(Engine::Application::quitRequested()) << "the shipped provider leaves at once";
}

TEST_F(MenuBoxesTest, AProviderAskingForTheGamesQuestionGetsTheExitBox)
{
    auto provider = Corvane::Platform::ServiceProviderManager::Instance();
    ASSERT_TRUE(provider);
    // Called as a platform provider would that leaves the question to the game, in contrast to the
    // one above, which quits without a box.
    provider->OnShowGameExit();
    Frames(2);
    ASSERT_EQ(OpenBox(), ScreenPanelsContainer::ExitGameMessageBox);
    Press("ExitGameMessageBox/Frame/NoCommand");
    Frames(2);
    EXPECT_EQ(OpenBox(), "");
    EXPECT_FALSE(Engine::Application::quitRequested());

    // A provider can also bring its own answer: false means the player stays, so nothing quits and
    // the question can be asked again.
    provider->OnGameExit(false);
    EXPECT_FALSE(Engine::Application::quitRequested());
    provider->OnShowGameExit();
    Frames(2);
    Press("ExitGameMessageBox/Frame/YesCommand");
    Frames(1);
    // Just the Yes button has led to a quit; the refusal, the provider's false and the second
    // opening left the request unset.
    EXPECT_TRUE(Engine::Application::quitRequested());
}

} // namespace
