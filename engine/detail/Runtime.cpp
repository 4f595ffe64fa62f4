/*
 * Owns the scenes and drives the lifecycle of the objects in them. Attached components are
 * activated at once, or together when the outermost build ends; activation runs Awake and OnEnable
 * and queues Start for FlushStarts. Destruction is requested first and carried out later by
 * ProcessDestroyQueue, which runs OnDisable and OnDestroy before freeing. Since callbacks may
 * create, move or destroy objects at nearly every step, the code walks copies made of Refs, checks
 * them again after calls, and sets state flags before the callback they guard.
 */
#include "engine/detail/Runtime.h"
#include "engine/detail/ObjectCounts.h"

#include "engine/Log.h"
#include "engine/Time.h"

#include <algorithm>
#include <exception>
#include <unordered_set>

namespace Engine::detail {

// A null e stands for a thrown value that is not a std::exception, which has no message to log.
void ReportCallbackFailure(const Object* ctx, const std::exception* e)
{
    if (e)
        Debug::LogException(*e, ctx);
    else
        Debug::LogError("Unknown exception", ctx);
}

Runtime& Runtime::Get()
{
    static Runtime* rt = new Runtime(); // never destroyed: objects may be touched during static teardown
    return *rt;
}

Runtime::Runtime()
{
    Debug::SetContextNamer([](const Object* o) { return o ? o->name() : std::string(); });
}

// ---- scenes ----
SceneStore* Runtime::NewScene(std::string name)
{
    auto s = std::make_unique<SceneStore>();
    s->handle = nextHandle++;
    s->name = std::move(name);
    // The store lives on the heap, so this pointer stays valid when the list moves its elements.
    SceneStore* raw = s.get();
    // The scene kept across loads stays last in the list.
    auto pos = std::find_if(scenes.begin(), scenes.end(), [](auto& p) { return p->dontDestroyOnLoad; });
    scenes.insert(pos, std::move(s));
    return raw;
}

SceneStore* Runtime::FindScene(int32_t handle) const
{
    for (auto& s : scenes)
        if (s->handle == handle) return s.get();
    return nullptr;
}

SceneStore* Runtime::FindScene(const std::string& name) const
{
    // The first scene of that name wins; the scene kept across loads can be found by handle only.
    for (auto& s : scenes)
        if (s->name == name && !s->dontDestroyOnLoad) return s.get();
    return nullptr;
}

SceneStore& Runtime::PrefabStore()
{
    // The prefab store stays out of `scenes` and is not live, so IsLiveActive is false for its
    // objects and they get no Awake or OnEnable there.
    if (!prefabs) {
        prefabs = std::make_unique<SceneStore>();
        prefabs->handle = -1;
        prefabs->name = "Prefabs";
        prefabs->live = false;
    }
    return *prefabs;
}

SceneStore& Runtime::DontDestroyScene()
{
    for (auto& s : scenes)
        if (s->dontDestroyOnLoad) return *s;
    auto s = std::make_unique<SceneStore>();
    s->handle = nextHandle++;
    s->name = "DontDestroyOnLoad";
    s->dontDestroyOnLoad = true;
    // Goes to the end, where NewScene expects it and inserts ahead of it.
    scenes.push_back(std::move(s));
    return *scenes.back();
}

SceneStore& Runtime::ActiveScene()
{
    // Created on demand, so there is a scene to create objects in even before one was loaded or
    // after the active one was unloaded.
    if (!active) active = NewScene("Untitled");
    return *active;
}

SceneStore& Runtime::CreationScene()
{
    return buildTarget ? *buildTarget : ActiveScene();
}

// ---- lifecycle ----
bool Runtime::IsLiveActive(const GameObject& go)
{
    auto* s = ObjectAccess::SceneOf(const_cast<GameObject&>(go));
    return s && s->live && go.activeInHierarchy();
}

// Takes ownership. The owner and list entry are set before activation because Awake may already
// use them; outside a build, Awake and OnEnable have run by the time this returns, if the object
// is live and active.
Component* Runtime::AttachComponent(std::unique_ptr<Component> owned, GameObject& go)
{
    Component& c = *owned;
    ObjectAccess::Owner(c) = &go;
    ObjectAccess::Components(go).push_back(std::move(owned));
    ++componentChanges;
    if (auto* mb = dynamic_cast<MonoBehaviour*>(&c)) behaviours.emplace_back(mb);
    if (buildDepth > 0) {
        ObjectAccess::PendingBuild(c) = true;
        pendingBuild.emplace_back(&c);
    } else {
        ActivateComponent(c);
    }
    return &c;
}

void Runtime::EndBuild()
{
    // Builds nest: going from depth 2 to 1 activates nothing, going from 1 to 0 activates the
    // whole batch.
    if (--buildDepth > 0) return;
    buildDepth = 0;
    // Taken out first, so a build begun by one of the callbacks below fills a list of its own.
    auto list = std::move(pendingBuild);
    pendingBuild.clear();
    // Two passes are needed: ActivateComponent refuses a component still marked as pending, and an
    // Awake in the second pass may activate others of the batch.
    for (auto& r : list)
        if (Component* c = r.Get()) ObjectAccess::PendingBuild(*c) = false;
    for (auto& r : list)
        if (Component* c = r.Get()) ActivateComponent(*c);
}

namespace {
void QueueStart(Runtime& rt, Component& c)
{
    auto* mb = dynamic_cast<MonoBehaviour*>(&c);
    // The queued flag keeps a behaviour that is disabled and enabled again before the flush from
    // entering twice.
    if (!mb || ObjectAccess::Started(*mb) || ObjectAccess::StartQueued(*mb)) return;
    ObjectAccess::StartQueued(*mb) = true;
    rt.pendingStarts.emplace_back(mb);
}
} // namespace

// May be called repeatedly: the flags let Awake run once and OnEnable once per enabling. A
// disabled component on an active object still gets Awake, but neither OnEnable nor a queued
// Start.
void Runtime::ActivateComponent(Component& c)
{
    if (ObjectAccess::PendingBuild(c) || ObjectAccess::Destroying(c)) return;
    if (!IsLiveActive(c.gameObject())) return;
    Ref<Component> keep(&c);
    if (!ObjectAccess::Awoken(c)) {
        ObjectAccess::Awoken(c) = true;
        SafeCall(&c, [&] { ObjectAccess::Awake(c); });
        // Awake may have destroyed the component or deactivated its object; OnEnable must not
        // follow then.
        if (!keep || ObjectAccess::Destroying(c) || !IsLiveActive(c.gameObject())) return;
    }
    if (ObjectAccess::EnabledSelf(c) && !ObjectAccess::EnableCalled(c)) {
        ObjectAccess::EnableCalled(c) = true;
        QueueStart(*this, c);
        SafeCall(&c, [&] { ObjectAccess::OnEnable(c); });
    }
}

// OnDisable runs only to match an earlier OnEnable, while routines are stopped whether or not the
// component was enabled.
void Runtime::DeactivateComponent(Component& c, bool stopRoutines)
{
    if (stopRoutines)
        if (dynamic_cast<MonoBehaviour*>(&c)) Routines::StopAll(&c);
    if (ObjectAccess::EnableCalled(c)) {
        ObjectAccess::EnableCalled(c) = false;
        SafeCall(&c, [&] { ObjectAccess::OnDisable(c); });
    }
}

namespace {
// A copy of the list, because callbacks may add or remove components and so invalidate iterators
// into the real one.
std::vector<Ref<Component>> ComponentRefs(GameObject& go)
{
    std::vector<Ref<Component>> out;
    for (auto& c : ObjectAccess::Components(go)) out.emplace_back(c.get());
    return out;
}
std::vector<Ref<GameObject>> ChildRefs(GameObject& go)
{
    std::vector<Ref<GameObject>> out;
    for (Transform* t : go.transform().children()) out.emplace_back(&t->gameObject());
    return out;
}
} // namespace

// An object's own components come before its children, so a parent wakes first. The state is
// checked before each step: if a callback deactivates or frees the object, the rest of the walk is
// dropped.
void Runtime::PropagateActivate(GameObject& go)
{
    Ref<GameObject> keep(&go);
    for (auto& r : ComponentRefs(go)) {
        if (!keep || !IsLiveActive(go)) return;
        if (Component* c = r.Get()) ActivateComponent(*c);
    }
    for (auto& child : ChildRefs(go)) {
        if (!keep || !IsLiveActive(go)) return;
        // Skips a child that is switched off itself or was moved to another parent by a callback.
        if (GameObject* cg = child.Get())
            if (cg->activeSelf() && cg->transform().parent() == &go.transform()) PropagateActivate(*cg);
    }
}

void Runtime::PropagateDeactivate(GameObject& go)
{
    Ref<GameObject> keep(&go);
    for (auto& r : ComponentRefs(go)) {
        // The reverse check: a callback that makes the object active again ends the walk.
        if (!keep || IsLiveActive(go)) return;
        if (Component* c = r.Get()) DeactivateComponent(*c, true);
    }
    for (auto& child : ChildRefs(go)) {
        if (!keep || IsLiveActive(go)) return;
        if (GameObject* cg = child.Get())
            if (cg->activeSelf() && cg->transform().parent() == &go.transform()) PropagateDeactivate(*cg);
    }
}

// Compares live activity before and after the change, so one without net effect calls nothing.
// Switching on a child of an inactive parent gives false both times. The object must survive
// `change`.
void Runtime::ChangeActivity(GameObject& go, const std::function<void()>& change)
{
    bool was = IsLiveActive(go);
    change();
    bool now = IsLiveActive(go);
    if (was && !now)
        PropagateDeactivate(go);
    else if (!was && now)
        PropagateActivate(go);
}

void Runtime::FlushStarts()
{
    // A Start may enable further behaviours, which are started in the next round of the same
    // flush. The limit of 64 rounds ends an endless chain; what is left waits for the next call.
    for (int round = 0; round < 64 && !pendingStarts.empty(); ++round) {
        auto list = std::move(pendingStarts);
        pendingStarts.clear();
        for (auto& r : list) {
            MonoBehaviour* b = r.Get();
            if (!b) continue;
            // Cleared before the checks below, or a behaviour skipped now could never be queued
            // again.
            ObjectAccess::StartQueued(*b) = false;
            if (ObjectAccess::Started(*b) || ObjectAccess::DestroyRequested(*b)) continue;
            // Disabled or deactivated meanwhile: queued again by its next OnEnable.
            if (!ObjectAccess::EnableCalled(*b)) continue;
            // Set before the call, so a Start that throws is not repeated.
            ObjectAccess::Started(*b) = true;
            SafeCall(b, [b] { ObjectAccess::Start(*b); });
        }
    }
}

// ---- destruction ----
void Runtime::MarkSubtree(GameObject& go)
{
    // Marks the object, its components and everything beneath it, so they count as requested
    // before anything is freed.
    ++destroyRequests;
    ObjectAccess::DestroyRequested(go) = true;
    for (auto& c : ObjectAccess::Components(go)) ObjectAccess::DestroyRequested(*c) = true;
    for (Transform* t : go.transform().children()) MarkSubtree(t->gameObject());
}

void Runtime::RequestDestroy(Object& obj, float delay)
{
    if (ObjectAccess::DestroyRequested(obj) || ObjectAccess::Destroying(obj)) return;
    if (dynamic_cast<Transform*>(&obj)) {
        Debug::LogError("Can't destroy Transform component of '" + obj.name() +
                            "'. If you want to destroy the game object, please call 'Destroy' on the game object "
                            "instead.",
                        &obj);
        return;
    }
    if (delay > 0.0f) {
        // The object is not marked yet, so a sooner request still gets through. With time 10 and
        // delay 2.5 it falls due at 12.5, and is destroyed by the first queue run at or after
        // that.
        delayedDestroy.push_back({Ref<Object>(&obj), Time::timeAsDouble() + delay});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(&obj))
        MarkSubtree(*go);
    else
        ObjectAccess::DestroyRequested(obj) = true;
    ++destroyRequests;
    destroyQueue.emplace_back(&obj);
}

void Runtime::ProcessDestroyQueue()
{
    double now = Time::timeAsDouble();
    auto delayed = std::move(delayedDestroy);
    delayedDestroy.clear();
    for (auto& d : delayed) {
        Object* o = d.obj.Get();
        if (!o) continue;
        // A due object joins destroyQueue and is destroyed in the rounds below, within this same
        // call.
        if (d.due <= now)
            RequestDestroy(*o, 0.0f);
        else
            delayedDestroy.push_back(std::move(d));
    }
    // OnDisable and OnDestroy may request more destruction, handled in a further round; after 100
    // rounds the remainder stays queued.
    for (int round = 0; round < 100 && !destroyQueue.empty(); ++round) {
        auto queue = std::move(destroyQueue);
        destroyQueue.clear();
        for (auto& r : queue)
            if (Object* o = r.Get()) DestroyNow(*o);
    }
}

void Runtime::DestroyNow(Object& obj)
{
    // Stops re-entry when a callback destroys an object that is already going.
    if (ObjectAccess::Destroying(obj)) return;
    if (auto* go = dynamic_cast<GameObject*>(&obj))
        DestroyGameObjectNow(*go);
    else if (auto* c = dynamic_cast<Component*>(&obj)) {
        // A transform goes only with its game object.
        if (dynamic_cast<Transform*>(c)) return;
        DestroyComponentNow(*c);
    } else {
        // Other kinds of object are only marked here, not freed.
        ObjectAccess::DestroyRequested(obj) = true;
        ++destroyRequests;
    }
}

namespace {
void CollectSubtree(GameObject& go, std::vector<GameObject*>& out)
{
    out.push_back(&go);
    for (Transform* t : go.transform().children()) CollectSubtree(t->gameObject(), out);
}
} // namespace

// Works in phases over the whole subtree: flag everything, OnDisable for all, OnDestroy for all,
// then unlink and free. No object is freed by this call before the last callback has run, so
// callbacks can still reach their relatives.
void Runtime::DestroyGameObjectNow(GameObject& go)
{
    MarkSubtree(go);
    std::vector<GameObject*> subtree;
    CollectSubtree(go, subtree);
    // Flagged before the first callback, so none of these components can be activated again and a
    // nested DestroyNow returns at once.
    for (GameObject* g : subtree) {
        ObjectAccess::Destroying(*g) = true;
        for (auto& c : ObjectAccess::Components(*g)) ObjectAccess::Destroying(*c) = true;
    }
    // OnDisable (and routines stopped) for what was active, then OnDestroy for what was awake.
    std::vector<Ref<GameObject>> refs(subtree.begin(), subtree.end());
    for (auto& r : refs) {
        GameObject* g = r.Get();
        if (!g) continue;
        for (auto& c : ComponentRefs(*g))
            if (Component* cc = c.Get()) DeactivateComponent(*cc, true);
    }
    for (auto& r : refs) {
        GameObject* g = r.Get();
        if (!g) continue;
        for (auto& c : ComponentRefs(*g)) {
            Component* cc = c.Get();
            // A component that never had Awake gets no OnDestroy.
            if (cc && ObjectAccess::Awoken(*cc) && !dynamic_cast<Transform*>(cc))
                SafeCall(cc, [cc] { ObjectAccess::OnDestroy(*cc); });
        }
    }
    // Unlink and free. Children reparented away during OnDestroy stay alive.
    if (!refs.front()) return;
    // Collected afresh, as callbacks may have changed the hierarchy since the first list was made.
    subtree.clear();
    CollectSubtree(go, subtree);
    Transform& t = go.transform();
    SceneStore* scene = ObjectAccess::SceneOf(go);
    // The parent's child list or the scene's root list holds a raw pointer, which must go before
    // the object does.
    if (Transform* p = t.parent()) {
        auto& siblings = ObjectAccess::Children(*p);
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &t), siblings.end());
        ObjectAccess::Parent(t) = nullptr;
    } else if (scene) {
        RemoveRoot(*scene, t);
    }
    std::unordered_set<GameObject*> doomed(subtree.begin(), subtree.end());
    std::vector<std::unique_ptr<GameObject>> owned;
    // Objects are owned by the stores, not by their parents, so each store is searched for the
    // doomed ones.
    std::vector<SceneStore*> stores;
    for (auto& s : scenes) stores.push_back(s.get());
    if (prefabs) stores.push_back(prefabs.get());
    for (SceneStore* s : stores) {
        auto& objs = s->objects;
        for (auto& p : objs)
            if (p && doomed.count(p.get())) owned.push_back(std::move(p));
        objs.erase(std::remove(objs.begin(), objs.end(), nullptr), objs.end());
    }
    // Destructors run here, once the stores' lists are whole again.
    owned.clear();
}

void Runtime::DestroyComponentNow(Component& c)
{
    ObjectAccess::Destroying(c) = true;
    ObjectAccess::DestroyRequested(c) = true;
    ++destroyRequests;
    Ref<Component> keep(&c);
    DeactivateComponent(c, true);
    if (keep && ObjectAccess::Awoken(c)) SafeCall(&c, [&c] { ObjectAccess::OnDestroy(c); });
    // A callback may have freed the component, for instance along with its object.
    if (!keep) return;
    auto& comps = ObjectAccess::Components(c.gameObject());
    for (auto it = comps.begin(); it != comps.end(); ++it) {
        if (it->get() == &c) {
            // Held past the erase, so the destructor runs after the list and the counter are up to
            // date.
            std::unique_ptr<Component> doomed = std::move(*it);
            comps.erase(it);
            ++componentChanges;
            return;
        }
    }
}

void Runtime::RemoveRoot(SceneStore& s, Transform& t)
{
    // Only unlinks; ownership stays with the store's `objects`.
    s.roots.erase(std::remove(s.roots.begin(), s.roots.end(), &t), s.roots.end());
}

void Runtime::UnloadScene(SceneStore& s)
{
    // Callbacks may create new root objects in the scene, hence several rounds over a fresh copy
    // of the roots.
    for (int round = 0; round < 16 && !s.roots.empty(); ++round) {
        std::vector<Ref<GameObject>> roots;
        for (Transform* t : s.roots) roots.emplace_back(&t->gameObject());
        for (auto& r : roots)
            if (GameObject* g = r.Get()) DestroyGameObjectNow(*g);
    }
    s.loaded = false;
    // Whatever is still there (objects created while unloading) goes without callbacks.
    std::vector<std::unique_ptr<GameObject>> rest = std::move(s.objects);
    s.objects.clear();
    s.roots.clear();
    for (auto& g : rest) {
        ObjectAccess::Destroying(*g) = true;
        for (auto& c : ObjectAccess::Components(*g)) ObjectAccess::Destroying(*c) = true;
    }
    rest.clear();
    // These raw pointers must be cleared before the erase below frees the store; `s` itself is
    // dangling afterwards.
    if (active == &s) active = nullptr;
    if (buildTarget == &s) buildTarget = nullptr;
    scenes.erase(std::remove_if(scenes.begin(), scenes.end(), [&](auto& p) { return p.get() == &s; }), scenes.end());
}

namespace {
// Hands over ownership without moving the objects in memory, so pointers and Refs to them still
// hold. The two stores must differ, because the loop appends to one list while walking the other.
void MoveObjects(GameObject& go, SceneStore& from, SceneStore& to)
{
    std::vector<GameObject*> subtree;
    CollectSubtree(go, subtree);
    std::unordered_set<GameObject*> moving(subtree.begin(), subtree.end());
    for (auto& p : from.objects)
        if (p && moving.count(p.get())) {
            ObjectAccess::SceneOf(*p) = &to;
            to.objects.push_back(std::move(p));
        }
    from.objects.erase(std::remove(from.objects.begin(), from.objects.end(), nullptr), from.objects.end());
}
} // namespace

void Runtime::MoveToScene(GameObject& go, SceneStore& to)
{
    SceneStore* from = ObjectAccess::SceneOf(go);
    // Only roots can move by themselves; a child belongs to its parent's scene.
    if (!from || from == &to || go.transform().parent()) return;
    // Moving from a store that is not live into a live scene activates the object, and the
    // opposite deactivates it.
    ChangeActivity(go, [&] {
        RemoveRoot(*from, go.transform());
        MoveObjects(go, *from, to);
        to.roots.push_back(&go.transform());
    });
}

// Leaves root lists and activity callbacks alone; those are up to the caller.
void Runtime::MoveSubtreeToScene(GameObject& go, SceneStore& to)
{
    SceneStore* from = ObjectAccess::SceneOf(go);
    if (!from || from == &to) return;
    MoveObjects(go, *from, to);
}

void Runtime::Reset()
{
    Routines::Clear();
    // Teardown callbacks may create scenes again, for example through ActiveScene, so unloading is
    // tried up to four times.
    for (int round = 0; round < 4; ++round) {
        std::vector<SceneStore*> all;
        // UnloadScene erases from `scenes`, so the loop needs its own list.
        for (auto& s : scenes) all.push_back(s.get());
        for (SceneStore* s : all) UnloadScene(*s);
        if (scenes.empty()) break;
    }
    scenes.clear();
    if (prefabs) {
        std::vector<Ref<GameObject>> roots;
        for (Transform* t : prefabs->roots) roots.emplace_back(&t->gameObject());
        for (auto& r : roots)
            if (GameObject* g = r.Get()) DestroyGameObjectNow(*g);
        prefabs.reset();
    }
    // nextHandle is not put back, so a handle from before the reset does not match a later scene.
    active = nullptr;
    buildTarget = nullptr;
    buildDepth = 0;
    pendingBuild.clear();
    behaviours.clear();
    pendingStarts.clear();
    destroyQueue.clear();
    delayedDestroy.clear();
    inEndOfFramePhase = false;
    fixedStepCounter = 0;
    // Repeated because callbacks during teardown may have started new routines.
    Routines::Clear();
}

// ---- query helpers ----
size_t ChildCount(const GameObject& go)
{
    return go.transform().children().size();
}
GameObject* ChildAt(const GameObject& go, size_t i)
{
    // The index is not checked: i must be below ChildCount.
    return &go.transform().children()[i]->gameObject();
}
GameObject* ParentObjectOf(const GameObject& go)
{
    Transform* p = go.transform().parent();
    return p ? &p->gameObject() : nullptr;
}

// Visits a copy taken before the first call, so fn may create or destroy objects; new ones are not
// visited, freed ones are skipped. Returning false from fn ends the walk.
void ForEachLoadedObject(bool includeInactive, const std::function<bool(GameObject&)>& fn)
{
    auto& rt = Runtime::Get();
    std::vector<Ref<GameObject>> all;
    for (auto& s : rt.scenes) {
        if (!s->loaded || !s->live) continue;
        for (auto& g : s->objects) all.emplace_back(g.get());
    }
    for (auto& r : all) {
        GameObject* g = r.Get();
        if (!g || g->IsDestroyed()) continue;
        if (!includeInactive && !g->activeInHierarchy()) continue;
        if (!fn(*g)) return;
    }
}

} // namespace Engine::detail
