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
#include "databinding/INotifyPropertyChanged.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Corvane::DataBinding {

class BindingEvent {
public:
    BindingEvent() = default;
    BindingEvent(const BindingEvent&) {}
    BindingEvent& operator=(const BindingEvent&) { return *this; }

    void Add(const PropertyChangedHandler& handler);
    void Remove(const PropertyChangedHandler& handler);
    void Invoke(INotifyPropertyChanged* sender, PropertyName propertyName);

    // Drops every handler.
    void Clear() { actionList.clear(); }
    size_t Count() const { return actionList.size(); }
    bool Empty() const { return actionList.empty(); }

private:
    struct Entry {
        uint64_t sequence; // order of adding, strictly increasing along the list
        PropertyChangedHandler handler;
    };
    std::vector<Entry> actionList;
    uint64_t nextSequence = 1;
};

} // namespace Corvane::DataBinding
