#pragma once
// INotifyCollectionChanged: a collection that announces its changes (see
// NotifyCollectionChangedEventArgs). Handlers are compared as in INotifyPropertyChanged.
#include "databinding/Handler.h"
#include "engine/reflection/IReflectable.h"

namespace Corvane::DataBinding {

class INotifyCollectionChanged;
class NotifyCollectionChangedEventArgs;

using CollectionChangedHandler = Handler<INotifyCollectionChanged*, const NotifyCollectionChangedEventArgs&>;

class INotifyCollectionChanged {
public:
    ZANDREL_TYPE(INotifyCollectionChanged)
    virtual ~INotifyCollectionChanged() = default;
    virtual void AddCollectionChanged(const CollectionChangedHandler& handler) = 0;
    virtual void RemoveCollectionChanged(const CollectionChangedHandler& handler) = 0;
};

} // namespace Corvane::DataBinding
