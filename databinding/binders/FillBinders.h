#pragma once
// Progress-bar binders.
//   ColorFillAmountBinder: the image's fill = the value (unclamped) and its colour = CalculateColor.
//   SpriteColorFillAmountBinder: the sprite renderer's drawn length along one axis = the value
//     (clamped to 0..1) x its length at start, and its colour = CalculateColor; NaN is ignored.
//   SpriteFillAmountBinder: the same length rule without colour.
//   MaskFillBinder: the rect's size along one axis = lerp(0, start size - offset, f) + offset, f the
//     fill (1 - fill with `revert`).
// CalculateColor(v), v clamped to 0..1, configs sorted by value: without blending the colour of the
// first config whose value is at least v (none: the colour stays); with blending the two configs
// around v are blended by `curve` of the fraction between them (clamped to 0..1).
#include <optional>
#include <string>
#include <vector>

#include "databinding/binders/BinderBase.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Corvane::DataBinding {

struct ColorSetterConfig {
    ZANDREL_TYPE(ColorSetterConfig)
    float value = 0.0f;
    Engine::Color color;
};

// The colour rule shared by the two colour-fill binders; `guardSpan` divides by 1 for spans within
// 0.001 of zero and clamps the curve's result.
std::optional<Engine::Color> CalculateFillColor(const std::vector<ColorSetterConfig>& sorted, bool useLerpColor,
                                                const Engine::AnimationCurve& curve, float value, bool guardSpan);
std::vector<ColorSetterConfig> SortedColorConfigs(const std::vector<ColorSetterConfig>& configs);

class ColorFillAmountBinder : public Engine::Cloneable<ColorFillAmountBinder, BinderBase> {
public:
    ZANDREL_OBJECT(ColorFillAmountBinder)
    using ColorSetterConfig = Corvane::DataBinding::ColorSetterConfig;
    std::string path;
    std::vector<ColorSetterConfig> colorConfig;
    bool useLerpColor = false;
    Engine::AnimationCurve curve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    float floatValue = 0.0f;
    Engine::Ref<Engine::Image> target;
    std::vector<ColorSetterConfig> colorConfigList;

    void SetFloatValue(float value);
    std::optional<Engine::Color> CalculateColor(float value) const;

protected:
    bool FindWidgets() override;
    void CreateBindings() override;
};

class SpriteColorFillAmountBinder
    : public Engine::Cloneable<SpriteColorFillAmountBinder, WidgetBinder<Engine::SpriteRenderer>> {
public:
    ZANDREL_OBJECT(SpriteColorFillAmountBinder)
    using ColorSetterConfig = Corvane::DataBinding::ColorSetterConfig;
    std::string path;
    bool isVertical = false;
    std::vector<ColorSetterConfig> colorConfig;
    bool useLerpColor = false;
    Engine::AnimationCurve curve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    float totalLength = 0.0f;
    std::vector<ColorSetterConfig> colorConfigList;

    void SetFloatValue(float value);
    void SetFillAmount(float value);
    std::optional<Engine::Color> CalculateColor(float value) const;

protected:
    bool FindWidgets() override;
    void CreateBindings() override;
};

class SpriteFillAmountBinder : public Engine::Cloneable<SpriteFillAmountBinder, WidgetBinder<Engine::SpriteRenderer>> {
public:
    ZANDREL_OBJECT(SpriteFillAmountBinder)
    std::string path;
    bool isVertical = false;
    float totalLength = 0.0f;
    float amount = 0.0f;

    void SetAmount(float value);

protected:
    bool FindWidgets() override;
    void CreateBindings() override;
};

class MaskFillBinder : public Engine::Cloneable<MaskFillBinder, WidgetBinder<Engine::RectTransform>> {
public:
    ZANDREL_OBJECT(MaskFillBinder)
    bool revert = false;
    bool isHorizontal = false;
    std::string fillAmountSourcePath;
    float offset = 0.0f;
    float fillAmount = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float value);
    void InitSize();

protected:
    bool FindWidgets() override;
    void CreateBindings() override;
    void RegisterBindings() override;
};

} // namespace Corvane::DataBinding
