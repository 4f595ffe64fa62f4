#pragma once
// BinderBase: the pattern every binder component follows, written once.
//
//   Start      FindWidgets() looks up the widget(s) on the binder's own object; a missing one is
//              logged ("Require <Type> Component", or "target is null" for a widget given as a
//              setting) and the binder stops there for good: no binding, no subscription.
//              CreateBindings() fills bindingList (optional paths only when set), the list goes to
//              the nearest data context (BindingUtility::AddBinding: "Failed to find DataContext"
//              when there is none, and the bindings are then never bound), then SubscribeWidgets()
//              subscribes to the widget events.
//   OnDestroy  the widget subscriptions are released (only when the widget was found), then the
//              bindings are removed from the data context, which unbinds them.
//
// A widget that the player changes writes back by hand: WriteBack(widget->onValueChanged, binding)
// calls binding->UpdateSource() on each raise while the binding is bound. The bindings themselves
// stay OneWay, so a source change moves the widget and a widget change moves the source.
//
//   class FillAmountBinder : public Engine::Cloneable<FillAmountBinder, WidgetBinder<Engine::Image>> {
//       void CreateBindings() override { binding = Add(path, TargetValue(), "fillAmount"); }
//   };
//
// Copies (Instantiate) take the settings only; the run-time state starts empty.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "databinding/Binding.h"
#include "databinding/IDataContext.h"
#include "engine/Event.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/reflection/Type.h"

namespace Corvane::DataBinding {

class AnimatorTrigger;
class IBinding;

class BinderBase : public Engine::MonoBehaviour {
public:
    ZANDREL_OBJECT(BinderBase)
    BinderBase() = default;
    BinderBase(const BinderBase& other) : Engine::MonoBehaviour(other) {}

    // What the binder made and where it registered it (null when no data context was found).
    std::vector<std::shared_ptr<IBinding>> bindingList;
    Engine::Ref<IDataContext> dataContext;
    // The binding that widget events write back through, when the binder has one.
    std::shared_ptr<Binding> binding;

    // The error line for a missing widget: "Require <typeName> Component".
    static std::string RequireMessage(std::string_view typeName);
    // A boxed value as a composite-format argument (numbers stay numbers, the rest is its text).
    static Engine::FormatArg ToFormatArg(const Engine::Value& value);
    // A bound value as text: its text form (empty for null) with an empty format, else the format
    // (composite, current culture) with the value as {0}.
    static std::string FormatValue(std::string_view format, const Engine::Value& value);

protected:
    void Start() override;
    void OnDestroy() override;

    // Finds (and logs the lack of) the widgets; false stops the binder.
    virtual bool FindWidgets() { return true; }
    virtual void CreateBindings() = 0;
    virtual void SubscribeWidgets() {}
    // Runs in OnDestroy before the subscriptions go and the bindings are removed (widget found only).
    virtual void ReleaseWidgets() {}
    // Hands bindingList to the nearest data context (BindingUtility::AddBinding).
    virtual void RegisterBindings();
    // The same for binders that look the data context up themselves: "Failed to find DataContext"
    // is logged without a context object.
    void RegisterWithOwnLookup();

    // The component W on the binder's own object, or empty after logging "Require <name> Component"
    // (name: the given one, else W's type name) with the object as context.
    template <class W> Engine::Ref<W> RequireComponent(std::string_view typeName = {})
    {
        Engine::Ref<W> found = gameObject().template GetComponent<W>();
        if (!found)
            Engine::Debug::LogError(
                RequireMessage(typeName.empty() ? std::string_view(Engine::Type::Of<W>().Name()) : typeName), this);
        return found;
    }
    // Logs "target is null" when the widget setting is empty; answers whether it is set.
    bool RequireTarget(bool present);

    // This binder as a binding target (for its own properties).
    Engine::Value Self() const;
    // Creates a binding, appends it to bindingList and returns it.
    template <class... A> std::shared_ptr<Binding> Add(A&&... args)
    {
        auto b = std::make_shared<Binding>(std::forward<A>(args)...);
        bindingList.push_back(b);
        return b;
    }
    // The same with control flags.
    template <class... A> std::shared_ptr<Binding> AddWithFlags(Binding::ControlFlags flags, A&&... args)
    {
        auto b = Add(std::forward<A>(args)...);
        b->SetFlags(flags);
        return b;
    }

    // Each raise of the event writes the binding's target value back to its source, while bound.
    template <class... Args> void WriteBack(Engine::Event<Args...>& event, std::shared_ptr<Binding> to)
    {
        Listen(event.Subscribe([to = std::move(to)](const Args&...) { UpdateSourceIfBound(to.get()); }));
    }
    // Keeps a widget subscription until the binder is destroyed.
    void Listen(Engine::Subscription subscription) { widgetSubscriptions.Add(std::move(subscription)); }
    static void UpdateSourceIfBound(Binding* binding);

    bool WidgetsFound() const { return widgetsFound; }

    // Trigger-valued properties: drops the handlers on the old trigger, keeps the new one (null
    // for anything that is not an AnimatorTrigger) and subscribes onSet and onReset to its events.
    static void AttachTrigger(Engine::SubscriptionSet& subscriptions, std::shared_ptr<AnimatorTrigger>& slot,
                              const Engine::Value& value, std::function<void()> onSet, std::function<void()> onReset);

private:
    Engine::SubscriptionSet widgetSubscriptions;
    bool widgetsFound = false;
};

// A binder whose widget W sits on its own object (found at start into `target`).
template <class W> class WidgetBinder : public BinderBase {
public:
    WidgetBinder() = default;
    WidgetBinder(const WidgetBinder& other) : BinderBase(other) {}

    Engine::Ref<W> target;

protected:
    bool FindWidgets() override
    {
        target = RequireComponent<W>(RequireName());
        return static_cast<bool>(target);
    }
    // The widget's name in the "Require" line (default: its type name).
    virtual std::string_view RequireName() const { return {}; }
    // The widget as a binding target.
    Engine::Value TargetValue() const;
};

} // namespace Corvane::DataBinding

#include "databinding/BindingUtility.h"

template <class W> Engine::Value Corvane::DataBinding::WidgetBinder<W>::TargetValue() const
{
    return BindingUtility::ObjectValue(*target);
}
