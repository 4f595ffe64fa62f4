#pragma once
// ListDynamicBinder: a virtualised single row or column of equal entries (itemSize along the
// scroll axis) inside the ScrollRect on its object. Only the visible indexes have views.
//   visible   first = offset / itemSize, last = (offset + viewport extent) / itemSize, both
//             truncated and kept in 0..Count - 1; offset = |content y| (Vertical) or
//             |min(content x, 0)| (Horizontal).
//   content   size delta along the axis: max(itemSize * Count - extent, extent) + paddingEnd.
//   entries   Vertical: at (w / 2, -itemSize / 2 - itemSize * i), size (w, itemSize);
//             Horizontal: at (itemSize * i + itemSize / 2, h / 2), size (itemSize, h), with the
//             content's width w and height h; named "<template> <i>".
#include "databinding/views/ListDynamicBinderBase.h"
#include "engine/reflection/Enum.h"

namespace Corvane::DataBinding {

class ListDynamicBinder : public Engine::Cloneable<ListDynamicBinder, ListDynamicBinderBase> {
public:
    ZANDREL_OBJECT(ListDynamicBinder)
    ZANDREL_NESTED_ENUM(ScrollViewType, int32_t, (Horizontal, 0)(Vertical, 1))

    ListDynamicBinder() = default;
    ListDynamicBinder(const ListDynamicBinder& other);

    const std::vector<int32_t>& GetDynamicList() override;
    void RefreshView() override;

    // Settings.
    float itemSize = 0.0f;
    float paddingEnd = 0.0f;
    ScrollViewType viewType = ScrollViewType::Horizontal;
};

} // namespace Corvane::DataBinding
