#pragma once
#include <cstdint>

namespace Corvane {

// A record that keeps one dirty bit per field (bit i = field number i).
class IMarkable {
public:
    virtual ~IMarkable() = default;
    virtual int32_t DirtyFlags() const = 0;
    virtual void SetDirtyFlags(int32_t flags) = 0;
};

} // namespace Corvane
