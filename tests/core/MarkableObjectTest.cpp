#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "core/numbers/BigNumber.h"
#include "core/records/MarkableObject.h"

using Corvane::MarkableObject;

namespace {

struct Nested {
    int value = 0;
};

// A small record as the messages write them: one setter per field, bit = field number.
class SampleRecord : public MarkableObject {
public:
    void SetLevel(int v) { SetProperty(level, v, 0); }
    void SetName(std::optional<std::string> v) { SetProperty(name, std::move(v), 1); }
    void SetRatio(float v) { SetProperty(ratio, v, 2); }
    void SetData(std::shared_ptr<Nested> v) { SetProperty(data, std::move(v), 3); }
    void SetPrice(Corvane::BigNumber v) { SetProperty(price, v, 4); }
    bool SetAt(int v, int bit) { return SetProperty(level, v, bit); }

    int level = 0;
    std::optional<std::string> name;
    float ratio = 0;
    std::shared_ptr<Nested> data;
    Corvane::BigNumber price;
};

// A document whose field lives inside another record.
class SampleDocument : public MarkableObject {
public:
    explicit SampleDocument(SampleRecord& inner) : inner_(inner) {}
    bool SetLevel(int v)
    {
        return SetProperty(
            inner_.level, v, [this](int x) { inner_.SetLevel(x), ++updates; }, 5);
    }
    int updates = 0;

private:
    SampleRecord& inner_;
};

} // namespace

TEST(MarkableObjectTest, AllBitsSetOnCreationAndClearable)
{
    SampleRecord r;
    EXPECT_EQ(r.DirtyFlags(), -1);
    for (int i = 0; i < 32; ++i) EXPECT_TRUE(r.IsDirty(i)) << i;
    r.ClearDirty();
    EXPECT_EQ(r.DirtyFlags(), 0);
    EXPECT_FALSE(r.AnyDirty());
    r.SetDirtyFlags(0x12345678);
    EXPECT_EQ(r.DirtyFlags(), 0x12345678); // no masking
    r.MarkAllDirty();
    EXPECT_EQ(r.DirtyFlags(), -1);
}

TEST(MarkableObjectTest, SetPropertyMarksOnlyOnChange)
{
    SampleRecord r;
    r.ClearDirty();

    EXPECT_FALSE(r.SetAt(0, 0)); // same value: nothing marked
    EXPECT_EQ(r.DirtyFlags(), 0);
    EXPECT_TRUE(r.SetAt(7, 0));
    EXPECT_EQ(r.level, 7);
    EXPECT_EQ(r.DirtyFlags(), 0b1);
    EXPECT_TRUE(r.SetAt(8, 33)); // bit index taken modulo 32
    EXPECT_EQ(r.DirtyFlags(), 0b11);
    EXPECT_TRUE(r.SetAt(9, 31));
    EXPECT_EQ(static_cast<uint32_t>(r.DirtyFlags()), 0x80000003u);

    // An absent text differs from the empty text; the empty text again marks nothing.
    r.ClearDirty();
    r.SetName(std::string());
    EXPECT_TRUE(r.IsDirty(1));
    r.ClearDirty();
    r.SetName(std::string());
    EXPECT_FALSE(r.IsDirty(1));
    r.SetName(std::nullopt);
    EXPECT_TRUE(r.IsDirty(1));

    // Not-a-number assigned again counts as unchanged.
    r.SetRatio(std::nanf(""));
    r.ClearDirty();
    r.SetRatio(std::nanf(""));
    EXPECT_FALSE(r.IsDirty(2));

    // Records compare by identity: the same object again marks nothing, another one with equal content does.
    auto nested = std::make_shared<Nested>();
    r.SetData(nested);
    r.ClearDirty();
    nested->value = 5;
    r.SetData(nested);
    EXPECT_EQ(r.DirtyFlags(), 0);
    r.SetData(std::make_shared<Nested>(*nested));
    EXPECT_EQ(r.DirtyFlags(), 1 << 3);

    // Amounts compare exactly here (their == has a tolerance): a tiny change still travels.
    r.SetPrice(Corvane::BigNumber(1.0));
    r.ClearDirty();
    r.SetPrice(Corvane::BigNumber(1.0));
    EXPECT_EQ(r.DirtyFlags(), 0);
    r.SetPrice(Corvane::BigNumber(1.0 + 1e-13));
    EXPECT_EQ(r.DirtyFlags(), 1 << 4);
}

TEST(MarkableObjectTest, ForwardingSetterMarksBothRecords)
{
    SampleRecord inner;
    SampleDocument doc(inner);
    inner.ClearDirty();
    doc.ClearDirty();

    EXPECT_FALSE(doc.SetLevel(0));
    EXPECT_EQ(doc.updates, 0); // not called when nothing changes
    EXPECT_EQ(doc.DirtyFlags(), 0);

    EXPECT_TRUE(doc.SetLevel(4));
    EXPECT_EQ(doc.updates, 1);
    EXPECT_EQ(inner.level, 4);
    EXPECT_EQ(inner.DirtyFlags(), 1 << 0);
    EXPECT_EQ(doc.DirtyFlags(), 1 << 5);
}

TEST(MarkableObjectTest, FlagWordWidth)
{
    EXPECT_EQ(MarkableObject::FlagWordBits(0), 0);
    EXPECT_EQ(MarkableObject::FlagWordBits(1), 8);
    EXPECT_EQ(MarkableObject::FlagWordBits(8), 8);
    EXPECT_EQ(MarkableObject::FlagWordBits(9), 32);
    EXPECT_EQ(MarkableObject::FlagWordBits(32), 32);

    SampleRecord r; // never written: all ones
    EXPECT_EQ(r.FlagWord(2), 0xFFu);
    EXPECT_EQ(r.FlagWord(18), 0xFFFFFFFFu);
    EXPECT_EQ(r.FlagWord(0), 0u);
    r.SetDirtyFlags(0x101);
    EXPECT_EQ(r.FlagWord(2), 0x01u); // bits above the byte are not in a byte flag word
    EXPECT_EQ(r.FlagWord(18), 0x101u);
}
