#include <gtest/gtest.h>

#include "gamedata/model/Inventory.h"
#include "engine/net/NetOutgoingMessage.h"

using namespace Corvane::Zandrel;

TEST(InventoryTest, Compiles)
{
    Inventory inv;
    inv.AddCharacter("car_01", 1);
    auto b = inv.GetMessageBuffer();
    InventoryMessage mirror;
    auto bytes = b->ToBytes();
    auto r = Engine::NetBuffer::FromBytes(bytes);
    r.SetLengthBits(b->LengthBits());
    mirror.Deserialize(r);
    EXPECT_EQ(mirror.CharacterItems().Count(), 1);
}
