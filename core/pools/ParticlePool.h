#pragma once
// ParticlePool: places particle effects taken from one ObjectPool (fxPool) and takes them back.
// Effects placed with CreateFx follow the road: they are parented under the current road chunk's
// dynamic group, which the road layer provides through SetDynamicGroupSource (no source, or no
// current chunk: the effect stays in world space).
#include <cstdint>
#include <functional>

#include "core/pools/ObjectPool.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class ParticlePool : public Engine::Cloneable<ParticlePool, Engine::MonoBehaviour> {
public:
    using DynamicGroupSource = std::function<Engine::Ref<Engine::Transform>()>;

    Engine::Ref<ObjectPool> fxPool;
    bool enableDebug = false;

    // The stored instance, else the first one in the scene (stored); none logs
    // "Can not find ParticlePool instance".
    static Engine::Ref<ParticlePool> Instance();
    // The dynamic group of the current road chunk, or an empty Ref.
    static void SetDynamicGroupSource(DynamicGroupSource source);

    // A pool of `number` effects that does not grow.
    void RegisterTemplate(const Engine::Ref<Engine::GameObject>& templateObject, int32_t number);
    bool CheckHasTemplate(const Engine::Ref<Engine::GameObject>& templateObject) const;

    Engine::Ref<Engine::GameObject> CreateFx(const Engine::Ref<Engine::GameObject>& templateObject,
                                             Engine::Vector3 position, Engine::Quaternion rotation);
    Engine::Ref<Engine::GameObject> CreateFxDynamic(const Engine::Ref<Engine::GameObject>& templateObject,
                                                    Engine::Vector3 position, Engine::Quaternion rotation);
    Engine::Ref<Engine::GameObject> CreateFxWithoutDynamicGroup(const Engine::Ref<Engine::GameObject>& templateObject,
                                                                Engine::Vector3 position, Engine::Quaternion rotation);
    Engine::Ref<Engine::GameObject> CreateFx(const Engine::Ref<Engine::Transform>& parent,
                                             const Engine::Ref<Engine::GameObject>& templateObject);
    Engine::Ref<Engine::GameObject> CreateFx(const Engine::Ref<Engine::GameObject>& templateObject);
    Engine::Ref<Engine::GameObject> SkillPreviewCreateFx(const Engine::Ref<Engine::GameObject>& templateObject,
                                                         Engine::Vector3 position, Engine::Quaternion rotation,
                                                         int32_t layer);
    // Returns the effect to fxPool; an effect of no pool is destroyed.
    void RecycleFx(const Engine::Ref<Engine::GameObject>& instance);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::GameObject> Take(const Engine::Ref<Engine::GameObject>& templateObject);
    static void FollowRoad(Engine::GameObject& instance);
};
