#pragma once
// The rows of the localisation tables, read from JSON with the member names below.
//   "Client/Languages_Key"         {"Keys": [{"id": 4, "key": "Setting_Music"}, ...]}   (one for all languages)
//   "Client/Languages_{Language}"  {"Values": [{"id": 4, "value": "Music"}, ...]}
// Translation is the all-languages row of a combined translation sheet; the game neither builds
// nor reads such rows, it is there for tools.
#include "gamedata/text/Language.h"

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

struct TranslationKey {
    int32_t id = 0;
    std::string key;
};

struct TranslationValue {
    int32_t id = 0;
    std::string value;
};

struct Translation {
    int32_t id = 0;
    std::string key;
    std::string chs, enu, cht, jpn, fra, deu, spa, por;

    // The text of a language; none for a value outside the eight.
    std::optional<std::string> operator[](Language language) const;
};

namespace Corvane::Zandrel {

struct TranslationKeyContainer {
    std::vector<TranslationKey> Keys;
};

struct TranslationValueContainer {
    std::vector<TranslationValue> Values;
};

void from_json(const nlohmann::json& j, TranslationKeyContainer& c);
void to_json(nlohmann::json& j, const TranslationKeyContainer& c);
void from_json(const nlohmann::json& j, TranslationValueContainer& c);
void to_json(nlohmann::json& j, const TranslationValueContainer& c);

} // namespace Corvane::Zandrel

void from_json(const nlohmann::json& j, TranslationKey& row);
void to_json(nlohmann::json& j, const TranslationKey& row);
void from_json(const nlohmann::json& j, TranslationValue& row);
void to_json(nlohmann::json& j, const TranslationValue& row);
void from_json(const nlohmann::json& j, Translation& row);
void to_json(nlohmann::json& j, const Translation& row);
