#include "core/pools/ParticlePool.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/reflection/SendMessage.h"

using Engine::GameObject;
using Engine::Ref;

namespace {
Ref<ParticlePool>& Stored()
{
    static Ref<ParticlePool> instance;
    return instance;
}
ParticlePool::DynamicGroupSource& GroupSource()
{
    static ParticlePool::DynamicGroupSource source;
    return source;
}
void SetLayerRecursively(Engine::Transform& t, int32_t layer)
{
    t.gameObject().SetLayer(layer);
    for (Engine::Transform* child : t.children()) SetLayerRecursively(*child, layer);
}
} // namespace

Ref<ParticlePool> ParticlePool::Instance()
{
    Ref<ParticlePool>& stored = Stored();
    if (stored) return stored;
    stored = Engine::Object::FindObjectOfType<ParticlePool>();
    if (!stored) Engine::Debug::Log("Can not find ParticlePool instance");
    return stored;
}

void ParticlePool::SetDynamicGroupSource(DynamicGroupSource source)
{
    GroupSource() = std::move(source);
}

void ParticlePool::Awake()
{
    Stored() = Ref<ParticlePool>(this);
}

void ParticlePool::OnDestroy()
{
    if (Stored().Get() == this) Stored() = nullptr;
}

void ParticlePool::RegisterTemplate(const Ref<GameObject>& templateObject, int32_t number)
{
    if (fxPool) fxPool->RegisterTemplate(templateObject, number, false, number);
}

bool ParticlePool::CheckHasTemplate(const Ref<GameObject>& templateObject) const
{
    return fxPool && fxPool->CheckTemplateInPool(templateObject);
}

Ref<GameObject> ParticlePool::Take(const Ref<GameObject>& templateObject)
{
    if (!templateObject) return {};
    if (enableDebug) Engine::Debug::Log("CreateFx " + templateObject->name(), templateObject.Get());
    if (!fxPool) return {};
    return fxPool->GetFreeObject(templateObject);
}

void ParticlePool::FollowRoad(GameObject& instance)
{
    if (!GroupSource()) return;
    if (Ref<Engine::Transform> group = GroupSource()()) instance.transform().SetParent(group.Get(), true);
}

Ref<GameObject> ParticlePool::CreateFx(const Ref<GameObject>& templateObject, Engine::Vector3 position,
                                       Engine::Quaternion rotation)
{
    Ref<GameObject> fx = Take(templateObject);
    if (!fx) return {};
    FollowRoad(*fx);
    fx->transform().SetPositionAndRotation(position, rotation);
    fx->SetActive(true);
    return fx;
}

Ref<GameObject> ParticlePool::CreateFxDynamic(const Ref<GameObject>& templateObject, Engine::Vector3 position,
                                              Engine::Quaternion rotation)
{
    if (fxPool && templateObject && !CheckHasTemplate(templateObject))
        fxPool->RegisterTemplate(templateObject, 1, true, 1);
    return CreateFx(templateObject, position, rotation);
}

Ref<GameObject> ParticlePool::CreateFxWithoutDynamicGroup(const Ref<GameObject>& templateObject,
                                                          Engine::Vector3 position, Engine::Quaternion rotation)
{
    Ref<GameObject> fx = Take(templateObject);
    if (!fx) return {};
    fx->transform().SetPositionAndRotation(position, rotation);
    fx->SetActive(true);
    return fx;
}

Ref<GameObject> ParticlePool::CreateFx(const Ref<Engine::Transform>& parent, const Ref<GameObject>& templateObject)
{
    Ref<GameObject> fx = Take(templateObject);
    if (!fx) return {};
    FollowRoad(*fx);
    fx->transform().SetParent(parent.Get(), true);
    fx->transform().SetLocalPosition(Engine::Vector3::zero());
    fx->transform().SetLocalRotation(Engine::Quaternion::identity());
    fx->SetActive(true);
    return fx;
}

Ref<GameObject> ParticlePool::CreateFx(const Ref<GameObject>& templateObject)
{
    Ref<GameObject> fx = Take(templateObject);
    if (!fx) return {};
    fx->SetActive(true);
    return fx;
}

Ref<GameObject> ParticlePool::SkillPreviewCreateFx(const Ref<GameObject>& templateObject, Engine::Vector3 position,
                                                   Engine::Quaternion rotation, int32_t layer)
{
    Ref<GameObject> fx = Take(templateObject);
    if (!fx) return {};
    SetLayerRecursively(fx->transform(), layer);
    fx->transform().SetPositionAndRotation(position, rotation);
    fx->SetActive(true);
    fx->SendMessage("Init", Engine::SendMessageOptions::DontRequireReceiver);
    return fx;
}

void ParticlePool::RecycleFx(const Ref<GameObject>& instance)
{
    if (!instance) return;
    if (enableDebug) Engine::Debug::Log("RecycleFx " + instance->name(), instance.Get());
    if (fxPool)
        fxPool->SetFreeObject(instance);
    else
        Engine::Object::Destroy(instance);
}
