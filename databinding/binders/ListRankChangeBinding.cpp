/*
 * Keeps a rank item beside each bound list entry. OnItemBound creates the item and binds it in the
 * data context found on the entry's view, SetRankIndex pushes later changes through that binding,
 * and OnItemUnbound takes it out again. Item and binding hold each other, so dropping an item also
 * means resetting its binding.
 */
#include "databinding/binders/ListRankChangeBinding.h"

#include <algorithm>

#include "databinding/Binding.h"
#include "databinding/IDataContext.h"
#include "engine/GameObject.h"
#include "engine/reflection/Type.h"

ZANDREL_REFLECT(Corvane::DataBinding::ListRankChangeBinding::Item)
{
    prop("RankIndex", &Corvane::DataBinding::ListRankChangeBinding::Item::RankIndex,
         &Corvane::DataBinding::ListRankChangeBinding::Item::SetRankIndex);
}

namespace Corvane::DataBinding {

void ListRankChangeBinding::Item::SetRankIndex(int32_t value)
{
    // An unchanged rank stops here, so setting the same value again causes no further write to the
    // source.
    if (value == rankIndex) return;
    rankIndex = value;
    if (binding) binding->UpdateSource();
}

void ListRankChangeBinding::Item::CreatRankBind(IDataContext& context)
{
    RemoveRankBind(context);
    // shared_from_this needs an item already owned by a shared_ptr, which OnItemBound ensures with
    // make_shared.
    binding = std::make_shared<Binding>("ShowingRankingIndex", Engine::Value(shared_from_this()), "RankIndex");
    context.AddBinding(binding);
}

void ListRankChangeBinding::Item::RemoveRankBind(IDataContext& context)
{
    // Taken out whether bound or not: a reused view must not keep the binding of an old entry.
    if (!binding) return;
    const auto& list = context.BindingList();
    if (std::find(list.begin(), list.end(), binding) != list.end()) context.RemoveBinding(binding);
    binding.reset(); // it holds this item as its target
}

ListRankChangeBinding::ListRankChangeBinding(std::optional<std::string> path, IDynamicViewFactory* viewFactory)
    : ListDynamicBinding(std::move(path), viewFactory)
{
}

ListRankChangeBinding::~ListRankChangeBinding()
{
    // Breaks the cycle for items still bound at destruction; destroying the map alone would leave
    // them alive.
    for (auto& [index, item] : rankItems) item->binding.reset();
}

std::shared_ptr<ListRankChangeBinding::Item> ListRankChangeBinding::Find(int32_t index) const
{
    auto it = rankItems.find(index);
    return it == rankItems.end() ? nullptr : it->second;
}

void ListRankChangeBinding::OnItemBound(ListDynamicBinding::Item& entry)
{
    auto item = std::make_shared<Item>();
    item->view = entry.view;
    item->index = entry.index;
    if (entry.view)
        if (Engine::Ref<IDataContext> context = entry.view->GetComponent<IDataContext>()) item->CreatRankBind(*context);
    rankItems[entry.index] = item;
}

void ListRankChangeBinding::OnItemUnbound(ListDynamicBinding::Item& entry)
{
    auto it = rankItems.find(entry.index);
    if (it == rankItems.end()) return;
    // Keeps the item alive past the erase, until its binding is gone.
    std::shared_ptr<Item> item = it->second;
    rankItems.erase(it);
    if (entry.view)
        if (Engine::Ref<IDataContext> context = entry.view->GetComponent<IDataContext>()) {
            item->RemoveRankBind(*context);
            return;
        }
    // With no view or context there is no list to search, but the cycle must still be broken.
    item->binding.reset();
}

} // namespace Corvane::DataBinding
