#pragma once
// Version: the save format version record kept beside the documents. CurrentVersion is the format
// of this build; saveVersion is the one written into a save (null until the new-player data or the
// upgrade of an old save sets it to CurrentVersion). Saved as {"saveVersion": ...}.
#include <optional>
#include <string>

namespace Corvane::Zandrel {

class Version {
public:
    static constexpr const char* CurrentVersion = "1.0.6";

    std::optional<std::string> saveVersion;

    bool operator==(const Version&) const = default;
};

} // namespace Corvane::Zandrel
