/*
 * Virtualises a grid by whole lines: rows when scrolling vertically, columns when scrolling
 * horizontally. GetDynamicList converts the scroll offset into a range of lines and then into
 * indexes, and RefreshView does the reverse, deriving line and place in the line from each index.
 * Both use Flexible() as the number of cells per line, which also keeps the divisions away from
 * zero. Cells are positioned but not resized, so itemWidth and itemHeight act as the grid's
 * spacing.
 */
#include "databinding/views/ListDynamicGridLayoutBinder.h"

#include <algorithm>
#include <cmath>

#include "databinding/views/ListDynamicBinding.h"
#include "engine/GameObject.h"
#include "engine/reflection/Type.h"
#include "engine/ui/RectTransform.h"

ZANDREL_REFLECT(Corvane::DataBinding::ListDynamicGridLayoutBinder, Corvane::DataBinding::ListDynamicBinderBase)
{
    setting("padding", &Corvane::DataBinding::ListDynamicGridLayoutBinder::padding);
    setting("itemWidth", &Corvane::DataBinding::ListDynamicGridLayoutBinder::itemWidth);
    setting("itemHeight", &Corvane::DataBinding::ListDynamicGridLayoutBinder::itemHeight);
    setting("viewType", &Corvane::DataBinding::ListDynamicGridLayoutBinder::viewType);
    setting("flexibleCount", &Corvane::DataBinding::ListDynamicGridLayoutBinder::flexibleCount);
}

namespace Corvane::DataBinding {

// Copies the settings alone; a new setting has to be added both here and in the reflection block
// above, or clones lose its value.
ListDynamicGridLayoutBinder::ListDynamicGridLayoutBinder(const ListDynamicGridLayoutBinder& other)
    : Engine::Cloneable<ListDynamicGridLayoutBinder, ListDynamicBinderBase>(other), padding(other.padding),
      itemWidth(other.itemWidth), itemHeight(other.itemHeight), viewType(other.viewType),
      flexibleCount(other.flexibleCount)
{
}

const std::vector<int32_t>& ListDynamicGridLayoutBinder::GetDynamicList()
{
    indexList.clear();
    if (Count() == 0 || !content) return indexList;
    const int32_t f = Flexible();
    const Engine::Rect view = ViewportRect();
    const Engine::Vector2 at = content->anchoredPosition();
    switch (viewType) {
    case ScrollViewType::VerticalU2D: {
        const float b = std::fabs(at.y);
        // The + 1 gives the line after the last visible one, and the - 1 steps back to the final
        // cell before it. With 3 cells per row, itemHeight 100, offset 250 and height 400, this is
        // 3 * 2 = 6 to 3 * 7 - 1 = 20, rows 2 to 6. AddRange cuts off what a partly filled last
        // row lacks.
        AddRange(f * Truncate(b / itemHeight), f * Truncate((b + view.height) / itemHeight + 1.0f) - 1);
        break;
    }
    case ScrollViewType::HorizontalL2R: {
        const float b = std::fabs(std::min(at.x, 0.0f));
        AddRange(f * Truncate(b / itemWidth), f * Truncate((b + view.width) / itemWidth + 1.0f) - 1);
        break;
    }
    default:
        AddRange(0, 0);
        break;
    }
    return indexList;
}

void ListDynamicGridLayoutBinder::RefreshView()
{
    if (!content) return;
    const int32_t f = Flexible();
    // Rounds up in integers: 10 elements at 3 per line give 12 / 3 = 4 lines, and an empty list
    // gives 0, leaving only the padding.
    const auto lines = static_cast<float>((Count() + f - 1) / f);
    switch (viewType) {
    case ScrollViewType::VerticalU2D:
        SetSizeDelta(*content, Engine::Vector2(0.0f, itemHeight * lines + padding));
        break;
    case ScrollViewType::HorizontalL2R:
        SetSizeDelta(*content, Engine::Vector2(itemWidth * lines + padding, 0.0f));
        break;
    default:
        SetSizeDelta(*content, Engine::Vector2(0.0f, 0.0f));
        break;
    }
    if (!binding) return;
    for (const auto& [index, item] : binding->BindingDictionary()) {
        if (!item.view) continue;
        if (auto* cell = dynamic_cast<Engine::RectTransform*>(&item.view->transform())) {
            // along is the place within a line and across is the line number. Index 7 with 3 per
            // line gives 1 and 2; for 80 x 100 cells that is (120, -250) vertically and (200,
            // -150) horizontally.
            const auto along = static_cast<float>(index % f), across = static_cast<float>(index / f);
            Engine::Vector2 position(0.0f, 0.0f);
            if (viewType == ScrollViewType::VerticalU2D)
                position = Engine::Vector2(itemWidth * (along + 0.5f), -itemHeight * (across + 0.5f));
            else if (viewType == ScrollViewType::HorizontalL2R)
                position = Engine::Vector2(itemWidth * (across + 0.5f), -itemHeight * (along + 0.5f));
            SetAnchoredPosition(*cell, position);
        }
        SetEntryName(*item.view, index);
    }
}

} // namespace Corvane::DataBinding
