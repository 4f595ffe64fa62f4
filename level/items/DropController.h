#pragma once
// DropController: a drop of pickups that other parts fire (the player car holds two).
#include "engine/MonoBehaviour.h"

class DropController : public Engine::Cloneable<DropController, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(DropController)
};
