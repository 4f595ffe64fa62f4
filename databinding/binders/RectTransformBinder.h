#pragma once
// RectTransformBinder: shows each path that is set as a placement value of the object's rect
// transform: `offsetMinPath` -> offsetMin, `offsetMaxPath` -> offsetMax, `anchoredPositionPath` ->
// anchoredPosition, `sizeDeltaPath` -> sizeDelta (bound in that order).
#include <string>

#include "databinding/binders/BinderBase.h"
#include "engine/ui/RectTransform.h"

namespace Corvane::DataBinding {

class RectTransformBinder : public Engine::Cloneable<RectTransformBinder, WidgetBinder<Engine::RectTransform>> {
public:
    ZANDREL_OBJECT(RectTransformBinder)
    std::string offsetMinPath;
    std::string offsetMaxPath;
    std::string anchoredPositionPath;
    std::string sizeDeltaPath;

protected:
    void CreateBindings() override;
};

} // namespace Corvane::DataBinding
