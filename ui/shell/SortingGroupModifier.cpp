/*
 * Collects the canvas and renderers in Awake, then writes one computed order to them when
 * ApplySortingOrder is called with a base value.
 */
#include "ui/shell/SortingGroupModifier.h"
#include "engine/reflection/Type.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"

void SortingGroupModifier::Awake()
{
    // The lookup happens once, so renderers added below this object later are not picked up.
    if (applyToRenderers) renderers = gameObject().GetComponentsInChildren<Engine::Renderer>(true);
    canvas = gameObject().GetComponent<Engine::Canvas>();
}

void SortingGroupModifier::ApplySortingOrder(int32_t baseValue)
{
    int32_t order = 0;
    switch (modifyType) {
    case ModifyType::Relative:
        // With a base of 100 and a value of 5, Relative gives 105 and Override gives 5.
        order = baseValue + value;
        break;
    case ModifyType::Override:
        order = value;
        break;
    }
    if (applyToRenderers)
        for (const auto& r : renderers)
            if (r) r->SetSortingOrder(order);
    if (canvas) canvas->SetSortingOrder(order);
}

ZANDREL_REFLECT(SortingGroupModifier, Engine::Behaviour)
{
    setting("applyToRenderers", &SortingGroupModifier::applyToRenderers);
    setting("modifyType", &SortingGroupModifier::modifyType);
    setting("value", &SortingGroupModifier::value);
    setting("renderers", &SortingGroupModifier::renderers);
    setting("canvas", &SortingGroupModifier::canvas);
}
