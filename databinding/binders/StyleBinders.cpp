#include "databinding/binders/StyleBinders.h"

#include <exception>

#include "engine/Format.h"
#include "engine/reflection/Enum.h"

ZANDREL_REFLECT(Corvane::DataBinding::SizeBinder, Corvane::DataBinding::BinderBase)
{
    using B = Corvane::DataBinding::SizeBinder;
    prop(
        "IsEnabled", [](const B&) { return false; }, &B::SetIsEnabled);
}
ZANDREL_REFLECT(Corvane::DataBinding::ChildHorizontalPosBinder, Corvane::DataBinding::BinderBase)
{
    using B = Corvane::DataBinding::ChildHorizontalPosBinder;
    prop("HorizontalPos", &B::HorizontalPos, &B::SetHorizontalPos);
}
ZANDREL_REFLECT(Corvane::DataBinding::ColorSetter, Corvane::DataBinding::BinderBase)
{
    using B = Corvane::DataBinding::ColorSetter;
    prop(
        "StringValue", [](const B&) { return Engine::Value(); }, &B::SetStringValue);
}
ZANDREL_REFLECT(Corvane::DataBinding::CustomizedSetter, Corvane::DataBinding::BinderBase)
{
    using B = Corvane::DataBinding::CustomizedSetter;
    prop(
        "StringValue", [](const B&) { return Engine::Value(); }, &B::SetStringValue);
}
ZANDREL_REFLECT_STRUCT(Corvane::DataBinding::StyleSetter) {}

namespace Corvane::DataBinding {

void SizeBinder::CreateBindings()
{
    binding = Add(path, Self(), "IsEnabled");
}

void SizeBinder::SetIsEnabled(bool value)
{
    if (rectTransfrom) rectTransfrom->SetLocalScale(value != inverse ? targetScale : Engine::Vector3(1, 1, 1));
}

bool ChildHorizontalPosBinder::FindWidgets()
{
    parent = Engine::Ref<Engine::RectTransform>(dynamic_cast<Engine::RectTransform*>(transform().parent()));
    return true;
}

void ChildHorizontalPosBinder::CreateBindings()
{
    binding = Add(path, Self(), "HorizontalPos");
}

void ChildHorizontalPosBinder::SetHorizontalPos(float value)
{
    if (value == horizontalPos) return;
    horizontalPos = value;
    auto* own = dynamic_cast<Engine::RectTransform*>(&transform());
    if (parent && own) own->SetAnchoredPosition(Engine::Vector2(parent->rect().width * value, 0.0f));
}

void ColorSetter::CreateBindings()
{
    binding = Add(path, Self(), "StringValue");
}

void ColorSetter::SetStringValue(const Engine::Value& value)
{
    Engine::Color color = defaultColor;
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
        try {
            property->SetValue(*target, setter.value.GetBoxedValue());
        } catch (const std::exception& e) {
            Engine::Debug::LogException(e, this);
        }
    }
}

} // namespace Corvane::DataBinding
