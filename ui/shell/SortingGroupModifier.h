#pragma once
// SortingGroupModifier: below a CanvasSortingGroup, gives its own canvas and renderers an order
// relative to the group's (Relative: base + value) or a fixed one (Override: value).
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"

#include <cstdint>
#include <vector>

class SortingGroupModifier : public Engine::Cloneable<SortingGroupModifier, Engine::Behaviour> {
public:
    ZANDREL_OBJECT(SortingGroupModifier)
    ZANDREL_NESTED_ENUM(ModifyType, int32_t, (Relative, 0)(Override, 1))

    bool applyToRenderers = true;
    ModifyType modifyType = ModifyType::Relative;
    int32_t value = 0;
    std::vector<Engine::Ref<Engine::Renderer>> renderers;
    Engine::Ref<Engine::Canvas> canvas;

    void ApplySortingOrder(int32_t baseValue);

protected:
    void Awake() override;
};
