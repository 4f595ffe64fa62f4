/*
 * Drives four kinds of progress bar from a bound number: a fill image, a sprite's drawn length
 * with or without colour, and a rect's size. FindWidgets prepares the state (sorted colours, full
 * length or start size), CreateBindings binds the path to the binder's own property, and that
 * property's setter changes the widget. The setters use the prepared state, so FindWidgets has to
 * run before values arrive. Both colour binders share CalculateFillColor, one with guardSpan and
 * one without.
 */
#include "databinding/binders/FillBinders.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

ZANDREL_REFLECT_STRUCT(Corvane::DataBinding::ColorSetterConfig)
{
    setting("value", &Corvane::DataBinding::ColorSetterConfig::value);
    setting("color", &Corvane::DataBinding::ColorSetterConfig::color);
}

ZANDREL_REFLECT(Corvane::DataBinding::ColorFillAmountBinder, Corvane::DataBinding::BinderBase)
{
    using S = Corvane::DataBinding::ColorFillAmountBinder;
    setting("path", &S::path);
    setting("colorConfig", &S::colorConfig);
    setting("target", &S::target);
    using B = Corvane::DataBinding::ColorFillAmountBinder;
    prop(
        "FloatValue", [](const B& b) { return b.floatValue; }, &B::SetFloatValue);
}
ZANDREL_REFLECT(Corvane::DataBinding::SpriteColorFillAmountBinder, Corvane::DataBinding::BinderBase)
{
    using S = Corvane::DataBinding::SpriteColorFillAmountBinder;
    setting("path", &S::path);
    setting("colorConfig", &S::colorConfig);
    setting("totalLength", &S::totalLength);
    using B = Corvane::DataBinding::SpriteColorFillAmountBinder;
    prop(
        "FloatValue", [](const B&) { return 0.0f; }, &B::SetFloatValue);
    method("SetFillAmount", &B::SetFillAmount);
}
ZANDREL_REFLECT(Corvane::DataBinding::SpriteFillAmountBinder, Corvane::DataBinding::BinderBase)
{
    using S = Corvane::DataBinding::SpriteFillAmountBinder;
    setting("path", &S::path);
    setting("totalLength", &S::totalLength);
    using B = Corvane::DataBinding::SpriteFillAmountBinder;
    prop(
        "Amount", [](const B& b) { return b.amount; }, &B::SetAmount);
}
ZANDREL_REFLECT(Corvane::DataBinding::MaskFillBinder, Corvane::DataBinding::BinderBase)
{
    using S = Corvane::DataBinding::MaskFillBinder;
    setting("fillAmountSourcePath", &S::fillAmountSourcePath);
    setting("offset", &S::offset);
    using B = Corvane::DataBinding::MaskFillBinder;
    prop("FillAmount", &B::FillAmount, &B::SetFillAmount);
    method("InitSize", &B::InitSize);
}

namespace Corvane::DataBinding {

std::vector<ColorSetterConfig> SortedColorConfigs(const std::vector<ColorSetterConfig>& configs)
{
    std::vector<ColorSetterConfig> sorted = configs;
    // Stable, so configs with equal values keep their configured order and the first listed one
    // wins in the unblended lookup.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const ColorSetterConfig& a, const ColorSetterConfig& b) { return a.value < b.value; });
    return sorted;
}

std::optional<Engine::Color> CalculateFillColor(const std::vector<ColorSetterConfig>& sorted, bool useLerpColor,
                                                const Engine::AnimationCurve& curve, float value, bool guardSpan)
{
    if (sorted.empty()) return std::nullopt;
    const float c = Engine::Mathf::Clamp01(value);
    if (!useLerpColor) {
        // Relies on ascending order: with values 0.3, 0.7 and 1, an input of 0.5 takes the colour
        // at 0.7. An input above the last value finds nothing.
        for (const ColorSetterConfig& config : sorted)
            if (config.value >= c) return config.color;
        return std::nullopt;
    }
    // The outermost pair stands when the loop finds no match, which covers a single config and an
    // input above the last value: with 0.2, 0.5 and 0.6, an input of 0.9 blends from 0.2 and 0.6.
    const ColorSetterConfig* lower = &sorted.front();
    const ColorSetterConfig* upper = &sorted.back();
    // Starts at 1 so that sorted[i - 1] exists. An input below the first value lands on the first
    // pair and gives a negative t.
    for (size_t i = 1; i < sorted.size(); ++i)
        if (c <= sorted[i].value) {
            lower = &sorted[i - 1];
            upper = &sorted[i];
            break;
        }
    float span = upper->value - lower->value;
    if (guardSpan && std::fabs(span) < 0.001f) span = 1.0f;
    // With 0.2 and 0.6 around an input of 0.3, t is 0.1 / 0.4 = 0.25.
    float t = (c - lower->value) / span;
    // A zero span with the input exactly on it gives 0 / 0, which is NaN; the start of the curve
    // is used then.
    if (std::isnan(t)) t = 0.0f;
    float shaped = curve.Evaluate(t);
    if (guardSpan) shaped = Engine::Mathf::Clamp01(shaped);
    return Engine::Color::Lerp(lower->color, upper->color, shaped);
}

// ---- ColorFillAmountBinder ----

bool ColorFillAmountBinder::FindWidgets()
{
    // Sorted once here, not on each value; CalculateColor reads only this copy, not colorConfig.
    colorConfigList = SortedColorConfigs(colorConfig);
    target = gameObject().GetComponent<Engine::Image>();
    return true;
}

void ColorFillAmountBinder::CreateBindings()
{
    binding = Add(path, Self(), "FloatValue");
}

std::optional<Engine::Color> ColorFillAmountBinder::CalculateColor(float value) const
{
    return CalculateFillColor(colorConfigList, useLerpColor, curve, value, false);
}

void ColorFillAmountBinder::SetFloatValue(float value)
{
    // Stored before the target check, so the property reads back the last value even without an
    // image.
    floatValue = value;
    if (!target) return;
    target->SetFillAmount(value);
    if (auto color = CalculateColor(value)) target->SetColor(*color);
}

// ---- SpriteColorFillAmountBinder, SpriteFillAmountBinder ----

namespace {

float DrawnLength(const Engine::SpriteRenderer& renderer, bool vertical)
{
    return vertical ? renderer.size().y : renderer.size().x;
}

void SetDrawnLength(Engine::SpriteRenderer& renderer, bool vertical, float length)
{
    Engine::Vector2 size = renderer.size();
    (vertical ? size.y : size.x) = length;
    renderer.SetSize(size);
}

} // namespace

bool SpriteColorFillAmountBinder::FindWidgets()
{
    colorConfigList = SortedColorConfigs(colorConfig);
    if (!WidgetBinder::FindWidgets()) return false;
    // The full length comes from the sprite itself and has to be read before a fill overwrites
    // that size: with 4 here, a value of 0.25 draws 1.
    totalLength = DrawnLength(*target, isVertical);
    return true;
}

void SpriteColorFillAmountBinder::CreateBindings()
{
    binding = Add(path, Self(), "FloatValue");
}

std::optional<Engine::Color> SpriteColorFillAmountBinder::CalculateColor(float value) const
{
    return CalculateFillColor(colorConfigList, useLerpColor, curve, value, true);
}

void SpriteColorFillAmountBinder::SetFloatValue(float value)
{
    if (std::isnan(value) || !target) return;
    SetFillAmount(value);
    if (auto color = CalculateColor(value)) target->SetColor(*color);
}

void SpriteColorFillAmountBinder::SetFillAmount(float value)
{
    if (target) SetDrawnLength(*target, isVertical, Engine::Mathf::Clamp01(value) * totalLength);
}

bool SpriteFillAmountBinder::FindWidgets()
{
    if (!WidgetBinder::FindWidgets()) return false;
    totalLength = DrawnLength(*target, isVertical);
    return true;
}

void SpriteFillAmountBinder::CreateBindings()
{
    binding = Add(path, Self(), "Amount");
}

void SpriteFillAmountBinder::SetAmount(float value)
{
    amount = Engine::Mathf::Clamp01(value);
    if (target) SetDrawnLength(*target, isVertical, amount * totalLength);
}

// ---- MaskFillBinder ----

bool MaskFillBinder::FindWidgets()
{
    if (!WidgetBinder::FindWidgets()) return false;
    width = target->sizeDelta().x;
    height = target->sizeDelta().y;
    return true;
}

void MaskFillBinder::CreateBindings()
{
    binding = Add(fillAmountSourcePath, Self(), "FillAmount");
}

void MaskFillBinder::RegisterBindings()
{
    RegisterWithOwnLookup();
    // Needed because SetFillAmount skips a value equal to the stored one: a first value of 0
    // matches the initial 0 and would otherwise leave the rect at its start size.
    InitSize();
}

void MaskFillBinder::SetFillAmount(float value)
{
    if (value == fillAmount) return;
    fillAmount = value;
    InitSize();
}

void MaskFillBinder::InitSize()
{
    if (!target) return;
    // With width 100, offset 20 and a fill of 0.25, the width is 80 * 0.25 + 20 = 40; with revert
    // the same fill gives 80 * 0.75 + 20 = 80.
    const float f = revert ? 1.0f - fillAmount : fillAmount;
    if (isHorizontal)
        target->SetSizeDelta(Engine::Vector2(Engine::Mathf::Lerp(0.0f, width - offset, f) + offset, height));
    else
        target->SetSizeDelta(Engine::Vector2(width, Engine::Mathf::Lerp(0.0f, height - offset, f) + offset));
}

} // namespace Corvane::DataBinding
