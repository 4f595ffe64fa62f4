#pragma once
// HandlerList<Args...>: an ordered list of comparable handlers with safe notification.
//
// Invoke calls the handlers in the order they were added, each at most once per notification:
//   - a handler added during a notification runs in that same notification, after the others;
//   - a handler removed during a notification (by itself or by another one) is not called from
//     then on, and removing never makes a later handler miss the notification.
// Notifications may nest. Duplicates are allowed; Remove takes out the first equal handler.
// Copying a list gives an empty one: handlers belong to the object they subscribed to.
#include "databinding/Handler.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Corvane::DataBinding {

template <class... Args> class HandlerList {
public:
    using HandlerType = Handler<Args...>;

    HandlerList() = default;
    HandlerList(const HandlerList&) {}
    HandlerList& operator=(const HandlerList&) { return *this; }

    void Add(const HandlerType& handler)
    {
        if (!handler) return;
        entries_.push_back(Entry{nextSequence_++, handler});
    }
    void Remove(const HandlerType& handler)
    {
        if (!handler) return;
        auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.handler == handler; });
        if (it != entries_.end()) entries_.erase(it);
    }
    void Invoke(Args... args) const
    {
        // Walk by sequence number rather than by index, so that removals while a handler runs
        // shift nothing still to come, and handlers appended meanwhile are reached as well.
        uint64_t done = 0;
        for (;;) {
            auto it = std::upper_bound(entries_.begin(), entries_.end(), done,
                                       [](uint64_t seq, const Entry& e) { return seq < e.sequence; });
            if (it == entries_.end()) return;
            done = it->sequence;
            const HandlerType handler = it->handler; // the list may change during the call
            handler(args...);
        }
    }
    void Clear() { entries_.clear(); }
    size_t Count() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }

private:
    struct Entry {
        uint64_t sequence; // order of adding, strictly increasing along the list
        HandlerType handler;
    };
    std::vector<Entry> entries_;
    uint64_t nextSequence_ = 1;
};

} // namespace Corvane::DataBinding
