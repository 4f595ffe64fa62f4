// The wingman screen through the real menu, pressed by path: the selection on entering, equipping and
// taking off, the upgrade guards, a wingman entry that arrives later, taps closing the description,
// the research tab's box with its real-time reveal, and the chooser's wingmen.
#include "tests/meta/MenuTestBed.h"

#include <algorithm>

#include "client/models/ResearchItemModels.h"
#include "client/models/WingmanItemModel.h"
#include "databinding/AnimatorTrigger.h"
#include "databinding/RelayCommand.h"
#include "engine/Transform.h"
#include "gamedata/model/Inventory.h"
#include "gamedata/model/ItemMessages.h"
#include "gamedata/model/Player.h"
#include "gamedata/text/Localization.h"
#include "gamedata/text/TranslationID.h"
#include "meta/garage/WingmanViewModel.h"
#include "meta/levelmap/ChooseItemViewModel.h"
#include "ui/shell/ScreenPanelsContainer.h"

using namespace Corvane::Zandrel;

namespace {

// Ends in a slash because the wingman's id is put straight after it: Entry("W1", "EquipCommand")
// gives WingmanMessageBox/Items/List/W1/EquipCommand.
constexpr const char* kList = "WingmanMessageBox/Items/List/";

// Tests write to the server's own objects, sync and settle, then compare three places: the
// server's values, the view models and the widgets found by path. A check on only one of them
// would miss a change that did not travel the whole way.
class WingmanScreenTest : public MenuTestBed {
protected:
    void SetUp() override
    {
        MenuTestBed::SetUp();
        // Registry() is tested for null first, so the wait can begin before it exists. Presses
        // only make sense once touches are let in.
        ASSERT_TRUE(StepUntil([] { return Registry() && Registry()->TouchEnabled(); }, 60));
        ASSERT_TRUE(Screen());
        // The tests use the indexes 0, 1 and 2 for W1, W2 and W3 and loop up to 3, so another
        // count would make them read wrong entries or run past the list.
        ASSERT_EQ(Screen()->WingmanItems()->Count(), 3);
    }
    // Fetched anew on each call instead of being kept in the fixture, because one test loads the
    // menu scene again in the middle.
    static Engine::Ref<WingmanViewModel> Screen() { return WingmanViewModel::Instance(); }
    // The index is a zero-based place in the screen's list. A negative one would turn into a huge
    // size_t through the cast, so callers keep to 0 to 2.
    static std::shared_ptr<WingmanItemModel> Model(int index)
    {
        return (*Screen()->WingmanItems())[static_cast<size_t>(index)];
    }
    // An id without a text gives "?" instead of failing on the empty optional.
    static std::string TextOf(int32_t id) { return Localization::Instance().Get(id).value_or("?"); }
    static std::string Entry(const std::string& id, const std::string& widget) { return kList + id + "/" + widget; }
    // Gives the server's own message by reference, so a setter changes the server at once, while
    // the client needs a SyncInventory to hear of it. An unknown id throws from at().
    WingmanMessage& Message(const std::string& id) { return *server->GetInventory()->WingmanItems().at(id); }
    // Needs both the wingman and its "<id>_Fragment" item in the inventory, as at() throws
    // otherwise. The single sync comes after all three writes, and it also carries any earlier
    // edit that has not been synced yet.
    void SetWingman(const std::string& id, ItemLockStatus lock, int32_t level, int64_t fragments)
    {
        Message(id).SetLockStatus(lock);
        Message(id).SetLevel(level);
        server->GetInventory()->FragmentItems().at(id + "_Fragment")->SetAmount(fragments);
        server->SyncInventory();
        Settle();
    }
    // Opens the panel through the view model, not by a button. Entering is what picks the selected
    // wingman, so a test that wants a new pick has to leave and enter again.
    void Enter()
    {
        Screen()->OpenWingmanPanel();
        Settle();
    }
    void PressAndSettle(const std::string& path)
    {
        Press(path);
        Settle();
    }
    // Gold belongs to the player, not the inventory, so it takes the player's sync.
    void SetGold(int64_t gold)
    {
        server->GetPlayer()->SetGold(gold);
        server->SyncPlayer();
        Settle();
    }
};

TEST_F(WingmanScreenTest, EnteringSelectsTheEquippedWingmanElseTheFirst)
{
    struct Case {
        const char* name;
        const char* equip; // the wingman equipped before entering, or none
        int selected;
    };
    // The order matters: both cases share one menu, and the second leaves W2 equipped, which would
    // spoil "nothing equipped" if it ran first.
    for (const Case& c : {Case{"nothing equipped", nullptr, 0}, Case{"W2 equipped", "W2", 1}}) {
        SCOPED_TRACE(c.name);
        if (c.equip) {
            // Unlocked first, since a locked wingman cannot be equipped.
            SetWingman(c.equip, ItemLockStatus::Unlock, 1, 0);
            Enter();
            PressAndSettle(Entry(c.equip, "EquipCommand"));
            // Leaves the screen so that the Enter below is a new entry and has to choose the
            // selection from what is equipped.
            Screens()->PopState();
            Settle();
        }
        Enter();
        EXPECT_EQ(Screen()->CurSelectWingman(), Model(c.selected));
        // Checks all three entries, so a second one still marked as chosen fails too.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Model(i)->Choose(), i == c.selected) << i;
        EXPECT_EQ(TextAt("WingmanMessageBox/NpcMessage"), Model(c.selected)->Description());
        const std::string id = Model(c.selected)->ItemID();
        EXPECT_TRUE(IsShown(Entry(id, "Selected"))) << "the selected entry is marked";
        Screens()->PopState();
        Settle();
    }
}

TEST_F(WingmanScreenTest, EquippingTheEquippedWingmanTakesItOff)
{
    SetWingman("W1", ItemLockStatus::Unlock, 1, 0);
    Enter();
    PressAndSettle(Entry("W1", "EquipCommand"));
    EXPECT_TRUE(Model(0)->IsEquiped());
    EXPECT_EQ(server->GetPlayer()->EquipedWingman(), std::optional<std::string>("W1"));
    EXPECT_TRUE(IsShown(Entry("W1", "EquipCommand/UnEquip")));
    EXPECT_TRUE(IsShown(Entry("W1", "SelectCommand/Equiped")));
    // The same button pressed again now takes the wingman off, on the model and on the server.
    PressAndSettle(Entry("W1", "EquipCommand"));
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Model(i)->IsEquiped()) << i;
    EXPECT_FALSE(server->GetPlayer()->EquipedWingman().has_value());
    EXPECT_TRUE(IsShown(Entry("W1", "EquipCommand/Equip")));
    // W3 is still locked as the test bed left it. Nothing is equipped at this point, so an empty
    // slot afterwards shows that the press did not equip it.
    PressAndSettle(Entry("W3", "EquipCommand"));
    EXPECT_FALSE(Model(2)->IsEquiped()) << "a locked wingman is not equipped";
    EXPECT_FALSE(server->GetPlayer()->EquipedWingman().has_value());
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
    // The first two cases hold 99 fragments, so a shortage cannot be what stops them. The third
    // holds 4 at level 2, one less than the 5 with which the same level goes up further down.
    const Case cases[] = {
        {"locked", ItemLockStatus::Lock, 1, 99, TranslationID::WingmanItem_Lock},
        {"at the top level", ItemLockStatus::Unlock, 10, 99, TranslationID::WingmanItem_MaxLevel},
        {"too few fragments", ItemLockStatus::Unlock, 2, 4, TranslationID::NotEnoughWingmanFragment},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetWingman("W1", c.lock, c.level, c.fragments);
        // Counted after the setup has settled, so only a toast raised by the upgrade itself can
        // make up the difference of one.
        const size_t before = ToastTexts().size();
        if (c.lock == ItemLockStatus::Lock) {
            // A locked entry offers unlocking instead; its upgrade command still guards.
            EXPECT_FALSE(IsShown(Entry("W1", "UpgradeCommand")));
            EXPECT_TRUE(IsShown(Entry("W1", "UnlockCommand")));
            // The button is hidden while the wingman is locked, so the command is run directly to
            // reach its guard.
            Model(0)->UpgradeCommand()->Execute();
            Settle();
        } else {
            PressAndSettle(Entry("W1", "UpgradeCommand"));
        }
        const auto toasts = ToastTexts();
        ASSERT_EQ(toasts.size(), before + 1);
        EXPECT_EQ(toasts.back(), TextOf(c.toast));
        // Level and fragments are read from the server and must still be the case's own numbers.
        EXPECT_EQ(Message("W1").Level(), c.level);
        EXPECT_EQ(server->GetInventory()->FragmentItems().at("W1_Fragment")->Amount(), c.fragments);
    }
    int fx = 0;
    // Subscribed after the refused upgrades, so the count of 1 below belongs to the one that
    // succeeds.
    const auto sub = Screen()->WingmanLevelUpFxTrigger()->SetEvent.Subscribe([&] { ++fx; });
    SetWingman("W1", ItemLockStatus::Unlock, 2, 5);
    PressAndSettle(Entry("W1", "UpgradeCommand"));
    EXPECT_EQ(Message("W1").Level(), 3);
    EXPECT_EQ(Model(0)->Level(), 3);
    EXPECT_EQ(TextAt(Entry("W1", "SelectCommand/Name")), Model(0)->NameLevelString());
    EXPECT_EQ(fx, 1);
}

TEST_F(WingmanScreenTest, UnlockingSpendsTheFragmentsAndShowsTheUpgrade)
{
    // Unlocking takes 5 fragments, so 7 leaves the 2 checked below. An amount above the cost tells
    // spending apart from clearing to zero.
    server->GetInventory()->FragmentItems().at("W1_Fragment")->SetAmount(7);
    server->SyncInventory();
    Enter();
    EXPECT_EQ(TextAt(Entry("W1", "SelectCommand/UnlockProgress")), Model(0)->UnlockProgressString());
    PressAndSettle(Entry("W1", "UnlockCommand"));
    EXPECT_EQ(Message("W1").LockStatus(), ItemLockStatus::Unlock);
    EXPECT_EQ(server->GetInventory()->FragmentItems().at("W1_Fragment")->Amount(), 2);
    EXPECT_FALSE(IsShown(Entry("W1", "UnlockCommand")));
    EXPECT_TRUE(IsShown(Entry("W1", "UpgradeCommand")));
    EXPECT_EQ(TextAt(Entry("W1", "SelectCommand/UpgradeProgress")), Model(0)->UpgradeProgressString());
}

TEST_F(WingmanScreenTest, AWingmanEntryAddedAfterTheStartIsAttached)
{
    // The menu comes back without W3 in the inventory, as after a save that never held it.
    auto without = server->GetInventory()->WingmanItems();
    // Erases from a copy of the map. The inventory changes only when the copy is set back.
    without.erase("W3");
    server->GetInventory()->SetWingmanItems(without);
    server->SyncInventory();
    Settle();
    Engine::SceneManager::LoadScene("MainMenu");
    // The view model and its list may be absent while the scene loads, so each is tested before it
    // is used. The count is still 3 although the inventory now holds two wingmen: the list has an
    // entry for W3 without a message behind it.
    ASSERT_TRUE(
        StepUntil([] { return Screen() && Screen()->WingmanItems() && Screen()->WingmanItems()->Count() == 3; }, 60));
    ASSERT_TRUE(StepUntil([] { return Registry() && Registry()->TouchEnabled(); }, 60));
    ASSERT_FALSE(Model(2)->NestMessage());
    Enter();

    auto added = std::make_shared<WingmanMessage>();
    added->SetItemID(std::string("W3"));
    added->SetLevel(4);
    added->SetLockStatus(ItemLockStatus::Unlock);
    auto with = server->GetInventory()->WingmanItems();
    with["W3"] = added;
    server->GetInventory()->SetWingmanItems(with);
    server->SyncInventory();
    Settle();
    // The message has joined the entry that was already in the list, while the screen was open and
    // without another scene load.
    ASSERT_TRUE(Model(2)->NestMessage());
    EXPECT_EQ(Model(2)->Level(), 4);
    EXPECT_TRUE(Model(2)->IsUnlock());
    EXPECT_EQ(TextAt(Entry("W3", "SelectCommand/Name")), Model(2)->NameLevelString());
    EXPECT_TRUE(IsShown(Entry("W3", "UpgradeCommand"))) << "the entry shows the attached state";
    // The attached entry follows later changes too.
    Message("W3").SetLevel(5);
    server->SyncInventory();
    Settle();
    EXPECT_EQ(Model(2)->Level(), 5);
}

TEST_F(WingmanScreenTest, AnyTapClosesTheDescription)
{
    Enter();
    PressAndSettle(Entry("W2", "ShowInfoCommand"));
    EXPECT_TRUE(Model(1)->DescDetailOpening());
    ASSERT_TRUE(IsShown(Entry("W2", "Description")));
    EXPECT_EQ(TextAt(Entry("W2", "Description/Attack")), Model(1)->AttackToNextLevelString());
    // The tap lands on the menu bar, away from the entry and its description, to show that closing
    // does not depend on hitting either.
    Engine::UIDriver::Tap("MainMenuBar", kFrame);
    Settle();
    EXPECT_FALSE(Model(1)->DescDetailOpening());
    EXPECT_FALSE(IsShown(Entry("W2", "Description")));
}

TEST_F(WingmanScreenTest, TheBoxRevealsItsRewardAfterTwoSecondsOfRealTime)
{
    const auto& research = Screen()->ResearchItemModel();
    ASSERT_TRUE(research);
    EXPECT_EQ(research->BoxType(), GachaboxType::UAVResearchA);
    Enter();
    PressAndSettle("WingmanMessageBox/SwitchUAVResearchOpCommand");
    ASSERT_TRUE(IsShown("WingmanMessageBox/Research"));
    EXPECT_FALSE(IsShown("WingmanMessageBox/Items"));
    EXPECT_EQ(TextAt("WingmanMessageBox/Research/BuyCommand/Price"), research->PayFormatString());
    PressAndSettle("WingmanMessageBox/Research/SelectWingmanBoxInfoCommand");
    EXPECT_EQ(Screen()->NpcMessage(), TextOf(TranslationID::WingmanBoxIntro));

    // Without gold the purchase is refused with a toast and an offer, and the screen state must
    // not change.
    SetGold(0);
    const size_t before = ToastTexts().size();
    PressAndSettle("WingmanMessageBox/Research/BuyCommand");
    const auto toasts = ToastTexts();
    ASSERT_EQ(toasts.size(), before + 1);
    EXPECT_EQ(toasts.back(), TextOf(TranslationID::Store_NotEnoughGold));
    EXPECT_EQ(Screens()->GetPeekStateName(), WingmanViewModel::WingmanState) << "the box panel stays closed";
    EXPECT_EQ(OpenBox(), ScreenPanelsContainer::EnsureMessageBox) << "the free-gold offer";
    // The offer is dismissed first, so the second purchase starts from the plain wingman screen.
    Boxes()->Close(ScreenPanelsContainer::EnsureMessageBox, false);
    Settle();

    // 5000 is more than the price of 3000, which leaves the 2000 checked after opening.
    SetGold(5000);
    PressAndSettle("WingmanMessageBox/Research/BuyCommand");
    ASSERT_EQ(Screens()->GetPeekStateName(), WingmanViewModel::BoxState_);
    EXPECT_TRUE(IsShown("WingmanBoxMenu/BoxModel"));
    EXPECT_FALSE(IsShown("WingmanBoxMenu/Reward"));
    // Game time is stopped, so the reveal can only move on by real time. It is set running again
    // once the reward has been closed.
    Engine::Time::SetTimeScale(0.0f);
    PressAndSettle("WingmanBoxMenu/OpenBoxCommand");
    EXPECT_EQ(server->GetPlayer()->Gold(), 2000) << "the box costs its price";
    ASSERT_EQ(Screen()->BoxState(), OpenBoxState::ScrollUAV);
    // Kept in a local because the screen drops its reward model on exit, while the checks after
    // that still need the wingman.
    const auto rewarded = Screen()->BoxRewardModel();
    ASSERT_TRUE(rewarded);
    EXPECT_GT(rewarded->AddFragCount(), 0);
    EXPECT_FALSE(IsShown("WingmanBoxMenu/OpenBoxCommand")) << "one box per opening";

    // The times add up: at 0.9 s the box still scrolls, at 1.1 s it is opening, and at 2.3 s it is
    // opened. The first two readings lie on either side of the step at about one second.
    StepRealSeconds(0.9f);
    EXPECT_EQ(Screen()->BoxState(), OpenBoxState::ScrollUAV);
    StepRealSeconds(0.2f);
    EXPECT_EQ(Screen()->BoxState(), OpenBoxState::Opening);
    EXPECT_TRUE(IsShown("WingmanBoxMenu/Opening"));
    EXPECT_FALSE(IsShown("WingmanBoxMenu/Reward"));
    StepRealSeconds(1.2f);
    EXPECT_EQ(Screen()->BoxState(), OpenBoxState::Opened);
    ASSERT_TRUE(IsShown("WingmanBoxMenu/Reward"));
    EXPECT_EQ(TextAt("WingmanBoxMenu/Reward/Name"), rewarded->ItemName());
    EXPECT_EQ(TextAt("WingmanBoxMenu/Reward/AddFragCount"), "+" + std::to_string(rewarded->AddFragCount()));
    EXPECT_EQ(TextAt("WingmanBoxMenu/Reward/Progress"), rewarded->UnlockProgressString());

    PressAndSettle("WingmanBoxMenu/Reward/ExitBoxRewardDetailCommand");
    Engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(Screens()->GetPeekStateName(), WingmanViewModel::WingmanState);
    EXPECT_FALSE(Screen()->BoxRewardModel());
    // Finds the reward's place by comparing pointers. The search has no end check and relies on
    // the reward being one of the list's own models.
    int index = 0;
    while (Model(index) != rewarded) ++index;
    EXPECT_EQ(Screen()->FocusToNewUnlockItemIndex(), index) << "a wingman within its first band is focused";
    // After the first 1.1 s the index stands at the wingman's fragment count, and after the second
    // it is back to 0, so both readings are needed to see it come and go.
    StepRealSeconds(1.1f);
    EXPECT_EQ(rewarded->NewUnlockStageIndex(), rewarded->CurFragmentCount());
    StepRealSeconds(1.1f);
    EXPECT_EQ(rewarded->NewUnlockStageIndex(), 0);
}

TEST_F(WingmanScreenTest, TheResearchTabShowsTheHintBelowTheBuildingLevel)
{
    // The building level that the box needs is read when the tab binds; a box out of reach shows the
    // hint and the way to the building instead of the price.
    const auto& research = Screen()->ResearchItemModel();
    ASSERT_TRUE(research);
    Enter();
    PressAndSettle("WingmanMessageBox/SwitchUAVResearchOpCommand");
    // Written against Unlock() instead of a fixed answer, so the test holds for either state:
    // exactly one of the price button and the hint is shown.
    EXPECT_EQ(IsShown("WingmanMessageBox/Research/BuyCommand"), research->Unlock());
    EXPECT_EQ(IsShown("WingmanMessageBox/Research/UnlockHint"), !research->Unlock());
    EXPECT_TRUE(IsShown("WingmanMessageBox/Research/OpenHomeUAVUpLevelCommand"));
    PressAndSettle("WingmanMessageBox/SwitchUAVItemOpCommand");
    EXPECT_TRUE(IsShown("WingmanMessageBox/Items"));
    EXPECT_FALSE(IsShown("WingmanMessageBox/Research"));
}

TEST_F(WingmanScreenTest, TheChooserListsUnlockedIdleWingmen)
{
    SetWingman("W1", ItemLockStatus::Unlock, 1, 0);
    // Not synced here: the SetWingman call on the next line sends it along with the lock state and
    // level.
    Message("W2").SetDispatch(true);
    SetWingman("W2", ItemLockStatus::Unlock, 1, 0);
    const auto chooser = ChooseItemViewModel::Instance();
    ASSERT_TRUE(chooser);
    // The filter is set before the box opens, so the list is already limited to wingmen when it is
    // read.
    chooser->RefreshChooseItemsFilter(ChooItemEnum::Wingman, nullptr);
    Boxes()->Open(ChooseItemViewModel::MessageBoxName, std::make_shared<MessageBoxManager::MessageBoxArgs>());
    Settle();
    const auto list = Engine::UIDriver::Find("ChooseItemMessageBox/Wingmen");
    ASSERT_TRUE(list);
    std::vector<std::string> shown;
    for (int32_t i = 0; i < list->transform().childCount(); ++i) {
        auto& child = list->transform().GetChild(i).gameObject();
        // Inactive children are not visible entries, so they are left out of the comparison.
        if (!child.activeSelf()) continue;
        // An entry without a name or text is recorded as "?" instead of being skipped, so it makes
        // the comparison below fail.
        const auto name = child.transform().Find("Name");
        const auto text = name ? name->gameObject().GetComponent<Engine::Text>() : Engine::Ref<Engine::Text>();
        shown.push_back(text ? text->text() : "?");
    }
    EXPECT_EQ(shown, (std::vector<std::string>{Model(0)->ItemName()})) << "W2 is away, W3 is locked";
}

} // namespace
