/*
 * Renders a wrapped object as text, using its registered name when the registry has one and the
 * demangled C++ name otherwise.
 */
#include "core/records/ObjectWrapper.h"

#include "core/records/AllowedTypes.h"

namespace Corvane {

std::string ObjectWrapper::ToString(const AllowedTypeRegistry* registry) const
{
    if (!obj || !type_) return "[object=, type=Null]";
    const AllowedTypeRegistry& r = registry ? *registry : AllowedTypeRegistry::Instance();
    const AllowedType* t = r.FindByType(*type_);
    const std::string fullName = t ? t->Name() : DemangledTypeName(*type_);
    // Cuts after the last separator: "A::B" gives "B", and a name without one is used whole.
    size_t cut = fullName.find_last_of(".:");
    const std::string shortName = cut == std::string::npos ? fullName : fullName.substr(cut + 1);
    return "[object=" + fullName + ", type=" + shortName + "]";
}

} // namespace Corvane
