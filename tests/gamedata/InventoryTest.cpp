/*
 * Exercises the player's inventory document and the client mirror that follows it. Entries are
 * changed through the inventory's dictionaries, a push writes the differences since the previous
 * push, and the mirror applies them and announces what changed. Since a push holds only
 * differences, a mirror has to receive them all from the first one on. Further tests cover the
 * methods that grant items, the building lookup by type, and what remains intact when a push
 * fails.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/net/NetOutgoingMessage.h"
#include "gamedata/model/Inventory.h"
#include "tests/gamedata/DocumentTestSupport.h"
#include "tests/gamedata/MessageTestSupport.h"

using namespace Corvane::Zandrel;
using DocumentTest::ChangeLog;
using DocumentTest::Filled;
using DocumentTest::Json;
using DocumentTest::Push;

namespace {

// Announcements are compared without regard to their order. Sorting keeps repeated lines, so a
// change announced twice still fails the comparison.
std::vector<std::string> Sorted(std::vector<std::string> lines)
{
    std::sort(lines.begin(), lines.end());
    return lines;
}

// A stand-alone powerup record with a starting level, which AddPowerupItem gives to an entry it
// creates: a record with level 3 yields an item at level 3.
struct PowerupRecord : ItemReferenceData {
    PowerupRecord(std::string id, int32_t level)
        : ItemReferenceData(ItemType::PowerupItem, std::move(id)), InitItemLevel(level)
    {
    }
    int32_t InitItemLevel;
};

struct CarRecord : ItemReferenceData {
    explicit CarRecord(std::string id) : ItemReferenceData(ItemType::Character, std::move(id)) {}
    // AddCharacter uses this as the level of a newly created car; a car already owned keeps its
    // level.
    int32_t InitLevel = 1;
};

} // namespace

// The server document goes through adds, removes, replaced entries and field changes; after every push
// the client mirror equals the source and its dictionaries announced each change exactly once.
TEST(InventoryTest, MirrorFollowsAdditionsRemovalsReplacementsAndFieldChanges)
{
    Inventory inventory;
    ChangeLog log;
    InventoryMessage mirror;
    // Watching starts before the first push, so the initial additions are recorded too.
    DocumentTest::WatchSections(log, mirror);

    // 1: entries in every dictionary, a valuable item keyed by a large instance id.
    inventory.CharacterItems()["car_b"] = Filled<CharacterItem>(1);
    inventory.CharacterItems()["car_a"] = Filled<CharacterItem>(2);
    inventory.WeaponItems()["gun"] = Filled<WeaponItem>(3);
    inventory.DecorateItems()["paint"] = Filled<DecorateItem>(4);
    inventory.PowerupItemDataDic()["magnet"] = Filled<PowerupItem>(5);
    inventory.WingmanItems()["wing"] = Filled<WingmanMessage>(6);
    inventory.FragmentItems()["frag"] = Filled<FragmentItem>(7);
    // The key needs more than 32 bits. It must be announced as 78187493520; cut to 32 bits it
    // would read 878082192.
    inventory.ValuableItems()[0x1234567890LL] = Filled<ValuableItem>(8);
    inventory.HomeBuildItems()["hq"] = Filled<HomeBuildMessage>(9);
    inventory.HomeMarketItems()["market"] = Filled<HomeMarketMessage>(10);
    inventory.HomeWorkshopItems()["workshop"] = Filled<HomeWorkshopMessage>(11);
    Push(inventory, mirror);
    EXPECT_EQ(Json(mirror), Json(inventory.Message()));
    EXPECT_EQ(Sorted(log.Take()),
              Sorted({"CharacterItems Add car_a", "CharacterItems Add car_b", "WeaponItems Add gun",
                      "DecorateItems Add paint", "PowerupItemDataDic Add magnet", "WingmanItems Add wing",
                      "FragmentItems Add frag", "ValuableItems Add 78187493520", "HomeBuildItems Add hq",
                      "HomeMarketItems Add market", "HomeWorkshopItems Add workshop"}));
    // The mirror's present gun is remembered so that step 2 can tell a replaced object from one
    // updated in place.
    const auto mirroredGun = mirror.WeaponItems().At("gun");

    // 2: a removal, a replaced instance, field changes (one of them to the value it had), an addition.
    inventory.CharacterItems().erase("car_b");
    // The key stays but the instance differs, so this counts as a removal followed by an addition
    // and not as field changes.
    inventory.WeaponItems()["gun"] = Filled<WeaponItem>(30);
    // Nine billion does not fit in 32 bits, so the amount has to travel as a 64-bit value.
    inventory.FragmentItems()["frag"]->SetAmount(9'000'000'000LL);
    inventory.DecorateItems()["paint"]->SetLockStatus(ItemLockStatus::Unlock);
    // Writing the value a field already has must not mark it, which is why no IsNew line is
    // expected below.
    inventory.DecorateItems()["paint"]->SetIsNew(inventory.DecorateItems()["paint"]->IsNew());
    auto orders = std::make_shared<HomeMarketMessage::HomeMarketOrdersMessage>();
    orders->orderValidFlag = 5;
    orders->orders = {"gem", "coin"};
    // A new order record is announced as one change of HomeMarketOrders, however many orders it
    // lists.
    inventory.HomeMarketItems()["market"]->SetHomeMarketOrders(orders);
    // Instance ids are signed, so a negative key must survive the trip as well.
    inventory.ValuableItems()[-7] = Filled<ValuableItem>(12);
    Push(inventory, mirror);
    EXPECT_EQ(Json(mirror), Json(inventory.Message()));
    EXPECT_EQ(Sorted(log.Take()),
              Sorted({"CharacterItems Remove car_b", "WeaponItems Remove gun", "WeaponItems Add gun",
                      "FragmentItems[frag].Amount", "DecorateItems[paint].LockStatus", "ValuableItems Add -7",
                      "HomeMarketItems[market].HomeMarketOrders"}));
    EXPECT_NE(mirror.WeaponItems().At("gun"), mirroredGun);
    EXPECT_EQ(mirror.HomeMarketItems().At("market")->HomeMarketOrders()->orders, orders->orders);

    // 3: a whole dictionary replaced through the document's setter, entries shared with the old one.
    MessageDictionary<std::string, CharacterItem> cars{{"car_a", inventory.CharacterItems()["car_a"]},
                                                       {"car_c", Filled<CharacterItem>(13)}};
    // After step 2 the only car left is car_a, and the new dictionary holds that same object.
    // Entries are compared by instance, so car_a causes no announcement and car_c is the single
    // addition.
    inventory.SetCharacterItems(cars);
    Push(inventory, mirror);
    EXPECT_EQ(Json(mirror), Json(inventory.Message()));
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"CharacterItems Add car_c"}));

    // 4: nothing changed: nothing announced, ten empty deltas.
    const auto bytes = Push(inventory, mirror);
    EXPECT_TRUE(log.Take().empty());
    // An unchanged dictionary still takes six zero bytes, so ten of them make a push of 60 bytes.
    // Adding a dictionary to the document changes this number.
    EXPECT_EQ(bytes, std::vector<uint8_t>(10 * 6, 0));
}

TEST(InventoryTest, ReplacingADictionaryMarksTheDocumentOnlyWhenItDiffers)
{
    Inventory inventory;
    // A new document may start with bits set, so they are cleared to make the later values exact.
    inventory.SetDirtyFlags(0);
    inventory.WeaponItems()["gun"] = Filled<WeaponItem>(1);
    // An entry changed this way is still sent: the first test edits its dictionaries in place and
    // the push carries the edits. The document's bit is therefore no sign of whether there is
    // anything to send.
    EXPECT_EQ(inventory.DirtyFlags(), 0); // changed in place: the document's bit is not touched

    inventory.SetWeaponItems(inventory.WeaponItems()); // the same entries
    EXPECT_EQ(inventory.DirtyFlags(), 0);

    inventory.SetWeaponItems({{"gun", Filled<WeaponItem>(1)}}); // the same key, another instance
    // Equal contents are not enough, because entries are compared by instance.
    EXPECT_EQ(inventory.DirtyFlags(), 1 << 1);
    inventory.SetHomeWorkshopItems({{"ws", Filled<HomeWorkshopMessage>(2)}});
    // Bits add up until they are cleared: 2 for the weapons and 512 for the workshops.
    EXPECT_EQ(inventory.DirtyFlags(), (1 << 1) | (1 << 9));
}

TEST(InventoryTest, AddPowerupItemCreatesThenCounts)
{
    Inventory inventory;
    inventory.AddPowerupItem(PowerupRecord("magnet", 3));
    auto item = inventory.GetPowerupItem("magnet");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->ItemID(), "magnet");
    EXPECT_EQ(item->Count(), 1);
    EXPECT_EQ(item->Level(), 3);
    EXPECT_TRUE(item->IsNew());
    EXPECT_TRUE(item->IsUnlock());

    // The level is moved away from the record's 3, so that a second grant which reset it would be
    // noticed.
    item->SetLevel(5);
    inventory.AddPowerupItem(PowerupRecord("magnet", 3));
    // The second grant must count up on the same object, because code holding the item would
    // otherwise keep a stale copy.
    EXPECT_EQ(inventory.GetPowerupItem("magnet"), item);
    EXPECT_EQ(item->Count(), 2);
    EXPECT_EQ(item->Level(), 5);
}

// A granted car or decoration the inventory has no entry for is created unlocked instead of vanishing.
TEST(InventoryTest, AddCharacterAndAddDecorateCreateMissingEntriesUnlocked)
{
    Inventory inventory;
    auto car = inventory.AddCharacter(CarRecord("car_new"));
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(inventory.GetCharacterItem("car_new"), car);
    EXPECT_EQ(car->ItemID(), "car_new");
    EXPECT_EQ(car->LockStatus(), ItemLockStatus::Unlock);
    EXPECT_EQ(car->Level(), 1);

    // The owned car is given level 7 while its record says 1. Granting it again unlocks it and
    // returns the same object, but must not take the level back to 1.
    auto owned = std::make_shared<CharacterItem>();
    owned->SetItemID(std::string("car_old"));
    owned->SetLevel(7);
    inventory.CharacterItems()["car_old"] = owned;
    EXPECT_EQ(inventory.AddCharacter(CarRecord("car_old")), owned);
    EXPECT_EQ(owned->LockStatus(), ItemLockStatus::Unlock);
    EXPECT_EQ(owned->Level(), 7);

    // No starting level is involved for a decoration, so the plain reference record is enough.
    auto paint = inventory.AddDecorate(ItemReferenceData(ItemType::Decorate, "paint"));
    EXPECT_EQ(inventory.GetDecorateItem("paint"), paint);
    EXPECT_EQ(paint->LockStatus(), ItemLockStatus::Unlock);
    EXPECT_TRUE(paint->IsNew());
}

TEST(InventoryTest, AddFragmentItemAccumulates)
{
    Inventory inventory;
    const ItemReferenceData frag(ItemType::Fragment, "frag");
    auto first = inventory.AddFragmentItem(frag, 4);
    EXPECT_EQ(first->Amount(), 4);
    // The grant adds to the entry already there: 4 and then 6 make 10 on one object.
    EXPECT_EQ(inventory.AddFragmentItem(frag, 6), first);
    EXPECT_EQ(first->Amount(), 10);
}

TEST(InventoryTest, HomeBuildLookupUsesTheDictionaryOfTheBuildType)
{
    Inventory inventory;
    inventory.HomeBuildItems()["b"] = Filled<HomeBuildMessage>(1);
    inventory.HomeMarketItems()["m"] = Filled<HomeMarketMessage>(2);
    inventory.HomeWorkshopItems()["w"] = Filled<HomeWorkshopMessage>(3);

    // The build type alone picks the dictionary. "b" exists among the general buildings, but a
    // lookup as Market or Workshop does not go on to search there and gives null.
    EXPECT_EQ(inventory.GetHomeBuildMessage(HomeBuildType::Market, "b"), nullptr);
    EXPECT_EQ(inventory.GetHomeBuildMessage(HomeBuildType::Workshop, "b"), nullptr);
    EXPECT_EQ(inventory.GetHomeBuildMessage(HomeBuildType::Market, "m"),
              std::static_pointer_cast<IHomeBuildMessage>(inventory.HomeMarketItems()["m"]));
    EXPECT_EQ(inventory.GetHomeBuildMessage(HomeBuildType::Workshop, "w"),
              std::static_pointer_cast<IHomeBuildMessage>(inventory.HomeWorkshopItems()["w"]));
    EXPECT_EQ(inventory.GetHomeBuildMessage(HomeBuildType::Headquarters, "b"),
              std::static_pointer_cast<IHomeBuildMessage>(inventory.HomeBuildItems()["b"]));
    EXPECT_EQ(inventory.GetHomeBuildMessage(HomeBuildType::Headquarters, "m"), nullptr);
}

// A push that fails part-way (a market order record too large to send) leaves the buffer, the
// snapshots and every dirty bit as they were, so the next push still carries the earlier changes.
TEST(InventoryTest, FailedPushLosesNothing)
{
    Inventory inventory;
    InventoryMessage mirror;
    inventory.CharacterItems()["car"] = Filled<CharacterItem>(1);
    inventory.HomeMarketItems()["market"] = Filled<HomeMarketMessage>(2);
    // This first push brings the mirror level and clears the dirty bits, so that the later check
    // sees only the new change.
    Push(inventory, mirror);

    inventory.CharacterItems()["car"]->SetLevel(99);
    inventory.WeaponItems()["gun"] = Filled<WeaponItem>(3);
    auto huge = std::make_shared<HomeMarketMessage::HomeMarketOrdersMessage>();
    // 2000 orders of 40 characters make 80,000 bytes of text alone, more than the 65,535 a 16-bit
    // record length can express.
    huge->orders.assign(2000, std::string(40, 'x'));
    inventory.HomeMarketItems()["market"]->SetHomeMarketOrders(huge);

    Engine::NetOutgoingMessage buffer;
    // EXPECT_THROW looks only at the exception's type. The inner try checks the message and throws
    // again so that the outer check still sees it.
    EXPECT_THROW(
        {
            try {
                inventory.Message().Serialize(buffer);
            } catch (const std::invalid_argument& e) {
                EXPECT_STREQ(e.what(), "Object exceed max size");
                throw;
            }
        },
        std::invalid_argument);
    EXPECT_EQ(buffer.LengthBits(), 0u);
    // Bit 5 is the car's level. Had the failed attempt cleared it, the value 99 would not reach
    // the mirror in the next push.
    EXPECT_EQ(inventory.CharacterItems()["car"]->DirtyFlags(), 1 << 5);

    // The oversized record is replaced by an empty one, without which this push would fail in the
    // same way.
    inventory.HomeMarketItems()["market"]->SetHomeMarketOrders(
        std::make_shared<HomeMarketMessage::HomeMarketOrdersMessage>());
    Push(inventory, mirror);
    EXPECT_EQ(Json(mirror), Json(inventory.Message()));
    EXPECT_EQ(mirror.CharacterItems().At("car")->Level(), 99);
}

TEST(InventoryTest, UpdateForAnEntryTheMirrorDoesNotHoldFails)
{
    Inventory inventory;
    inventory.WeaponItems()["gun"] = Filled<WeaponItem>(1);
    // The returned buffer is dropped on purpose. Making it already records the gun as sent, so the
    // next buffer holds just an update to it and not the whole entry.
    inventory.GetMessageBuffer(); // sent to some other mirror
    inventory.WeaponItems()["gun"]->SetLevel(2);

    InventoryMessage late;
    auto buffer = inventory.GetMessageBuffer();
    auto reader = MessageTest::Reader(*buffer);
    // A plain try block gives access to the message text. FAIL() returns from the test without
    // throwing, so the handler below does not swallow it.
    try {
        late.Deserialize(reader);
        FAIL() << "expected an error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Invalid key gun");
    }
}
