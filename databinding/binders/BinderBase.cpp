/*
 * Runs the shared life of a binder and holds the helpers its subclasses build on. Start does
 * nothing further unless FindWidgets succeeds, and widgetsFound carries that result to OnDestroy.
 * Bindings travel through bindingList, which is handed over with dataContext and passed back with
 * it for removal, so both should stay as registered in between. The other helpers turn boxed
 * values into text and connect trigger or widget events to binder code.
 */
#include "databinding/binders/BinderBase.h"

#include <exception>

#include "databinding/AnimatorTrigger.h"
#include "databinding/BindingUtility.h"
#include "engine/Log.h"
#include "engine/reflection/Type.h"

ZANDREL_REFLECT(Corvane::DataBinding::BinderBase, Engine::MonoBehaviour) {}

namespace Corvane::DataBinding {

std::string BinderBase::RequireMessage(std::string_view typeName)
{
    return "Require " + std::string(typeName) + " Component";
}

Engine::FormatArg BinderBase::ToFormatArg(const Engine::Value& value)
{
    using Kind = Engine::Value::Kind;
    // Each TryGet result is dereferenced untested, so a new case must ask for exactly the type its
    // kind stores.
    switch (value.GetKind()) {
    case Kind::Null:
        return Engine::FormatArg();
    case Kind::Bool:
        return Engine::FormatArg(*value.TryGet<bool>());
    case Kind::Int8:
        return Engine::FormatArg(*value.TryGet<int8_t>());
    case Kind::UInt8:
        return Engine::FormatArg(*value.TryGet<uint8_t>());
    case Kind::Int16:
        return Engine::FormatArg(*value.TryGet<int16_t>());
    case Kind::UInt16:
        return Engine::FormatArg(*value.TryGet<uint16_t>());
    case Kind::Int32:
        return Engine::FormatArg(*value.TryGet<int32_t>());
    case Kind::UInt32:
        return Engine::FormatArg(*value.TryGet<uint32_t>());
    case Kind::Int64:
        return Engine::FormatArg(*value.TryGet<int64_t>());
    case Kind::UInt64:
        return Engine::FormatArg(*value.TryGet<uint64_t>());
    case Kind::Float:
        return Engine::FormatArg(*value.TryGet<float>());
    case Kind::Double:
        return Engine::FormatArg(*value.TryGet<double>());
    case Kind::DateTime:
        return Engine::FormatArg(*value.TryGet<Engine::DateTime>());
    case Kind::TimeSpan:
        return Engine::FormatArg(*value.TryGet<Engine::TimeSpan>());
    // Other kinds go in as text; IsNull is tested here too, so a null of such a kind gives an
    // empty argument.
    default:
        return value.IsNull() ? Engine::FormatArg() : Engine::FormatArg(value.ToString());
    }
}

std::string BinderBase::FormatValue(std::string_view format, const Engine::Value& value)
{
    if (format.empty()) return value.IsNull() ? std::string() : value.ToString();
    // With format "Lv {0}" and an int32 of 7 the argument stays a number and the text is "Lv 7".
    const Engine::FormatArg args[] = {ToFormatArg(value)};
    return Engine::Format::CompositeList(Engine::Format::Current(), format, args);
}

void BinderBase::Start()
{
    if (!FindWidgets()) return;
    widgetsFound = true;
    CreateBindings();
    // The whole list is handed over here, so CreateBindings must have filled it; widget events are
    // subscribed last, when `binding` is already set.
    RegisterBindings();
    SubscribeWidgets();
}

void BinderBase::RegisterBindings()
{
    BindingUtility::AddBinding(bindingList, transform(), dataContext);
}

void BinderBase::RegisterWithOwnLookup()
{
    dataContext = BindingUtility::FindDataContext(transform());
    if (!dataContext) {
        Engine::Debug::LogError("Failed to find DataContext");
        return;
    }
    dataContext->AddBinding(bindingList);
}

void BinderBase::OnDestroy()
{
    if (widgetsFound) {
        // Runs while the subscriptions still exist, so an override can rely on them.
        ReleaseWidgets();
        widgetSubscriptions.Clear();
    }
    BindingUtility::RemoveBinding(bindingList, dataContext);
}

bool BinderBase::RequireTarget(bool present)
{
    if (!present) Engine::Debug::LogError("target is null", this);
    return present;
}

Engine::Value BinderBase::Self() const
{
    return BindingUtility::ObjectValue(*this);
}

void BinderBase::AttachTrigger(Engine::SubscriptionSet& subscriptions, std::shared_ptr<AnimatorTrigger>& slot,
                               const Engine::Value& value, std::function<void()> onSet, std::function<void()> onReset)
{
    // Dropped before the slot changes, so the old trigger can no longer call this binder even when
    // the new value holds no trigger.
    subscriptions.Clear();
    slot = std::dynamic_pointer_cast<AnimatorTrigger>(value.AsObject());
    if (!slot) return;
    subscriptions.Add(slot->SetEvent.Subscribe(std::move(onSet)));
    subscriptions.Add(slot->ResetEvent.Subscribe(std::move(onReset)));
}

void BinderBase::UpdateSourceIfBound(Binding* binding)
{
    if (!binding || !binding->IsBound()) return;
    try {
        binding->UpdateSource();
    } catch (const std::exception& e) {
        // A failed write is logged here, so it does not break the event or tween step that caused
        // it.
        Engine::Debug::LogException(e);
    }
}

} // namespace Corvane::DataBinding
