/*
 * Turns a widget's rectangle, colour and material into a mesh on its CanvasRenderer, and limits
 * where it shows and takes hits. Setting a colour or material only raises a dirty flag; Rebuild
 * renews mesh and material together, UpdateMaterial the material alone. Masks reach a maskable
 * graphic by two paths: it walks up its ancestors to count stencil masks, and it registers with a
 * RectMask2D, which later pushes its rectangle back. The two results are stored apart and meet in
 * clipRect and ApplyCull. A new parent, enabled state or maskable setting must renew both.
 */
#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/reflection/Type.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/UIRegistry.h"

namespace Engine {

// ---- Graphic ----

Graphic::Graphic(const Graphic& o)
    : Cloneable(o), color_(o.color_), raycastTarget_(o.raycastTarget_), material_(o.material_)
{
}

void Graphic::SetColor(Color c)
{
    if (color_ == c) return;
    color_ = c;
    SetVerticesDirty();
}

std::shared_ptr<Material> Graphic::material() const
{
    return material_ ? material_ : defaultGraphicMaterial();
}

// Null is allowed: material() then falls back to the shared default.
void Graphic::SetMaterial(std::shared_ptr<Material> m)
{
    material_ = std::move(m);
    SetMaterialDirty();
}

// Built on first use and shared by graphics without a material of their own, so editing it changes
// all of them.
const std::shared_ptr<Material>& Graphic::defaultGraphicMaterial()
{
    static const std::shared_ptr<Material> m = [] {
        auto mat = std::make_shared<Material>(std::make_shared<Shader>("UI/Default"));
        mat->SetName("Default UI Material");
        return mat;
    }();
    return m;
}

// Reads only the graphic's own material; with none set the result is null, whatever the default
// material holds.
std::shared_ptr<Texture> Graphic::mainTexture() const
{
    return material_ ? material_->mainTexture() : nullptr;
}

RectTransform& Graphic::rectTransform() const
{
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    if (!rt) rt = gameObject().AddComponent<RectTransform>().Get();
    return *rt;
}

Ref<Canvas> Graphic::canvas() const
{
    return GetComponentInParent<Canvas>();
}

// Creates the renderer when it is missing, even from a const call. Code that must not add one,
// such as OnDisable, asks GetComponent instead.
Ref<CanvasRenderer> Graphic::canvasRenderer() const
{
    auto r = GetComponent<CanvasRenderer>();
    if (!r) r = gameObject().AddComponent<CanvasRenderer>();
    return r;
}

void Graphic::SetVerticesDirty()
{
    verticesDirty_ = true;
}

void Graphic::SetMaterialDirty()
{
    materialDirty_ = true;
}

void Graphic::SetLayoutDirty()
{
    // The hook may be unset, in which case layout requests are dropped.
    auto& mark = detail::UIRegistry().markLayout;
    if (mark && gameObject().activeInHierarchy()) mark(rectTransform());
}

Rect Graphic::GetPixelAdjustedRect() const
{
    return rectTransform().rect();
}

// Position and rotation are not compared, so moving a graphic without resizing or rescaling it
// does not count as a change.
bool Graphic::RectChangedSinceRebuild() const
{
    const RectTransform& rt = rectTransform();
    return !(rt.rect() == lastRect_) || !(rt.lossyScale() == lastScale_);
}

void Graphic::OnPopulateMesh(VertexHelper& vh)
{
    Rect r = GetPixelAdjustedRect();
    Color32 c = color_;
    vh.Clear();
    // Corners run bottom left, top left, top right, bottom right, and the two triangles share the
    // diagonal 0-2. A rect with x -50..50 and y -10..10 gives (-50,-10), (-50,10), (50,10),
    // (50,-10).
    vh.AddVert(Vector3(r.xMin(), r.yMin(), 0), c, Vector2(0, 0));
    vh.AddVert(Vector3(r.xMin(), r.yMax(), 0), c, Vector2(0, 1));
    vh.AddVert(Vector3(r.xMax(), r.yMax(), 0), c, Vector2(1, 1));
    vh.AddVert(Vector3(r.xMax(), r.yMin(), 0), c, Vector2(1, 0));
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}

void Graphic::Rebuild()
{
    VertexHelper vh;
    OnPopulateMesh(vh);
    GameObject& go = gameObject();
    // Modifiers run in component order, each working on the result of the one before, so
    // reordering components can change the mesh.
    for (size_t i = 0; i < go.componentCount(); ++i) {
        Component* c = go.GetComponentAtIndex(i);
        auto* modifier = dynamic_cast<IMeshModifier*>(c);
        if (!modifier) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->isActiveAndEnabled()) continue;
        modifier->ModifyMesh(vh);
    }
    vh.GetUIVertexStream(stream_);
    auto renderer = canvasRenderer();
    // The renderer's mesh is refilled when there is one, so repeated rebuilds do not allocate a
    // new mesh object.
    auto mesh = renderer->GetMesh() ? renderer->GetMesh() : std::make_shared<Mesh>("UI Mesh");
    vh.FillMesh(*mesh);
    renderer->SetMesh(mesh);
    renderer->SetMaterial(materialForRendering(), mainTexture());
    verticesDirty_ = false;
    materialDirty_ = false;
    lastRect_ = rectTransform().rect();
    lastScale_ = rectTransform().lossyScale();
}

void Graphic::UpdateMaterial()
{
    canvasRenderer()->SetMaterial(materialForRendering(), mainTexture());
    materialDirty_ = false;
}

std::shared_ptr<Material> Graphic::materialForRendering() const
{
    std::shared_ptr<Material> m = material();
    const GameObject& go = gameObject();
    for (size_t i = 0; i < go.componentCount(); ++i) {
        Component* c = go.GetComponentAtIndex(i);
        auto* modifier = dynamic_cast<IMaterialModifier*>(c);
        if (!modifier) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->isActiveAndEnabled()) continue;
        m = modifier->GetModifiedMaterial(m);
    }
    return m;
}

// Fades the renderer's colour, not color_, so no mesh rebuild is needed. A channel group that is
// switched off keeps the renderer's present value: fading only alpha to 0 from (1, 0, 0, 1)
// targets (1, 0, 0, 0). A new fade replaces a running one and starts from the colour reached so
// far.
void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB)
{
    if (!useRGB && !useAlpha) return;
    auto renderer = canvasRenderer();
    Color from = renderer->GetColor();
    if (!useRGB) target = Color(from.r, from.g, from.b, target.a);
    if (!useAlpha) target.a = from.a;
    // The negated test also catches a NaN duration, and it keeps zero out of the division in
    // Update. The running fade must be stopped here, or the next Update would overwrite the colour
    // just set.
    if (!(duration > 0.0f) || from == target) {
        fade_.running = false;
        renderer->SetColor(target);
        return;
    }
    fade_ = Fade{true, from, target, duration, 0.0f, ignoreTimeScale};
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale)
{
    CrossFadeColor(Color(1, 1, 1, alpha), duration, ignoreTimeScale, true, false);
}

void Graphic::Update()
{
    if (!fade_.running) return;
    fade_.elapsed += fade_.ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    float t = Mathf::Clamp01(fade_.elapsed / fade_.duration);
    canvasRenderer()->SetColor(Color::Lerp(fade_.from, fade_.to, t));
    if (t >= 1.0f) fade_.running = false;
}

void Graphic::OnEnable()
{
    detail::UIRegistry().graphics.Add(this);
    SetAllDirty();
}

void Graphic::OnDisable()
{
    detail::UIRegistry().graphics.Remove(this);
    if (auto r = GetComponent<CanvasRenderer>()) r->Clear();
    stream_.clear();
    verticesDirty_ = true;
    SetLayoutDirty();
}

// Asks the filters from this object upwards and stops at the first refusal. A group that ignores
// its parents is still asked itself; after it, further groups are skipped, but other filters such
// as masks still count.
bool Graphic::Raycast(Vector2 screenPoint, const Camera* eventCamera) const
{
    if (!isActiveAndEnabled()) return false;
    bool ignoreParentGroups = false;
    bool valid = true;
    detail::ForEachComponentUpToSortingCanvas(transform(), [&](Component& c) {
        auto* filter = dynamic_cast<ICanvasRaycastFilter*>(&c);
        if (!filter) return true;
        if (auto* b = dynamic_cast<Behaviour*>(&c); b && !b->isActiveAndEnabled()) return true;
        auto* group = dynamic_cast<CanvasGroup*>(&c);
        if (group && ignoreParentGroups) return true;
        valid = filter->IsRaycastLocationValid(screenPoint, eventCamera);
        if (group && group->ignoreParentGroups()) ignoreParentGroups = true;
        return valid;
    });
    return valid;
}

// ---- MaskableGraphic ----

Rect MaskableGraphic::canvasRect() const
{
    return detail::RootCanvasRect(rectTransform());
}

void MaskableGraphic::SetMaskable(bool m)
{
    if (maskable_ == m) return;
    maskable_ = m;
    UpdateClipParent();
    UpdateMasking(false);
}

void MaskableGraphic::Cull(Rect clipRect, bool validRect)
{
    rectCull_ = !validRect || !clipRect.Overlaps(canvasRect());
    ApplyCull();
}

// Only stores the rectangle; visibility is decided separately in Cull.
void MaskableGraphic::SetClipRect(Rect clipRect, bool validRect)
{
    rectClipping_ = validRect;
    rectClip_ = clipRect;
}

// With x 0..100 from the RectMask2D and 50..150 from the stencil masks, the result spans 50..100.
Rect MaskableGraphic::clipRect() const
{
    if (stencilDepth_ == 0) return rectClip_;
    if (!rectClipping_ || stencilEmpty_) return stencilRect_;
    Rect both;
    detail::IntersectRects(rectClip_, stencilRect_, both);
    return both;
}

void MaskableGraphic::ApplyCull()
{
    bool cull = rectCull_ || (stencilDepth_ > 0 && (stencilEmpty_ || !stencilRect_.Overlaps(canvasRect())));
    auto r = canvasRenderer();
    // Listeners hear only real changes, and a graphic that comes back into view asks for fresh
    // vertices.
    if (r->cull() == cull) return;
    r->SetCull(cull);
    onCullStateChanged.Raise(cull);
    if (!cull) SetVerticesDirty();
}

void MaskableGraphic::UpdateMasking(bool applyCull)
{
    int32_t depth = 0;
    Rect rect;
    bool empty = false;
    // The walk starts at the parent, so a Mask on this object does not count towards its own
    // depth.
    if (maskable_ && isActiveAndEnabled() && transform().parent()) {
        detail::ForEachComponentUpToSortingCanvas(*transform().parent(), [&](Component& c) {
            auto* mask = dynamic_cast<Mask*>(&c);
            if (!mask || !mask->MaskEnabled()) return true;
            // A mask whose graphic does not draw writes no stencil: nothing below it shows.
            auto g = mask->graphic();
            Rect r = g->isActiveAndEnabled() ? mask->canvasRect() : Rect();
            if (!g->isActiveAndEnabled()) empty = true;
            // The first mask found supplies the rectangle and later ones shrink it. An
            // intersection that fails marks the result empty, but counting goes on because the
            // material needs the full depth.
            if (depth++ == 0)
                rect = r;
            else if (!detail::IntersectRects(rect, r, rect))
                empty = true;
            return true;
        });
    }
    // Catches a single mask of zero size, which never went through an intersection.
    if (depth > 0 && !(rect.width > 0.0f && rect.height > 0.0f)) empty = true;
    // Compare before storing the new depth: the stencil material depends on the depth, not on the
    // rectangle, so a mask that merely moves needs no new material.
    if (depth != stencilDepth_) SetMaterialDirty();
    stencilDepth_ = depth;
    stencilRect_ = rect;
    stencilEmpty_ = empty;
    // Graphics under a RectMask2D are culled by its clipping, which follows in the same pass.
    if (applyCull && !parentMask_) ApplyCull();
}

std::shared_ptr<Material> MaskableGraphic::GetModifiedMaterial(const std::shared_ptr<Material>& baseMaterial)
{
    if (stencilDepth_ == 0) return baseMaterial;
    // A mask on the same object draws with its own material, which tests the masks above too.
    if (auto mask = GetComponent<Mask>(); mask && mask->MaskEnabled()) return baseMaterial;
    // Each level owns one stencil bit and all of them must be set: depth 3 gives binary 111, or 7.
    // The cap of 8 keeps the value at 255 or less.
    int32_t depth = std::min(stencilDepth_, 8);
    int32_t id = (1 << depth) - 1;
    return StencilMaterial::Add(baseMaterial, id, StencilMaterial::Op::Keep, StencilMaterial::Compare::Equal,
                                StencilMaterial::ColorMaskAll, id, 0);
}

void MaskableGraphic::UpdateClipParent()
{
    Ref<RectMask2D> mask = maskable_ && isActiveAndEnabled() ? GetComponentInParent<RectMask2D>() : Ref<RectMask2D>();
    if (mask && !mask->isActiveAndEnabled()) mask = {};
    // An unchanged mask ends here, which keeps the clip state it already delivered.
    if (mask.Get() == parentMask_.Get()) return;
    if (parentMask_) parentMask_->RemoveClippable(this);
    parentMask_ = mask;
    if (parentMask_) {
        parentMask_->AddClippable(Ref<Component>(this), this);
    } else {
        // No mask will push new values now, so the old clip and cull must be dropped here or the
        // graphic could stay hidden.
        rectClipping_ = false;
        rectClip_ = Rect();
        rectCull_ = false;
        if (GetComponent<CanvasRenderer>()) ApplyCull();
    }
}

void MaskableGraphic::RecalculateClipping()
{
    UpdateClipParent();
}

void MaskableGraphic::OnEnable()
{
    Graphic::OnEnable();
    UpdateClipParent();
    UpdateMasking(false);
}

void MaskableGraphic::OnDisable()
{
    if (parentMask_) parentMask_->RemoveClippable(this);
    parentMask_ = {};
    rectClipping_ = false;
    rectCull_ = false;
    stencilDepth_ = 0;
    stencilEmpty_ = false;
    Graphic::OnDisable();
}

void MaskableGraphic::OnTransformParentChanged()
{
    UpdateClipParent();
    UpdateMasking(false);
    SetVerticesDirty();
}

// ---- RectMask2D ----

RectTransform& RectMask2D::rectTransform() const
{
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    if (!rt) rt = gameObject().AddComponent<RectTransform>().Get();
    return *rt;
}

// The clippable is a raw pointer, valid only while owner is alive, so callers must pass the object
// that implements it as owner. Adding the same owner twice has no effect.
void RectMask2D::AddClippable(Ref<Component> owner, IClippable* clippable)
{
    for (auto& e : clippables_)
        if (e.owner.Get() == owner.Get()) return;
    clippables_.push_back({std::move(owner), clippable});
}

void RectMask2D::RemoveClippable(const Component* owner)
{
    std::erase_if(clippables_, [&](const Entry& e) { return !e.owner || e.owner.Get() == owner; });
}

size_t RectMask2D::clippableCount() const
{
    size_t n = 0;
    for (auto& e : clippables_)
        if (e.owner) ++n;
    return n;
}

Rect RectMask2D::canvasRect() const
{
    return detail::RootCanvasRect(rectTransform());
}

void RectMask2D::PerformClipping()
{
    Rect clip = canvasRect();
    bool valid = clip.width > 0.0f && clip.height > 0.0f;
    // Works on a copy because Cull can raise onCullStateChanged, and a listener may add or remove
    // clippables. The owner is checked at each step since a listener may also destroy one.
    auto entries = clippables_;
    for (auto& e : entries) {
        if (!e.owner) continue;
        e.clippable->SetClipRect(clip, valid);
        e.clippable->Cull(clip, valid);
    }
    std::erase_if(clippables_, [](const Entry& e) { return !e.owner; });
}

bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const
{
    return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint, eventCamera);
}

void RectMask2D::OnEnable()
{
    detail::UIRegistry().masks.Add(this);
    // Graphics below may be registered with a mask further up, or with none, and must look again
    // for their nearest one.
    for (auto& g : GetComponentsInChildren<MaskableGraphic>()) g->RecalculateClipping();
}

void RectMask2D::OnDisable()
{
    detail::UIRegistry().masks.Remove(this);
    // The list is taken out first, since RecalculateClipping leads back to RemoveClippable, which
    // would erase from it during the loop.
    auto entries = std::move(clippables_);
    clippables_.clear();
    for (auto& e : entries)
        if (e.owner) e.clippable->RecalculateClipping();
}

// Values set by name go through the setters, so a new colour still marks the vertices dirty.
ZANDREL_REFLECT(Graphic, Behaviour)
{
    setting("color", &Graphic::color, &Graphic::SetColor);
    setting("raycastTarget", &Graphic::raycastTarget, &Graphic::SetRaycastTarget);
}
ZANDREL_REFLECT(MaskableGraphic, Graphic)
{
    setting("maskable", &MaskableGraphic::maskable, &MaskableGraphic::SetMaskable);
}
ZANDREL_REFLECT(RectMask2D, Behaviour) {}

} // namespace Engine
