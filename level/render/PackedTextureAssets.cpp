/*
 * Registers the unit's UV rectangle and the list of units as settings under their field names.
 */
#include "level/render/PackedTextureAssets.h"

#include "engine/reflection/Type.h"

ZANDREL_REFLECT_STRUCT(PackedTextureAssets::PackedUnit)
{
    setting("uv", &PackedTextureAssets::PackedUnit::uv);
}

ZANDREL_REFLECT(PackedTextureAssets)
{
    setting("packedUnitList", &PackedTextureAssets::packedUnitList);
}
