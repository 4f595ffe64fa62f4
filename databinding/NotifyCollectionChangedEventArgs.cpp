/*
 * Builds the description of one collection change. Each constructor accepts only the actions that
 * fit its arguments and throws std::invalid_argument for the others, so no object exists with a
 * mismatched action. Added items go to the new side and removed ones to the old side, each with
 * its starting index, and a replacement fills both.
 */
#include "databinding/NotifyCollectionChangedEventArgs.h"

#include <stdexcept>
#include <string>

namespace Corvane::DataBinding {
namespace {
[[noreturn]] void Unhandled(NotifyCollectionChangedAction action)
{
    throw std::invalid_argument("Unhandled action " + Engine::EnumToString(action));
}
// Wraps a single item in a one-element list, so handlers read single and multiple changes the same
// way.
std::shared_ptr<const ItemList> One(Engine::Value item)
{
    return std::make_shared<const ItemList>(ItemList{std::move(item)});
}
} // namespace

NotifyCollectionChangedEventArgs::NotifyCollectionChangedEventArgs(NotifyCollectionChangedAction a) : action(a)
{
    // Reset carries no items or index, so it is the one action that makes sense without further
    // arguments.
    if (a != NotifyCollectionChangedAction::Reset) throw std::invalid_argument("Only support Reset");
}

NotifyCollectionChangedEventArgs::NotifyCollectionChangedEventArgs(NotifyCollectionChangedAction a,
                                                                   Engine::Value changedItem, int32_t index)
    : action(a)
{
    switch (a) {
    case NotifyCollectionChangedAction::Add:
        newItems = One(std::move(changedItem));
        newStartingIndex = index;
        break;
    case NotifyCollectionChangedAction::Remove:
        oldItems = One(std::move(changedItem));
        oldStartingIndex = index;
        break;
    // Replace needs two items and Reset none, so neither fits this single-item form; Move is
    // accepted only with an item list.
    default:
        Unhandled(a);
    }
}

NotifyCollectionChangedEventArgs::NotifyCollectionChangedEventArgs(NotifyCollectionChangedAction a,
                                                                   std::shared_ptr<const ItemList> changedItems,
                                                                   int32_t startingIndex)
    : action(a)
{
    switch (a) {
    case NotifyCollectionChangedAction::Add:
    // Move shares the Add path: the items and the index given are stored on the new side, and the
    // old side is not assigned here.
    case NotifyCollectionChangedAction::Move:
        newItems = std::move(changedItems);
        newStartingIndex = startingIndex;
        break;
    case NotifyCollectionChangedAction::Remove:
        oldItems = std::move(changedItems);
        oldStartingIndex = startingIndex;
        break;
    default:
        Unhandled(a);
    }
}

NotifyCollectionChangedEventArgs::NotifyCollectionChangedEventArgs(NotifyCollectionChangedAction a,
                                                                   Engine::Value newItem, Engine::Value oldItem,
                                                                   int32_t index)
    : action(a)
{
    if (a != NotifyCollectionChangedAction::Replace) throw std::invalid_argument("Only support Replace action");
    newItems = One(std::move(newItem));
    oldItems = One(std::move(oldItem));
    // A replacement happens in place, so both sides share one index: replacing the item at 2 sets
    // both to 2.
    newStartingIndex = oldStartingIndex = index;
}

} // namespace Corvane::DataBinding
