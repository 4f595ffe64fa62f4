/*
 * Lends out a fixed set of objects by moving them between a free queue and an in-use list; none is
 * created or destroyed here. Both lists are set up in Awake, so a later change to viewItems,
 * including one by SaveViewItems, has no effect on lending until Awake runs again.
 */
#include "databinding/views/ConstantViewContainer.h"

#include <algorithm>

#include "databinding/DataContext.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/reflection/Type.h"

ZANDREL_REFLECT(ConstantViewContainer, Engine::Behaviour)
{
    setting("content", &ConstantViewContainer::content);
    setting("viewItems", &ConstantViewContainer::viewItems);
}

ConstantViewContainer::ConstantViewContainer(const ConstantViewContainer& other)
    : Engine::Cloneable<ConstantViewContainer, Engine::MonoBehaviour>(other), content(other.content),
      viewItems(other.viewItems)
{
}

void ConstantViewContainer::Awake()
{
    releaseViewItems.clear();
    usingViewItems.clear();
    for (const Engine::Ref<Engine::GameObject>& view : viewItems)
        if (view) releaseViewItems.push_back(view);
}

Engine::Ref<Engine::GameObject> ConstantViewContainer::GetViewItem()
{
    if (releaseViewItems.empty()) {
        Engine::Debug::LogError("Items count is empty.", this);
        return {};
    }
    // The view is copied out before pop_front destroys the queue's entry. With A, B, C free,
    // taking A and B and then releasing A leaves C, A, so C is next.
    Engine::Ref<Engine::GameObject> view = releaseViewItems.front();
    releaseViewItems.pop_front();
    usingViewItems.push_back(view);
    return view;
}

void ConstantViewContainer::ReleaseViewItem(const Engine::Ref<Engine::GameObject>& viewItem)
{
    if (usingViewItems.empty()) {
        Engine::Debug::LogError("usingViewItems count is empty.", this);
        return;
    }
    // Searching the in-use list rejects a second release of the same view, which would otherwise
    // queue it twice and let two elements share it.
    auto it = std::find(usingViewItems.begin(), usingViewItems.end(), viewItem);
    if (it == usingViewItems.end()) {
        Engine::Debug::LogError("View Item don't using.", this);
        return;
    }
    usingViewItems.erase(it);
    releaseViewItems.push_back(viewItem);
}

void ConstantViewContainer::SaveViewItems()
{
    viewItems.clear();
    if (!content) return;
    const int32_t count = content->childCount();
    // Resizing the cleared list makes every slot empty, so only matching children need filling in.
    // If children 0 and 2 of three have a DataContext, slot 1 stays empty and Awake later queues
    // two views.
    viewItems.resize(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        Engine::GameObject& child = content->GetChild(i).gameObject();
        if (child.GetComponent<Corvane::DataBinding::DataContext>())
            viewItems[static_cast<size_t>(i)] = Engine::Ref<Engine::GameObject>(&child);
    }
}
