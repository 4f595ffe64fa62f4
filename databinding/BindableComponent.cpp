/*
 * Registers the component type with Engine::Behaviour as base and INotifyPropertyChanged as
 * interface.
 */
#include "databinding/BindableComponent.h"

#include "engine/Component.h"
#include "engine/reflection/Type.h"

ZANDREL_REFLECT(Corvane::DataBinding::BindableComponent, Engine::Behaviour)
{
    implements<Corvane::DataBinding::INotifyPropertyChanged>();
}
