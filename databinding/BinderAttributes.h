#pragma once
// Attributes as data: small records attached to a registered type at start-up, looked up by
// attribute class (BindingUtility::GetAttribute<T>). The binder markers below are read only by
// editor tooling; the game itself reads only ValueConversionAttribute.
//
//   // MyBinder.cpp
//   [[maybe_unused]] const bool kMyBinderAttributes =
//       Corvane::DataBinding::AttributeRegistry::Add<MyBinder>(std::make_shared<BinderAttribute>());
//
// Field markers (ConverterNamePopupAttribute, PropertyNamePopupAttribute) name the field they
// describe through AddField.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/reflection/Type.h"

namespace Corvane::DataBinding {

class Attribute {
public:
    virtual ~Attribute() = default;
};

// On binder classes.
class BinderAttribute : public Attribute {};

// On a binder's converter-name setting: tooling offers the registered converter names.
class ConverterNamePopupAttribute : public Attribute {};

// On a binder's target-property setting: tooling lists the properties of the object held by the
// binder field named `propertyName` (every binder of the game names "target").
class PropertyNamePopupAttribute : public Attribute {
public:
    explicit PropertyNamePopupAttribute(std::string propertyName = "target") : propertyName(std::move(propertyName)) {}
    std::string propertyName;
};

class AttributeRegistry {
public:
    struct Entry {
        const Engine::Type* type = nullptr;
        std::string field; // empty for an attribute on the type itself
        std::shared_ptr<const Attribute> attribute;
    };

    // Attaches an attribute to a type (a null attribute is ignored). Returns true, for use in
    // a namespace-scope initialiser.
    static bool Add(const Engine::Type& type, std::shared_ptr<const Attribute> attribute);
    template <class C> static bool Add(std::shared_ptr<const Attribute> attribute)
    {
        return Add(Engine::Type::Of<C>(), std::move(attribute));
    }
    // Attaches an attribute to one field of a type.
    static bool AddField(const Engine::Type& type, std::string_view field, std::shared_ptr<const Attribute> attribute);

    // The type's own attributes (not its fields'), in the order they were added.
    static std::vector<const Attribute*> Of(const Engine::Type& type);
    // The attributes of one field.
    static std::vector<const Attribute*> OfField(const Engine::Type& type, std::string_view field);
    // Every type-level attribute of class A with its type, in the order they were added.
    template <class A> static std::vector<std::pair<const Engine::Type*, const A*>> All()
    {
        std::vector<std::pair<const Engine::Type*, const A*>> out;
        for (const Entry& e : Entries())
            if (e.field.empty())
                if (auto* a = dynamic_cast<const A*>(e.attribute.get())) out.emplace_back(e.type, a);
        return out;
    }

private:
    static std::vector<Entry>& Entries();
};

} // namespace Corvane::DataBinding
