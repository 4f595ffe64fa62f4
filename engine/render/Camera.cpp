/*
 * Turns a camera's transform, lens settings and viewport rectangle into matrices, point
 * conversions, rays and frustum planes. Nothing derived is cached: the pixel rectangle comes from
 * the target texture or screen, the aspect from that rectangle and the view extents from the
 * aspect, so a changed setting shows in the next call. World points go through local space to
 * viewport space and then pixels; the reverse conversions undo those steps. Enabling and disabling
 * maintain the shared registry that the static lookups read.
 */
#include "engine/render/Camera.h"

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/reflection/Type.h"
#include "engine/render/Texture.h"
#include "engine/render/detail/Registry.h"

#include <algorithm>

namespace Engine {

namespace {
// Clamps the edges rather than the size, so a rectangle hanging off the screen loses the part
// outside: x -0.25 with width 1 becomes 0 to 0.75.
Rect ClampedRect(Rect r)
{
    float x0 = Mathf::Clamp01(r.xMin()), y0 = Mathf::Clamp01(r.yMin());
    float x1 = Mathf::Clamp01(r.xMax()), y1 = Mathf::Clamp01(r.yMax());
    return Rect::MinMaxRect(x0, y0, x1, y1);
}
} // namespace

Rect Camera::pixelRect() const
{
    // With a 1920 by 1080 target and rect (0.5, 0, 0.5, 1) the result is (960, 0, 960, 1080).
    float w = static_cast<float>(targetTexture_ ? targetTexture_->width() : Screen::width());
    float h = static_cast<float>(targetTexture_ ? targetTexture_->height() : Screen::height());
    Rect r = ClampedRect(rect_);
    return Rect(r.x * w, r.y * h, r.width * w, r.height * h);
}

int32_t Camera::pixelWidth() const
{
    return static_cast<int32_t>(Mathf::Round(pixelRect().width));
}

int32_t Camera::pixelHeight() const
{
    return static_cast<int32_t>(Mathf::Round(pixelRect().height));
}

float Camera::aspect() const
{
    // Zero or less means no override. A rectangle without height gives 1 instead of dividing by
    // zero.
    if (aspect_ > 0.0f) return aspect_;
    Rect p = pixelRect();
    return p.height > 0.0f ? p.width / p.height : 1.0f;
}

Matrix4x4 Camera::projectionMatrix() const
{
    if (orthographic_) {
        float h = orthographicSize_, w = h * aspect();
        return Matrix4x4::Ortho(-w, w, -h, h, near_, far_);
    }
    return Matrix4x4::Perspective(fieldOfView_, aspect(), near_, far_);
}

Matrix4x4 Camera::worldToCameraMatrix() const
{
    const Transform& t = transform();
    Matrix4x4 view = Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one()).inverse();
    // The flip multiplies from the left so that it acts after the view transform: a point 10 ahead
    // has z 10, then -10.
    return Matrix4x4::Scale(Vector3(1, 1, -1)) * view;
}

Vector3 Camera::ToLocal(Vector3 world) const
{
    const Transform& t = transform();
    return Quaternion::Inverse(t.rotation()) * (world - t.position());
}

Vector3 Camera::ToWorld(Vector3 local) const
{
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

Vector2 Camera::HalfExtents(float distance) const
{
    if (orthographic_) return {orthographicSize_ * aspect(), orthographicSize_};
    // Grows linearly with distance: at 60 degrees, tan(30) gives 0.577 at distance 1 and 5.77 at
    // 10.
    float h = Mathf::Tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad) * distance;
    return {h * aspect(), h};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const
{
    Vector3 l = ToLocal(world);
    Vector2 half = HalfExtents(1.0f);
    // The perspective divide: at 60 degrees a point 1 up and 10 ahead gives 1 / 5.77 = 0.173, so
    // viewport y is 0.587. Behind the camera l.z is negative and the image is mirrored; the
    // returned z tells the two cases apart.
    float dx = orthographic_ ? half.x : half.x * l.z;
    float dy = orthographic_ ? half.y : half.y * l.z;
    // A point in the camera's plane has no projection; it lands at infinity like a real camera's.
    float x = dx != 0.0f ? l.x / dx : (l.x >= 0 ? Mathf::Infinity : -Mathf::Infinity);
    float y = dy != 0.0f ? l.y / dy : (l.y >= 0 ? Mathf::Infinity : -Mathf::Infinity);
    return {0.5f + 0.5f * x, 0.5f + 0.5f * y, l.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const
{
    // In perspective a z of 0 collapses the extents, so the result is the camera's position
    // whatever x and y are.
    Vector2 half = HalfExtents(orthographic_ ? 1.0f : v.z);
    Vector3 local((v.x - 0.5f) * 2.0f * half.x, (v.y - 0.5f) * 2.0f * half.y, v.z);
    return ToWorld(local);
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const
{
    Rect p = pixelRect();
    return {p.x + v.x * p.width, p.y + v.y * p.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const
{
    Rect p = pixelRect();
    float x = p.width != 0.0f ? (s.x - p.x) / p.width : 0.0f;
    float y = p.height != 0.0f ? (s.y - p.y) / p.height : 0.0f;
    return {x, y, s.z};
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const
{
    Vector3 origin = ViewportToWorldPoint(Vector3(viewport.x, viewport.y, near_));
    if (orthographic_) return Ray(origin, transform().forward());
    // The direction runs from the camera to the near-plane point, so it needs a nonzero near
    // distance.
    return Ray(origin, origin - transform().position());
}

void Camera::CalculateFrustumCorners(Rect viewport, float z, CameraEye, std::array<Vector3, 4>& corners) const
{
    // The eye argument is ignored, and z affects the size of the rectangle only in perspective.
    Vector2 half = HalfExtents(orthographic_ ? 1.0f : z);
    auto at = [&](float vx, float vy) { return Vector3((vx - 0.5f) * 2.0f * half.x, (vy - 0.5f) * 2.0f * half.y, z); };
    corners[0] = at(viewport.xMin(), viewport.yMin());
    corners[1] = at(viewport.xMin(), viewport.yMax());
    corners[2] = at(viewport.xMax(), viewport.yMax());
    corners[3] = at(viewport.xMax(), viewport.yMin());
}

void Camera::OnEnable()
{
    detail::RenderRegistry().cameras.Add(this);
}

void Camera::OnDisable()
{
    detail::RenderRegistry().cameras.Remove(this);
}

std::vector<Ref<Camera>> Camera::allCameras()
{
    return detail::RenderRegistry().cameras.Live();
}

Ref<Camera> Camera::main()
{
    // The first match in registry order wins.
    for (auto& c : allCameras())
        if (c->CompareTag("MainCamera")) return c;
    return {};
}

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Camera& camera)
{
    const Transform& t = camera.transform();
    Rect full(0, 0, 1, 1);
    std::array<Vector3, 4> n, f;
    camera.CalculateFrustumCorners(full, camera.nearClipPlane(), CameraEye::Mono, n);
    camera.CalculateFrustumCorners(full, camera.farClipPlane(), CameraEye::Mono, f);
    auto world = [&](Vector3 local) { return t.position() + t.rotation() * local; };
    for (auto& c : n) c = world(c);
    for (auto& c : f) c = world(c);
    // Corners: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right. Each plane is built so that
    // its normal points inside.
    Vector3 inside = (n[0] + n[2] + f[0] + f[2]) * 0.25f;
    // Opposite corners average to the centre of each end, so the inside point lies midway between
    // the two. The order of a, b and c therefore doesn't matter: a plane with that point on its
    // negative side is rebuilt through a with its normal reversed.
    auto facing = [&](Vector3 a, Vector3 b, Vector3 c) {
        Plane p(a, b, c);
        if (p.GetDistanceToPoint(inside) < 0.0f) p = Plane(p.normal * -1.0f, a);
        return p;
    };
    return {facing(n[0], n[1], f[1]), facing(n[3], n[2], f[2]), facing(n[0], n[3], f[3]),
            facing(n[1], n[2], f[2]), facing(n[0], n[1], n[2]), facing(f[0], f[1], f[2])};
}

bool GeometryUtility::TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds)
{
    for (const Plane& p : planes) {
        // The box corner farthest along the normal; when even it is outside, the box is.
        Vector3 e = bounds.extents;
        // r is the box's reach along the normal: extents (1, 2, 3) on normal (1, 0, 0) give 1, so
        // a centre at -0.5 passes and one at -1.5 fails. A box beyond a frustum edge can still
        // pass when no single plane rejects it.
        float r = e.x * Mathf::Abs(p.normal.x) + e.y * Mathf::Abs(p.normal.y) + e.z * Mathf::Abs(p.normal.z);
        if (p.GetDistanceToPoint(bounds.center) + r < 0.0f) return false;
    }
    return true;
}

ZANDREL_REFLECT(Camera, Behaviour)
{
    setting("fieldOfView", &Camera::fieldOfView, &Camera::SetFieldOfView);
    setting("orthographic", &Camera::orthographic, &Camera::SetOrthographic);
    setting("orthographicSize", &Camera::orthographicSize, &Camera::SetOrthographicSize);
    setting("nearClipPlane", &Camera::nearClipPlane, &Camera::SetNearClipPlane);
    setting("farClipPlane", &Camera::farClipPlane, &Camera::SetFarClipPlane);
    setting("depth", &Camera::depth, &Camera::SetDepth);
    setting("cullingMask", &Camera::cullingMask, &Camera::SetCullingMask);
    setting("backgroundColor", &Camera::backgroundColor, &Camera::SetBackgroundColor);
    setting("rect", &Camera::rect, &Camera::SetRect);
    setting("depthTextureMode", &Camera::depthTextureMode, &Camera::SetDepthTextureMode);
}

} // namespace Engine
