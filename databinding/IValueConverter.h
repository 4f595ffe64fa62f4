#pragma once
// IValueConverter: turns a source value into the target property's type and back. Values are
// boxed (Engine::Value); the type is the declared type of the property written (may be null).
#include <string>

namespace Engine {
class Type;
class Value;
} // namespace Engine

namespace Corvane::DataBinding {

class IValueConverter {
public:
    virtual ~IValueConverter() = default;
    virtual std::string Name() const = 0;
    // Source value to the target type.
    virtual Engine::Value Convert(const Engine::Value& value, const Engine::Type* targetType) = 0;
    // Target value to the source type.
    virtual Engine::Value ConvertBack(const Engine::Value& value, const Engine::Type* targetType) = 0;
};

} // namespace Corvane::DataBinding
