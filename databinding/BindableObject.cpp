/*
 * Registers the model type in reflection with INotifyPropertyChanged as its interface.
 */
#include "databinding/BindableObject.h"

#include "engine/reflection/Type.h"

ZANDREL_REFLECT(Corvane::DataBinding::BindableObject)
{
    implements<Corvane::DataBinding::INotifyPropertyChanged>();
}
