#pragma once
// Camera: projection (perspective by vertical field of view, or orthographic by half height),
// clip planes, depth and a viewport rectangle on the Screen; conversions between world, viewport
// (0..1 across the camera's rectangle, z = distance in front of the camera along its forward
// axis) and screen points (pixels, z as viewport). The camera's transform gives its position and
// rotation (its scale is ignored).
//
// Each frame, after PostLateUpdate, every enabled camera (by depth) calls the ICameraHook
// components of its object: OnPreCull, then OnRenderImage as a chain from the camera's image to
// the screen.
#include "engine/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"
#include "engine/math/Rect.h"
#include "engine/reflection/Enum.h"

#include <array>
#include <memory>
#include <vector>

namespace Engine {

class RenderTexture;

ZANDREL_FLAGS_ENUM(DepthTextureMode, int32_t, (None, 0)(Depth, 1)(DepthNormals, 2)(MotionVectors, 4))

enum class CameraEye { Mono = 2 };

class Camera : public Cloneable<Camera, Behaviour> {
public:
    ZANDREL_OBJECT(Camera)

    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float f) { fieldOfView_ = f; }
    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool o) { orthographic_ = o; }
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float s) { orthographicSize_ = s; }
    float nearClipPlane() const { return near_; }
    void SetNearClipPlane(float n) { near_ = n; }
    float farClipPlane() const { return far_; }
    void SetFarClipPlane(float f) { far_ = f; }
    float depth() const { return depth_; }
    void SetDepth(float d) { depth_ = d; }
    int32_t cullingMask() const { return cullingMask_; }
    void SetCullingMask(int32_t m) { cullingMask_ = m; }
    Color backgroundColor() const { return background_; }
    void SetBackgroundColor(Color c) { background_ = c; }
    DepthTextureMode depthTextureMode() const { return depthTextureMode_; }
    void SetDepthTextureMode(DepthTextureMode m) { depthTextureMode_ = m; }
    const std::shared_ptr<RenderTexture>& targetTexture() const { return targetTexture_; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> t) { targetTexture_ = std::move(t); }

    // Viewport rectangle, normalised on the screen (or target texture).
    Rect rect() const { return rect_; }
    void SetRect(Rect r) { rect_ = r; }
    // The same in pixels.
    Rect pixelRect() const;
    int32_t pixelWidth() const;
    int32_t pixelHeight() const;
    // Width over height of the pixel rectangle, unless set.
    float aspect() const;
    void SetAspect(float a) { aspect_ = a; }
    void ResetAspect() { aspect_ = 0.0f; }

    Matrix4x4 projectionMatrix() const;
    // World to camera space (camera space looks along -z, as shaders expect).
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
    Vector3 ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    // From the near plane through the point (perspective: away from the camera; orthographic:
    // along the forward axis).
    Ray ViewportPointToRay(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

    // The four corners, at distance z, of the part `viewport` of the view, in the camera's local
    // space (forward +z; TransformVector them for world directions): bottom-left, top-left,
    // top-right, bottom-right.
    void CalculateFrustumCorners(Rect viewport, float z, CameraEye eye, std::array<Vector3, 4>& corners) const;

    // The enabled camera tagged "MainCamera" on an active object (the first made), or empty.
    static Ref<Camera> main();
    static std::vector<Ref<Camera>> allCameras();
    static int32_t allCamerasCount() { return static_cast<int32_t>(allCameras().size()); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector3 ToLocal(Vector3 world) const;
    Vector3 ToWorld(Vector3 local) const;
    // Half extents of the view at distance 1 (perspective) or absolute (orthographic).
    Vector2 HalfExtents(float distance) const;

    float fieldOfView_ = 60.0f;
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    float depth_ = 0.0f;
    float aspect_ = 0.0f;
    int32_t cullingMask_ = -1;
    Color background_ = Color(0.19f, 0.3f, 0.47f, 0.0f);
    DepthTextureMode depthTextureMode_ = DepthTextureMode::None;
    std::shared_ptr<RenderTexture> targetTexture_;
    Rect rect_ = Rect(0, 0, 1, 1);
};

// A component on a camera's object that the camera calls while it renders.
class ICameraHook {
public:
    virtual ~ICameraHook() = default;
    // Before the camera culls (draw requests made here belong to this frame).
    virtual void OnPreCull() {}
    // After the camera rendered: source is the rendered image, destination the next effect's
    // input or nullptr for the screen. The image passes on only through what the hook blits.
    virtual void OnRenderImage(const std::shared_ptr<RenderTexture>& source,
                               const std::shared_ptr<RenderTexture>& destination)
    {
        (void)source;
        (void)destination;
    }
};

class GeometryUtility {
public:
    // Left, right, bottom, top, near, far; normals point into the view.
    static std::array<Plane, 6> CalculateFrustumPlanes(const Camera& camera);
    static bool TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds);
};

} // namespace Engine
