#pragma once
// BulletLauncherManager: the launcher slots of a car body.
#include "engine/MonoBehaviour.h"

class BulletLauncherManager : public Engine::Cloneable<BulletLauncherManager, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(BulletLauncherManager)
};
