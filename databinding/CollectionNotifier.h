#pragma once
// CollectionNotifier: the part the observable collections share: the IsNotifying switch and the
// handler lists for collection and property changes. A copy starts with no handlers.
#include "databinding/HandlerList.h"
#include "databinding/INotifyCollectionChanged.h"
#include "databinding/INotifyPropertyChanged.h"
#include "databinding/NotifyCollectionChangedEventArgs.h"

namespace Corvane::DataBinding {

class CollectionNotifier : public INotifyCollectionChanged, public INotifyPropertyChanged {
public:
    bool IsNotifying() const { return isNotifying; }
    void SetIsNotifying(bool value) { isNotifying = value; }

    void AddCollectionChanged(const CollectionChangedHandler& h) override { collectionChanged.Add(h); }
    void RemoveCollectionChanged(const CollectionChangedHandler& h) override { collectionChanged.Remove(h); }
    void AddPropertyChanged(const PropertyChangedHandler& h) override { propertyChanged.Add(h); }
    void RemovePropertyChanged(const PropertyChangedHandler& h) override { propertyChanged.Remove(h); }

protected:
    CollectionNotifier() = default;
    CollectionNotifier(const CollectionNotifier&) = default;
    CollectionNotifier& operator=(const CollectionNotifier&) = default;

    bool isNotifying = true;
    HandlerList<INotifyCollectionChanged*, const NotifyCollectionChangedEventArgs&> collectionChanged;
    HandlerList<INotifyPropertyChanged*, PropertyName> propertyChanged;
};

} // namespace Corvane::DataBinding
