/*
 * Registers the collection-change interface with reflection, listing no properties.
 */
#include "databinding/INotifyCollectionChanged.h"

#include "engine/reflection/Type.h"

ZANDREL_REFLECT_INTERFACE(Corvane::DataBinding::INotifyCollectionChanged) {}
