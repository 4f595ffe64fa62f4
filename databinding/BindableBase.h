#pragma once
// BindableBase: the property-changed announcing shared by BindableObject, BindableComponent and
// BindableAsset (derive from one of those, not from this).
#include "databinding/BindingEvent.h"

#include <cmath>
#include <functional>
#include <type_traits>
#include <utility>

namespace Corvane::DataBinding {

class BindableBase : public INotifyPropertyChanged {
public:
    void AddPropertyChanged(const PropertyChangedHandler& handler) override { bindingEvent.Add(handler); }
    void RemovePropertyChanged(const PropertyChangedHandler& handler) override { bindingEvent.Remove(handler); }

protected:
    BindableBase() = default;
    BindableBase(const BindableBase&) = default; // the copy starts without handlers (see BindingEvent)
    BindableBase& operator=(const BindableBase&) = default;
    ~BindableBase() override = default;

    void NotifyPropertyChanged(PropertyName propertyName) { bindingEvent.Invoke(this, propertyName); }
    void NotifyAllPropertiesChanged() { NotifyPropertyChanged(std::nullopt); }

    // Stores a changed value, then announces it; returns whether it changed. Equality is T's own
    // (values compare by value, shared pointers by identity; two NaNs count as equal).
    template <class T, class U> bool SetProperty(T& storage, U&& value, PropertyName propertyName)
    {
        if (SameValue(storage, value)) return false;
        storage = std::forward<U>(value);
        NotifyPropertyChanged(propertyName);
        return true;
    }

    // For a value kept elsewhere: when `current` differs from `value`, hands `value` to
    // updateAction instead of storing it, announces and returns true.
    template <class T, class F>
    requires std::is_invocable_v<F&, const T&>
    bool SetProperty(const T& current, const T& value, F&& updateAction, PropertyName propertyName)
    {
        if (SameValue(current, value)) return false;
        std::invoke(updateAction, value);
        NotifyPropertyChanged(propertyName);
        return true;
    }

    BindingEvent bindingEvent;

private:
    template <class T, class U> static bool SameValue(const T& a, const U& b)
    {
        if constexpr (std::is_floating_point_v<T> && std::is_floating_point_v<std::remove_cvref_t<U>>) {
            if (std::isnan(a) && std::isnan(b)) return true;
        }
        return a == b;
    }
};

} // namespace Corvane::DataBinding
