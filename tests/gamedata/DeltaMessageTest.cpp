// The delta message mechanism, shown on the item messages: exact bytes, marking and notifying,
// texts, malformed input, JSON and reflection.
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/util/JsonExtension.h"
#include "engine/NetBuffer.h"
#include "engine/reflection/Reflection.h"
#include "gamedata/model/ItemMessages.h"
#include "tests/gamedata/MessageTestSupport.h"

using namespace Corvane::Zandrel;
using Corvane::DataBinding::INotifyPropertyChanged;
using Corvane::DataBinding::PropertyChangedHandler;
using Corvane::DataBinding::PropertyName;
using MessageTest::Reader;

namespace {

// Records every PropertyChanged notice of one message.
struct Recorder {
    // A notice without a property name is recorded as an asterisk, so it cannot pass for a named
    // one.
    std::vector<std::string> names;
    // The handler is kept as a member because the same object is needed again to unsubscribe. It
    // captures this, so a Recorder must stay where it was built and not be copied or moved.
    PropertyChangedHandler handler = PropertyChangedHandler(
        [this](INotifyPropertyChanged*, PropertyName name) { names.emplace_back(name ? std::string(*name) : "*"); });
};

} // namespace

TEST(DeltaMessageTest, NewWeaponItemWritesFullByteAndBothPropertiesThenOnlyAZeroByte)
{
    WeaponItem w;
    w.SetItemID(std::string("abc"));
    w.SetLevel(0x01020304);
    Engine::NetBuffer b;
    w.Serialize(b);
    // The first byte is 0xFF although the message has only two properties: a new message starts
    // with all eight flags set. Then come the text's length 3, its characters, and the level with
    // its lowest byte first.
    EXPECT_EQ(b.ToBytes(), (std::vector<uint8_t>{0xFF, 0x03, 'a', 'b', 'c', 0x04, 0x03, 0x02, 0x01}));
    EXPECT_EQ(w.DirtyFlags(), 0);

    Engine::NetBuffer again;
    w.Serialize(again);
    // With nothing marked, the flag byte is still written, so the reader always finds one for this
    // message.
    EXPECT_EQ(again.ToBytes(), (std::vector<uint8_t>{0x00}));
}

TEST(DeltaMessageTest, CharacterItemDeltaIsFlagByteThenLevelThenOneBit)
{
    CharacterItem c;
    Engine::NetBuffer first;
    // This sends the full first delta and clears the flags, so that only the two changes below are
    // marked.
    c.Serialize(first);
    c.SetLevel(7);
    c.SetDispatch(true);
    // Level is bit 5 (0x20) and Dispatch is bit 7 (0x80), which add up to 0xA0.
    EXPECT_EQ(c.DirtyFlags(), 0xA0);
    Engine::NetBuffer b;
    c.Serialize(b);
    EXPECT_EQ(b.LengthBits(), 8u + 32u + 1u);
    // The 41 bits take six bytes; the last holds only the Dispatch bit, in its lowest place.
    EXPECT_EQ(b.ToBytes(), (std::vector<uint8_t>{0xA0, 0x07, 0x00, 0x00, 0x00, 0x01}));
}

TEST(DeltaMessageTest, NewCharacterItemSendsAllEightPropertiesTwoOfThemAsBits)
{
    CharacterItem c;
    Engine::NetBuffer b;
    c.Serialize(b);
    // flag byte, three empty texts (one byte each), two bits, three 32-bit integers, one bit.
    EXPECT_EQ(b.LengthBits(), 8u + 8u + 1u + 8u + 8u + 32u + 32u + 32u + 1u);
    EXPECT_EQ(b.ToBytes()[0], 0xFF);
}

TEST(DeltaMessageTest, EqualValueMarksNothingButStillNotifies)
{
    PowerupItem p;
    p.SetCount(3);
    // A new message has its flags set already, so they are cleared to make a mark from the next
    // setter visible.
    p.SetDirtyFlags(0);
    Recorder rec;
    p.AddPropertyChanged(rec.handler);

    // Marking and notifying are separate: an equal value costs nothing on the wire, yet listeners
    // are still told.
    p.SetCount(3);
    EXPECT_EQ(p.DirtyFlags(), 0);
    EXPECT_EQ(rec.names, (std::vector<std::string>{"Count"}));

    p.SetCount(4);
    EXPECT_EQ(p.DirtyFlags(), 1 << 4);
    EXPECT_EQ(rec.names, (std::vector<std::string>{"Count", "Count"}));

    p.RemovePropertyChanged(rec.handler);
    p.SetSelected(true);
    EXPECT_EQ(rec.names.size(), 2u);
}

TEST(DeltaMessageTest, NullToEmptyTextMarksAndArrivesAsEmptyText)
{
    CharacterItem server;
    server.SetDirtyFlags(0);
    ASSERT_FALSE(server.Color().has_value());
    // Null and empty count as different values here, so this sets bit 2 even though both look the
    // same once sent.
    server.SetColor(std::string());
    EXPECT_EQ(server.DirtyFlags(), 1 << 2);

    server.SetDecal(std::nullopt); // unchanged: still null
    EXPECT_EQ(server.DirtyFlags(), 1 << 2);

    Engine::NetBuffer b;
    // Decal is unmarked and would be left out of the delta, so all flags are set to send its null
    // as well.
    server.MarkAllDirty();
    server.Serialize(b);
    CharacterItem client;
    auto r = Reader(b);
    client.Deserialize(r);
    ASSERT_TRUE(client.Decal().has_value()); // null on the server, empty on the client
    EXPECT_EQ(*client.Decal(), "");
    EXPECT_EQ(*client.Color(), "");
}

TEST(DeltaMessageTest, ReceivedPropertiesNotifyOncePerValueEvenWhenEqual)
{
    WingmanMessage server;
    server.SetItemID(std::string("w1"));
    Engine::NetBuffer b;
    server.Serialize(b);

    WingmanMessage client;
    Recorder rec;
    client.AddPropertyChanged(rec.handler);
    auto r = Reader(b);
    client.Deserialize(r);
    // A new message sends all its properties, so even values equal to the client's defaults raise
    // a notice, in the order of their bits.
    EXPECT_EQ(rec.names, (std::vector<std::string>{"ItemID", "IsNew", "Level", "LockStatus", "Dispatch"}));

    rec.names.clear();
    Engine::NetBuffer zero;
    // Serialize has cleared the flags, so this buffer holds one zero byte and reading it touches
    // no property.
    server.Serialize(zero);
    auto rz = Reader(zero);
    client.Deserialize(rz);
    EXPECT_TRUE(rec.names.empty());
}

TEST(DeltaMessageTest, BitsAboveThePropertyCountAreIgnoredOnRead)
{
    Engine::NetBuffer b;
    b.Write(uint8_t{0xFC}); // bits 2..7 set, WeaponItem has bits 0 and 1 only
    WeaponItem w;
    w.SetDirtyFlags(0);
    auto r = Reader(b);
    w.Deserialize(r);
    // Only the eight flag bits are consumed; no value is expected for a bit that has no property.
    EXPECT_EQ(r.RemainingBits(), 0u);
    EXPECT_EQ(w.DirtyFlags(), 0);
}

TEST(DeltaMessageTest, CutBufferThrowsAndChangesNothing)
{
    WeaponItem server;
    server.SetItemID(std::string("abcdef"));
    server.SetLevel(9);
    Engine::NetBuffer full;
    server.Serialize(full);

    // The full message is 8 + 8 + 48 + 32 = 96 bits. The cuts leave nothing at all, the flags
    // alone, four bits of the first character, and all but the last bit of the level.
    for (size_t cut : {size_t{0}, size_t{8}, size_t{20}, full.LengthBits() - 1}) {
        SCOPED_TRACE(cut);
        auto r = Reader(full);
        r.SetLengthBits(cut);
        WeaponItem client;
        client.SetDirtyFlags(0);
        Recorder rec;
        client.AddPropertyChanged(rec.handler);
        EXPECT_THROW(client.Deserialize(r), Engine::NetBufferReadError);
        // The read is all or nothing: the position goes back to the start. With 95 bits the text
        // was complete, yet ItemID stays null and no notice is raised.
        EXPECT_EQ(r.Position(), 0u);
        EXPECT_FALSE(client.ItemID().has_value());
        EXPECT_EQ(client.Level(), 0);
        EXPECT_TRUE(rec.names.empty());
    }
}

TEST(DeltaMessageTest, JsonCarriesPropertiesByNameAndLoadsThroughTheSetters)
{
    FragmentItem f;
    f.SetItemID(std::string("DispatchToken_One"));
    // The amount is beyond the 32-bit range, so the check also shows that JSON keeps all 64 bits.
    f.SetAmount(6'000'000'000LL);
    const nlohmann::json j = f;
    EXPECT_EQ(j, nlohmann::json::parse(R"({"ItemID":"DispatchToken_One","Amount":6000000000})"));

    CharacterItem c;
    c.SetLockStatus(ItemLockStatus::Unlock);
    // With this setting the status is written by its member name and null texts are written out.
    // The text is read back below with the same setting.
    const std::string text = Corvane::JsonExtension::ToJson(c, Corvane::Formatting::None, {true});
    EXPECT_NE(text.find(R"("LockStatus":"Unlock")"), std::string::npos);
    EXPECT_NE(text.find(R"("Color":null)"), std::string::npos);

    FragmentItem loaded;
    loaded.SetDirtyFlags(0);
    Recorder rec;
    loaded.AddPropertyChanged(rec.handler);
    // Loading goes through the setter, so the value is both marked on bit 1 and notified, unlike
    // values received by Deserialize, which leave no mark.
    nlohmann::json::parse(R"({"Amount":12})").get_to(loaded);
    EXPECT_EQ(loaded.Amount(), 12);
    EXPECT_FALSE(loaded.ItemID().has_value()); // absent member keeps its value
    EXPECT_EQ(loaded.DirtyFlags(), 1 << 1);
    EXPECT_EQ(rec.names, (std::vector<std::string>{"Amount"}));

    auto back = Corvane::JsonExtension::FromJson<CharacterItem>(text, {true});
    EXPECT_EQ(back.LockStatus(), ItemLockStatus::Unlock);
    EXPECT_FALSE(back.Color().has_value());
}

TEST(DeltaMessageTest, ReflectionReachesEveryPropertyByName)
{
    auto c = std::make_shared<CharacterItem>();
    const Engine::Type& t = c->GetType();
    EXPECT_EQ(t.FullName(), "Corvane.Zandrel.CharacterItem");
    EXPECT_TRUE(t.Implements(Engine::Type::Of<INotifyPropertyChanged>()));
    std::vector<std::string> names;
    for (const auto& p : t.DeclaredProperties()) names.push_back(p.Name());
    EXPECT_EQ(names, (std::vector<std::string>{"ItemID", "IsNewFlag", "Color", "Decal", "LockStatus", "Level",
                                               "BreakThroughTime", "Dispatch"}));

    const Engine::PropertyInfo* level = t.FindProperty("Level");
    ASSERT_NE(level, nullptr);
    // Types are compared by address, which relies on there being one Type object for each type.
    EXPECT_EQ(&level->DeclaredType(), &Engine::Type::Of<int32_t>());
    level->SetValue(*c, Engine::Value(int32_t{12}));
    EXPECT_EQ(c->Level(), 12);
    EXPECT_EQ(level->GetValue(*c), Engine::Value(int32_t{12}));
    EXPECT_EQ(&t.FindProperty("LockStatus")->DeclaredType(), &Engine::Type::Of<ItemLockStatus>());
    // The getter gives an optional text, but reflection declares the property as plain
    // std::string.
    EXPECT_EQ(&t.FindProperty("ItemID")->DeclaredType(), &Engine::Type::Of<std::string>());

    auto f = std::make_shared<FragmentItem>();
    const Engine::PropertyInfo* amount = f->GetType().FindProperty("Amount");
    EXPECT_EQ(&amount->DeclaredType(), &Engine::Type::Of<int64_t>());
    // The value is built as int64_t to match the declared type of Amount, not as a plain int.
    amount->SetValue(*f, Engine::Value(int64_t{77}));
    EXPECT_EQ(f->Amount(), 77);
}

TEST(DeltaMessageTest, BitsFollowTheListOrder)
{
    // A property's place in the list is its bit in the flag byte and its turn in the data, so
    // reordering the list changes the wire format. An unknown name gives -1, which must not be
    // used as a shift.
    EXPECT_EQ(MessageBitOf<CharacterItem>("ItemID"), 0);
    EXPECT_EQ(MessageBitOf<CharacterItem>("Dispatch"), 7);
    EXPECT_EQ(MessageBitOf<CharacterItem>("Nope"), -1);
    EXPECT_EQ(DeltaMessageFieldCount<CharacterTotalLevelMessage>(), 4);
}
