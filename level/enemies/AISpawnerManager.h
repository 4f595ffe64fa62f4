#pragma once
// AISpawnerManager: the level's enemy spawner. What the road uses of it so far: giving an enemy car
// that the road placed its attributes for the current level.
// A scene singleton: stored when created, forgotten when disabled.
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace Engine {
class GameObject;
}

class AISpawnerManager : public Engine::Cloneable<AISpawnerManager, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(AISpawnerManager)

    // The stored live component, else the one in the scene; none logs
    // "Can not find AISpawnerManager instance".
    static Engine::Ref<AISpawnerManager> Instance();

    // Sets the level's attributes of the enemy car on the object. Null objects and objects without
    // an enemy car are ignored; no object carries one yet, so nothing changes.
    void InitElementSpawnEnemyData(const Engine::Ref<Engine::GameObject>& object);

protected:
    void Awake() override;
    void OnDisable() override;
};
