#include "databinding/BindingEvent.h"

#include <algorithm>

namespace Corvane::DataBinding {

void BindingEvent::Add(const PropertyChangedHandler& handler)
{
    if (!handler) return;
    actionList.push_back(Entry{nextSequence++, handler});
}

void BindingEvent::Remove(const PropertyChangedHandler& handler)
{
    if (!handler) return;
    auto it = std::find_if(actionList.begin(), actionList.end(), [&](const Entry& e) { return e.handler == handler; });
    if (it != actionList.end()) actionList.erase(it);
}

void BindingEvent::Invoke(INotifyPropertyChanged* sender, PropertyName propertyName)
{
    // Walk by sequence number rather than by index, so that removals while a handler runs shift
    // nothing that is still to come, and handlers appended meanwhile are reached as well.
    uint64_t done = 0;
    for (;;) {
        auto it = std::upper_bound(actionList.begin(), actionList.end(), done,
                                   [](uint64_t seq, const Entry& e) { return seq < e.sequence; });
        if (it == actionList.end()) return;
        done = it->sequence;
        const PropertyChangedHandler handler = it->handler; // the list may change during the call
        handler(sender, propertyName);
    }
}

} // namespace Corvane::DataBinding
