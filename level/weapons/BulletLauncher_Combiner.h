#pragma once
// BulletLauncher_Combiner: one mount whose shots come from several child launchers. Its Duration is
// the largest configured duration of its children (recomputed when it is created and when children
// are added; it never decreases); mounting mounts every child with the same owner and abilities.
#include <memory>
#include <vector>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "level/weapons/IBulletLauncher.h"

namespace Engine {
class ParticleSystem;
}
class BulletLauncher;

class BulletLauncher_Combiner : public Engine::Cloneable<BulletLauncher_Combiner, Engine::MonoBehaviour>,
                                public IBulletLauncher {
public:
    ZANDREL_OBJECT(BulletLauncher_Combiner)

    Engine::Ref<Engine::ParticleSystem> fireFx;
    std::vector<Engine::Ref<BulletLauncher>> childLauncher;

    float Duration() const override { return duration_; }
    void SetDuration(float value) { duration_ = value; }
    Engine::Ref<Engine::Transform> PivortTransform() const override { return pivortTransform_; }
    void SetPivortTransform(const Engine::Ref<Engine::Transform>& pivot) override;
    void InitLauncher(const Engine::Ref<IBulletLauncherOwner>& launcherOwner,
                      std::shared_ptr<WeaponInternalAbility> abilityData) override;
    void UnEnableLauncher() override;
    void ResetDuration();

protected:
    void Awake() override { ResetDuration(); }

private:
    float duration_ = 0.0f;
    Engine::Ref<Engine::Transform> pivortTransform_;
};
