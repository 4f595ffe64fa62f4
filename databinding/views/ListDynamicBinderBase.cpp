/*
 * Connects a scroll view to a list binding and supplies the binding with entry views. Scrolling
 * only sets dirtyFlag; LateUpdate then lets the binding exchange its entries, which calls back
 * into GetDynamicList, CreateViewItem and ReleaseViewItem, and afterwards RefreshView places what
 * is shown. Views circulate between the binding and either the pool or cachedViewQueue. The index
 * helpers at the end keep derived binders within the bounds of the list.
 */
#include "databinding/views/ListDynamicBinderBase.h"
#include "engine/reflection/Type.h"

#include <fmt/format.h>

#include <algorithm>

#include "databinding/BindingUtility.h"
#include "databinding/views/ListDynamicBinding.h"
#include "databinding/views/ViewPool.h"
#include "databinding/views/ViewPoolManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

ZANDREL_REFLECT(Corvane::DataBinding::ListDynamicBinderBase, Engine::Behaviour)
{
    setting("path", &Corvane::DataBinding::ListDynamicBinderBase::path);
    setting("itemTemplate", &Corvane::DataBinding::ListDynamicBinderBase::itemTemplate);
    setting("usePool", &Corvane::DataBinding::ListDynamicBinderBase::usePool);
}

namespace Corvane::DataBinding {

// Only the settings are copied. The binding points back at its own binder as factory, so a clone
// starts without one and gets its own through Awake and Start.
ListDynamicBinderBase::ListDynamicBinderBase(const ListDynamicBinderBase& other)
    : Engine::MonoBehaviour(other), path(other.path), itemTemplate(other.itemTemplate), usePool(other.usePool)
{
}

void ListDynamicBinderBase::Awake()
{
    indexList.clear();
    cachedViewQueue.clear();
    scrollRect = GetComponent<Engine::ScrollRect>();
    if (!scrollRect) {
        Engine::Debug::LogError("Require ScrollRect Component", this);
        return;
    }
    content = scrollRect->content;
}

void ListDynamicBinderBase::Start()
{
    if (!scrollRect) return;
    StartCoroutine(CreateBindingNextFrame());
}

Engine::Routine ListDynamicBinderBase::CreateBindingNextFrame()
{
    co_yield nullptr;
    Initialize();
}

void ListDynamicBinderBase::Initialize()
{
    CreateBinding();
    if (usePool)
        if (Engine::Ref<ViewPoolManager> manager = ViewPoolManager::Instance())
            viewPool = manager->GetPool(itemTemplate);
    scrollSubscription =
        scrollRect->onValueChanged.Subscribe([this](Engine::Vector2 position) { OnScrollRectChanged(position); });
}

void ListDynamicBinderBase::CreateBinding()
{
    // The string becomes a filled optional, so the list is read from a property of the bound
    // object; the object itself is not taken as the list here.
    binding = std::make_shared<ListDynamicBinding>(path, this);
    BindingUtility::AddBinding(binding, transform(), dataContext);
}

void ListDynamicBinderBase::RemoveBindings()
{
    if (binding) BindingUtility::RemoveBinding(binding, dataContext);
}

void ListDynamicBinderBase::OnScrollRectChanged(Engine::Vector2)
{
    dirtyFlag = true;
}

void ListDynamicBinderBase::LateUpdate()
{
    if (!dirtyFlag) return;
    // Cleared before the update, so that a scroll notice raised by the layout changes in
    // UpdateView is kept for the next frame.
    dirtyFlag = false;
    UpdateView();
}

void ListDynamicBinderBase::UpdateView()
{
    if (!binding || !binding->IsBound()) return;
    binding->UpdateItems();
    RefreshView();
}

void ListDynamicBinderBase::OnDestroy()
{
    // Must come before the queue is emptied: views that unbinding gives back through
    // ReleaseViewItem land in cachedViewQueue and are destroyed by the loop below.
    RemoveBindings();
    scrollSubscription.Reset();
    for (const Engine::Ref<Engine::GameObject>& view : cachedViewQueue)
        if (view) Engine::Object::Destroy(view);
    cachedViewQueue.clear();
}

Engine::Ref<Engine::GameObject> ListDynamicBinderBase::CreateViewItem()
{
    Engine::Ref<Engine::GameObject> view;
    if (viewPool) {
        // With a pool, neither the queue nor the template is tried, so an empty result from the
        // pool goes back to the caller as it is.
        view = viewPool->GetViewItem();
    } else {
        // Queued references that have become empty are dropped until a usable view turns up.
        while (!view && !cachedViewQueue.empty()) {
            view = cachedViewQueue.front();
            cachedViewQueue.pop_front();
        }
        if (!view && itemTemplate) view = Engine::Object::Instantiate(*itemTemplate);
    }
    if (!view) return view;
    // A pooled copy of a hidden template is shown like a fresh one.
    if (!view->activeSelf()) view->SetActive(true);
    view->transform().SetParent(
        content ? Engine::Ref<Engine::Transform>(content.Get()) : Engine::Ref<Engine::Transform>(), false);
    return view;
}

void ListDynamicBinderBase::ReleaseViewItem(const Engine::Ref<Engine::GameObject>& view)
{
    if (!view) return;
    if (viewPool) {
        viewPool->ReleaseViewItem(view);
        return;
    }
    cachedViewQueue.push_back(view);
    view->SetActive(false);
    // The view stays under the content while cached; SetEntryName gives it an index name again at
    // the first layout after reuse.
    view->SetName(fmt::format("{0} (cached)", itemTemplate ? itemTemplate->name() : std::string()));
}

Engine::Rect ListDynamicBinderBase::ViewportRect() const
{
    return scrollRect ? scrollRect->viewRect().rect() : Engine::Rect();
}

int32_t ListDynamicBinderBase::Count() const
{
    return binding ? binding->Count() : 0;
}

void ListDynamicBinderBase::SetSizeDelta(Engine::RectTransform& rect, Engine::Vector2 value)
{
    if (rect.sizeDelta() != value) rect.SetSizeDelta(value);
}

void ListDynamicBinderBase::SetAnchoredPosition(Engine::RectTransform& rect, Engine::Vector2 value)
{
    if (rect.anchoredPosition() != value) rect.SetAnchoredPosition(value);
}

void ListDynamicBinderBase::SetEntryName(Engine::GameObject& view, int32_t index) const
{
    std::string name = fmt::format("{0} {1}", itemTemplate ? itemTemplate->name() : std::string(), index);
    if (view.name() != name) view.SetName(std::move(name));
}

int32_t ListDynamicBinderBase::Truncate(float value)
{
    constexpr float kLimit = 1 << 30;
    // Written as a negated comparison so that NaN (0 / 0 with an entry size of 0) also ends here.
    // Infinity is caught by the limit below, since converting it to int32_t is undefined.
    if (!(value > 0.0f)) return 0;
    if (value >= kLimit) return static_cast<int32_t>(kLimit);
    return static_cast<int32_t>(value);
}

void ListDynamicBinderBase::AddRange(int32_t first, int32_t last)
{
    indexList.clear();
    const int32_t count = Count();
    if (count <= 0) return;
    // For 5 elements, a range of 2 to 6 becomes 2, 3, 4. A range wholly past the end collapses to
    // the last index, so a non-empty list still shows one entry.
    first = std::clamp(first, 0, count - 1);
    last = std::clamp(last, 0, count - 1);
    for (int32_t i = first; i <= last; ++i) indexList.push_back(i);
}

} // namespace Corvane::DataBinding
