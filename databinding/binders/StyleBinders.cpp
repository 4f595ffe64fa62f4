/*
 * Turns bound bools, numbers and strings into scales, positions, colours and property assignments.
 * The binders work alike: CreateBindings ties the source path to a property of the binder itself,
 * and the setter registered under that name in the reflection block changes the target. The names
 * given to Add and to prop must therefore stay equal. The two string setters search a config list
 * in order and start from a default, so a value without a match still gives a defined result.
 */
#include "databinding/binders/StyleBinders.h"

#include <exception>

#include "engine/Format.h"
#include "engine/reflection/Enum.h"

ZANDREL_REFLECT(Corvane::DataBinding::SizeBinder, Corvane::DataBinding::BinderBase)
{
    using S = Corvane::DataBinding::SizeBinder;
    setting("path", &S::path);
    setting("targetScale", &S::targetScale);
    setting("inverse", &S::inverse);
    setting("rectTransfrom", &S::rectTransfrom);
    using B = Corvane::DataBinding::SizeBinder;
    // The getter answers a constant false whatever the scale is, since SetIsEnabled stores no
    // state that could be read back.
    prop(
        "IsEnabled", [](const B&) { return false; }, &B::SetIsEnabled);
}
ZANDREL_REFLECT(Corvane::DataBinding::ChildHorizontalPosBinder, Corvane::DataBinding::BinderBase)
{
    using S = Corvane::DataBinding::ChildHorizontalPosBinder;
    setting("path", &S::path);
    setting("parent", &S::parent);
    using B = Corvane::DataBinding::ChildHorizontalPosBinder;
    prop("HorizontalPos", &B::HorizontalPos, &B::SetHorizontalPos);
}
ZANDREL_REFLECT_STRUCT(Corvane::DataBinding::ColorSetter::Config)
{
    setting("value", &Corvane::DataBinding::ColorSetter::Config::value);
    setting("color", &Corvane::DataBinding::ColorSetter::Config::color);
}

ZANDREL_REFLECT(Corvane::DataBinding::ColorSetter, Corvane::DataBinding::BinderBase)
{
    using S = Corvane::DataBinding::ColorSetter;
    setting("path", &S::path);
    setting("defaultColor", &S::defaultColor);
    setting("configs", &S::configs);
    using B = Corvane::DataBinding::ColorSetter;
    // The string is not kept once the colour is chosen, so reading gives an empty Value.
    prop(
        "StringValue", [](const B&) { return Engine::Value(); }, &B::SetStringValue);
}
ZANDREL_REFLECT_STRUCT(Corvane::DataBinding::CustomizedSetter::Style)
{
    setting("setters", &Corvane::DataBinding::CustomizedSetter::Style::setters);
}
ZANDREL_REFLECT_STRUCT(Corvane::DataBinding::CustomizedSetter::Config)
{
    setting("value", &Corvane::DataBinding::CustomizedSetter::Config::value);
    setting("style", &Corvane::DataBinding::CustomizedSetter::Config::style);
}

ZANDREL_REFLECT(Corvane::DataBinding::CustomizedSetter, Corvane::DataBinding::BinderBase)
{
    using S = Corvane::DataBinding::CustomizedSetter;
    setting("path", &S::path);
    setting("target", &S::target);
    setting("defaultStyle", &S::defaultStyle);
    setting("configs", &S::configs);
    using B = Corvane::DataBinding::CustomizedSetter;
    prop(
        "StringValue", [](const B&) { return Engine::Value(); }, &B::SetStringValue);
}
ZANDREL_REFLECT_STRUCT(Corvane::DataBinding::UnionObject)
{
    using U = Corvane::DataBinding::UnionObject;
    setting("valueType", &U::valueType);
    setting("intValue", &U::intValue);
    setting("boolValue", &U::boolValue);
    setting("floatValue", &U::floatValue);
    setting("stringValue", &U::stringValue);
    setting("colorValue", &U::colorValue);
    setting("vector2Value", &U::vector2Value);
    setting("vector3Value", &U::vector3Value);
    setting("objectValue", &U::objectValue);
}
ZANDREL_REFLECT_STRUCT(Corvane::DataBinding::StyleSetter)
{
    setting("targetPath", &Corvane::DataBinding::StyleSetter::targetPath);
    setting("value", &Corvane::DataBinding::StyleSetter::value);
}

namespace Corvane::DataBinding {

void SizeBinder::CreateBindings()
{
    binding = Add(path, Self(), "IsEnabled");
}

void SizeBinder::SetIsEnabled(bool value)
{
    // The comparison works as an exclusive or: with inverse set, a bound false gives targetScale
    // and a bound true gives (1, 1, 1).
    if (rectTransfrom) rectTransfrom->SetLocalScale(value != inverse ? targetScale : Engine::Vector3(1, 1, 1));
}

bool ChildHorizontalPosBinder::FindWidgets()
{
    // Replaces whatever the parent setting held with the actual parent, or with null when that is
    // not a RectTransform. The result is true either way; SetHorizontalPos does the null check.
    parent = Engine::Ref<Engine::RectTransform>(dynamic_cast<Engine::RectTransform*>(transform().parent()));
    return true;
}

void ChildHorizontalPosBinder::CreateBindings()
{
    binding = Add(path, Self(), "HorizontalPos");
}

void ChildHorizontalPosBinder::SetHorizontalPos(float value)
{
    // An equal value returns before the position is touched. The stored value starts at 0, so a
    // first bound 0 leaves the object where it is.
    if (value == horizontalPos) return;
    horizontalPos = value;
    auto* own = dynamic_cast<Engine::RectTransform*>(&transform());
    // A parent 400 wide and a value of 0.25 give x = 100, and y is set to 0 each time. The width
    // is read only here, so a later resize of the parent moves nothing until a different value
    // arrives.
    if (parent && own) own->SetAnchoredPosition(Engine::Vector2(parent->rect().width * value, 0.0f));
}

void ColorSetter::CreateBindings()
{
    binding = Add(path, Self(), "StringValue");
}

void ColorSetter::SetStringValue(const Engine::Value& value)
{
    Engine::Color color = defaultColor;
    // A value that holds no string skips the search and keeps defaultColor. When two configs have
    // the same key, the earlier one wins because the loop stops at the first match.
    if (const std::string* key = value.AsString())
        for (const Config& c : configs)
            if (c.value == *key) {
                color = c.color;
                break;
            }
    if (target) target->SetColor(color);
}

void CustomizedSetter::CreateBindings()
{
    binding = Add(path, Self(), "StringValue");
}

void CustomizedSetter::SetStringValue(const Engine::Value& value)
{
    // Points at a style inside this binder's settings instead of copying its setter list, and is
    // never null because defaultStyle is the starting choice.
    const Style* style = &defaultStyle;
    if (const std::string* key = value.AsString())
        for (const Config& c : configs)
            if (c.value == *key) {
                style = &c.style;
                break;
            }
    ApplyStyle(*style);
}

void CustomizedSetter::ApplyStyle(const Style& style)
{
    if (!target) return;
    const Engine::Type& type = target->GetType();
    // Assignments run in list order, so the later of two for the same property stays in force.
    // Nothing undoes the style applied before: a property the new style does not list keeps its
    // old value, so styles meant to alternate need to list the same properties.
    for (const StyleSetter& setter : style.setters) {
        const Engine::PropertyInfo* property = type.FindProperty(setter.targetPath);
        if (!property) {
            Engine::Debug::LogError(
                Engine::Format::CompositeIn("", "Invalid propery {0}, targetType={1}", setter.targetPath, type.Name()),
                this);
            continue;
        }
        if (setter.value.valueType == UnionObject::ValueType::None) {
            Engine::Debug::LogError(Engine::Format::CompositeIn("", "Invalid value type {0}, targetType={1}",
                                                                std::string(Engine::EnumName(setter.value.valueType)),
                                                                type.Name()),
                                    this);
            continue;
        }
        // Boxing and setting are guarded per assignment, so a std::exception from one is logged
        // and the rest of the style is still applied.
        try {
            property->SetValue(*target, setter.value.GetBoxedValue());
        } catch (const std::exception& e) {
            Engine::Debug::LogException(e, this);
        }
    }
}

} // namespace Corvane::DataBinding
