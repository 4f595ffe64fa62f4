#pragma once
// One change of an observable collection. Items are boxed values (engine/reflection/Value.h):
// the elements themselves for lists, (key, value) pairs (std::pair<K, V>) for dictionaries.
//
// Besides the action and the item lists, a change carries the position it happened at when the
// collection knows it (NewStartingIndex for Add/Replace/Move, OldStartingIndex for Remove/Replace),
// -1 otherwise; views that ignore positions can keep appending.
#include "engine/reflection/Enum.h"
#include "engine/reflection/Value.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Corvane::DataBinding {

ZANDREL_ENUM(NotifyCollectionChangedAction, int32_t, (Add, 0)(Remove, 1)(Replace, 2)(Move, 3)(Reset, 4))

using ItemList = std::vector<Engine::Value>;

class NotifyCollectionChangedEventArgs {
public:
    // Reset only; any other action throws std::invalid_argument("Only support Reset").
    explicit NotifyCollectionChangedEventArgs(NotifyCollectionChangedAction action);
    // One item: NewItems for Add, OldItems for Remove; other actions throw
    // std::invalid_argument("Unhandled action " + name).
    NotifyCollectionChangedEventArgs(NotifyCollectionChangedAction action, Engine::Value changedItem,
                                     int32_t index = -1);
    // A list of items (kept as given): NewItems for Add and Move, OldItems for Remove; other
    // actions throw "Unhandled action " + name.
    NotifyCollectionChangedEventArgs(NotifyCollectionChangedAction action, std::shared_ptr<const ItemList> changedItems,
                                     int32_t startingIndex = -1);
    // Replace only (else std::invalid_argument("Only support Replace action")).
    NotifyCollectionChangedEventArgs(NotifyCollectionChangedAction action, Engine::Value newItem, Engine::Value oldItem,
                                     int32_t index = -1);

    NotifyCollectionChangedAction Action() const { return action; }
    // Null when the change has none.
    const ItemList* NewItems() const { return newItems.get(); }
    const ItemList* OldItems() const { return oldItems.get(); }
    int32_t NewStartingIndex() const { return newStartingIndex; }
    int32_t OldStartingIndex() const { return oldStartingIndex; }

private:
    NotifyCollectionChangedAction action;
    std::shared_ptr<const ItemList> newItems;
    std::shared_ptr<const ItemList> oldItems;
    int32_t newStartingIndex = -1;
    int32_t oldStartingIndex = -1;
};

} // namespace Corvane::DataBinding
