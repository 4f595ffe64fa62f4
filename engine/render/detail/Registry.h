/*
 * Keeps components in the order they were added, without duplicates; entries whose Ref no longer
 * resolves are dropped on each Add, Remove and Live.
 */
#pragma once
// Engine side: the enabled cameras and trails, in enabling order.
#include "engine/Ref.h"

#include <algorithm>
#include <vector>

namespace Engine {
class Camera;
class TrailRenderer;
} // namespace Engine

namespace Engine::detail {

template <class T> class RefList {
public:
    void Add(T* item)
    {
        Compact();
        for (auto& r : items_)
            if (r.Get() == item) return;
        items_.emplace_back(item);
    }
    void Remove(T* item)
    {
        items_.erase(
            std::remove_if(items_.begin(), items_.end(), [&](const Ref<T>& r) { return !r || r.Get() == item; }),
            items_.end());
    }
    // Returns a copy, so a caller can loop over it while callbacks add or remove items. An entry
    // can die during such a loop, so callers test each Ref again.
    std::vector<Ref<T>> Live()
    {
        Compact();
        return items_;
    }
    void Clear() { items_.clear(); }

private:
    void Compact()
    {
        items_.erase(std::remove_if(items_.begin(), items_.end(), [](const Ref<T>& r) { return !r; }), items_.end());
    }
    std::vector<Ref<T>> items_;
};

struct RenderRegistries {
    RefList<Camera> cameras;
    RefList<TrailRenderer> trails;
};
RenderRegistries& RenderRegistry();

} // namespace Engine::detail
