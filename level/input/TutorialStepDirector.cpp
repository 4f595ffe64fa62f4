/*
 * Holds the single shared lookup slot, built on first use, and answers null while it is empty.
 */
#include "level/input/TutorialStepDirector.h"

std::function<ITutorialStepDirector*()>& TutorialStepDirectorLookup()
{
    static std::function<ITutorialStepDirector*()> lookup;
    return lookup;
}

ITutorialStepDirector* FindTutorialStepDirector()
{
    const auto& lookup = TutorialStepDirectorLookup();
    return lookup ? lookup() : nullptr;
}
