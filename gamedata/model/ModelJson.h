#pragma once
// Helpers for the JSON hooks of the model records (include in source files only: it brings in
// nlohmann::json).
#include <nlohmann/json.hpp>

namespace Corvane::Zandrel::ModelJson {

// Reads member `name` into `into` when the object has it and it is not null; otherwise `into` keeps
// its value.
template <class T> void ReadMember(const nlohmann::json& j, const char* name, T& into)
{
    if (auto it = j.find(name); it != j.end() && !it->is_null()) it->get_to(into);
}

} // namespace Corvane::Zandrel::ModelJson
