#include "level/items/DropController.h"

#include "engine/reflection/Type.h"

ZANDREL_REFLECT(DropController, Engine::MonoBehaviour) {}
