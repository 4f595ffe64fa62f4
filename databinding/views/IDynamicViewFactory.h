#pragma once
// IDynamicViewFactory: the scroll-view side of a ListDynamicBinding: makes and takes back entry
// views, says which indexes are visible now (ascending), sizes the content and places the views.
#include <cstdint>
#include <vector>

#include "engine/Ref.h"

namespace Engine {
class GameObject;
}

namespace Corvane::DataBinding {

class IDynamicViewFactory {
public:
    virtual ~IDynamicViewFactory() = default;
    virtual Engine::Ref<Engine::GameObject> CreateViewItem() = 0;
    virtual void ReleaseViewItem(const Engine::Ref<Engine::GameObject>& view) = 0;
    // The same list object on every call may be returned (it is read before the next call).
    virtual const std::vector<int32_t>& GetDynamicList() = 0;
    virtual void RefreshView() = 0;
};

} // namespace Corvane::DataBinding
