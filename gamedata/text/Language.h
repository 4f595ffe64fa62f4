#pragma once
// The game's languages. The member name is used verbatim wherever a language occurs in a name
// (table paths "Client/Languages_DEU", sprite names "title-DEU", atlas names "Icons.ENU").
// LanguageFlag: a set of languages, bit n standing for the Language of value n.
#include "engine/reflection/Enum.h"

#include <cstdint>
#include <optional>
#include <string_view>

ZANDREL_ENUM(Language, int32_t, (CHS, 0)(CHT, 1)(JPN, 2)(ENU, 3)(FRA, 4)(DEU, 5)(SPA, 6)(POR, 7))

ZANDREL_FLAGS_ENUM(LanguageFlag, int32_t, (CHS, 1)(CHT, 2)(JPN, 4)(ENU, 8)(FRA, 16)(DEU, 32)(SPA, 64)(POR, 128))

// The culture name of a language ("zh-CN", "en-US", ...); none for a value outside the eight.
constexpr std::optional<std::string_view> LanguageCulture(Language language)
{
    switch (language) {
    case Language::CHS:
        return "zh-CN";
    case Language::CHT:
        return "zh-TW";
    case Language::JPN:
        return "ja-JP";
    case Language::ENU:
        return "en-US";
    case Language::FRA:
        return "fr-FR";
    case Language::DEU:
        return "de-DE";
    case Language::SPA:
        return "es-ES";
    case Language::POR:
        return "pt-PT";
    }
    return std::nullopt;
}
