#include "core/records/InspectorAttributes.h"

#include "engine/reflection/Type.h"

EnumStringAttribute::EnumStringAttribute(const Engine::Type& type)
{
    if (!type.IsEnum()) return;
    enumType = &type;
    std::vector<std::string> names;
    for (const Engine::EnumMember& m : type.EnumMembers()) names.emplace_back(m.name);
    stringArray = std::move(names);
}
