#pragma once
// NetBufferExtension: the game's encodings on top of Engine::NetBuffer.
//
//  - values whose type is decided at run time (boxed values) and their static counterpart
//    (WriteValue/ReadValue, the same bytes for the same type): booleans, byte, the 16-, 32- and 64-bit
//    integers, float, text, enums (a signed 32-bit integer), date-times (their 64-bit binary form),
//    time spans (their ticks) and ObjectWrapper;
//  - objects as a BSON document with an unsigned 16-bit length (0 = absent object);
//  - messages written in place (IMessage), with no presence mark and no length;
//  - counted collections and dictionaries: an unsigned 16-bit count, then the entries;
//  - deltas of collections and dictionaries against a snapshot the writer keeps, and the message
//    dictionary delta that keeps the documents' keyed collections of messages in sync:
//      removed keys (count, keys), added entries (count, key + full message),
//      updated entries (count, key + message delta); an unchanged dictionary costs 48 bits.
//
// Objects go through JsonExtension (nlohmann hooks of the type); ObjectWrapper names its type through
// an AllowedTypeRegistry only. Boxed values (Engine::Value) are written by their exact run-time type
// through four fixed tables, as the static WriteValue/ReadValue do at compile time.
//
// Ordering: the writer walks keys and items in ascending natural order; text is compared
// ordinally (byte-wise UTF-8), so every device writes the same bytes. Readers never sort.
//
// Errors (std::invalid_argument with these exact texts): "Count exceed max value" (65536 entries or
// more, nothing written), "Object exceed max size" (BSON of 65536 bytes or more, nothing written),
// "Invalid key " + key (an updated entry for a key the reader does not hold), "Failed to find write
// method for type " / "Failed to find read method for type " + full type name. A buffer that ends
// early raises Engine::NetBufferReadError; delta readers read the removed and added sections whole
// before applying them, so a cut delta never applies half a section. A delta write that fails leaves the buffer, the
// snapshot and the messages' dirty bits as they were before the call.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/records/AllowedTypes.h"
#include "core/util/JsonExtension.h"
#include "core/records/ObjectWrapper.h"
#include "engine/DateTime.h"
#include "engine/NetBuffer.h"
#include "engine/TimeSpan.h"
#include "engine/reflection/Type.h"
#include "engine/reflection/Value.h"

namespace Corvane {

// What a record that sends a message dictionary as a delta keeps for it: the keys and message
// instances as last sent. Created empty with the record; only the writer keeps one.
template <class K, class M> using MessageDictionarySnapshot = std::map<K, std::shared_ptr<M>>;

namespace NetBufferDetail {

template <class T> struct IsSharedPtr : std::false_type {
};
template <class T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
    using element = T;
};
template <class T> struct IsOptional : std::false_type {
};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {
};
template <class> inline constexpr bool AlwaysFalse = false;

[[noreturn]] void ThrowCountExceeded();
[[noreturn]] void ThrowInvalidKey(const std::string& keyText);
[[noreturn]] void ThrowDuplicateKey(const std::string& keyText);
[[noreturn]] void ThrowMissingMessage(const std::string& keyText);
[[noreturn]] void ThrowAbsentValue();
[[noreturn]] void ThrowEnumOverflow();

inline void CheckCount(size_t count)
{
    if (count > 65535) ThrowCountExceeded();
}

template <class C> size_t CountOf(const C& c)
{
    if constexpr (requires { c.size(); })
        return static_cast<size_t>(c.size());
    else if constexpr (requires { c.Count(); })
        return static_cast<size_t>(c.Count());
    else
        return static_cast<size_t>(std::distance(std::begin(c), std::end(c)));
}

// The key as C# string concatenation shows it.
template <class K> std::string KeyText(const K& key)
{
    if constexpr (std::is_same_v<K, std::string>)
        return key;
    else if constexpr (std::is_same_v<K, bool>)
        return key ? "True" : "False";
    else if constexpr (std::is_enum_v<K>)
        return std::to_string(static_cast<std::underlying_type_t<K>>(key));
    else if constexpr (std::is_arithmetic_v<K>)
        return std::to_string(key);
    else
        return "(key)";
}

// ---- container access: std-style (clear/push_back/insert/emplace/erase/find) or C#-style
// (Clear/Add/Remove/TryGetValue), so observable collections fit as well ----

template <class C> void Clear(C& c)
{
    if constexpr (requires { c.Clear(); })
        c.Clear();
    else
        c.clear();
}

template <class C, class T> void AddItem(C& c, T&& item)
{
    if constexpr (requires { c.Add(std::forward<T>(item)); })
        c.Add(std::forward<T>(item));
    else if constexpr (requires { c.push_back(std::forward<T>(item)); })
        c.push_back(std::forward<T>(item));
    else
        c.insert(std::forward<T>(item));
}

template <class D, class K, class V> void AddEntry(D& d, K&& key, V&& value)
{
    if constexpr (requires { d.Add(key, std::forward<V>(value)); }) {
        d.Add(std::forward<K>(key), std::forward<V>(value));
    } else {
        std::string text = KeyText(key);
        if (!d.emplace(std::forward<K>(key), std::forward<V>(value)).second) ThrowDuplicateKey(text);
    }
}

template <class D, class K> void RemoveKey(D& d, const K& key)
{
    if constexpr (requires { d.Remove(key); })
        d.Remove(key);
    else
        d.erase(key);
}

// The value stored under key, or null (C#-style dictionaries answer through Find(key)).
template <class D, class K> auto FindValue(D& d, const K& key)
{
    if constexpr (requires { d.Find(key); }) {
        return d.Find(key);
    } else {
        auto it = d.find(key);
        return it == d.end() ? nullptr : &it->second;
    }
}

template <class D> struct DictTypes {
    using Key = std::remove_cvref_t<typename D::key_type>;
    using Mapped = std::remove_cvref_t<typename D::mapped_type>;
};

// Removes the first item equal to item; nothing when none is.
template <class C, class T, class Eq> void RemoveFirst(C& c, const T& item, Eq eq)
{
    if constexpr (requires { c.Remove(item); }) {
        c.Remove(item);
    } else {
        auto it = std::find_if(c.begin(), c.end(), [&](const auto& x) { return eq(x, item); });
        if (it != c.end()) c.erase(it);
    }
}

// ---- natural ordering and equality of items ----

template <class T> bool Less(const T& a, const T& b)
{
    if constexpr (IsSharedPtr<T>::value) {
        if (!a || !b) return !a && b;
        return *a < *b;
    } else {
        return a < b;
    }
}

template <class T> bool Equal(const T& a, const T& b)
{
    if constexpr (IsSharedPtr<T>::value) {
        using E = typename IsSharedPtr<T>::element;
        if constexpr (requires(const E& x) { x == x; }) {
            if (!a || !b) return a == b;
            return a == b || *a == *b;
        } else {
            return a == b; // no equality of its own: identity
        }
    } else {
        return a == b;
    }
}

// Pointers to a range's elements in ascending order of proj(element).
template <class R, class Proj> auto SortedPointers(const R& range, Proj proj)
{
    using V = std::remove_cvref_t<decltype(*std::begin(range))>;
    std::vector<const V*> out;
    out.reserve(CountOf(range));
    for (const auto& v : range) out.push_back(&v);
    auto less = [&](const V* a, const V* b) { return Less(proj(*a), proj(*b)); };
    if (!std::is_sorted(out.begin(), out.end(), less)) std::stable_sort(out.begin(), out.end(), less);
    return out;
}

} // namespace NetBufferDetail

class NetBufferExtension {
public:
    using NetBuffer = Engine::NetBuffer;
    static constexpr size_t MaxCount = 65535;
    static constexpr size_t MaxObjectSize = 65535;

    // ---------------------------------------------------------------- enums, date-times, spans

    // An enum as a signed 32-bit integer; a value outside the 32-bit range throws std::overflow_error.
    template <class E>
    requires std::is_enum_v<E>
    static void WriteEnum(NetBuffer& buffer, E value)
    {
        using U = std::underlying_type_t<E>;
        const U raw = static_cast<U>(value);
        if constexpr (std::is_signed_v<U>) {
            if (int64_t(raw) < std::numeric_limits<int32_t>::min() ||
                int64_t(raw) > std::numeric_limits<int32_t>::max())
                NetBufferDetail::ThrowEnumOverflow();
        } else {
            if (uint64_t(raw) > uint64_t(std::numeric_limits<int32_t>::max())) NetBufferDetail::ThrowEnumOverflow();
        }
        buffer.Write(static_cast<int32_t>(raw));
    }
    static int32_t ReadEnum(NetBuffer& buffer) { return buffer.ReadInt32(); }
    template <class E>
    requires std::is_enum_v<E>
    static E ReadEnum(NetBuffer& buffer)
    {
        return static_cast<E>(static_cast<std::underlying_type_t<E>>(buffer.ReadInt32()));
    }

    // The 64-bit binary form (kind in the top two bits; a local time travels as its UTC instant).
    static void Write(NetBuffer& buffer, const Engine::DateTime& value);
    // Data outside the date-time range throws std::invalid_argument.
    static Engine::DateTime ReadDateTime(NetBuffer& buffer);
    static void Write(NetBuffer& buffer, Engine::TimeSpan value);
    static Engine::TimeSpan ReadTimeSpan(NetBuffer& buffer);

    // The text "<registered type name>, Zandrel", then the text of the object's JSON (default
    // settings). The type must be registered in the registry (default: AllowedTypeRegistry::Instance()).
    // An empty wrapper or an unregistered type on writing, and a name the registry does not know on
    // reading, throw std::invalid_argument; malformed JSON throws nlohmann::json::exception.
    static void Write(NetBuffer& buffer, const ObjectWrapper& wrapper, const AllowedTypeRegistry* registry = nullptr);
    static ObjectWrapper ReadObjectWrapper(NetBuffer& buffer, const AllowedTypeRegistry* registry = nullptr);
    static constexpr const char* ModuleName = "Zandrel";

    // ---------------------------------------------------------------- boxed values

    // By the value's exact run-time type: an enum as a signed 32-bit integer, else the buffer's own
    // write for that type (Boolean, Byte, byte array, UInt16, Int32, UInt32, Int64, Single, String),
    // else DateTime, TimeSpan or ObjectWrapper; any other type throws std::invalid_argument("Failed to
    // find write method for type " + full name). A null value throws std::invalid_argument.
    static void WriteBoxedObject(NetBuffer& buffer, const Engine::Value& value);
    // The mirror: an enum type reads a signed 32-bit integer, else the buffer's reads (Boolean, Byte,
    // UInt16, Int32, UInt32, Int64, UInt64, Single, String (a text past the end is a null value),
    // Engine::NetEndPoint), else DateTime, TimeSpan, ObjectWrapper; any other type throws
    // std::invalid_argument("Failed to find read method for type " + full name).
    static Engine::Value ReadBoxedObject(NetBuffer& buffer, const Engine::Type& type);
    template <class T> static T ReadBoxedObject(NetBuffer& buffer)
    {
        Engine::Value value = ReadBoxedObject(buffer, Engine::Type::Of<T>());
        std::optional<T> result = value.template To<T>();
        if (!result) throw std::invalid_argument("Specified cast is not valid.");
        return std::move(*result);
    }
    // Whether the type can be both written and read by one pair of tables.
    static bool IsSerializableType(const Engine::Type& type);

    // ---------------------------------------------------------------- statically typed values

    // The encoding a boxed value of type T gets, chosen at compile time.
    template <class T> static void WriteValue(NetBuffer& buffer, const T& value)
    {
        using U = std::remove_cvref_t<T>;
        if constexpr (std::is_same_v<U, bool> || std::is_same_v<U, uint8_t> || std::is_same_v<U, uint16_t> ||
                      std::is_same_v<U, int32_t> || std::is_same_v<U, uint32_t> || std::is_same_v<U, int64_t> ||
                      std::is_same_v<U, float> || std::is_same_v<U, std::string> ||
                      std::is_same_v<U, std::optional<std::string>> || std::is_same_v<U, std::vector<uint8_t>>)
            buffer.Write(value);
        else if constexpr (std::is_enum_v<U>)
            WriteEnum(buffer, value);
        else if constexpr (std::is_same_v<U, Engine::DateTime> || std::is_same_v<U, Engine::TimeSpan> ||
                           std::is_same_v<U, ObjectWrapper>)
            Write(buffer, value);
        else if constexpr (std::is_same_v<U, Engine::Value>)
            WriteBoxedObject(buffer, value);
        else
            static_assert(NetBufferDetail::AlwaysFalse<U>, "no message buffer write for this type");
    }

    // The value of type T as WriteValue wrote it. A text whose bytes run past the end throws
    // Engine::NetBufferReadError for std::string and gives nullopt for std::optional<std::string>.
    template <class T> static T ReadValue(NetBuffer& buffer)
    {
        using U = std::remove_cvref_t<T>;
        if constexpr (std::is_same_v<U, bool>)
            return buffer.ReadBoolean();
        else if constexpr (std::is_same_v<U, uint8_t>)
            return buffer.ReadByte();
        else if constexpr (std::is_same_v<U, uint16_t>)
            return buffer.ReadUInt16();
        else if constexpr (std::is_same_v<U, int32_t>)
            return buffer.ReadInt32();
        else if constexpr (std::is_same_v<U, uint32_t>)
            return buffer.ReadUInt32();
        else if constexpr (std::is_same_v<U, int64_t>)
            return buffer.ReadInt64();
        else if constexpr (std::is_same_v<U, uint64_t>)
            return buffer.ReadUInt64();
        else if constexpr (std::is_same_v<U, float>)
            return buffer.ReadFloat();
        else if constexpr (std::is_same_v<U, std::optional<std::string>>)
            return buffer.ReadString();
        else if constexpr (std::is_same_v<U, std::string>) {
            auto text = buffer.ReadString();
            if (!text) NetBufferDetail::ThrowAbsentValue();
            return std::move(*text);
        } else if constexpr (std::is_enum_v<U>)
            return ReadEnum<U>(buffer);
        else if constexpr (std::is_same_v<U, Engine::DateTime>)
            return ReadDateTime(buffer);
        else if constexpr (std::is_same_v<U, Engine::TimeSpan>)
            return ReadTimeSpan(buffer);
        else if constexpr (std::is_same_v<U, ObjectWrapper>)
            return ReadObjectWrapper(buffer);
        else if constexpr (std::is_same_v<U, Engine::NetEndPoint>)
            return buffer.ReadIPEndPoint();
        else
            static_assert(NetBufferDetail::AlwaysFalse<U>, "no message buffer read for this type");
    }

    // ---------------------------------------------------------------- objects (BSON)

    // A BSON document with its unsigned 16-bit length; empty bytes are the absent object (length 0).
    // 65536 bytes or more throws std::invalid_argument("Object exceed max size") and writes nothing.
    static void WriteBson(NetBuffer& buffer, std::span<const uint8_t> bson);
    // The document's bytes, or nullopt for length 0.
    static std::optional<std::vector<uint8_t>> ReadBson(NetBuffer& buffer);

    // Any object as its BSON document (JsonExtension::ToBson); an absent object (null shared_ptr,
    // empty optional) is length 0. A value that is no document (a bare number or text) cannot be
    // written: nlohmann::json::exception.
    template <class T> static void WriteObject(NetBuffer& buffer, const T& obj)
    {
        WriteBson(buffer, JsonExtension::ToBson(obj));
    }
    // The object read back; length 0 gives an absent object (a null shared_ptr, an empty optional),
    // and throws Engine::NetBufferReadError where T cannot be absent.
    template <class T> static T ReadObject(NetBuffer& buffer)
    {
        auto bytes = ReadBson(buffer);
        if (!bytes) {
            if constexpr (NetBufferDetail::IsSharedPtr<T>::value || NetBufferDetail::IsOptional<T>::value)
                return T{};
            else
                throw Engine::NetBufferReadError("Absent object where a value is required");
        }
        return std::move(*JsonExtension::FromBson<T>(*bytes));
    }
    // An object of a type known at run time; length 0 gives null.
    static std::shared_ptr<void> ReadObject(NetBuffer& buffer, const AllowedType& type);

    // ---------------------------------------------------------------- messages

    // In place: no presence mark, no length. The message must exist on both ends.
    template <class M> static void WriteMessage(NetBuffer& buffer, M& message) { message.Serialize(buffer); }
    template <class M> static void ReadMessage(NetBuffer& buffer, M& message) { message.Deserialize(buffer); }

    // ---------------------------------------------------------------- counted collections

    // Each item as an object (BSON). An absent collection (null pointer) is the count 0. Target read:
    // emptied first, then every item added.
    template <class C> static void WriteCollection(NetBuffer& buffer, const C* collection)
    {
        if (!collection) {
            buffer.Write(uint16_t(0));
            return;
        }
        WriteCollection(buffer, *collection);
    }
    template <class C> static void WriteCollection(NetBuffer& buffer, const C& collection)
    {
        Transaction(buffer,
                    [&] { WriteCounted(buffer, collection, [&](const auto& item) { WriteObject(buffer, item); }); });
    }
    template <class C> static void ReadCollection(NetBuffer& buffer, C& target)
    {
        using T = std::remove_cvref_t<decltype(*std::begin(target))>;
        ReadCounted(buffer, target, [&] { return ReadObject<T>(buffer); });
    }
    template <class T> static std::vector<T> ReadCollection(NetBuffer& buffer)
    {
        std::vector<T> out;
        ReadCollection(buffer, out);
        return out;
    }

    // Boxed key, then the value as an object (BSON). An absent dictionary is the count 0.
    template <class D> static void WriteDictionary(NetBuffer& buffer, const D* dictionary)
    {
        if (!dictionary) {
            buffer.Write(uint16_t(0));
            return;
        }
        WriteDictionary(buffer, *dictionary);
    }
    template <class D> static void WriteDictionary(NetBuffer& buffer, const D& dictionary)
    {
        Transaction(buffer, [&] {
            WriteCounted(buffer, dictionary, [&](const auto& entry) {
                WriteValue(buffer, entry.first);
                WriteObject(buffer, entry.second);
            });
        });
    }
    template <class D> static void ReadDictionary(NetBuffer& buffer, D& target)
    {
        using V = typename NetBufferDetail::DictTypes<D>::Mapped;
        ReadCountedEntries(buffer, target, [&] { return ReadObject<V>(buffer); });
    }
    template <class K, class V> static std::map<K, V> ReadDictionary(NetBuffer& buffer)
    {
        std::map<K, V> out;
        ReadDictionary(buffer, out);
        return out;
    }

    // Each item as a boxed value. Target read: emptied first, then every item added.
    template <class C> static void WritePrimitiveCollection(NetBuffer& buffer, const C& collection)
    {
        WriteCounted(buffer, collection, [&](const auto& item) { WriteValue(buffer, item); });
    }
    template <class C> static void ReadPrimitiveCollection(NetBuffer& buffer, C& target)
    {
        using T = std::remove_cvref_t<decltype(*std::begin(target))>;
        ReadCounted(buffer, target, [&] { return ReadValue<T>(buffer); });
    }
    template <class T> static std::vector<T> ReadPrimitiveCollection(NetBuffer& buffer)
    {
        std::vector<T> out;
        ReadPrimitiveCollection(buffer, out);
        return out;
    }

    // Each item (a std::shared_ptr to a message) written in place; reading creates each item with its
    // parameterless constructor (every dirty bit set) and reads into it.
    template <class C> static void WriteMessageCollection(NetBuffer& buffer, const C& collection)
    {
        WriteCounted(buffer, collection, [&](const auto& item) { RequireMessage(item, "item")->Serialize(buffer); });
    }
    template <class C> static void ReadMessageCollection(NetBuffer& buffer, C& target)
    {
        using P = std::remove_cvref_t<decltype(*std::begin(target))>;
        ReadCounted(buffer, target, [&] { return NewMessage<P>(buffer); });
    }

    // Boxed key, then boxed value.
    template <class D> static void WritePrimitiveDictionary(NetBuffer& buffer, const D& dictionary)
    {
        WriteCounted(buffer, dictionary, [&](const auto& entry) {
            WriteValue(buffer, entry.first);
            WriteValue(buffer, entry.second);
        });
    }
    template <class D> static void ReadPrimitiveDictionary(NetBuffer& buffer, D& target)
    {
        using V = typename NetBufferDetail::DictTypes<D>::Mapped;
        ReadCountedEntries(buffer, target, [&] { return ReadValue<V>(buffer); });
    }
    template <class K, class V> static std::map<K, V> ReadPrimitiveDictionary(NetBuffer& buffer)
    {
        std::map<K, V> out;
        ReadPrimitiveDictionary(buffer, out);
        return out;
    }

    // Boxed key, then the message in place; reading creates each message new and reads it in full.
    template <class D> static void WriteMessageDictionary(NetBuffer& buffer, const D& dictionary)
    {
        WriteCounted(buffer, dictionary, [&](const auto& entry) {
            auto& m = RequireMessage(entry.second, NetBufferDetail::KeyText(entry.first));
            WriteValue(buffer, entry.first);
            m->Serialize(buffer);
        });
    }
    template <class D> static void ReadMessageDictionary(NetBuffer& buffer, D& target)
    {
        using P = typename NetBufferDetail::DictTypes<D>::Mapped;
        ReadCountedEntries(buffer, target, [&] { return NewMessage<P>(buffer); });
    }

    // ---------------------------------------------------------------- deltas of plain collections

    // Items that differ between the live collection and the snapshot, by a merge walk in ascending
    // natural order (items equal in order but not equal by their own equality are removed and added).
    // Then the snapshot is brought up to date (each added item copied when useClone).
    template <class C, class S, class T>
    static void SyncCollection(const C& newCollection, S& oldCollection, bool useClone, std::vector<T>& addedList,
                               std::vector<T>& removedList)
    {
        addedList.clear();
        removedList.clear();
        DiffCollection(newCollection, oldCollection, addedList, removedList);
        ApplyCollection(oldCollection, addedList, removedList, useClone);
    }

    // Removed items, then added items, each as a counted collection of objects (BSON). The snapshot
    // keeps deep copies made through JSON.
    template <class C, class S>
    static void WriteCollectionDelta(NetBuffer& writer, const C& newCollection, S& oldCollection)
    {
        WriteCollectionDeltaWith(writer, newCollection, oldCollection, true,
                                 [&](const auto& items) { WriteCollection(writer, items); });
    }
    // Removes each removed item (the first one equal to it) and adds each added item.
    template <class C> static void ReadCollectionDelta(NetBuffer& reader, C& collection)
    {
        ReadCollectionDeltaWith(collection, [&](auto& items) { ReadCollection(reader, items); });
    }

    // Removed items, then added items, each as a counted collection of boxed values. The snapshot
    // holds the items themselves.
    template <class C, class S>
    static void WritePrimitiveCollectionDelta(NetBuffer& writer, const C& newCollection, S& oldCollection)
    {
        WriteCollectionDeltaWith(writer, newCollection, oldCollection, false,
                                 [&](const auto& items) { WritePrimitiveCollection(writer, items); });
    }
    template <class C> static void ReadPrimitiveCollectionDelta(NetBuffer& reader, C& collection)
    {
        ReadCollectionDeltaWith(collection, [&](auto& items) { ReadPrimitiveCollection(reader, items); });
    }

    // ---------------------------------------------------------------- deltas of plain dictionaries

    // Keys only in the snapshot go to removedKeyList; keys only in the live dictionary go with their
    // values to addedDictionary; a key in both with unequal values goes to both. The outputs are
    // appended to; the snapshot is brought up to date (values copied when useClone).
    template <class D, class S, class K, class V>
    static void SyncDictionary(const D& newDictionary, S& oldDictionary, bool useClone,
                               std::vector<std::pair<K, V>>& addedDictionary, std::vector<K>& removedKeyList)
    {
        std::vector<std::pair<K, V>> added;
        std::vector<K> removed;
        DiffDictionary(newDictionary, oldDictionary, added, removed);
        ApplyDictionary(oldDictionary, added, removed, useClone);
        addedDictionary.insert(addedDictionary.end(), added.begin(), added.end());
        removedKeyList.insert(removedKeyList.end(), removed.begin(), removed.end());
    }

    // Removed keys as a counted collection of boxed values, then added entries as a counted
    // dictionary of boxed keys and object values (BSON). The snapshot keeps deep copies made through JSON.
    template <class D, class S>
    static void WriteDictionaryDelta(NetBuffer& writer, const D& newDictionary, S& oldDictionary)
    {
        WriteDictionaryDeltaWith(writer, newDictionary, oldDictionary, true,
                                 [&](const auto& entries) { WriteDictionary(writer, entries); });
    }
    template <class D> static void ReadDictionaryDelta(NetBuffer& reader, D& dictionary)
    {
        using V = typename NetBufferDetail::DictTypes<D>::Mapped;
        ReadDictionaryDeltaWith(
            reader, dictionary, [&] { return ReadObject<V>(reader); }, [] {});
    }

    // Removed keys as a counted collection of boxed values, then added entries as a counted
    // dictionary of boxed keys and values. The snapshot holds the values themselves.
    template <class D, class S>
    static void WritePrimitiveDictionaryDelta(NetBuffer& writer, const D& newDictionary, S& oldDictionary)
    {
        WriteDictionaryDeltaWith(writer, newDictionary, oldDictionary, false,
                                 [&](const auto& entries) { WritePrimitiveDictionary(writer, entries); });
    }
    template <class D> static void ReadPrimitiveDictionaryDelta(NetBuffer& reader, D& dictionary)
    {
        using V = typename NetBufferDetail::DictTypes<D>::Mapped;
        ReadDictionaryDeltaWith(
            reader, dictionary, [&] { return ReadValue<V>(reader); }, [] {});
    }

    // ---------------------------------------------------------------- message dictionary delta

    template <class K, class M> struct MessageDictionaryChanges {
        std::vector<K> removedKeys;                            // ascending
        std::vector<std::pair<K, std::shared_ptr<M>>> added;   // ascending
        std::vector<std::pair<K, std::shared_ptr<M>>> updated; // ascending
        bool Empty() const { return removedKeys.empty() && added.empty() && updated.empty(); }
    };

    // Compares the live dictionary with the snapshot in ascending key order: a key only in the
    // snapshot is removed; a key only in the live dictionary is added; the same instance under a key
    // is updated when its dirty bits are not 0; a different instance is removed and added. Then the
    // snapshot drops the removed keys, takes the added instances (no copy), and every added message
    // gets all dirty bits so that it is written in full. The outputs are appended to.
    template <class D, class K, class M>
    static void SyncMessageDictionary(const D& newDictionary, MessageDictionarySnapshot<K, M>& oldDictionary,
                                      std::vector<std::pair<K, std::shared_ptr<M>>>& addedDictionary,
                                      std::vector<K>& removedKeyList,
                                      std::vector<std::pair<K, std::shared_ptr<M>>>& updatedDictionary)
    {
        auto changes = DiffMessageDictionary(newDictionary, oldDictionary);
        ApplyMessageDictionary(oldDictionary, changes);
        removedKeyList.insert(removedKeyList.end(), changes.removedKeys.begin(), changes.removedKeys.end());
        addedDictionary.insert(addedDictionary.end(), changes.added.begin(), changes.added.end());
        updatedDictionary.insert(updatedDictionary.end(), changes.updated.begin(), changes.updated.end());
    }

    // Removed keys, added entries (key + full message), updated entries (key + message delta), each an
    // unsigned 16-bit count and the entries in ascending key order. Writing clears the messages' dirty
    // bits, so an unchanged dictionary costs three zero counts. Every live value must be a message.
    template <class D, class K, class M>
    static void WriteMessageDictionaryDelta(NetBuffer& writer, const D& newDictionary,
                                            MessageDictionarySnapshot<K, M>& oldKeyCollection)
    {
        auto changes = DiffMessageDictionary(newDictionary, oldKeyCollection);
        NetBufferDetail::CheckCount(changes.removedKeys.size());
        NetBufferDetail::CheckCount(changes.added.size());
        NetBufferDetail::CheckCount(changes.updated.size());
        // Dirty bits as they were, to put back if a message fails to write.
        std::vector<std::pair<M*, int32_t>> flags;
        flags.reserve(changes.added.size() + changes.updated.size());
        for (auto* list : {&changes.added, &changes.updated})
            for (auto& entry : *list) flags.emplace_back(entry.second.get(), entry.second->DirtyFlags());
        try {
            Transaction(writer, [&] {
                for (auto& [key, message] : changes.added) message->SetDirtyFlags(-1);
                WritePrimitiveCollection(writer, changes.removedKeys);
                WriteMessageDictionary(writer, changes.added);
                WriteMessageDictionary(writer, changes.updated);
            });
        } catch (...) {
            for (auto& [message, value] : flags) message->SetDirtyFlags(value);
            throw;
        }
        for (const auto& key : changes.removedKeys) oldKeyCollection.erase(key);
        for (auto& [key, message] : changes.added) oldKeyCollection.insert_or_assign(key, message);
    }

    // Applies a delta to the reader's dictionary: removes the removed keys, adds the added entries
    // (each a new message read in full; a key already present is an error of the dictionary), then
    // reads each updated entry into the message held under its key. A buffer that ends early throws
    // Engine::NetBufferReadError; the removed and added sections are then applied only if the
    // buffer held both of them whole.
    template <class D> static void ReadMessageDictionaryDelta(NetBuffer& reader, D& dictionary)
    {
        using P = typename NetBufferDetail::DictTypes<D>::Mapped;
        // Removed and added sections are read whole before either is applied, and only when the
        // updated section's count follows them, so a cut message never adds a half-read entry.
        ReadDictionaryDeltaWith(
            reader, dictionary, [&] { return NewMessage<P>(reader); },
            [&] {
                if (reader.RemainingBits() < 16)
                    throw Engine::NetBufferReadError("Message dictionary delta ends before its updated entries");
            });
        PopulateMessageDictionary(reader, dictionary);
    }

    // Reads a count and that many (key, message delta) entries into the messages already held; a key
    // that is not held throws std::invalid_argument("Invalid key " + key), with the entries before it
    // applied.
    template <class D> static void PopulateMessageDictionary(NetBuffer& reader, D& dictionary)
    {
        using K = typename NetBufferDetail::DictTypes<D>::Key;
        const uint16_t count = reader.ReadUInt16();
        for (uint32_t i = 0; i < count; ++i) {
            K key = ReadValue<K>(reader);
            auto* slot = NetBufferDetail::FindValue(dictionary, key);
            if (!slot || !*slot) NetBufferDetail::ThrowInvalidKey(NetBufferDetail::KeyText(key));
            (*slot)->Deserialize(reader);
        }
    }

private:
    template <class T> static bool EqualItems(const T& a, const T& b) { return NetBufferDetail::Equal(a, b); }

    // An unsigned 16-bit count (over 65535 throws before anything is written), then each item through
    // writeItem.
    template <class R, class F> static void WriteCounted(NetBuffer& buffer, const R& range, F writeItem)
    {
        NetBufferDetail::CheckCount(NetBufferDetail::CountOf(range));
        buffer.Write(static_cast<uint16_t>(NetBufferDetail::CountOf(range)));
        for (const auto& item : range) writeItem(item);
    }

    // Empties target, then reads a count and adds that many items, each from readItem().
    template <class C, class F> static void ReadCounted(NetBuffer& buffer, C& target, F readItem)
    {
        NetBufferDetail::Clear(target);
        const uint16_t count = buffer.ReadUInt16();
        for (uint32_t i = 0; i < count; ++i) NetBufferDetail::AddItem(target, readItem());
    }

    // Empties target, then reads a count and adds that many entries: a boxed key, then readValue().
    template <class D, class F> static void ReadCountedEntries(NetBuffer& buffer, D& target, F readValue)
    {
        using K = typename NetBufferDetail::DictTypes<D>::Key;
        NetBufferDetail::Clear(target);
        const uint16_t count = buffer.ReadUInt16();
        for (uint32_t i = 0; i < count; ++i) {
            K key = ReadValue<K>(buffer);
            auto value = readValue();
            NetBufferDetail::AddEntry(target, std::move(key), std::move(value));
        }
    }

    // The two sections of a collection delta through writeList (removed, then added) as one
    // transaction; the snapshot is brought up to date only when both were written.
    template <class C, class S, class WriteList>
    static void WriteCollectionDeltaWith(NetBuffer& writer, const C& newCollection, S& oldCollection, bool useClone,
                                         WriteList writeList)
    {
        using T = std::remove_cvref_t<decltype(*std::begin(newCollection))>;
        std::vector<T> added, removed;
        DiffCollection(newCollection, oldCollection, added, removed);
        NetBufferDetail::CheckCount(removed.size());
        NetBufferDetail::CheckCount(added.size());
        Transaction(writer, [&] {
            writeList(removed);
            writeList(added);
        });
        ApplyCollection(oldCollection, added, removed, useClone);
    }
    // Reads the removed, then the added items through readList, then applies them.
    template <class C, class ReadList> static void ReadCollectionDeltaWith(C& collection, ReadList readList)
    {
        using T = std::remove_cvref_t<decltype(*std::begin(collection))>;
        std::vector<T> removed, added;
        readList(removed);
        readList(added);
        for (const auto& item : removed) NetBufferDetail::RemoveFirst(collection, item, EqualItems<T>);
        for (auto& item : added) NetBufferDetail::AddItem(collection, std::move(item));
    }

    // Removed keys, then the added entries through writeAdded, as one transaction; the snapshot is
    // brought up to date only when both were written.
    template <class D, class S, class WriteAdded>
    static void WriteDictionaryDeltaWith(NetBuffer& writer, const D& newDictionary, S& oldDictionary, bool useClone,
                                         WriteAdded writeAdded)
    {
        using K = typename NetBufferDetail::DictTypes<D>::Key;
        using V = typename NetBufferDetail::DictTypes<D>::Mapped;
        std::vector<std::pair<K, V>> added;
        std::vector<K> removed;
        DiffDictionary(newDictionary, oldDictionary, added, removed);
        NetBufferDetail::CheckCount(removed.size());
        NetBufferDetail::CheckCount(added.size());
        Transaction(writer, [&] {
            WritePrimitiveCollection(writer, removed);
            writeAdded(added);
        });
        ApplyDictionary(oldDictionary, added, removed, useClone);
    }
    // Reads the removed keys and the added entries (each value from readValue()) whole, calls
    // beforeApply (which may throw to apply nothing), then removes and adds.
    template <class D, class ReadV, class BeforeApply>
    static void ReadDictionaryDeltaWith(NetBuffer& reader, D& dictionary, ReadV readValue, BeforeApply beforeApply)
    {
        using K = typename NetBufferDetail::DictTypes<D>::Key;
        using V = typename NetBufferDetail::DictTypes<D>::Mapped;
        auto removed = ReadPrimitiveCollection<K>(reader);
        std::vector<std::pair<K, V>> added;
        ReadEntries(reader, added, readValue);
        beforeApply();
        for (const auto& key : removed) NetBufferDetail::RemoveKey(dictionary, key);
        for (auto& [key, value] : added) NetBufferDetail::AddEntry(dictionary, std::move(key), std::move(value));
    }

    // Runs write; if it throws, the buffer is cut back to where it was.
    template <class F> static void Transaction(NetBuffer& buffer, F&& write)
    {
        const size_t start = buffer.LengthBits();
        try {
            write();
        } catch (...) {
            buffer.SetLengthBits(start);
            throw;
        }
    }

    template <class P> static const P& RequireMessage(const P& message, const std::string& where)
    {
        if (!message) NetBufferDetail::ThrowMissingMessage(where);
        return message;
    }

    template <class P> static P NewMessage(NetBuffer& buffer)
    {
        static_assert(NetBufferDetail::IsSharedPtr<P>::value, "messages are held as std::shared_ptr");
        auto message = std::make_shared<typename NetBufferDetail::IsSharedPtr<P>::element>();
        message->Deserialize(buffer);
        return message;
    }

    template <class K, class V, class ReadV>
    static void ReadEntries(NetBuffer& buffer, std::vector<std::pair<K, V>>& out, ReadV readValue)
    {
        const uint16_t count = buffer.ReadUInt16();
        std::set<K> seen;
        for (uint32_t i = 0; i < count; ++i) {
            K key = ReadValue<K>(buffer);
            V value = readValue();
            if (!seen.insert(key).second) NetBufferDetail::ThrowDuplicateKey(NetBufferDetail::KeyText(key));
            out.emplace_back(std::move(key), std::move(value));
        }
    }

    // A deep copy through JSON: only what the JSON form carries survives.
    template <class T> static T CloneItem(const T& item) { return JsonExtension::Clone(item); }

    // Walks two lists sorted by key in step: onRemoved(o) for an element only in old, onAdded(n) for
    // one only in fresh, onBoth(n, o) where the keys are equal.
    template <class N, class O, class Key, class Removed, class Added, class Both>
    static void MergeWalk(const std::vector<const N*>& fresh, const std::vector<const O*>& old, Key key,
                          Removed onRemoved, Added onAdded, Both onBoth)
    {
        size_t i = 0, j = 0;
        while (i < fresh.size() && j < old.size()) {
            const N& n = *fresh[i];
            const O& o = *old[j];
            if (NetBufferDetail::Less(key(o), key(n))) {
                onRemoved(o);
                ++j;
            } else if (NetBufferDetail::Less(key(n), key(o))) {
                onAdded(n);
                ++i;
            } else {
                onBoth(n, o);
                ++i;
                ++j;
            }
        }
        for (; j < old.size(); ++j) onRemoved(*old[j]);
        for (; i < fresh.size(); ++i) onAdded(*fresh[i]);
    }

    template <class C, class S, class T>
    static void DiffCollection(const C& newCollection, const S& oldCollection, std::vector<T>& added,
                               std::vector<T>& removed)
    {
        auto id = [](const T& x) -> const T& { return x; };
        MergeWalk(
            NetBufferDetail::SortedPointers(newCollection, id), NetBufferDetail::SortedPointers(oldCollection, id), id,
            [&](const T& o) { removed.push_back(o); }, [&](const T& n) { added.push_back(n); },
            [&](const T& n, const T& o) {
                if (!NetBufferDetail::Equal(n, o)) {
                    removed.push_back(o);
                    added.push_back(n);
                }
            });
    }

    template <class S, class T>
    static void ApplyCollection(S& oldCollection, const std::vector<T>& added, const std::vector<T>& removed,
                                bool useClone)
    {
        for (const auto& item : removed) NetBufferDetail::RemoveFirst(oldCollection, item, EqualItems<T>);
        for (const auto& item : added) NetBufferDetail::AddItem(oldCollection, useClone ? CloneItem(item) : item);
    }

    template <class D, class S, class K, class V>
    static void DiffDictionary(const D& newDictionary, const S& oldDictionary, std::vector<std::pair<K, V>>& added,
                               std::vector<K>& removed)
    {
        auto key = [](const auto& e) -> const K& { return e.first; };
        MergeWalk(
            NetBufferDetail::SortedPointers(newDictionary, key), NetBufferDetail::SortedPointers(oldDictionary, key),
            key, [&](const auto& o) { removed.push_back(o.first); },
            [&](const auto& n) { added.emplace_back(n.first, n.second); },
            [&](const auto& n, const auto& o) {
                if (!NetBufferDetail::Equal(n.second, o.second)) {
                    removed.push_back(o.first);
                    added.emplace_back(n.first, n.second);
                }
            });
    }

    template <class S, class K, class V>
    static void ApplyDictionary(S& oldDictionary, const std::vector<std::pair<K, V>>& added,
                                const std::vector<K>& removed, bool useClone)
    {
        for (const auto& key : removed) NetBufferDetail::RemoveKey(oldDictionary, key);
        for (const auto& [key, value] : added)
            NetBufferDetail::AddEntry(oldDictionary, key, useClone ? CloneItem(value) : value);
    }

    template <class D, class K, class M>
    static MessageDictionaryChanges<K, M> DiffMessageDictionary(const D& newDictionary,
                                                                const MessageDictionarySnapshot<K, M>& snapshot)
    {
        MessageDictionaryChanges<K, M> changes;
        auto key = [](const auto& e) -> const K& { return e.first; };
        auto fresh = NetBufferDetail::SortedPointers(newDictionary, key);
        for (const auto* e : fresh)
            if (!e->second) NetBufferDetail::ThrowMissingMessage(NetBufferDetail::KeyText(e->first));
        MergeWalk(
            fresh, NetBufferDetail::SortedPointers(snapshot, key), key,
            [&](const auto& o) { changes.removedKeys.push_back(o.first); },
            [&](const auto& n) { changes.added.emplace_back(n.first, n.second); },
            [&](const auto& n, const auto& o) {
                if (n.second == o.second) {
                    if (n.second->DirtyFlags() != 0) changes.updated.emplace_back(n.first, n.second);
                } else {
                    changes.removedKeys.push_back(o.first);
                    changes.added.emplace_back(n.first, n.second);
                }
            });
        return changes;
    }

    template <class K, class M>
    static void ApplyMessageDictionary(MessageDictionarySnapshot<K, M>& snapshot,
                                       const MessageDictionaryChanges<K, M>& changes)
    {
        for (const auto& key : changes.removedKeys) snapshot.erase(key);
        for (const auto& [key, message] : changes.added) {
            snapshot.insert_or_assign(key, message);
            message->SetDirtyFlags(-1);
        }
    }
};

} // namespace Corvane
