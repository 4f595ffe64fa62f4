/*
 * Works out which entries of a single row or column fall inside the viewport and lays them out.
 * GetDynamicList turns the content's scroll position into an index range, the binding makes views
 * for that range, and RefreshView sizes the content and places the views it finds in the binding's
 * dictionary. Both methods rely on the same slot arithmetic over itemSize and viewType, so a
 * change in one has to be matched in the other.
 */
#include "databinding/views/ListDynamicBinder.h"

#include <algorithm>
#include <cmath>

#include "databinding/views/ListDynamicBinding.h"
#include "engine/GameObject.h"
#include "engine/reflection/Type.h"
#include "engine/ui/RectTransform.h"

ZANDREL_REFLECT(Corvane::DataBinding::ListDynamicBinder, Corvane::DataBinding::ListDynamicBinderBase)
{
    setting("itemSize", &Corvane::DataBinding::ListDynamicBinder::itemSize);
    setting("paddingEnd", &Corvane::DataBinding::ListDynamicBinder::paddingEnd);
    setting("viewType", &Corvane::DataBinding::ListDynamicBinder::viewType);
}

namespace Corvane::DataBinding {

ListDynamicBinder::ListDynamicBinder(const ListDynamicBinder& other)
    : Engine::Cloneable<ListDynamicBinder, ListDynamicBinderBase>(other), itemSize(other.itemSize),
      paddingEnd(other.paddingEnd), viewType(other.viewType)
{
}

const std::vector<int32_t>& ListDynamicBinder::GetDynamicList()
{
    indexList.clear();
    if (Count() == 0 || !content) return indexList;
    const Engine::Rect view = ViewportRect();
    const Engine::Vector2 at = content->anchoredPosition();
    float offset = 0.0f, extent = 0.0f;
    if (viewType == ScrollViewType::Vertical) {
        offset = std::fabs(at.y);
        extent = view.height;
    } else {
        // Content pulled right of its start (x above 0) counts as offset 0.
        offset = std::fabs(std::min(at.x, 0.0f));
        extent = view.width;
    }
    // With itemSize 100, offset 250 and extent 400 this asks for 2 to 6 (2.5 and 6.5 truncated),
    // so entries cut by either edge are included.
    AddRange(Truncate(offset / itemSize), Truncate((offset + extent) / itemSize));
    return indexList;
}

void ListDynamicBinder::RefreshView()
{
    if (!content) return;
    const Engine::Rect view = ViewportRect();
    const float total = itemSize * static_cast<float>(Count());
    const bool vertical = viewType == ScrollViewType::Vertical;
    const float extent = vertical ? view.height : view.width;
    const float size = std::max(total - extent, extent) + paddingEnd;
    SetSizeDelta(*content, vertical ? Engine::Vector2(0.0f, size) : Engine::Vector2(size, 0.0f));

    // Read after the size delta is written, because the entries take their cross size from the
    // resulting rect.
    const Engine::Rect rect = content->rect();
    if (!binding) return;
    for (const auto& [index, item] : binding->BindingDictionary()) {
        if (!item.view) continue;
        auto* entry = dynamic_cast<Engine::RectTransform*>(&item.view->transform());
        if (entry) {
            const auto i = static_cast<float>(index);
            if (vertical) {
                // The middle of the slot: index 3 with itemSize 100 gives y = -50 - 300 = -350.
                SetAnchoredPosition(*entry, Engine::Vector2(rect.width * 0.5f, -0.5f * itemSize - itemSize * i));
                SetSizeDelta(*entry, Engine::Vector2(rect.width, itemSize));
            } else {
                SetAnchoredPosition(*entry, Engine::Vector2(itemSize * i + 0.5f * itemSize, rect.height * 0.5f));
                SetSizeDelta(*entry, Engine::Vector2(itemSize, rect.height));
            }
        }
        SetEntryName(*item.view, index);
    }
}

} // namespace Corvane::DataBinding
