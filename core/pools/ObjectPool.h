#pragma once
// ObjectPool: per template object, a queue of parked (inactive) copies and a list of handed-out
// ones. Copies are made ahead (preloadNumber per template) so that a run does not create objects.
//
// A parked instance sits inactive under its template's parking node (a child of freeNode named
// like the template); a handed-out one is active and detached to the scene root. Instances given
// back to a pool that did not make them are destroyed. Released parked instances are destroyed
// one per frame.
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/pools/IObjectPool.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

class ObjectPool : public Engine::Cloneable<ObjectPool, Engine::MonoBehaviour>, public IObjectPool {
public:
    ZANDREL_OBJECT(ObjectPool)
    class TemplateConfig : public std::enable_shared_from_this<TemplateConfig> {
    public:
        TemplateConfig() = default;
        TemplateConfig(Engine::Ref<Engine::GameObject> templateObject, int32_t preloadNumber, bool willGrow)
            : template_(std::move(templateObject)), preloadNumber(preloadNumber), willGrow(willGrow)
        {
        }

        Engine::Ref<Engine::GameObject> template_;
        int32_t preloadNumber = 20;
        bool willGrow = true;
        Engine::Ref<Engine::Transform> parentNode;
        std::deque<Engine::Ref<Engine::GameObject>> freeQueue;
        std::vector<Engine::Ref<Engine::GameObject>> activeQueue;
        Engine::Ref<ObjectPool> owner;

        // Makes one copy of the template and parks it.
        void AddInstance();
        // The first parked instance (reset, active, at the scene root), one new copy when none is
        // parked and the pool may grow, else an empty Ref. Parked copies destroyed elsewhere are
        // dropped on the way.
        Engine::Ref<Engine::GameObject> GetPooledObject();
        // Parks the instance (once: an instance parked already stays as it is).
        void SetPooledObject(const Engine::Ref<Engine::GameObject>& instance);
        void Preload();
        void PreloadExtraNumber(int32_t number);
        // Hands every parked instance to the owner's release queue; handed-out ones stay.
        void ReleaseAllInstance();
    };

    ObjectPool() = default;
    ObjectPool(const ObjectPool&) = delete;
    // A copy gets the same templates and settings, none of the instances (see Instantiate).
    void OnCopiedFrom(const ObjectPool& original);

    // Pools made when the component is created, in order.
    std::vector<std::shared_ptr<TemplateConfig>> templateConfigList;
    Engine::Ref<Engine::Transform> freeNode;
    std::deque<Engine::Ref<Engine::GameObject>> releaseQueue;
    std::unordered_map<int32_t, std::shared_ptr<TemplateConfig>> instanceDictionary; // by instance id
    std::unordered_map<int32_t, std::shared_ptr<TemplateConfig>> templateDictionary; // by template id

    // A pool for the template with preloadNumber copies made now. A template that has a pool
    // already logs an error and keeps its first pool. capacity is not used.
    void RegisterTemplate(const Engine::Ref<Engine::GameObject>& templateObject, int32_t preloadNumber, bool willGrow,
                          int32_t capacity);
    bool CheckTemplateInPool(const Engine::Ref<Engine::GameObject>& templateObject) const;
    // A template without a pool gets one with one copy that may grow.
    Engine::Ref<Engine::GameObject> GetFreeObject(const Engine::Ref<Engine::GameObject>& templateObject) override;
    void SetFreeObject(const Engine::Ref<Engine::GameObject>& instance) override;
    // Releases the template's parked instances and forgets its pool.
    void ReleaseInstance(const Engine::Ref<Engine::GameObject>& templateObject);

protected:
    void Awake() override;
    void Update() override;

private:
    void Register(const std::shared_ptr<TemplateConfig>& config);
    std::shared_ptr<TemplateConfig> Find(const Engine::Ref<Engine::GameObject>& templateObject) const;
};
