#pragma once
// ValueConversionAttribute: on every converter class. With autoRegistration set, the converter
// registry creates the class at start-up (through `create`, its parameterless constructor) and
// registers it under its own Name; such a converter cannot be registered by hand, and a scene
// component cannot be one. No converter of the game sets it.
//
//   [[maybe_unused]] const bool kAttrs = AttributeRegistry::Add<MyConverter>(
//       std::make_shared<ValueConversionAttribute>(true, [] { return std::make_shared<MyConverter>(); }));
#include <functional>
#include <memory>
#include <utility>

#include "databinding/BinderAttributes.h"

namespace Corvane::DataBinding {

class IValueConverter;

class ValueConversionAttribute : public Attribute {
public:
    using Factory = std::function<std::shared_ptr<IValueConverter>()>;

    explicit ValueConversionAttribute(bool autoRegistration = false, Factory create = nullptr)
        : autoRegistration(autoRegistration), create(std::move(create))
    {
    }

    bool autoRegistration = false;
    Factory create;
};

} // namespace Corvane::DataBinding
