#pragma once
// LayerManager: the layer names the scenes use. Each is a named layer of the physics settings
// (content/settings/physics.json), so Engine::LayerMask::NameToLayer finds it.
#include <array>

class LayerManager {
public:
    static constexpr const char* PhysicsLayer = "PhysicsLayer";
    static constexpr const char* Player = "Player";
    static constexpr const char* Enemy = "Enemy";
    static constexpr const char* SlopeGPE = "SlopeGPE";
    static constexpr const char* Slope = "Slope";
    static constexpr const char* PhysicsWall = "PhysicsWall";
    static constexpr const char* GPE = "GPE";

    static constexpr std::array<const char*, 7> All = {PhysicsLayer, Player, Enemy, SlopeGPE, Slope, PhysicsWall, GPE};
};
