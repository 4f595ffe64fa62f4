#pragma once
// RectMask2D: clips the maskable graphics below it (and registered clippables) to its rect: each
// canvas pass culls the ones wholly outside (CanvasRenderer::cull) and hands every clippable the
// clip rect; raycasts outside the rect are rejected for everything below it. As an IClipRegion it
// clips the snapshot to its rect.
#include "engine/math/Rect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/IClipRegion.h"

#include <vector>

namespace Engine {

class IClippable;
class RectTransform;

class RectMask2D : public Cloneable<RectMask2D, Behaviour>, public ICanvasRaycastFilter, public IClipRegion {
public:
    ZANDREL_OBJECT(RectMask2D)
    RectMask2D() = default;
    RectMask2D(const RectMask2D& o) : Cloneable(o) {}

    void AddClippable(Ref<Component> owner, IClippable* clippable);
    void RemoveClippable(const Component* owner);
    size_t clippableCount() const;
    // The rect in its root canvas's space.
    Rect canvasRect() const;
    RectTransform& rectTransform() const;
    // Culls and clips every clippable (the canvas pass calls it).
    void PerformClipping();
    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;
    const RectTransform* ClipRectTransform() const override
    {
        return isActiveAndEnabled() ? &rectTransform() : nullptr;
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Entry {
        Ref<Component> owner;
        IClippable* clippable;
    };
    std::vector<Entry> clippables_;
};

} // namespace Engine
