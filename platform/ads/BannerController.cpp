/*
 * Registers BannerController for reflection with MonoBehaviour as its base and an empty member
 * list.
 */
#include "platform/ads/BannerController.h"

#include "engine/reflection/Type.h"

ZANDREL_REFLECT(BannerController, Engine::MonoBehaviour) {}
