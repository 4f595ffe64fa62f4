#pragma once
// WeaponPool: how weapons and bullets reach the level's shared pool (the road element spawner's).
// Without a spawner in the scene a new copy is made and a returned object is destroyed.
#include "engine/Ref.h"

namespace Engine {
class GameObject;
}

namespace WeaponPool {
// A tracked instance of the template (none for no template).
Engine::Ref<Engine::GameObject> Take(const Engine::Ref<Engine::GameObject>& templateObject);
// Hands the object back.
void Return(const Engine::Ref<Engine::GameObject>& object);
} // namespace WeaponPool
