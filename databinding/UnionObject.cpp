/*
 * Boxes the single field that valueType selects and ignores whatever the other fields hold.
 */
#include "databinding/UnionObject.h"

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/reflection/Type.h"

namespace Corvane::DataBinding {

Engine::Value UnionObject::GetBoxedValue() const
{
    // With valueType Integer, intValue 5 and stringValue "x", the result is a boxed 5. An Integer
    // of 0 still gives a boxed 0, which a caller can tell apart from the null of an unsupported
    // kind.
    switch (valueType) {
    case ValueType::Integer:
        return Engine::Value(intValue);
    case ValueType::Boolean:
        return Engine::Value(boolValue);
    case ValueType::Float:
        return Engine::Value(floatValue);
    case ValueType::String:
        return Engine::Value(stringValue);
    case ValueType::Color:
        return Engine::Value(colorValue);
    case ValueType::Vector2:
        return Engine::Value(vector2Value);
    case ValueType::Vector3:
        return Engine::Value(vector3Value);
    case ValueType::Object:
        return Engine::Value::From(objectValue);
    default:
        Engine::Debug::LogError(fmt::format("Unsupported value type {0}", Engine::EnumToString(valueType)));
        return Engine::Value();
    }
}

} // namespace Corvane::DataBinding
