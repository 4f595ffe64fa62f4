/*
 * Converts boxed values for bindings, with both directions sharing ConvertValue. That function
 * tries the cheapest answer first: null, then an unchanged value, then an enum conversion, and
 * last the culture-dependent general conversion.
 */
#include "databinding/DefaultConverter.h"

#include <memory>
#include <stdexcept>

#include "databinding/ValueConversionAttribute.h"
#include "engine/Format.h"
#include "engine/reflection/Convert.h"
#include "engine/reflection/Type.h"
#include "engine/reflection/Value.h"

ZANDREL_REFLECT(Corvane::DataBinding::DefaultConverter) {}

namespace Corvane::DataBinding {

namespace {
// Only the initializer matters: it attaches the conversion attribute to DefaultConverter during
// static initialization, and the variable itself is never read.
[[maybe_unused]] const bool kDefaultConverterAttributes =
    AttributeRegistry::Add<DefaultConverter>(std::make_shared<ValueConversionAttribute>(false));
}

Engine::Value DefaultConverter::ConvertValue(const Engine::Value& value, const Engine::Type* targetType)
{
    // Tested before the target type, so a null value with a null target type gives null instead of
    // throwing.
    if (value.IsNull()) return Engine::Value();
    if (!targetType) throw std::invalid_argument("targetType");
    const Engine::Type* valueType = value.GetType();
    if (valueType && targetType->IsAssignableFrom(*valueType)) return value;
    // Reached only when the value is not already of this enum type. Text has no integral value, so
    // a member's name is rejected here, not parsed.
    if (targetType->IsEnum()) {
        if (!value.ToInt64())
            throw std::invalid_argument(
                "The value passed in must be an enum base or an underlying type for an enum, such as an Int32.");
        return Engine::ChangeType(value, *targetType);
    }
    // The current culture decides how text is read and written, so the same string may convert
    // differently under another culture.
    return Engine::ChangeType(value, *targetType, Engine::Format::Current());
}

Engine::Value DefaultConverter::Convert(const Engine::Value& value, const Engine::Type* targetType)
{
    return ConvertValue(value, targetType);
}

Engine::Value DefaultConverter::ConvertBack(const Engine::Value& value, const Engine::Type* targetType)
{
    return ConvertValue(value, targetType);
}

} // namespace Corvane::DataBinding
