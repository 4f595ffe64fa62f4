#pragma once
// Every TranslationID constant with its name, in value order (tools and content checks).
#include "gamedata/text/TranslationID.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

struct TranslationIDEntry {
    std::string_view name;
    int32_t value;
};

namespace TranslationIDDetail {
#define ZANDREL_TRANSLATION_ID_ENTRY(name, value) TranslationIDEntry{#name, value},
inline constexpr auto kTranslationIDs =
    std::to_array<TranslationIDEntry>({ZANDREL_TRANSLATION_IDS(ZANDREL_TRANSLATION_ID_ENTRY)});
#undef ZANDREL_TRANSLATION_ID_ENTRY
} // namespace TranslationIDDetail

inline constexpr std::span<const TranslationIDEntry> AllTranslationIDs()
{
    return {TranslationIDDetail::kTranslationIDs.data(), TranslationIDDetail::kTranslationIDs.size()};
}
