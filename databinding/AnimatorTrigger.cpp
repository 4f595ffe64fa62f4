/*
 * Lists the two methods under their names in the type's reflection table.
 */
#include "databinding/AnimatorTrigger.h"

#include "engine/reflection/Type.h"

ZANDREL_REFLECT(Corvane::DataBinding::AnimatorTrigger)
{
    method("SetTrigger", &Corvane::DataBinding::AnimatorTrigger::SetTrigger);
    method("ResetTrigger", &Corvane::DataBinding::AnimatorTrigger::ResetTrigger);
}
