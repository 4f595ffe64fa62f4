#pragma once
// BooleanEvent: an event with one boolean argument that models expose for the fly effects;
// binders subscribe, the model raises it (Raise(true)).
#include "engine/Event.h"
#include "engine/reflection/IReflectable.h"

class BooleanEvent : public Engine::IReflectable, public Engine::Event<bool> {
public:
    ZANDREL_OBJECT(BooleanEvent)
    BooleanEvent() = default;
};
