/*
 * Checks item messages through their dirty flags, masked storage and wire bytes. A setter marks
 * its property's bit when the value changes, SetDirtyFlags(0) clears the all-ones state of a fresh
 * message, and Serialize writes the flag word followed by the marked values.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/NetBuffer.h"
#include "gamedata/model/ItemMessages.h"
#include "tests/gamedata/MessageTestSupport.h"

using namespace Corvane::Zandrel;

TEST(ItemMessagesTest, FragmentAmountIsMaskedAndTakesANewKeyWhenSetToTheSameNumber)
{
    FragmentItem f;
    f.SetAmount(42);
    f.SetDirtyFlags(0);
    const auto& stored = std::get<1>(FragmentItem::ZandrelFields()).StorageOf(f);

    // The same number marks nothing, but is masked afresh (a key may repeat by chance, three in a row
    // practically never).
    bool remasked = false;
    for (int i = 0; i < 3 && !remasked; ++i) {
        const auto raw = stored.RawValue();
        const auto key = stored.Key();
        f.SetAmount(42);
        remasked = stored.RawValue() != raw || stored.Key() != key;
    }
    EXPECT_TRUE(remasked);
    EXPECT_EQ(f.DirtyFlags(), 0);
    EXPECT_EQ(f.Amount(), 42);

    f.SetAmount(43);
    EXPECT_EQ(f.DirtyFlags(), 1 << 1);
    EXPECT_EQ(f.Amount(), 43);
}

TEST(ItemMessagesTest, FragmentAmountTravelsAsPlain64BitValue)
{
    FragmentItem f;
    f.SetItemID(std::string());
    f.SetAmount(0x0102030405060708LL);
    Engine::NetBuffer b;
    f.Serialize(b);
    // 0xFF is the flag byte of a fresh message and 0x00 the length of the empty item text; the
    // amount follows unmasked, lowest byte first.
    EXPECT_EQ(b.ToBytes(), (std::vector<uint8_t>{0xFF, 0x00, 0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01}));
}

TEST(ItemMessagesTest, NewMessagesHoldDefaults)
{
    MasterPartialItem m;
    EXPECT_EQ(m.Level(), 0);
    EXPECT_EQ(m.StarLevel(), 0);
    EXPECT_FALSE(m.ItemID().has_value());
    // -1 is every bit set, so the first Serialize sends untouched defaults too.
    EXPECT_EQ(m.DirtyFlags(), -1);

    CharacterItem c;
    EXPECT_EQ(c.LockStatus(), ItemLockStatus::Lock);
    EXPECT_FALSE(c.Dispatch());
    ValuableItem v;
    EXPECT_EQ(v.State(), ValuableItemState::Idle);
    EXPECT_EQ(v.InstanceID(), 0);
}
