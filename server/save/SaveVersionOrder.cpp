/*
 * Orders dotted version texts by parsing them into numbers and comparing position by position;
 * text that does not parse has no order at all.
 */
#include "server/save/SaveVersionOrder.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Corvane::Zandrel {

namespace {

std::optional<std::vector<uint64_t>> Parse(std::string_view text)
{
    std::vector<uint64_t> parts;
    size_t start = 0;
    for (;;) {
        const size_t dot = text.find('.', start);
        const std::string_view part =
            text.substr(start, dot == std::string_view::npos ? text.size() - start : dot - start);
        // Refuses empty text as well as "1..2", ".1" and "1.".
        if (part.empty()) return std::nullopt;
        uint64_t value = 0;
        for (const char c : part) {
            if (c < '0' || c > '9') return std::nullopt;
            // Keeps the next line from overflowing: at this limit, ten times the value plus 9
            // still fits in 64 bits.
            if (value > (UINT64_MAX - 9) / 10) return std::nullopt;
            value = value * 10 + static_cast<uint64_t>(c - '0');
        }
        parts.push_back(value);
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return parts;
}

} // namespace

std::optional<int> SaveVersionOrder::Compare(std::string_view a, std::string_view b)
{
    const auto x = Parse(a);
    const auto y = Parse(b);
    if (!x || !y) return std::nullopt;
    const size_t n = std::max(x->size(), y->size());
    for (size_t i = 0; i < n; ++i) {
        // The shorter version is padded with zeros. "1.0.10" against "1.0.6" is decided at index
        // 2, where 10 > 6 gives 1.
        const uint64_t p = i < x->size() ? (*x)[i] : 0;
        const uint64_t q = i < y->size() ? (*y)[i] : 0;
        if (p != q) return p < q ? -1 : 1;
    }
    return 0;
}

bool SaveVersionOrder::IsNewerThanCurrent(std::string_view saved)
{
    const auto order = Compare(saved, CurrentVersion);
    // A version that can not be parsed does not count as newer.
    return order && *order > 0;
}

} // namespace Corvane::Zandrel
