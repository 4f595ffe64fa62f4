#pragma once
// ListDynamicBinderBase: what the dynamic list binders share: the scroll view, the binding and the
// entry views. Derived binders say which indexes are visible and where the entries go.
//   Awake      the ScrollRect on the same object ("Require ScrollRect Component" when none; the
//              binder then does nothing) and its content.
//   Start      one frame later: the ListDynamicBinding of `path` goes to the nearest data context,
//              the template's pool is looked up (usePool) and scrolling marks the binder dirty.
//   LateUpdate a dirty binder updates its entries and layout once (several scrolls in one frame
//              count once).
//   Views      from the pool, else the oldest cached view, else a new copy of the template; always
//              active, under the content keeping their local placement. Released views go to the
//              pool, else to the cache (deactivated, named "<template> (cached)"), which is
//              destroyed with the binder.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "databinding/views/IDynamicViewFactory.h"
#include "engine/Event.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace Engine {
class RectTransform;
class ScrollRect;
} // namespace Engine

namespace Corvane::DataBinding {

class IDataContext;
class ListDynamicBinding;
class ViewPool;

class ListDynamicBinderBase : public Engine::MonoBehaviour, public IDynamicViewFactory {
public:
    ZANDREL_OBJECT(ListDynamicBinderBase)
    ListDynamicBinderBase() = default;
    ListDynamicBinderBase(const ListDynamicBinderBase& other);

    virtual void CreateBinding();
    Engine::Ref<Engine::GameObject> CreateViewItem() override;
    void ReleaseViewItem(const Engine::Ref<Engine::GameObject>& view) override;
    void UpdateView();
    void OnScrollRectChanged(Engine::Vector2 position);
    const std::shared_ptr<ListDynamicBinding>& Binding() const { return binding; }
    int32_t CachedViewCount() const { return static_cast<int32_t>(cachedViewQueue.size()); }

    // Settings.
    std::string path;
    Engine::Ref<Engine::GameObject> itemTemplate;
    bool usePool = false;

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // The binding, the pool and the scroll listener.
    void Initialize();
    // Takes the bindings back from the data context (on destroy).
    virtual void RemoveBindings();
    // The viewport's rectangle (local to the viewport).
    Engine::Rect ViewportRect() const;
    // Writes a size delta, anchored position or name only when it differs.
    static void SetSizeDelta(Engine::RectTransform& rect, Engine::Vector2 value);
    static void SetAnchoredPosition(Engine::RectTransform& rect, Engine::Vector2 value);
    void SetEntryName(Engine::GameObject& view, int32_t index) const;
    // A position over an entry size, truncated toward zero; never below 0 or out of range (also
    // for an entry size of 0 or a position that is not a number).
    static int32_t Truncate(float value);
    // indexList = first..last, each kept in 0..Count() - 1; empty when the list is.
    void AddRange(int32_t first, int32_t last);
    int32_t Count() const;

    std::shared_ptr<ListDynamicBinding> binding;
    Engine::Ref<IDataContext> dataContext;
    Engine::Ref<ViewPool> viewPool;
    Engine::Ref<Engine::ScrollRect> scrollRect;
    Engine::Ref<Engine::RectTransform> content;
    std::vector<int32_t> indexList;
    std::deque<Engine::Ref<Engine::GameObject>> cachedViewQueue;
    bool dirtyFlag = false;

private:
    Engine::Routine CreateBindingNextFrame();

    Engine::Subscription scrollSubscription;
};

} // namespace Corvane::DataBinding
