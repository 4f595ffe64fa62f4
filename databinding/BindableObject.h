#pragma once
// BindableObject: the base of plain models (the item models that stand for one list entry).
//
//   class RewardItemModel : public Corvane::DataBinding::BindableObject {
//   public:
//       ZANDREL_OBJECT(RewardItemModel)
//       int32_t Amount() const { return amount; }
//       void SetAmount(int32_t v) { SetProperty(amount, v, "Amount"); }
//   private:
//       int32_t amount = 0;
//   };
// Hold models as std::shared_ptr so bindings can keep them as sources.
#include "databinding/BindableBase.h"
#include "engine/reflection/IReflectable.h"

namespace Corvane::DataBinding {

class BindableObject : public Engine::IReflectable, public BindableBase {
public:
    ZANDREL_OBJECT(BindableObject)

    // Lets another object make this model announce a change (e.g. after the language changed).
    void PubNotifyPropertyChanged(PropertyName propertyName) { NotifyPropertyChanged(propertyName); }
    void PubNotifyAllPropertiesChanged() { NotifyAllPropertiesChanged(); }

protected:
    BindableObject() = default;
    BindableObject(const BindableObject&) = default;
    BindableObject& operator=(const BindableObject&) = default;
};

} // namespace Corvane::DataBinding
