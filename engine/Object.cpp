/*
 * Gives objects their identity and makes deep copies of game object trees. An object takes a slot
 * and a generation when constructed and gives the slot back in its destructor; a Ref is bound to
 * those two numbers, so one to a dead object resolves to null. For a copy, CloneStructure first
 * builds the game objects and transforms, then InstantiateCore clones the components, while Refs
 * copied meanwhile are redirected through the context behind g_clone. Destruction is handed to the
 * Runtime. The slot table and id counter take no lock, so objects must not be constructed or
 * destroyed on two threads at once.
 */
#include "engine/Object.h"

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/detail/ObjectCounts.h"
#include "engine/detail/Runtime.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>

namespace Engine {

// ---- slot table ----
namespace {
// A slot's obj is null while the slot is free, and gen tells its successive occupants apart. Index
// 0 with generation 0 is what an empty Ref holds, so that slot is never handed out or freed.
struct SlotTable {
    struct Slot {
        Object* obj = nullptr;
        uint32_t gen = 1;
    };
    std::vector<Slot> slots{Slot{nullptr, 0}}; // slot 0 unused
    std::vector<uint32_t> freeList;
    size_t live = 0;
};
SlotTable& Slots()
{
    static SlotTable* t = new SlotTable(); // never destroyed: objects may outlive static teardown
    return *t;
}
int32_t g_nextInstanceId = 1;
} // namespace

uint32_t detail::ObjectSlots::Acquire(Object* obj, uint32_t& generation)
{
    auto& t = Slots();
    uint32_t index;
    // The slot freed last is reused first, and the table grows only when none is free. Slots are
    // named by index because push_back may move them.
    if (!t.freeList.empty()) {
        index = t.freeList.back();
        t.freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    t.slots[index].obj = obj;
    generation = t.slots[index].gen;
    ++t.live;
    return index;
}

void detail::ObjectSlots::Release(uint32_t index)
{
    auto& t = Slots();
    if (index == 0 || index >= t.slots.size()) return;
    auto& s = t.slots[index];
    s.obj = nullptr;
    ++releasedObjects;
    // Raising the generation is what cuts off old Refs. If the object in slot 5 had generation 1,
    // the next one there gets 2, and a Ref holding (5, 1) resolves to null. On wrap-around 0 is
    // skipped, as it belongs to the empty Ref.
    if (++s.gen == 0) s.gen = 1;
    t.freeList.push_back(index);
    --t.live;
}

Object* detail::ObjectSlots::Resolve(uint32_t index, uint32_t generation)
{
    auto& t = Slots();
    if (index == 0 || index >= t.slots.size()) return nullptr;
    const auto& s = t.slots[index];
    return s.gen == generation ? s.obj : nullptr;
}

size_t detail::ObjectSlots::LiveCount()
{
    return Slots().live;
}

void detail::RefBase::Bind(const Object* obj)
{
    if (!obj) {
        index_ = gen_ = 0;
        return;
    }
    index_ = ObjectAccess::Slot(*obj);
    gen_ = ObjectAccess::Gen(*obj);
}

void ThrowDeadRef()
{
    throw std::logic_error("Ref is empty or its object was destroyed");
}

// ---- clone hooks ----
namespace {
// State of a single InstantiateCore call: map leads from each source object to its copy, sources
// holds the whole original tree, and pending lists Refs whose target belongs to the tree but has
// no copy yet.
struct CloneContext {
    std::unordered_map<const Object*, Object*> map;
    std::unordered_set<const Object*> sources;
    struct Pending {
        detail::RefBase* ref;
        const Object* target;
        detail::CloneHooks::Rebind rebind;
    };
    std::vector<Pending> pending;
};
// Set only around a component's Clone() call. Being thread-local, it leaves Refs copied on other
// threads alone.
thread_local CloneContext* g_clone = nullptr;
} // namespace

bool detail::CloneHooks::Active()
{
    return g_clone != nullptr;
}

// Call only while Active() is true, since g_clone is used unchecked. A null result means either
// that the target lies outside the copied tree or that its copy does not exist yet; in the second
// case the Ref is queued and rebound later.
Object* detail::CloneHooks::OnCopy(RefBase* self, Object* target, Rebind rebind)
{
    auto it = g_clone->map.find(target);
    if (it != g_clone->map.end()) return it->second;
    if (g_clone->sources.count(target)) g_clone->pending.push_back({self, target, rebind});
    return nullptr;
}

void detail::CloneHooks::OnDestroyRef(RefBase* self)
{
    // A Ref that dies during the copy, such as a temporary, must leave the queue, or the later
    // rebind would write through a dangling pointer.
    auto& p = g_clone->pending;
    p.erase(std::remove_if(p.begin(), p.end(), [self](const CloneContext::Pending& e) { return e.ref == self; }),
            p.end());
}

// ---- Object ----
Object::Object() : Object(std::string()) {}

Object::Object(std::string name) : name_(std::move(name)), instanceId_(g_nextInstanceId++)
{
    // Log lines with an object as context name it (installed with the first object).
    static const bool namerInstalled = (detail::Runtime::Get(), true);
    (void)namerInstalled;
    slot_ = detail::ObjectSlots::Acquire(this, gen_);
}

// Only the name carries over: delegating gives the copy its own id and slot, and its destroy flags
// start out false.
Object::Object(const Object& other) : Object(other.name_) {}

Object::~Object()
{
    // Derived destructors have already run by now, so Refs to the object still resolve during
    // those and turn null from here on.
    detail::ObjectSlots::Release(slot_);
}

std::string Object::GetTypeName() const
{
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string full = (status == 0 && demangled) ? demangled : mangled;
    std::free(demangled);
    // The last "::" is looked for only up to the first angle bracket, so that namespaces inside
    // template arguments do not count: Engine::Box<Engine::Item> gives Box<Engine::Item>.
    size_t angle = full.find('<');
    size_t colon = full.rfind("::", angle == std::string::npos ? std::string::npos : angle);
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

std::string Object::ToString() const
{
    return name() + " (" + GetTypeName() + ")";
}

void Object::Destroy(Object* obj, float t)
{
    if (!obj) return;
    detail::Runtime::Get().RequestDestroy(*obj, t);
}

void Object::DestroyImmediate(Object* obj)
{
    if (!obj) return;
    // A transform goes only together with its game object, so a request for it alone is refused
    // with an error and nothing is destroyed.
    if (dynamic_cast<Transform*>(obj)) {
        Debug::LogError("Can't destroy Transform component of '" + obj->name() +
                            "'. If you want to destroy the game object, please call 'Destroy' on the game object "
                            "instead.",
                        obj);
        return;
    }
    detail::Runtime::Get().DestroyNow(*obj);
}

void Object::DontDestroyOnLoad(Object* obj)
{
    if (!obj) return;
    GameObject* go = dynamic_cast<GameObject*>(obj);
    // A component stands for its game object. Other kinds of object are ignored without a message,
    // and so are prefabs further down.
    if (!go)
        if (auto* c = dynamic_cast<Component*>(obj)) go = &c->gameObject();
    if (!go) return;
    if (go->transform().parent()) {
        Debug::LogWarning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.", go);
        return;
    }
    auto& rt = detail::Runtime::Get();
    if (go->isPrefab()) return;
    rt.MoveToScene(*go, rt.DontDestroyScene());
}

// ---- Instantiate ----
namespace {
// Has to finish before the first component is cloned, because OnCopy uses the set to tell a target
// that is still to be copied from one outside the tree.
void CollectSources(const GameObject& go, std::unordered_set<const Object*>& out)
{
    out.insert(&go);
    for (size_t i = 0; i < go.componentCount(); ++i) out.insert(go.GetComponentAtIndex(i));
    for (Transform* child : go.transform().children()) CollectSources(child->gameObject(), out);
}

struct ClonePair {
    const GameObject* src;
    GameObject* dst;
};

// Copies a game object and its descendants without their other components, parents before
// children, and records every source and copy in pairs. Since all game objects and transforms are
// in ctx.map before a component is cloned, Refs to them are redirected at once. The top copy gets
// no parent here; InstantiateCore links it in after the components are attached.
GameObject* CloneStructure(const GameObject& src, Transform* newParent, detail::SceneStore& scene, CloneContext& ctx,
                           std::vector<ClonePair>& pairs)
{
    auto owned = std::make_unique<GameObject>(GameObject::Key{}, src.name());
    GameObject* go = owned.get();
    // Must come before the reference t is taken below, as the replacement is the transform that
    // gets placed, parented and mapped.
    if (auto kind = src.transform().CloneTransform()) ObjectAccess::ReplaceTransform(*go, std::move(kind));
    go->SetTag(src.tag());
    go->SetLayer(src.layer());
    go->SetNestedPrefab(src.nestedPrefab());
    ObjectAccess::ActiveSelf(*go) = src.activeSelf();
    ObjectAccess::SceneOf(*go) = &scene;
    Transform& t = go->transform();
    const Transform& st = src.transform();
    t.SetLocalPosition(st.localPosition());
    t.SetLocalRotation(st.localRotation());
    t.SetLocalScale(st.localScale());
    // The scene store owns the copy from here on; go and t stay valid because only the owning
    // pointer moves.
    scene.objects.push_back(std::move(owned));
    if (newParent) {
        ObjectAccess::Parent(t) = newParent;
        ObjectAccess::Children(*newParent).push_back(&t);
        // The parent and child links are written directly, so the change has to be announced by
        // hand; the same goes for the links made in InstantiateCore.
        detail::HierarchyChanged();
    }
    ctx.map[&src] = go;
    ctx.map[&st] = &t;
    pairs.push_back({&src, go});
    for (Transform* child : st.children()) CloneStructure(child->gameObject(), &t, scene, ctx, pairs);
    return go;
}

// Common path of the Instantiate variants. When find is given, copyOfFind receives the copy of
// that source object, or null if it has none. An original that is already being destroyed gives an
// empty Ref and leaves copyOfFind untouched.
Ref<GameObject> InstantiateCore(const GameObject& original, Transform* parent, bool worldPositionStays,
                                const Vector3* position, const Quaternion* rotation, const Object* find,
                                Object** copyOfFind, bool asTemplate = false)
{
    auto& rt = detail::Runtime::Get();
    if (ObjectAccess::Destroying(const_cast<GameObject&>(original))) return {};
    // A parent decides the store even for a template, so that the copy lives in the same store as
    // the object it hangs under.
    detail::SceneStore& scene = parent       ? *ObjectAccess::SceneOf(parent->gameObject())
                                : asTemplate ? rt.PrefabStore()
                                             : rt.CreationScene();

    // World placement of the original, for a copy placed at the root or kept in world space.
    const Transform& ot = original.transform();
    Vector3 worldPos = ot.position();
    Quaternion worldRot = ot.rotation();
    Vector3 worldScale = ot.lossyScale();

    // Each way out from here on, the rethrow included, must call EndBuild exactly once.
    rt.BeginBuild();
    GameObject* root = nullptr;
    {
        CloneContext ctx;
        CollectSources(original, ctx.sources);
        std::vector<ClonePair> pairs;
        try {
            root = CloneStructure(original, nullptr, scene, ctx, pairs);
            for (const ClonePair& p : pairs) {
                for (size_t i = 0; i < p.src->componentCount(); ++i) {
                    const Component* sc = p.src->GetComponentAtIndex(i);
                    // CloneStructure has already made the transform.
                    if (dynamic_cast<const Transform*>(sc)) continue;
                    // Refs are redirected only while the component's own copy runs; the engine's
                    // bookkeeping around it copies Refs untouched.
                    g_clone = &ctx;
                    std::unique_ptr<Component> copy = sc->Clone();
                    g_clone = nullptr;
                    if (!copy) {
                        Debug::LogWarning("Instantiate: " + sc->GetTypeName() + " on '" + p.src->name() +
                                              "' has no clone hook and was left out",
                                          sc);
                        continue;
                    }
                    // Mapped at once, so that components cloned later find this copy directly. If
                    // A refers to B and is cloned first, B is only in sources, A's Ref is queued,
                    // and the loop below points it to B's copy.
                    ctx.map[sc] = copy.get();
                    rt.AttachComponent(std::move(copy), *p.dst);
                }
            }
            auto pendingRefs = std::move(ctx.pending);
            ctx.pending.clear();
            for (auto& pending : pendingRefs) {
                // A target without a clone hook was left out of the copy and has no entry, so its
                // Refs are not rebound.
                auto it = ctx.map.find(pending.target);
                if (it != ctx.map.end()) pending.rebind(pending.ref, it->second);
            }
        } catch (...) {
            g_clone = nullptr;
            rt.EndBuild();
            throw;
        }
        if (find && copyOfFind) {
            auto it = ctx.map.find(find);
            *copyOfFind = it != ctx.map.end() ? it->second : nullptr;
        }
    }

    Transform& rt_ = root->transform();
    if (asTemplate) {
        // A part of a template being built: the original's name and local placement.
        if (parent) {
            ObjectAccess::Parent(rt_) = parent;
            ObjectAccess::Children(*parent).push_back(&rt_);
            detail::HierarchyChanged();
        } else {
            scene.roots.push_back(&rt_);
        }
        // Bound while the copy surely exists: should it be destroyed during EndBuild, the Ref
        // resolves to null, whereas a bare pointer would dangle.
        Ref<GameObject> result(root);
        rt.EndBuild();
        return result;
    }
    root->SetName(original.name() + "(Clone)");
    if (parent) {
        ObjectAccess::Parent(rt_) = parent;
        ObjectAccess::Children(*parent).push_back(&rt_);
        detail::HierarchyChanged();
        if (worldPositionStays) {
            rt_.SetPosition(worldPos);
            rt_.SetRotation(worldRot);
            // The local scale is the wanted world scale divided by the parent's: world 6 under a
            // parent of 2 gives 3. An axis on which the parent has scale 0 gets 0, which avoids
            // the division.
            Vector3 ps = parent->lossyScale();
            rt_.SetLocalScale({ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                               ps.z != 0 ? worldScale.z / ps.z : 0});
        }
    } else {
        scene.roots.push_back(&rt_);
        rt_.SetLocalPosition(worldPos);
        rt_.SetLocalRotation(worldRot);
    }
    // Applied after the parent is linked, because these are world values and the conversion to
    // local ones depends on the parent.
    if (position) rt_.SetPosition(*position);
    if (rotation) rt_.SetRotation(*rotation);
    Ref<GameObject> result(root);
    rt.EndBuild();
    return result;
}
} // namespace

// Lets a caller that starts from one object inside the tree, such as a component, get that
// object's counterpart in the copy.
Ref<GameObject> detail::InstantiateMapped(const GameObject& original, Ref<Transform> parent, bool worldPositionStays,
                                          const Object* find, Object** copyOfFind)
{
    return InstantiateCore(original, parent.Get(), worldPositionStays, nullptr, nullptr, find, copyOfFind);
}

// Unlike Instantiate, keeps the original's name without "(Clone)" and its local placement even
// without a parent.
Ref<GameObject> detail::InstantiateTemplate(const GameObject& original, Transform* parent)
{
    return InstantiateCore(original, parent, false, nullptr, nullptr, nullptr, nullptr, true);
}

Ref<GameObject> Object::Instantiate(const GameObject& original, Ref<Transform> parent, bool worldPositionStays)
{
    return InstantiateCore(original, parent.Get(), worldPositionStays, nullptr, nullptr, nullptr, nullptr);
}

Ref<GameObject> Object::Instantiate(const Ref<GameObject>& original, Ref<Transform> parent, bool worldPositionStays)
{
    if (!original) {
        Debug::LogError("The Object you want to instantiate is null.");
        return {};
    }
    return Instantiate(*original, parent, worldPositionStays);
}

Ref<GameObject> Object::Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                                    Ref<Transform> parent)
{
    // The pointers lead to this call's own parameters, which outlive the use in InstantiateCore.
    return InstantiateCore(original, parent.Get(), false, &position, &rotation, nullptr, nullptr);
}

} // namespace Engine
