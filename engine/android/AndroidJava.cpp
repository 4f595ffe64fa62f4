#include "engine/android/AndroidJava.h"

#include "engine/android/JavaStandIn.h"

#include <cstdio>

namespace Engine {

namespace {

template <typename T, typename V> T Read(const V& data, T fallback = T())
{
    if (const T* v = std::get_if<T>(&data)) return *v;
    return fallback;
}

std::string Number(double v)
{
    char buffer[64];
    // Seventeen significant digits tell different doubles apart, which operator== relies on. The
    // float 0.1f prints as 0.10000000149011612.
    std::snprintf(buffer, sizeof buffer, "%.17g", v);
    return buffer;
}

} // namespace

JavaValue::JavaValue(const AndroidJavaObject& v)
{
    // A null handle stays in the Null kind, so Java receives null and not an object without a
    // class.
    if (!v.IsNull()) data_ = v.id();
}

bool JavaValue::AsBool() const
{
    return Read<bool>(data_);
}

int32_t JavaValue::AsInt() const
{
    return Read<int32_t>(data_);
}

int64_t JavaValue::AsLong() const
{
    // An int widens to long; the other way round, AsInt on a Long gives 0.
    if (kind() == Kind::Int) return AsInt();
    return Read<int64_t>(data_);
}

float JavaValue::AsFloat() const
{
    return Read<float>(data_);
}

double JavaValue::AsDouble() const
{
    if (kind() == Kind::Float) return AsFloat();
    return Read<double>(data_);
}

std::string JavaValue::AsString() const
{
    return Read<std::string>(data_);
}

std::vector<int64_t> JavaValue::AsLongArray() const
{
    return Read<std::vector<int64_t>>(data_);
}

JavaObjectId JavaValue::AsObject() const
{
    return Read<JavaObjectId>(data_);
}

AndroidJavaRunnable JavaValue::AsRunnable() const
{
    return Read<AndroidJavaRunnable>(data_);
}

std::string JavaValue::ToString() const
{
    // kind() casts the variant index, so the enumerators must keep the order of the variant's
    // alternatives.
    switch (kind()) {
    case Kind::Null:
        return "null";
    case Kind::Boolean:
        return AsBool() ? "boolean true" : "boolean false";
    case Kind::Int:
        return "int " + std::to_string(AsInt());
    case Kind::Long:
        return "long " + std::to_string(AsLong());
    case Kind::Float:
        return "float " + Number(AsFloat());
    case Kind::Double:
        return "double " + Number(AsDouble());
    case Kind::String:
        return "string \"" + AsString() + "\"";
    case Kind::LongArray: {
        std::string text = "long[] [";
        const auto values = AsLongArray();
        for (size_t i = 0; i < values.size(); ++i) text += (i ? ", " : "") + std::to_string(values[i]);
        return text + "]";
    }
    case Kind::Object: {
        const auto object = AsObject();
        return "object " + object.className + "#" + std::to_string(object.id);
    }
    case Kind::Runnable:
        return "runnable";
    }
    return "null";
}

bool JavaValue::operator==(const JavaValue& o) const
{
    if (kind() != o.kind()) return false;
    // Runnables have no comparison of their own; they print alike, so two of them count as equal.
    return ToString() == o.ToString();
}

namespace detail {

JavaValue InvokeJava(const JavaObjectId& target, JavaCallKind kind, std::string_view member, JavaArgs args)
{
    // Thrown before Invoke, so a call on a null object is neither logged nor recorded.
    if (target.className.empty()) throw AndroidJavaException("java.lang.NullPointerException: " + std::string(member));
    return JavaStandIn::Invoke(JavaCall{kind, target, std::string(member), std::move(args)});
}

template <> AndroidJavaObject FromJava<AndroidJavaObject>(const JavaValue& v)
{
    if (v.kind() != JavaValue::Kind::Object) return AndroidJavaObject();
    return AndroidJavaObject(v.AsObject());
}

} // namespace detail

int32_t AndroidJNI::AttachCurrentThread()
{
    JavaStandIn::NoteThreadAttached();
    return 0;
}

} // namespace Engine
