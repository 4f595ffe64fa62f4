#pragma once
// What the three client mirrors share: the collection handlers they put on the observable
// dictionaries of their mirrored messages, kept so that clearing a mirror takes every one off, and the
// unboxing of the (key, entry) pairs a dictionary change carries.
#include <functional>
#include <utility>
#include <vector>

#include "databinding/INotifyCollectionChanged.h"
#include "databinding/NotifyCollectionChangedEventArgs.h"

namespace Corvane::Zandrel {

class MirrorCollectionHandlers {
public:
    MirrorCollectionHandlers() = default;
    MirrorCollectionHandlers(const MirrorCollectionHandlers&) = delete;
    MirrorCollectionHandlers& operator=(const MirrorCollectionHandlers&) = delete;
    ~MirrorCollectionHandlers() { Clear(); }

    // Calls onAdd(key, entry) for each pair an Add brings and onRemove(key, entry) for each pair a
    // Remove takes out, in the order of the change; Replace, Move and Reset are ignored. Either may be
    // null.
    template <class Dictionary, class OnAdd, class OnRemove>
    void Watch(Dictionary& dictionary, OnAdd onAdd, OnRemove onRemove)
    {
        using Pair = typename Dictionary::Pair;
        DataBinding::CollectionChangedHandler handler(
            [onAdd = std::move(onAdd), onRemove = std::move(onRemove)](
                DataBinding::INotifyCollectionChanged*, const DataBinding::NotifyCollectionChangedEventArgs& e) {
                const bool add = e.Action() == DataBinding::NotifyCollectionChangedAction::Add;
                const bool remove = e.Action() == DataBinding::NotifyCollectionChangedAction::Remove;
                const DataBinding::ItemList* items = add ? e.NewItems() : remove ? e.OldItems() : nullptr;
                if (!items) return;
                for (const auto& item : *items) {
                    auto pair = item.template To<Pair>();
                    if (!pair) continue;
                    if constexpr (!std::is_same_v<OnAdd, std::nullptr_t>) {
                        if (add) onAdd(pair->first, pair->second);
                    }
                    if constexpr (!std::is_same_v<OnRemove, std::nullptr_t>) {
                        if (remove) onRemove(pair->first, pair->second);
                    }
                }
            });
        dictionary.AddCollectionChanged(handler);
        entries.emplace_back(&dictionary, std::move(handler));
    }

    void Clear()
    {
        for (auto& [notifier, handler] : entries) notifier->RemoveCollectionChanged(handler);
        entries.clear();
    }

private:
    std::vector<std::pair<DataBinding::INotifyCollectionChanged*, DataBinding::CollectionChangedHandler>> entries;
};

} // namespace Corvane::Zandrel
