#pragma once
// ComponentGetter: publishes the component set in `target` into the source property at `path`
// (OneWayToSource); unbinding sets that property back to null. No target: "target is null".
#include <string>

#include "databinding/binders/BinderBase.h"

namespace Corvane::DataBinding {

class ComponentGetter : public Engine::Cloneable<ComponentGetter, BinderBase> {
public:
    ZANDREL_OBJECT(ComponentGetter)
    ComponentGetter() = default;
    ComponentGetter(const ComponentGetter& other) : Cloneable(other), path(other.path), target(other.target) {}

    std::string path;
    Engine::Ref<Engine::Component> target;

    // The target as a weak object handle (null when unset or gone).
    Engine::Value Target() const;

protected:
    bool FindWidgets() override { return RequireTarget(static_cast<bool>(target)); }
    void CreateBindings() override;
};

} // namespace Corvane::DataBinding
