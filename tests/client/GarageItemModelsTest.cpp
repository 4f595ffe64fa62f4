// The wingman, research box and decoration item models against the real mirrors: derived values,
// what a push re-announces, and the red dots.
#include <gtest/gtest.h>

#include "client/models/CharacterItemModel.h"
#include "client/models/DecorateItemModel.h"
#include "client/models/ResearchItemModels.h"
#include "client/models/WingmanItemModel.h"
#include "databinding/AnimatorTrigger.h"
#include "gamedata/model/InventoryMessage.h"
#include "gamedata/model/ItemMessages.h"
#include "gamedata/tables/CharacterDataContainer.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/tables/WingmanContainer.h"
#include "tests/client/MirrorTestSupport.h"

namespace {

using namespace Corvane::Zandrel;
using MirrorTest::PropertyLog;
using Strings = std::vector<std::string>;

// Checks the garage's item models by editing the server-side inventory document, syncing it, and
// reading what the client models then report. The helpers do the edit and the sync together, so a
// call to one of them is a complete push. PushAll has to come first, because the models and the
// helpers look up entries that exist only once the mirrors are filled. PropertyLog records the
// announced property names in order, and Take hands them over and empties the log, which lets a
// test compare one push at a time.
class GarageItemModelsTest : public MirrorTest::MirrorTest {
protected:
    // Without attach the model has just its table rows and no inventory entry. With attach the
    // entry must already be in the mirror, since the result of Find is dereferenced unchecked.
    std::shared_ptr<WingmanItemModel> Make(const std::string& id, bool attach)
    {
        auto model = std::make_shared<WingmanItemModel>(Data().GetWingmanData(id), Data().GetWingmanUpgradeData(id));
        if (attach) model->SetMessage(*Bag().InventoryMsg()->WingmanItems().Find(id));
        return model;
    }
    void SetFragments(const std::string& fragment, int64_t amount)
    {
        InventoryDoc().FragmentItems().at(fragment)->SetAmount(amount);
        server->SyncInventory();
    }
    // Lock status and level go out in one sync, so a model sees both change together.
    void SetWingman(const std::string& id, ItemLockStatus lock, int32_t level)
    {
        InventoryDoc().WingmanItems().at(id)->SetLockStatus(lock);
        InventoryDoc().WingmanItems().at(id)->SetLevel(level);
        server->SyncInventory();
    }
};

TEST_F(GarageItemModelsTest, WingmanValuesFollowItsEntryAndFragments)
{
    PushAll();
    // W1: unlock 5, level costs 3,5,7.., attack 30 + 12 per level, max level 10.
    struct Case {
        const char* name;
        bool attach;
        ItemLockStatus lock;
        int32_t level;
        int64_t fragments;
        bool canUnlock, canUpgrade, maxLevel;
        int32_t attack, nextAttack, bandIndex;
    };
    // Attack is 30 + 12 * (level - 1): level 5 gives 78 and level 10 gives 138. The upgrade from
    // level 1 costs 3 and each further level 2 more, so level 6 asks for 13 and 12 fragments fall
    // short. A locked wingman with 4 fragments can therefore upgrade (4 >= 3) but not unlock (4 <
    // 5).
    const Case cases[] = {
        {"no entry: initial level, locked", false, ItemLockStatus::Unlock, 7, 5, true, true, false, 30, 42, 0},
        {"locked, too few to unlock", true, ItemLockStatus::Lock, 1, 4, false, true, false, 30, 42, 0},
        {"unlocked never unlocks again", true, ItemLockStatus::Unlock, 5, 99, false, true, false, 78, 90, 0},
        {"level 6 is the second band", true, ItemLockStatus::Unlock, 6, 12, false, false, false, 90, 102, 1},
        {"max level: no upgrade, no change", true, ItemLockStatus::Unlock, 10, 999, false, false, true, 138, 138, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both pushes come before the model is built, so this test covers the values read at
        // creation; live updates are the next test's subject.
        SetWingman("W1", c.lock, c.level);
        SetFragments("W1_Fragment", c.fragments);
        const auto model = Make("W1", c.attach);
        // The unattached case pushes level 7 and Unlock on purpose: the model must still show
        // level 1 and Lock, though it does count the pushed fragments.
        const int32_t level = c.attach ? c.level : 1;
        EXPECT_EQ(model->Level(), level);
        EXPECT_EQ(model->IsUnlock(), c.attach && c.lock == ItemLockStatus::Unlock);
        EXPECT_EQ(model->LockStatus(), c.attach ? c.lock : ItemLockStatus::Lock);
        EXPECT_EQ(model->CanUnlock(), c.canUnlock);
        EXPECT_EQ(model->CanUpgrade(), c.canUpgrade);
        EXPECT_EQ(model->IsMaxLevel(), c.maxLevel);
        EXPECT_EQ(model->CurrentAttack(), c.attack);
        EXPECT_EQ(model->NextAttack(), c.nextAttack);
        EXPECT_EQ(model->LevelUpIndex(), c.bandIndex);
        EXPECT_EQ(model->LevelString(), "Lv" + std::to_string(level));
        // The ratio is not clamped: 99 fragments against 5 give 19.8 and the text "99/5".
        EXPECT_FLOAT_EQ(model->UnlockProgress(), static_cast<float>(c.fragments) / 5.0f);
        EXPECT_EQ(model->UnlockProgressString(), std::to_string(c.fragments) + "/5");
        EXPECT_EQ(model->CountProcess(), c.fragments - 1);
    }
}

TEST_F(GarageItemModelsTest, AFragmentChangeReannouncesOnlyTheProgressAndTheFlags)
{
    PushAll();
    const auto model = Make("W1", true);
    PropertyLog log;
    log.Watch(*model, "");
    SetFragments("W1_Fragment", 7);
    // The list is exact and ordered. Level and attack are absent because fragments do not affect
    // them.
    EXPECT_EQ(log.Take(), (Strings{"UnlockProgress", "UnlockProgressString", "UpgradeProgress",
                                   "UpgradeProgressString", "CanUnlock", "CanUpgrade"}));
    // Attaching the same entry a second time must not add a second subscription, or the next
    // fragment push would announce twelve names where six are expected.
    model->SetMessage(*Bag().InventoryMsg()->WingmanItems().Find("W1"));
    log.Take();
    SetFragments("W1_Fragment", 8);
    EXPECT_EQ(log.Take().size(), 6u) << "attaching again follows the fragments once";
    SetWingman("W1", ItemLockStatus::Unlock, 2);
    EXPECT_EQ(model->Level(), 2) << "the entry is read live";
}

TEST_F(GarageItemModelsTest, DescriptionTriggersFireOnlyOnAChange)
{
    PushAll();
    const auto model = Make("W1", true);
    int opened = 0, closed = 0;
    const auto o = model->DescDetailOpenTrigger()->SetEvent.Subscribe([&] { ++opened; });
    const auto c = model->DescDetailCloseTrigger()->SetEvent.Subscribe([&] { ++closed; });
    model->SetDescDetailOpening(true);
    // A repeated value is no change, so this call must not fire the open trigger again.
    model->SetDescDetailOpening(true);
    model->SetDescDetailOpening(false);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 1);
}

TEST_F(GarageItemModelsTest, ResearchBoxesReadTheirBuildingAndConfiguration)
{
    PushAll();
    UAVGachaboxConfig uav;
    uav.Type = GachaboxType::UAVResearchA;
    uav.Payment.Currency = CurrencyType::Gold;
    uav.Payment.Price = 3000;
    uav.NeedHomeUAVLevel = 1;
    const UAVResearchItemModel wingBox(std::make_shared<UAVGachaboxConfig>(uav));
    EXPECT_EQ(wingBox.BoxType(), GachaboxType::UAVResearchA);
    EXPECT_TRUE(wingBox.Unlock());
    EXPECT_EQ(wingBox.PayPrice(), 3000);
    EXPECT_FALSE(wingBox.PayFormatString().empty());

    CarGachaboxConfig car;
    car.Type = GachaboxType::CarResearchA;
    // Far above the garage's level, so the box stays locked although its configuration is
    // otherwise usable.
    car.NeedHomeGarageLevel = 99;
    const CarResearchItemModel carBox(std::make_shared<CarGachaboxConfig>(car));
    EXPECT_FALSE(carBox.Unlock()) << "the garage building is below the box's level";

    // With no configuration the getters fall back to fixed defaults instead of reading a missing
    // object.
    const CarResearchItemModel none;
    EXPECT_EQ(none.BoxType(), GachaboxType::None);
    EXPECT_EQ(none.PayType(), CurrencyType::Diamond);
    EXPECT_EQ(none.PayPrice(), 0);
    EXPECT_EQ(none.BoxName(), "");
}

TEST_F(GarageItemModelsTest, DecorationsAnnounceLockAndNewMarkAndTheColourTheirCarWears)
{
    PushAll();
    // The references are taken once and read again after later syncs, so a push has to update
    // these items in place and not replace them.
    auto& decal = *Bag().DecorateItemDic().at("D2"); // decal of C1 (owned)
    auto& other = *Bag().DecorateItemDic().at("D4"); // decal of C2 (not owned)
    PropertyLog log;
    log.Watch(decal, "");
    int unlocks = 0;
    const auto sub = decal.IsPlayUnlock()->SetEvent.Subscribe([&] { ++unlocks; });

    InventoryDoc().GetDecorateItem("D2")->SetLockStatus(ItemLockStatus::Unlock);
    server->SyncInventory();
    EXPECT_EQ(log.Take(), (Strings{"LockState", "IsOwnItem"}));
    EXPECT_EQ(unlocks, 1);
    EXPECT_TRUE(decal.IsOwnItem());

    // Both decals become new in one push, but the log watches just D2. A single "IsNewFlag" is
    // therefore expected, and D4's mark is read directly.
    InventoryDoc().GetDecorateItem("D2")->SetIsNew(true);
    InventoryDoc().GetDecorateItem("D4")->SetIsNew(true);
    server->SyncInventory();
    EXPECT_EQ(log.Take(), (Strings{"IsNewFlag"}));
    EXPECT_TRUE(other.IsNewFlag());

    // D1 is the colour its car wears, D12 is one that is not worn, and D9 belongs to no car, which
    // must give false and not fail.
    const auto& colour = *Bag().DecorateItemDic().at("D1");
    EXPECT_TRUE(colour.IsEquiped());
    EXPECT_FALSE(Bag().DecorateItemDic().at("D12")->IsEquiped());
    EXPECT_FALSE(Bag().DecorateItemDic().at("D9")->IsEquiped()) << "a colour of no car is worn by none";
    EXPECT_EQ(Bag().DecorateItemDic().at("D12")->UnlockType(), UnlockType::Currency);
    EXPECT_FALSE(Bag().DecorateItemDic().at("D12")->UnlockPaymentString().empty());
}

} // namespace
