#include "engine/detail/Presentation.h"

#include "engine/animation/Animator.h"

namespace Engine::detail {

void StepPresentation()
{
    StepAnimators();
}

void ResetPresentation() {}

} // namespace Engine::detail
