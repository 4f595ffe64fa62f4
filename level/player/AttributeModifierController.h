#pragma once
// AttributeModifierController: the attribute store component of a car (IModifierController).
//
//   store.AddAttributeValue(AttributeType::HealthPoint, 200);   // values add up over all sources
//   store.SetAttributeValue(key, store.GetAttributeValue(key) + 1);   // a counter an effect raises
//   if (store.GetAttributeValue(AttributeType::DoubleDamageEffect) != 0) ...
//
// The dictionary and the two hook lists are created on their first write. A hook is held once;
// RefreshData walks each list by index against its current size, so a hook added during the walk is
// visited in the same walk. A copy (Instantiate) copies the values and shares the hooks. Main thread
// only; nothing is locked.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/MonoBehaviour.h"
#include "level/player/IModifierController.h"

namespace Corvane::Zandrel {

class AttributeModifierController : public Engine::Cloneable<AttributeModifierController, Engine::MonoBehaviour>,
                                    public IModifierController {
public:
    ZANDREL_OBJECT(AttributeModifierController)

    using AttributeDictionary = std::map<std::string, float, std::less<>>;

    void AddModifier(const std::shared_ptr<IAttributeModifier>& modifier) override;
    void RemoveModifier(const std::shared_ptr<IAttributeModifier>& modifier) override;
    // The stored value; 0 for a key that was never written.
    float GetAttributeValue(std::string_view key) const override;
    // Replaces the value, or adds the key with it.
    void SetAttributeValue(std::string_view key, float value) override;
    // Adds value to the stored value; a missing key is added with value.
    void AddAttributeValue(std::string_view key, float value) override;
    // Modify on every modifier, then RefreshAttributeData on every refresh item, in insertion order.
    void RefreshData() override;
    void AddRefreshItem(const std::shared_ptr<INeedRefreshedAttribute>& item) override;
    // RefreshData, then InitAttributeData on every refresh item in insertion order.
    void InitRefreshItemData() override;
    // Removes every key; the hooks stay.
    void ClearAttributeValue() override;

    // null until the first write.
    const std::optional<AttributeDictionary>& attributeDic() const { return attributes; }
    const std::optional<std::vector<std::shared_ptr<IAttributeModifier>>>& modifierList() const { return modifiers; }
    const std::optional<std::vector<std::shared_ptr<INeedRefreshedAttribute>>>& refreshItemList() const
    {
        return refreshItems;
    }

private:
    AttributeDictionary& Dictionary();

    std::optional<AttributeDictionary> attributes;
    std::optional<std::vector<std::shared_ptr<IAttributeModifier>>> modifiers;
    std::optional<std::vector<std::shared_ptr<INeedRefreshedAttribute>>> refreshItems;
};

} // namespace Corvane::Zandrel
