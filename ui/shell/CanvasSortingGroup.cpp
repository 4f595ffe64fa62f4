/*
 * Collects the receivers once in Awake and passes each new sorting order on to them.
 * ApplySortingOrder therefore reaches nothing collected until Awake has run.
 */
#include "ui/shell/CanvasSortingGroup.h"
#include "engine/reflection/Type.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "ui/shell/SortingGroupModifier.h"

void CanvasSortingGroup::Awake()
{
    // The list is not refreshed later, so renderers added below afterwards are not reached.
    if (applyToRenderers) renderers = gameObject().GetComponentsInChildren<Engine::Renderer>(true);
    modifiers = gameObject().GetComponentsInChildren<SortingGroupModifier>(true);
    canvas = gameObject().GetComponent<Engine::Canvas>();
}

void CanvasSortingGroup::ApplySortingOrder(int32_t newValue)
{
    // Kept even when there is no canvas, renderer or modifier to receive it.
    currentSortingOrder = newValue;
    if (applyToRenderers)
        for (const auto& r : renderers)
            if (r) r->SetSortingOrder(newValue);
    if (canvas) canvas->SetSortingOrder(newValue);
    // Modifiers come last, when the renderers and the canvas already have the new order.
    for (const auto& m : modifiers)
        if (m) m->ApplySortingOrder(newValue);
}

ZANDREL_REFLECT(CanvasSortingGroup, Engine::Behaviour)
{
    setting("applyToRenderers", &CanvasSortingGroup::applyToRenderers);
    setting("currentSortingOrder", &CanvasSortingGroup::currentSortingOrder);
    setting("renderers", &CanvasSortingGroup::renderers);
    setting("modifiers", &CanvasSortingGroup::modifiers);
    setting("canvas", &CanvasSortingGroup::canvas);
}
