#pragma once
// The checked read of a JSON number into an integer type (include in source files only: it brings
// in nlohmann::json). nlohmann's own get<int>() converts a float with a plain cast, which is
// undefined for a value the type cannot hold, and wraps a wider integer; every read of an integer
// from JSON text or BSON that came from outside (a save file, a message, a table) goes through
// ReadInteger instead.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Engine {

// j as a T: an integer number within T's range. Anything else is a read error naming `what` (the
// member): a float (even 2.0) or another kind of value throws nlohmann::json::type_error (302), an
// integer outside T's range throws nlohmann::json::out_of_range (406).
template <class T, class BasicJson> T ReadInteger(const BasicJson& j, std::string_view what)
{
    static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>, "ReadInteger reads integer types");
    if (j.is_number_unsigned()) {
        const auto v = j.template get<std::uint64_t>();
        if (std::in_range<T>(v)) return static_cast<T>(v);
    } else if (j.is_number_integer()) {
        const auto v = j.template get<std::int64_t>();
        if (std::in_range<T>(v)) return static_cast<T>(v);
    } else {
        throw BasicJson::type_error::create(
            302, std::string(what) + " must be an integer, but is " + (j.is_number() ? j.dump() : j.type_name()), &j);
    }
    throw BasicJson::out_of_range::create(406, std::string(what) + " is out of range: " + j.dump(), &j);
}

} // namespace Engine
