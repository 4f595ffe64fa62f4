#pragma once
// IClipRegion: a component that keeps what is drawn of the objects below it inside a rectangle.
// The snapshot (UISnapshot) clips each graphic to the intersection of the regions of every enabled
// component with this interface on the graphic's object and above it. RectMask2D gives its own
// rect; a stencil mask gives its graphic's rect and may hide that graphic itself.
namespace Engine {

class RectTransform;

class IClipRegion {
public:
    virtual ~IClipRegion() = default;
    // The rect the objects below are kept inside; nullptr while it does not clip.
    virtual const RectTransform* ClipRectTransform() const = 0;
    // Whether the graphics on the component's own object are drawn.
    virtual bool ShowsOwnGraphic() const { return true; }
};

} // namespace Engine
