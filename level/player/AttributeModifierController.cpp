/*
 * Stores a car's attribute values by key and runs the hooks registered with it. The map and the
 * two hook lists come into being on their first write; before that, reads answer 0 and walks do
 * nothing. RefreshData runs the modifiers and then the refresh items over the same map, and
 * InitRefreshItemData builds on it.
 */
#include "level/player/AttributeModifierController.h"

#include <algorithm>

#include "engine/reflection/Type.h"

ZANDREL_REFLECT(Corvane::Zandrel::AttributeModifierController, Engine::MonoBehaviour) {}

namespace Corvane::Zandrel {

namespace {
// Equality is that of the pointers, so two separate hooks of the same kind are both kept. A null
// item is dropped here, which lets Walk dereference the elements unchecked.
template <class T> void AddOnce(std::optional<std::vector<std::shared_ptr<T>>>& list, const std::shared_ptr<T>& item)
{
    if (!item) return;
    if (!list) list.emplace();
    if (std::find(list->begin(), list->end(), item) == list->end()) list->push_back(item);
}

// By index against the current size: what a call appends is visited too. Each element is held
// while it runs, so a call that removes it does not free it under itself.
template <class T, class F> void Walk(const std::optional<std::vector<std::shared_ptr<T>>>& list, F&& call)
{
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
        const std::shared_ptr<T> item = (*list)[i];
        call(*item);
    }
}
} // namespace

AttributeModifierController::AttributeDictionary& AttributeModifierController::Dictionary()
{
    if (!attributes) attributes.emplace();
    return *attributes;
}

void AttributeModifierController::AddModifier(const std::shared_ptr<IAttributeModifier>& modifier)
{
    AddOnce(modifiers, modifier);
}

void AttributeModifierController::RemoveModifier(const std::shared_ptr<IAttributeModifier>& modifier)
{
    if (!modifiers) return;
    const auto it = std::find(modifiers->begin(), modifiers->end(), modifier);
    if (it != modifiers->end()) modifiers->erase(it);
}

float AttributeModifierController::GetAttributeValue(std::string_view key) const
{
    if (!attributes) return 0.0f;
    const auto it = attributes->find(key);
    return it == attributes->end() ? 0.0f : it->second;
}

void AttributeModifierController::SetAttributeValue(std::string_view key, float value)
{
    AttributeDictionary& dic = Dictionary();
    // The map's transparent comparator lets the lookup use the string_view directly; a std::string
    // is built just for a new key.
    const auto it = dic.find(key);
    if (it == dic.end())
        dic.emplace(std::string(key), value);
    else
        it->second = value;
}

void AttributeModifierController::AddAttributeValue(std::string_view key, float value)
{
    AttributeDictionary& dic = Dictionary();
    const auto it = dic.find(key);
    if (it == dic.end())
        dic.emplace(std::string(key), value);
    else
        it->second += value;
}

void AttributeModifierController::RefreshData()
{
    // Modifiers go first so that the refresh items see the values they leave behind. Nothing is
    // cleared beforehand: a modifier that adds 10 to a new key leaves 10 after one refresh and 20
    // after two, unless ClearAttributeValue ran in between.
    Walk(modifiers, [this](IAttributeModifier& modifier) { modifier.Modify(*this); });
    Walk(refreshItems, [this](INeedRefreshedAttribute& item) { item.RefreshAttributeData(*this); });
}

void AttributeModifierController::AddRefreshItem(const std::shared_ptr<INeedRefreshedAttribute>& item)
{
    AddOnce(refreshItems, item);
}

void AttributeModifierController::InitRefreshItemData()
{
    RefreshData();
    Walk(refreshItems, [this](INeedRefreshedAttribute& item) { item.InitAttributeData(*this); });
}

void AttributeModifierController::ClearAttributeValue()
{
    // The emptied map stays in place, so attributeDic() then shows an empty map and not null.
    if (attributes) attributes->clear();
}

} // namespace Corvane::Zandrel
