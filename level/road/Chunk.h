#pragma once
// Chunk: the component on every road piece template. What the lanes need of it: the centre lane's
// pieces in driving order (the left and right lanes hang off each piece through their Lane links).
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

#include <cstdint>
#include <vector>

class Lane;

class Chunk : public Engine::Cloneable<Chunk, Engine::MonoBehaviour> {
public:
    static constexpr int32_t LaneCount = 5;

    Chunk() = default;

    // The first piece of the centre lane; further centre pieces follow in `extraLanes`.
    Engine::Ref<Lane> centerLane;
    std::vector<Engine::Ref<Lane>> extraLanes;
};
