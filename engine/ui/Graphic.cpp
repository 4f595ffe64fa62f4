#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/reflection/Type.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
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

void Graphic::SetMaterial(std::shared_ptr<Material> m)
{
    material_ = std::move(m);
    SetMaterialDirty();
}

const std::shared_ptr<Material>& Graphic::defaultGraphicMaterial()
{
    static const std::shared_ptr<Material> m = [] {
        auto mat = std::make_shared<Material>(std::make_shared<Shader>("UI/Default"));
        mat->SetName("Default UI Material");
        return mat;
    }();
    return m;
}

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
    auto& mark = detail::UIRegistry().markLayout;
    if (mark && gameObject().activeInHierarchy()) mark(rectTransform());
}

Rect Graphic::GetPixelAdjustedRect() const
{
    return rectTransform().rect();
}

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
    for (size_t i = 0; i < go.componentCount(); ++i) {
        Component* c = go.GetComponentAtIndex(i);
        auto* modifier = dynamic_cast<IMeshModifier*>(c);
        if (!modifier) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->isActiveAndEnabled()) continue;
        modifier->ModifyMesh(vh);
    }
    vh.GetUIVertexStream(stream_);
    auto renderer = canvasRenderer();
    auto mesh = renderer->GetMesh() ? renderer->GetMesh() : std::make_shared<Mesh>("UI Mesh");
    vh.FillMesh(*mesh);
    renderer->SetMesh(mesh);
    renderer->SetMaterial(material(), mainTexture());
    verticesDirty_ = false;
    materialDirty_ = false;
    lastRect_ = rectTransform().rect();
    lastScale_ = rectTransform().lossyScale();
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB)
{
    if (!useRGB && !useAlpha) return;
    auto renderer = canvasRenderer();
    Color from = renderer->GetColor();
    if (!useRGB) target = Color(from.r, from.g, from.b, target.a);
    if (!useAlpha) target.a = from.a;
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

bool Graphic::Raycast(Vector2 screenPoint, const Camera* eventCamera) const
{
    if (!isActiveAndEnabled()) return false;
    bool ignoreParentGroups = false;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        const GameObject& go = t->gameObject();
        bool stop = false;
        for (size_t i = 0; i < go.componentCount(); ++i) {
            Component* c = go.GetComponentAtIndex(i);
            if (auto* cv = dynamic_cast<Canvas*>(c); cv && cv->isActiveAndEnabled() && cv->overrideSorting())
                stop = true;
            auto* filter = dynamic_cast<ICanvasRaycastFilter*>(c);
            if (!filter) continue;
            if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->isActiveAndEnabled()) continue;
            auto* group = dynamic_cast<CanvasGroup*>(c);
            if (group && ignoreParentGroups) continue;
            if (!filter->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
            if (group && group->ignoreParentGroups()) ignoreParentGroups = true;
        }
        if (stop) break;
    }
    return true;
}

// ---- MaskableGraphic ----

Rect MaskableGraphic::canvasRect() const
{
    std::array<Vector3, 4> corners;
    rectTransform().GetWorldCorners(corners);
    auto c = canvas();
    if (c) {
        Ref<Canvas> root = c->rootCanvas();
        for (auto& p : corners) p = root->transform().InverseTransformPoint(p);
    }
    Vector2 mn(corners[0].x, corners[0].y), mx = mn;
    for (auto& p : corners) {
        mn = Vector2(Mathf::Min(mn.x, p.x), Mathf::Min(mn.y, p.y));
        mx = Vector2(Mathf::Max(mx.x, p.x), Mathf::Max(mx.y, p.y));
    }
    return Rect::MinMaxRect(mn.x, mn.y, mx.x, mx.y);
}

void MaskableGraphic::Cull(Rect clipRect, bool validRect)
{
    bool cull = !validRect || !clipRect.Overlaps(canvasRect());
    auto r = canvasRenderer();
    if (r->cull() == cull) return;
    r->SetCull(cull);
    onCullStateChanged.Raise(cull);
    if (!cull) SetVerticesDirty();
}

void MaskableGraphic::SetClipRect(Rect clipRect, bool validRect)
{
    clipping_ = validRect;
    clipRect_ = clipRect;
}

void MaskableGraphic::UpdateClipParent()
{
    Ref<RectMask2D> mask = maskable_ && isActiveAndEnabled() ? GetComponentInParent<RectMask2D>() : Ref<RectMask2D>();
    if (mask && !mask->isActiveAndEnabled()) mask = {};
    if (mask.Get() == parentMask_.Get()) return;
    if (parentMask_) parentMask_->RemoveClippable(this);
    parentMask_ = mask;
    if (parentMask_) {
        parentMask_->AddClippable(Ref<Component>(this), this);
    } else {
        clipping_ = false;
        if (auto r = GetComponent<CanvasRenderer>(); r && r->cull()) {
            r->SetCull(false);
            onCullStateChanged.Raise(false);
        }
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
}

void MaskableGraphic::OnDisable()
{
    if (parentMask_) parentMask_->RemoveClippable(this);
    parentMask_ = {};
    Graphic::OnDisable();
}

void MaskableGraphic::OnTransformParentChanged()
{
    UpdateClipParent();
    SetVerticesDirty();
}

// ---- RectMask2D ----

RectTransform& RectMask2D::rectTransform() const
{
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    if (!rt) rt = gameObject().AddComponent<RectTransform>().Get();
    return *rt;
}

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
    std::array<Vector3, 4> corners;
    rectTransform().GetWorldCorners(corners);
    if (auto c = GetComponentInParent<Canvas>()) {
        Ref<Canvas> root = c->rootCanvas();
        for (auto& p : corners) p = root->transform().InverseTransformPoint(p);
    }
    Vector2 mn(corners[0].x, corners[0].y), mx = mn;
    for (auto& p : corners) {
        mn = Vector2(Mathf::Min(mn.x, p.x), Mathf::Min(mn.y, p.y));
        mx = Vector2(Mathf::Max(mx.x, p.x), Mathf::Max(mx.y, p.y));
    }
    return Rect::MinMaxRect(mn.x, mn.y, mx.x, mx.y);
}

void RectMask2D::PerformClipping()
{
    Rect clip = canvasRect();
    bool valid = clip.width > 0.0f && clip.height > 0.0f;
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
    for (auto& g : GetComponentsInChildren<MaskableGraphic>()) g->RecalculateClipping();
}

void RectMask2D::OnDisable()
{
    detail::UIRegistry().masks.Remove(this);
    auto entries = std::move(clippables_);
    clippables_.clear();
    for (auto& e : entries)
        if (e.owner) e.clippable->RecalculateClipping();
}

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
