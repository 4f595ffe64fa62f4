#pragma once
// Size and style binders.
//   SizeBinder: `rectTransfrom`'s local scale is `targetScale` when the bool differs from
//     `inverse`, else (1, 1, 1).
//   ChildHorizontalPosBinder: a changed value v places the object at (parent's width x v, 0).
//   ColorSetter: the graphic on its object takes the colour of the first config whose key equals
//     the bound string, else `defaultColor` ("Require Graphic Component" when missing).
//   CustomizedSetter: the first config whose key equals the bound string (else `defaultStyle`)
//     gives a Style: property assignments by name on `target` ("target is null" when unset). A
//     missing property logs "Invalid propery {0}, targetType={1}", a value of kind None "Invalid
//     value type {0}, targetType={1}"; the other assignments still apply.
#include <string>
#include <vector>

#include "databinding/UnionObject.h"
#include "databinding/binders/BinderBase.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Corvane::DataBinding {

class SizeBinder : public Engine::Cloneable<SizeBinder, BinderBase> {
public:
    ZANDREL_OBJECT(SizeBinder)
    std::string path;
    Engine::Vector3 targetScale = Engine::Vector3(1, 1, 1);
    bool inverse = false;
    Engine::Ref<Engine::RectTransform> rectTransfrom;

    void SetIsEnabled(bool value);

protected:
    void CreateBindings() override;
};

class ChildHorizontalPosBinder : public Engine::Cloneable<ChildHorizontalPosBinder, BinderBase> {
public:
    ZANDREL_OBJECT(ChildHorizontalPosBinder)
    std::string path;
    Engine::Ref<Engine::RectTransform> parent;
    float horizontalPos = 0.0f;

    float HorizontalPos() const { return horizontalPos; }
    void SetHorizontalPos(float value);

protected:
    bool FindWidgets() override;
    void CreateBindings() override;
};

class ColorSetter : public Engine::Cloneable<ColorSetter, WidgetBinder<Engine::Graphic>> {
public:
    ZANDREL_OBJECT(ColorSetter)
    struct Config {
        ZANDREL_TYPE(Config)
        std::string value;
        Engine::Color color;
    };
    std::string path;
    Engine::Color defaultColor;
    std::vector<Config> configs;

    // A null value matches no config.
    void SetStringValue(const Engine::Value& value);

protected:
    void CreateBindings() override;
};

class StyleSetter {
public:
    ZANDREL_TYPE(StyleSetter)
    std::string targetPath;
    UnionObject value;
};

class CustomizedSetter : public Engine::Cloneable<CustomizedSetter, BinderBase> {
public:
    ZANDREL_OBJECT(CustomizedSetter)
    struct Style {
        ZANDREL_TYPE(Style)
        std::vector<StyleSetter> setters;
    };
    struct Config {
        ZANDREL_TYPE(Config)
        std::string value;
        Style style;
    };
    std::string path;
    Engine::Ref<Engine::Object> target;
    Style defaultStyle;
    std::vector<Config> configs;

    void SetStringValue(const Engine::Value& value);
    void ApplyStyle(const Style& style);

protected:
    bool FindWidgets() override { return RequireTarget(static_cast<bool>(target)); }
    void CreateBindings() override;
};

} // namespace Corvane::DataBinding
