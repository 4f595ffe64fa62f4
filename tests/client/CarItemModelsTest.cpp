// The car and weapon item models against the real mirrors: derived values, the break-through pips,
// what a push re-announces, and rows missing from the tables.
#include <gtest/gtest.h>

#include <algorithm>

#include "client/models/ChangeableValueItemModel.h"
#include "client/models/CharacterItemModel.h"
#include "client/models/WeaponItemModel.h"
#include "databinding/AnimatorTrigger.h"
#include "databinding/RelayCommand.h"
#include "engine/Format.h"
#include "gamedata/model/InventoryMessage.h"
#include "gamedata/model/ItemMessages.h"
#include "gamedata/model/PlayerMessage.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/text/Localization.h"
#include "gamedata/text/TranslationID.h"
#include "tests/client/MirrorTestSupport.h"

namespace {

using namespace Corvane::Zandrel;
using MirrorTest::PropertyLog;
using Strings = std::vector<std::string>;

// The tests change the server's documents through CarEntry, SetFragments and SetGold, push them
// with a sync, and read the outcome from the client models in Bag(). A push updates a model in
// place, so tests keep a reference to one car across several syncs. Rules that depend on
// particular table rows use a row swapped in for that test.
class CarItemModelsTest : public MirrorTest::MirrorTest {
protected:
    CharacterItemModel& Car(const std::string& id) { return *Bag().CharacterItemDic().at(id); }
    CharacterItem& CarEntry(const std::string& id) { return *InventoryDoc().CharacterItems().at(id); }
    void SetFragments(const std::string& car, int64_t amount)
    {
        // Fragments are stored under the car's fragment ID, not its item ID, and at() adds
        // nothing, so the entry must already be there.
        InventoryDoc().FragmentItems().at(Car(car).CharacterFragID())->SetAmount(amount);
        server->SyncInventory();
    }
    void SetGold(int64_t gold)
    {
        PlayerDoc().SetGold(gold);
        server->SyncPlayer();
    }
    // Five break-throughs for C1, cap 9 + 5 per step.
    static void FiveSteps(CharacterBreakThroughData& row)
    {
        // Each list has six entries, indexed by the number of break-throughs done, 0 to 5. A count
        // of 3 reads level cap 24, attack 30 and life 300. The last fragment cost is 0, since
        // nothing follows the fifth step, and the last cap is 30 where steps of 5 would give 34.
        row.MaxBreakThroughTime = 5;
        row.CharacterBreakThroughCostFrags = {5, 6, 7, 8, 9, 0};
        row.CharacterBreakThroughLevels = {9, 14, 19, 24, 29, 30};
        row.CharacterBreakThroughAtks = {0, 10, 20, 30, 40, 50};
        row.CharacterBreakThroughLifes = {0, 100, 200, 300, 400, 500};
        row.CharacterBreakThroughOffLines = {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f};
        row.CharacterBreakThroughEnergy = {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f};
        row.CharacterBreakThroughPayments.resize(6);
        for (auto& p : row.CharacterBreakThroughPayments) p.Price = Corvane::BigNumber(100);
    }
};

TEST_F(CarItemModelsTest, PipsCapsAndNextValuesFollowTheBreakThroughCount)
{
    ::RuleTest::ScopedRow<std::string, CharacterBreakThroughData> steps(Data().characterBreakThroughDataDictionary,
                                                                        "C1", FiveSteps);
    Bag().CreateInstance();
    PushAll();
    struct Case {
        int32_t count, small, current, next;
    };
    // Small and current pips equal the count. The next list holds one more, 4 for a count of 3,
    // until the fifth step, where it stays at 5.
    for (const Case c : {Case{0, 0, 0, 1}, Case{3, 3, 3, 4}, Case{5, 5, 5, 5}}) {
        SCOPED_TRACE(c.count);
        CarEntry("C1").SetBreakThroughTime(c.count);
        server->SyncInventory();
        const auto& car = Car("C1");
        EXPECT_EQ(car.CharacterStarItemModels()->size(), static_cast<size_t>(c.small));
        EXPECT_EQ(car.CharacterBreakCurStarItemModels()->size(), static_cast<size_t>(c.current));
        EXPECT_EQ(car.CharacterStarBreakNextItemModels()->size(), static_cast<size_t>(c.next));
        // With a count of 0 the list is empty and small - 1 would turn into a huge size_t index.
        // Numbers start at 0, so the last of three pips is number 2.
        if (c.small > 0) {
            const auto& last = (*car.CharacterStarItemModels())[static_cast<size_t>(c.small - 1)];
            EXPECT_TRUE(last->Small());
            EXPECT_EQ(last->Number(), c.small - 1);
            EXPECT_EQ(last->OwnerCarID(), "C1");
        }
        // A count of 3 gives 9 + 15 = 24. For 5 the sum is 34 but the table's cap is 30, hence the
        // 4 taken off.
        EXPECT_EQ(car.BreakMaxLevel(), 9 + 5 * c.count - (c.count == 5 ? 4 : 0));
        EXPECT_EQ(car.BreakThroughAtk(), 10 * c.count);
        if (c.count == 5) {
            EXPECT_TRUE(car.IsMaxBreakThrough());
            EXPECT_EQ(car.NextBreakThroughAtk(), car.BreakThroughAtk()) << "at the maximum the next step is this one";
            EXPECT_EQ(car.NextBreakMaxLevel(), car.BreakMaxLevel());
            EXPECT_EQ(car.NextBreakBattlePoint(), car.BattlePoint());
        } else {
            EXPECT_EQ(car.NextBreakThroughAtk(), 10 * (c.count + 1));
            // Checks the direction only: a further step adds attack and life, and the battle point
            // is built from both.
            EXPECT_GT(car.NextBreakBattlePoint(), car.BattlePoint());
        }
    }

    // At the absolute cap the next-level values are the current ones.
    CarEntry("C1").SetLevel(Car("C1").MaxLevel());
    // C1 still has the five break-throughs of the loop's last case.
    server->SyncInventory();
    const auto& car = Car("C1");
    EXPECT_TRUE(car.IsMaxLevl());
    EXPECT_FALSE(car.CanUpgrade());
    EXPECT_EQ(car.NextLevelAtk(), car.LevelAtk());
    EXPECT_EQ(car.NextLevelLife(), car.LevelLife());
    EXPECT_EQ(car.NextLevelBattlePoint(), car.BattlePoint());
    EXPECT_FLOAT_EQ(car.NextLevelOffLine(), car.LevelOffLine());
}

// Worked through, 100 and 1000 give 10 * 7.94 / 1.5 = 52.95, cut to 52; 1 and 1 give 0.67, cut to
// 0; 9 and 1 give 3 / 1.5, exactly 2.
TEST_F(CarItemModelsTest, BattlePointsAndPercentages)
{
    // sqrt(a) * l^0.3 / 1.5, truncated toward zero.
    EXPECT_EQ(CharacterItemModel::BattlePointOf(100, 1000), 52);
    EXPECT_EQ(CharacterItemModel::BattlePointOf(0, 1000), 0);
    EXPECT_EQ(CharacterItemModel::BattlePointOf(1, 1), 0);
    EXPECT_EQ(CharacterItemModel::BattlePointOf(9, 1), 2);
    // The square root of a negative number is NaN, which has no integer value, so a negative
    // attack has to come out as 0.
    EXPECT_EQ(CharacterItemModel::BattlePointOf(-4, 10), 0);
    PushAll();
    const auto& car = Car("C1");
    // Level value and break-through bonus are added first and then rated as one sum, widened to 64
    // bits before the addition so that it cannot overflow 32.
    EXPECT_EQ(car.BattlePoint(), CharacterItemModel::BattlePointOf(int64_t{car.LevelAtk()} + car.BreakThroughAtk(),
                                                                   int64_t{car.LevelLife()} + car.BreakThroughLife()));
    // The percent text depends on the culture, so the culture is fixed before the comparison.
    Engine::Format::SetCurrentCulture("en-US");
    EXPECT_EQ(CharacterItemModel::Percent(0.25f), "25%");
    EXPECT_EQ(car.CurLevelFormat(), "Lv" + std::to_string(car.CurLevel()));
    EXPECT_EQ(car.LevelNameString(), car.CurLevelFormat() + car.Name());
}

TEST_F(CarItemModelsTest, UnlockAndBreakThroughNeedTheirFragments)
{
    PushAll();
    // A car the player does not own.
    const auto locked = std::find_if(Bag().CharacterItemList().begin(), Bag().CharacterItemList().end(),
                                     [](const auto& c) { return !c->IsOwnItem(); });
    ASSERT_NE(locked, Bag().CharacterItemList().end());
    auto& other = **locked;
    SetFragments(other.ItemID(), other.UnlockFragNeed() - 1);
    EXPECT_FALSE(other.CanUnlock());
    SetFragments(other.ItemID(), other.UnlockFragNeed());
    EXPECT_TRUE(other.CanUnlock()) << "exactly the cost unlocks";
    EXPECT_EQ(other.UnlockFragProgressString(),
              std::to_string(other.UnlockFragNeed()) + "/" + std::to_string(other.UnlockFragNeed()));

    // The owned car never can; its break-through wants strictly more than the cost.
    auto& car = Car("C1");
    ASSERT_TRUE(car.IsOwnItem());
    // Ample gold takes the price out of the question, so the checks up to SetGold(0) turn on level
    // and fragments alone.
    SetGold(1'000'000);
    // One level below the break-through cap the car upgrades; at exactly the cap it needs the
    // break-through instead.
    CarEntry("C1").SetLevel(car.BreakMaxLevel() - 1);
    server->SyncInventory();
    EXPECT_TRUE(car.CanUpgrade());
    EXPECT_FALSE(car.NeedBreakThrough());
    CarEntry("C1").SetLevel(car.BreakMaxLevel());
    server->SyncInventory();
    EXPECT_FALSE(car.CanUpgrade()) << "at exactly the cap";
    EXPECT_TRUE(car.NeedBreakThrough());
    SetFragments("C1", car.BreakThroughFragNeed());
    EXPECT_FALSE(car.CanUnlock());
    EXPECT_FALSE(car.CanBreakThrough()) << "fragments equal to the cost are not enough";
    SetFragments("C1", car.BreakThroughFragNeed() + 1);
    EXPECT_TRUE(car.CanBreakThrough());
    // Level and fragments still suffice here, so only the price can make this false.
    SetGold(0);
    EXPECT_FALSE(car.CanBreakThrough()) << "nor without the price";
}

TEST_F(CarItemModelsTest, UnlockCommandSelectsAndSendsOnlyWhenItCan)
{
    PushAll();
    const auto locked = std::find_if(Bag().CharacterItemList().begin(), Bag().CharacterItemList().end(),
                                     [](const auto& c) { return !c->IsOwnItem(); });
    ASSERT_NE(locked, Bag().CharacterItemList().end());
    auto& car = **locked;
    int selected = 0;
    car.SetSelectCommand(std::make_shared<Corvane::DataBinding::RelayCommand>([&] { ++selected; }));
    ASSERT_TRUE(car.UnlockCarCommand());
    SetFragments(car.ItemID(), 0);
    // Requests recorded during the set-up must not count.
    requests->calls.clear();
    car.UnlockCarCommand()->Execute();
    // The car is selected even when the fragments are short; the purchase request alone waits for
    // them.
    EXPECT_EQ(selected, 1);
    EXPECT_TRUE(requests->calls.empty());
    SetFragments(car.ItemID(), car.UnlockFragNeed());
    car.UnlockCarCommand()->Execute();
    EXPECT_EQ(selected, 2);
    ASSERT_EQ(requests->calls.size(), 1u);
    // rfind with position 0 matches only at the start, so the call has to begin with BuyItem; the
    // item ID may stand anywhere in it.
    EXPECT_EQ(requests->calls[0].rfind("BuyItem", 0), 0u) << requests->calls[0];
    EXPECT_NE(requests->calls[0].find(car.ItemID()), std::string::npos);
}

TEST_F(CarItemModelsTest, PushesAndTheLanguageReannounceWhatTheyChange)
{
    PushAll();
    auto& car = Car("C1");
    PropertyLog log;
    log.Watch(car, "");
    int unlockFx = 0;
    auto fx = car.UnlockFxTrigger()->SetEvent.Subscribe([&] { ++unlockFx; });

    // Take() returns the names logged since the previous Take(), so each push is judged alone. The
    // flag is flipped rather than set, so that the value really changes.
    CarEntry("C1").SetDispatch(!CarEntry("C1").Dispatch());
    server->SyncInventory();
    EXPECT_EQ(log.Take(), Strings{"Dispatch"});
    CarEntry("C1").SetColor(std::string("SomeColour"));
    server->SyncInventory();
    EXPECT_EQ(log.Take(), Strings{}) << "a colour change is not the model's";
    CarEntry("C1").SetLevel(CarEntry("C1").Level() + 1);
    server->SyncInventory();
    EXPECT_EQ(log.Take(), Strings{"*"});
    CarEntry("C1").SetLockStatus(ItemLockStatus::Lock);
    server->SyncInventory();
    EXPECT_EQ(log.Take(), Strings{"IsOwnItem"});
    EXPECT_EQ(unlockFx, 1);

    // No data changes here. Names and formatted texts depend on the language, so the model
    // announces everything.
    Localization::Instance().LanguageChanged.Raise();
    EXPECT_EQ(log.Take(), Strings{"*"});
}

TEST_F(CarItemModelsTest, ACarWithoutItsRowsReadsEmptyValues)
{
    auto record = std::make_shared<CharacterItemData>(*Data().GetCharacterItemData("C1"));
    // The copy keeps C1's other values under a new ID, so lookups in the tables by item ID find
    // nothing. The model is built directly, outside the bag, and gets its entry by hand.
    record->SetItemID("NoRows");
    record->UnlockCostFrag = 0;
    CharacterItemModel car(record);
    auto entry = std::make_shared<CharacterItem>();
    entry->SetItemID(std::string("NoRows"));
    entry->SetLockStatus(ItemLockStatus::Unlock);
    entry->SetLevel(3);
    car.SetCharacterItemModelMsg(entry);
    EXPECT_EQ(car.LevelAtk(), 0);
    EXPECT_EQ(car.BattlePoint(), 0);
    EXPECT_EQ(car.BreakMaxLevel(), 0);
    EXPECT_EQ(car.UpLevelConsumeFormat(), "");
    EXPECT_EQ(car.BreakThroughCurrencyNeedString(), "");
    EXPECT_FALSE(car.CanBreakThrough());
    // Nothing is needed, so a plain owned / needed would divide by zero. The progress counts as
    // full, 1, instead.
    EXPECT_FLOAT_EQ(car.UnlockFragProgress(), 1.0f);
    EXPECT_FLOAT_EQ(car.BreakThroughFragProgress(), 1.0f);
    EXPECT_FLOAT_EQ(car.CurLevelNextBreakProgress(), 1.0f);
}

TEST_F(CarItemModelsTest, WeaponsPriceLockAndRedDot)
{
    PushAll();
    Engine::Format::SetCurrentCulture("en-US");
    const auto lockTip =
        Localization::Instance().Get(static_cast<int32_t>(TranslationID::WeaponItem_LockTip)).value_or("");
    int checked = 0;
    for (const auto& [id, weapon] : Bag().WeaponItemDic()) {
        SCOPED_TRACE(id);
        const auto& car = weapon->RequireCharacterModel();
        if (!car) continue;
        if (!car->IsOwnItem()) {
            ++checked;
            EXPECT_EQ(weapon->UpgradePaymentFormat(), lockTip);
            EXPECT_FALSE(weapon->CanUpgrade());
            EXPECT_FALSE(weapon->IsCurHighLevelWeapon());
        }
    }
    // Guards against a loop that passes because it met no locked car.
    EXPECT_GT(checked, 0);

    // Only the last owned car of the list carries the red-dot weapons.
    std::shared_ptr<CharacterItemModel> lastOwned;
    // Each owned car overwrites the one before, so the last in list order remains.
    for (const auto& car : Bag().CharacterItemList())
        if (car->IsOwnItem()) lastOwned = car;
    ASSERT_TRUE(lastOwned);
    for (const auto& [id, weapon] : Bag().WeaponItemDic()) {
        if (weapon->RequireCharacterModel()) {
            EXPECT_EQ(weapon->IsCurHighLevelWeapon(), weapon->RequireCharacterModel() == lastOwned) << id;
        }
    }

    // At the maximum level the colour index stays at the last level and nothing more can be bought.
    auto& master = *Bag().WeaponItemDic().at(lastOwned->NestCharacterItemData()->MasterWeapon);
    SetGold(1'000'000'000);
    master.RefreshUpgradePaymentForamt();
    EXPECT_TRUE(master.CanUpgrade());
    InventoryDoc().WeaponItems().at(master.ItemID())->SetLevel(master.MaxLevel());
    server->SyncInventory();
    EXPECT_TRUE(master.IsMaxLevel());
    // LevelProgress counts from 0 and is held at the top: with a maximum of 10, level 10 gives 9,
    // and level 14, as set below, gives 9 as well.
    EXPECT_EQ(master.LevelProgress(), master.MaxLevel() - 1);
    EXPECT_FALSE(master.CanUpgrade());
    InventoryDoc().WeaponItems().at(master.ItemID())->SetLevel(master.MaxLevel() + 4);
    server->SyncInventory();
    EXPECT_EQ(master.LevelProgress(), master.MaxLevel() - 1);
}

TEST_F(CarItemModelsTest, ArmourWithoutTheFrontMarkUsesOneNameEverywhere)
{
    ::RuleTest::ScopedRow<std::string, WeaponItemUpgradeData> armour(
        Data().weaponUpgradeDataDictionary, "C1_Armor", [](WeaponItemUpgradeData& row) { row.AssetName = {"Plate"}; });
    Bag().CreateInstance();
    PushAll();
    const auto& part = *Bag().WeaponItemDic().at("C1_Armor");
    // The list has one name, so 1 and 7 lie past its end; the getters must fall back on the single
    // name instead of indexing with n.
    for (int32_t n : {0, 1, 7}) {
        EXPECT_EQ(part.GetAssetName(n), "Plate");
        EXPECT_EQ(part.GetArmorLeftAssetName(n), "Plate");
        EXPECT_EQ(part.GetArmorRightAssetName(n), "Plate");
    }
}

TEST(ChangeableValueItemModelTest, KeepsThePreviousValuesAndFires)
{
    ChangeableValueItemModel row;
    int fired = 0;
    auto sub = row.ChangeTrigger()->SetEvent.Subscribe([&] { ++fired; });
    // Each call moves the old end value to the start: after 1.5 and 2.25 the row runs from 1.5 to
    // 2.25. The abilities are value times factor, 15 and 22.5, the latter cut to 22.
    row.ChangeTo(1.5f, 10.0f);
    row.ChangeTo(2.25f, 10.0f);
    EXPECT_FLOAT_EQ(row.ChangeStartValue(), 1.5f);
    EXPECT_FLOAT_EQ(row.ChangeEndValue(), 2.25f);
    EXPECT_EQ(row.AbilityStartValue(), 15);
    EXPECT_EQ(row.AbilityValue(), 22) << "truncated toward zero";
    // Rounding down would give -1; truncation gives 0.
    row.ChangeTo(-0.99f, 1.0f);
    EXPECT_EQ(row.AbilityValue(), 0);
    EXPECT_EQ(fired, 3);
}

} // namespace
