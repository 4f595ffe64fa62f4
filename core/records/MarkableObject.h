#pragma once
// Base of every delta-synchronised record: 32 dirty bits, all set when the record is created, so the
// first write sends every field. A setter marks its field's bit only when the value really changed.
#include <cmath>
#include <concepts>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "core/records/IMarkable.h"

namespace Corvane {

template <class P> class ObscuredNumber;
template <class M> struct IsMaskedNumber : std::false_type {
};
template <class P> struct IsMaskedNumber<ObscuredNumber<P>> : std::true_type {
};

// Equality used by SetProperty: the value's own ==, so numbers, enums, texts (an absent
// std::optional text differs from an empty one), date-times and masked numbers compare by value and
// shared_ptr records by identity. Floats count a not-a-number as equal to a not-a-number, so
// assigning NaN again marks nothing. Types with an exact equality besides a tolerant == (amounts:
// ExactlyEquals) compare exactly, so any change of an amount travels.
template <class M> bool MarkableEquals(const M& a, const M& b)
{
    if constexpr (requires {
                      {
                          a.ExactlyEquals(b)
                          } -> std::convertible_to<bool>;
                  }) {
        return a.ExactlyEquals(b);
    } else if constexpr (std::is_floating_point_v<M>) {
        return a == b || (std::isnan(a) && std::isnan(b));
    } else {
        return a == b;
    }
}

class MarkableObject : public IMarkable {
public:
    static constexpr int32_t AllDirty = -1;

    MarkableObject() = default;
    ~MarkableObject() override = default;
    MarkableObject(const MarkableObject&) = default;
    MarkableObject& operator=(const MarkableObject&) = default;

    int32_t DirtyFlags() const override { return dirtyFlags; }
    void SetDirtyFlags(int32_t flags) override { dirtyFlags = flags; }

    // Bit of field number fieldIndex (taken modulo 32, as a shift of a 32-bit word is).
    static constexpr uint32_t BitOf(int fieldIndex) { return uint32_t{1} << (static_cast<uint32_t>(fieldIndex) & 31u); }
    bool IsDirty(int fieldIndex) const { return (static_cast<uint32_t>(dirtyFlags) & BitOf(fieldIndex)) != 0; }
    void MarkDirty(int fieldIndex)
    {
        dirtyFlags = static_cast<int32_t>(static_cast<uint32_t>(dirtyFlags) | BitOf(fieldIndex));
    }
    void MarkAllDirty() { dirtyFlags = AllDirty; }
    void ClearDirty() { dirtyFlags = 0; }
    bool AnyDirty() const { return dirtyFlags != 0; }

    // Width in bits of the flag word of a record with fieldCount fields of its own:
    // 0 (no flag word), 8 (one byte, up to 8 fields) or 32 (a 32-bit signed integer, up to 32 fields).
    static constexpr int FlagWordBits(int fieldCount) { return fieldCount <= 0 ? 0 : (fieldCount <= 8 ? 8 : 32); }
    // The flag word as it is written for that width: the low byte, or the whole word. Bits above the
    // field count go out as they stand.
    uint32_t FlagWord(int fieldCount) const
    {
        const int bits = FlagWordBits(fieldCount);
        const auto flags = static_cast<uint32_t>(dirtyFlags);
        return bits == 0 ? 0u : (bits == 8 ? (flags & 0xFFu) : flags);
    }

    // Stores value and marks the field when it differs from storage; returns whether it changed. A
    // masked number is stored even when its plain value is unchanged (its fresh key replaces the
    // old one), but marks nothing then.
    template <class M> bool SetProperty(M& storage, std::type_identity_t<M> value, int fieldIndex)
    {
        if (MarkableEquals<M>(storage, value)) {
            if constexpr (IsMaskedNumber<M>::value) storage = std::move(value);
            return false;
        }
        storage = std::move(value);
        MarkDirty(fieldIndex);
        return true;
    }

    // For fields that live in another record: when value differs from current, updateAction(value)
    // stores it (normally through that record's own setter, which marks its own bit), then this
    // record's bit is marked. updateAction is not called when nothing changes.
    template <class M, class F>
    bool SetProperty(const M& current, const std::type_identity_t<M>& value, F&& updateAction, int fieldIndex)
    {
        if (MarkableEquals<M>(current, value)) return false;
        std::forward<F>(updateAction)(value);
        MarkDirty(fieldIndex);
        return true;
    }

protected:
    int32_t dirtyFlags = AllDirty;
};

} // namespace Corvane
