#pragma once
// Engine internals: scene storage, lifecycle bookkeeping and the per-frame registries.
// Not for game code.
#include "engine/MonoBehaviour.h"
#include "engine/Transform.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// Private-state access for the engine's own code.
struct ObjectAccess {
    static bool& DestroyRequested(Object& o) { return o.destroyRequested_; }
    static bool& Destroying(Object& o) { return o.destroying_; }
    static uint32_t Slot(const Object& o) { return o.slot_; }
    static uint32_t Gen(const Object& o) { return o.gen_; }

    static GameObject*& Owner(Component& c) { return c.gameObject_; }
    static bool& Awoken(Component& c) { return c.awoken_; }
    static bool& EnableCalled(Component& c) { return c.enableCalled_; }
    static bool& PendingBuild(Component& c) { return c.pendingBuild_; }
    static bool EnabledSelf(const Component& c) { return c.IsEnabledSelf(); }
    static void Awake(Component& c) { c.Awake(); }
    static void OnEnable(Component& c) { c.OnEnable(); }
    static void OnDisable(Component& c) { c.OnDisable(); }
    static void OnDestroy(Component& c) { c.OnDestroy(); }
    static void OnTransformChildrenChanged(Component& c) { c.OnTransformChildrenChanged(); }
    static void OnTransformParentChanged(Component& c) { c.OnTransformParentChanged(); }

    static bool& Started(MonoBehaviour& b) { return b.started_; }
    static bool& StartQueued(MonoBehaviour& b) { return b.startQueued_; }
    static void Start(MonoBehaviour& b) { b.Start(); }
    static void Update(MonoBehaviour& b) { b.Update(); }
    static void FixedUpdate(MonoBehaviour& b) { b.FixedUpdate(); }
    static void LateUpdate(MonoBehaviour& b) { b.LateUpdate(); }
    static void OnApplicationPause(MonoBehaviour& b, bool p) { b.OnApplicationPause(p); }
    static void OnApplicationFocus(MonoBehaviour& b, bool f) { b.OnApplicationFocus(f); }
    static void OnApplicationQuit(MonoBehaviour& b) { b.OnApplicationQuit(); }
    static void OnTriggerEnter(MonoBehaviour& b, Collider& c) { b.OnTriggerEnter(c); }
    static void OnTriggerStay(MonoBehaviour& b, Collider& c) { b.OnTriggerStay(c); }
    static void OnTriggerExit(MonoBehaviour& b, Collider& c) { b.OnTriggerExit(c); }

    static std::vector<std::unique_ptr<Component>>& Components(GameObject& go) { return go.components_; }
    static Transform*& TransformOf(GameObject& go) { return go.transform_; }
    static Transform* ReplaceTransform(GameObject& go, std::unique_ptr<Transform> t)
    {
        return go.ReplaceTransform(std::move(t));
    }
    static detail::SceneStore*& SceneOf(GameObject& go) { return go.scene_; }
    static bool& ActiveSelf(GameObject& go) { return go.activeSelf_; }

    static Transform*& Parent(Transform& t) { return t.parent_; }
    static std::vector<Transform*>& Children(Transform& t) { return t.children_; }
};

namespace detail {

struct SceneStore {
    int32_t handle = 0;
    std::string name;
    std::vector<std::unique_ptr<GameObject>> objects; // every object of the scene, creation order
    std::vector<Transform*> roots;                    // root transforms in sibling order
    bool loaded = true;
    bool live = true; // false for the prefab store: no lifecycle there
    bool dontDestroyOnLoad = false;
};

// Logs what a callback threw (e null: something that is no std::exception), with ctx as context.
void ReportCallbackFailure(const Object* ctx, const std::exception* e);

// Calls fn, logging (never propagating) what it throws, with ctx as the log context. A template, so
// the per-frame calls wrap nothing in a std::function.
template <class F> void SafeCall(const Object* ctx, F&& fn)
{
    try {
        fn();
    } catch (const std::exception& e) {
        ReportCallbackFailure(ctx, &e);
    } catch (...) {
        ReportCallbackFailure(ctx, nullptr);
    }
}

class Runtime {
public:
    static Runtime& Get();

    // Scenes.
    std::vector<std::unique_ptr<SceneStore>> scenes; // loaded scenes, load order
    std::unique_ptr<SceneStore> prefabs;
    SceneStore* active = nullptr;
    SceneStore* buildTarget = nullptr; // set while a scene recipe runs
    int32_t nextHandle = 1;

    SceneStore* NewScene(std::string name);
    SceneStore* FindScene(int32_t handle) const;
    SceneStore* FindScene(const std::string& name) const;
    SceneStore& PrefabStore();
    SceneStore& DontDestroyScene();
    // Where new objects go: the scene being built, else the active scene (created on demand).
    SceneStore& CreationScene();
    SceneStore& ActiveScene();

    // Objects created together: Awake/OnEnable wait until the outermost build ends.
    int32_t buildDepth = 0;
    std::vector<Ref<Component>> pendingBuild;
    void BeginBuild() { ++buildDepth; }
    void EndBuild();

    // Per-frame registries.
    std::vector<Ref<MonoBehaviour>> behaviours; // creation order
    std::vector<Ref<MonoBehaviour>> pendingStarts;
    bool inEndOfFramePhase = false;
    int64_t fixedStepCounter = 0;

    // Lifecycle.
    static bool IsLiveActive(const GameObject& go);
    // Gives the component to the object and runs (or, during a build, queues) its Awake/OnEnable.
    Component* AttachComponent(std::unique_ptr<Component> c, GameObject& go);
    void ActivateComponent(Component& c);
    void DeactivateComponent(Component& c, bool stopRoutines);
    void PropagateActivate(GameObject& go);
    void PropagateDeactivate(GameObject& go);
    // Runs the transitions for a change of live-active state decided by `change`.
    void ChangeActivity(GameObject& go, const std::function<void()>& change);
    void FlushStarts();

    // Destruction.
    struct PendingDestroy {
        Ref<Object> obj;
        double due = 0.0; // game time
    };
    std::vector<Ref<Object>> destroyQueue;
    std::vector<PendingDestroy> delayedDestroy;
    void RequestDestroy(Object& obj, float delay);
    void DestroyNow(Object& obj);
    void ProcessDestroyQueue();
    // Unloads every object of a scene (callbacks run) and forgets the scene.
    void UnloadScene(SceneStore& s);

    // Moves a root object (with its subtree) to another scene.
    void MoveToScene(GameObject& go, SceneStore& to);
    void RemoveRoot(SceneStore& s, Transform& t);
    // Moves the objects of a subtree (not its root entry) to another scene.
    void MoveSubtreeToScene(GameObject& go, SceneStore& to);

    // Everything gone: scenes, objects, registries (tests, shutdown).
    void Reset();

private:
    Runtime();
    void DestroyGameObjectNow(GameObject& go);
    void DestroyComponentNow(Component& c);
    void MarkSubtree(GameObject& go);
};

} // namespace detail
} // namespace Engine
