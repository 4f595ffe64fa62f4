#pragma once
// BannerController: a scene marker for where the banner sits; it has no settings and no behaviour.
#include "engine/MonoBehaviour.h"

class BannerController : public Engine::Cloneable<BannerController, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(BannerController)
};
