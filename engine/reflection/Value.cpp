#include "engine/reflection/Value.h"

#include <cmath>
#include <initializer_list>
#include <string>

#include "engine/Format.h"
#include "engine/reflection/Type.h"

namespace Engine {

namespace {

bool SameFloat(float a, float b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

std::string Fixed(float v, std::string_view format)
{
    return Format::Number(v, format, "");
}

// "(x, y, ...)" with each component in the given fixed format.
std::string Components(std::initializer_list<float> parts, std::string_view format)
{
    std::string s = "(";
    for (const float v : parts) {
        if (s.size() > 1) s += ", ";
        s += Fixed(v, format);
    }
    s += ')';
    return s;
}

} // namespace

std::string FormatFloat(float v)
{
    return Format::Number(v, "", "");
}
std::string FormatDouble(double v)
{
    return Format::Number(v, "", "");
}

std::string Char16ToUtf8(char16_t c)
{
    std::string out;
    const uint32_t u = (c >= 0xD800 && c <= 0xDFFF) ? 0xFFFD : c;
    if (u < 0x80) {
        out += static_cast<char>(u);
    } else if (u < 0x800) {
        out += static_cast<char>(0xC0 | (u >> 6));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (u >> 12));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
    return out;
}

bool Value::IsIntegral() const
{
    switch (GetKind()) {
    case Kind::Int8:
    case Kind::UInt8:
    case Kind::Int16:
    case Kind::UInt16:
    case Kind::Int32:
    case Kind::UInt32:
    case Kind::Int64:
    case Kind::UInt64:
        return true;
    default:
        return false;
    }
}

bool Value::IsNumeric() const
{
    return IsIntegral() || GetKind() == Kind::Float || GetKind() == Kind::Double;
}

const Type* Value::GetType() const
{
    using namespace detail;
    switch (GetKind()) {
    case Kind::Null:
        return nullptr;
    case Kind::Bool:
        return &TypeOfBool();
    case Kind::Char:
        return &TypeOfChar();
    case Kind::Int8:
        return &TypeOfInt8();
    case Kind::UInt8:
        return &TypeOfUInt8();
    case Kind::Int16:
        return &TypeOfInt16();
    case Kind::UInt16:
        return &TypeOfUInt16();
    case Kind::Int32:
        return &TypeOfInt32();
    case Kind::UInt32:
        return &TypeOfUInt32();
    case Kind::Int64:
        return &TypeOfInt64();
    case Kind::UInt64:
        return &TypeOfUInt64();
    case Kind::Float:
        return &TypeOfFloat();
    case Kind::Double:
        return &TypeOfDouble();
    case Kind::String:
        return &TypeOfString();
    case Kind::Enum:
        return std::get<EnumBox>(data_).type;
    case Kind::Vector2:
        return &TypeOfVector2();
    case Kind::Vector3:
        return &TypeOfVector3();
    case Kind::Vector4:
        return &TypeOfVector4();
    case Kind::Quaternion:
        return &TypeOfQuaternion();
    case Kind::Color:
        return &TypeOfColor();
    case Kind::DateTime:
        return &TypeOfDateTime();
    case Kind::TimeSpan:
        return &TypeOfTimeSpan();
    case Kind::Object:
        return &std::get<std::shared_ptr<IReflectable>>(data_)->GetType();
    case Kind::Boxed:
        return std::get<BoxedValue>(data_).type;
    case Kind::Handle: {
        IReflectable* obj = std::get<ObjectHandle>(data_).Get();
        return obj ? &obj->GetType() : nullptr;
    }
    }
    return nullptr;
}

std::optional<int64_t> Value::ToInt64() const
{
    switch (GetKind()) {
    case Kind::Bool:
        return std::get<bool>(data_) ? 1 : 0;
    case Kind::Char:
        return std::get<char16_t>(data_);
    case Kind::Int8:
        return std::get<int8_t>(data_);
    case Kind::UInt8:
        return std::get<uint8_t>(data_);
    case Kind::Int16:
        return std::get<int16_t>(data_);
    case Kind::UInt16:
        return std::get<uint16_t>(data_);
    case Kind::Int32:
        return std::get<int32_t>(data_);
    case Kind::UInt32:
        return std::get<uint32_t>(data_);
    case Kind::Int64:
        return std::get<int64_t>(data_);
    case Kind::UInt64:
        return static_cast<int64_t>(std::get<uint64_t>(data_));
    case Kind::Enum:
        return std::get<EnumBox>(data_).value;
    default:
        return std::nullopt;
    }
}

std::optional<double> Value::ToDouble() const
{
    switch (GetKind()) {
    case Kind::Float:
        return std::get<float>(data_);
    case Kind::Double:
        return std::get<double>(data_);
    case Kind::UInt64:
        return static_cast<double>(std::get<uint64_t>(data_));
    case Kind::Bool:
        return std::nullopt;
    default: {
        auto i = ToInt64();
        if (!i) return std::nullopt;
        if (GetKind() == Kind::Enum && GetType()->EnumUnderlyingType() == &detail::TypeOfUInt64())
            return static_cast<double>(static_cast<uint64_t>(*i));
        return static_cast<double>(*i);
    }
    }
}

bool Value::IsNull() const
{
    if (data_.index() == 0) return true;
    if (auto h = std::get_if<ObjectHandle>(&data_)) return h->Get() == nullptr;
    return false;
}

IReflectable* Value::AsReflectable() const
{
    if (auto p = std::get_if<std::shared_ptr<IReflectable>>(&data_)) return p->get();
    if (auto h = std::get_if<ObjectHandle>(&data_)) return h->Get();
    return nullptr;
}

std::shared_ptr<IReflectable> Value::AsObject() const
{
    if (auto p = std::get_if<std::shared_ptr<IReflectable>>(&data_)) return *p;
    return nullptr;
}

const void* Value::ObjectAddress() const
{
    if (auto p = std::get_if<std::shared_ptr<IReflectable>>(&data_)) return p->get();
    if (auto b = std::get_if<BoxedValue>(&data_)) return b->ptr.get();
    if (auto h = std::get_if<ObjectHandle>(&data_)) return h->Get();
    return nullptr;
}

std::string Value::ToString() const
{
    switch (GetKind()) {
    case Kind::Null:
        return {};
    case Kind::Bool:
        return std::get<bool>(data_) ? "True" : "False";
    case Kind::Char:
        return Char16ToUtf8(std::get<char16_t>(data_));
    case Kind::Int8:
    case Kind::Int16:
    case Kind::Int32:
    case Kind::Int64:
        return std::to_string(*ToInt64());
    case Kind::UInt8:
    case Kind::UInt16:
    case Kind::UInt32:
        return std::to_string(*ToInt64());
    case Kind::UInt64:
        return std::to_string(std::get<uint64_t>(data_));
    case Kind::Float:
        return FormatFloat(std::get<float>(data_));
    case Kind::Double:
        return FormatDouble(std::get<double>(data_));
    case Kind::String:
        return std::get<std::string>(data_);
    case Kind::Enum: {
        const auto& e = std::get<EnumBox>(data_);
        return e.type->EnumToString(e.value);
    }
    case Kind::Vector2: {
        const auto& v = std::get<Vector2>(data_);
        return Components({v.x, v.y}, "F2");
    }
    case Kind::Vector3: {
        const auto& v = std::get<Vector3>(data_);
        return Components({v.x, v.y, v.z}, "F2");
    }
    case Kind::Vector4: {
        const auto& v = std::get<Vector4>(data_);
        return Components({v.x, v.y, v.z, v.w}, "F2");
    }
    case Kind::Quaternion: {
        const auto& q = std::get<Quaternion>(data_);
        return Components({q.x, q.y, q.z, q.w}, "F5");
    }
    case Kind::Color: {
        const auto& c = std::get<Color>(data_);
        return "RGBA(" + Fixed(c.r, "F3") + ", " + Fixed(c.g, "F3") + ", " + Fixed(c.b, "F3") + ", " +
               Fixed(c.a, "F3") + ")";
    }
    case Kind::DateTime:
        return std::get<DateTime>(data_).ToString();
    case Kind::TimeSpan:
        return std::get<TimeSpan>(data_).ToString();
    case Kind::Object:
    case Kind::Handle: {
        IReflectable* obj = AsReflectable();
        if (!obj) return {};
        const Type& exact = obj->GetType();
        return exact.ToString(exact.FromReflectable(obj));
    }
    case Kind::Boxed: {
        const auto& b = std::get<BoxedValue>(data_);
        return b.type->ToString(b.ptr.get());
    }
    }
    return {};
}

bool Value::operator==(const Value& other) const
{
    if (IsNull() || other.IsNull()) return IsNull() && other.IsNull();
    if (GetKind() == Kind::Handle || other.GetKind() == Kind::Handle) {
        // A live handle equals a reference to the same object.
        return (GetKind() == Kind::Handle || GetKind() == Kind::Object) &&
               (other.GetKind() == Kind::Handle || other.GetKind() == Kind::Object) &&
               AsReflectable() == other.AsReflectable();
    }
    if (data_.index() != other.data_.index()) return false;
    switch (GetKind()) {
    case Kind::Null:
        return true;
    case Kind::Float: {
        float a = std::get<float>(data_), b = std::get<float>(other.data_);
        return a == b || (std::isnan(a) && std::isnan(b));
    }
    case Kind::Double: {
        double a = std::get<double>(data_), b = std::get<double>(other.data_);
        return a == b || (std::isnan(a) && std::isnan(b));
    }
    case Kind::Enum: {
        const auto &a = std::get<EnumBox>(data_), &b = std::get<EnumBox>(other.data_);
        return a.type == b.type && a.value == b.value;
    }
    // Vectors, quaternions and colours compare exactly here (as Equals does), not approximately.
    case Kind::Vector2: {
        const auto &a = std::get<Vector2>(data_), &b = std::get<Vector2>(other.data_);
        return SameFloat(a.x, b.x) && SameFloat(a.y, b.y);
    }
    case Kind::Vector3: {
        const auto &a = std::get<Vector3>(data_), &b = std::get<Vector3>(other.data_);
        return SameFloat(a.x, b.x) && SameFloat(a.y, b.y) && SameFloat(a.z, b.z);
    }
    case Kind::Vector4: {
        const auto &a = std::get<Vector4>(data_), &b = std::get<Vector4>(other.data_);
        return SameFloat(a.x, b.x) && SameFloat(a.y, b.y) && SameFloat(a.z, b.z) && SameFloat(a.w, b.w);
    }
    case Kind::Quaternion: {
        const auto &a = std::get<Quaternion>(data_), &b = std::get<Quaternion>(other.data_);
        return SameFloat(a.x, b.x) && SameFloat(a.y, b.y) && SameFloat(a.z, b.z) && SameFloat(a.w, b.w);
    }
    case Kind::Color: {
        const auto &a = std::get<Color>(data_), &b = std::get<Color>(other.data_);
        return SameFloat(a.r, b.r) && SameFloat(a.g, b.g) && SameFloat(a.b, b.b) && SameFloat(a.a, b.a);
    }
    case Kind::DateTime: {
        // Equals compares the ticks alone, whatever the kinds.
        return std::get<DateTime>(data_).Ticks() == std::get<DateTime>(other.data_).Ticks();
    }
    case Kind::Object:
        return std::get<std::shared_ptr<IReflectable>>(data_) == std::get<std::shared_ptr<IReflectable>>(other.data_);
    case Kind::Boxed: {
        const auto &a = std::get<BoxedValue>(data_), &b = std::get<BoxedValue>(other.data_);
        return a.type == b.type && a.type->Equals(a.ptr.get(), b.ptr.get());
    }
    default:
        return std::visit(
            [&](const auto& a) {
                using T = std::decay_t<decltype(a)>;
                if constexpr (std::is_same_v<T, EnumBox> || std::is_same_v<T, BoxedValue> ||
                              std::is_same_v<T, ObjectHandle>)
                    return false;
                else
                    return a == std::get<T>(other.data_);
            },
            data_);
    }
}

} // namespace Engine
