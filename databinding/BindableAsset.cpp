/*
 * Lists INotifyPropertyChanged as an interface of the asset type in reflection.
 */
#include "databinding/BindableAsset.h"

#include "engine/reflection/Type.h"

ZANDREL_REFLECT(Corvane::DataBinding::BindableAsset)
{
    implements<Corvane::DataBinding::INotifyPropertyChanged>();
}
