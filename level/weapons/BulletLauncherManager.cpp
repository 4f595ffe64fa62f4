#include "level/weapons/BulletLauncherManager.h"

#include "engine/reflection/Type.h"
#include "level/weapons/IBulletLauncherOwner.h"

ZANDREL_REFLECT_INTERFACE(IBulletLauncherOwner) {}
ZANDREL_REFLECT(BulletLauncherManager, Engine::MonoBehaviour) {}
