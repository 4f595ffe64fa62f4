#pragma once
// Utility: cryptographic random numbers, GUIDs, and reading or writing properties along a
// dotted path ("Player.Level") through the reflection tables.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace Engine {
class Type;
class Value;
class PropertyInfo;
class MethodInfo;
} // namespace Engine

namespace Corvane {

// A random (version 4) GUID; its text is the hyphenated lowercase form.
struct Guid {
    std::array<uint8_t, 16> bytes{};
    std::string ToString() const;
    bool operator==(const Guid&) const = default;
};

class Utility {
public:
    // Four bytes from the cryptographic random source, read as a little-endian 32-bit integer.
    static int32_t GenerateRandomInt32();
    static Guid GenerateGuid();
    static std::string GenerateGuidString();

    template <class T> static void Swap(T& a, T& b)
    {
        using std::swap;
        swap(a, b);
    }

    // The last property of a dotted path, walking the declared property types; null when a
    // piece is missing.
    static const Engine::PropertyInfo* FindProperty(const Engine::Type& type, std::string_view propertyName);
    // The value at the end of the path. A null `obj` throws std::invalid_argument("obj is null"),
    // an empty path std::invalid_argument("propertyName is null"), a missing property
    // std::invalid_argument("Failed to find property <path> in <obj>"). A null value on the way
    // makes the result null.
    static Engine::Value GetPropertyValue(const Engine::Value& obj, std::string_view propertyName);
    // Sets the last property of the path on the object reached before it; false when that object
    // is null. Errors as GetPropertyValue.
    static bool SetPropertyValue(const Engine::Value& obj, std::string_view propertyName, const Engine::Value& value);
    // The listed method of that name, or null.
    static const Engine::MethodInfo* GetMethod(const Engine::Type& type, std::string_view name);
};

} // namespace Corvane
