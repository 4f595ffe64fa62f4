/*
 * Registers the property-change interface with reflection, listing no properties.
 */
#include "databinding/INotifyPropertyChanged.h"

#include "engine/reflection/Type.h"

ZANDREL_REFLECT_INTERFACE(Corvane::DataBinding::INotifyPropertyChanged) {}
