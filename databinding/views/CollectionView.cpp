/*
 * Applies the filter and sort functions to the views that a binding keeps in a shared map. Setting
 * either function only stores it, so nothing on screen changes until Refresh runs. Refresh walks
 * the map once for visibility and, when a sort function is set, again for order, then tells its
 * listeners.
 */
#include "databinding/views/CollectionView.h"

#include <algorithm>

#include "databinding/BindingUtility.h"
#include "databinding/views/ViewMap.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/reflection/Type.h"

ZANDREL_REFLECT_INTERFACE(Corvane::DataBinding::ICollectionView)
{
    prop("Count", [](const Corvane::DataBinding::ICollectionView& v) { return v.Count(); });
}
ZANDREL_REFLECT_INTERFACE(Corvane::DataBinding::ICollectionViewItem)
{
    prop("Index", &Corvane::DataBinding::ICollectionViewItem::Index,
         &Corvane::DataBinding::ICollectionViewItem::SetIndex);
}
ZANDREL_REFLECT(Corvane::DataBinding::CollectionView)
{
    implements<Corvane::DataBinding::ICollectionView>();
}

namespace Corvane::DataBinding {

CollectionView::CollectionView(std::shared_ptr<const ViewMap> map) : bindingDictionary(std::move(map)) {}

void CollectionView::Refresh()
{
    // Counts accepted elements, not views: with no filter, three elements of which one has an
    // empty view still give 3.
    int32_t visible = 0;
    for (const auto& [element, view] : *bindingDictionary) {
        const bool show = !filter || filter(element);
        if (view) BindingUtility::SetObjectActive(*view, show);
        if (show) ++visible;
    }
    count = visible;

    if (sort) {
        sortingList.clear();
        // The keys are copied into a list so that sorting leaves the shared map's own order alone.
        for (const auto& entry : *bindingDictionary) sortingList.push_back(entry.first);
        // A stable sort: equal keys keep the map order, and a comparison that is not a strict order
        // cannot make it run past the list.
        std::stable_sort(sortingList.begin(), sortingList.end(),
                         [this](const Engine::Value& l, const Engine::Value& r) { return sort(l, r) < 0; });
        for (size_t i = 0; i < sortingList.size(); ++i) {
            // An element without a view still uses up an index: if only the first and third sorted
            // elements have views, those views are given 0 and 2.
            const auto index = static_cast<int32_t>(i);
            if (const Engine::Ref<Engine::GameObject>* view = bindingDictionary->Find(sortingList[i]))
                if (*view) (*view)->transform().SetSiblingIndex(index);
            if (Engine::IReflectable* r = sortingList[i].AsReflectable())
                if (auto* item = dynamic_cast<ICollectionViewItem*>(r)) item->SetIndex(index);
        }
        sortingList.clear();
    }

    // Handlers run last, so they see the new count and the final order.
    if (!viewChanged.Empty()) viewChanged.Invoke();
}

} // namespace Corvane::DataBinding
