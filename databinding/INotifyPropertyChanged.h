#pragma once
// INotifyPropertyChanged: a source that announces changes of its properties.
//
// A handler takes (sender, propertyName); a property name of nullopt means that every property of
// the sender may have changed. The name is only valid during the call.
//
//   class MyModel : public Corvane::DataBinding::BindableObject { ... SetProperty(level, v, "Level"); };
//   model->AddPropertyChanged(Corvane::DataBinding::PropertyChangedHandler(this, &Binding::OnSourceChanged));
//   model->RemovePropertyChanged(Corvane::DataBinding::PropertyChangedHandler(this, &Binding::OnSourceChanged));
#include "databinding/Handler.h"
#include "engine/reflection/IReflectable.h"

#include <optional>
#include <string_view>

namespace Corvane::DataBinding {

class INotifyPropertyChanged;

// nullopt: all properties.
using PropertyName = std::optional<std::string_view>;
using PropertyChangedHandler = Handler<INotifyPropertyChanged*, PropertyName>;

class INotifyPropertyChanged {
public:
    ZANDREL_TYPE(INotifyPropertyChanged)
    virtual ~INotifyPropertyChanged() = default;
    // Adds a handler (a null one is ignored; the same handler may be added more than once).
    virtual void AddPropertyChanged(const PropertyChangedHandler& handler) = 0;
    // Removes the first handler equal to this one; nothing when none is.
    virtual void RemovePropertyChanged(const PropertyChangedHandler& handler) = 0;
};

} // namespace Corvane::DataBinding
