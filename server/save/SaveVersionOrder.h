#pragma once
// Order of save versions ("1.0.6"): compared number by number, so "1.0.10" comes after "1.0.9";
// a missing number counts as 0 ("1.0" equals "1.0.0").
#include <optional>
#include <string_view>

namespace Corvane::Zandrel {

class SaveVersionOrder {
public:
    // The save version this build writes.
    static constexpr const char* CurrentVersion = "1.0.6";

    // -1, 0 or 1; nullopt when either text is not dot-separated decimal numbers.
    static std::optional<int> Compare(std::string_view a, std::string_view b);
    // Whether a saved version comes after CurrentVersion (so this build must not touch the save).
    static bool IsNewerThanCurrent(std::string_view saved);
};

} // namespace Corvane::Zandrel
