#include "databinding/BindableComponent.h"

#include "engine/reflection/Type.h"

ZANDREL_REFLECT(Corvane::DataBinding::BindableComponent)
{
    implements<Corvane::DataBinding::INotifyPropertyChanged>();
}
