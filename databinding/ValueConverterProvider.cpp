/*
 * Keeps a dictionary from names to shared converters, with a default converter as the answer when
 * a lookup fails. Construction fills it from the classes marked for automatic registration, and
 * later entries come through Register. Both ways in check for a taken name first, so the earlier
 * entry stays. The checks and log texts rely on ConverterType, which looks through a component
 * handle to the class of the component behind it.
 */
#include "databinding/ValueConverterProvider.h"

#include <fmt/format.h>

#include "databinding/DefaultConverter.h"
#include "databinding/ValueConversionAttribute.h"
#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/reflection/Type.h"
#include "engine/reflection/Value.h"

namespace Corvane::DataBinding {

namespace {

// The registry shares ownership of this handle, not of the component, so an entry does not keep a
// scene component alive. Name checks the reference and gives an empty string once the component is
// gone, while both conversions go straight through the reference and throw in that case.
class ComponentConverterHandle : public IValueConverter {
public:
    explicit ComponentConverterHandle(const Engine::Ref<IValueConverter>& component) : component_(component) {}

    std::string Name() const override
    {
        IValueConverter* c = component_.Get();
        return c ? c->Name() : std::string();
    }
    Engine::Value Convert(const Engine::Value& value, const Engine::Type* targetType) override
    {
        return component_->Convert(value, targetType);
    }
    Engine::Value ConvertBack(const Engine::Value& value, const Engine::Type* targetType) override
    {
        return component_->ConvertBack(value, targetType);
    }
    const Engine::Ref<IValueConverter>& Component() const { return component_; }

private:
    Engine::Ref<IValueConverter> component_;
};

std::string TypeText(const IValueConverter& converter)
{
    const Engine::Type* type = ValueConverterProvider::ConverterType(converter);
    return type ? type->FullName() : std::string("IValueConverter");
}

// Walks from the converter's class up through its bases, and the first ValueConversionAttribute
// met decides. A derived class marked false under a base marked true therefore counts as false. An
// unknown class, such as that of a handle whose component is gone, also counts as false.
bool IsAutoRegistration(const IValueConverter& converter)
{
    const Engine::Type* type = ValueConverterProvider::ConverterType(converter);
    if (!type) return false;
    for (const Engine::Type* t = type; t; t = t->BaseType())
        for (const Attribute* a : AttributeRegistry::Of(*t))
            if (auto* vc = dynamic_cast<const ValueConversionAttribute*>(a)) return vc->autoRegistration;
    return false;
}

} // namespace

ValueConverterProvider& ValueConverterProvider::Instance()
{
    // The instance is built on the first call, once even with several threads. That call collects
    // only the attributes added by then, so it belongs after static initialisation. A converter
    // factory run during it must not call Instance(), because re-entering the initialisation of a
    // local static is undefined.
    struct Nested {
        static ValueConverterProvider& Get()
        {
            static ValueConverterProvider instance;
            return instance;
        }
    };
    return Nested::Get();
}

ValueConverterProvider::ValueConverterProvider()
    : defaultConverter(std::make_shared<Corvane::DataBinding::DefaultConverter>())
{
    CreateFromAssembly();
}

void ValueConverterProvider::CreateFromAssembly()
{
    for (const auto& [type, attribute] : AttributeRegistry::All<ValueConversionAttribute>()) {
        if (!attribute->autoRegistration) continue;
        // This comes before the factory is used, so a component class is turned away without being
        // constructed.
        if (type->IsSubclassOf(Engine::Component::StaticType())) {
            Engine::Debug::LogWarning(fmt::format(
                "Converter {0} is a scene component: an automatically registered converter cannot be a scene component",
                type->FullName()));
            continue;
        }
        // A missing factory and a factory that returns null end in the same warning.
        std::shared_ptr<IValueConverter> converter = attribute->create ? attribute->create() : nullptr;
        if (!converter) {
            Engine::Debug::LogWarning(
                fmt::format("Converter {0} has no parameterless constructor and is not registered", type->FullName()));
            continue;
        }
        // The name comes from the new object, so two classes that return the same Name collide
        // here, and the one met first is kept.
        const std::string name = converter->Name();
        if (IsRegistered(name)) {
            Engine::Debug::LogError(
                fmt::format("Converter is already added, sourceName={0}, type={1}", name, type->FullName()));
            continue;
        }
        // Inserted directly, because Register refuses classes marked for automatic registration.
        nameDictionary.emplace(name, std::move(converter));
    }
}

void ValueConverterProvider::Register(std::string_view name, const std::shared_ptr<IValueConverter>& converter)
{
    if (!converter) {
        Engine::Debug::LogWarning("Converter is null");
        return;
    }
    if (IsRegistered(name)) {
        Engine::Debug::LogError(
            fmt::format("Converter is already added, sourceName={0}, type={1}", name, TypeText(*converter)));
        return;
    }
    if (IsAutoRegistration(*converter)) {
        Engine::Debug::LogError(fmt::format("Converter {0} is auto registration", TypeText(*converter)));
        return;
    }
    nameDictionary.emplace(std::string(name), converter);
}

void ValueConverterProvider::Unregister(std::string_view name, const std::shared_ptr<IValueConverter>& converter)
{
    if (!converter) {
        Engine::Debug::LogWarning("Converter is null");
        return;
    }
    // The map's transparent comparer lets a string_view be looked up without building a
    // std::string.
    auto it = nameDictionary.find(name);
    if (it == nameDictionary.end()) {
        Engine::Debug::LogError(
            fmt::format("Unregistered converter, sourceName={0}, type={1}", name, TypeText(*converter)));
        return;
    }
    if (IsAutoRegistration(*converter)) {
        Engine::Debug::LogError(fmt::format("Converter {0} is auto registration", TypeText(*converter)));
        return;
    }
    nameDictionary.erase(it);
}

std::shared_ptr<IValueConverter> ValueConverterProvider::GetValueConverter(std::string_view name) const
{
    if (name.empty()) return defaultConverter;
    auto it = nameDictionary.find(name);
    // The caller gets a share of the ownership, so a converter it holds stays alive after being
    // unregistered.
    return it != nameDictionary.end() ? it->second : defaultConverter;
}

std::shared_ptr<IValueConverter>
ValueConverterProvider::ComponentConverter(const Engine::Ref<IValueConverter>& component)
{
    // The null result is reported by Register as a null converter.
    if (!component) return nullptr;
    return std::make_shared<ComponentConverterHandle>(component);
}

const Engine::Type* ValueConverterProvider::ConverterType(const IValueConverter& converter)
{
    const IValueConverter* c = &converter;
    if (auto* handle = dynamic_cast<const ComponentConverterHandle*>(c)) {
        c = handle->Component().Get();
        if (!c) return nullptr;
    }
    // A converter that is not IReflectable has no known class and gives null.
    if (auto* r = dynamic_cast<const Engine::IReflectable*>(c)) return &r->GetType();
    return nullptr;
}

} // namespace Corvane::DataBinding
