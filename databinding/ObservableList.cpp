/*
 * Registers the element-type-free list base for reflection; the virtual Count lets one
 * registration serve lists of different element types.
 */
#include "databinding/ObservableList.h"

#include "engine/reflection/Type.h"

ZANDREL_REFLECT(Corvane::DataBinding::ObservableListBase)
{
    prop("Count", [](const Corvane::DataBinding::ObservableListBase& l) { return l.Count(); });
    implements<Corvane::DataBinding::IList>();
    implements<Corvane::DataBinding::INotifyCollectionChanged>();
    implements<Corvane::DataBinding::INotifyPropertyChanged>();
}
