/*
 * Keeps copies of template objects for reuse, with one entry per template. Awake and
 * RegisterTemplate both go through Register, which prepares an entry and fills it; GetFreeObject
 * then takes from the entry's free queue and SetFreeObject puts the object back. Two maps steer
 * this: template ids lead to an entry on the way out, and instance ids lead to the entry that made
 * the object on the way back. Copies released by an entry with an owner wait in releaseQueue,
 * which Update drains.
 */
#include "core/pools/ObjectPool.h"

#include <algorithm>

#include "core/pools/IPooledObject.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/reflection/Type.h"

ZANDREL_REFLECT(ObjectPool, Engine::MonoBehaviour)
{
    setting("freeNode", &ObjectPool::freeNode);
}

using Engine::GameObject;
using Engine::Ref;

void ObjectPool::TemplateConfig::AddInstance()
{
    if (!template_ || !owner) return;
    Ref<GameObject> copy = Engine::Object::Instantiate(*template_);
    if (!copy) return;
    // shared_from_this needs an entry held by a shared_ptr and throws otherwise. SetFreeObject
    // finds the way back through this record.
    owner->instanceDictionary[copy->GetInstanceID()] = shared_from_this();
    if (Ref<IPooledObject> pooled = copy->GetComponent<IPooledObject>()) pooled->SetPool(Ref<IObjectPool>(owner.Get()));
    SetPooledObject(copy);
}

Ref<GameObject> ObjectPool::TemplateConfig::GetPooledObject()
{
    while (!freeQueue.empty() && (!freeQueue.front() || freeQueue.front()->IsDestroyed())) freeQueue.pop_front();
    if (freeQueue.empty()) {
        if (!willGrow) return {};
        AddInstance();
        if (freeQueue.empty()) return {};
    }
    // Taken from the front while returns go to the back, so the copy parked longest is reused
    // first.
    Ref<GameObject> instance = freeQueue.front();
    freeQueue.pop_front();
    for (const Ref<IPooledObject>& pooled : instance->GetComponents<IPooledObject>())
        if (pooled) pooled->InitInstance();
    // InitInstance runs before activation and may have destroyed the copy, so the Ref is tested
    // again.
    if (!instance) return {};
    if (!instance->activeSelf()) instance->SetActive(true);
    instance->transform().SetParent(nullptr);
    activeQueue.push_back(instance);
    return instance;
}

void ObjectPool::TemplateConfig::SetPooledObject(const Ref<GameObject>& instance)
{
    if (!instance) return;
    // A second place in the queue would hand the same object to two callers.
    if (std::find(freeQueue.begin(), freeQueue.end(), instance) != freeQueue.end()) return;
    if (instance->activeSelf()) instance->SetActive(false);
    if (!instance) return;
    instance->transform().SetParent(parentNode.Get());
    instance->transform().SetLocalPosition(Engine::Vector3::zero());
    // Also clears out empty Refs, left by handed-out copies that were never given back.
    std::erase_if(activeQueue, [&](const Ref<GameObject>& r) { return r == instance || !r; });
    freeQueue.push_back(instance);
}

void ObjectPool::TemplateConfig::Preload()
{
    for (int32_t i = 0; i < preloadNumber; ++i) AddInstance();
}

void ObjectPool::TemplateConfig::PreloadExtraNumber(int32_t number)
{
    // Raised as well as used, because OnCopiedFrom passes preloadNumber on: 20 plus 5 makes a
    // copied pool preload 25.
    preloadNumber += number;
    for (int32_t i = 0; i < number; ++i) AddInstance();
}

void ObjectPool::TemplateConfig::ReleaseAllInstance()
{
    for (const Ref<GameObject>& instance : freeQueue) {
        if (!instance) continue;
        if (owner) {
            // With its id removed, an object waiting for destruction is no longer recognised as
            // one of the pool's.
            owner->instanceDictionary.erase(instance->GetInstanceID());
            owner->releaseQueue.push_back(instance);
        } else {
            Engine::Object::Destroy(instance);
        }
    }
    freeQueue.clear();
    preloadNumber = 0;
}

void ObjectPool::OnCopiedFrom(const ObjectPool& original)
{
    // A copy gets entries of its own: an entry keeps the objects its pool made.
    for (const auto& config : original.templateConfigList)
        if (config)
            templateConfigList.push_back(
                std::make_shared<TemplateConfig>(config->template_, config->preloadNumber, config->willGrow));
}

void ObjectPool::Awake()
{
    for (const auto& config : templateConfigList)
        if (config) Register(config);
}

void ObjectPool::Update()
{
    while (!releaseQueue.empty()) {
        // Empty Refs are dropped without using up the frame's one destruction.
        Ref<GameObject> instance = releaseQueue.front();
        releaseQueue.pop_front();
        if (instance) {
            Engine::Object::Destroy(instance);
            break; // one per frame
        }
    }
}

void ObjectPool::Register(const std::shared_ptr<TemplateConfig>& config)
{
    if (!config->template_) {
        Engine::Debug::LogError("ObjectPool: a template of the pool is missing", this);
        return;
    }
    const int32_t id = config->template_->GetInstanceID();
    if (templateDictionary.contains(id)) {
        Engine::Debug::LogError("ObjectPool: template " + config->template_->name() + " already has a pool", this);
        return;
    }
    // Owner and parking node must be in place before Preload: AddInstance returns at once without
    // an owner, and parking uses the node as parent.
    config->owner = Ref<ObjectPool>(this);
    templateDictionary[id] = config;
    Ref<GameObject> node = GameObject::Create(config->template_->name());
    Engine::Transform* under = freeNode ? freeNode.Get() : &transform();
    node->transform().SetParent(under, false);
    node->transform().SetLocalPosition(Engine::Vector3::zero());
    config->parentNode = Ref<Engine::Transform>(&node->transform());
    config->Preload();
}

std::shared_ptr<ObjectPool::TemplateConfig> ObjectPool::Find(const Ref<GameObject>& templateObject) const
{
    if (!templateObject) return nullptr;
    const auto it = templateDictionary.find(templateObject->GetInstanceID());
    return it == templateDictionary.end() ? nullptr : it->second;
}

void ObjectPool::RegisterTemplate(const Ref<GameObject>& templateObject, int32_t preloadNumber, bool willGrow,
                                  int32_t capacity)
{
    (void)capacity;
    Register(std::make_shared<TemplateConfig>(templateObject, preloadNumber, willGrow));
}

bool ObjectPool::CheckTemplateInPool(const Ref<GameObject>& templateObject) const
{
    return Find(templateObject) != nullptr;
}

Ref<GameObject> ObjectPool::GetFreeObject(const Ref<GameObject>& templateObject)
{
    if (!templateObject) return {};
    // The new pool starts with one copy, which this call hands out; a second request before its
    // return makes another.
    if (!CheckTemplateInPool(templateObject)) RegisterTemplate(templateObject, 1, true, 1);
    const auto config = Find(templateObject);
    return config ? config->GetPooledObject() : Ref<GameObject>{};
}

void ObjectPool::SetFreeObject(const Ref<GameObject>& instance)
{
    if (!instance) return;
    const auto it = instanceDictionary.find(instance->GetInstanceID());
    if (it == instanceDictionary.end()) {
        Engine::Object::Destroy(instance);
        return;
    }
    it->second->SetPooledObject(instance);
}

void ObjectPool::ReleaseInstance(const Ref<GameObject>& templateObject)
{
    const auto config = Find(templateObject);
    if (!config) return;
    // The parked copies move to the release queue before the entry is forgotten; a later
    // GetFreeObject for this template registers a new pool.
    config->ReleaseAllInstance();
    templateDictionary.erase(templateObject->GetInstanceID());
}
