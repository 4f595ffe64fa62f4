/*
 * Registers BooleanEvent with the reflection system, listing no members for it.
 */
#include "databinding/BooleanEvent.h"

#include "engine/reflection/Type.h"

ZANDREL_REFLECT(BooleanEvent) {}
