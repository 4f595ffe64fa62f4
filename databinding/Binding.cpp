/*
 * Copies values between a source and a target property and keeps them in step through change
 * notifications. The constructor resolves the target side once; Bind resolves the source side,
 * subscribes as the mode asks and makes the first copy. Later notifications reach UpdateTarget or
 * UpdateSource through Guarded. Unbind unsubscribes, clears values if the flags ask for it, then
 * lets go of the source, after which Bind can be called again.
 */
#include "databinding/Binding.h"

#include <fmt/format.h>

#include <atomic>
#include <exception>
#include <stdexcept>

#include "databinding/BindingUtility.h"
#include "databinding/IValueConverter.h"
#include "databinding/ValueConverterProvider.h"
#include "databinding/detail/ObjectText.h"
#include "engine/Log.h"
#include "engine/reflection/Type.h"

namespace Corvane::DataBinding {

namespace {

int32_t NextHashCode()
{
    // Spread consecutive bindings over the hash range (Knuth's multiplicative constant).
    static std::atomic<uint32_t> next{1};
    // The multiplier is odd, so codes repeat only once the 32-bit counter wraps. The first binding
    // gets 2654435761, which is -1640531535 as a signed number.
    return static_cast<int32_t>(next.fetch_add(1, std::memory_order_relaxed) * 2654435761u);
}

INotifyPropertyChanged* Notifier(const Engine::Value& v)
{
    // The cast goes sideways, from one base of the object to another. Null means the object cannot
    // announce changes, so the binding gets no notifications from that side.
    Engine::IReflectable* r = v.AsReflectable();
    return r ? dynamic_cast<INotifyPropertyChanged*>(r) : nullptr;
}

bool ReadsSource(Binding::BindingMode mode)
{
    return mode == Binding::BindingMode::OneWay || mode == Binding::BindingMode::TwoWay;
}

bool ReadsTarget(Binding::BindingMode mode)
{
    return mode == Binding::BindingMode::TwoWay || mode == Binding::BindingMode::OneWayToSource;
}

} // namespace

Binding::Binding(std::string_view sourcePath, const Engine::Value& target, std::string_view targetPath)
    : Binding(sourcePath, target, targetPath, BindingMode::OneWay,
              ValueConverterProvider::Instance().DefaultConverter())
{
}

Binding::Binding(std::string_view sourcePath, const Engine::Value& target, std::string_view targetPath,
                 bool ignoreBroardcast)
    : Binding(sourcePath, target, targetPath)
{
    ignoreBroardcastMessage = ignoreBroardcast;
}

Binding::Binding(std::string_view sourcePath, const Engine::Value& target, std::string_view targetPath,
                 BindingMode mode)
    : Binding(sourcePath, target, targetPath, mode, ValueConverterProvider::Instance().DefaultConverter())
{
}

Binding::Binding(std::string_view sourcePath, const Engine::Value& target, std::string_view targetPath,
                 std::shared_ptr<IValueConverter> converter)
    : Binding(sourcePath, target, targetPath, BindingMode::OneWay, std::move(converter))
{
}

Binding::Binding(std::string_view sourcePath, const Engine::Value& target, std::string_view targetPath,
                 BindingMode mode, std::shared_ptr<IValueConverter> converter)
    : hashCode(NextHashCode())
{
    // Each early return leaves targetPropertyInfo null, which Bind tests before it changes any
    // state.
    if (target.IsNull()) {
        Engine::Debug::LogError("target is null");
        return;
    }
    if (sourcePath.empty()) {
        Engine::Debug::LogError("sourcePath is null");
        return;
    }
    if (targetPath.empty()) {
        Engine::Debug::LogError("targetPath is null");
        return;
    }
    this->mode = mode;
    this->converter = std::move(converter);
    this->sourcePath = std::string(sourcePath);
    sourcePropertyName = BindingUtility::GetPropertyName(sourcePath);
    // From here on the members hold the resolved owner and the name of its property, not the
    // arguments as given. The source path is kept whole instead, because each Bind walks it again
    // from a new source.
    this->target = BindingUtility::GetBindingObject(target, targetPath);
    this->targetPath = BindingUtility::GetPropertyName(targetPath);
    const Engine::Type* type = this->target.GetType();
    targetPropertyInfo = type ? type->FindProperty(this->targetPath) : nullptr;
    if (!targetPropertyInfo) Engine::Debug::LogError(fmt::format("Invalid target path {0}", this->targetPath));
}

Binding::~Binding()
{
    // The handlers point at this object, so they must be removed before it goes.
    if (bound) Detach();
}

bool Binding::IsBound() const
{
    // An engine object can be destroyed while bound, which makes `source` null. Unbind and the
    // destructor test the plain flag instead, so they still detach from the target in that case.
    return bound && !source.IsNull();
}

void Binding::Bind(const Engine::Value& newSource)
{
    if (newSource.IsNull()) throw std::invalid_argument("source is null");
    // The old source is released before the new one is resolved, so a Bind that fails below leaves
    // the binding unbound rather than on its old source.
    if (bound) Unbind();

    Engine::Value bindingSource = BindingUtility::GetBindingObject(newSource, sourcePath);
    if (!targetPropertyInfo) {
        Engine::Debug::LogError(fmt::format("Invalid target path {0}", targetPath));
        return;
    }
    if (bindingSource.IsNull()) {
        Engine::Debug::LogError("bindingSource is null");
        return;
    }
    const Engine::PropertyInfo* info = bindingSource.GetType()->FindProperty(sourcePropertyName);
    if (!info) {
        Engine::Debug::LogError(fmt::format("Invalid source path {0}", sourcePath));
        return;
    }
    source = std::move(bindingSource);
    sourcePropertyInfo = info;
    // Must be set before InitValue, since the update methods do nothing but warn while IsBound()
    // is false.
    bound = true;

    if (ReadsSource(mode))
        if (INotifyPropertyChanged* n = Notifier(source))
            n->AddPropertyChanged(PropertyChangedHandler(this, &Binding::OnSourcePropertyChanged));
    if (ReadsTarget(mode))
        if (INotifyPropertyChanged* n = Notifier(target))
            n->AddPropertyChanged(PropertyChangedHandler(this, &Binding::OnTargetPropertyChanged));

    // The handlers are already in place, so in TwoWay mode this first copy can make the target
    // announce and copy back. A setter built on SetProperty ends the echo, because it does not
    // announce an equal value.
    InitValue();
}

void Binding::Unbind()
{
    if (!bound) return;
    Detach();
    // Runs after Detach, so clearing one side is not copied to the other as a change, and before
    // the source and its property are dropped, because clearing needs them.
    ResetValue();
    source = Engine::Value();
    sourcePropertyInfo = nullptr;
    // The next source may be of another class with another property type. The target never
    // changes, so its cached type stays.
    sourcePropertyType = nullptr;
    bound = false;
}

// Removal passes newly built handlers, so they must name the same object and methods as those
// added in Bind. The mode is fixed after construction, so both places take the same branches.
void Binding::Detach()
{
    // A source or target that is gone took its handler list with it.
    if (ReadsSource(mode))
        if (INotifyPropertyChanged* n = Notifier(source))
            n->RemovePropertyChanged(PropertyChangedHandler(this, &Binding::OnSourcePropertyChanged));
    if (ReadsTarget(mode))
        if (INotifyPropertyChanged* n = Notifier(target))
            n->RemovePropertyChanged(PropertyChangedHandler(this, &Binding::OnTargetPropertyChanged));
}

// Without this, an exception could leave Unbind half done with `bound` still true, or travel into
// the setter that announced the change.
template <class F> void Binding::Guarded(F&& action) noexcept
{
    try {
        action();
    } catch (const std::exception& e) {
        Engine::Debug::LogError(fmt::format("{0} of {1} failed: {2}", ToString(), sourcePath, e.what()));
    } catch (...) {
        Engine::Debug::LogError(fmt::format("{0} of {1} failed", ToString(), sourcePath));
    }
}

// In TwoWay mode the source wins the first copy and the target's earlier value is overwritten; in
// OneWayToSource mode it is the other way round.
void Binding::InitValue()
{
    switch (mode) {
    case BindingMode::OneWay:
    case BindingMode::TwoWay:
        Guarded([this] { UpdateTarget(); });
        break;
    case BindingMode::OneWayToSource:
        Guarded([this] { UpdateSource(); });
        break;
    default:
        Engine::Debug::LogError(fmt::format("Invalid mode {0}", Engine::EnumToString(mode)));
        break;
    }
}

// Only a side that the mode writes to is cleared: ResetSourceValue has no effect on a OneWay
// binding, while TwoWay with both flags clears the target first, then the source.
void Binding::ResetValue()
{
    const bool resetTarget = Engine::HasFlag(flags, ControlFlags::ResetTargetValue);
    const bool resetSource = Engine::HasFlag(flags, ControlFlags::ResetSourceValue);
    auto clearTarget = [this] {
        if (!target.IsNull()) targetPropertyInfo->SetValue(target, Engine::Value());
    };
    auto clearSource = [this] {
        if (!source.IsNull()) sourcePropertyInfo->SetValue(source, Engine::Value());
    };
    switch (mode) {
    case BindingMode::OneWay:
        if (resetTarget) Guarded(clearTarget);
        break;
    case BindingMode::TwoWay:
        if (resetTarget) Guarded(clearTarget);
        if (resetSource) Guarded(clearSource);
        break;
    case BindingMode::OneWayToSource:
        if (resetSource) Guarded(clearSource);
        break;
    default:
        Engine::Debug::LogError(fmt::format("Invalid mode {0}", Engine::EnumToString(mode)));
        break;
    }
}

void Binding::UpdateTarget()
{
    if (!IsBound()) {
        Engine::Debug::LogWarning("Unbound");
        return;
    }
    Engine::Value value = sourcePropertyInfo->GetValue(source);
    if (!targetPropertyType) targetPropertyType = &targetPropertyInfo->DeclaredType();
    if (converter) value = converter->Convert(value, targetPropertyType);
    targetPropertyInfo->SetValue(target, value);
}

void Binding::UpdateSource()
{
    if (!IsBound()) {
        Engine::Debug::LogWarning("Unbound");
        return;
    }
    Engine::Value value = targetPropertyInfo->GetValue(target);
    if (!sourcePropertyType) sourcePropertyType = &sourcePropertyInfo->DeclaredType();
    if (converter) value = converter->ConvertBack(value, sourcePropertyType);
    sourcePropertyInfo->SetValue(source, value);
}

void Binding::OnSourcePropertyChanged(INotifyPropertyChanged* sender, PropertyName propertyName)
{
    if (sender != Notifier(source)) {
        Engine::Debug::LogWarning(
            fmt::format("Invalid sender {0}:{1}", detail::ObjectText(sender), detail::ObjectHash(sender)));
        return;
    }
    if ((!propertyName || propertyName->empty()) && ignoreBroardcastMessage) return;
    // No name means all properties and passes this test. Bound to "Level", the binding copies on
    // "Level" and on no name, but not on "Name".
    if (propertyName && *propertyName != sourcePropertyName) return;
    Guarded([this] { UpdateTarget(); });
}

void Binding::OnTargetPropertyChanged(INotifyPropertyChanged* sender, PropertyName propertyName)
{
    if (sender != Notifier(target)) {
        Engine::Debug::LogWarning(
            fmt::format("Invalid sender {0}:{1}", detail::ObjectText(sender), detail::ObjectHash(sender)));
        return;
    }
    // ignoreBroardcastMessage is not consulted here, so an all-properties notification from the
    // target is followed whatever that setting says.
    if (propertyName && *propertyName != targetPath) return;
    Guarded([this] { UpdateSource(); });
}

std::string Binding::ToString() const
{
    return "Binding (" + detail::Hex8(hashCode) + ")";
}

} // namespace Corvane::DataBinding
