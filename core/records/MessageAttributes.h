#pragma once
// Descriptive data of message records, kept as plain constexpr values so that a record's field list
// can carry them next to each field. Nothing here acts by itself: the message machinery reads them.
//
//   MessageCodeGenerationAttribute   on a record: whether its setters raise PropertyChanged and mark
//                                    dirty bits (both true on every game message).
//   MessagePropertyTypeAttribute     on a field: the type the field is exposed as and travels as when
//                                    it differs from the stored one (masked amounts: Int64, so an
//                                    ObscuredLong travels as a plain 64-bit signed integer).
//   MarkablePropertyAttribute        on a field: an explicit property name.
//   MessageSerializableAttribute     on a field: marks it as serialised.
//   MessageIgnoreAttribute           on a field: leaves it out of the wire form.
// MessageFieldAttributes bundles the field-level ones for one field.
#include <cstdint>
#include <string_view>

namespace Corvane {

struct MessageCodeGenerationAttribute {
    bool notifyPropertyChangedEnabled = true;
    bool markableEnabled = true;
    constexpr bool NotifyPropertyChangedEnabled() const { return notifyPropertyChangedEnabled; }
    constexpr bool MarkableEnabled() const { return markableEnabled; }
};

// Plain types a field can be declared to travel as.
enum class MessagePropertyType : uint8_t {
    AsStored = 0, // no attribute: the field travels as the type it is stored in
    Boolean,
    Byte,
    Int32,
    UInt32,
    Int64,
    Single,
    Double,
    String,
};

struct MessagePropertyTypeAttribute {
    MessagePropertyType propertyType = MessagePropertyType::AsStored;
    constexpr MessagePropertyType PropertyType() const { return propertyType; }
};

struct MarkablePropertyAttribute {
    std::string_view attributeName;
    constexpr std::string_view AttributeName() const { return attributeName; }
};

struct MessageSerializableAttribute {};
struct MessageIgnoreAttribute {};

struct MessageFieldAttributes {
    MessagePropertyTypeAttribute propertyType{};
    MarkablePropertyAttribute markableProperty{};
    bool serializable = false; // MessageSerializableAttribute present
    bool ignore = false;       // MessageIgnoreAttribute present

    constexpr MessagePropertyType PropertyType() const { return propertyType.PropertyType(); }
    constexpr bool HasPropertyType() const { return propertyType.propertyType != MessagePropertyType::AsStored; }
};

} // namespace Corvane
