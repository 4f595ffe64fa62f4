// The garage's tabs, its car box and its colour tab through the real menu, pressed by path: the tab
// kept across visits, a paid box revealed after 2.2 s of real time at time scale 0, a box that cannot
// be paid, colours listed per car, bought, put on and refused, and the tutorial's free boxes.
#include "tests/meta/MenuTestBed.h"

#include <algorithm>
#include <functional>
#include <map>

#include "client/models/CharacterItemModel.h"
#include "client/models/DecorateItemModel.h"
#include "client/models/ResearchItemModels.h"
#include "client/models/WingmanItemModel.h"
#include "databinding/RelayCommand.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "gamedata/model/Inventory.h"
#include "gamedata/model/ItemMessages.h"
#include "gamedata/model/Player.h"
#include "gamedata/model/State.h"
#include "gamedata/model/TutorialStorageFlag.h"
#include "gamedata/text/Localization.h"
#include "gamedata/text/TranslationID.h"
#include "meta/garage/CharacterViewModel.h"
#include "meta/garage/DecorateViewModel.h"
#include "meta/garage/GarageViewModel.h"
#include "meta/garage/WingmanViewModel.h"
#include "meta/home/HomeViewModel.h"
#include "meta/tutorial/ITutorialManager.h"
#include "meta/tutorial/TutorialItems.h"
#include "ui/shell/ScreenPanelsContainer.h"

using namespace Corvane::Zandrel;

namespace {

// Presses its way through the garage's tabs, car box and colour tab, and through the wingman
// screens that share the same pattern, comparing the widgets on screen with the view models and
// with the server's save. The plain fixture stops at the main menu, so a test can fill the wallet
// or install a recorder before it enters a screen. Two recorders take the tutorial director's
// place to capture reported steps and registered buttons, and must be uninstalled afterwards. A
// derived fixture switches the real director on for the free boxes.
constexpr const char* kColours = "GarageMessageBox/Tabs/ColorTab/Colors/";

class GarageTabsTest : public MenuTestBed {
protected:
    // Stops once touch is enabled and both view models exist. Unlike a fixture that opens the
    // garage itself, this leaves EnterGarage() to the tests, because some must act before the
    // first entry.
    void SetUp() override
    {
        MenuTestBed::SetUp();
        ASSERT_TRUE(StepUntil([] { return Registry() && Registry()->TouchEnabled(); }, 60));
        ASSERT_TRUE(Garage());
        ASSERT_TRUE(Colours());
    }
    static Engine::Ref<GarageViewModel> Garage() { return GarageViewModel::Instance(); }
    static Engine::Ref<DecorateViewModel> Colours() { return DecorateViewModel::Instance(); }
    static std::string TextOf(int32_t id) { return Localization::Instance().Get(id).value_or("?"); }
    // Settling after the press lets the request, its answer and the screen change finish, so the
    // next line can check the outcome directly.
    void PressAndSettle(const std::string& path)
    {
        Press(path);
        Settle();
    }
    void EnterGarage() { PressAndSettle("MainMenuBar/GarageCommand"); }
    // Sets both currencies, so a test that names one also fixes the other. Only the player is
    // pushed; inventory changes need their own SyncInventory().
    void Wallet(int64_t gold, int64_t diamonds)
    {
        server->GetPlayer()->SetGold(gold);
        server->GetPlayer()->SetDiamond(diamonds);
        server->SyncPlayer();
        Settle();
    }
    // Finds the car's index by id, because the view model selects by index. An id that is not
    // listed leaves the selection as it was.
    void ShowCar(const std::string& id)
    {
        const auto& cars = *Registry()->characterViewModel->CharacterItemList();
        for (int32_t i = 0; i < cars.Count(); ++i)
            if (cars[static_cast<size_t>(i)]->ItemID() == id) Registry()->characterViewModel->ChooseShowCharacter(i);
        Settle();
    }
    // The colour entries on screen, in their order.
    static std::vector<std::string> Listed()
    {
        // Stays empty when the colour list is not on screen, so a closed tab shows up as a
        // mismatch in the comparison instead of a null access.
        std::vector<std::string> ids;
        const auto list = Engine::UIDriver::Find("GarageMessageBox/Tabs/ColorTab/Colors");
        if (!list) return ids;
        for (int32_t i = 0; i < list->transform().childCount(); ++i) {
            auto& child = list->transform().GetChild(i).gameObject();
            // Inactive children are still in the hierarchy, so they are skipped; otherwise hidden
            // entries would count as listed.
            if (child.activeSelf()) ids.push_back(child.name());
        }
        return ids;
    }
    // Gives the client's model, or null when the view model does not list the id.
    static std::shared_ptr<DecorateItemModel> Colour(const std::string& id)
    {
        for (const auto& model : *Colours()->ColorItemList())
            if (model->ItemID() == id) return model;
        return nullptr;
    }
    // Reads the server's save rather than the client's model, so a check on it proves that the
    // choice was stored and not merely displayed.
    std::optional<std::string> CarColour(const std::string& car)
    {
        return server->GetInventory()->CharacterItems().at(car)->Color();
    }
};

TEST_F(GarageTabsTest, TabsAreExclusiveAndTheLastOneStays)
{
    EnterGarage();
    EXPECT_TRUE(Garage()->EnableCarTab());
    EXPECT_TRUE(IsShown("GarageMessageBox/CarCarousel"));
    // One row per tab with the flags expected after pressing it. Exactly one flag is true in a
    // row, which is what makes the tabs exclusive. The car tab comes last because it is the one
    // open at the start, and pressing it first would change nothing.
    struct Case {
        const char* tab;
        bool car, research, colour;
    };
    for (const Case& c : {Case{"CarResearchCommand", false, true, false}, Case{"ColorCommand", false, false, true},
                          Case{"CarCommand", true, false, false}}) {
        SCOPED_TRACE(c.tab);
        PressAndSettle(std::string("GarageMessageBox/Tabs/") + c.tab);
        EXPECT_EQ(Garage()->EnableCarTab(), c.car);
        EXPECT_EQ(Garage()->EnableCarResearchTab(), c.research);
        EXPECT_EQ(Garage()->EnableColorTab(), c.colour);
        EXPECT_EQ(IsShown("GarageMessageBox/CarCarousel"), c.car);
        EXPECT_EQ(IsShown("GarageMessageBox/EquipCurCarCommand"), c.car);
        EXPECT_EQ(IsShown("GarageMessageBox/Tabs/CarResearch"), c.research);
        EXPECT_EQ(IsShown("GarageMessageBox/Tabs/ColorTab"), c.colour);
        EXPECT_TRUE(IsShown(std::string("GarageMessageBox/Tabs/") + c.tab + "/Selected"));
    }
    // Leaves on the colour tab, not the car tab the garage first opens with, so that a reset on
    // reopening would be noticed.
    PressAndSettle("GarageMessageBox/Tabs/ColorCommand");
    PressAndSettle("MainMenuBar/HomeCommand");
    EnterGarage();
    EXPECT_TRUE(Garage()->EnableColorTab()) << "reopening keeps the tab";
    EXPECT_TRUE(IsShown("GarageMessageBox/Tabs/ColorTab"));
}

TEST_F(GarageTabsTest, APaidCarBoxSpendsItsPriceAndRevealsAtAnyTimeScale)
{
    const auto& research = Garage()->ResearchItemModel();
    ASSERT_TRUE(research);
    EXPECT_EQ(research->PayType(), CurrencyType::Diamond);
    EnterGarage();
    PressAndSettle("GarageMessageBox/Tabs/CarResearchCommand");
    EXPECT_EQ(TextAt("GarageMessageBox/Tabs/CarResearch/BoxName"), research->BoxName());
    EXPECT_EQ(TextAt("GarageMessageBox/Tabs/CarResearch/BuyCommand/Price"), research->PayFormatString());

    Wallet(0, 0);
    // The toast list carries on from earlier steps, so its size is noted and must grow by exactly
    // one.
    const size_t before = ToastTexts().size();
    PressAndSettle("GarageMessageBox/Tabs/CarResearch/BuyCommand");
    ASSERT_EQ(ToastTexts().size(), before + 1);
    EXPECT_EQ(ToastTexts().back(), TextOf(TranslationID::Store_NotEnoughDiamond));
    // Being refused means the box screen is not entered at all; the offer appears over the garage
    // instead.
    EXPECT_NE(Screens()->GetPeekStateName(), GarageViewModel::CarBoxState);
    EXPECT_EQ(OpenBox(), ScreenPanelsContainer::EnsureMessageBox) << "the free-diamond offer";
    // The offer is dismissed so that the second purchase, with enough diamonds, starts from the
    // plain tab.
    Boxes()->Close(ScreenPanelsContainer::EnsureMessageBox, false);
    Settle();

    Wallet(0, 500);
    PressAndSettle("GarageMessageBox/Tabs/CarResearch/BuyCommand");
    ASSERT_EQ(Screens()->GetPeekStateName(), GarageViewModel::CarBoxState);
    EXPECT_TRUE(IsShown("CarBoxMenu/BoxModel"));
    // Stopped before the box is opened: with scaled time standing still, the reveal can come about
    // only if its delay runs on real time.
    Engine::Time::SetTimeScale(0.0f);
    PressAndSettle("CarBoxMenu/OpenBoxCommand");
    // The price is read from the model, so the check holds for a price up to the 500 diamonds
    // supplied.
    EXPECT_EQ(server->GetPlayer()->Diamond(), 500 - research->PayPrice());
    ASSERT_EQ(Garage()->BoxState(), OpenBoxState::ScrollUAV);
    // The reward is known as soon as the server has answered, while the widget that shows it waits
    // for the animation. The model is therefore read here and the widget later.
    const auto car = Garage()->BoxRewardModel();
    ASSERT_TRUE(car);
    EXPECT_GT(car->AddFragCount(), 0);
    // The two steps bracket the 2.2 s delay: at 2.1 s the reward must still be hidden, and at 2.1
    // + 0.2 = 2.3 s it must be shown.
    StepRealSeconds(2.1f);
    EXPECT_FALSE(IsShown("CarBoxMenu/Reward"));
    StepRealSeconds(0.2f);
    EXPECT_EQ(Garage()->BoxState(), OpenBoxState::Opened);
    ASSERT_TRUE(IsShown("CarBoxMenu/Reward"));
    EXPECT_EQ(TextAt("CarBoxMenu/Reward/Name"), car->Name());
    EXPECT_EQ(TextAt("CarBoxMenu/Reward/AddFragCount"), "+" + std::to_string(car->AddFragCount()));
    EXPECT_EQ(TextAt("CarBoxMenu/Reward/Progress"), car->UnlockFragProgressString());
    PressAndSettle("CarBoxMenu/Reward/ExitBoxRewardDetailCommand");
    // The time scale belongs to the engine and not to this fixture, so it is set back for whatever
    // runs next.
    Engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(Screens()->GetPeekStateName(), GarageViewModel::GarageState);
}

TEST_F(GarageTabsTest, ColoursFollowTheCarAndAreBoughtThenPutOn)
{
    EnterGarage();
    PressAndSettle("GarageMessageBox/Tabs/ColorCommand");
    ShowCar("C1");
    // D1 belongs to C1, while D9 is tied to no car and so turns up again in the list for C2 below.
    EXPECT_EQ(Listed(), (std::vector<std::string>{"D1", "D9"})) << "the car's colours and the one for every car";
    EXPECT_EQ(Colours()->SelectedColorItem()->ItemID(), "D1") << "the colour the car wears";
    EXPECT_TRUE(IsShown(std::string(kColours) + "D1/Selected"));
    EXPECT_TRUE(IsShown(std::string(kColours) + "D1/Equiped"));

    // The rest of the test dresses C2, so the car is unlocked in the save and pushed before it is
    // shown.
    server->GetInventory()->CharacterItems().at("C2")->SetLockStatus(ItemLockStatus::Unlock);
    server->SyncInventory();
    ShowCar("C2");
    EXPECT_EQ(Listed(), (std::vector<std::string>{"D3", "D9", "D12"})) << "another car's colours go";
    PressAndSettle(std::string(kColours) + "D12/SelectCommand");
    // Compares pointers: the selected item must be the very model in the list, not an equal copy.
    EXPECT_EQ(Colours()->SelectedColorItem(), Colour("D12"));
    EXPECT_TRUE(IsShown(std::string(kColours) + "D12/Selected"));
    EXPECT_FALSE(IsShown(std::string(kColours) + "D3/Selected"));

    // Short of gold: the toast and the free-gold offer; the colour stays locked.
    Wallet(100, 0);
    // D12 costs 500 gold, as the later purchase from 1000 down to 500 shows, so 100 is too little.
    const size_t before = ToastTexts().size();
    EXPECT_EQ(TextAt(std::string(kColours) + "D12/BuyCommand/Price"), Colour("D12")->UnlockPaymentString());
    PressAndSettle(std::string(kColours) + "D12/BuyCommand");
    ASSERT_EQ(ToastTexts().size(), before + 1);
    EXPECT_EQ(ToastTexts().back(), TextOf(TranslationID::Store_NotEnoughGold));
    EXPECT_EQ(OpenBox(), ScreenPanelsContainer::EnsureMessageBox) << "the free-gold offer";
    Boxes()->Close(ScreenPanelsContainer::EnsureMessageBox, false);
    Settle();
    EXPECT_FALSE(Colour("D12")->IsOwnItem());
    EXPECT_FALSE(IsShown(std::string(kColours) + "D12/EquipCommand")) << "a locked colour offers no equip";
    // With the button hidden, the command is executed directly to show that the model itself
    // refuses a locked colour.
    Colour("D12")->EquipCommand()->Execute();
    Settle();
    EXPECT_NE(CarColour("C2"), std::optional<std::string>("D12")) << "a locked colour sends nothing";

    Wallet(1000, 0);
    PressAndSettle(std::string(kColours) + "D12/BuyCommand");
    EXPECT_TRUE(Colour("D12")->IsOwnItem());
    // Buying and wearing are separate steps: the purchase unlocks the colour and the car keeps its
    // old one until the equip button is pressed.
    EXPECT_FALSE(Colour("D12")->IsEquiped());
    EXPECT_EQ(server->GetPlayer()->Gold(), 500);
    ASSERT_TRUE(IsShown(std::string(kColours) + "D12/EquipCommand"));
    EXPECT_TRUE(IsShown(std::string(kColours) + "D12/New"));
    PressAndSettle(std::string(kColours) + "D12/EquipCommand");
    // The new colour is followed along its whole way: the server's save, the colour's model, the
    // car's model and the marks on screen, where D3 must lose its own.
    EXPECT_EQ(CarColour("C2"), std::optional<std::string>("D12"));
    EXPECT_TRUE(Colour("D12")->IsEquiped());
    EXPECT_EQ(Registry()->characterViewModel->CurSelectCharacter()->DecorateColorID(), "D12") << "the push";
    EXPECT_TRUE(IsShown(std::string(kColours) + "D12/Equiped"));
    EXPECT_FALSE(IsShown(std::string(kColours) + "D3/Equiped"));
}

TEST_F(GarageTabsTest, AColourOfNoCarCannotBePutOn)
{
    EnterGarage();
    PressAndSettle("GarageMessageBox/Tabs/ColorCommand");
    // Unlocked first, so that the refusal below cannot be put down to the lock; what remains is
    // that D9 belongs to no car.
    server->GetInventory()->GetDecorateItem("D9")->SetLockStatus(ItemLockStatus::Unlock);
    server->SyncInventory();
    Settle();
    ASSERT_TRUE(Colour("D9"));
    EXPECT_FALSE(Colour("D9")->EquipCommand()->CanExecute()) << "a colour of no car cannot be put on";
    // Collects the worn colour of each car in the save. Comparing the lists from before and after
    // shows a change to whichever car it might have hit.
    const auto colours = [this] {
        std::vector<std::optional<std::string>> all;
        for (const auto& [id, car] : server->GetInventory()->CharacterItems()) all.push_back(car->Color());
        return all;
    };
    const auto before = colours();
    // Empty until a matching reply arrives, which keeps "no answer" apart from a refusal.
    std::optional<SelectionResult> answer;
    auto reply = ClientService::Instance().ReplySelectedItemEvent.Subscribe(
        [&](SelectionResult result, ItemType type, const std::string& id) {
            if (type == ItemType::Decorate && id == "D9") answer = result;
        });
    // Sent straight to the service, since the client's command is already disabled. This exercises
    // the server's own refusal.
    ClientService::Instance().ServerService().SelectedItem(ItemType::Decorate, "D9");
    Settle();
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, SelectionResult::InvalidInstanceID);
    EXPECT_EQ(colours(), before) << "the save is unchanged";
}

TEST_F(GarageTabsTest, TheResearchTabsLeadToTheirBuildingsUpLevelBox)
{
    struct Case {
        // Each row brings its own way in, because the two research tabs sit on different screens,
        // while the checks after the button are the same.
        const char* name;
        std::function<void()> show;
        const char* button;
        HomeBuildType building;
    };
    const Case cases[] = {
        {"garage",
         [this] {
             EnterGarage();
             PressAndSettle("GarageMessageBox/Tabs/CarResearchCommand");
         },
         "GarageMessageBox/Tabs/CarResearch/OpenHomeGarageUpLevelCommand", HomeBuildType::Garage},
        {"wingmen",
         [this] {
             WingmanViewModel::Instance()->OpenWingmanPanel();
             Settle();
             PressAndSettle("WingmanMessageBox/SwitchUAVResearchOpCommand");
         },
         "WingmanMessageBox/Research/OpenHomeUAVUpLevelCommand", HomeBuildType::UAVResearch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.show();
        PressAndSettle(c.button);
        EXPECT_EQ(OpenBox(), ScreenPanelsContainer::HomeBuildUpLevelMessageBox);
        // Both buttons open the same box, so its name alone does not tell them apart; the chosen
        // building does.
        EXPECT_EQ(Registry()->homeViewModel->CurChooseBuildType(), c.building);
        // Closed before the next row, which would otherwise find the box already open and pass
        // without its button having worked.
        Press("HomeBuildUpLevelMessageBox/CloseUpLevelPanelCommand");
        Settle();
        EXPECT_NE(OpenBox(), ScreenPanelsContainer::HomeBuildUpLevelMessageBox);
    }
}

// Records the steps the screens report, standing in for the tutorial director.
class StepRecorder : public ITutorialManager {
public:
    // Kept in order and with repeats, so a step reported once instead of twice fails the
    // comparison.
    std::vector<GuideStepConfig> steps;
    void AchiveStage(GuideStageConfig) override {}
    // Other steps are dropped, which lets the test compare the whole list without knowing what
    // else the screens report.
    void AchiveStep(GuideStepConfig step) override
    {
        if (step == GuideStepConfig::EnterGarage || step == GuideStepConfig::EnterWingmanMenu) steps.push_back(step);
    }
    bool InTutorialStep() const override { return false; }
    GuideStageConfig CurrentTutorialStage() const override { return GuideStageConfig::FirstGame; }
};

TEST_F(GarageTabsTest, EnteringTheGarageOrTheWingmenReportsItsStepEveryTime)
{
    const auto recorder = std::make_shared<StepRecorder>();
    // Installed before the first entry so that it is not missed. The test keeps its own pointer,
    // and so can still read the steps after uninstalling.
    ITutorialManager::Install(recorder);
    for (int visit = 0; visit < 2; ++visit) {
        EnterGarage();
        PressAndSettle("MainMenuBar/HomeCommand");
    }
    WingmanViewModel::Instance()->OpenWingmanPanel();
    Settle();
    ITutorialManager::Install(nullptr);
    EXPECT_EQ(recorder->steps, (std::vector<GuideStepConfig>{GuideStepConfig::EnterGarage, GuideStepConfig::EnterGarage,
                                                             GuideStepConfig::EnterWingmanMenu}));
}

// Records the buttons that register with the director, by key, with the widget each lifts.
class ButtonRecorder : public StepRecorder {
public:
    std::map<ButtonConfig, Engine::Ref<Engine::Transform>> buttons;
    void PutButtonToDic(ButtonConfig type, ITutorialButtonItem& button) override
    {
        // emplace keeps the first widget registered under a key; a later one with the same key is
        // ignored.
        buttons.emplace(type, button.ViewNode());
    }
    // Walks from the widget up to the root and puts each name in front: "BuyCommand" becomes
    // "CarResearch/BuyCommand" and in the end
    // "MainMenuCanvas/GarageMessageBox/Tabs/CarResearch/BuyCommand". The result includes the
    // canvas, which the paths given to Press() leave out.
    static std::string PathOf(const Engine::Ref<Engine::Transform>& widget)
    {
        std::string path;
        for (Engine::Transform* node = widget.Get(); node; node = node->parent())
            path = node->gameObject().name() + (path.empty() ? "" : "/" + path);
        return path;
    }
};

TEST_F(GarageTabsTest, TheBoxAndWingmanButtonsRegisterTheWidgetsTheTutorialLifts)
{
    const auto recorder = std::make_shared<ButtonRecorder>();
    ITutorialManager::Install(recorder);
    // Enough of both currencies for the buy buttons to lead to the box screens, where the open
    // buttons live. The boxes themselves are left unopened.
    Wallet(10000, 1000);
    EnterGarage();
    PressAndSettle("GarageMessageBox/Tabs/CarResearchCommand");
    PressAndSettle("GarageMessageBox/Tabs/CarResearch/BuyCommand");
    PressAndSettle("CarBoxMenu/CloseCommand");
    WingmanViewModel::Instance()->OpenWingmanPanel();
    Settle();
    PressAndSettle("WingmanMessageBox/SwitchUAVResearchOpCommand");
    PressAndSettle("WingmanMessageBox/Research/BuyCommand");
    PressAndSettle("WingmanBoxMenu/ExitCommand");
    ITutorialManager::Install(nullptr);
    const std::string canvas = "MainMenuCanvas/";
    const std::string list = canvas + "WingmanMessageBox/Items/List/";
    const std::map<ButtonConfig, std::string> expected = {
        {ButtonConfig::EnterGarageCarGachabox, canvas + "GarageMessageBox/Tabs/CarResearch/BuyCommand"},
        {ButtonConfig::OpenGarageCarGachabox, canvas + "CarBoxMenu/OpenBoxCommand"},
        {ButtonConfig::EnterWingmanGachabox, canvas + "WingmanMessageBox/Research/BuyCommand"},
        {ButtonConfig::OpenWingmanGachabox, canvas + "WingmanBoxMenu/OpenBoxCommand"},
        {ButtonConfig::FirstCanUnlockWingman, list + "W1/UnlockCommand"},
        {ButtonConfig::FirstCanEquipWingman, list + "W1/EquipCommand"},
        {ButtonConfig::SecondCanUnlockWingman, list + "W2/UnlockCommand"},
        {ButtonConfig::SecondCanEquipWingman, list + "W2/EquipCommand"},
    };
    // Goes through the expected keys, so further buttons in the recorder do no harm.
    for (const auto& [key, path] : expected) {
        SCOPED_TRACE(static_cast<int>(key));
        const auto it = recorder->buttons.find(key);
        // Fatal, because the next line dereferences the iterator.
        ASSERT_NE(it, recorder->buttons.end());
        EXPECT_EQ(ButtonRecorder::PathOf(it->second), path);
    }
}

// With the director, the box stages are free on both sides and give the fixed prizes.
class GarageTutorialTest : public GarageTabsTest {
protected:
    // Changes how the test bed is set up and nothing else; the helpers are inherited. GoogleTest
    // does not run the base fixture's tests again for a derived one.
    bool WithTutorial() const override { return true; }
};

TEST_F(GarageTutorialTest, TheTutorialBoxesOpenWithoutCurrencyAndGiveTheFixedPrizes)
{
    // With nothing in the wallet, a box that still asked for payment would end in the shortfall
    // offer instead of the box screen.
    Wallet(0, 0);
    EnterGarage();
    PressAndSettle("GarageMessageBox/Tabs/CarResearchCommand");
    PressAndSettle("GarageMessageBox/Tabs/CarResearch/BuyCommand");
    ASSERT_EQ(Screens()->GetPeekStateName(), GarageViewModel::CarBoxState);
    PressAndSettle("CarBoxMenu/OpenBoxCommand");
    ASSERT_TRUE(Garage()->BoxRewardModel());
    EXPECT_EQ(Garage()->BoxRewardModel()->CharacterFragID(), "C2_Fragment");
    EXPECT_EQ(Garage()->BoxRewardModel()->AddFragCount(), 10);
    StepRealSeconds(2.3f);
    PressAndSettle("CarBoxMenu/Reward/ExitBoxRewardDetailCommand");

    const auto wingmen = WingmanViewModel::Instance();
    // The box binds its reward's fields when a reward shows, not before: nothing is logged.
    Engine::LogCapture log;
    // Plays one wingman box from purchase to exit and returns its reward, because the two tutorial
    // boxes differ in the prize alone.
    const auto open = [&] {
        PressAndSettle("WingmanMessageBox/Research/BuyCommand");
        // A fatal assertion cannot stand here: GoogleTest's ASSERT macros return without a value,
        // and this lambda returns the reward.
        EXPECT_EQ(Screens()->GetPeekStateName(), WingmanViewModel::BoxState_);
        PressAndSettle("WingmanBoxMenu/OpenBoxCommand");
        const auto rewarded = wingmen->BoxRewardModel();
        // Past the delay before the reveal, so the reward's widgets exist when they are checked.
        StepRealSeconds(2.3f);
        // A wingman still locked shows its unlock progress, not its upgrade progress.
        EXPECT_TRUE(IsShown("WingmanBoxMenu/Reward/Progress"));
        EXPECT_FALSE(IsShown("WingmanBoxMenu/Reward/UpgradeProgress"));
        PressAndSettle("WingmanBoxMenu/Reward/ExitBoxRewardDetailCommand");
        return rewarded;
    };
    wingmen->OpenWingmanPanel();
    Settle();
    PressAndSettle("WingmanMessageBox/SwitchUAVResearchOpCommand");
    const auto first = open();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->ItemID(), "W1");
    EXPECT_EQ(first->AddFragCount(), 5);
    auto& state = *server->GetState();
    // The flag is added with OR so that the bits already set survive. It marks the first wingman
    // box as done, and after SyncState() the next box gives W2 instead of W1.
    state.SetTriggerTutorialState(state.TriggerTutorialState() |
                                  static_cast<uint32_t>(TutorialStorageFlag::WingmanGachaboxOne));
    server->SyncState();
    Settle();
    const auto second = open();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->ItemID(), "W2");
    EXPECT_EQ(second->AddFragCount(), 5);
    // Both balances are still 0 after three boxes, so none was charged on the server either.
    EXPECT_EQ(server->GetPlayer()->Gold(), 0);
    EXPECT_EQ(server->GetPlayer()->Diamond(), 0);
    EXPECT_EQ(log.CountOf(Engine::LogType::Error), 0u) << (log.Messages().empty() ? "" : log.Messages().front());
}

} // namespace
