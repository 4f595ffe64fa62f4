#pragma once
// Layers: 32 numbered layers with names from the physics settings (settings/physics.json in the
// content folder, or Physics::ApplySettings). A LayerMask is a bit set of layers; it converts to and
// from the int32_t masks that the queries take.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace Engine {

struct LayerMask {
    int32_t value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int32_t v) : value(v) {}
    constexpr operator int32_t() const { return value; }

    // The layer's number, or -1 for a name no layer has.
    static int32_t NameToLayer(std::string_view layerName);
    // The layer's name, or "" for an unnamed layer or a number outside 0..31.
    static std::string LayerToName(int32_t layer);
    // The mask of the named layers; unknown names add nothing.
    static int32_t GetMask(std::initializer_list<std::string_view> layerNames);
    static int32_t GetMask(std::span<const std::string> layerNames);
    template <typename... Names>
    requires(sizeof...(Names) > 0 && (std::is_convertible_v<const Names&, std::string_view> && ...)) static int32_t
        GetMask(const Names&... layerNames)
    {
        return GetMask({std::string_view(layerNames)...});
    }
};

} // namespace Engine
