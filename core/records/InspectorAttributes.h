#pragma once
// Markers for serialised fields that the editor draws in its own way; the running game only keeps
// them. EnumStringAttribute keeps an enum type and its member names in declaration order (neither
// for a type that is not an enum).
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Type;
}

struct TagAttribute {};
struct EnumFlagAttribute {};
struct RotationAttribute {};
struct SortingLayerAttribute {};
struct ReadOnlyAttribute {};

class EnumStringAttribute {
public:
    explicit EnumStringAttribute(const Engine::Type& enumType);

    const Engine::Type* EnumType() const { return enumType; }
    const std::optional<std::vector<std::string>>& StringArray() const { return stringArray; }

    const Engine::Type* enumType = nullptr;
    std::optional<std::vector<std::string>> stringArray;
};
