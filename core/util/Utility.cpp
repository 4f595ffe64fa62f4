/*
 * Draws random bytes for integers and GUIDs, and reads or writes properties along dotted paths.
 * Both generators take their bytes from RandomBytes, which has a second source to turn to. The
 * path methods cut the path with SplitPath and look each piece up on the declared type of the
 * property before it, so the lookup can go on even after a value turns out null. Nothing is kept
 * between calls.
 */
#include "core/util/Utility.h"

#include "engine/Log.h"
#include "engine/reflection/Type.h"
#include "engine/reflection/Value.h"

#include <openssl/rand.h>
#include <random>
#include <stdexcept>
#include <vector>

namespace Corvane {
namespace {

void RandomBytes(uint8_t* out, int n)
{
    // RAND_bytes reports failure as 0 or -1, so a plain truth test would take -1 for success.
    if (RAND_bytes(out, n) == 1) return;
    // Should the system source ever fail, fall back rather than hand out zeros.
    Engine::Debug::LogWarning("Cryptographic random source failed, using the system random device");
    std::random_device device;
    for (int i = 0; i < n; ++i) out[i] = static_cast<uint8_t>(device());
}

std::vector<std::string_view> SplitPath(std::string_view path)
{
    // The pieces are views into `path` and must not outlive its text. There is at least one piece,
    // and empty ones are kept: "A..B" gives "A", "" and "B".
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (;;) {
        size_t dot = path.find('.', start);
        pieces.push_back(path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) return pieces;
        start = dot + 1;
    }
}

[[noreturn]] void ThrowMissing(std::string_view path, const Engine::Value& obj)
{
    throw std::invalid_argument("Failed to find property " + std::string(path) + " in " + obj.ToString());
}

void CheckArguments(const Engine::Value& obj, std::string_view propertyName)
{
    if (obj.IsNull()) throw std::invalid_argument("obj is null");
    if (propertyName.empty()) throw std::invalid_argument("propertyName is null");
}

} // namespace

std::string Guid::ToString() const
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string s;
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Hyphens before bytes 4, 6, 8 and 10 give digit groups of 8-4-4-4-12, 36 characters in
        // all.
        if (i == 4 || i == 6 || i == 8 || i == 10) s.push_back('-');
        s.push_back(kHex[bytes[i] >> 4]);
        s.push_back(kHex[bytes[i] & 0xF]);
    }
    return s;
}

int32_t Utility::GenerateRandomInt32()
{
    uint8_t b[4];
    RandomBytes(b, 4);
    // Widening each byte first keeps the shift by 24 out of signed overflow. Bytes 01 02 00 00
    // give 0x0201, which is 513.
    const uint32_t v = static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
                       (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
    return static_cast<int32_t>(v);
}

Guid Utility::GenerateGuid()
{
    Guid g;
    RandomBytes(g.bytes.data(), static_cast<int>(g.bytes.size()));
    // The low four bits stay random: 0xAB becomes 0x4B.
    g.bytes[6] = static_cast<uint8_t>((g.bytes[6] & 0x0F) | 0x40); // version 4
    g.bytes[8] = static_cast<uint8_t>((g.bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    return g;
}

std::string Utility::GenerateGuidString()
{
    return GenerateGuid().ToString();
}

const Engine::PropertyInfo* Utility::FindProperty(const Engine::Type& type, std::string_view propertyName)
{
    const Engine::Type* current = &type;
    const Engine::PropertyInfo* property = nullptr;
    for (auto piece : SplitPath(propertyName)) {
        property = current->FindProperty(piece);
        if (!property) return nullptr;
        current = &property->DeclaredType();
    }
    return property;
}

Engine::Value Utility::GetPropertyValue(const Engine::Value& obj, std::string_view propertyName)
{
    CheckArguments(obj, propertyName);
    // Only the first piece is looked up on the object's own type; later ones use declared types,
    // so a property known only to a derived class further along is not found.
    const Engine::Type* type = obj.GetType();
    Engine::Value current = obj;
    for (auto piece : SplitPath(propertyName)) {
        const Engine::PropertyInfo* property = type ? type->FindProperty(piece) : nullptr;
        if (!property) ThrowMissing(propertyName, obj);
        // After a null value the walk goes on by type alone, so a wrong later piece still throws
        // instead of passing as a null result.
        current = current.IsNull() ? Engine::Value() : property->GetValue(current);
        type = &property->DeclaredType();
    }
    return current;
}

bool Utility::SetPropertyValue(const Engine::Value& obj, std::string_view propertyName, const Engine::Value& value)
{
    CheckArguments(obj, propertyName);
    const auto pieces = SplitPath(propertyName);
    const Engine::Type* type = obj.GetType();
    Engine::Value current = obj;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Engine::PropertyInfo* property = type ? type->FindProperty(pieces[i]) : nullptr;
        if (!property) ThrowMissing(propertyName, obj);
        if (i + 1 == pieces.size()) {
            // Tested after the lookup, so a wrong last piece throws even when its owner is null.
            if (current.IsNull()) return false;
            property->SetValue(current, value);
            return true;
        }
        current = current.IsNull() ? Engine::Value() : property->GetValue(current);
        type = &property->DeclaredType();
    }
    return false;
}

const Engine::MethodInfo* Utility::GetMethod(const Engine::Type& type, std::string_view name)
{
    return type.FindMethod(name);
}

} // namespace Corvane
