#include "core/records/AllowedTypes.h"

#include <cstdlib>
#include <cxxabi.h>
#include <mutex>
#include <stdexcept>

namespace Corvane {

std::string DemangledTypeName(std::type_index type)
{
    int status = 0;
    char* text = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string result = (status == 0 && text) ? std::string(text) : std::string(type.name());
    std::free(text);
    return result;
}

const AllowedType::AsBase* AllowedType::As(std::type_index declared) const
{
    for (const auto& view : bases_)
        if (view.base == declared) return &view;
    return nullptr;
}

std::shared_ptr<void> AllowedType::FromJson(const nlohmann::json& j) const
{
    auto obj = Create();
    bases_.front().fromJson(j, obj.get());
    return obj;
}

AllowedTypeRegistry& AllowedTypeRegistry::Instance()
{
    static AllowedTypeRegistry registry;
    return registry;
}

const AllowedType& AllowedTypeRegistry::Add(std::unique_ptr<AllowedType> entry)
{
    std::unique_lock lock(mutex_);
    const auto byName = byName_.find(entry->Name());
    const auto byType = byType_.find(entry->Type());
    if (byName != byName_.end() && byType != byType_.end() && byName->second == byType->second) return *byName->second;
    if (byName != byName_.end())
        throw std::logic_error("Type name '" + entry->Name() + "' is already registered for another type");
    if (byType != byType_.end())
        throw std::logic_error("Type is already registered as '" + byType->second->Name() + "'");
    const AllowedType* stored = entry.get();
    entries_.push_back(std::move(entry));
    byName_.emplace(stored->Name(), stored);
    byType_.emplace(stored->Type(), stored);
    return *stored;
}

const AllowedType* AllowedTypeRegistry::FindByName(std::string_view name) const
{
    std::shared_lock lock(mutex_);
    const auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const AllowedType* AllowedTypeRegistry::FindByWireName(std::string_view text) const
{
    const auto comma = text.find(',');
    std::string_view name = text.substr(0, comma);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    return FindByName(name);
}

const AllowedType* AllowedTypeRegistry::FindByType(std::type_index type) const
{
    std::shared_lock lock(mutex_);
    const auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const AllowedType& AllowedTypeRegistry::Resolve(std::string_view name, std::type_index declared) const
{
    const AllowedType* t = FindByName(name);
    if (!t) throw std::invalid_argument("Type name '" + std::string(name) + "' is not registered");
    if (!t->IsAllowedAs(declared)) {
        const AllowedType* d = FindByType(declared);
        const std::string declaredName = d ? d->Name() : DemangledTypeName(declared);
        throw std::invalid_argument("Type '" + std::string(name) + "' is not allowed for " + declaredName);
    }
    return *t;
}

size_t AllowedTypeRegistry::Count() const
{
    std::shared_lock lock(mutex_);
    return entries_.size();
}

} // namespace Corvane
