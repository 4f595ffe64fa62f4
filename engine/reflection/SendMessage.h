#pragma once
// SendMessage: calling a method by name on every component of a game object.
//
//   go.SendMessage("OnAdFinished", Engine::Value(3));   // or component.SendMessage(...)
//
// Each component (in component order) whose type has a method of that name, registered with
// ZANDREL_REFLECT's method(), gets it called: a method without parameters is called without the
// value; a method with one parameter gets the value (null gives the parameter's default). An
// object that is not active in the hierarchy receives nothing. A method that throws is logged
// (with the component as context) and the others are still called. With RequireReceiver and no
// component having the method, "SendMessage {name} has no receiver!" is logged as a warning.
#include "engine/reflection/Enum.h"

namespace Engine {

class Value;

ZANDREL_ENUM(SendMessageOptions, int32_t, (RequireReceiver, 0)(DontRequireReceiver, 1))

} // namespace Engine
