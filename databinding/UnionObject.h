#pragma once
// UnionObject: one value of one of several kinds, set as a setting (style setters use it).
// GetBoxedValue gives the field of the current kind; None (or a kind outside the list) logs
// "Unsupported value type {0}" and gives null.
#include <cstdint>
#include <string>

#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/Enum.h"
#include "engine/reflection/Value.h"

namespace Corvane::DataBinding {

class UnionObject {
public:
    ZANDREL_TYPE(UnionObject)
    ZANDREL_NESTED_ENUM(ValueType, int32_t,
                        (None, 0)(Integer, 1)(Boolean, 2)(Float, 3)(String, 4)(Color, 5)(Vector2, 6)(Vector3, 7)(Object,
                                                                                                                 8))

    ValueType valueType = ValueType::None;
    int32_t intValue = 0;
    bool boolValue = false;
    float floatValue = 0.0f;
    std::string stringValue;
    Engine::Color colorValue;
    Engine::Vector2 vector2Value;
    Engine::Vector3 vector3Value;
    Engine::Ref<Engine::Object> objectValue;

    Engine::Value GetBoxedValue() const;
};

} // namespace Corvane::DataBinding
