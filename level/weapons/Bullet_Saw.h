#pragma once
// Bullet_Saw: the blade a saw launcher carries and throws. It never goes back to the pool: freeing
// switches its hit box off (after its first hit, with damageOnce, and each frame once its life has
// run out). Each throw (InitBullet from the launcher) restarts its life, so every throw can hit.
#include "engine/Ref.h"
#include "level/weapons/BulletBase.h"

namespace Engine {
class Transform;
}

class Bullet_Saw : public Engine::Cloneable<Bullet_Saw, BulletBase> {
public:
    ZANDREL_OBJECT(Bullet_Saw)

    Engine::Ref<Engine::Transform> saw;

    void InitBullet(const Engine::Ref<IBulletLauncherOwner>& sender, const std::shared_ptr<DamageArgs>& args,
                    BulletLauncher* launcher) override;
    void SetFree() override;
};
