#pragma once
// Obstacle: marks an object that the player car treats as an obstacle. Kill hands it back to the
// road spawner's pool (or only hides it without a spawner).
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

class Obstacle : public Engine::Cloneable<Obstacle, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(Obstacle)
    bool ignoreKillEvent = false;
    // The object that stands for the obstacle; the component's own object when unset.
    Engine::Ref<Engine::GameObject> rootNode;
    bool markedRecycled = false;

    Engine::Ref<Engine::GameObject> Object() const;
    virtual void Kill();
    virtual void ActiveInstance();
    virtual void DeActiveInstance();
};
