#pragma once
// PhysicsUtility: shared result buffers for the non-allocating physics queries (overlaps and
// rays of missiles and wave bullets). Main thread only.
#include <array>

#include "engine/Ref.h"
#include "engine/physics/Physics.h"

class PhysicsUtility {
public:
    static std::array<Engine::Ref<Engine::Collider>, 20> CachedCollider;
    static std::array<Engine::RaycastHit, 10> CachedHits;
};
