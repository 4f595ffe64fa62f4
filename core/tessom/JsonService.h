/*
 * Forwards JSON calls to Corvane::JsonExtension and holds no state of its own. Settings such as
 * type names or enum names are chosen there by the function called and last for that call.
 * Exceptions pass through to the caller.
 */
#pragma once
// JsonService: the JSON text operations of the Tessom library, over JsonExtension.
#include <memory>
#include <string>
#include <string_view>

#include "core/util/JsonExtension.h"

namespace Tessom::JsonSpace {

class JsonService {
public:
    template <class T> static std::string ToJson(const T& obj) { return Corvane::JsonExtension::ToJson(obj); }
    template <class T> static std::string ToJson(const T& obj, Corvane::Formatting format)
    {
        return Corvane::JsonExtension::ToJson(obj, format);
    }
    // Setting converters.stringEnums writes enums by name; the overloads above write them as
    // numbers.
    template <class T>
    static std::string ToJson(const T& obj, Corvane::Formatting format, const Corvane::JsonConverters& converters)
    {
        return Corvane::JsonExtension::ToJson(obj, format, converters);
    }
    // Indented, with the type names of all objects.
    template <class T> static std::string ToJsonWithTypeName(const T& obj)
    {
        return Corvane::JsonExtension::ToJsonWithTypeName(obj, Corvane::Formatting::Indented);
    }

    static nlohmann::json FromJson(std::string_view json) { return Corvane::JsonExtension::FromJson(json); }
    // The pointer is untyped: cast it only to the type that `type` describes.
    static std::shared_ptr<void> FromJson(std::string_view json, const Corvane::AllowedType& type)
    {
        return Corvane::JsonExtension::FromJson(json, type);
    }
    template <class T> static T FromJson(std::string_view json) { return Corvane::JsonExtension::FromJson<T>(json); }
    template <class T> static T FromJson(std::string_view json, const Corvane::JsonConverters& converters)
    {
        return Corvane::JsonExtension::FromJson<T>(json, converters);
    }
    // Passes no registry, so "$type" names are resolved against AllowedTypeRegistry::Instance().
    template <class T> static T FromJsonWithTypeName(std::string_view json)
    {
        return Corvane::JsonExtension::FromJsonWithTypeName<T>(json);
    }
    // Arrays grow instead of being replaced: [1,2] populated with [3] becomes [1,2,3].
    template <class T> static void PopulateFromJson(T& obj, std::string_view json)
    {
        Corvane::JsonExtension::PopulateFromJson(obj, json);
    }
    // A deep copy read as T; amounts keep every digit.
    template <class T, class S> static T Clone(const S& obj) { return Corvane::JsonExtension::Clone<T>(obj); }
    // Serves calls without a type argument, where the overload above cannot deduce its T.
    template <class T> static T Clone(const T& obj) { return Corvane::JsonExtension::Clone<T>(obj); }
};

} // namespace Tessom::JsonSpace
