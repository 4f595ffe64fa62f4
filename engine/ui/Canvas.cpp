/*
 * Runs the canvas pass and places root canvases. UpdateCanvases works through the shared
 * UIRegistry in a fixed order, root rects, layout, stencil masks, clipping, then graphic rebuilds,
 * so that later steps read what earlier ones settled. Canvases join the registry when enabled and
 * leave it when disabled. Whether a canvas is a root is worked out from the enabled canvases above
 * it at the moment of asking, not stored. The CanvasGroup queries climb the hierarchy in a similar
 * way.
 */
#include "engine/ui/Canvas.h"

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/detail/Runtime.h"
#include "engine/reflection/Type.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/UIRegistry.h"

#include <cmath>

namespace Engine {

namespace detail {
UIRegistries& UIRegistry()
{
    // Allocated on first use and not freed, so the reference stays valid even while other statics
    // are being destroyed.
    static UIRegistries* r = new UIRegistries();
    return *r;
}

void UpdateCanvases()
{
    auto& reg = UIRegistry();
    // Raised before anything is measured, so what its listeners change is still picked up by this
    // pass.
    Canvas::willRenderCanvases().Raise();
    for (auto& c : reg.canvases.Live())
        if (c && c->isRootCanvas()) SafeCall(c.Get(), [&] { c->UpdateRootRect(); });
    // Layout needs the root sizes just set, and masking, clipping and rebuilding need the rects it
    // produces.
    if (reg.layoutPass) reg.layoutPass();
    // Stencil masks first: the RectMask2D clipping that follows culls by both.
    if (reg.stencilChanged || !reg.stencilMasks.Live().empty()) {
        // Cleared before the loop, so a change flagged while masks update is kept for the next
        // pass. The flag also lets this block run when no stencil mask is left in the list.
        reg.stencilChanged = false;
        for (auto& g : reg.graphics.Live()) {
            auto* m = dynamic_cast<MaskableGraphic*>(g.Get());
            if (m && m->isActiveAndEnabled()) SafeCall(m, [&] { m->UpdateMasking(); });
        }
    }
    for (auto& m : reg.masks.Live())
        if (m && m->isActiveAndEnabled()) SafeCall(m.Get(), [&] { m->PerformClipping(); });
    for (auto& g : reg.graphics.Live()) {
        if (!g || !g->isActiveAndEnabled()) continue;
        // A graphic gets one call at most: the material-only update is chosen just when neither
        // its vertices nor its rect changed.
        if (g->verticesDirty() || g->RectChangedSinceRebuild())
            SafeCall(g.Get(), [&] { g->Rebuild(); });
        else if (g->materialDirty())
            SafeCall(g.Get(), [&] { g->UpdateMaterial(); });
    }
}

void RouteUIEvents()
{
    auto& reg = UIRegistry();
    if (reg.eventPass) reg.eventPass();
}

// Gives the axis-aligned bounds in the root canvas's local space, so rects under differently
// scaled or rotated parents can be compared. If no canvas is found, the bounds stay in world
// coordinates.
Rect RootCanvasRect(const RectTransform& rect)
{
    std::array<Vector3, 4> corners;
    rect.GetWorldCorners(corners);
    if (auto c = rect.gameObject().GetComponentInParent<Canvas>()) {
        Ref<Canvas> root = c->rootCanvas();
        for (auto& p : corners) p = root->transform().InverseTransformPoint(p);
    }
    Vector2 mn(corners[0].x, corners[0].y), mx = mn;
    // Rotation can put any corner at an extreme, so all four are compared instead of one fixed
    // pair.
    for (auto& p : corners) {
        mn = Vector2(Mathf::Min(mn.x, p.x), Mathf::Min(mn.y, p.y));
        mx = Vector2(Mathf::Max(mx.x, p.x), Mathf::Max(mx.y, p.y));
    }
    return Rect::MinMaxRect(mn.x, mn.y, mx.x, mx.y);
}

bool IntersectRects(const Rect& a, const Rect& b, Rect& out)
{
    float x0 = Mathf::Max(a.xMin(), b.xMin()), y0 = Mathf::Max(a.yMin(), b.yMin());
    float x1 = Mathf::Min(a.xMax(), b.xMax()), y1 = Mathf::Min(a.yMax(), b.yMax());
    // Touching edges do not overlap: x ranges 0 to 10 and 10 to 20 give x0 = x1 = 10, so the
    // answer is false and out is an empty rect. Negating the comparison makes a NaN bound fail
    // too.
    if (!(x1 > x0) || !(y1 > y0)) {
        out = Rect(x0, y0, 0.0f, 0.0f);
        return false;
    }
    out = Rect::MinMaxRect(x0, y0, x1, y1);
    return true;
}

// Climbs from the given object to the top, handing each component to fn; fn returns false to end
// the walk at once.
void ForEachComponentUpToSortingCanvas(const Transform& from, const std::function<bool(Component&)>& fn)
{
    for (const Transform* t = &from; t; t = t->parent()) {
        const GameObject& go = t->gameObject();
        bool stop = false;
        for (size_t i = 0; i < go.componentCount(); ++i) {
            Component* c = go.GetComponentAtIndex(i);
            if (!c) continue;
            // Only marks the stop, so the remaining components on the sorting canvas's own object
            // are still visited before the walk ends.
            if (auto* cv = dynamic_cast<Canvas*>(c); cv && cv->isActiveAndEnabled() && cv->overrideSorting())
                stop = true;
            if (!fn(*c)) return;
        }
        if (stop) return;
    }
}

// Empties the lists and the stencil materials but leaves the layoutPass and eventPass hooks
// installed.
void ResetUI()
{
    auto& reg = UIRegistry();
    reg.canvases.Clear();
    reg.graphics.Clear();
    reg.masks.Clear();
    reg.stencilMasks.Clear();
    reg.stencilChanged = false;
    StencilMaterial::ClearAll();
}
} // namespace detail

// ---- Canvas ----

void Canvas::Awake()
{
    gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable()
{
    detail::UIRegistry().canvases.Add(this);
    // Sizes the rect at once, so code that runs before the next canvas pass already sees the right
    // dimensions.
    if (isRootCanvas()) UpdateRootRect();
}

void Canvas::OnDisable()
{
    detail::UIRegistry().canvases.Remove(this);
}

// May change the object although it is const: if the transform is not a RectTransform, one is
// added.
RectTransform& Canvas::rectTransform() const
{
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    if (!rt) rt = gameObject().AddComponent<RectTransform>().Get();
    return *rt;
}

void Canvas::SetRenderMode(RenderMode m)
{
    renderMode_ = m;
    // A disabled or nested canvas just stores the value; it takes effect when UpdateRootRect next
    // runs.
    if (isActiveAndEnabled() && isRootCanvas()) UpdateRootRect();
}

void Canvas::SetWorldCamera(Ref<Camera> c)
{
    worldCamera_ = std::move(c);
    if (isActiveAndEnabled() && isRootCanvas()) UpdateRootRect();
}

void Canvas::SetPlaneDistance(float d)
{
    planeDistance_ = d;
    if (isActiveAndEnabled() && isRootCanvas()) UpdateRootRect();
}

void Canvas::SetScaleFactor(float f)
{
    // Zero, negative and NaN become 1, because UpdateRootRect divides by this factor. An enabled
    // CanvasScaler on the same object overwrites the value at the next update.
    scaleFactor_ = f > 0.0f ? f : 1.0f;
    if (isActiveAndEnabled() && isRootCanvas()) UpdateRootRect();
}

// Disabled canvases above do not count, so switching off a parent canvas can turn a nested one
// into a root.
bool Canvas::isRootCanvas() const
{
    for (Transform* t = transform().parent(); t; t = t->parent()) {
        auto c = t->gameObject().GetComponent<Canvas>();
        if (c && c->isActiveAndEnabled()) return false;
    }
    return true;
}

// Keeps replacing the result on the way up, so the topmost enabled canvas wins, not the nearest. A
// canvas with none above returns itself.
Ref<Canvas> Canvas::rootCanvas() const
{
    Ref<Canvas> root(const_cast<Canvas*>(this));
    for (Transform* t = transform().parent(); t; t = t->parent()) {
        auto c = t->gameObject().GetComponent<Canvas>();
        if (c && c->isActiveAndEnabled()) root = c;
    }
    return root;
}

int32_t Canvas::effectiveSortingOrder() const
{
    if (overrideSorting_ || isRootCanvas()) return sortingOrder_;
    // The nearest enabled canvas above applies the same rule in turn. With a root at 5, a middle
    // canvas overriding with 20 and an inner one set to 3 without override, the inner one sorts at
    // 20.
    for (Transform* t = transform().parent(); t; t = t->parent()) {
        auto c = t->gameObject().GetComponent<Canvas>();
        if (c && c->isActiveAndEnabled()) return c->effectiveSortingOrder();
    }
    return sortingOrder_;
}

// The root's mode and camera decide; those of a nested canvas are ignored. ScreenSpaceCamera
// without a camera gives null, matching its overlay placement, while WorldSpace falls back to the
// main camera.
Camera* Canvas::eventCamera() const
{
    Ref<Canvas> root = rootCanvas();
    if (root->renderMode_ == RenderMode::ScreenSpaceOverlay) return nullptr;
    Camera* cam = root->worldCamera_.Get();
    if (root->renderMode_ == RenderMode::ScreenSpaceCamera) return cam;
    return cam ? cam : Camera::main().Get();
}

void Canvas::UpdateRootRect()
{
    // Comes first because the size and scale below both use the factor; it also runs for
    // WorldSpace, which then leaves the rect alone.
    if (auto scaler = GetComponent<CanvasScaler>(); scaler && scaler->isActiveAndEnabled())
        scaleFactor_ = scaler->ComputeScaleFactor();
    if (renderMode_ == RenderMode::WorldSpace) return;
    RectTransform& rt = rectTransform();
    Camera* cam = renderMode_ == RenderMode::ScreenSpaceCamera ? worldCamera_.Get() : nullptr;
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    if (cam) {
        w = cam->pixelRect().width;
        h = cam->pixelRect().height;
    }
    // A 1920 x 1080 screen with factor 2 gives a size of 960 x 540, and the scale of 2 set below
    // stretches it back over the full screen.
    Vector2 size(w / scaleFactor_, h / scaleFactor_);
    // This runs on every pass, so setters are called only for values that differ. With both
    // anchors at one point, sizeDelta is the size itself.
    if (rt.anchorMin() != Vector2::zero()) rt.SetAnchorMin(Vector2::zero());
    if (rt.anchorMax() != Vector2::zero()) rt.SetAnchorMax(Vector2::zero());
    if (rt.pivot() != Vector2(0.5f, 0.5f)) rt.SetPivot(Vector2(0.5f, 0.5f));
    if (rt.sizeDelta() != size) rt.SetSizeDelta(size);
    if (cam) {
        const Transform& ct = cam->transform();
        // World height visible at the canvas plane divided by the pixel height. With a 90 degree
        // view, distance 100 and h = 1000 this is 200 / 1000 = 0.2; at factor 2 the scale is 0.4,
        // and the 500 unit tall rect fills the 200 units.
        float worldPerPixel = cam->orthographic()
                                  ? 2.0f * cam->orthographicSize() / h
                                  : 2.0f * planeDistance_ * Mathf::Tan(cam->fieldOfView() * 0.5f * Mathf::Deg2Rad) / h;
        Vector3 centre = cam->ViewportToWorldPoint(Vector3(0.5f, 0.5f, planeDistance_));
        rt.SetPositionAndRotation(centre, ct.rotation());
        float s = worldPerPixel * scaleFactor_;
        rt.SetLocalScale(Vector3(s, s, s));
    } else {
        // The pivot is the middle, so placing it at half the screen size puts the lower left
        // corner at the world origin.
        Rect px(0, 0, w, h);
        rt.SetPositionAndRotation(Vector3(px.center().x, px.center().y, 0.0f), Quaternion::identity());
        rt.SetLocalScale(Vector3(scaleFactor_, scaleFactor_, scaleFactor_));
    }
}

void Canvas::ForceUpdateCanvases()
{
    detail::UpdateCanvases();
}

Event<>& Canvas::willRenderCanvases()
{
    static Event<>* e = new Event<>();
    return *e;
}

// ---- CanvasScaler ----

float CanvasScaler::ComputeScaleFactor() const
{
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    // A reference size that is not positive cannot be divided by, so the factor falls back to 1.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    // Mixing logarithms lets opposite ratios cancel: against 800 x 600, a 1600 x 300 screen gives
    // 1 and -1, so a match of 0.5 yields 2^0 = 1, where averaging the plain ratios 2 and 0.5 would
    // give 1.25.
    float logW = std::log2(static_cast<float>(Screen::width()) / referenceResolution.x);
    float logH = std::log2(static_cast<float>(Screen::height()) / referenceResolution.y);
    return std::pow(2.0f, Mathf::Lerp(logW, logH, matchWidthOrHeight));
}

// ---- CanvasGroup ----

namespace {
// Visits enabled groups from the object upwards until f returns false. ignoreParentGroups takes
// effect after the whole object is done, so other groups on that object still count.
template <class F> void ForEachGroup(const GameObject& go, F f)
{
    for (const Transform* t = &go.transform(); t; t = t->parent()) {
        bool stop = false;
        for (auto& g : t->gameObject().GetComponents<CanvasGroup>()) {
            if (!g->isActiveAndEnabled()) continue;
            if (!f(*g)) return;
            if (g->ignoreParentGroups()) stop = true;
        }
        if (stop) return;
    }
}
} // namespace

void CanvasGroup::SetInteractable(bool i)
{
    // Setting the same value again wakes no listener; on a change the flag is stored first, so
    // listeners read the new state.
    if (interactable_ == i) return;
    interactable_ = i;
    interactableChanged().Raise();
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject& go)
{
    bool allow = true;
    ForEachGroup(go, [&](const CanvasGroup& g) {
        if (!g.interactable()) allow = false;
        // Returning the result itself ends the walk at the first group that refuses.
        return allow;
    });
    return allow;
}

bool CanvasGroup::GroupsAllowRaycasts(const GameObject& go)
{
    bool allow = true;
    ForEachGroup(go, [&](const CanvasGroup& g) {
        if (!g.blocksRaycasts()) allow = false;
        return allow;
    });
    return allow;
}

float CanvasGroup::GroupAlpha(const GameObject& go)
{
    float a = 1.0f;
    ForEachGroup(go, [&](const CanvasGroup& g) {
        // Alphas multiply, so 0.5 inside 0.5 gives 0.25; with no group the result is 1.
        a *= g.alpha();
        return true;
    });
    return a;
}

Event<>& CanvasGroup::interactableChanged()
{
    static Event<>* e = new Event<>();
    return *e;
}

// ---- CanvasRenderer ----

void CanvasRenderer::Clear()
{
    mesh_.reset();
    materials_.clear();
    texture_.reset();
}

void CanvasRenderer::SetMaterial(std::shared_ptr<Material> material, int32_t index)
{
    if (index < 0) return;
    // Grows the list as needed and leaves null in the gaps: index 2 on an empty list makes three
    // slots, the first two null. A negative index is ignored.
    if (materials_.size() <= static_cast<size_t>(index)) materials_.resize(static_cast<size_t>(index) + 1);
    materials_[static_cast<size_t>(index)] = std::move(material);
}

void CanvasRenderer::SetMaterial(std::shared_ptr<Material> material, std::shared_ptr<Texture> texture)
{
    SetMaterial(std::move(material), 0);
    texture_ = std::move(texture);
}

std::shared_ptr<Material> CanvasRenderer::GetMaterial(int32_t index) const
{
    if (index < 0 || static_cast<size_t>(index) >= materials_.size()) return nullptr;
    return materials_[static_cast<size_t>(index)];
}

bool CanvasRenderer::hasGeometry() const
{
    if (cull_ || !mesh_ || mesh_->vertexCount() == 0) return false;
    // A material that writes no colour (a hidden mask graphic) draws nothing.
    auto m = GetMaterial(0);
    // Only slot 0 is asked. A missing material, or one without the property, counts as drawing.
    return !m || !m->HasProperty("_ColorMask") || m->GetInt("_ColorMask") != 0;
}

ZANDREL_REFLECT(Canvas, Behaviour)
{
    // Settings name their setters, so values written through reflection get the same checks and
    // rect updates as calls from code.
    setting("renderMode", &Canvas::renderMode, &Canvas::SetRenderMode);
    setting("worldCamera", &Canvas::worldCamera, &Canvas::SetWorldCamera);
    setting("planeDistance", &Canvas::planeDistance, &Canvas::SetPlaneDistance);
    setting("sortingOrder", &Canvas::sortingOrder, &Canvas::SetSortingOrder);
    setting("overrideSorting", &Canvas::overrideSorting, &Canvas::SetOverrideSorting);
    setting("scaleFactor", &Canvas::scaleFactor, &Canvas::SetScaleFactor);
    setting("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit, &Canvas::SetReferencePixelsPerUnit);
}
ZANDREL_REFLECT(CanvasScaler, Behaviour)
{
    setting("uiScaleMode", &CanvasScaler::uiScaleMode);
    setting("scaleFactor", &CanvasScaler::scaleFactor);
    setting("referenceResolution", &CanvasScaler::referenceResolution);
    setting("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}
ZANDREL_REFLECT(CanvasGroup, Behaviour)
{
    setting("alpha", &CanvasGroup::alpha, &CanvasGroup::SetAlpha);
    setting("interactable", &CanvasGroup::interactable, &CanvasGroup::SetInteractable);
    setting("blocksRaycasts", &CanvasGroup::blocksRaycasts, &CanvasGroup::SetBlocksRaycasts);
    setting("ignoreParentGroups", &CanvasGroup::ignoreParentGroups, &CanvasGroup::SetIgnoreParentGroups);
}
ZANDREL_REFLECT(CanvasRenderer, Component)
{
    setting("cull", &CanvasRenderer::cull, &CanvasRenderer::SetCull);
}

} // namespace Engine
