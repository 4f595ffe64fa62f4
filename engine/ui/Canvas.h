#pragma once
// Canvas: the root of a UI tree. A root canvas drives its RectTransform from the Screen:
//   ScreenSpaceOverlay  world units are screen pixels: the rect covers the screen (size = screen /
//                       scaleFactor, scale = scaleFactor, centred on the screen);
//   ScreenSpaceCamera   the same rect placed planeDistance in front of worldCamera, scaled to fill
//                       its view (without a camera it behaves as an overlay);
//   WorldSpace          left where the scene put it; worldCamera is the camera for its events.
// Nested canvases draw with their root; overrideSorting gives one its own sortingOrder.
// CanvasScaler sets the scale factor (constant, or from a reference resolution).
// CanvasGroup: alpha, interactable and blocksRaycasts for everything below it (ignoreParentGroups
// stops the groups above from counting). CanvasRenderer: what a graphic hands over for drawing.
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/reflection/Enum.h"
#include "engine/render/Camera.h"

#include <memory>
#include <vector>

namespace Engine {

class Material;
class Mesh;
class RectTransform;
class Texture;

ZANDREL_ENUM(RenderMode, int32_t, (ScreenSpaceOverlay, 0)(ScreenSpaceCamera, 1)(WorldSpace, 2))

// A component that can reject raycasts at a screen point (groups, masks, alpha hit tests).
class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const = 0;
};

class Canvas : public Cloneable<Canvas, Behaviour> {
public:
    ZANDREL_OBJECT(Canvas)
    Canvas() = default;
    explicit Canvas(RenderMode mode) : renderMode_(mode) {}

    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode m);
    const Ref<Camera>& worldCamera() const { return worldCamera_; }
    void SetWorldCamera(Ref<Camera> c);
    float planeDistance() const { return planeDistance_; }
    void SetPlaneDistance(float d);
    int32_t sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int32_t o) { sortingOrder_ = o; }
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool o) { overrideSorting_ = o; }
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float f);
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float p) { referencePixelsPerUnit_ = p; }

    // No enabled canvas above it.
    bool isRootCanvas() const;
    Ref<Canvas> rootCanvas() const;
    // The order its graphics sort by: its own with overrideSorting or as a root, else its parent
    // canvas's.
    int32_t effectiveSortingOrder() const;
    // The camera events on this canvas are seen through (nullptr for overlays).
    Camera* eventCamera() const;
    // Places a root canvas's rect from the Screen (and camera); called by every canvas pass.
    void UpdateRootRect();
    RectTransform& rectTransform() const;

    // Runs the canvas pass now: dirty layouts, clipping, then dirty graphics.
    static void ForceUpdateCanvases();
    // Raised at the start of each canvas pass.
    static Event<>& willRenderCanvases();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera_;
    float planeDistance_ = 100.0f;
    int32_t sortingOrder_ = 0;
    bool overrideSorting_ = false;
    float scaleFactor_ = 1.0f;
    float referencePixelsPerUnit_ = 100.0f;
};

class CanvasScaler : public Cloneable<CanvasScaler, Behaviour> {
public:
    ZANDREL_OBJECT(CanvasScaler)
    ZANDREL_NESTED_ENUM(ScaleMode, int32_t, (ConstantPixelSize, 0)(ScaleWithScreenSize, 1))
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;
    Vector2 referenceResolution = Vector2(800, 600);
    // 0: match the width, 1: the height (scale = 2^lerp(log2(w / refW), log2(h / refH), match)).
    float matchWidthOrHeight = 0.0f;
    // The factor for the current screen.
    float ComputeScaleFactor() const;
};

class CanvasGroup : public Cloneable<CanvasGroup, Behaviour>, public ICanvasRaycastFilter {
public:
    ZANDREL_OBJECT(CanvasGroup)
    float alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = Mathf::Clamp01(a); }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool i);
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool b) { blocksRaycasts_ = b; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool i) { ignoreParentGroups_ = i; }
    bool IsRaycastLocationValid(Vector2, const Camera*) const override { return blocksRaycasts_; }

    // Over the enabled groups on the object and above it, up to one that ignores its parents.
    static bool GroupsAllowInteraction(const GameObject& go);
    static bool GroupsAllowRaycasts(const GameObject& go);
    static float GroupAlpha(const GameObject& go);
    // Raised when a group's interactable flag changes (selectables refresh their look).
    static Event<>& interactableChanged();

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

class CanvasRenderer : public Cloneable<CanvasRenderer, Component> {
public:
    ZANDREL_OBJECT(CanvasRenderer)
    void Clear();
    void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
    const std::shared_ptr<Mesh>& GetMesh() const { return mesh_; }
    void SetMaterial(std::shared_ptr<Material> material, int32_t index = 0);
    void SetMaterial(std::shared_ptr<Material> material, std::shared_ptr<Texture> texture);
    std::shared_ptr<Material> GetMaterial(int32_t index = 0) const;
    int32_t materialCount() const { return static_cast<int32_t>(materials_.size()); }
    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> t) { texture_ = std::move(t); }
    Color GetColor() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float GetAlpha() const { return color_.a; }
    void SetAlpha(float a) { color_.a = a; }
    bool cull() const { return cull_; }
    void SetCull(bool c) { cull_ = c; }
    // Drawn at all: has a mesh with vertices, is not culled, and its material writes colour.
    bool hasGeometry() const;

private:
    std::shared_ptr<Mesh> mesh_;
    std::vector<std::shared_ptr<Material>> materials_;
    std::shared_ptr<Texture> texture_;
    Color color_ = Color::white();
    bool cull_ = false;
};

} // namespace Engine
