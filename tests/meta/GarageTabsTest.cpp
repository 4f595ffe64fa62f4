// The garage's tabs, its car box and its colour tab through the real menu: the tab kept across
// visits, a paid box revealed after 2.2 s of real time at time scale 0, a box that cannot be paid,
// and colours listed per car, bought, put on and refused.
#include "tests/meta/MenuTestBed.h"

#include <algorithm>

#include "client/models/CharacterItemModel.h"
#include "client/models/DecorateItemModel.h"
#include "client/models/ResearchItemModels.h"
#include "client/models/WingmanItemModel.h"
#include "databinding/RelayCommand.h"
#include "gamedata/model/Inventory.h"
#include "gamedata/model/ItemMessages.h"
#include "gamedata/model/Player.h"
#include "gamedata/text/Localization.h"
#include "gamedata/text/TranslationID.h"
#include "meta/garage/CharacterViewModel.h"
#include "meta/garage/DecorateViewModel.h"
#include "meta/garage/GarageViewModel.h"
#include "meta/garage/WingmanViewModel.h"
#include "gamedata/model/State.h"
#include "gamedata/model/TutorialStorageFlag.h"
#include "meta/tutorial/ITutorialManager.h"

using namespace Corvane::Zandrel;

namespace {

class GarageTabsTest : public MenuTestBed {
protected:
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
    static void Run(const std::shared_ptr<Corvane::DataBinding::ICommand>& command)
    {
        ASSERT_TRUE(command);
        command->Execute();
        Settle();
    }
    void Wallet(int64_t gold, int64_t diamonds)
    {
        server->GetPlayer()->SetGold(gold);
        server->GetPlayer()->SetDiamond(diamonds);
        server->SyncPlayer();
        Settle();
    }
    void ShowCar(const std::string& id)
    {
        const auto& cars = *Registry()->characterViewModel->CharacterItemList();
        for (int32_t i = 0; i < cars.Count(); ++i)
            if (cars[static_cast<size_t>(i)]->ItemID() == id) Registry()->characterViewModel->ChooseShowCharacter(i);
        Settle();
    }
    static std::vector<std::string> Listed()
    {
        std::vector<std::string> ids;
        for (const auto& model : *Colours()->ColorItemList()) ids.push_back(model->ItemID());
        return ids;
    }
    static std::shared_ptr<DecorateItemModel> Colour(const std::string& id)
    {
        for (const auto& model : *Colours()->ColorItemList())
            if (model->ItemID() == id) return model;
        return nullptr;
    }
};

TEST_F(GarageTabsTest, TabsAreExclusiveAndTheLastOneStays)
{
    EXPECT_TRUE(Garage()->EnableCarTab());
    struct Case {
        std::shared_ptr<Corvane::DataBinding::RelayCommand> command;
        bool car, research, colour;
    };
    for (const Case& c : {Case{Garage()->CarResearchCommand(), false, true, false},
                          Case{Garage()->ColorCommand(), false, false, true},
                          Case{Garage()->CarCommand(), true, false, false}}) {
        Run(c.command);
        EXPECT_EQ(Garage()->EnableCarTab(), c.car);
        EXPECT_EQ(Garage()->EnableCarResearchTab(), c.research);
        EXPECT_EQ(Garage()->EnableColorTab(), c.colour);
    }
    Run(Garage()->ColorCommand());
    Screens()->PushState(GarageViewModel::GarageState);
    Settle();
    Screens()->PopState();
    Settle();
    Screens()->PushState(GarageViewModel::GarageState);
    Settle();
    EXPECT_TRUE(Garage()->EnableColorTab()) << "reopening keeps the tab";
}

TEST_F(GarageTabsTest, APaidCarBoxSpendsItsPriceAndRevealsAtAnyTimeScale)
{
    const auto& research = Garage()->ResearchItemModel();
    ASSERT_TRUE(research);
    EXPECT_EQ(research->PayType(), CurrencyType::Diamond);
    Wallet(0, 0);
    const size_t before = ToastTexts().size();
    Run(research->BuyCommand());
    ASSERT_EQ(ToastTexts().size(), before + 1);
    EXPECT_EQ(ToastTexts().back(), TextOf(TranslationID::Store_NotEnoughDiamond));
    EXPECT_NE(Screens()->GetPeekStateName(), GarageViewModel::CarBoxState);

    Wallet(0, 500);
    Run(research->BuyCommand());
    ASSERT_EQ(Screens()->GetPeekStateName(), GarageViewModel::CarBoxState);
    Engine::Time::SetTimeScale(0.0f);
    Run(Garage()->OpenBoxCommand());
    EXPECT_EQ(server->GetPlayer()->Diamond(), 500 - research->PayPrice());
    ASSERT_EQ(Garage()->BoxState(), OpenBoxState::ScrollUAV);
    const auto car = Garage()->BoxRewardModel();
    ASSERT_TRUE(car);
    EXPECT_GT(car->AddFragCount(), 0);
    StepRealSeconds(2.1f);
    EXPECT_FALSE(Garage()->ShowBoxReward());
    StepRealSeconds(0.2f);
    EXPECT_EQ(Garage()->BoxState(), OpenBoxState::Opened);
    EXPECT_TRUE(Garage()->ShowBoxReward());
    Engine::Time::SetTimeScale(1.0f);
    Run(Garage()->ExitBoxRewardDetailCommand());
    EXPECT_NE(Screens()->GetPeekStateName(), GarageViewModel::CarBoxState);
}

TEST_F(GarageTabsTest, ColoursFollowTheCarAndAreBoughtThenPutOn)
{
    ShowCar("C1");
    const auto c1 = Listed();
    EXPECT_NE(std::find(c1.begin(), c1.end(), "D1"), c1.end());
    EXPECT_NE(std::find(c1.begin(), c1.end(), "D9"), c1.end()) << "a colour for every car";
    EXPECT_EQ(std::find(c1.begin(), c1.end(), "D2"), c1.end()) << "decals are not listed";
    EXPECT_EQ(Colours()->SelectedColorItem()->ItemID(), "D1") << "the colour the car wears";

    server->GetInventory()->CharacterItems().at("C2")->SetLockStatus(ItemLockStatus::Unlock);
    server->SyncInventory();
    ShowCar("C2");
    EXPECT_EQ(Listed(), (std::vector<std::string>{"D3", "D9", "D12"}));

    Wallet(100, 0);
    const size_t before = ToastTexts().size();
    Run(Colour("D12")->BuyCommand());
    ASSERT_EQ(ToastTexts().size(), before + 1);
    EXPECT_EQ(ToastTexts().back(), TextOf(TranslationID::Store_NotEnoughGold));
    EXPECT_FALSE(Colour("D12")->IsOwnItem());

    Run(Colour("D12")->EquipCommand());
    EXPECT_NE(server->GetInventory()->CharacterItems().at("C2")->Color(), std::optional<std::string>("D12"))
        << "a locked colour sends nothing";
    Wallet(1000, 0);
    Run(Colour("D12")->BuyCommand());
    EXPECT_TRUE(Colour("D12")->IsOwnItem());
    EXPECT_FALSE(Colour("D12")->IsEquiped());
    EXPECT_EQ(server->GetPlayer()->Gold(), 500);
    Run(Colour("D12")->EquipCommand());
    EXPECT_TRUE(Colour("D12")->IsEquiped());
    EXPECT_EQ(Registry()->characterViewModel->CurSelectCharacter()->DecorateColorID(), "D12");

    server->GetInventory()->GetDecorateItem("D9")->SetLockStatus(ItemLockStatus::Unlock);
    server->SyncInventory();
    Settle();
    EXPECT_FALSE(Colour("D9")->EquipCommand()->CanExecute()) << "a colour of no car cannot be put on";
}

// Records the steps the screens report, standing in for the tutorial director.
class StepRecorder : public ITutorialManager {
public:
    std::vector<GuideStepConfig> steps;
    void AchiveStage(GuideStageConfig) override {}
    void AchiveStep(GuideStepConfig step) override { steps.push_back(step); }
    bool InTutorialStep() const override { return false; }
    GuideStageConfig CurrentTutorialStage() const override { return GuideStageConfig::FirstGame; }
};

TEST_F(GarageTabsTest, EnteringTheGarageOrTheWingmenReportsItsStepEveryTime)
{
    const auto recorder = std::make_shared<StepRecorder>();
    ITutorialManager::Install(recorder);
    for (int visit = 0; visit < 2; ++visit) {
        Screens()->PushState(GarageViewModel::GarageState);
        Settle();
        Screens()->PopState();
        Settle();
    }
    WingmanViewModel::Instance()->OpenWingmanPanel();
    Settle();
    ITutorialManager::Install(nullptr);
    EXPECT_EQ(recorder->steps, (std::vector<GuideStepConfig>{GuideStepConfig::EnterGarage, GuideStepConfig::EnterGarage,
                                                             GuideStepConfig::EnterWingmanMenu}));
}

// With the director, the box stages are free on both sides and give the fixed prizes.
class GarageTutorialTest : public GarageTabsTest {
protected:
    bool WithTutorial() const override { return true; }
};

TEST_F(GarageTutorialTest, TheTutorialBoxesOpenWithoutCurrencyAndGiveTheFixedPrizes)
{
    Wallet(0, 0);
    Run(Garage()->ResearchItemModel()->BuyCommand());
    ASSERT_EQ(Screens()->GetPeekStateName(), GarageViewModel::CarBoxState);
    Run(Garage()->OpenBoxCommand());
    ASSERT_TRUE(Garage()->BoxRewardModel());
    EXPECT_EQ(Garage()->BoxRewardModel()->CharacterFragID(), "C2_Fragment");
    EXPECT_EQ(Garage()->BoxRewardModel()->AddFragCount(), 10);
    Run(Garage()->ExitBoxRewardDetailCommand());

    const auto wingmen = WingmanViewModel::Instance();
    const auto open = [&] {
        Run(wingmen->ResearchItemModel()->BuyCommand());
        EXPECT_EQ(Screens()->GetPeekStateName(), WingmanViewModel::BoxState_);
        Run(wingmen->OpenBoxCommand());
        const auto rewarded = wingmen->BoxRewardModel();
        Run(wingmen->ExitBoxRewardDetailCommand());
        return rewarded;
    };
    const auto first = open();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->ItemID(), "W1");
    EXPECT_EQ(first->AddFragCount(), 5);
    auto& state = *server->GetState();
    state.SetTriggerTutorialState(state.TriggerTutorialState() | static_cast<uint32_t>(TutorialStorageFlag::WingmanGachaboxOne));
    server->SyncState();
    Settle();
    const auto second = open();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->ItemID(), "W2");
    EXPECT_EQ(second->AddFragCount(), 5);
    EXPECT_EQ(server->GetPlayer()->Gold(), 0);
}

} // namespace
