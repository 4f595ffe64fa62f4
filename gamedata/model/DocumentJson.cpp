/*
 * Turns the player, inventory and state documents, and the version and metadata records, into JSON
 * text and back. Saving builds no tree for the whole document: WriteDocument puts the save
 * settings in force and hands a callback the text writer and a SaveWriter, which chooses by type,
 * at compile time, how a value is written. Loading parses the text into a tree and passes the
 * members it finds to the document's setters. Both directions walk the same lists (ZandrelFields,
 * NestedMessages, Sections), so an entry added there is saved and loaded, while members named by
 * hand must be kept in step in ToJson and FromJson.
 */
#include "gamedata/model/DocumentJson.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/util/JsonExtension.h"
#include "core/util/JsonTextWriter.h"
#include "engine/Log.h"
#include "gamedata/model/DeltaMessageCodec.h"
#include "gamedata/model/DocumentMessageCodec.h"
#include "gamedata/model/Inventory.h"
#include "gamedata/model/Metadata.h"
#include "gamedata/model/ModelJson.h"
#include "gamedata/model/Player.h"
#include "gamedata/model/State.h"
#include "gamedata/model/Version.h"

namespace Corvane::Zandrel {

namespace {

using Corvane::JsonTextWriter;

// The save form writes enums by name.
JsonSettings SaveSettings()
{
    JsonSettings settings;
    settings.enumsAsNames = true;
    return settings;
}

// Refuses a text such as [1], which parses but is no object, before a setter has run; `what` names
// the document in the error.
nlohmann::json ParseObject(std::string_view json, const char* what)
{
    nlohmann::json tree = JsonExtension::FromJson(json);
    if (!tree.is_object()) throw std::invalid_argument(std::string(what) + " must be a JSON object");
    return tree;
}

// A member's value when it is present and not null.
const nlohmann::json* Find(const nlohmann::json& j, const char* name)
{
    const auto it = j.find(name);
    return it == j.end() || it->is_null() ? nullptr : &*it;
}

// Leaves `into` as it was when the member is absent or null, so a text without the member keeps
// the value already held.
template <class T> void Read(const nlohmann::json& j, const char* name, T& into)
{
    if (const auto* value = Find(j, name)) ModelJson::ReadValue(*value, name, into);
}

// Reads a value and hands it to a setter.
template <class T, class Setter> void ReadInto(const nlohmann::json& j, const char* name, Setter&& set)
{
    if (const auto* value = Find(j, name)) {
        // The setter runs only for a member that is there, so an absent one is not overwritten
        // with this zero value.
        T read{};
        ModelJson::ReadValue(*value, name, read);
        std::forward<Setter>(set)(std::move(read));
    }
}

FakePlayerDictionary RivalsFromJson(const nlohmann::json& j)
{
    if (!j.is_object()) throw std::invalid_argument("A rival dictionary must be a JSON object");
    FakePlayerDictionary rivals;
    for (const auto& [text, value] : j.items()) {
        // A null entry is refused here too, so a rival that gets into the dictionary points to an
        // object.
        if (!value.is_object()) throw std::invalid_argument("The rival " + text + " is not an object");
        auto rival = std::make_shared<FakePlayerItem>();
        value.get_to(*rival);
        rivals.emplace(DocumentMessageCodec::KeyFromText<int64_t>(text), std::move(rival));
    }
    return rivals;
}

// Each dictionary present goes through the document's setter of that dictionary.
template <class Owner, class Document, size_t... I>
void ReadSections(const nlohmann::json& j, Document& document, std::index_sequence<I...>)
{
    constexpr auto sections = Owner::Sections();
    (
        [&] {
            constexpr auto section = std::get<I>(sections);
            using Dict = typename decltype(section)::Dictionary;
            // The name is copied because Find needs a zero-terminated text. The copy dies after
            // the condition, but `value` points into j and stays valid.
            if (const auto* value = Find(j, std::string(section.name).c_str()))
                document.template SetSection<static_cast<int>(I)>(
                    DocumentMessageCodec::DictionaryFromJson<Dict>(*value));
        }(),
        ...);
}

template <class Owner, class Document> void ReadSections(const nlohmann::json& j, Document& document)
{
    ReadSections<Owner>(j, document, std::make_index_sequence<std::tuple_size_v<decltype(Owner::Sections())>>());
}

// ---- player

template <size_t... I> void ReadPlayerScalars(const nlohmann::json& j, Player& document, std::index_sequence<I...>)
{
    constexpr auto fields = PlayerMessage::ZandrelFields();
    (
        [&] {
            using F = std::tuple_element_t<I, decltype(fields)>;
            const auto it = j.find(std::string(std::get<I>(fields).name));
            if (it == j.end()) return;
            // A null is handed to the codec rather than skipped as Find would do. When the codec
            // gives no value, the document's scalar stays as it is.
            auto value = MessageFieldCodec<typename F::DeclaredType>::FromJson(*it, std::get<I>(fields).name);
            if (value) document.SetScalar<static_cast<int>(I)>(std::move(*value));
        }(),
        ...);
}

template <size_t... I> void ReadPlayerNested(const nlohmann::json& j, Player& document, std::index_sequence<I...>)
{
    constexpr auto fields = PlayerMessage::NestedMessages();
    (
        [&] {
            using M = typename std::tuple_element_t<I, decltype(fields)>::Message;
            const auto* value = Find(j, std::string(std::get<I>(fields).name).c_str());
            if (!value) return;
            if (!value->is_object())
                throw std::invalid_argument(std::string(std::get<I>(fields).name) + " must be a JSON object");
            // A fresh message is filled and then replaces the old one whole, so nothing of the
            // nested message held before is merged in.
            auto nested = std::make_shared<M>();
            value->get_to(*nested);
            document.SetNested<static_cast<int>(I)>(std::move(nested));
        }(),
        ...);
}

// Both counts come from the lists themselves, so the loops for reading and writing grow with them.
constexpr auto PlayerScalarCount = std::tuple_size_v<decltype(PlayerMessage::ZandrelFields())>;
constexpr auto PlayerNestedCount = std::tuple_size_v<decltype(PlayerMessage::NestedMessages())>;

// ---------------------------------------------------------------- the save form, written directly
//
// The text is written value by value into one string, in the very bytes a JSON tree of the same
// values would dump to: the documents' own members in their order; everything below them (messages,
// records, dictionaries) as nlohmann::json's objects order their members, by name; enums by name.
// Types this writer does not know are turned into a tree and dumped in place.

template <class T> struct IsOptional : std::false_type {
};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {
};
template <class T> struct IsVector : std::false_type {
};
// A vector<bool> packs its elements as bits and holds no bool objects to refer to, so it is left
// out here and falls through to ViaTree.
template <class T, class A> struct IsVector<std::vector<T, A>> : std::bool_constant<!std::is_same_v<T, bool>> {
};
template <class T> struct IsSharedPtr : std::false_type {
};
template <class T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
};
// A shared object that is written as itself (null when absent): not a polymorphic member.
template <class T> struct IsPlainShared : std::false_type {
};
// A pointer to a polymorphic type fails this test, and Value then sends it to ViaTree, where the
// tree conversion decides its form.
template <class T> struct IsPlainShared<std::shared_ptr<T>> : std::bool_constant<!JsonPolymorphic<T>::value> {
};
template <class T> struct IsMasked : std::false_type {
};
// For such a declared type Field writes what Value() returns, not the storage object itself.
template <class T> struct IsMasked<Masked<T>> : std::true_type {
};

// Met by a type with a static JsonFields(). Value tests DescribedMessage first, so a type that
// meets both is written as a message.
template <class T>
concept FieldListed = requires
{
    T::JsonFields();
};

// The positions of names in the order of their sorted text (a JSON object's member order).
template <size_t N> constexpr std::array<size_t, N> SortedOrder(const std::array<std::string_view, N>& names)
{
    // An insertion sort over positions, simple enough to run at compile time. For the names {"b",
    // "c", "a"} the order goes from {0, 1, 2} to {0, 2, 1} and then {2, 0, 1}: names[2] is written
    // first. The comparison is by bytes, so upper case comes before lower case.
    std::array<size_t, N> order{};
    for (size_t i = 0; i < N; ++i) order[i] = i;
    for (size_t i = 1; i < N; ++i)
        for (size_t k = i; k > 0 && names[order[k]] < names[order[k - 1]]; --k) std::swap(order[k], order[k - 1]);
    return order;
}
template <size_t N> constexpr bool Distinct(const std::array<std::string_view, N>& names)
{
    // After sorting, equal names are neighbours, so comparing each with the one before it is
    // enough.
    const auto order = SortedOrder(names);
    for (size_t i = 1; i < N; ++i)
        if (names[order[i]] == names[order[i - 1]]) return false;
    return true;
}

// The plain list is optional. Without it the empty tuple makes plainCount 0, and the second branch
// of Member is not used.
template <class M> constexpr auto PlainFieldsOf()
{
    if constexpr (requires { M::ZandrelPlainFields(); })
        return M::ZandrelPlainFields();
    else
        return std::tuple<>{};
}

// A message's properties and plain fields in one list, and their member order.
template <class M> struct MessageLayout {
    static constexpr auto fields = M::ZandrelFields();
    static constexpr auto plain = PlainFieldsOf<M>();
    static constexpr size_t count = std::tuple_size_v<decltype(fields)>;
    static constexpr size_t plainCount = std::tuple_size_v<decltype(plain)>;
    // Properties take the positions 0 to count - 1 and plain fields follow. Member relies on this
    // layout to tell from a position which list it belongs to.
    static constexpr std::array<std::string_view, count + plainCount> names = [] {
        std::array<std::string_view, count + plainCount> all{};
        size_t i = 0;
        std::apply([&](const auto&... f) { ((all[i++] = f.name), ...); }, fields);
        std::apply([&](const auto&... f) { ((all[i++] = f.name), ...); }, plain);
        return all;
    }();
    // A tree keeps one member per name, but the direct writer would put out both, so a doubled
    // name stops the build.
    static_assert(Distinct(names), "a message lists a member name twice");
    static constexpr auto order = SortedOrder(names);
};

// A record's JsonFields() list and its member order.
template <class R> struct RecordLayout {
    static constexpr auto fields = R::JsonFields();
    static constexpr size_t count = std::tuple_size_v<decltype(fields)>;
    static constexpr std::array<std::string_view, count> names = [] {
        std::array<std::string_view, count> all{};
        size_t i = 0;
        // The list holds pairs: `first` is the member name, and `second` is the member pointer
        // that RecordMembers follows.
        std::apply([&](const auto&... f) { ((all[i++] = f.first), ...); }, fields);
        return all;
    }();
    static_assert(Distinct(names), "a record lists a member name twice");
    static constexpr auto order = SortedOrder(names);
};

// Borrows the text writer, which must outlive it. Value, Message, Record and Dictionary call one
// another down through the nested values, so shared values must not form a cycle, or the recursion
// would not end.
class SaveWriter {
public:
    explicit SaveWriter(JsonTextWriter& w) : w(w) {}

    // Whether a text that is not UTF-8 was written with replacement characters.
    bool ReplacedInvalid() const { return w.ReplacedInvalid() || replacedInTree; }

    // A value as nlohmann's to_json hooks give it under the save settings.
    template <class T> void Value(const T& v)
    {
        // The order of the tests matters: bool is itself an unsigned integral type and would
        // otherwise be written as a number. A float is widened to double, the type in which a JSON
        // tree holds it. A type that matches no test ends in ViaTree.
        if constexpr (std::is_same_v<T, bool>)
            w.Bool(v);
        else if constexpr (Engine::ReflectedEnum<T>)
            Enum(v);
        else if constexpr (std::is_integral_v<T> && std::is_signed_v<T> && !std::is_same_v<T, char>)
            w.Int(v);
        else if constexpr (std::is_integral_v<T> && std::is_unsigned_v<T>)
            w.UInt(v);
        else if constexpr (std::is_floating_point_v<T>)
            w.Double(static_cast<double>(v));
        else if constexpr (std::is_same_v<T, std::string>)
            w.String(v);
        else if constexpr (std::is_same_v<T, Engine::DateTime>)
            Date(v);
        else if constexpr (IsOptional<T>::value)
            ValueOrNull(v);
        else if constexpr (IsVector<T>::value) {
            w.BeginArray();
            for (const auto& item : v) Value(item);
            w.EndArray();
        } else if constexpr (DescribedMessage<T>)
            Message(v);
        else if constexpr (FieldListed<T>)
            Record(v);
        else if constexpr (IsPlainShared<T>::value)
            ValueOrNull(v);
        else
            ViaTree(v);
    }
    // What an optional or shared value holds, or null.
    template <class P> void ValueOrNull(const P& p)
    {
        if (p)
            Value(*p);
        else
            w.Null();
    }

    // A member and its value.
    template <class T> void Put(std::string_view name, const T& v)
    {
        w.Key(name);
        Value(v);
    }
    template <class Dict> void PutDictionary(std::string_view name, const Dict& dictionary)
    {
        // Value has no branch for dictionaries, so callers must come through here or call
        // Dictionary themselves for the entries to be sorted by key text.
        w.Key(name);
        Dictionary(dictionary);
    }

    // A message property by its declared type, as MessageFieldCodec<Declared>::ToJson writes it.
    template <class Declared> void Field(const typename MessageFieldType<Declared>::Storage& v)
    {
        // The declared type decides, not the stored one. A shared value goes straight to
        // ValueOrNull, past the IsPlainShared test in Value, so a polymorphic record is written by
        // its static type as well.
        if constexpr (IsMasked<Declared>::value)
            Value(v.Value());
        else if constexpr (IsSharedPtr<Declared>::value)
            ValueOrNull(v); // the record itself (no type name), as `j = *v`
        else
            Value(v);
    }

    template <class M> void Message(const M& m)
    {
        w.BeginObject();
        // One index for each property and plain field; Members turns these indexes into positions
        // in name order.
        Members(m, std::make_index_sequence<MessageLayout<M>::count + MessageLayout<M>::plainCount>());
        w.EndObject();
    }

    // An object with a member per entry, keyed by the key as text, in the order of those texts.
    template <class Dict> void Dictionary(const Dict& dictionary)
    {
        using K = typename Dict::key_type;
        w.BeginObject();
        // Only the std::map with its default comparison qualifies, because another comparison or
        // container need not iterate in text order.
        if constexpr (std::is_same_v<K, std::string> && std::is_same_v<Dict, std::map<K, typename Dict::mapped_type>>) {
            for (const auto& [key, value] : dictionary) Entry(key, value); // already in text order
        } else {
            static_assert(std::is_integral_v<K>, "dictionary keys are texts or integers");
            // The key text lives inside the entry, so no string is allocated per key. The longest
            // 64-bit value, such as -9223372036854775808, takes 20 characters and fits into the
            // 24.
            struct Keyed {
                std::array<char, 24> text;
                uint8_t length;
                const typename Dict::mapped_type* value;
                // The view points into this entry, so it must not be kept across a move of the
                // entry, such as sorting makes.
                std::string_view Text() const { return {text.data(), length}; }
            };
            std::vector<Keyed> entries;
            entries.reserve(dictionary.size());
            for (const auto& [key, value] : dictionary) {
                Keyed& e = entries.emplace_back();
                // to_chars writes no terminating zero, so the length is taken from the end pointer
                // it returns: key 42 ends two characters after the start, giving length 2.
                e.length = static_cast<uint8_t>(std::to_chars(e.text.data(), e.text.data() + e.text.size(), key).ptr -
                                                e.text.data());
                // Points into the dictionary, which stays unchanged until the entries are written,
                // so the values need not be copied.
                e.value = &value;
            }
            // Compares digits as text, not as numbers: the keys 2 and 10 are written as "10", "2",
            // since '1' comes before '2'. A minus sign comes before the digits.
            const auto byText = [](const Keyed& a, const Keyed& b) { return a.Text() < b.Text(); };
            // Keys such as 101, 102, 205, in rising order and of equal length, are already in text
            // order, and the check spares them the sort.
            if (!std::is_sorted(entries.begin(), entries.end(), byText))
                std::sort(entries.begin(), entries.end(), byText);
            for (const Keyed& e : entries) Entry(e.Text(), *e.value);
        }
        w.EndObject();
    }

private:
    template <class P> void Entry(std::string_view key, const P& pointer)
    {
        w.Key(key);
        // An empty pointer still gets its key, with null as the value, so the entry does not
        // vanish from the text.
        ValueOrNull(pointer);
    }

    // K is the rank by name and order[K] the position in the lists. The comma fold runs from left
    // to right, which is what puts the members out in sorted order.
    template <class M, size_t... K> void Members(const M& m, std::index_sequence<K...>)
    {
        (Member<M, MessageLayout<M>::order[K]>(m), ...);
    }
    template <class M, size_t P> void Member(const M& m)
    {
        using L = MessageLayout<M>;
        // With five properties and two plain fields, position 6 is not below 5, so it means plain
        // entry 6 - 5 = 1, the second one.
        if constexpr (P < L::count) {
            using F = std::tuple_element_t<P, std::remove_const_t<decltype(L::fields)>>;
            w.Key(std::get<P>(L::fields).name);
            Field<typename F::DeclaredType>(F::StorageOf(m));
        } else {
            constexpr auto field = std::get<P - L::count>(L::plain);
            w.Key(field.name);
            Value(m.*(field.member));
        }
    }

    template <class R> void Record(const R& r)
    {
        w.BeginObject();
        RecordMembers(r, std::make_index_sequence<RecordLayout<R>::count>());
        w.EndObject();
    }
    template <class R, size_t... K> void RecordMembers(const R& r, std::index_sequence<K...>)
    {
        (
            [&] {
                // Must be a constant so that the type of the member pointer, and with it the right
                // Value, is known at compile time.
                constexpr auto field = std::get<RecordLayout<R>::order[K]>(RecordLayout<R>::fields);
                w.Key(field.first);
                Value(r.*(field.second));
            }(),
            ...);
    }

    template <class E> void Enum(E value)
    {
        const std::string_view name = Engine::EnumName(value);
        // An enumerator's name cannot start with a digit or a minus sign, so a text like "7" or
        // "-1" is a number and not a name. An empty name is no member either.
        if (!name.empty() && name[0] != '-' && !(name[0] >= '0' && name[0] <= '9'))
            w.String(name);
        else
            ViaTree(value); // a combination of flags, or a value that is no member
    }

    void Date(const Engine::DateTime& value)
    {
        // The buffer is shared by the dates of one document. AppendIso8601 adds to what is there,
        // so without this the earlier date would stay in front; clearing normally keeps the memory
        // for reuse.
        date.clear();
        value.AppendIso8601(date);
        w.PlainString(date);
    }

    template <class T> void ViaTree(const T& value)
    {
        // The conversion hooks see the settings in force at this moment, which is why
        // WriteDocument holds its scope open while the members are written.
        const nlohmann::json tree = value;
        try {
            // A strict dump throws on a text that is not UTF-8. It throws before Raw is called, so
            // nothing half written is left behind and the dump can be repeated with replacement
            // characters. The indent of -1 gives the compact form.
            w.Raw(tree.dump(-1, ' ', false, nlohmann::json::error_handler_t::strict));
        } catch (const nlohmann::json::type_error&) {
            w.Raw(tree.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
            // The replacement happened in the tree's dump, where the text writer cannot see it, so
            // it is noted here for ReplacedInvalid.
            replacedInTree = true;
        }
    }

    JsonTextWriter& w;
    std::string date;
    bool replacedInTree = false;
};

// A text that is not UTF-8 (one field) must not stop the whole document from being saved: it is
// written with replacement characters, after a warning.
void WarnIfReplaced(bool replaced)
{
    if (replaced) Engine::Debug::LogWarning("A document text is not UTF-8: it is saved with replacement characters");
}

// Writes one document: the save settings in force (for what goes through a tree), the text reserved
// at about the size of the last one of its kind.
template <class Write> std::string WriteDocument(std::atomic<size_t>& lastSize, Write&& write)
{
    // Must live until `write` has returned, since values that go through a tree are converted
    // during that call.
    JsonSettingsScope scope(SaveSettings());
    std::string text;
    // Only a hint for the reservation, so relaxed order is enough: a stale size costs at most some
    // memory or a reallocation. A last size of 8000 reserves 8000 + 1000 + 64 = 9064 bytes, and
    // the first save starts with 64.
    const size_t last = lastSize.load(std::memory_order_relaxed);
    text.reserve(last + last / 8 + 64);
    JsonTextWriter w(text, Corvane::InvalidUtf8::Replace);
    SaveWriter save(w);
    w.BeginObject();
    write(w, save);
    w.EndObject();
    // Asked only after the last member, because the flags gather while writing; one warning covers
    // the whole document.
    WarnIfReplaced(save.ReplacedInvalid());
    lastSize.store(text.size(), std::memory_order_relaxed);
    return text;
}

template <class Owner> void WriteSections(JsonTextWriter& w, SaveWriter& save, const Owner& message)
{
    // Sections keep the order of the list and are not sorted by name; only the entries inside each
    // one are sorted.
    std::apply(
        [&](const auto&... section) { ((w.Key(section.name), save.Dictionary(message.*(section.dictionary))), ...); },
        Owner::Sections());
}

template <size_t... I>
void WritePlayerScalars(JsonTextWriter& w, SaveWriter& save, const PlayerMessage& message, std::index_sequence<I...>)
{
    constexpr auto fields = PlayerMessage::ZandrelFields();
    (
        [&] {
            using F = std::tuple_element_t<I, decltype(fields)>;
            // At the top level the scalars follow the list's own order, unlike a nested message,
            // whose members are sorted through MessageLayout.
            w.Key(std::get<I>(fields).name);
            save.Field<typename F::DeclaredType>(F::StorageOf(message));
        }(),
        ...);
}

template <size_t... I>
void WritePlayerNested(JsonTextWriter& w, SaveWriter& save, const PlayerMessage& message, std::index_sequence<I...>)
{
    constexpr auto fields = PlayerMessage::NestedMessages();
    (
        [&] {
            w.Key(std::get<I>(fields).name);
            // Uses Value and not Field: a nested message is written by the type of the member that
            // holds it.
            save.Value(message.*(std::get<I>(fields).member));
        }(),
        ...);
}

} // namespace

std::string DocumentJson::ToJson(const Player& document)
{
    // Each overload has its own size, so a long inventory text does not swell the reservation for
    // a player.
    static std::atomic<size_t> lastSize{0};
    return WriteDocument(lastSize, [&](JsonTextWriter& w, SaveWriter& save) {
        // The order of these calls is the order in the text. Loading looks members up by name and
        // does not depend on it, but DocumentHash does, so moving a line changes the digest.
        save.Put("LastLogin", document.LastLogin());
        save.Put("LastLogout", document.LastLogout());
        save.Put("RunGameTime", document.RunGameTime());
        save.Put("lastRank", document.lastRank);
        WritePlayerScalars(w, save, document.Message(), std::make_index_sequence<PlayerScalarCount>());
        WritePlayerNested(w, save, document.Message(), std::make_index_sequence<PlayerNestedCount>());
    });
}

std::string DocumentJson::ToJson(const Inventory& document)
{
    static std::atomic<size_t> lastSize{0};
    return WriteDocument(lastSize,
                         [&](JsonTextWriter& w, SaveWriter& save) { WriteSections(w, save, document.Message()); });
}

std::string DocumentJson::ToJson(const State& document)
{
    static std::atomic<size_t> lastSize{0};
    return WriteDocument(lastSize, [&](JsonTextWriter& w, SaveWriter& save) {
        save.Put("AIAttackAmount", document.AIAttackAmount());
        save.Put("AIRobbedAmount", document.AIRobbedAmount());
        save.Put("FakePlayerLevelID", document.FakePlayerLevelID());
        save.Put("NewFakePlayerDate", document.NewFakePlayerDate());
        save.Put("LevelRankRefreshDate", document.LevelRankRefreshDate());
        save.PutDictionary("FakePlayerItems", document.FakePlayerItems());
        save.Put("RankIsNew", document.RankIsNew());
        save.Put("RankNewFakePlayerDate", document.RankNewFakePlayerDate());
        save.Put("RankRefreshDate", document.RankRefreshDate());
        save.PutDictionary("RankFakePlayerItems", document.RankFakePlayerItems());
        // Written only while something is pending, so saves without a pending grant keep their form.
        if (!document.PendingGrants().empty()) save.Put("PendingGrants", document.PendingGrants());
        // A default DateTime counts as not set and is left out. On loading, an absent member does
        // not touch the document's value.
        if (document.LastFreeLuckSpinTime() != Engine::DateTime())
            save.Put("LastFreeLuckSpinTime", document.LastFreeLuckSpinTime());
        if (document.HasPendingLuckSpinPrize()) save.Put("PendingLuckSpinPrize", document.PendingLuckSpinPrize());
        // The sections stand between the members named by hand, and the two state words follow
        // them; this too is part of the bytes that are hashed.
        WriteSections(w, save, document.Message());
        save.Put("TriggerTutorialState", document.TriggerTutorialState());
        save.Put("GameStorageFlagState", document.GameStorageFlagState());
    });
}

void DocumentJson::FromJson(std::string_view json, Player& document)
{
    // The tree must outlive the calls below, as they work with pointers into it. Members are
    // applied one by one, so an exception from a later member leaves the earlier ones already set.
    const nlohmann::json j = ParseObject(json, "The player document");
    ReadInto<Engine::DateTime>(j, "LastLogin", [&](Engine::DateTime v) { document.SetLastLogin(v); });
    ReadInto<Engine::DateTime>(j, "LastLogout", [&](Engine::DateTime v) { document.SetLastLogout(v); });
    ReadInto<int32_t>(j, "RunGameTime", [&](int32_t v) { document.SetRunGameTime(v); });
    // Read straight into the public field; the members above go through setters.
    Read(j, "lastRank", document.lastRank);
    ReadPlayerScalars(j, document, std::make_index_sequence<PlayerScalarCount>());
    ReadPlayerNested(j, document, std::make_index_sequence<PlayerNestedCount>());
}

void DocumentJson::FromJson(std::string_view json, Inventory& document)
{
    const nlohmann::json j = ParseObject(json, "The inventory document");
    // Writing deduces this message type from document.Message(), but here it has to be named to
    // reach the list of sections.
    ReadSections<InventoryMessageEx>(j, document);
}

void DocumentJson::FromJson(std::string_view json, State& document)
{
    const nlohmann::json j = ParseObject(json, "The state document");
    ReadInto<int32_t>(j, "AIAttackAmount", [&](int32_t v) { document.SetAIAttackAmount(v); });
    ReadInto<int32_t>(j, "AIRobbedAmount", [&](int32_t v) { document.SetAIRobbedAmount(v); });
    ReadInto<int32_t>(j, "FakePlayerLevelID", [&](int32_t v) { document.SetFakePlayerLevelID(v); });
    ReadInto<Engine::DateTime>(j, "NewFakePlayerDate", [&](Engine::DateTime v) { document.SetNewFakePlayerDate(v); });
    ReadInto<Engine::DateTime>(j, "LevelRankRefreshDate",
                               [&](Engine::DateTime v) { document.SetLevelRankRefreshDate(v); });
    // Replaces the dictionary only when the member is there. RivalsFromJson builds it completely
    // first, so a bad rival throws before the setter is called.
    if (const auto* rivals = Find(j, "FakePlayerItems")) document.SetFakePlayerItems(RivalsFromJson(*rivals));
    ReadInto<bool>(j, "RankIsNew", [&](bool v) { document.SetRankIsNew(v); });
    ReadInto<Engine::DateTime>(j, "RankNewFakePlayerDate",
                               [&](Engine::DateTime v) { document.SetRankNewFakePlayerDate(v); });
    ReadInto<Engine::DateTime>(j, "RankRefreshDate", [&](Engine::DateTime v) { document.SetRankRefreshDate(v); });
    if (const auto* rivals = Find(j, "RankFakePlayerItems")) document.SetRankFakePlayerItems(RivalsFromJson(*rivals));
    // Saving omits this member when nothing is pending, and its absence changes nothing here. A
    // missing member therefore means "none" only for a document that held no grants before
    // loading.
    if (const auto* grants = Find(j, "PendingGrants")) {
        if (!grants->is_array()) throw std::invalid_argument("PendingGrants must be a JSON array");
        document.SetPendingGrants(grants->get<std::vector<Reward>>());
    }
    ReadInto<Engine::DateTime>(j, "LastFreeLuckSpinTime",
                               [&](Engine::DateTime v) { document.SetLastFreeLuckSpinTime(v); });
    if (const auto* prize = Find(j, "PendingLuckSpinPrize")) {
        // Checked before the conversion, so that the error names the member.
        if (!prize->is_object()) throw std::invalid_argument("PendingLuckSpinPrize must be a JSON object");
        document.SetPendingLuckSpinPrize(prize->get<Reward>());
    }
    ReadSections<StateMessageEx>(j, document);
    ReadInto<uint32_t>(j, "TriggerTutorialState", [&](uint32_t v) { document.SetTriggerTutorialState(v); });
    ReadInto<uint32_t>(j, "GameStorageFlagState", [&](uint32_t v) { document.SetGameStorageFlagState(v); });
}

std::string DocumentJson::ToJson(const Version& record)
{
    std::string text;
    // No settings scope is opened here, unlike in WriteDocument, because one optional text
    // involves no enums and no tree.
    JsonTextWriter w(text, Corvane::InvalidUtf8::Replace);
    w.BeginObject();
    w.Key("saveVersion");
    // A missing version is written as null, so the member itself is always in the text.
    if (record.saveVersion)
        w.String(*record.saveVersion);
    else
        w.Null();
    w.EndObject();
    WarnIfReplaced(w.ReplacedInvalid());
    return text;
}

void DocumentJson::FromJson(std::string_view json, Version& record)
{
    const nlohmann::json j = ParseObject(json, "The version record");
    // Uses find and not Find, so a null is passed on to the conversion instead of being skipped;
    // only an absent member leaves the record as it was.
    if (const auto it = j.find("saveVersion"); it != j.end()) it->get_to(record.saveVersion);
}

std::string DocumentJson::ToJson(const Metadata& record)
{
    std::string text;
    JsonTextWriter w(text);
    w.BeginObject();
    // The braced list compiles only if the pairs have one common type, so the versions must share
    // a single integer type. The names written here must match those in FromJson below.
    for (const auto& [name, value] : {std::pair{"playerDocVersion", record.playerDocVersion},
                                      std::pair{"inventoryDocVersion", record.inventoryDocVersion},
                                      std::pair{"stateDocVersion", record.stateDocVersion},
                                      std::pair{"versionDocVersion", record.versionDocVersion}}) {
        w.Key(name);
        w.Int(value);
    }
    w.EndObject();
    return text;
}

void DocumentJson::FromJson(std::string_view json, Metadata& record)
{
    const nlohmann::json j = ParseObject(json, "The metadata record");
    // Each version is read on its own, so a text with only some of them updates those and keeps
    // the others.
    Read(j, "playerDocVersion", record.playerDocVersion);
    Read(j, "inventoryDocVersion", record.inventoryDocVersion);
    Read(j, "stateDocVersion", record.stateDocVersion);
    Read(j, "versionDocVersion", record.versionDocVersion);
}

} // namespace Corvane::Zandrel
