/*
 * Builds the run-time type descriptions and answers questions about them by name. Creation turns
 * the compiler's spelling of a name into a dotted full name and a short one, allocates a Type that
 * lives as long as the process and, if asked, enters it in a registry guarded by one mutex. Types
 * are compared by address, so each must be created once. Member lookup climbs from a type through
 * its bases; access to a member then shifts the object pointer to the declaring type before
 * calling the stored function. Those calls throw on failure, while the Reflection helpers at the
 * end log and return an empty result.
 */
#include "engine/reflection/Type.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <mutex>

#include "engine/Log.h"
#include "engine/detail/TextCursor.h"

namespace Engine {
namespace {

// The mutex guards all three containers. The maps are multimaps because different types may share
// a name, above all a short one. The transparent std::less<> lets a string_view be looked up
// without building a std::string.
struct RegistryState {
    std::mutex mutex;
    std::vector<Type*> all;
    std::multimap<std::string, Type*, std::less<>> byFullName;
    std::multimap<std::string, Type*, std::less<>> byName;
};

RegistryState& Registry()
{
    // Created on first call, so static initialisers in other source files can register types in
    // whatever order they run. It is not destroyed at exit, so late lookups from static
    // destructors still work.
    static RegistryState* s = new RegistryState(); // lives for the whole process, like the types
    return *s;
}

// Makes one pass and does not search the inserted text again. The pattern must not be empty, or
// the position would never advance.
void ReplaceAll(std::string& s, std::string_view from, std::string_view to)
{
    std::string out;
    size_t last = 0;
    for (size_t pos; (pos = s.find(from, last)) != std::string::npos; last = pos + from.size()) {
        out.append(s, last, pos - last);
        out.append(to);
    }
    out.append(s, last, std::string::npos);
    s = std::move(out);
}

// "Corvane::Zandrel::ItemType" -> "Corvane.Zandrel.ItemType"; the short name is the last segment.
void NamesFromRaw(std::string_view raw, bool nested, std::string& fullName, std::string& name)
{
    std::string s(raw);
    // Both spellings of an unnamed namespace are removed before "::" becomes ".", because the
    // patterns themselves contain "::". Without this order they would no longer match.
    ReplaceAll(s, "(anonymous namespace)::", "");
    ReplaceAll(s, "{anonymous}::", "");
    ReplaceAll(s, "::", ".");
    // The last separator outside template arguments.
    int depth = 0;
    // A dot inside angle brackets belongs to a template argument. For "Engine.Box<Engine.Item>"
    // the dot at index 6 is kept, so the short name is "Box<Engine.Item>" and not "Item>".
    size_t last = std::string::npos;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '<')
            ++depth;
        else if (s[i] == '>')
            --depth;
        else if (s[i] == '.' && depth == 0)
            last = i;
    }
    // "Engine.Binding.BindingMode" becomes "Engine.Binding+BindingMode". One character replaces
    // another, so the index still marks where the short name starts.
    if (nested && last != std::string::npos) s[last] = '+';
    fullName = s;
    name = last == std::string::npos ? s : s.substr(last + 1);
}

// Unsigned 64-bit values travel as int64_t with the same bits; the cast restores them, so -1 with
// isSigned false prints 18446744073709551615. The longest result has 20 characters, well inside
// the buffer.
void AppendNumber(std::string& out, int64_t v, bool isSigned)
{
    char buf[32];
    auto r = isSigned ? std::to_chars(buf, buf + sizeof buf, v)
                      : std::to_chars(buf, buf + sizeof buf, static_cast<uint64_t>(v));
    out.append(buf, r.ptr);
}

using TextDetail::Trim;

// Checks a value against the range of an integer of the given byte size: size 1 allows -128 to 127
// signed, 0 to 255 unsigned.
bool FitsWidth(int64_t v, uint8_t size, bool isSigned)
{
    // Eight bytes hold every bit pattern of v. Returning here also keeps the shifts below under 64
    // bits, where they are defined.
    if (size >= 8) return true;
    const int bits = size * 8;
    if (isSigned) {
        const int64_t min = -(int64_t(1) << (bits - 1));
        const int64_t max = (int64_t(1) << (bits - 1)) - 1;
        return v >= min && v <= max;
    }
    return v >= 0 && v <= (int64_t(1) << bits) - 1;
}

// Returns the shared built-in types, so callers may compare the result by address, as
// IntegerInRange does with UInt64.
const Type& UnderlyingFor(uint8_t size, bool isSigned)
{
    switch (size) {
    case 1:
        return isSigned ? detail::TypeOfInt8() : detail::TypeOfUInt8();
    case 2:
        return isSigned ? detail::TypeOfInt16() : detail::TypeOfUInt16();
    case 4:
        return isSigned ? detail::TypeOfInt32() : detail::TypeOfUInt32();
    default:
        return isSigned ? detail::TypeOfInt64() : detail::TypeOfUInt64();
    }
}

} // namespace

// ---- enums ----
namespace detail {

// When several members have the same value, the first in the table gives the name. The view points
// at the table's own text and nothing is copied.
std::string_view EnumNameRaw(const EnumInfo& info, int64_t value)
{
    for (size_t i = 0; i < info.count; ++i)
        if (info.members[i].value == value) return info.members[i].name;
    return {};
}

// An exact member name wins, even for a named combination. Otherwise a flags value is split into
// members: with Dead 1, Settlement 2 and Revive 4, the value 5 takes Revive (rest 1), skips
// Settlement and takes Dead (rest 0), giving "Dead, Revive". The value 9 leaves 8 over and prints
// "9". Zero without a member prints "0".
std::string EnumToStringRaw(const EnumInfo& info, int64_t value)
{
    std::string out;
    if (auto n = EnumNameRaw(info, value); !n.empty()) return std::string(n);
    if (info.flags && value != 0) {
        // Greatest members first, as .NET decomposes; then listed in ascending order.
        std::vector<const EnumMember*> ms;
        // A zero member would pass the bit test below for every value and so appear in every
        // combination.
        for (size_t i = 0; i < info.count; ++i)
            if (info.members[i].value != 0) ms.push_back(&info.members[i]);
        // Compared as unsigned, so a member that uses the sign bit counts as the greatest rather
        // than the least.
        std::stable_sort(ms.begin(), ms.end(), [&](const EnumMember* a, const EnumMember* b) {
            return static_cast<uint64_t>(a->value) > static_cast<uint64_t>(b->value);
        });
        uint64_t rest = static_cast<uint64_t>(value);
        std::vector<const EnumMember*> used;
        for (auto* m : ms) {
            const uint64_t bits = static_cast<uint64_t>(m->value);
            // All bits of the member must still be left. With A 1, B 2, AB 3 and C 4, the value 7
            // takes C, then AB, after which A and B no longer match; the text is "AB, C".
            if ((rest & bits) == bits) {
                used.push_back(m);
                rest &= ~bits;
            }
        }
        // Bits that no member covers make the whole value print as a number, not as a partial list
        // of names.
        if (rest == 0 && !used.empty()) {
            for (auto it = used.rbegin(); it != used.rend(); ++it) {
                if (!out.empty()) out += ", ";
                out += (*it)->name;
            }
            return out;
        }
        out.clear();
    }
    AppendNumber(out, value, info.isSigned);
    return out;
}

std::optional<int64_t> EnumParseRaw(const EnumInfo& info, std::string_view text)
{
    text = Trim(text);
    if (text.empty()) return std::nullopt;
    const char c = text.front();
    // A C++ identifier cannot start with a digit or a sign, so the first character alone decides
    // between number and names.
    if ((c >= '0' && c <= '9') || c == '-' || c == '+') {
        std::string_view digits = text;
        // std::from_chars accepts a leading '-' but not a '+'.
        if (digits.front() == '+') digits.remove_prefix(1);
        int64_t v = 0;
        std::from_chars_result r{};
        if (info.isSigned) {
            r = std::from_chars(digits.data(), digits.data() + digits.size(), v);
        } else {
            uint64_t u = 0;
            if (!digits.empty() && digits.front() == '-') {
                // "-0" is zero; any other negative is out of range.
                r = std::from_chars(digits.data(), digits.data() + digits.size(), v);
                if (r.ec != std::errc() || v != 0) return std::nullopt;
            } else {
                // Values above the int64_t maximum keep their bits and become negative in v, which
                // is how the member table stores them too.
                r = std::from_chars(digits.data(), digits.data() + digits.size(), u);
                v = static_cast<int64_t>(u);
            }
        }
        // The end pointer must reach the end of the text, so "12abc" fails; a lone sign fails
        // through the error code.
        if (r.ec != std::errc() || r.ptr != digits.data() + digits.size()) return std::nullopt;
        // Only the width is checked: "300" fails for a one-byte enum, but a fitting number that is
        // no member is accepted.
        if (!FitsWidth(v, info.size, info.isSigned)) return std::nullopt;
        return v;
    }
    // Names are OR-ed together whether or not the enum is marked as flags. Numbers are not
    // accepted inside a list, so "Gold,1" fails.
    int64_t result = 0;
    while (true) {
        auto comma = text.find(',');
        // Without a comma the position is npos and substr takes all that is left.
        std::string_view part = Trim(text.substr(0, comma));
        bool found = false;
        for (size_t i = 0; i < info.count; ++i) {
            if (info.members[i].name == part) {
                result |= info.members[i].value;
                found = true;
                break;
            }
        }
        // One unknown part fails the whole text. A trailing comma leaves an empty part, which
        // matches no member and fails as well.
        if (!found) return std::nullopt;
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return result;
}

// Every call creates another Type. The static reference in EnumType<E>() is what keeps it to one
// per enum, and comparison by address depends on that.
const Type& RegisterEnum(const EnumInfo& info)
{
    return Type::CreateEnum(info);
}

} // namespace detail

// ---- types ----

Type& Type::Create(std::string_view rawName, TypeKind kind, const Type* base, bool nested, bool registered)
{
    std::string fullName, name;
    NamesFromRaw(rawName, nested, fullName, name);
    return NewType(std::move(name), std::move(fullName), kind, base, registered);
}

Type& Type::NewType(std::string name, std::string fullName, TypeKind kind, const Type* base, bool registered)
{
    Type* t = new Type(); // types live for the whole process
    t->name_ = std::move(name);
    t->fullName_ = std::move(fullName);
    t->kind_ = kind;
    t->base_ = base;
    t->registered_ = registered;
    // An unregistered type works normally through its reference; it just cannot be found by name.
    if (registered) {
        auto& r = Registry();
        std::lock_guard<std::mutex> lock(r.mutex);
        // The containers hold the pointer, so whatever a creator fills in later through the
        // returned reference also shows in types found by lookup.
        r.all.push_back(t);
        r.byFullName.emplace(t->fullName_, t);
        r.byName.emplace(t->name_, t);
    }
    return *t;
}

const Type& Type::CreateBuiltin(std::string_view name, std::string_view fullName, TypeKind kind)
{
    return NewType(std::string(name), std::string(fullName), kind, nullptr, true);
}

const Type& Type::CreateEnum(const EnumInfo& info)
{
    Type& t = Create(info.rawName(), TypeKind::Enum, nullptr, info.nested);
    // Copies the struct but not the member table, which members still points to and which must
    // therefore outlive the type.
    t.enumInfo_ = info;
    return t;
}

// Strict: a type is not a subclass of itself.
bool Type::IsSubclassOf(const Type& other) const
{
    for (const Type* b = base_; b; b = b->base_)
        if (b == &other) return true;
    return false;
}

// Looks at the interfaces listed by this type and by each base, and recursively at the interfaces
// those extend. An interface does not implement itself; IsAssignableFrom covers that case with its
// identity test.
bool Type::Implements(const Type& iface) const
{
    for (const Type* t = this; t; t = t->base_) {
        for (const Type* i : t->interfaces_)
            if (i == &iface || i->Implements(iface)) return true;
    }
    return false;
}

bool Type::IsAssignableFrom(const Type& other) const
{
    if (this == &other) return true;
    // Built-ins are created without a base, so the walk up the bases would never reach the object
    // type; this test makes it accept every type.
    if (this == &detail::TypeOfObject()) return true;
    if (kind_ == TypeKind::Interface) return other.Implements(*this);
    return other.IsSubclassOf(*this);
}

template <class M, class Match> const M* Type::FindMember(std::deque<M> Type::*list, const Match& match) const
{
    // Starting at the type itself makes a derived member hide a base member that also matches.
    // Within one type the first entry wins. The result points into a deque, whose elements stay in
    // place when more are appended.
    for (const Type* t = this; t; t = t->base_) {
        for (const auto& m : t->*list)
            if (match(m)) return &m;
    }
    // Only an interface searches the interfaces it extends. A class does not: a member listed
    // solely in an interface's table is not found through the class.
    if (kind_ == TypeKind::Interface) {
        for (const Type* i : interfaces_)
            if (auto m = i->FindMember(list, match)) return m;
    }
    return nullptr;
}

const PropertyInfo* Type::FindProperty(std::string_view name) const
{
    return FindMember(&Type::properties_, [&](const PropertyInfo& p) { return p.name_ == name; });
}

const MethodInfo* Type::FindMethod(std::string_view name) const
{
    return FindMember(&Type::methods_, [&](const MethodInfo& m) { return m.name_ == name; });
}

// The count is part of the match, so a derived overload with another count does not hide a base
// one. If a class lists Hit with one parameter and its base lists Hit with none, asking for 0
// finds the base's, while the lookup by name alone finds the derived one.
const MethodInfo* Type::FindMethod(std::string_view name, size_t parameterCount) const
{
    return FindMember(&Type::methods_,
                      [&](const MethodInfo& m) { return m.name_ == name && m.ParameterCount() == parameterCount; });
}

// The type's own properties come first, then those of each base in turn. Unlike FindProperty, this
// does not follow the interfaces an interface extends.
std::vector<const PropertyInfo*> Type::GetProperties() const
{
    std::vector<const PropertyInfo*> out;
    for (const Type* t = this; t; t = t->base_) {
        for (const auto& p : t->properties_) {
            // A name already collected comes from a more derived type or an earlier entry, so this
            // one is left out, in line with what FindProperty would return.
            bool hidden =
                std::any_of(out.begin(), out.end(), [&](const PropertyInfo* q) { return q->name_ == p.name_; });
            if (!hidden) out.push_back(&p);
        }
    }
    return out;
}

std::span<const EnumMember> Type::EnumMembers() const
{
    // EnumValueOf relies on this empty span: for other kinds its loop simply does not run.
    if (kind_ != TypeKind::Enum) return {};
    return {enumInfo_.members, enumInfo_.count};
}

const Type* Type::EnumUnderlyingType() const
{
    if (kind_ != TypeKind::Enum) return nullptr;
    return &UnderlyingFor(enumInfo_.size, enumInfo_.isSigned);
}

std::string_view Type::EnumNameOf(int64_t value) const
{
    if (kind_ != TypeKind::Enum) return {};
    return detail::EnumNameRaw(enumInfo_, value);
}

// Accepts one exact member name only: no trimming, lists or numbers, which EnumParse handles.
std::optional<int64_t> Type::EnumValueOf(std::string_view name) const
{
    for (const auto& m : EnumMembers())
        if (m.name == name) return m.value;
    return std::nullopt;
}

std::string Type::EnumToString(int64_t value) const
{
    if (kind_ != TypeKind::Enum) return {};
    return detail::EnumToStringRaw(enumInfo_, value);
}

std::optional<int64_t> Type::EnumParse(std::string_view text) const
{
    if (kind_ != TypeKind::Enum) return std::nullopt;
    return detail::EnumParseRaw(enumInfo_, text);
}

// Tests the width of the underlying type, not membership. Other kinds give false.
bool Type::EnumValueFits(int64_t value) const
{
    return kind_ == TypeKind::Enum && FitsWidth(value, enumInfo_.size, enumInfo_.isSigned);
}

// Built-ins are recognised by address, then enums, then types with a registered default function.
// What remains, such as String, gives a null Value.
Value Type::DefaultValue() const
{
    using namespace detail;
    if (this == &TypeOfBool()) return Value(false);
    if (this == &TypeOfChar()) return Value(u'\0');
    if (this == &TypeOfInt8()) return Value(int8_t(0));
    if (this == &TypeOfUInt8()) return Value(uint8_t(0));
    if (this == &TypeOfInt16()) return Value(int16_t(0));
    if (this == &TypeOfUInt16()) return Value(uint16_t(0));
    if (this == &TypeOfInt32()) return Value(int32_t(0));
    if (this == &TypeOfUInt32()) return Value(uint32_t(0));
    if (this == &TypeOfInt64()) return Value(int64_t(0));
    if (this == &TypeOfUInt64()) return Value(uint64_t(0));
    if (this == &TypeOfFloat()) return Value(0.0f);
    if (this == &TypeOfDouble()) return Value(0.0);
    if (this == &TypeOfVector2()) return Value(Vector2());
    if (this == &TypeOfVector3()) return Value(Vector3());
    if (this == &TypeOfVector4()) return Value(Vector4());
    if (this == &TypeOfQuaternion()) return Value(Quaternion(0, 0, 0, 0)); // a default struct is all zeros
    if (this == &TypeOfColor()) return Value(Color());
    if (this == &TypeOfDateTime()) return Value(DateTime());
    if (this == &TypeOfTimeSpan()) return Value(TimeSpan());
    // Zero is the default even if the enum has no member with that value.
    if (kind_ == TypeKind::Enum) return Value::FromEnum(*this, 0);
    if (defaultValue_) return defaultValue_();
    return Value();
}

// Uses the nearest type in the base chain that has a text function. If none has one, the result is
// the full name of this type, not of a base.
std::string Type::ToString(const void* obj) const
{
    for (const Type* t = this; t; t = t->base_) {
        if (t->toString_) {
            // The text function expects a pointer to its own type, which may differ from the
            // address of the derived object.
            const void* p = t->Adjust(obj, *this);
            if (p) return t->toString_(p);
        }
    }
    return fullName_;
}

// Two null pointers are equal, and the comparison function is not called with a null. A base's
// comparison is not used: without one of its own, a type compares by address.
bool Type::Equals(const void* a, const void* b) const
{
    if (a == b) return true;
    if (equals_ && a && b) return equals_(a, b);
    return false;
}

// Converts a pointer to an objType object into a pointer to its part of this type, one base at a
// time, since with multiple inheritance a base may lie at another address. Gives null if this type
// is not in the base chain or a step has no conversion. Interface lists are not followed.
const void* Type::Adjust(const void* obj, const Type& objType) const
{
    void* p = const_cast<void*>(obj);
    for (const Type* t = &objType; t; t = t->base_) {
        if (t == this) return p;
        if (!t->toBase_) return nullptr;
        p = t->toBase_(p);
    }
    return nullptr;
}

// ---- built-ins ----
namespace detail {
// The local static creates the type on first call and keeps a single address for it, whichever
// static initialiser asks first.
#define ZANDREL_BUILTIN(Fn, Short, Full, Kind)                                                                         \
    const Type& Fn()                                                                                                   \
    {                                                                                                                  \
        static const Type& t = Type::CreateBuiltin(Short, Full, TypeKind::Kind);                                       \
        return t;                                                                                                      \
    }
ZANDREL_BUILTIN(TypeOfBool, "Boolean", "System.Boolean", Primitive)
ZANDREL_BUILTIN(TypeOfChar, "Char", "System.Char", Primitive)
ZANDREL_BUILTIN(TypeOfInt8, "SByte", "System.SByte", Primitive)
ZANDREL_BUILTIN(TypeOfUInt8, "Byte", "System.Byte", Primitive)
ZANDREL_BUILTIN(TypeOfInt16, "Int16", "System.Int16", Primitive)
ZANDREL_BUILTIN(TypeOfUInt16, "UInt16", "System.UInt16", Primitive)
ZANDREL_BUILTIN(TypeOfInt32, "Int32", "System.Int32", Primitive)
ZANDREL_BUILTIN(TypeOfUInt32, "UInt32", "System.UInt32", Primitive)
ZANDREL_BUILTIN(TypeOfInt64, "Int64", "System.Int64", Primitive)
ZANDREL_BUILTIN(TypeOfUInt64, "UInt64", "System.UInt64", Primitive)
ZANDREL_BUILTIN(TypeOfFloat, "Single", "System.Single", Primitive)
ZANDREL_BUILTIN(TypeOfDouble, "Double", "System.Double", Primitive)
ZANDREL_BUILTIN(TypeOfString, "String", "System.String", Class)
ZANDREL_BUILTIN(TypeOfObject, "Object", "System.Object", Class)
ZANDREL_BUILTIN(TypeOfVector2, "Vector2", "Engine.Vector2", Struct)
ZANDREL_BUILTIN(TypeOfVector3, "Vector3", "Engine.Vector3", Struct)
ZANDREL_BUILTIN(TypeOfVector4, "Vector4", "Engine.Vector4", Struct)
ZANDREL_BUILTIN(TypeOfQuaternion, "Quaternion", "Engine.Quaternion", Struct)
ZANDREL_BUILTIN(TypeOfColor, "Color", "Engine.Color", Struct)
ZANDREL_BUILTIN(TypeOfDateTime, "DateTime", "System.DateTime", Struct)
ZANDREL_BUILTIN(TypeOfTimeSpan, "TimeSpan", "System.TimeSpan", Struct)
#undef ZANDREL_BUILTIN

namespace {
// The built-ins are in the registry from the start, so lookups by name find them.
[[maybe_unused]] const bool builtinsRegistered = [] {
    TypeOfBool(), TypeOfChar(), TypeOfInt8(), TypeOfUInt8(), TypeOfInt16(), TypeOfUInt16(), TypeOfInt32();
    TypeOfUInt32(), TypeOfInt64(), TypeOfUInt64(), TypeOfFloat(), TypeOfDouble(), TypeOfString(), TypeOfObject();
    TypeOfVector2(), TypeOfVector3(), TypeOfVector4(), TypeOfQuaternion(), TypeOfColor(), TypeOfDateTime();
    TypeOfTimeSpan();
    return true;
}();
} // namespace

std::string CannotConvertMessage(const Value& value, const Type& target)
{
    // A value without a type gives a null pointer here, hence the text "null".
    const Type* t = value.GetType();
    return "Object of type '" + (t ? t->FullName() : std::string("null")) + "' cannot be converted to type '" +
           target.FullName() + "'.";
}

void ThrowCannotConvert(const Value& value, const Type& target)
{
    throw std::invalid_argument(CannotConvertMessage(value, target));
}

// Gives the value when it lies between min and max, else nullopt. Here max must not be negative,
// because it is cast to unsigned for 64-bit unsigned sources.
std::optional<int64_t> IntegerInRange(const Value& v, int64_t min, int64_t max)
{
    // Compared as unsigned before narrowing: 9223372036854775808 read as int64_t would be negative
    // and could slip into a range with a negative min.
    if (v.GetKind() == Value::Kind::UInt64) {
        uint64_t u = *v.TryGet<uint64_t>();
        if (u > static_cast<uint64_t>(max)) return std::nullopt;
        return static_cast<int64_t>(u);
    }
    // An enum box stores such a value in an int64_t, so it needs the same unsigned comparison.
    if (auto e = v.TryGet<EnumBox>(); e && e->type && e->type->EnumUnderlyingType() == &TypeOfUInt64()) {
        uint64_t u = static_cast<uint64_t>(e->value);
        if (u > static_cast<uint64_t>(max)) return std::nullopt;
        return static_cast<int64_t>(u);
    }
    auto x = v.ToInt64();
    if (!x || *x < min || *x > max) return std::nullopt;
    return x;
}

std::optional<uint64_t> UnsignedInRange(const Value& v, uint64_t max)
{
    bool unsigned64 = v.GetKind() == Value::Kind::UInt64;
    if (auto e = v.TryGet<EnumBox>(); e && e->type && e->type->EnumUnderlyingType() == &TypeOfUInt64())
        unsigned64 = true;
    auto x = v.ToInt64();
    if (!x) return std::nullopt;
    // A negative number stands for a large one only if the source is unsigned 64-bit: the cast
    // below turns -1 into 18446744073709551615. From a signed source it is out of range.
    if (!unsigned64 && *x < 0) return std::nullopt;
    const uint64_t u = static_cast<uint64_t>(*x);
    if (u > max) return std::nullopt;
    return u;
}

} // namespace detail

// ---- properties and methods ----

const Type& PropertyInfo::DeclaredType() const
{
    return declaredTypeFn_();
}

const Type& PropertyInfo::SavedType() const
{
    // Without a separate saved form, the declared type serves.
    return savedTypeFn_ ? savedTypeFn_() : declaredTypeFn_();
}

Value Type::MakeList(std::span<const Value> items) const
{
    if (!makeList_) throw std::invalid_argument("Type '" + fullName_ + "' is not a list.");
    return makeList_(*this, items);
}

std::unique_ptr<IReflectable> Type::CreateInstance() const
{
    // The caller owns the new object. A type without a creation function gives a null pointer.
    return std::unique_ptr<IReflectable>(create_ ? create_() : nullptr);
}

bool Type::IsExactTypeOf(const IReflectable& obj) const
{
    // GetType() alone is not enough, because a class without its own ZANDREL_OBJECT reports its
    // nearest listed base; isExact_ has to agree as well.
    return isExact_ && isExact_(obj) && &obj.GetType() == this;
}

namespace {
// Throws instead of returning null, so the stored functions called with the result need no check
// of their own.
void* TargetOf(const Type& declaring, IReflectable& obj)
{
    void* p = declaring.FromReflectable(&obj);
    if (!p) throw std::invalid_argument("Object does not match target type.");
    return p;
}
} // namespace

Value PropertyInfo::GetValue(const IReflectable& obj) const
{
    // The cast only serves the shared helper and the getter, which take non-const pointers. The
    // target is checked before the getter, so a wrong object is reported first.
    void* p = TargetOf(*declaring_, const_cast<IReflectable&>(obj));
    if (!get_) throw std::invalid_argument("Property get method not found.");
    return get_(p);
}

void PropertyInfo::SetValue(IReflectable& obj, const Value& value) const
{
    void* p = TargetOf(*declaring_, obj);
    if (!set_) throw std::invalid_argument("Property set method not found.");
    set_(p, value);
}

Value PropertyInfo::GetValue(const Value& obj) const
{
    if (obj.IsNull()) throw std::invalid_argument("Non-static method requires a target.");
    // An object reference goes through its run-time type; a boxed copy is read at its stored
    // pointer with its stored type.
    if (auto o = obj.AsReflectable()) return GetValue(*o);
    if (auto b = obj.TryGet<BoxedValue>()) return GetValueAt(b->ptr.get(), *b->type);
    throw std::invalid_argument("Object does not match target type.");
}

void PropertyInfo::SetValue(const Value& obj, const Value& value) const
{
    if (obj.IsNull()) throw std::invalid_argument("Non-static method requires a target.");
    // Boxed copies are not accepted as a target here, unlike in GetValue.
    if (auto o = obj.AsReflectable()) return SetValue(*o, value);
    throw std::invalid_argument("Object does not match target type.");
}

// For objects that are not IReflectable. The caller vouches that obj really points to an objType,
// since the pointer steps trust it.
Value PropertyInfo::GetValueAt(const void* obj, const Type& objType) const
{
    const void* p = declaring_->Adjust(obj, objType);
    if (!p) throw std::invalid_argument("Object does not match target type.");
    if (!get_) throw std::invalid_argument("Property get method not found.");
    return get_(p);
}

void PropertyInfo::SetValueAt(void* obj, const Type& objType, const Value& value) const
{
    void* p = const_cast<void*>(declaring_->Adjust(obj, objType));
    if (!p) throw std::invalid_argument("Object does not match target type.");
    if (!set_) throw std::invalid_argument("Property set method not found.");
    set_(p, value);
}

Value MethodInfo::Invoke(IReflectable& obj, std::span<const Value> args) const
{
    return invoke_(TargetOf(*declaring_, obj), args);
}

Value MethodInfo::InvokeAt(void* obj, const Type& objType, std::span<const Value> args) const
{
    void* p = const_cast<void*>(declaring_->Adjust(obj, objType));
    if (!p) throw std::invalid_argument("Object does not match target type.");
    return invoke_(p, args);
}

// ---- registry ----

const Type* TypeRegistry::Find(std::string_view name)
{
    auto& r = Registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    // If several types share the full name, one of them is returned.
    if (auto it = r.byFullName.find(name); it != r.byFullName.end()) return it->second;
    auto [first, last] = r.byName.equal_range(name);
    // A short name counts only when it is unique. With two types called "Slot" in different
    // namespaces, "Slot" gives null and the full name is needed.
    if (first != last && std::next(first) == last) return first->second;
    return nullptr;
}

std::vector<const Type*> TypeRegistry::FindAll(std::string_view shortName)
{
    auto& r = Registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    std::vector<const Type*> out;
    auto [first, last] = r.byName.equal_range(shortName);
    for (auto it = first; it != last; ++it) out.push_back(it->second);
    return out;
}

// Returns a copy made under the lock, so the caller can iterate while other threads register
// types. The pointers stay valid because types are not freed.
std::vector<const Type*> TypeRegistry::All()
{
    auto& r = Registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    return std::vector<const Type*>(r.all.begin(), r.all.end());
}

// ---- helpers that log and skip ----
namespace Reflection {

std::optional<Value> Invoke(IReflectable& obj, std::string_view method, std::span<const Value> args, bool logUnknown)
{
    const Type& type = obj.GetType();
    // Prefers the overload with the right number of arguments. Failing that, any method of the
    // name is tried, so a wrong count is left to the call and not logged as an unknown name.
    const MethodInfo* m = type.FindMethod(method, args.size());
    if (!m) m = type.FindMethod(method);
    if (!m) {
        // The flag silences only unknown names; exceptions from the call are logged regardless.
        if (logUnknown) Debug::LogWarning("Failed to find method " + std::string(method) + " in " + type.FullName());
        return std::nullopt;
    }
    try {
        return m->Invoke(obj, args);
    } catch (const std::exception& e) {
        Debug::LogException(e);
        // The caller sees the same nullopt as for an unknown name. A result that is present, even
        // a null Value, means the call completed.
        return std::nullopt;
    }
}

std::optional<Value> GetProperty(const IReflectable& obj, std::string_view property, bool logUnknown)
{
    const Type& type = obj.GetType();
    const PropertyInfo* p = type.FindProperty(property);
    if (!p) {
        if (logUnknown)
            Debug::LogWarning("Failed to find property " + std::string(property) + " in " + type.FullName());
        return std::nullopt;
    }
    try {
        // A property that holds null gives a present but null Value, distinct from the nullopt of
        // a failure.
        return p->GetValue(obj);
    } catch (const std::exception& e) {
        Debug::LogException(e);
        return std::nullopt;
    }
}

bool SetProperty(IReflectable& obj, std::string_view property, const Value& value, bool logUnknown)
{
    const Type& type = obj.GetType();
    const PropertyInfo* p = type.FindProperty(property);
    if (!p) {
        if (logUnknown)
            Debug::LogWarning("Failed to find property " + std::string(property) + " in " + type.FullName());
        return false;
    }
    try {
        // Writing a read-only property throws here, so it is logged and gives false.
        p->SetValue(obj, value);
        return true;
    } catch (const std::exception& e) {
        Debug::LogException(e);
        return false;
    }
}

} // namespace Reflection
} // namespace Engine
