/*
 * Hands the threshold setting to the base image once, after its own Awake; later writes to the
 * field alone change nothing.
 */
#include "databinding/widgets/AlphaRaycastImage.h"

#include "engine/reflection/Type.h"

ZANDREL_REFLECT(AlphaRaycastImage, Engine::Image)
{
    setting("curAlphaHitTestMinimumThreshold", &AlphaRaycastImage::curAlphaHitTestMinimumThreshold);
}

void AlphaRaycastImage::Awake()
{
    Engine::Image::Awake();
    SetAlphaHitTestMinimumThreshold(curAlphaHitTestMinimumThreshold);
}
