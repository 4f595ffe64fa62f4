/*
 * Builds names and identity hashes for log lines, trying the most specific form first and falling
 * back to a general one.
 */
#include "databinding/detail/ObjectText.h"

#include <fmt/format.h>

#include "databinding/INotifyPropertyChanged.h"
#include "engine/Object.h"
#include "engine/reflection/Type.h"

namespace Corvane::DataBinding::detail {

std::string ObjectText(const Engine::IReflectable* obj)
{
    if (!obj) return "null";
    if (auto* o = dynamic_cast<const Engine::Object*>(obj)) return o->ToString();
    const Engine::Type& type = obj->GetType();
    if (void* p = type.FromReflectable(const_cast<Engine::IReflectable*>(obj))) return type.ToString(p);
    return type.FullName();
}

std::string ObjectText(const INotifyPropertyChanged* obj)
{
    if (!obj) return "null";
    if (auto* r = dynamic_cast<const Engine::IReflectable*>(obj)) return ObjectText(r);
    return "INotifyPropertyChanged";
}

int32_t ObjectHash(const void* obj)
{
    const auto bits = reinterpret_cast<uintptr_t>(obj);
    // Folds the high half into the low one: 0x0000000100000002 gives 3. Widening first keeps the
    // shift by 32 defined where pointers have 32 bits.
    return static_cast<int32_t>(static_cast<uint32_t>(bits ^ (static_cast<uint64_t>(bits) >> 32)));
}

int32_t ObjectHash(const INotifyPropertyChanged* obj)
{
    if (auto* o = dynamic_cast<const Engine::Object*>(obj)) return o->GetInstanceID();
    // Casting to void gives the start of the complete object, so the hash does not depend on which
    // base pointer came in.
    return ObjectHash(dynamic_cast<const void*>(obj));
}

std::string Hex8(int32_t value)
{
    // The unsigned cast makes -1 print as FFFFFFFF, without a minus sign.
    return fmt::format("{:08X}", static_cast<uint32_t>(value));
}

} // namespace Corvane::DataBinding::detail
