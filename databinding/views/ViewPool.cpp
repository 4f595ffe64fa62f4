/*
 * Hands out views from a first-in, first-out queue of inactive copies, so the copy that has been
 * free longest is reused first. Awake fills the queue from the template, GetViewItem takes from
 * the front and ReleaseViewItem adds to the back. A view that is handed out is no longer tracked
 * here until the caller releases it.
 */
#include "databinding/views/ViewPool.h"

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/reflection/Type.h"

ZANDREL_REFLECT(Corvane::DataBinding::ViewPool, Engine::Behaviour)
{
    setting("itemTemplate", &Corvane::DataBinding::ViewPool::itemTemplate);
    setting("preloadCount", &Corvane::DataBinding::ViewPool::preloadCount);
    setting("poolCapacity", &Corvane::DataBinding::ViewPool::poolCapacity);
}

namespace Corvane::DataBinding {

// Only the settings are copied. The free views stay with the original, so two pools never hand out
// the same object, and the copy's queue is filled by its own Awake.
ViewPool::ViewPool(const ViewPool& other)
    : Engine::Cloneable<ViewPool, Engine::MonoBehaviour>(other), itemTemplate(other.itemTemplate),
      preloadCount(other.preloadCount), poolCapacity(other.poolCapacity)
{
}

void ViewPool::Awake()
{
    freeObjects.clear();
    if (!itemTemplate) return;
    const Engine::Ref<Engine::Transform> self(&transform());
    for (int32_t i = 0; i < preloadCount; ++i) {
        Engine::Ref<Engine::GameObject> copy = Engine::Object::Instantiate(*itemTemplate);
        copy->SetActive(false);
        copy->transform().SetParent(self, false);
        freeObjects.push_back(copy);
    }
}

Engine::Ref<Engine::GameObject> ViewPool::GetViewItem()
{
    while (!freeObjects.empty()) {
        Engine::Ref<Engine::GameObject> view = freeObjects.front();
        freeObjects.pop_front();
        if (!view || view->IsDestroyed()) continue; // destroyed by someone else while free
        view->SetActive(true);
        return view;
    }
    // Without a template the caller gets an empty Ref and must test for it.
    if (!itemTemplate) return {};
    return Engine::Object::Instantiate(*itemTemplate);
}

void ViewPool::ReleaseViewItem(const Engine::Ref<Engine::GameObject>& view)
{
    if (!view) return;
    // The cap counts free views only, not those in use. With poolCapacity 2 and two views free, a
    // third release is destroyed; with 0, each release destroys its view. Preloading does not look
    // at this cap.
    if (static_cast<int32_t>(freeObjects.size()) >= poolCapacity) {
        Engine::Object::Destroy(view);
        return;
    }
    view->SetActive(false);
    view->transform().SetParent(Engine::Ref<Engine::Transform>(&transform()), false);
    freeObjects.push_back(view);
}

void ViewPool::ResetName(Engine::GameObject& view) const
{
    view.SetName(fmt::format("{0}(Cached)", itemTemplate ? itemTemplate->name() : std::string()));
}

} // namespace Corvane::DataBinding
