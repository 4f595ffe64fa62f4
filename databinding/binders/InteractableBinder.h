#pragma once
// InteractableBinder: the bool at `path` sets the interactable state of every widget in `targets`,
// in array order. It needs no widget of its own.
#include <string>
#include <vector>

#include "databinding/binders/BinderBase.h"
#include "engine/ui/Selectable.h"

namespace Corvane::DataBinding {

class InteractableBinder : public Engine::Cloneable<InteractableBinder, BinderBase> {
public:
    ZANDREL_OBJECT(InteractableBinder)
    std::string path;
    std::vector<Engine::Ref<Engine::Selectable>> targets;

    void SetInteractable(bool value);

protected:
    void CreateBindings() override;
};

} // namespace Corvane::DataBinding
