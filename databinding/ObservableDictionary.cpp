/*
 * Registers the element-type-free dictionary base for reflection; Count is a virtual call, so it
 * reads the concrete dictionary's own number of entries.
 */
#include "databinding/ObservableDictionary.h"

#include "engine/reflection/Type.h"

ZANDREL_REFLECT(Corvane::DataBinding::ObservableDictionaryBase)
{
    prop("Count", [](const Corvane::DataBinding::ObservableDictionaryBase& d) { return d.Count(); });
    implements<Corvane::DataBinding::IEnumerable>();
    implements<Corvane::DataBinding::INotifyCollectionChanged>();
    implements<Corvane::DataBinding::INotifyPropertyChanged>();
}
