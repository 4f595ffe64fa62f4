#include "core/records/NetBufferExtension.h"

#include <functional>
#include <unordered_map>

namespace Corvane {

namespace NetBufferDetail {

void ThrowCountExceeded()
{
    throw std::invalid_argument("Count exceed max value");
}
void ThrowInvalidKey(const std::string& keyText)
{
    throw std::invalid_argument("Invalid key " + keyText);
}
void ThrowDuplicateKey(const std::string& keyText)
{
    throw std::invalid_argument("An item with the same key has already been added. Key: " + keyText);
}
void ThrowMissingMessage(const std::string& where)
{
    throw std::invalid_argument("No message to write for " + where);
}
void ThrowAbsentValue()
{
    throw Engine::NetBufferReadError("Text runs past the end of the message buffer");
}
void ThrowEnumOverflow()
{
    throw std::overflow_error("Value was either too large or too small for an Int32.");
}

} // namespace NetBufferDetail

namespace {

using Engine::NetBuffer;
using Engine::Type;
using Engine::Value;

using WriteMethod = std::function<void(NetBuffer&, const Value&)>;
using ReadMethod = std::function<Value(NetBuffer&)>;

// The four lookup tables, keyed by exact type (no base types, no conversions), built on first use.
struct MethodTables {
    std::unordered_map<const Type*, WriteMethod> writeMethods;
    std::unordered_map<const Type*, ReadMethod> readMethods;
    std::unordered_map<const Type*, WriteMethod> writeExtensionMethods;
    std::unordered_map<const Type*, ReadMethod> readExtensionMethods;
};

// The value as T; the tables are keyed by exact type, so this never converts.
template <class T> T Unboxed(const Value& v)
{
    std::optional<T> result = v.To<T>();
    if (!result) throw std::invalid_argument("Boxed value does not hold its own type " + Type::Of<T>().FullName());
    return std::move(*result);
}

template <class T> void AddWrite(std::unordered_map<const Type*, WriteMethod>& table)
{
    table.emplace(&Type::Of<T>(),
                  [](NetBuffer& b, const Value& v) { NetBufferExtension::WriteValue(b, Unboxed<T>(v)); });
}

template <class T> void AddRead(std::unordered_map<const Type*, ReadMethod>& table)
{
    table.emplace(&Type::Of<T>(), [](NetBuffer& b) { return Value::From(NetBufferExtension::ReadValue<T>(b)); });
}

const MethodTables& Tables()
{
    static const MethodTables tables = [] {
        MethodTables t;
        // The buffer's own one-value writes and parameterless reads.
        AddWrite<bool>(t.writeMethods);
        AddWrite<uint8_t>(t.writeMethods);
        AddWrite<std::vector<uint8_t>>(t.writeMethods);
        AddWrite<uint16_t>(t.writeMethods);
        AddWrite<int32_t>(t.writeMethods);
        AddWrite<uint32_t>(t.writeMethods);
        AddWrite<int64_t>(t.writeMethods);
        AddWrite<float>(t.writeMethods);
        AddWrite<std::string>(t.writeMethods);
        AddRead<bool>(t.readMethods);
        AddRead<uint8_t>(t.readMethods);
        AddRead<uint16_t>(t.readMethods);
        AddRead<int32_t>(t.readMethods);
        AddRead<uint32_t>(t.readMethods);
        AddRead<int64_t>(t.readMethods);
        AddRead<uint64_t>(t.readMethods);
        AddRead<float>(t.readMethods);
        AddRead<std::optional<std::string>>(t.readMethods); // a text past the end is a null value
        AddRead<Engine::NetEndPoint>(t.readMethods);
        // This class's own encodings.
        AddWrite<Engine::DateTime>(t.writeExtensionMethods);
        AddWrite<Engine::TimeSpan>(t.writeExtensionMethods);
        AddWrite<ObjectWrapper>(t.writeExtensionMethods);
        AddRead<Engine::DateTime>(t.readExtensionMethods);
        AddRead<Engine::TimeSpan>(t.readExtensionMethods);
        AddRead<ObjectWrapper>(t.readExtensionMethods);
        return t;
    }();
    return tables;
}

} // namespace

void NetBufferExtension::WriteBoxedObject(NetBuffer& buffer, const Engine::Value& value)
{
    const Type* type = value.GetType();
    if (!type) throw std::invalid_argument("Cannot write a null boxed value");
    if (type->IsEnum()) {
        const int64_t raw = value.TryGet<Engine::EnumBox>()->value;
        if (raw < std::numeric_limits<int32_t>::min() || raw > std::numeric_limits<int32_t>::max())
            NetBufferDetail::ThrowEnumOverflow();
        buffer.Write(static_cast<int32_t>(raw));
        return;
    }
    const MethodTables& t = Tables();
    if (auto it = t.writeMethods.find(type); it != t.writeMethods.end()) return it->second(buffer, value);
    if (auto it = t.writeExtensionMethods.find(type); it != t.writeExtensionMethods.end())
        return it->second(buffer, value);
    throw std::invalid_argument("Failed to find write method for type " + type->FullName());
}

Engine::Value NetBufferExtension::ReadBoxedObject(NetBuffer& buffer, const Engine::Type& type)
{
    if (type.IsEnum()) return Value::FromEnum(type, buffer.ReadInt32());
    const MethodTables& t = Tables();
    if (auto it = t.readMethods.find(&type); it != t.readMethods.end()) return it->second(buffer);
    if (auto it = t.readExtensionMethods.find(&type); it != t.readExtensionMethods.end()) return it->second(buffer);
    throw std::invalid_argument("Failed to find read method for type " + type.FullName());
}

bool NetBufferExtension::IsSerializableType(const Engine::Type& type)
{
    const MethodTables& t = Tables();
    return (t.writeMethods.count(&type) && t.readMethods.count(&type)) ||
           (t.writeExtensionMethods.count(&type) && t.readExtensionMethods.count(&type));
}

void NetBufferExtension::Write(NetBuffer& buffer, const ObjectWrapper& wrapper, const AllowedTypeRegistry* registry)
{
    if (!wrapper.obj || !wrapper.Type()) throw std::invalid_argument("ObjectWrapper holds no object");
    const AllowedTypeRegistry& r = registry ? *registry : AllowedTypeRegistry::Instance();
    const AllowedType* type = r.FindByType(*wrapper.Type());
    if (!type)
        throw std::invalid_argument("Type " + DemangledTypeName(*wrapper.Type()) +
                                    " is not registered as an allowed type");
    nlohmann::json j;
    {
        JsonSettingsScope scope(JsonSettings{});
        type->ToJson(j, wrapper.obj.get());
    }
    const std::string json = JsonExtension::Dump(j, Formatting::None);
    buffer.Write(type->Name() + ", " + ModuleName);
    buffer.Write(json);
}

ObjectWrapper NetBufferExtension::ReadObjectWrapper(NetBuffer& buffer, const AllowedTypeRegistry* registry)
{
    const std::optional<std::string> typeText = buffer.ReadString();
    const std::optional<std::string> json = buffer.ReadString();
    if (!typeText || !json) throw Engine::NetBufferReadError("Object wrapper runs past the end of the message buffer");
    const AllowedTypeRegistry& r = registry ? *registry : AllowedTypeRegistry::Instance();
    // Only a registered name is honoured; nothing is looked up across the program.
    const AllowedType* type = r.FindByWireName(*typeText);
    if (!type) throw std::invalid_argument("Type name '" + *typeText + "' is not registered");
    return ObjectWrapper(JsonExtension::FromJson(*json, *type), type->Type());
}

std::shared_ptr<void> NetBufferExtension::ReadObject(NetBuffer& buffer, const AllowedType& type)
{
    auto bytes = ReadBson(buffer);
    if (!bytes) return nullptr;
    const nlohmann::json tree = JsonExtension::TreeFromBson(*bytes, false);
    JsonSettingsScope scope(JsonSettings{});
    return type.FromJson(tree);
}

void NetBufferExtension::Write(NetBuffer& buffer, const Engine::DateTime& value)
{
    buffer.Write(value.ToBinary());
}

Engine::DateTime NetBufferExtension::ReadDateTime(NetBuffer& buffer)
{
    return Engine::DateTime::FromBinary(buffer.ReadInt64());
}

void NetBufferExtension::Write(NetBuffer& buffer, Engine::TimeSpan value)
{
    buffer.Write(value.Ticks());
}

Engine::TimeSpan NetBufferExtension::ReadTimeSpan(NetBuffer& buffer)
{
    return Engine::TimeSpan(buffer.ReadInt64());
}

void NetBufferExtension::WriteBson(NetBuffer& buffer, std::span<const uint8_t> bson)
{
    if (bson.size() > MaxObjectSize) throw std::invalid_argument("Object exceed max size");
    buffer.Write(static_cast<uint16_t>(bson.size()));
    buffer.Write(bson);
}

std::optional<std::vector<uint8_t>> NetBufferExtension::ReadBson(NetBuffer& buffer)
{
    const size_t start = buffer.Position();
    const uint16_t length = buffer.ReadUInt16();
    if (length == 0) return std::nullopt;
    if (size_t(length) * 8 > buffer.RemainingBits()) {
        buffer.SetPosition(start);
        throw Engine::NetBufferReadError("Object of " + std::to_string(length) +
                                         " bytes runs past the end of the message buffer");
    }
    return buffer.ReadBytes(length);
}

} // namespace Corvane
