#pragma once
// CanvasSortingGroup: takes a panel's sorting order and hands it to the canvas on its object, to
// the renderers below it (when applyToRenderers) and to the SortingGroupModifiers below it. The
// renderers and modifiers (inactive ones included) are collected when the component is created.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "ui/shell/SortingGroupModifier.h"

#include <cstdint>
#include <vector>

class CanvasSortingGroup : public Engine::Cloneable<CanvasSortingGroup, Engine::Behaviour> {
public:
    ZANDREL_OBJECT(CanvasSortingGroup)
    bool applyToRenderers = true;
    int32_t currentSortingOrder = 0;
    std::vector<Engine::Ref<Engine::Renderer>> renderers;
    std::vector<Engine::Ref<SortingGroupModifier>> modifiers;
    Engine::Ref<Engine::Canvas> canvas;

    void ApplySortingOrder(int32_t newValue);

protected:
    void Awake() override;
};
