#pragma once
// DropController: a drop of pickups that other parts fire (the player car holds two, an enemy car
// one for its hits and one for its death). Drop fires it; nothing is dropped yet.
#include "engine/MonoBehaviour.h"

class DropController : public Engine::Cloneable<DropController, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(DropController)
    virtual void Drop() {}
};
