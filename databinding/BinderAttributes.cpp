/*
 * Keeps attributes in one list and answers lookups by scanning it from the front. An empty field
 * name marks an entry as belonging to the type itself.
 */
#include "databinding/BinderAttributes.h"

namespace Corvane::DataBinding {

std::vector<AttributeRegistry::Entry>& AttributeRegistry::Entries()
{
    // Built on first use, so namespace-scope initialisers in other source files can add entries in
    // whatever order they run.
    static std::vector<Entry> entries;
    return entries;
}

bool AttributeRegistry::Add(const Engine::Type& type, std::shared_ptr<const Attribute> attribute)
{
    if (attribute) Entries().push_back(Entry{&type, std::string(), std::move(attribute)});
    return true;
}

bool AttributeRegistry::AddField(const Engine::Type& type, std::string_view field,
                                 std::shared_ptr<const Attribute> attribute)
{
    // With an empty field name the entry would pass for one on the type.
    if (attribute && !field.empty()) Entries().push_back(Entry{&type, std::string(field), std::move(attribute)});
    return true;
}

std::vector<const Attribute*> AttributeRegistry::Of(const Engine::Type& type)
{
    std::vector<const Attribute*> out;
    for (const Entry& e : Entries())
        if (e.type == &type && e.field.empty()) out.push_back(e.attribute.get());
    return out;
}

std::vector<const Attribute*> AttributeRegistry::OfField(const Engine::Type& type, std::string_view field)
{
    std::vector<const Attribute*> out;
    for (const Entry& e : Entries())
        if (e.type == &type && e.field == field) out.push_back(e.attribute.get());
    return out;
}

} // namespace Corvane::DataBinding
