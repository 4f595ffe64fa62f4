// The car page of the garage through the real menu: level-up, unlock, equip and break-through by
// their buttons with the server's pushes and replies, the shortfall offers, the carousel's paging,
// and selections or replies that name no car.
#include "tests/meta/MenuTestBed.h"

#include <algorithm>

#include "client/mirrors/BagManager.h"
#include "client/models/CharacterItemModel.h"
#include "client/models/WeaponItemModel.h"
#include "databinding/AnimatorTrigger.h"
#include "engine/ui/HorizontalScrollSnap.h"
#include "databinding/RelayCommand.h"
#include "gamedata/model/Inventory.h"
#include "gamedata/model/Payment.h"
#include "gamedata/model/Player.h"
#include "gamedata/model/ItemMessages.h"
#include "gamedata/model/PlayerMessage.h"
#include "gamedata/text/Localization.h"
#include "gamedata/text/TranslationID.h"
#include "meta/garage/CharacterViewModel.h"
#include "ui/shell/ScreenPanelsContainer.h"
#include "ui/shell/ToastController.h"

using namespace Corvane::Zandrel;

namespace {

// Drives the garage's car page by pressing widgets by path, then checks the view model, the
// client's mirrors and the message boxes. A test first edits the fake server's player or inventory
// and pushes that to the client with Sync(), because the car models read the client's side.
// Presses send requests; the server's pushes and replies come back while Settle() runs, so the
// checks follow it. The two counters record the page's own effect triggers, and several tests rely
// on them staying at zero when a reply does not concern the car shown.
class CarScreenTest : public MenuTestBed {
protected:
    void SetUp() override
    {
        MenuTestBed::SetUp();
        ASSERT_TRUE(StepUntil([] { return Registry() && Registry()->TouchEnabled(); }, 60));
        ASSERT_TRUE(Registry()->characterViewModel);
        Press("MainMenuBar/GarageCommand");
        Frames(10);
        ASSERT_TRUE(Cars().CurSelectCharacter());
        // Subscribed last, once a car is selected, so effects set off while the menu starts up are
        // not counted.
        levelFx = Cars().LevelUpFxTrigger()->SetEvent.Subscribe([this] { ++levelUps; });
        breakFx = Cars().BreakFxTrigger()->SetEvent.Subscribe([this] { ++breaks; });
    }
    static CharacterViewModel& Cars() { return *Registry()->characterViewModel; }
    // An id without a text yields "?", which cannot match the empty string LastToast() returns
    // when no toast was shown.
    static std::string TextOf(int32_t id) { return Localization::Instance().Get(id).value_or("?"); }
    // The newest toast is the last in the list. The count is tested first because an empty list
    // has no index Count() - 1.
    static std::string LastToast()
    {
        const auto& toasts = ToastController::Instance()->ItemList();
        return toasts->Count() ? (*toasts)[toasts->Count() - 1]->ItemText() : std::string();
    }
    // This is the server's entry, not the client's model, so a change made through it shows on the
    // page after Sync().
    CharacterItem& Entry(const std::string& id) { return *server->GetInventory()->CharacterItems().at(id); }
    void Sync()
    {
        server->SyncPlayer();
        server->SyncInventory();
        Settle();
    }
    // The position in the list doubles as the carousel page and as SelectedItemIndex(), so the
    // result can go straight to GoToScreen(). An id that is not listed gives -1.
    int32_t IndexOf(const std::string& id)
    {
        const auto& list = *Cars().CharacterItemList();
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i]->ItemID() == id) return static_cast<int32_t>(i);
        return -1;
    }
    // Returns null when the player owns the whole list, so the caller asserts the result before
    // using it.
    std::shared_ptr<CharacterItemModel> FirstLocked()
    {
        for (const auto& car : *Cars().CharacterItemList())
            if (!car->IsOwnItem()) return car;
        return nullptr;
    }
    int levelUps = 0, breaks = 0;
    // Declared after the counters and so destroyed before them: the handlers that write to the
    // counters are gone first.
    Engine::Subscription levelFx, breakFx;
};

TEST_F(CarScreenTest, LevelUpSpendsThePriceAndTheLevelArrivesBeforeTheReply)
{
    const auto car = Cars().CurSelectCharacter();
    const int32_t level = car->CurLevel();
    const auto price = car->UpGradeCurrencyNeed();
    ASSERT_TRUE(price);
    // The exact price plus 5 leaves 5 gold after one level-up. That remainder proves the amount
    // charged and is too little for the second press below.
    server->GetPlayer()->SetGold(price->GetPrice() + 5);
    Sync();
    // The car's model has its own trigger besides the page's, so the two are counted apart and
    // each must fire once.
    int carFx = 0;
    auto fx = car->LevelUpFxTrigger()->SetEvent.Subscribe([&] { ++carFx; });
    // Starts at -1, which is no level, so the check below also fails if the reply never arrives.
    int32_t levelAtReply = -1;
    auto reply = ClientService::Instance().ReplyUpgradeItemLevelEvent.Subscribe(
        [&](InventoryResult, ItemType, const std::string&) { levelAtReply = car->CurLevel(); });

    Press("GarageMessageBox/UpLevelCurCarCommand");
    Settle();
    EXPECT_EQ(car->CurLevel(), level + 1);
    EXPECT_EQ(levelAtReply, level + 1) << "the push comes before the reply";
    EXPECT_EQ(PlayerCharacter::Instance().Gold(), 5);
    EXPECT_EQ(levelUps, 1);
    EXPECT_EQ(carFx, 1);

    // Short of gold: toast 840 and the free-gold box.
    Press("GarageMessageBox/UpLevelCurCarCommand");
    Settle();
    EXPECT_EQ(car->CurLevel(), level + 1);
    EXPECT_EQ(LastToast(), TextOf(TranslationID::Store_NotEnoughGold));
    EXPECT_EQ(OpenBox(), ScreenPanelsContainer::EnsureMessageBox);
    EXPECT_EQ(levelUps, 1);
}

TEST_F(CarScreenTest, AReplyForACarNoLongerShownFiresNothing)
{
    const auto car = Cars().CurSelectCharacter();
    server->GetPlayer()->SetGold(1'000'000);
    Sync();
    const int32_t level = car->CurLevel();
    // The player pages on when the level's push arrives, before the reply.
    const int32_t other = Cars().SelectedItemIndex() == 0 ? 1 : 0;
    // The handler runs for whichever property of the car's message changes, and one push may
    // change several. The flag lets the first change page away and ignores the rest.
    bool moved = false;
    Corvane::DataBinding::PropertyChangedHandler onPush(
        [&](Corvane::DataBinding::INotifyPropertyChanged*, Corvane::DataBinding::PropertyName) {
            if (moved) return;
            moved = true;
            Cars().ChooseShowCharacter(other);
        });
    car->NestCharacterItemMsg()->AddPropertyChanged(onPush);
    Press("GarageMessageBox/UpLevelCurCarCommand");
    Settle();
    // The handler captures locals of this test, so it is removed while they still exist. It is a
    // named object because removal needs the same one that was added.
    car->NestCharacterItemMsg()->RemovePropertyChanged(onPush);
    EXPECT_TRUE(moved);
    EXPECT_EQ(car->CurLevel(), level + 1) << "the push still raises it";
    // The reply still arrives, but its car is no longer the selected one, so the page's effect
    // stays silent although the level went up.
    EXPECT_EQ(levelUps, 0);

    // A reply naming no car, and a selection outside the list, change nothing and send nothing.
    ClientService::Instance().ReplyUpgradeItemLevelEvent.Raise(InventoryResult::Success, ItemType::Character,
                                                               "NoSuchCar");
    ClientService::Instance().ReplyBreakThroughCharacterCarEvent.Raise(InventoryResult::Success, "NoSuchCar");
    EXPECT_EQ(levelUps, 0);
    EXPECT_EQ(breaks, 0);
    // An index past the end of the list leaves no car selected instead of keeping the last one,
    // which puts the commands below to work on an empty selection.
    Cars().ChooseShowCharacter(99);
    EXPECT_FALSE(Cars().CurSelectCharacter());
    EXPECT_FALSE(Cars().CurSelectIsOwnItem());
    const int64_t gold = PlayerCharacter::Instance().Gold();
    const auto selected = PlayerMirror().SelectedCharacter();
    // Executed on the view model rather than pressed by path, so the result does not depend on
    // which buttons the page shows without a car.
    Cars().UpLevelCurCarCommand()->Execute();
    Cars().EquipCurCarCommand()->Execute();
    Cars().BreakThroughCurCarCommand()->Execute();
    // Gives a request, had one been sent, the time to be answered before gold and selection are
    // compared with their earlier values.
    Settle();
    EXPECT_EQ(PlayerCharacter::Instance().Gold(), gold);
    EXPECT_EQ(PlayerMirror().SelectedCharacter(), selected);
    EXPECT_EQ(levelUps, 0);
}

TEST_F(CarScreenTest, UnlockWithFragmentsThenEquipByTheirButtons)
{
    const auto car = FirstLocked();
    ASSERT_TRUE(car);
    // Exactly the amount needed, so the fragment count must be 0 once the unlock has spent it.
    server->GetInventory()->FragmentItems().at(car->CharacterFragID())->SetAmount(car->UnlockFragNeed());
    Sync();
    ASSERT_TRUE(car->CanUnlock());
    const int32_t index = IndexOf(car->ItemID());
    Cars().ScrollSnap()->GoToScreen(index);
    // Scrolling takes a number of frames and the selection follows the page, so the test waits for
    // the index rather than reading it at once.
    ASSERT_TRUE(StepUntil([&] { return Cars().SelectedItemIndex() == index; }, 120)) << "the page selects its car";
    Frames(2);
    std::string answer;
    auto reply = ClientService::Instance().ReplyBuyItemEvent.Subscribe(
        [&](InventoryResult r, ItemType, const std::string&) { answer = Engine::EnumToString(r); });
    // The page is named after its car.
    Press("GarageMessageBox/CarCarousel/Viewport/Pages/" + car->ItemID() + "/UnlockCarCommand");
    Settle();
    EXPECT_EQ(answer, "Success");
    EXPECT_TRUE(car->IsOwnItem());
    EXPECT_TRUE(Cars().CurSelectIsOwnItem());
    EXPECT_EQ(car->FragCount(), 0);

    // Equip acts on the selected car, which is still the one just unlocked, so no paging is needed
    // in between.
    Press("GarageMessageBox/EquipCurCarCommand");
    Settle();
    EXPECT_TRUE(car->Select());
    EXPECT_TRUE(Cars().CurSelectIsEquip());
    EXPECT_EQ(PlayerMirror().SelectedCharacter(), std::optional<std::string>(car->ItemID()));
}

TEST_F(CarScreenTest, TheDescriptionOpensAndClosesByItsButtonsAndTheArrowsFollowTheirFlags)
{
    const auto car = Cars().CurSelectCharacter();
    EXPECT_FALSE(Engine::UIDriver::Find("GarageMessageBox/CarDescription"));
    Press("GarageMessageBox/OpenCarDescCommand");
    Frames(2);
    EXPECT_TRUE(Cars().ShowCarDescription());
    ASSERT_TRUE(Engine::UIDriver::Find("GarageMessageBox/CarDescription"));
    EXPECT_EQ(TextAt("GarageMessageBox/CarDescription/BattlePoint"), car->BattlePointToNextLevelString());
    EXPECT_EQ(TextAt("GarageMessageBox/CarDescription/Atk"), car->AtkToNextLevelString());
    // A second tap, on the panel's own button, closes it again.
    Press("GarageMessageBox/CarDescription/OpenCarDescCommand");
    Frames(2);
    EXPECT_FALSE(Cars().ShowCarDescription());
    EXPECT_FALSE(Engine::UIDriver::Find("GarageMessageBox/CarDescription"));

    // The arrows show what the flags say, as set on entering the garage.
    struct Arrow {
        const char* path;
        bool shown;
    };
    // The expected value is the flag itself, so this loop proves that widget and flag agree,
    // whichever way the flag is set. The check after it pins the right arrow's flag to true.
    for (const Arrow& a : {Arrow{"GarageMessageBox/LeftSwitch", Cars().IsShowLeftSwitch()},
                           Arrow{"GarageMessageBox/RightSwitch", Cars().IsShowRightSwitch()}})
        EXPECT_EQ(static_cast<bool>(Engine::UIDriver::Find(a.path)), a.shown) << a.path;
    EXPECT_TRUE(Cars().IsShowRightSwitch()) << "the car in use is not the last";
}

TEST_F(CarScreenTest, BreakThroughAtTheCapFromItsBox)
{
    const auto car = Cars().CurSelectCharacter();
    // Break-through is offered at the level cap, so the server's entry is raised to it, and
    // fragments and gold are supplied before a single Sync().
    Entry(car->ItemID()).SetLevel(car->BreakMaxLevel());
    server->GetInventory()->FragmentItems().at(car->CharacterFragID())->SetAmount(car->BreakThroughFragNeed() + 1);
    server->GetPlayer()->SetGold(1'000'000);
    Sync();
    ASSERT_TRUE(Cars().CanBreakThrough());
    // Kept beforehand because a break-through raises BreakMaxLevel(), and the old value is needed
    // for the comparison.
    const int32_t cap = car->BreakMaxLevel();
    Press("GarageMessageBox/OpenBreakThroughCommand");
    Frames(2);
    ASSERT_EQ(OpenBox(), ScreenPanelsContainer::BreakThroughMessageBox);
    Press("BreakThroughMessageBox/BreakThroughCurCarCommand");
    Settle();
    EXPECT_EQ(car->CurBreakThroughTime(), 1);
    EXPECT_GT(car->BreakMaxLevel(), cap);
    EXPECT_EQ(breaks, 1);
    EXPECT_EQ(car->CharacterStarItemModels()->size(), 1u);
    // The box stays open after a successful break-through and has to be closed by its own button.
    Press("BreakThroughMessageBox/CloseBreakThroughCommand");
    Frames(2);
    EXPECT_EQ(OpenBox(), "");
}

TEST_F(CarScreenTest, TheCarouselPagesToANewCarAndBackAndADragSelects)
{
    ASSERT_TRUE(Cars().ScrollSnap());
    auto& snap = *Cars().ScrollSnap();
    const int32_t inUse = Cars().SelectedItemIndex();
    // The target below is page 0 or page 1, whichever is not in use, so two pages must exist.
    ASSERT_GE(snap.pageCount(), 2);
    // Entering after an unlock pages to the new car after 5 frames.
    const auto target = (*Cars().CharacterItemList())[static_cast<size_t>(inUse == 0 ? 1 : 0)];
    Screens()->PushState(ScreenPanelsContainer::HomeMessageBox);
    Frames(3);
    // Set after the home screen is pushed, since leaving the garage clears the id, and before the
    // garage is pushed, since entering reads it.
    Cars().NewUnlockCarID = target->ItemID();
    Screens()->PushState(ScreenPanelsContainer::GarageMessageBox);
    Frames(3);
    EXPECT_EQ(Cars().SelectedItemIndex(), inUse) << "not before the 5 frames";
    ASSERT_TRUE(StepUntil([&] { return Cars().SelectedItemIndex() == IndexOf(target->ItemID()); }, 120))
        << "page " << snap.CurrentPage() << " selected " << Cars().SelectedItemIndex() << " state "
        << (Screens()->CurrentState() ? Screens()->CurrentState()->name : std::string("none"));
    EXPECT_TRUE(target->Choose());

    // Leaving pages back to the car in use.
    Screens()->PushState(ScreenPanelsContainer::HomeMessageBox);
    // Checked without stepping a frame, so the id must be cleared by the state change itself and
    // not by the paging that follows.
    EXPECT_TRUE(Cars().NewUnlockCarID.empty());
    ASSERT_TRUE(StepUntil([&] { return Cars().SelectedItemIndex() == inUse; }, 120));

    // A page that comes to rest selects its car.
    Screens()->PushState(ScreenPanelsContainer::GarageMessageBox);
    // Ten frames outlast the 5-frame delay on entry, so paging started by entering does not mix
    // with the scroll below.
    Frames(10);
    snap.GoToScreen(IndexOf(target->ItemID()));
    ASSERT_TRUE(StepUntil([&] { return Cars().SelectedItemIndex() == IndexOf(target->ItemID()); }, 120));
}

TEST_F(CarScreenTest, AWeaponUpgradeShortOfGoldOffersGoldHereToo)
{
    // The reply is raised on the client alone, with no request before it. It names a weapon while
    // the car page is open, so the offer must not depend on the item being a car.
    ClientService::Instance().ReplyUpgradeItemLevelEvent.Raise(InventoryResult::NotEnoughGold, ItemType::Weapon,
                                                               "C1_Master");
    Frames(2);
    EXPECT_EQ(LastToast(), TextOf(TranslationID::Store_NotEnoughGold));
    EXPECT_EQ(OpenBox(), ScreenPanelsContainer::EnsureMessageBox);
}

} // namespace
