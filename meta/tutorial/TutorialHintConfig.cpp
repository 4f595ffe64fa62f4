/*
 * Registers hintImage as a setting, so the image can be assigned as data.
 */
#include "meta/tutorial/TutorialHintConfig.h"

#include "engine/reflection/Type.h"
#include "engine/ui/Image.h"

ZANDREL_REFLECT(Corvane::Zandrel::TutorialHintConfig, Engine::MonoBehaviour)
{
    setting("hintImage", &Corvane::Zandrel::TutorialHintConfig::hintImage);
}
