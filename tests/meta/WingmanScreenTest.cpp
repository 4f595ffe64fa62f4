// The wingman screen through the real menu: the selection on entering, equipping and taking off,
// the upgrade guards, a wingman entry that arrives later, taps closing the description, and the
// wingman box with its real-time reveal.
#include "tests/meta/MenuTestBed.h"

#include "client/models/ResearchItemModels.h"
#include "client/models/WingmanItemModel.h"
#include "databinding/AnimatorTrigger.h"
#include "databinding/RelayCommand.h"
#include "gamedata/model/Inventory.h"
#include "gamedata/model/ItemMessages.h"
#include "gamedata/model/Player.h"
#include "gamedata/text/Localization.h"
#include "gamedata/text/TranslationID.h"
#include "meta/garage/WingmanViewModel.h"

using namespace Corvane::Zandrel;

namespace {

class WingmanScreenTest : public MenuTestBed {
protected:
    void SetUp() override
    {
        MenuTestBed::SetUp();
        ASSERT_TRUE(StepUntil([] { return Registry() && Registry()->TouchEnabled(); }, 60));
        ASSERT_TRUE(Screen());
        ASSERT_EQ(Screen()->WingmanItems()->Count(), 3);
    }
    static Engine::Ref<WingmanViewModel> Screen() { return WingmanViewModel::Instance(); }
    static std::shared_ptr<WingmanItemModel> Model(int index)
    {
        return (*Screen()->WingmanItems())[static_cast<size_t>(index)];
    }
    static std::string TextOf(int32_t id) { return Localization::Instance().Get(id).value_or("?"); }
    WingmanMessage& Entry(const std::string& id) { return *server->GetInventory()->WingmanItems().at(id); }
    void SetWingman(const std::string& id, ItemLockStatus lock, int32_t level, int64_t fragments)
    {
        Entry(id).SetLockStatus(lock);
        Entry(id).SetLevel(level);
        server->GetInventory()->FragmentItems().at(id + "_Fragment")->SetAmount(fragments);
        server->SyncInventory();
        Settle();
    }
    void Enter()
    {
        Screen()->OpenWingmanPanel();
        Settle();
    }
    static void Run(const std::shared_ptr<Corvane::DataBinding::ICommand>& command)
    {
        ASSERT_TRUE(command);
        command->Execute();
        Settle();
    }
};

TEST_F(WingmanScreenTest, EnteringSelectsTheEquippedWingmanElseTheFirst)
{
    Enter();
    EXPECT_EQ(Screen()->CurSelectWingman(), Model(0));
    EXPECT_EQ(Screen()->NpcMessage(), Model(0)->Description());
    Screens()->PopState();
    Settle();

    SetWingman("W2", ItemLockStatus::Unlock, 1, 0);
    Run(Model(1)->EquipCommand());
    ASSERT_TRUE(Model(1)->IsEquiped());
    Enter();
    EXPECT_EQ(Screen()->CurSelectWingman(), Model(1));
    EXPECT_FALSE(Model(0)->Choose());
    EXPECT_EQ(Screen()->NpcMessage(), Model(1)->Description());
}

TEST_F(WingmanScreenTest, EquippingTheEquippedWingmanTakesItOff)
{
    SetWingman("W1", ItemLockStatus::Unlock, 1, 0);
    Enter();
    Run(Model(0)->EquipCommand());
    EXPECT_TRUE(Model(0)->IsEquiped());
    EXPECT_EQ(server->GetPlayer()->EquipedWingman(), std::optional<std::string>("W1"));
    Run(Model(0)->EquipCommand());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Model(i)->IsEquiped()) << i;
    EXPECT_FALSE(server->GetPlayer()->EquipedWingman().has_value());
    Run(Model(2)->EquipCommand());
    EXPECT_FALSE(Model(2)->IsEquiped()) << "a locked wingman is not equipped";
}

TEST_F(WingmanScreenTest, UpgradeGuardsToastAndSendNothing)
{
    Enter();
    struct Case {
        const char* name;
        ItemLockStatus lock;
        int32_t level;
        int64_t fragments;
        int32_t toast;
    };
    const Case cases[] = {
        {"locked", ItemLockStatus::Lock, 1, 99, TranslationID::WingmanItem_Lock},
        {"at the top level", ItemLockStatus::Unlock, 10, 99, TranslationID::WingmanItem_MaxLevel},
        {"too few fragments", ItemLockStatus::Unlock, 2, 4, TranslationID::NotEnoughWingmanFragment},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetWingman("W1", c.lock, c.level, c.fragments);
        const size_t before = ToastTexts().size();
        Run(Model(0)->UpgradeCommand());
        const auto toasts = ToastTexts();
        ASSERT_EQ(toasts.size(), before + 1);
        EXPECT_EQ(toasts.back(), TextOf(c.toast));
        EXPECT_EQ(Entry("W1").Level(), c.level);
        EXPECT_EQ(server->GetInventory()->FragmentItems().at("W1_Fragment")->Amount(), c.fragments);
    }
    int fx = 0;
    const auto sub = Screen()->WingmanLevelUpFxTrigger()->SetEvent.Subscribe([&] { ++fx; });
    SetWingman("W1", ItemLockStatus::Unlock, 2, 5);
    Run(Model(0)->UpgradeCommand());
    EXPECT_EQ(Entry("W1").Level(), 3);
    EXPECT_EQ(Model(0)->Level(), 3);
    EXPECT_EQ(fx, 1);
}

TEST_F(WingmanScreenTest, AnyTapClosesTheDescription)
{
    Enter();
    Run(Model(1)->ShowInfoCommand());
    EXPECT_TRUE(Model(1)->DescDetailOpening());
    Engine::UIDriver::Tap("MainMenuBar", kFrame);
    Settle();
    EXPECT_FALSE(Model(1)->DescDetailOpening());
}

TEST_F(WingmanScreenTest, TheBoxRevealsItsRewardAfterTwoSecondsOfRealTime)
{
    const auto& research = Screen()->ResearchItemModel();
    ASSERT_TRUE(research);
    EXPECT_EQ(research->BoxType(), GachaboxType::UAVResearchA);
    Enter();

    server->GetPlayer()->SetGold(0);
    server->SyncPlayer();
    Settle();
    const size_t before = ToastTexts().size();
    Run(research->BuyCommand());
    const auto toasts = ToastTexts();
    ASSERT_EQ(toasts.size(), before + 1);
    EXPECT_EQ(toasts.back(), TextOf(TranslationID::Store_NotEnoughGold));
    EXPECT_EQ(Screens()->GetPeekStateName(), WingmanViewModel::WingmanState) << "the box panel stays closed";

    server->GetPlayer()->SetGold(5000);
    server->SyncPlayer();
    Settle();
    Run(research->BuyCommand());
    EXPECT_EQ(Screens()->GetPeekStateName(), WingmanViewModel::BoxState_);
    EXPECT_TRUE(Screen()->ShowBoxModel());
    Run(Screen()->OpenBoxCommand());
    EXPECT_EQ(server->GetPlayer()->Gold(), 2000) << "the box costs its price";
    ASSERT_EQ(Screen()->BoxState(), OpenBoxState::ScrollUAV);
    const auto rewarded = Screen()->BoxRewardModel();
    ASSERT_TRUE(rewarded);
    EXPECT_GT(rewarded->AddFragCount(), 0);

    StepRealSeconds(0.9f);
    EXPECT_EQ(Screen()->BoxState(), OpenBoxState::ScrollUAV);
    StepRealSeconds(0.2f);
    EXPECT_EQ(Screen()->BoxState(), OpenBoxState::Opening);
    EXPECT_TRUE(Screen()->OnOpeningBoxAnim());
    EXPECT_FALSE(Screen()->ShowBoxReward());
    StepRealSeconds(1.2f);
    EXPECT_EQ(Screen()->BoxState(), OpenBoxState::Opened);
    EXPECT_TRUE(Screen()->ShowBoxReward());

    Run(Screen()->ExitBoxRewardDetailCommand());
    EXPECT_EQ(Screens()->GetPeekStateName(), WingmanViewModel::WingmanState);
    EXPECT_FALSE(Screen()->BoxRewardModel());
    int index = 0;
    while (Model(index) != rewarded) ++index;
    EXPECT_EQ(Screen()->FocusToNewUnlockItemIndex(), index) << "a wingman within its first band is focused";
    StepRealSeconds(1.1f);
    EXPECT_EQ(rewarded->NewUnlockStageIndex(), rewarded->CurFragmentCount());
    StepRealSeconds(1.1f);
    EXPECT_EQ(rewarded->NewUnlockStageIndex(), 0);
}

} // namespace
