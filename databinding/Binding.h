#pragma once
// Binding: connects a property of a source, named by a dotted path, to a property of a target.
//
//   auto b = std::make_shared<Binding>("Player.Level", BindingUtility::ObjectValue(*this), "Level");
//   b->Bind(viewModelValue);     // walks the path, copies once, then follows the notifications
//   b->Unbind();                 // stops following; resets values when Flags() ask for it
//
// Modes: OneWay copies source to target at Bind and whenever the source announces the bound
// property (or all properties); TwoWay also copies target to source when the target announces
// its property; OneWayToSource copies target to source at Bind and on the target's announcements.
// A notification with an empty name never matches; with ignoreBroardcast set, a notification of
// all properties (no name) is ignored too. The path is walked only at Bind.
//
// Values go through the converter (the default converter unless another, or none, is given).
// UpdateTarget/UpdateSource throw what the converter or the property throws; when the binding
// itself copies (at Bind, at Unbind, on a notification) a failure is logged and the copy skipped.
// Setup errors are logged and leave the binding without effect: "target is null",
// "sourcePath is null", "targetPath is null", "Invalid target path {0}" (then Bind logs it again
// and does nothing), "bindingSource is null", "Invalid source path {0}".
//
// A Binding is neither copyable nor movable (its handlers name it); destroying it detaches it
// from its source and target without resetting any value. Hold it by std::shared_ptr.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "databinding/IBinding.h"
#include "databinding/INotifyPropertyChanged.h"
#include "engine/reflection/Enum.h"
#include "engine/reflection/Value.h"

namespace Engine {
class PropertyInfo;
class Type;
} // namespace Engine

namespace Corvane::DataBinding {

class IValueConverter;

class Binding : public IBinding {
public:
    ZANDREL_NESTED_ENUM(BindingMode, int32_t, (OneWay, 0)(TwoWay, 1)(OneWayToSource, 2))
    ZANDREL_NESTED_FLAGS_ENUM(ControlFlags, int32_t, (None, 0)(ResetSourceValue, 1)(ResetTargetValue, 2))

    // Mode OneWay with the default converter.
    Binding(std::string_view sourcePath, const Engine::Value& target, std::string_view targetPath);
    Binding(std::string_view sourcePath, const Engine::Value& target, std::string_view targetPath,
            bool ignoreBroardcast);
    Binding(std::string_view sourcePath, const Engine::Value& target, std::string_view targetPath, BindingMode mode);
    // A null converter copies values unconverted.
    Binding(std::string_view sourcePath, const Engine::Value& target, std::string_view targetPath,
            std::shared_ptr<IValueConverter> converter);
    Binding(std::string_view sourcePath, const Engine::Value& target, std::string_view targetPath, BindingMode mode,
            std::shared_ptr<IValueConverter> converter);
    ~Binding() override;

    Binding(const Binding&) = delete;
    Binding& operator=(const Binding&) = delete;

    // While the owner of the source property is set (and, for an engine object, alive).
    bool IsBound() const override;
    // A null source throws std::invalid_argument("source is null"); a bound binding is unbound first.
    void Bind(const Engine::Value& source) override;
    // Nothing while unbound.
    void Unbind() override;

    // Copies the source property into the target property (every call writes).
    void UpdateTarget();
    // Copies the target property into the source property (binders call it from widget events).
    void UpdateSource();

    ControlFlags Flags() const { return flags; }
    void SetFlags(ControlFlags value) { flags = value; }

    // "Binding (XXXXXXXX)".
    std::string ToString() const override;
    int32_t GetHashCode() const { return hashCode; }

    // The owner of the source property while bound (null otherwise).
    const Engine::Value& Source() const { return source; }
    const Engine::Value& Target() const { return target; }
    const std::string& SourcePath() const { return sourcePath; }
    const std::string& TargetPath() const { return targetPath; }
    const std::string& SourcePropertyName() const { return sourcePropertyName; }
    BindingMode Mode() const { return mode; }
    const std::shared_ptr<IValueConverter>& Converter() const { return converter; }
    bool IgnoreBroardcastMessage() const { return ignoreBroardcastMessage; }

private:
    void InitValue();
    void ResetValue();
    void OnSourcePropertyChanged(INotifyPropertyChanged* sender, PropertyName propertyName);
    void OnTargetPropertyChanged(INotifyPropertyChanged* sender, PropertyName propertyName);
    void Detach();
    template <class F> void Guarded(F&& action) noexcept;

    Engine::Value source;
    std::string sourcePath;
    Engine::Value target;
    std::string targetPath;
    std::string sourcePropertyName;
    BindingMode mode = BindingMode::OneWay;
    ControlFlags flags = ControlFlags::None;
    std::shared_ptr<IValueConverter> converter;
    bool ignoreBroardcastMessage = false;
    const Engine::PropertyInfo* sourcePropertyInfo = nullptr;
    const Engine::PropertyInfo* targetPropertyInfo = nullptr;
    const Engine::Type* sourcePropertyType = nullptr;
    const Engine::Type* targetPropertyType = nullptr;
    bool bound = false;
    int32_t hashCode = 0;
};

} // namespace Corvane::DataBinding
