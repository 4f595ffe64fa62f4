#pragma once
// BindableComponent: the base of scene components that announce their property changes (the view
// models of screens and a few managers). Make a concrete one copyable for Instantiate with
// Engine::Cloneable<MyViewModel, Corvane::DataBinding::BindableComponent>; the copy starts
// without handlers.
#include "databinding/BindableBase.h"
#include "engine/MonoBehaviour.h"

namespace Corvane::DataBinding {

class BindableComponent : public Engine::MonoBehaviour, public BindableBase {
public:
    ZANDREL_OBJECT(BindableComponent)

    void PubNotifyPropertyChanged(PropertyName propertyName) { NotifyPropertyChanged(propertyName); }
    void PubNotifyAllPropertiesChanged() { NotifyAllPropertiesChanged(); }

protected:
    BindableComponent() = default;
    BindableComponent(const BindableComponent& other) : Engine::MonoBehaviour(other), BindableBase(other) {}
};

} // namespace Corvane::DataBinding
