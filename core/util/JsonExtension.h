#pragma once
// JSON text and BSON for the game's objects, over nlohmann::json. Each operation fixes its own settings
// for the duration of the call (nested calls see their own):
//
//   default settings   members under their own names, absent values (null shared_ptr, nullopt) as
//                      null, no indentation, no type names, enums as numbers (read from numbers or
//                      names), date-times as ISO 8601 text keeping their kind, time spans as "c"
//                      text, amounts as suffix text, masked numbers as their two stored fields.
//   type names         a "$type" member on an object whose actual type differs from the declared
//                      type of the place holding it (a std::shared_ptr<Base> of a JsonPolymorphic
//                      base holding a derived object); on reading, "$type" is honoured only for types
//                      registered in the AllowedTypeRegistry as allowed for that declared base.
//   string enums       (JsonConverters::stringEnums) enums written by member name.
//
// A type takes part through ordinary nlohmann hooks (to_json/from_json found by ADL, or an
// adl_serializer). Polymorphic members: declare the base with CORVANE_JSON_POLYMORPHIC(Base) and hold
// them as std::shared_ptr<Base>; register each derived type with CORVANE_ALLOWED_TYPE(Derived, "Name", Base).
//
// Absent objects: a null std::shared_ptr or an empty std::optional. ToBson of an absent object gives
// no bytes; FromBson of no bytes gives std::nullopt.
//
// Errors: malformed JSON or BSON and values that do not fit raise nlohmann::json's exceptions
// (nlohmann::json::exception); a refused or unknown type name raises std::invalid_argument.
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "core/records/AllowedTypes.h"
#include "core/numbers/BigNumber.h"
#include "core/numbers/BigNumberConverter.h"
#include "core/numbers/ObscuredNumber.h"
#include "engine/JsonInteger.h"
#include "engine/reflection/Enum.h"

namespace Engine {
class DateTime;
class TimeSpan;
} // namespace Engine

namespace Corvane {

enum class Formatting { None = 0, Indented = 1 };

struct JsonConverters {
    bool stringEnums = false; // enums by member name
};

struct JsonSettings {
    bool typeNames = false;
    bool enumsAsNames = false;
    bool fullPrecisionAmounts = false;             // amounts as exact numbers instead of suffix text
    const AllowedTypeRegistry* registry = nullptr; // null: AllowedTypeRegistry::Instance()

    const AllowedTypeRegistry& Registry() const { return registry ? *registry : AllowedTypeRegistry::Instance(); }
};

// Makes settings current on this thread while it lives.
class JsonSettingsScope {
public:
    explicit JsonSettingsScope(const JsonSettings& settings);
    ~JsonSettingsScope();
    JsonSettingsScope(const JsonSettingsScope&) = delete;
    JsonSettingsScope& operator=(const JsonSettingsScope&) = delete;

private:
    JsonSettings previous_;
    BigNumberConverter::FullPrecisionScope amounts_;
};

// Opt-in for std::shared_ptr<Base> members that may hold derived objects.
template <class Base> struct JsonPolymorphic : std::false_type {
};

class JsonExtension {
public:
    static constexpr const char* TypeMember = "$type";

    static const JsonSettings& CurrentSettings();

    // ---- JSON text ----
    template <class T> static std::string ToJson(const T& obj, Formatting formatting = Formatting::None)
    {
        return ToJson(obj, formatting, JsonConverters{});
    }
    template <class T> static std::string ToJson(const T& obj, Formatting formatting, const JsonConverters& converters)
    {
        JsonSettings s;
        s.enumsAsNames = converters.stringEnums;
        JsonSettingsScope scope(s);
        const nlohmann::json j = obj;
        return Dump(j, formatting);
    }
    template <class T>
    static std::string ToJsonWithTypeName(const T& obj, Formatting formatting = Formatting::None,
                                          const AllowedTypeRegistry* registry = nullptr)
    {
        JsonSettings s;
        s.typeNames = true;
        s.registry = registry;
        JsonSettingsScope scope(s);
        const nlohmann::json j = obj;
        return Dump(j, formatting);
    }

    // The JSON as an untyped tree. Comments are allowed.
    static nlohmann::json FromJson(std::string_view json);
    template <class T> static T FromJson(std::string_view json, const JsonConverters& converters = {})
    {
        const nlohmann::json tree = FromJson(json);
        JsonSettings s;
        s.enumsAsNames = converters.stringEnums;
        JsonSettingsScope scope(s);
        return tree.get<T>();
    }
    // An object of a type known at run time (a new instance of the registered type).
    static std::shared_ptr<void> FromJson(std::string_view json, const AllowedType& type);
    template <class T>
    static T FromJsonWithTypeName(std::string_view json, const AllowedTypeRegistry* registry = nullptr)
    {
        const nlohmann::json tree = FromJson(json);
        JsonSettings s;
        s.typeNames = true;
        s.registry = registry;
        JsonSettingsScope scope(s);
        return tree.get<T>();
    }

    // Fills obj from the JSON: members the JSON does not name keep their values, nested objects are
    // filled in place, and arrays already present keep their items with the JSON's items added.
    template <class T>
    static void PopulateFromJson(T& obj, std::string_view json, const AllowedTypeRegistry* registry = nullptr)
    {
        const nlohmann::json incoming = FromJson(json);
        JsonScopeForCopy scope(registry);
        nlohmann::json current = obj;
        MergeForPopulate(current, incoming);
        current.get_to(obj);
    }

    // Deep copy through JSON. Keeps what a plain JSON round trip would lose: amounts keep every digit
    // and derived objects in polymorphic members keep their type (when registered).
    // Clone(x) copies as x's type; Clone<T>(x) reads the copy as T.
    template <class T = void, class S> static auto Clone(const S& obj, const AllowedTypeRegistry* registry = nullptr)
    {
        using R = std::conditional_t<std::is_void_v<T>, S, T>;
        JsonScopeForCopy scope(registry);
        const nlohmann::json j = obj;
        return j.template get<R>();
    }

    // ---- BSON ----
    // A document for an object, a document with the keys "0", "1", ... for a collection; an absent
    // object gives no bytes; a bare number or text cannot be written (nlohmann type error).
    template <class T> static std::vector<uint8_t> ToBson(const T& obj)
    {
        JsonSettingsScope scope(JsonSettings{});
        const nlohmann::json j = obj;
        return BsonFromTree(j);
    }
    template <class T> static std::optional<T> FromBson(std::span<const uint8_t> data)
    {
        if (data.empty()) return std::nullopt;
        const nlohmann::json tree = TreeFromBson(data, false);
        JsonSettingsScope scope(JsonSettings{});
        return tree.get<T>();
    }
    // C is the collection type (std::vector<X> ...); the root is read as an array in document order.
    template <class C> static std::optional<C> FromBsonCollection(std::span<const uint8_t> data)
    {
        if (data.empty()) return std::nullopt;
        const nlohmann::json tree = TreeFromBson(data, true);
        JsonSettingsScope scope(JsonSettings{});
        return tree.get<C>();
    }
    // The entries as an array of {"Key": k, "Value": v} in enumeration order.
    template <class Map> static std::vector<uint8_t> ToBsonDictionary(const Map& dictionary)
    {
        JsonSettingsScope scope(JsonSettings{});
        nlohmann::json entries = nlohmann::json::array();
        for (const auto& [key, value] : dictionary) {
            nlohmann::json e = nlohmann::json::object();
            e["Key"] = key;
            e["Value"] = value;
            entries.push_back(std::move(e));
        }
        return BsonFromTree(entries);
    }
    template <class Map> static std::vector<uint8_t> ToBsonDictionary(const Map* dictionary)
    {
        return dictionary ? ToBsonDictionary(*dictionary) : std::vector<uint8_t>{};
    }
    template <class Map> static std::vector<uint8_t> ToBsonDictionary(const std::shared_ptr<Map>& dictionary)
    {
        return ToBsonDictionary(dictionary.get());
    }
    // A new dictionary filled in array order; a repeated key throws std::invalid_argument.
    template <class K, class V, class Map = std::map<K, V>>
    static std::optional<Map> FromBsonDictionary(std::span<const uint8_t> data)
    {
        if (data.empty()) return std::nullopt;
        const nlohmann::json tree = TreeFromBson(data, true);
        JsonSettingsScope scope(JsonSettings{});
        Map result;
        for (const auto& e : tree) {
            K key = e.at("Key").template get<K>();
            V value = e.at("Value").template get<V>();
            if (!result.emplace(std::move(key), std::move(value)).second)
                throw std::invalid_argument("An item with the same key has already been added.");
        }
        return result;
    }

    // ---- building blocks ----
    static std::string Dump(const nlohmann::json& j, Formatting formatting);
    // Object into object member by member, array appended to array, anything else replaced.
    static void MergeForPopulate(nlohmann::json& target, const nlohmann::json& source);
    // An array root becomes the document {"0": ..., "1": ...}; a null tree gives no bytes.
    static std::vector<uint8_t> BsonFromTree(const nlohmann::json& tree);
    // rootIsArray: the root document's values in document order, as an array.
    static nlohmann::json TreeFromBson(std::span<const uint8_t> data, bool rootIsArray);

    // Polymorphic members (what the shared_ptr serializer of a JsonPolymorphic base calls).
    template <class Base> static void WritePolymorphic(nlohmann::json& j, const std::shared_ptr<Base>& obj);
    template <class Base> static void ReadPolymorphic(const nlohmann::json& j, std::shared_ptr<Base>& obj);

private:
    // Settings for clone and populate: full-precision amounts, type names.
    class JsonScopeForCopy {
    public:
        explicit JsonScopeForCopy(const AllowedTypeRegistry* registry) : scope_(Make(registry)) {}

    private:
        static JsonSettings Make(const AllowedTypeRegistry* registry)
        {
            JsonSettings s;
            s.typeNames = true;
            s.fullPrecisionAmounts = true;
            s.registry = registry;
            return s;
        }
        JsonSettingsScope scope_;
    };
    [[noreturn]] static void ThrowNotAllowed(std::type_index actual, std::type_index declared);
    [[noreturn]] static void ThrowCannotCreate(std::type_index declared);
};

template <class Base> void JsonExtension::WritePolymorphic(nlohmann::json& j, const std::shared_ptr<Base>& obj)
{
    if (!obj) {
        j = nullptr;
        return;
    }
    const std::type_index actual = typeid(*obj);
    if (actual == std::type_index(typeid(Base))) {
        if constexpr (!std::is_abstract_v<Base>) {
            j = static_cast<const Base&>(*obj);
            return;
        }
    }
    const JsonSettings& settings = CurrentSettings();
    const AllowedType* type = settings.Registry().FindByType(actual);
    const AllowedType::AsBase* view = type ? type->As(typeid(Base)) : nullptr;
    if (!view) ThrowNotAllowed(actual, typeid(Base));
    view->toJson(j, static_cast<const void*>(obj.get()));
    if (settings.typeNames && j.is_object()) j[TypeMember] = type->Name();
}

template <class Base> void JsonExtension::ReadPolymorphic(const nlohmann::json& j, std::shared_ptr<Base>& obj)
{
    if (j.is_null()) {
        obj = nullptr;
        return;
    }
    const JsonSettings& settings = CurrentSettings();
    if (settings.typeNames && j.is_object()) {
        const auto it = j.find(TypeMember);
        if (it != j.end()) {
            if (!it->is_string()) throw std::invalid_argument("The \"$type\" member is not a text");
            const AllowedType& type =
                settings.Registry().Resolve(it->template get_ref<const std::string&>(), typeid(Base));
            const AllowedType::AsBase* view = type.As(typeid(Base));
            std::shared_ptr<void> created = view->create();
            nlohmann::json members = j;
            members.erase(TypeMember);
            view->fromJson(members, created.get());
            obj = std::static_pointer_cast<Base>(created);
            return;
        }
    }
    if constexpr (std::is_abstract_v<Base> || !std::is_default_constructible_v<Base>) {
        ThrowCannotCreate(typeid(Base));
    } else {
        auto created = std::make_shared<Base>();
        j.get_to(*created);
        obj = std::move(created);
    }
}

} // namespace Corvane

// Declares Base's shared_ptr members polymorphic (at global scope).
#define CORVANE_JSON_POLYMORPHIC(Base)                                                                                 \
    template <> struct Corvane::JsonPolymorphic<Base> : std::true_type {                                               \
    }

namespace nlohmann {

template <class Base>
struct adl_serializer<std::shared_ptr<Base>, std::enable_if_t<Corvane::JsonPolymorphic<Base>::value>> {
    static void to_json(json& j, const std::shared_ptr<Base>& obj) { Corvane::JsonExtension::WritePolymorphic(j, obj); }
    static void from_json(const json& j, std::shared_ptr<Base>& obj)
    {
        Corvane::JsonExtension::ReadPolymorphic(j, obj);
    }
};

// Reflected enums (ZANDREL_ENUM): written as numbers, or by member name under string enums (a
// combination of flags as "A, B"; a value that is no member stays a number); read from a number, a
// name or a comma-separated list of flag names. An unknown name throws std::invalid_argument.
// Include this header wherever an enum goes through nlohmann::json.
template <class E> struct adl_serializer<E, std::enable_if_t<Engine::ReflectedEnum<E>>> {
    using Underlying = std::underlying_type_t<E>;
    template <class BasicJson> static void to_json(BasicJson& j, const E& value)
    {
        if (Corvane::JsonExtension::CurrentSettings().enumsAsNames) {
            std::string text = Engine::EnumToString(value);
            if (!text.empty() && !(text[0] == '-' || (text[0] >= '0' && text[0] <= '9'))) {
                j = std::move(text);
                return;
            }
        }
        j = static_cast<Underlying>(value);
    }
    template <class BasicJson> static void from_json(const BasicJson& j, E& value)
    {
        if (j.is_string()) {
            const auto& text = j.template get_ref<const std::string&>();
            const std::optional<E> parsed = Engine::EnumParse<E>(text);
            if (!parsed) throw std::invalid_argument("Requested value '" + text + "' was not found.");
            value = *parsed;
            return;
        }
        value = static_cast<E>(Engine::ReadInteger<Underlying>(j, Engine::detail::RawTypeName<E>()));
    }
};

// Other shared objects: null when absent, else the object itself (read into a new object).
template <class T> struct adl_serializer<std::shared_ptr<T>, std::enable_if_t<!Corvane::JsonPolymorphic<T>::value>> {
    template <class BasicJson> static void to_json(BasicJson& j, const std::shared_ptr<T>& obj)
    {
        if (obj)
            j = *obj;
        else
            j = nullptr;
    }
    template <class BasicJson> static void from_json(const BasicJson& j, std::shared_ptr<T>& obj)
    {
        if (j.is_null()) {
            obj.reset();
            return;
        }
        auto created = std::make_shared<T>();
        j.get_to(*created);
        obj = std::move(created);
    }
};

// Absent values as null.
template <class T> struct adl_serializer<std::optional<T>> {
    static void to_json(json& j, const std::optional<T>& value)
    {
        if (value)
            j = *value;
        else
            j = nullptr;
    }
    static void from_json(const json& j, std::optional<T>& value)
    {
        if (j.is_null())
            value.reset();
        else
            value = j.template get<T>();
    }
};

// ISO 8601 text keeping the kind ("Z" for UTC, the offset for local, none for unspecified).
template <> struct adl_serializer<Engine::DateTime> {
    static void to_json(json& j, const Engine::DateTime& value);
    static void from_json(const json& j, Engine::DateTime& value);
};
// The constant form "c": [-][d.]hh:mm:ss[.fffffff].
template <> struct adl_serializer<Engine::TimeSpan> {
    static void to_json(json& j, const Engine::TimeSpan& value);
    static void from_json(const json& j, Engine::TimeSpan& value);
};

} // namespace nlohmann
