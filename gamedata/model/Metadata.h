#pragma once
// Metadata: the format numbers of the save files, created with new save files. Saved by its four
// fields under their names.
#include <cstdint>

namespace Corvane::Zandrel {

class Metadata {
public:
    int32_t playerDocVersion = 0;
    int32_t inventoryDocVersion = 0;
    int32_t stateDocVersion = 0;
    int32_t versionDocVersion = 0;

    bool operator==(const Metadata&) const = default;
};

} // namespace Corvane::Zandrel
