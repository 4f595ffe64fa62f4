#pragma once
// DefaultConverter: the converter bindings use unless told otherwise. Convert and ConvertBack are
// the same:
//   - null gives null;
//   - a null target type throws std::invalid_argument("targetType");
//   - a value whose type is assignable to the target type (same type, derived type, implemented
//     interface, or any value to Object) is returned unchanged;
//   - to an enum: from the value's integral value (integers, char, bool, other enums); any other
//     value throws std::invalid_argument;
//   - otherwise the general conversion between basic types and text (Engine::ChangeType) in the
//     current culture (Engine::Format::Current()); it throws when the pair is not convertible or
//     the text does not parse.
#include "databinding/IValueConverter.h"
#include "engine/reflection/IReflectable.h"

namespace Corvane::DataBinding {

class DefaultConverter : public Engine::IReflectable, public IValueConverter {
public:
    ZANDREL_OBJECT(DefaultConverter)

    std::string Name() const override { return "DefaultConverter"; }
    Engine::Value Convert(const Engine::Value& value, const Engine::Type* targetType) override;
    Engine::Value ConvertBack(const Engine::Value& value, const Engine::Type* targetType) override;

    // The conversion itself, shared by both directions.
    static Engine::Value ConvertValue(const Engine::Value& value, const Engine::Type* targetType);
};

} // namespace Corvane::DataBinding
