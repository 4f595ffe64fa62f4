#pragma once
// PackedTextureAssets: a data asset listing the UV rectangles of a packed texture, one per packed
// source, in packing order.
#include "engine/math/Rect.h"
#include "engine/reflection/IReflectable.h"

#include <vector>

class PackedTextureAssets : public Engine::IReflectable {
public:
    ZANDREL_OBJECT(PackedTextureAssets)

    struct PackedUnit {
        ZANDREL_TYPE(PackedUnit)
        Engine::Rect uv;
    };

    std::vector<PackedUnit> packedUnitList;
};
