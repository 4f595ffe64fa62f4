/*
 * Defines the static storage: 20 collider slots and 10 hit slots.
 */
#include "core/scene/PhysicsUtility.h"

std::array<Engine::Ref<Engine::Collider>, 20> PhysicsUtility::CachedCollider{};
std::array<Engine::RaycastHit, 10> PhysicsUtility::CachedHits{};
