#pragma once
// BindingEvent: the ordered property-changed handler list of one source.
//
// Invoke calls the handlers in the order they were added, each at most once per notification:
//   - a handler added during a notification runs in that same notification, after the others;
//   - a handler removed during a notification (by itself or by another one) is not called from
//     then on, and removing never makes a later handler miss the notification.
// Notifications may nest (a handler may make the source notify again).
// Copying a source does not copy its handlers: a copy starts with an empty list, and assigning
// one source to another keeps the target's own handlers.
#include "databinding/HandlerList.h"
#include "databinding/INotifyPropertyChanged.h"

namespace Corvane::DataBinding {

class BindingEvent {
public:
    // A null handler is ignored; the same handler may be added more than once.
    void Add(const PropertyChangedHandler& handler) { actionList.Add(handler); }
    // Removes the first equal handler; nothing when none is.
    void Remove(const PropertyChangedHandler& handler) { actionList.Remove(handler); }
    void Invoke(INotifyPropertyChanged* sender, PropertyName propertyName) const
    {
        actionList.Invoke(sender, propertyName);
    }
    void Clear() { actionList.Clear(); }
    size_t Count() const { return actionList.Count(); }
    bool Empty() const { return actionList.Empty(); }

private:
    HandlerList<INotifyPropertyChanged*, PropertyName> actionList;
};

} // namespace Corvane::DataBinding
