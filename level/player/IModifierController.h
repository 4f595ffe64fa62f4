#pragma once
// The attribute store of a car and its two extension points.
//
// IModifierController maps attribute keys (AttributeType, or any other key a table names) to float
// values; a key that was never written reads 0. IAttributeModifier and INeedRefreshedAttribute are
// hooks the store calls on RefreshData and InitRefreshItemData; nothing in the game implements them
// yet. The store holds its hooks shared; it keeps no other reference to them.
#include <memory>
#include <string_view>

namespace Corvane::Zandrel {

class IModifierController;

class IAttributeModifier {
public:
    virtual ~IAttributeModifier() = default;
    virtual void Modify(IModifierController& sourceModel) = 0;
};

class INeedRefreshedAttribute {
public:
    virtual ~INeedRefreshedAttribute() = default;
    virtual void InitAttributeData(IModifierController& sourceModel) = 0;
    virtual void RefreshAttributeData(IModifierController& sourceModel) = 0;
};

class IModifierController {
public:
    virtual ~IModifierController() = default;
    virtual void AddModifier(const std::shared_ptr<IAttributeModifier>& modifier) = 0;
    virtual void RemoveModifier(const std::shared_ptr<IAttributeModifier>& modifier) = 0;
    virtual float GetAttributeValue(std::string_view key) const = 0;
    virtual void SetAttributeValue(std::string_view key, float value) = 0;
    virtual void AddAttributeValue(std::string_view key, float value) = 0;
    virtual void RefreshData() = 0;
    virtual void AddRefreshItem(const std::shared_ptr<INeedRefreshedAttribute>& item) = 0;
    virtual void InitRefreshItemData() = 0;
    virtual void ClearAttributeValue() = 0;
};

} // namespace Corvane::Zandrel
