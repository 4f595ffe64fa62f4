/*
 * Creates game objects, swaps and adds their components, switches activity and looks objects up by
 * name, path or tag. A new object is owned by a scene store's object list, and its transform
 * starts among that store's roots; whether the store is live separates scene objects from prefabs.
 * The transform is held twice, owned in components_ and cached as the raw transform_, so both must
 * change together. Changes of activity go through Runtime, while lookups walk the loaded objects
 * with a callback that returns false to stop.
 */
#include "engine/GameObject.h"

#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/detail/Runtime.h"
#include "engine/reflection/Type.h"

#include <algorithm>

namespace Engine {

using detail::Runtime;

// The transform is wired by hand instead of through AttachComponent: its owner is set and it is
// marked awoken here, so transform_ is valid from construction on.
GameObject::GameObject(Key, std::string name) : Object(std::move(name))
{
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    ObjectAccess::Owner(*t) = this;
    ObjectAccess::Awoken(*t) = true;
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

namespace {
Ref<GameObject> CreateIn(detail::SceneStore& scene, std::string name)
{
    auto owned = std::make_unique<GameObject>(GameObject::Key{}, std::move(name));
    GameObject* go = owned.get();
    ObjectAccess::SceneOf(*go) = &scene;
    // Growing the list moves only the owning pointers, so go stays valid after this.
    scene.objects.push_back(std::move(owned));
    scene.roots.push_back(&go->transform());
    return Ref<GameObject>(go);
}
} // namespace

Ref<GameObject> GameObject::Create(std::string name)
{
    return CreateIn(Runtime::Get().CreationScene(), std::move(name));
}

Ref<GameObject> GameObject::CreatePrefab(std::string name)
{
    return CreateIn(Runtime::Get().PrefabStore(), std::move(name));
}

bool GameObject::activeInHierarchy() const
{
    // The walk starts at the object's own transform, so one inactive ancestor is enough to make
    // the whole subtree inactive.
    for (const Transform* t = transform_; t; t = t->parent())
        if (!ObjectAccess::ActiveSelf(t->gameObject())) return false;
    return true;
}

void GameObject::SetActive(bool value)
{
    if (activeSelf_ == value) return;
    // The flag is written inside the callback, so Runtime controls when it flips within its own
    // work.
    Runtime::Get().ChangeActivity(*this, [&] { activeSelf_ = value; });
}

Scene GameObject::scene() const
{
    if (!scene_ || !scene_->live) return Scene();
    return Scene(scene_->handle);
}

bool GameObject::isPrefab() const
{
    return scene_ && !scene_->live;
}

Transform* GameObject::ReplaceTransform(std::unique_ptr<Transform> t)
{
    Transform* old = transform_;
    Transform* nt = t.get();
    ObjectAccess::Owner(*nt) = this;
    ObjectAccess::Awoken(*nt) = true;
    nt->SetLocalPosition(old->localPosition());
    nt->SetLocalRotation(old->localRotation());
    nt->SetLocalScale(old->localScale());
    Transform* parent = old->parent();
    ObjectAccess::Parent(*nt) = parent;
    std::vector<Transform*>* siblings = parent ? &ObjectAccess::Children(*parent) : scene_ ? &scene_->roots : nullptr;
    // Replacing in place keeps the sibling index, for example the second of three children stays
    // second.
    if (siblings) std::replace(siblings->begin(), siblings->end(), old, nt);
    ObjectAccess::Children(*nt) = std::move(ObjectAccess::Children(*old));
    // A moved-from vector has unspecified contents, so it is emptied explicitly.
    ObjectAccess::Children(*old).clear();
    for (Transform* child : nt->children()) ObjectAccess::Parent(*child) = nt;
    ObjectAccess::Parent(*old) = nullptr;
    transform_ = nt;
    detail::PlacementChanged();
    for (auto& c : components_) {
        if (c.get() == old) {
            // This assignment destroys the old transform, so it comes after the siblings, children
            // and transform_ have stopped pointing to it.
            c = std::move(t);
            break;
        }
    }
    return nt;
}

Component* GameObject::AddComponentInternal(std::unique_ptr<Component> c)
{
    return Runtime::Get().AttachComponent(std::move(c), *this);
}

Ref<Component> GameObject::AddComponent(const Type& type)
{
    if (&type == &Transform::StaticType()) return {};
    if (&transform_->GetType() == &type) return Ref<Component>(transform_);
    std::unique_ptr<IReflectable> made = type.CreateInstance();
    auto* component = dynamic_cast<Component*>(made.get());
    if (!component) return {};
    // Ownership is given up only after the cast succeeds; on the early return above, made still
    // deletes the instance.
    made.release();
    std::unique_ptr<Component> owned(component);
    // A type derived from Transform replaces the current one, which keeps a single transform per
    // object.
    if (auto* t = dynamic_cast<Transform*>(component)) {
        owned.release();
        return Ref<Component>(ReplaceTransform(std::unique_ptr<Transform>(t)));
    }
    return Ref<Component>(AddComponentInternal(std::move(owned)));
}

namespace {
// Empty segments are dropped, so "/A//B/" gives "A" and "B". The parts are views into path and
// must not outlive its text.
std::vector<std::string_view> SplitPath(std::string_view path)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) slash = path.size();
        if (slash > start) parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}
} // namespace

Ref<GameObject> GameObject::Find(std::string_view name)
{
    Ref<GameObject> found;
    if (name.find('/') == std::string_view::npos) {
        detail::ForEachLoadedObject(false, [&](GameObject& go) {
            if (go.name() != name) return true;
            found = Ref<GameObject>(&go);
            return false;
        });
        return found;
    }
    auto parts = SplitPath(name);
    // A name made only of slashes yields no parts, and parts.front() below needs at least one.
    if (parts.empty()) return {};
    bool rootOnly = name.front() == '/';
    detail::ForEachLoadedObject(false, [&](GameObject& go) {
        if (go.name() != parts.front()) return true;
        if (rootOnly && go.transform().parent()) return true;
        const Transform* t = &go.transform();
        for (size_t i = 1; i < parts.size() && t; ++i) {
            const Transform* next = nullptr;
            // Only the first child with a matching name is followed; a dead end moves on to the
            // next object matching the first part.
            for (Transform* c : t->children())
                if (c->gameObject().name() == parts[i]) {
                    next = c;
                    break;
                }
            t = next;
        }
        if (!t || !t->gameObject().activeInHierarchy()) return true;
        found = Ref<GameObject>(&t->gameObject());
        return false;
    });
    return found;
}

Ref<GameObject> GameObject::FindWithTag(std::string_view tag)
{
    Ref<GameObject> found;
    detail::ForEachLoadedObject(false, [&](GameObject& go) {
        if (!go.CompareTag(tag)) return true;
        found = Ref<GameObject>(&go);
        return false;
    });
    return found;
}

std::vector<Ref<GameObject>> GameObject::FindGameObjectsWithTag(std::string_view tag)
{
    std::vector<Ref<GameObject>> out;
    detail::ForEachLoadedObject(false, [&](GameObject& go) {
        if (go.CompareTag(tag)) out.emplace_back(&go);
        return true;
    });
    return out;
}

// ---- Behaviour ----
void Behaviour::SetEnabled(bool value)
{
    if (enabled_ == value) return;
    enabled_ = value;
    // Without an owner only the flag is stored.
    if (!ObjectAccess::Owner(*this)) return;
    auto& rt = Runtime::Get();
    // Before awakening, disabling just stores the flag and DeactivateComponent is not called.
    if (ObjectAccess::PendingBuild(*this) || !ObjectAccess::Awoken(*this)) {
        if (value) rt.ActivateComponent(*this);
        return;
    }
    if (!Runtime::IsLiveActive(gameObject())) return;
    if (value)
        rt.ActivateComponent(*this);
    else
        rt.DeactivateComponent(*this, false);
}

bool Behaviour::isActiveAndEnabled() const
{
    GameObject* go = ObjectAccess::Owner(const_cast<Behaviour&>(*this));
    return enabled_ && go && Runtime::IsLiveActive(*go);
}

} // namespace Engine
