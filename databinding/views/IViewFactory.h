#pragma once
// IViewFactory: makes and takes back the item views of a collection binding.
#include "engine/Ref.h"

namespace Engine {
class GameObject;
}

namespace Corvane::DataBinding {

class IViewFactory {
public:
    virtual ~IViewFactory() = default;
    // A new or reused item view, placed where it belongs; empty when the factory has none to give.
    virtual Engine::Ref<Engine::GameObject> CreateViewItem() = 0;
    virtual void ReleaseViewItem(const Engine::Ref<Engine::GameObject>& view) = 0;
};

} // namespace Corvane::DataBinding
