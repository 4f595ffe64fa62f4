#pragma once
// The common view of every home building message (its id and level): the server's rules and the
// building item models treat any building alike through it. In every building message ItemID is
// bit 0 and Level bit 1.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/reflection/IReflectable.h"

namespace Corvane::Zandrel {

class IHomeBuildMessage {
public:
    ZANDREL_TYPE(IHomeBuildMessage)
    virtual ~IHomeBuildMessage() = default;
    virtual const std::optional<std::string>& ItemID() const = 0;
    virtual void SetItemID(std::optional<std::string> value) = 0;
    virtual int32_t Level() const = 0;
    virtual void SetLevel(int32_t value) = 0;
};

} // namespace Corvane::Zandrel
