#pragma once
// AlphaRaycastImage: an image that takes touches only on its visible pixels: on Awake its alpha
// hit-test threshold becomes curAlphaHitTestMinimumThreshold, so touches on pixels whose alpha
// is below it reach what lies behind (the sprite's texture must be readable).
#include "engine/ui/Image.h"

class AlphaRaycastImage : public Engine::Cloneable<AlphaRaycastImage, Engine::Image> {
public:
    ZANDREL_OBJECT(AlphaRaycastImage)
    float curAlphaHitTestMinimumThreshold = 0.1f;

protected:
    void Awake() override;
};
