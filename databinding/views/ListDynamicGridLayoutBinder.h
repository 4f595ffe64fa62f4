#pragma once
// ListDynamicGridLayoutBinder: a virtualised grid of itemWidth x itemHeight cells inside the
// ScrollRect on its object, flexibleCount cells per row (vertical) or per column (horizontal).
//   VerticalU2D    rows of f cells left to right, rows going down: cell i at
//                  (itemWidth * (i % f + 0.5), -itemHeight * (i / f + 0.5)); visible rows from
//                  |content y| / itemHeight to (|content y| + viewport height) / itemHeight + 1;
//                  content size delta (0, itemHeight * ceil(Count / f) + padding).
//   HorizontalL2R  columns of f cells top to bottom, columns going right, the same across.
//   HorizontalR2L, VerticalD2U  no layout: index 0 alone, content size (0, 0), views at (0, 0).
// Cell sizes are the template's own; views are named "<template> <i>". A flexibleCount below 1
// counts as 1.
#include "databinding/views/ListDynamicBinderBase.h"
#include "engine/reflection/Enum.h"

namespace Corvane::DataBinding {

class ListDynamicGridLayoutBinder : public Engine::Cloneable<ListDynamicGridLayoutBinder, ListDynamicBinderBase> {
public:
    ZANDREL_OBJECT(ListDynamicGridLayoutBinder)
    ZANDREL_NESTED_ENUM(ScrollViewType, int32_t, (HorizontalL2R, 0)(HorizontalR2L, 1)(VerticalU2D, 2)(VerticalD2U, 3))

    ListDynamicGridLayoutBinder() = default;
    ListDynamicGridLayoutBinder(const ListDynamicGridLayoutBinder& other);

    const std::vector<int32_t>& GetDynamicList() override;
    void RefreshView() override;

    // Settings.
    float padding = 0.0f;
    float itemWidth = 0.0f;
    float itemHeight = 0.0f;
    ScrollViewType viewType = ScrollViewType::HorizontalL2R;
    int32_t flexibleCount = 1;

private:
    int32_t Flexible() const { return flexibleCount < 1 ? 1 : flexibleCount; }
};

} // namespace Corvane::DataBinding
