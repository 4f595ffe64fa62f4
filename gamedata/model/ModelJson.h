#pragma once
// Helpers for the JSON hooks of the model records (include in source files only: it brings in
// nlohmann::json).
#include <nlohmann/json.hpp>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/JsonInteger.h"

namespace Corvane::Zandrel::ModelJson {

template <class T> struct IsIntegerList : std::false_type {
};
template <class I>
struct IsIntegerList<std::vector<I>> : std::bool_constant<std::is_integral_v<I> && !std::is_same_v<I, bool>> {
};

// Reads j into `into`: integers (and lists of them) through the checked integer read, naming `name`
// in the error; everything else through its own JSON hook.
template <class T> void ReadValue(const nlohmann::json& j, std::string_view name, T& into)
{
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        into = Engine::ReadInteger<T>(j, name);
    } else if constexpr (IsIntegerList<T>::value) {
        if (!j.is_array()) throw nlohmann::json::type_error::create(302, std::string(name) + " must be an array", &j);
        T items;
        items.reserve(j.size());
        for (const auto& item : j) items.push_back(Engine::ReadInteger<typename T::value_type>(item, name));
        into = std::move(items);
    } else {
        j.get_to(into);
    }
}

// Reads member `name` into `into` when the object has it and it is not null; otherwise `into` keeps
// its value.
template <class T> void ReadMember(const nlohmann::json& j, const char* name, T& into)
{
    if (auto it = j.find(name); it != j.end() && !it->is_null()) ReadValue(*it, name, into);
}

} // namespace Corvane::Zandrel::ModelJson
