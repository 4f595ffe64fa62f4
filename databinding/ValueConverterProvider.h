#pragma once
// ValueConverterProvider: the process-wide registry of named value converters.
//
//   auto& provider = ValueConverterProvider::Instance();
//   provider.Register("Percent", std::make_shared<PercentConverter>());
//   binding converter = provider.GetValueConverter(converterName);   // "" or unknown: the default
//
// Registry mistakes are logged and change nothing: a null converter ("Converter is null"), a
// name already taken, a converter whose class registers itself automatically.
// A scene component that is a converter registers a weak forwarding handle
// (ComponentConverter), so that no binding ever calls into a destroyed component: calling a
// handle whose component is gone throws std::logic_error.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "databinding/IValueConverter.h"
#include "engine/Ref.h"

namespace Engine {
class Type;
}

namespace Corvane::DataBinding {

class ValueConverterProvider {
public:
    static ValueConverterProvider& Instance();

    // The game uses Instance(); a separate registry is for tests. Registers the converter classes
    // marked for automatic registration.
    ValueConverterProvider();
    ValueConverterProvider(const ValueConverterProvider&) = delete;
    ValueConverterProvider& operator=(const ValueConverterProvider&) = delete;

    const std::shared_ptr<IValueConverter>& DefaultConverter() const { return defaultConverter; }

    void Register(std::string_view name, const std::shared_ptr<IValueConverter>& converter);
    // Removes the entry of that name, whichever converter it holds.
    void Unregister(std::string_view name, const std::shared_ptr<IValueConverter>& converter);
    // The converter registered under the name; the default converter for "" and unknown names.
    std::shared_ptr<IValueConverter> GetValueConverter(std::string_view name) const;
    bool IsRegistered(std::string_view name) const { return nameDictionary.find(name) != nameDictionary.end(); }

    // A converter that forwards to a component implementing IValueConverter while it lives.
    static std::shared_ptr<IValueConverter> ComponentConverter(const Engine::Ref<IValueConverter>& component);
    // The class of a converter (the component's class for a forwarding handle); null when unknown.
    static const Engine::Type* ConverterType(const IValueConverter& converter);

private:
    void CreateFromAssembly();

    std::map<std::string, std::shared_ptr<IValueConverter>, std::less<>> nameDictionary;
    std::shared_ptr<IValueConverter> defaultConverter;
};

} // namespace Corvane::DataBinding
