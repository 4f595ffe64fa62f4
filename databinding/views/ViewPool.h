#pragma once
// ViewPool: keeps inactive copies of one item template for reuse.
//   Awake           preloadCount copies are made, deactivated and kept under the pool.
//   GetViewItem     the oldest free copy, activated (still under the pool: the caller reparents
//                   it); a new copy of the template, with the template's own active state, when
//                   none is free.
//   ReleaseViewItem the view is kept (deactivated, moved under the pool) while fewer than
//                   poolCapacity are free; otherwise it is destroyed.
#include <cstdint>
#include <deque>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace Corvane::DataBinding {

class ViewPool : public Engine::Cloneable<ViewPool, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(ViewPool)
    ViewPool() = default;
    ViewPool(const ViewPool& other);

    Engine::Ref<Engine::GameObject> GetViewItem();
    void ReleaseViewItem(const Engine::Ref<Engine::GameObject>& view);
    // Names a view "<template>(Cached)".
    void ResetName(Engine::GameObject& view) const;
    int32_t FreeCount() const { return static_cast<int32_t>(freeObjects.size()); }

    // Settings.
    Engine::Ref<Engine::GameObject> itemTemplate;
    int32_t preloadCount = 0;
    int32_t poolCapacity = 0;

protected:
    void Awake() override;

private:
    std::deque<Engine::Ref<Engine::GameObject>> freeObjects;
};

} // namespace Corvane::DataBinding
