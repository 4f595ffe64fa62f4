/*
 * Checks the helpers that write values, objects, messages and collections into a bit-packed
 * NetBuffer and read them back. Many tests build the expected bytes with the buffer's own writes
 * and compare, which fixes the layout as well as the round trip. For a delta, the writer compares
 * the live data with a snapshot, sends the differences and brings the snapshot up to date, while a
 * reader applies the deltas in the same order to a mirror. Message dictionaries rely on dirty bits
 * and object identity, the other collections on comparing values. A write that fails must leave
 * the buffer as it was.
 */
#include "core/records/NetBufferExtension.h"

#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <set>
#include <unordered_map>

#include "core/records/AllowedTypes.h"
#include "core/records/IMessage.h"
#include "core/records/MarkableObject.h"
#include "core/records/ObjectWrapper.h"
#include "engine/reflection/Reflection.h"

namespace NetBufferTestTypes {
// One value is negative so that the boxed test also covers the sign: Spades goes out as a signed
// 32-bit -2.
ZANDREL_ENUM(Suit, int32_t, (Hearts, 1)(Spades, -2))

// A plain record that travels as a BSON object.
struct Record {
    int32_t id = 0;
    std::string text;
    // Ordering looks at id alone while equality looks at both fields. {2, "b"} and {2, "B"}
    // therefore order alike but are unequal, and a delta has to treat that as a change.
    bool operator<(const Record& o) const { return id < o.id; }
    bool operator==(const Record& o) const = default;
};
// Generates the JSON conversion used for BSON as well. It must stand in the type's own namespace
// to be found, and a field missing from the list would not travel.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Record, id, text)

// Orders by id alone, so two entries with one id and different values pair up in a sync.
struct Entry {
    int id = 0;
    int value = 0;
    bool operator<(const Entry& o) const { return id < o.id; }
    bool operator==(const Entry& o) const = default;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Entry, id, value)
} // namespace NetBufferTestTypes

using NetBufferTestTypes::Entry;
using NetBufferTestTypes::Record;
using NetBufferTestTypes::Suit;

using Corvane::MessageDictionarySnapshot;
using Corvane::NetBufferExtension;
using Engine::NetBuffer;
using Engine::NetBufferReadError;

namespace {

// A small message in the shape every game message has: a flag byte, then the fields whose bit is set.
class TestItem : public Corvane::MarkableObject, public Corvane::IMessage {
public:
    int32_t Level() const { return level_; }
    // The bit number must agree with the one tested in Serialize and the mask in Deserialize: bit
    // 0 here is mask 1 there.
    void SetLevel(int32_t v)
    {
        SetProperty(level_, v, 0);
        ++notices;
    }
    const std::optional<std::string>& Name() const { return name_; }
    void SetName(std::optional<std::string> v)
    {
        SetProperty(name_, std::move(v), 1);
        ++notices;
    }

    // The low 8 dirty bits become the flag byte, so a new message with its bits at -1 writes 0xFF
    // and both fields. The bits are cleared last because the field checks still need them; a
    // second call without changes would write a single 0 byte.
    void Serialize(NetBuffer& b) override
    {
        b.Write(uint8_t(dirtyFlags));
        if (IsDirty(0)) b.Write(level_);
        if (IsDirty(1)) b.Write(name_);
        ClearDirty();
    }
    // Reads the fields in the order they were written. A field whose bit is clear keeps its value,
    // which is what lets an update be read into an existing object. Flag bits above the two known
    // fields are ignored, so 0xFF works.
    void Deserialize(NetBuffer& b) override
    {
        const uint8_t flags = b.ReadByte();
        if (flags & 1) SetLevel(b.ReadInt32());
        if (flags & 2) SetName(b.ReadString());
    }

    int notices = 0;

private:
    int32_t level_ = 0;
    std::optional<std::string> name_;
};

// The dirty bits are left as they are, so an item from here goes out in full on its first write.
std::shared_ptr<TestItem> Item(int32_t level, std::string name)
{
    auto m = std::make_shared<TestItem>();
    m->SetLevel(level);
    m->SetName(std::move(name));
    return m;
}

// A message whose write fails, as one holding an oversized nested object does.
class FailingItem : public TestItem {
public:
    // Puts a byte into the buffer before throwing, so the caller has partial output to take back.
    void Serialize(NetBuffer& b) override
    {
        b.Write(uint8_t(0xEE));
        throw std::invalid_argument("Object exceed max size");
    }
};

// Returns a marker text when nothing is thrown, so a missing error shows up as a readable mismatch
// in the comparison.
template <class F> std::string ErrorText(F&& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no error)";
}

enum class Colour : int32_t { Red = 1, Blue = -7 };
// 0x80000000 is 2147483648, one more than the largest signed 32-bit value.
enum class Wide : uint32_t { Big = 0x80000000u };

// Goes through whole bytes, so the copy starts at position 0 and its length is rounded up to a
// multiple of 8. Up to 7 padding bits may follow the data.
NetBuffer Reader(const NetBuffer& w)
{
    return NetBuffer::FromBytes(w.ToBytes());
}

} // namespace

TEST(NetBufferExtensionTest, ValueEncodingsRoundTripWithTheBuffersOwnBytes)
{
    const Engine::DateTime utc(2026, 12, 27, 14, 5, 9, Engine::DateTimeKind::Utc);
    const Engine::DateTime plain(638000000000000000, Engine::DateTimeKind::Unspecified);
    NetBuffer b;
    b.Write(true); // misalign everything after it
    NetBufferExtension::WriteValue(b, int32_t(-5));
    NetBufferExtension::WriteValue(b, uint16_t(65000));
    NetBufferExtension::WriteValue(b, std::string("héllo"));
    // An absent text is written as a length of 0, the same byte an empty text gives, so the
    // difference is lost on the way.
    NetBufferExtension::WriteValue(b, std::optional<std::string>());
    NetBufferExtension::WriteEnum(b, Colour::Blue);
    NetBufferExtension::WriteValue(b, Colour::Red);
    NetBufferExtension::Write(b, utc);
    NetBufferExtension::Write(b, plain);
    NetBufferExtension::Write(b, Engine::TimeSpan(-123456789));

    NetBuffer expected;
    expected.Write(true);
    expected.Write(int32_t(-5));
    expected.Write(uint16_t(65000));
    expected.Write("héllo");
    expected.Write(uint8_t(0));
    expected.Write(int32_t(-7));
    expected.Write(int32_t(1));
    // The top two bits of the 64-bit value carry the kind, with 1 for UTC, and the ticks use the
    // 62 bits below. The unspecified kind is 0 and leaves the ticks unchanged, as in the next
    // line.
    expected.Write(int64_t(utc.Ticks() | (int64_t(1) << 62)));
    expected.Write(int64_t(638000000000000000));
    expected.Write(int64_t(-123456789));
    EXPECT_EQ(b.ToBytes(), expected.ToBytes());

    NetBuffer r = Reader(b);
    r.ReadBoolean();
    EXPECT_EQ(NetBufferExtension::ReadValue<int32_t>(r), -5);
    EXPECT_EQ(NetBufferExtension::ReadValue<uint16_t>(r), 65000);
    EXPECT_EQ(NetBufferExtension::ReadValue<std::string>(r), "héllo");
    EXPECT_EQ(NetBufferExtension::ReadValue<std::optional<std::string>>(r), std::string()); // empty, not absent
    EXPECT_EQ(NetBufferExtension::ReadEnum(r), -7);
    EXPECT_EQ(NetBufferExtension::ReadEnum<Colour>(r), Colour::Red);
    auto dt = NetBufferExtension::ReadDateTime(r);
    EXPECT_EQ(dt.Ticks(), utc.Ticks());
    EXPECT_EQ(dt.Kind(), Engine::DateTimeKind::Utc);
    EXPECT_EQ(NetBufferExtension::ReadDateTime(r).Kind(), Engine::DateTimeKind::Unspecified);
    EXPECT_EQ(NetBufferExtension::ReadTimeSpan(r).Ticks(), -123456789);
    // One single bit and then whole bytes were written, so 7 bits of the last byte are filler.
    EXPECT_EQ(r.RemainingBits(), 7u); // padding of the last byte
}

TEST(NetBufferExtensionTest, EnumOutsideInt32IsAConversionError)
{
    NetBuffer b;
    EXPECT_THROW(NetBufferExtension::WriteEnum(b, Wide::Big), std::overflow_error);
    // The range is checked before writing, so nothing is left in the buffer.
    EXPECT_EQ(b.LengthBits(), 0u);
}

TEST(NetBufferExtensionTest, DateTimeOutOfRangeIsAnError)
{
    NetBuffer b;
    // The top two bits are clear, which leaves about 4.6e18 ticks, while the last valid date has
    // about 3.16e18.
    b.Write(int64_t(0x3FFFFFFFFFFFFFFF)); // unspecified kind, ticks past 9999-12-31
    EXPECT_THROW(NetBufferExtension::ReadDateTime(b), std::invalid_argument);
}

TEST(NetBufferExtensionTest, BsonObjectsCarryA16BitLength)
{
    NetBuffer b;
    NetBufferExtension::WriteBson(b, {});
    const std::vector<uint8_t> doc = {5, 0, 0, 0, 0};
    NetBufferExtension::WriteBson(b, doc);
    // The first two bytes are length 0 for the absent object, then length 5 with the lowest byte
    // first and the 5 bytes of an empty BSON document. A real document has at least 5 bytes, so 0
    // is free to mean absent.
    EXPECT_EQ(b.ToBytes(), (std::vector<uint8_t>{0, 0, 5, 0, 5, 0, 0, 0, 0}));
    NetBuffer r = Reader(b);
    EXPECT_EQ(NetBufferExtension::ReadBson(r), std::nullopt);
    EXPECT_EQ(NetBufferExtension::ReadBson(r), doc);

    std::vector<uint8_t> big(65536, 0);
    NetBuffer w;
    EXPECT_EQ(ErrorText([&] { NetBufferExtension::WriteBson(w, big); }), "Object exceed max size");
    EXPECT_EQ(w.LengthBits(), 0u);
    big.pop_back();
    NetBufferExtension::WriteBson(w, big);
    // 65535 is the longest object the 16-bit length can state, and its 2 length bytes bring the
    // total to 65537.
    EXPECT_EQ(w.LengthBytes(), 65537u);

    // Declares 10 bytes but brings 2, which must be a read error and not a shortened object.
    NetBuffer cut = NetBuffer::FromBytes(std::vector<uint8_t>{10, 0, 1, 2});
    EXPECT_THROW(NetBufferExtension::ReadBson(cut), NetBufferReadError);
}

TEST(NetBufferExtensionTest, CountedCollectionsRoundTrip)
{
    NetBuffer b;
    NetBufferExtension::WritePrimitiveCollection(b, std::vector<int64_t>{5, -1, 5});
    NetBufferExtension::WritePrimitiveCollection(b, std::vector<std::string>{});
    NetBufferExtension::WritePrimitiveDictionary(b, std::map<std::string, int32_t>{{"b", 2}, {"a", 1}});
    NetBufferExtension::WriteMessageCollection(b, std::vector<std::shared_ptr<TestItem>>{Item(3, "x"), Item(4, "")});
    NetBufferExtension::WriteMessageDictionary(b, std::map<int32_t, std::shared_ptr<TestItem>>{{9, Item(1, "n")}});

    NetBuffer r = Reader(b);
    EXPECT_EQ(NetBufferExtension::ReadPrimitiveCollection<int64_t>(r), (std::vector<int64_t>{5, -1, 5}));
    std::vector<std::string> target = {"stale"};
    NetBufferExtension::ReadPrimitiveCollection(r, target);
    EXPECT_TRUE(target.empty()); // emptied first, even for count 0
    auto dict = NetBufferExtension::ReadPrimitiveDictionary<std::string, int32_t>(r);
    EXPECT_EQ(dict, (std::map<std::string, int32_t>{{"a", 1}, {"b", 2}}));
    std::vector<std::shared_ptr<TestItem>> items = {Item(0, "stale")};
    NetBufferExtension::ReadMessageCollection(r, items);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->Level(), 3);
    EXPECT_EQ(items[1]->Name(), std::string());
    std::unordered_map<int32_t, std::shared_ptr<TestItem>> messages;
    NetBufferExtension::ReadMessageDictionary(r, messages);
    ASSERT_EQ(messages.count(9), 1u);
    EXPECT_EQ(messages[9]->Name(), std::string("n"));
    // Beyond the padding of the last byte nothing may remain, so each read consumed exactly what
    // its write produced.
    EXPECT_EQ(r.RemainingBits(), b.LengthBytes() * 8 - b.LengthBits());

    // A set target and a duplicated key read into a dictionary.
    NetBuffer dup;
    NetBufferExtension::WritePrimitiveCollection(dup, std::vector<int32_t>{2, 1});
    // A vector of pairs is used because a map could not hold key 1 twice. Reading must refuse the
    // second one instead of quietly choosing a value.
    NetBufferExtension::WritePrimitiveDictionary(dup, std::vector<std::pair<int32_t, bool>>{{1, true}, {1, false}});
    NetBuffer rd = Reader(dup);
    std::set<int32_t> set;
    NetBufferExtension::ReadPrimitiveCollection(rd, set);
    EXPECT_EQ(set, (std::set<int32_t>{1, 2}));
    EXPECT_THROW((NetBufferExtension::ReadPrimitiveDictionary<int32_t, bool>(rd)), std::invalid_argument);
}

TEST(NetBufferExtensionTest, CountLimitIs65535)
{
    NetBuffer b;
    std::vector<bool> items(65535, true);
    NetBufferExtension::WritePrimitiveCollection(b, items);
    // 16 bits for the count and one bit per bool; the items are not widened to bytes.
    EXPECT_EQ(b.LengthBits(), 16u + 65535u);
    items.push_back(false);
    NetBuffer w;
    EXPECT_EQ(ErrorText([&] { NetBufferExtension::WritePrimitiveCollection(w, items); }), "Count exceed max value");
    EXPECT_EQ(w.LengthBits(), 0u);
    std::map<int32_t, std::shared_ptr<TestItem>> many;
    // The messages are null, yet the expected error is about the count, so the count is checked
    // before a message is touched.
    for (int32_t i = 0; i < 65536; ++i) many.emplace(i, nullptr);
    EXPECT_EQ(ErrorText([&] { NetBufferExtension::WriteMessageDictionary(w, many); }), "Count exceed max value");
    EXPECT_EQ(w.LengthBits(), 0u);
}

TEST(NetBufferExtensionTest, PrimitiveDeltasSendRemovedThenAdded)
{
    std::vector<int32_t> live = {3, 1, 2};
    std::vector<int32_t> snapshot;
    NetBuffer b;
    NetBufferExtension::WritePrimitiveCollectionDelta(b, live, snapshot);
    // Compared as a multiset because the order inside the snapshot is not part of the contract.
    // The order on the wire is, and the expected bytes below check it.
    EXPECT_EQ(std::multiset<int32_t>(snapshot.begin(), snapshot.end()), (std::multiset<int32_t>{1, 2, 3}));
    live = {2, 4};
    // Snapshot {1, 2, 3} against live {2, 4}: 1 and 3 are sent as removed, then 4 as added, and 2
    // is not mentioned.
    NetBufferExtension::WritePrimitiveCollectionDelta(b, live, snapshot);

    NetBuffer expected;
    NetBufferExtension::WritePrimitiveCollection(expected, std::vector<int32_t>{});
    NetBufferExtension::WritePrimitiveCollection(expected, std::vector<int32_t>{1, 2, 3}); // ascending
    NetBufferExtension::WritePrimitiveCollection(expected, std::vector<int32_t>{1, 3});
    NetBufferExtension::WritePrimitiveCollection(expected, std::vector<int32_t>{4});
    EXPECT_EQ(b.ToBytes(), expected.ToBytes());

    std::list<int32_t> mirror;
    NetBuffer r = Reader(b);
    // Two deltas lie back to back in one buffer and must be read in the order they were written,
    // because the second is relative to the first.
    NetBufferExtension::ReadPrimitiveCollectionDelta(r, mirror);
    NetBufferExtension::ReadPrimitiveCollectionDelta(r, mirror);
    EXPECT_EQ(std::multiset<int32_t>(mirror.begin(), mirror.end()), (std::multiset<int32_t>{2, 4}));

    // Dictionaries: a changed value under a text key is a removed key plus an added entry.
    std::map<std::string, int32_t> dlive = {{"gold", 1}, {"gem", 2}};
    std::map<std::string, int32_t> dsnap;
    NetBuffer d;
    NetBufferExtension::WritePrimitiveDictionaryDelta(d, dlive, dsnap);
    dlive["gold"] = 5;
    dlive.erase("gem");
    std::vector<std::pair<std::string, int32_t>> added;
    std::vector<std::string> removed;
    // A copy, because the sync below changes the snapshot it is given. dsnap has to keep the old
    // state so that the following write finds the same differences again.
    std::map<std::string, int32_t> probe = dsnap;
    NetBufferExtension::SyncDictionary(dlive, probe, false, added, removed);
    // "gold" changed from 1 to 5 and appears in both lists. A reader that added before removing
    // would lose it.
    EXPECT_EQ(removed, (std::vector<std::string>{"gem", "gold"}));
    EXPECT_EQ(added, (std::vector<std::pair<std::string, int32_t>>{{"gold", 5}}));
    EXPECT_EQ(probe, dlive);
    NetBufferExtension::WritePrimitiveDictionaryDelta(d, dlive, dsnap);
    EXPECT_EQ(dsnap, dlive);
    std::unordered_map<std::string, int32_t> dmirror;
    NetBuffer rd = Reader(d);
    NetBufferExtension::ReadPrimitiveDictionaryDelta(rd, dmirror);
    NetBufferExtension::ReadPrimitiveDictionaryDelta(rd, dmirror);
    EXPECT_EQ(dmirror, (std::unordered_map<std::string, int32_t>{{"gold", 5}}));
}

TEST(NetBufferExtensionTest, SyncCollectionPairsItemsEqualInOrder)
{
    // Items that order alike but differ by their own equality are removed and added.
    std::vector<Entry> live = {{2, 20}, {1, 11}, {3, 30}};
    std::vector<Entry> snapshot = {{1, 10}, {2, 20}, {4, 40}};
    std::vector<Entry> added, removed;
    // Id 1 pairs up with values 11 and 10, so it is in both lists. Id 2 is equal and in neither, 3
    // has no partner in the snapshot and is added, 4 has none in the live list and is removed.
    NetBufferExtension::SyncCollection(live, snapshot, true, added, removed);
    EXPECT_EQ(added, (std::vector<Entry>{{1, 11}, {3, 30}}));
    EXPECT_EQ(removed, (std::vector<Entry>{{1, 10}, {4, 40}}));
    std::sort(snapshot.begin(), snapshot.end());
    EXPECT_EQ(snapshot, (std::vector<Entry>{{1, 11}, {2, 20}, {3, 30}}));
}

// The document synchronisation: one writer keeps a snapshot, one reader applies each delta.
class MessageDictionaryDeltaTest : public ::testing::Test {
protected:
    using Dict = std::unordered_map<int32_t, std::shared_ptr<TestItem>>;

    // Carries one delta from live to mirror and returns its bytes for comparison. Writing also
    // moves the snapshot forward, so calls build on one another and the mirror must not miss one.
    NetBuffer Send()
    {
        NetBuffer b;
        NetBufferExtension::WriteMessageDictionaryDelta(b, live, snapshot);
        NetBuffer r = Reader(b);
        // Trims the rounded-up byte copy to the exact bit length, so that the check for 0
        // remaining bits really means the whole delta was read.
        r.SetLengthBits(b.LengthBits());
        NetBufferExtension::ReadMessageDictionaryDelta(r, mirror);
        EXPECT_EQ(r.RemainingBits(), 0u);
        return b;
    }

    // The expected bytes of an added entry: the key, then a message with its flag bits all set,
    // which is 0xFF in the flag byte.
    static void WriteFull(NetBuffer& b, int32_t key, int32_t level, const std::string& name)
    {
        b.Write(key);
        b.Write(uint8_t(0xFF));
        b.Write(level);
        b.Write(name);
    }

    Dict live;
    // Holds the same message instances as live. A changed field is recognised by its dirty bit,
    // and a replaced message by being a different instance under the same key.
    MessageDictionarySnapshot<int32_t, TestItem> snapshot;
    Dict mirror;
};

TEST_F(MessageDictionaryDeltaTest, AddedUpdatedReplacedRemovedAndUnchanged)
{
    // Added: 3, 1, 2 into an empty snapshot go out as full records in the order 1, 2, 3.
    live = {{3, Item(30, "c")}, {1, Item(10, "a")}, {2, Item(20, "b")}};
    NetBuffer first = Send();
    NetBuffer expected;
    expected.Write(uint16_t(0));
    expected.Write(uint16_t(3));
    WriteFull(expected, 1, 10, "a");
    WriteFull(expected, 2, 20, "b");
    WriteFull(expected, 3, 30, "c");
    expected.Write(uint16_t(0));
    EXPECT_EQ(first.ToBytes(), expected.ToBytes());
    ASSERT_EQ(snapshot.size(), 3u);
    for (auto& [key, message] : live) {
        EXPECT_EQ(snapshot.at(key), message); // the same instances, no copies
        EXPECT_EQ(message->DirtyFlags(), 0);
        EXPECT_EQ(mirror.at(key)->Level(), message->Level());
    }
    // Kept to tell later whether the reader changed this object or put a new one in its place.
    auto mirrored2 = mirror.at(2);

    // Updated: one changed field of key 2 travels alone.
    live[2]->SetLevel(21);
    NetBuffer update = Send();
    expected = NetBuffer();
    expected.Write(uint16_t(0));
    expected.Write(uint16_t(0));
    // The three sections are removed keys, added entries and updated entries, each behind a 16-bit
    // count. Here the first two are empty.
    expected.Write(uint16_t(1));
    expected.Write(int32_t(2));
    // The flag byte has bit 0 alone, so a level follows and no name.
    expected.Write(uint8_t(0x01));
    expected.Write(int32_t(21));
    EXPECT_EQ(update.ToBytes(), expected.ToBytes());
    EXPECT_EQ(mirror.at(2), mirrored2); // read in place
    EXPECT_EQ(mirrored2->Level(), 21);

    // Replaced instance: key 2 is removed and added again, in full.
    live[2] = Item(22, "new");
    NetBuffer replaced = Send();
    expected = NetBuffer();
    expected.Write(uint16_t(1));
    expected.Write(int32_t(2));
    expected.Write(uint16_t(1));
    WriteFull(expected, 2, 22, "new");
    expected.Write(uint16_t(0));
    EXPECT_EQ(replaced.ToBytes(), expected.ToBytes());
    // The reader follows the writer: a removed and added key gets a new object, and holders of the
    // old one see no further changes.
    EXPECT_NE(mirror.at(2), mirrored2);
    EXPECT_EQ(mirror.at(2)->Name(), std::string("new"));
    EXPECT_EQ(snapshot.at(2), live[2]);

    // Removed: key 1 and nothing else.
    live.erase(1);
    NetBuffer removed = Send();
    expected = NetBuffer();
    expected.Write(uint16_t(1));
    expected.Write(int32_t(1));
    expected.Write(uint16_t(0));
    expected.Write(uint16_t(0));
    EXPECT_EQ(removed.ToBytes(), expected.ToBytes());
    // The key alone is enough for a removal; no message data follows it.
    EXPECT_EQ(mirror.count(1), 0u);
    EXPECT_EQ(snapshot.count(1), 0u);

    // Unchanged: three zero counts, 48 bits.
    NetBuffer unchanged = Send();
    EXPECT_EQ(unchanged.LengthBits(), 48u);
    EXPECT_EQ(unchanged.ToBytes(), std::vector<uint8_t>(6, 0));
    EXPECT_EQ(mirror.size(), 2u);
}

TEST_F(MessageDictionaryDeltaTest, UpdatedEntryForAnUnknownKeyIsInvalid)
{
    mirror = {{1, Item(1, "")}};
    NetBuffer b;
    b.Write(uint16_t(0));
    b.Write(uint16_t(0));
    // Two updates are announced, for key 1 with level 50 and key 7 with level 70. The mirror knows
    // key 1 but has no object for 7 into which a partial record could be read.
    b.Write(uint16_t(2));
    b.Write(int32_t(1));
    b.Write(uint8_t(0x01));
    b.Write(int32_t(50));
    b.Write(int32_t(7));
    b.Write(uint8_t(0x01));
    b.Write(int32_t(70));
    EXPECT_EQ(ErrorText([&] { NetBufferExtension::ReadMessageDictionaryDelta(b, mirror); }), "Invalid key 7");
    EXPECT_EQ(mirror.at(1)->Level(), 50); // entries before it stay applied
    EXPECT_EQ(mirror.size(), 1u);
}

TEST_F(MessageDictionaryDeltaTest, AddingAKeyTheReaderHoldsIsAnError)
{
    mirror = {{1, Item(1, "")}};
    live = {{1, Item(2, "")}};
    NetBuffer b;
    // The snapshot is empty, so key 1 goes out as added although the mirror already has it. This
    // is what happens when a writer starts over while its reader keeps old data.
    NetBufferExtension::WriteMessageDictionaryDelta(b, live, snapshot);
    EXPECT_THROW(NetBufferExtension::ReadMessageDictionaryDelta(b, mirror), std::invalid_argument);
}

TEST(NetBufferExtensionMessageKeys, TextKeysGoInOrdinalOrderAndLongKeysAs64Bits)
{
    std::unordered_map<std::string, std::shared_ptr<TestItem>> live = {
        {"b", Item(1, "")}, {"\xC3\xA9", Item(2, "")}, {"B", Item(3, "")}, {"a", Item(4, "")}};
    MessageDictionarySnapshot<std::string, TestItem> snapshot;
    std::vector<std::pair<std::string, std::shared_ptr<TestItem>>> added, updated;
    std::vector<std::string> removed;
    NetBufferExtension::SyncMessageDictionary(live, snapshot, added, removed, updated);
    std::vector<std::string> order;
    for (auto& e : added) order.push_back(e.first);
    // "B" is 0x42, "a" 0x61, "b" 0x62, and the accented letter starts with 0xC3. Bytes compare as
    // unsigned; as signed values 0xC3 would be negative and come first.
    EXPECT_EQ(order, (std::vector<std::string>{"B", "a", "b", "\xC3\xA9"})); // byte order, the same everywhere
    EXPECT_TRUE(removed.empty());
    EXPECT_TRUE(updated.empty());
    // Working out the differences does not touch the dirty bits. They are cleared when a message
    // is written, so a sync without a write loses nothing.
    for (auto& e : added) EXPECT_EQ(e.second->DirtyFlags(), -1);

    std::map<int64_t, std::shared_ptr<TestItem>> valuables = {{int64_t(1) << 40, Item(5, "v")}};
    MessageDictionarySnapshot<int64_t, TestItem> vsnap;
    NetBuffer b;
    NetBufferExtension::WriteMessageDictionaryDelta(b, valuables, vsnap);
    NetBuffer r = Reader(b);
    EXPECT_EQ(r.ReadUInt16(), 0);
    EXPECT_EQ(r.ReadUInt16(), 1);
    // 2 to the power 40 has no bits in the low 32, so a key cut to 32 bits would arrive as 0.
    EXPECT_EQ(r.ReadInt64(), int64_t(1) << 40);
}

TEST_F(MessageDictionaryDeltaTest, FailedWriteLeavesBufferSnapshotAndDirtyBitsAlone)
{
    live = {{1, Item(1, "a")}, {2, Item(2, "b")}};
    // Brings the snapshot to two entries and clears their dirty bits, so the changes below are the
    // only pending ones.
    Send();
    live[1]->SetLevel(5);
    live[3] = std::make_shared<FailingItem>();
    NetBuffer b;
    // With one bit already written, a failed write has to return to length 1. Clearing the whole
    // buffer would destroy the caller's data.
    b.Write(true);
    EXPECT_EQ(ErrorText([&] { NetBufferExtension::WriteMessageDictionaryDelta(b, live, snapshot); }),
              "Object exceed max size");
    EXPECT_EQ(b.LengthBits(), 1u);
    EXPECT_EQ(snapshot.size(), 2u);
    // The level change is still marked, so the next successful delta will carry it.
    EXPECT_EQ(live[1]->DirtyFlags(), 1);
    EXPECT_EQ(live[3]->DirtyFlags(), -1);

    // Too many added entries: nothing written, snapshot unchanged.
    live.erase(3);
    // Keys 10 to 65545 are 65536 new entries, one more than the 16-bit count can state.
    for (int32_t i = 10; i < 10 + 65536; ++i) live[i] = std::make_shared<TestItem>();
    NetBuffer w;
    EXPECT_EQ(ErrorText([&] { NetBufferExtension::WriteMessageDictionaryDelta(w, live, snapshot); }),
              "Count exceed max value");
    EXPECT_EQ(w.LengthBits(), 0u);
    EXPECT_EQ(snapshot.size(), 2u);

    // A live entry without a message is refused before anything changes.
    Dict holes = {{1, nullptr}};
    EXPECT_THROW(NetBufferExtension::WriteMessageDictionaryDelta(w, holes, snapshot), std::invalid_argument);
    EXPECT_EQ(snapshot.size(), 2u);
}

// A delta cut at any bit is applied up to the cut and then reported, or (a cut inside the last text)
// gives that text as absent; nothing is misread and the reader never crashes.
TEST_F(MessageDictionaryDeltaTest, TruncatedDeltaIsReportedNotMisread)
{
    live = {{1, Item(10, "alpha")}, {2, Item(20, "")}, {3, Item(30, "gamma")}};
    Send();
    live.erase(1);
    live[2]->SetName("beta");
    live[4] = Item(40, "delta");
    NetBuffer full;
    // This delta removes key 1, adds key 4 and ends with the new name of key 2, so the last four
    // bytes of the buffer are "beta".
    NetBufferExtension::WriteMessageDictionaryDelta(full, live, snapshot);
    const auto bytes = full.ToBytes();
    for (size_t cut = 0; cut < full.LengthBits(); ++cut) {
        SCOPED_TRACE("cut at bit " + std::to_string(cut));
        Dict copy;
        // Copies the messages themselves, not just the pointers. Updates are read in place, so
        // with shared objects one cut would alter the starting state of the next.
        for (auto& [key, message] : mirror) copy[key] = Item(message->Level(), message->Name().value_or(""));
        NetBuffer r = NetBuffer::FromBytes(bytes);
        r.SetLengthBits(cut);
        try {
            NetBufferExtension::ReadMessageDictionaryDelta(r, copy);
            // Reading ends without an error when the missing part is inside the final text, which
            // then comes back absent. A cut anywhere earlier has to throw.
            EXPECT_GE(cut, full.LengthBits() - 8 * 4); // inside the bytes of "beta"
            EXPECT_EQ(copy.at(2)->Name(), std::nullopt);
        } catch (const NetBufferReadError&) {
        }
        // If key 4 arrived, it must be complete and key 1 must be gone. If it did not, key 1 must
        // still be there, even when the removed section was whole: removals and additions take
        // effect together.
        if (copy.count(4)) {
            EXPECT_EQ(copy.at(4)->Name(), std::string("delta"));
            EXPECT_EQ(copy.count(1), 0u);
        } else {
            EXPECT_EQ(copy.count(1), 1u); // nothing of the cut sections applied
        }
    }
}

TEST(NetBufferExtensionBoxed, BoxedValuesUseTheEncodingOfTheirExactType)
{
    const Engine::DateTime when(2025, 3, 4, 5, 6, 7, Engine::DateTimeKind::Utc);
    // Pairs a boxed value with a function that writes the same value through the plain calls,
    // which gives the bytes to compare with.
    struct Case {
        Engine::Value value;
        std::function<void(NetBuffer&)> direct;
    };
    // The stored type chooses the encoding, not the size of the number: 200 as an 8-bit value
    // takes 1 byte and -3 as a 32-bit value takes 4.
    const std::vector<Case> cases = {
        {Engine::Value(true), [](NetBuffer& b) { b.Write(true); }},
        {Engine::Value(uint8_t(200)), [](NetBuffer& b) { b.Write(uint8_t(200)); }},
        {Engine::Value(uint16_t(60000)), [](NetBuffer& b) { b.Write(uint16_t(60000)); }},
        {Engine::Value(int32_t(-3)), [](NetBuffer& b) { b.Write(int32_t(-3)); }},
        {Engine::Value(uint32_t(4000000000u)), [](NetBuffer& b) { b.Write(uint32_t(4000000000u)); }},
        {Engine::Value(int64_t(-1) << 40), [](NetBuffer& b) { b.Write(int64_t(-1) << 40); }},
        {Engine::Value(2.5f), [](NetBuffer& b) { b.Write(2.5f); }},
        {Engine::Value(std::string("naïve")), [](NetBuffer& b) { b.Write("naïve"); }},
        {Engine::Value(Suit::Spades), [](NetBuffer& b) { b.Write(int32_t(-2)); }},
        {Engine::Value::From(when), [&](NetBuffer& b) { NetBufferExtension::Write(b, when); }},
        {Engine::Value::From(Engine::TimeSpan(42)), [](NetBuffer& b) { b.Write(int64_t(42)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.GetType()->FullName());
        NetBuffer boxed, direct;
        // One leading bit in both buffers, so the boxed writes are compared at an unaligned
        // position too.
        boxed.Write(true);
        direct.Write(true);
        NetBufferExtension::WriteBoxedObject(boxed, c.value);
        c.direct(direct);
        EXPECT_EQ(boxed.ToBytes(), direct.ToBytes());
        EXPECT_EQ(boxed.LengthBits(), direct.LengthBits());
        // Suit is accepted through the enum half of the condition; enums are handled as a kind and
        // not listed type by type.
        EXPECT_TRUE(NetBufferExtension::IsSerializableType(*c.value.GetType()) || c.value.GetType()->IsEnum());
        NetBuffer r = Reader(boxed);
        r.ReadBoolean();
        // The bytes carry no type tag, so the reader must be told the same type the writer used.
        Engine::Value back = NetBufferExtension::ReadBoxedObject(r, *c.value.GetType());
        EXPECT_EQ(back.GetType(), c.value.GetType());
        EXPECT_EQ(back.ToString(), c.value.ToString());
    }
    NetBuffer b;
    b.Write(int32_t(77));
    NetBuffer r = Reader(b);
    EXPECT_EQ(NetBufferExtension::ReadBoxedObject<int32_t>(r), 77);
}

TEST(NetBufferExtensionBoxed, TypesWithoutAnOperationFailWithTheirFullName)
{
    NetBuffer b;
    EXPECT_EQ(ErrorText([&] { NetBufferExtension::WriteBoxedObject(b, Engine::Value(1.5)); }),
              "Failed to find write method for type System.Double");
    EXPECT_EQ(ErrorText([&] { NetBufferExtension::WriteBoxedObject(b, Engine::Value(int16_t(1))); }),
              "Failed to find write method for type System.Int16");
    EXPECT_EQ(ErrorText([&] { NetBufferExtension::ReadBoxedObject(b, Engine::Type::Of<double>()); }),
              "Failed to find read method for type System.Double");
    EXPECT_THROW(NetBufferExtension::WriteBoxedObject(b, Engine::Value()), std::invalid_argument);
    // The write attempts above failed without leaving a bit behind, and the buffer is used again
    // below.
    EXPECT_EQ(b.LengthBits(), 0u);

    // One-way types: unsigned 64-bit and end points only read, byte arrays only written.
    EXPECT_FALSE(NetBufferExtension::IsSerializableType(Engine::Type::Of<uint64_t>()));
    EXPECT_FALSE(NetBufferExtension::IsSerializableType(Engine::Type::Of<std::vector<uint8_t>>()));
    EXPECT_FALSE(NetBufferExtension::IsSerializableType(Engine::Type::Of<Engine::NetEndPoint>()));
    EXPECT_FALSE(NetBufferExtension::IsSerializableType(Engine::Type::Of<double>()));
    EXPECT_TRUE(NetBufferExtension::IsSerializableType(Engine::Type::Of<std::string>()));
    EXPECT_TRUE(NetBufferExtension::IsSerializableType(Engine::Type::Of<Corvane::ObjectWrapper>()));
    NetBufferExtension::WriteBoxedObject(b, Engine::Value::From(std::vector<uint8_t>{7, 8}));
    // A byte array goes out bare, without a count in front, so a reader could not tell where it
    // ends.
    EXPECT_EQ(b.ToBytes(), (std::vector<uint8_t>{7, 8}));
    NetBuffer u;
    // -1 has its 64 bits all set, which read as unsigned is the largest value.
    u.Write(int64_t(-1));
    EXPECT_EQ(NetBufferExtension::ReadBoxedObject(u, Engine::Type::Of<uint64_t>()),
              Engine::Value(std::numeric_limits<uint64_t>::max()));
}

TEST(NetBufferExtensionObjects, ObjectsTravelAsBsonWithA16BitLength)
{
    NetBuffer b;
    auto record = std::make_shared<Record>(Record{5, "five"});
    NetBufferExtension::WriteObject(b, record);
    // A null pointer is written as a length of 0 and read back as null below.
    NetBufferExtension::WriteObject(b, std::shared_ptr<Record>());
    const auto bson = Corvane::JsonExtension::ToBson(*record);
    NetBuffer expected;
    NetBufferExtension::WriteBson(expected, bson);
    expected.Write(uint16_t(0));
    EXPECT_EQ(b.ToBytes(), expected.ToBytes());

    NetBuffer r = Reader(b);
    auto back = NetBufferExtension::ReadObject<std::shared_ptr<Record>>(r);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, *record);
    EXPECT_EQ(NetBufferExtension::ReadObject<std::shared_ptr<Record>>(r), nullptr);

    NetBuffer absent;
    absent.Write(uint16_t(0));
    // A Record held by value cannot express an absent object, so length 0 is an error here, unlike
    // for a shared pointer.
    EXPECT_THROW(NetBufferExtension::ReadObject<Record>(absent), NetBufferReadError);

    NetBuffer big;
    big.Write(true);
    EXPECT_EQ(ErrorText([&] {
                  // 70000 characters push the BSON past 65535 bytes. The single bit written before
                  // must survive the failure.
                  NetBufferExtension::WriteObject(big, Record{1, std::string(70000, 'x')});
              }),
              "Object exceed max size");
    EXPECT_EQ(big.LengthBits(), 1u);
}

TEST(NetBufferExtensionObjects, ObjectCollectionsDictionariesAndTheirDeltas)
{
    using RecordPtr = std::shared_ptr<Record>;
    NetBuffer b;
    NetBufferExtension::WriteCollection(b, static_cast<const std::vector<RecordPtr>*>(nullptr));
    // A null element keeps its place: it travels as an object of length 0 and comes back as null,
    // so the count stays 2.
    std::vector<RecordPtr> list = {std::make_shared<Record>(Record{2, "b"}), nullptr};
    NetBufferExtension::WriteCollection(b, list);
    std::map<std::string, Record> dict = {{"k", Record{1, "one"}}};
    NetBufferExtension::WriteDictionary(b, dict);
    NetBufferExtension::WriteDictionary(b, static_cast<const std::map<std::string, Record>*>(nullptr));

    NetBuffer r = Reader(b);
    std::vector<RecordPtr> target = {std::make_shared<Record>()};
    NetBufferExtension::ReadCollection(r, target);
    EXPECT_TRUE(target.empty()); // the absent collection read as count 0, target emptied
    auto back = NetBufferExtension::ReadCollection<RecordPtr>(r);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0]->text, "b");
    EXPECT_EQ(back[1], nullptr);
    EXPECT_EQ((NetBufferExtension::ReadDictionary<std::string, Record>(r)), dict);
    EXPECT_TRUE((NetBufferExtension::ReadDictionary<std::string, Record>(r)).empty());

    // Collection delta: the snapshot keeps JSON copies, so later changes to the live objects show.
    std::vector<RecordPtr> live = {std::make_shared<Record>(Record{1, "a"}), std::make_shared<Record>(Record{2, "b"})};
    std::vector<RecordPtr> snapshot;
    std::vector<RecordPtr> mirror;
    NetBuffer d1;
    NetBufferExtension::WriteCollectionDelta(d1, live, snapshot);
    ASSERT_EQ(snapshot.size(), 2u);
    EXPECT_NE(snapshot[0], live[0]);
    EXPECT_EQ(*snapshot[0], *live[0]);
    NetBuffer d2;
    NetBufferExtension::WriteCollectionDelta(d2, live, snapshot);
    EXPECT_EQ(d2.ToBytes(), std::vector<uint8_t>(4, 0)); // nothing changed: two zero counts
    // Changes the object in place. A Record has no dirty bits, so the writer finds the change by
    // comparing with its copy in the snapshot.
    live[1]->text = "B";
    NetBuffer d3;
    NetBufferExtension::WriteCollectionDelta(d3, live, snapshot);
    // The first delta adds records 1 and 2, the second is empty, and the third removes {2, "b"}
    // and adds {2, "B"}.
    for (auto* delta : {&d1, &d2, &d3}) {
        NetBuffer rd = Reader(*delta);
        NetBufferExtension::ReadCollectionDelta(rd, mirror);
    }
    // The reader removes by equality, so the old record 2 is replaced by the new one.
    ASSERT_EQ(mirror.size(), 2u);
    // The order inside the mirror is not promised, so the records are sorted by id before one is
    // picked by index.
    std::sort(mirror.begin(), mirror.end(), [](auto& x, auto& y) { return x->id < y->id; });
    EXPECT_EQ(mirror[1]->text, "B");

    // Dictionary delta of objects.
    std::map<int32_t, Record> dlive = {{1, {1, "a"}}, {2, {2, "b"}}};
    std::map<int32_t, Record> dsnap;
    std::map<int32_t, Record> dmirror = {};
    NetBuffer e1, e2;
    NetBufferExtension::WriteDictionaryDelta(e1, dlive, dsnap);
    dlive.erase(1);
    dlive[2].text = "bb";
    // The snapshot was filled by the first delta. This one has to take away key 1 and bring the
    // new text for key 2, after which snapshot, mirror and live agree.
    NetBufferExtension::WriteDictionaryDelta(e2, dlive, dsnap);
    for (auto* delta : {&e1, &e2}) {
        NetBuffer rd = Reader(*delta);
        NetBufferExtension::ReadDictionaryDelta(rd, dmirror);
    }
    EXPECT_EQ(dmirror, dlive);
    EXPECT_EQ(dsnap, dlive);
}

TEST(NetBufferExtensionObjects, ObjectWrapperNamesItsTypeThroughTheRegistryOnly)
{
    Corvane::AllowedTypeRegistry registry;
    // The registered name is chosen freely and differs from the C++ type name. Both sides must
    // register the same name to understand each other.
    registry.Register<Record>("Corvane.Test.Record");
    Corvane::ObjectWrapper wrapper(std::make_shared<Record>(Record{9, "nine"}));
    EXPECT_EQ(wrapper.ToString(&registry), "[object=Corvane.Test.Record, type=Record]");
    EXPECT_EQ(Corvane::ObjectWrapper().ToString(), "[object=, type=Null]");

    NetBuffer b;
    // Two strings go out: the registered name with ", Zandrel" appended, and the object as JSON
    // text.
    NetBufferExtension::Write(b, wrapper, &registry);
    NetBuffer r = Reader(b);
    EXPECT_EQ(r.ReadString(), std::string("Corvane.Test.Record, Zandrel"));
    EXPECT_EQ(r.ReadString(), std::string(R"({"id":9,"text":"nine"})"));
    // Goes back to the start, because the two reads above have already consumed the strings.
    r.SetPosition(0);
    Corvane::ObjectWrapper back = NetBufferExtension::ReadObjectWrapper(r, &registry);
    ASSERT_TRUE(back.Get<Record>());
    EXPECT_EQ(*back.Get<Record>(), (Record{9, "nine"}));

    // An unknown name is an error, even when a C++ type of that name exists.
    Corvane::AllowedTypeRegistry empty;
    NetBuffer again = Reader(b);
    EXPECT_EQ(ErrorText([&] { NetBufferExtension::ReadObjectWrapper(again, &empty); }),
              "Type name 'Corvane.Test.Record, Zandrel' is not registered");
    NetBuffer w;
    EXPECT_THROW(NetBufferExtension::Write(w, wrapper, &empty), std::invalid_argument);
    EXPECT_THROW(NetBufferExtension::Write(w, Corvane::ObjectWrapper(), &registry), std::invalid_argument);
    // Neither the unregistered type nor the empty wrapper may leave a half-written name in the
    // buffer.
    EXPECT_EQ(w.LengthBits(), 0u);
}
