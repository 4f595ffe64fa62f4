/*
 * Converts the localisation rows and their containers between JSON and structs. nlohmann finds
 * these from_json and to_json overloads through the namespace of each type, so each pair must stay
 * in the namespace of its struct. Reading a container converts its vector, which in turn calls the
 * row overload for each element.
 */
#include "gamedata/text/TranslationTables.h"

#include <nlohmann/json.hpp>
#include <type_traits>

#include "engine/JsonInteger.h"

namespace {
// Members absent from the text (or null) keep their defaults.
template <class F> void Read(const nlohmann::json& j, const char* name, F& field)
{
    // find also gives end() when j is not an object, so such a value leaves the defaults in place
    // instead of throwing.
    const auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    // bool counts as integral in C++ and is therefore excluded by name. Fields that are not
    // integers go through get_to, which throws on a wrong JSON type, such as a number for a
    // string.
    if constexpr (std::is_integral_v<F> && !std::is_same_v<F, bool>)
        field = Engine::ReadInteger<F>(*it, name);
    else
        it->get_to(field);
}
} // namespace

// A language whose text was absent from the JSON gives an empty string, not none.
std::optional<std::string> Translation::operator[](Language language) const
{
    switch (language) {
    case Language::CHS:
        return chs;
    case Language::CHT:
        return cht;
    case Language::JPN:
        return jpn;
    case Language::ENU:
        return enu;
    case Language::FRA:
        return fra;
    case Language::DEU:
        return deu;
    case Language::SPA:
        return spa;
    case Language::POR:
        return por;
    }
    return std::nullopt;
}

void from_json(const nlohmann::json& j, TranslationKey& row)
{
    Read(j, "id", row.id);
    Read(j, "key", row.key);
}
void to_json(nlohmann::json& j, const TranslationKey& row)
{
    // nlohmann makes an object of a list whose elements are all pairs starting with a string.
    j = {{"id", row.id}, {"key", row.key}};
}

void from_json(const nlohmann::json& j, TranslationValue& row)
{
    Read(j, "id", row.id);
    Read(j, "value", row.value);
}
void to_json(nlohmann::json& j, const TranslationValue& row)
{
    j = {{"id", row.id}, {"value", row.value}};
}

void from_json(const nlohmann::json& j, Translation& row)
{
    Read(j, "id", row.id);
    Read(j, "key", row.key);
    Read(j, "chs", row.chs);
    Read(j, "enu", row.enu);
    Read(j, "cht", row.cht);
    Read(j, "jpn", row.jpn);
    Read(j, "fra", row.fra);
    Read(j, "deu", row.deu);
    Read(j, "spa", row.spa);
    Read(j, "por", row.por);
}
void to_json(nlohmann::json& j, const Translation& row)
{
    // nlohmann::json keeps object members sorted by name, so the order written here does not show
    // in the output.
    j = nlohmann::json{{"id", row.id},   {"key", row.key}, {"chs", row.chs}, {"enu", row.enu}, {"cht", row.cht},
                       {"jpn", row.jpn}, {"fra", row.fra}, {"deu", row.deu}, {"spa", row.spa}, {"por", row.por}};
}

namespace Corvane::Zandrel {

void from_json(const nlohmann::json& j, TranslationKeyContainer& c)
{
    Read(j, "Keys", c.Keys);
}
void to_json(nlohmann::json& j, const TranslationKeyContainer& c)
{
    j = {{"Keys", c.Keys}};
}
void from_json(const nlohmann::json& j, TranslationValueContainer& c)
{
    Read(j, "Values", c.Values);
}
void to_json(nlohmann::json& j, const TranslationValueContainer& c)
{
    j = {{"Values", c.Values}};
}

} // namespace Corvane::Zandrel
