#include "engine/ui/Layout.h"

#include "engine/GameObject.h"
#include "engine/reflection/Type.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/detail/UIRegistry.h"

#include <algorithm>

namespace Engine {

namespace {
bool Live(const Component& c)
{
    if (auto* b = dynamic_cast<const Behaviour*>(&c)) return b->isActiveAndEnabled();
    return c.gameObject().activeInHierarchy();
}

enum class Kind { Min, Preferred, Flexible };

float ElementValue(const ILayoutElement& e, int axis, Kind kind)
{
    switch (kind) {
    case Kind::Min:
        return axis == 0 ? e.minWidth() : e.minHeight();
    case Kind::Preferred:
        return axis == 0 ? e.preferredWidth() : e.preferredHeight();
    case Kind::Flexible:
        return axis == 0 ? e.flexibleWidth() : e.flexibleHeight();
    }
    return -1.0f;
}

// The value of the highest-priority element that has one; a graphic is an element of priority 0
// with its natural size as preferred and no min or flexible opinion.
float Query(const RectTransform& rect, int axis, Kind kind)
{
    const GameObject& go = rect.gameObject();
    float best = -1.0f;
    int32_t bestPriority = -1000000;
    auto consider = [&](float v, int32_t priority) {
        if (v < 0.0f) return;
        if (priority > bestPriority) {
            best = v;
            bestPriority = priority;
        } else if (priority == bestPriority) {
            best = Mathf::Max(best, v);
        }
    };
    for (size_t i = 0; i < go.componentCount(); ++i) {
        Component* c = go.GetComponentAtIndex(i);
        if (!c || !Live(*c)) continue;
        if (auto* e = dynamic_cast<ILayoutElement*>(c)) {
            consider(ElementValue(*e, axis, kind), e->layoutPriority());
        } else if (auto* g = dynamic_cast<Graphic*>(c); g && kind == Kind::Preferred) {
            consider(axis == 0 ? g->preferredWidth() : g->preferredHeight(), 0);
        }
    }
    return best < 0.0f ? 0.0f : best;
}

bool Ignored(const RectTransform& rect)
{
    for (auto& e : rect.gameObject().GetComponents<LayoutElement>())
        if (e->isActiveAndEnabled() && e->ignoreLayout) return true;
    return false;
}

bool IsController(const GameObject& go)
{
    for (size_t i = 0; i < go.componentCount(); ++i) {
        Component* c = go.GetComponentAtIndex(i);
        if (c && dynamic_cast<ILayoutController*>(c) && Live(*c)) return true;
    }
    return false;
}

bool IsGroup(const GameObject& go)
{
    for (auto& g : go.GetComponents<HorizontalOrVerticalLayoutGroup>())
        if (g->isActiveAndEnabled()) return true;
    return false;
}

struct LayoutQueue {
    std::vector<Ref<RectTransform>> roots;
};
LayoutQueue& Q()
{
    static auto* q = new LayoutQueue();
    return *q;
}

void Apply(RectTransform& rect, int axis)
{
    GameObject& go = rect.gameObject();
    if (!go.activeInHierarchy()) return;
    std::vector<Ref<Component>> controllers;
    for (size_t i = 0; i < go.componentCount(); ++i) {
        Component* c = go.GetComponentAtIndex(i);
        if (c && dynamic_cast<ILayoutController*>(c) && Live(*c)) controllers.emplace_back(c);
    }
    // Fitters size the rect before groups place its children.
    std::stable_sort(controllers.begin(), controllers.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
        return dynamic_cast<ContentSizeFitter*>(a.Get()) && !dynamic_cast<ContentSizeFitter*>(b.Get());
    });
    for (auto& c : controllers) {
        if (!c) continue;
        auto* ctl = dynamic_cast<ILayoutController*>(c.Get());
        if (axis == 0)
            ctl->SetLayoutHorizontal();
        else
            ctl->SetLayoutVertical();
    }
    for (int32_t i = 0; i < rect.childCount(); ++i)
        if (auto* child = dynamic_cast<RectTransform*>(&rect.GetChild(i))) Apply(*child, axis);
}

void RunQueue()
{
    auto roots = std::move(Q().roots);
    Q().roots.clear();
    for (auto& r : roots) {
        if (!r) continue;
        Apply(*r, 0);
        Apply(*r, 1);
    }
}

void Install()
{
    auto& reg = detail::UIRegistry();
    if (reg.layoutPass) return;
    reg.layoutPass = RunQueue;
    reg.markLayout = [](RectTransform& rect) { LayoutRebuilder::MarkLayoutForRebuild(rect); };
}

[[maybe_unused]] const bool installed = (Install(), true);
} // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis)
{
    return Query(rect, axis, Kind::Min);
}
float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis)
{
    return Mathf::Max(Query(rect, axis, Kind::Preferred), Query(rect, axis, Kind::Min));
}
float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis)
{
    return Query(rect, axis, Kind::Flexible);
}
float LayoutUtility::GetMinWidth(const RectTransform& rect)
{
    return GetMinSize(rect, 0);
}
float LayoutUtility::GetPreferredWidth(const RectTransform& rect)
{
    return GetPreferredSize(rect, 0);
}
float LayoutUtility::GetFlexibleWidth(const RectTransform& rect)
{
    return GetFlexibleSize(rect, 0);
}
float LayoutUtility::GetMinHeight(const RectTransform& rect)
{
    return GetMinSize(rect, 1);
}
float LayoutUtility::GetPreferredHeight(const RectTransform& rect)
{
    return GetPreferredSize(rect, 1);
}
float LayoutUtility::GetFlexibleHeight(const RectTransform& rect)
{
    return GetFlexibleSize(rect, 1);
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect)
{
    Install();
    // The outermost parent in an unbroken chain of layout groups, or the rect itself.
    RectTransform* root = &rect;
    for (Transform* t = rect.parent(); t; t = t->parent()) {
        auto* r = dynamic_cast<RectTransform*>(t);
        if (!r || !IsGroup(r->gameObject())) break;
        root = r;
    }
    if (!IsController(root->gameObject()) && root->parent()) {
        if (auto* p = dynamic_cast<RectTransform*>(root->parent()); p && IsController(p->gameObject())) root = p;
    }
    for (auto& r : Q().roots)
        if (r.Get() == root) return;
    Q().roots.emplace_back(root);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect)
{
    Apply(rect, 0);
    Apply(rect, 1);
}

// ---- LayoutElement ----

void LayoutElement::OnEnable()
{
    if (auto* rt = dynamic_cast<RectTransform*>(&transform())) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void LayoutElement::OnDisable()
{
    if (auto* rt = dynamic_cast<RectTransform*>(&transform())) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

// ---- groups ----

std::vector<RectTransform*> HorizontalOrVerticalLayoutGroup::rectChildren() const
{
    std::vector<RectTransform*> out;
    for (int32_t i = 0; i < transform().childCount(); ++i) {
        auto* r = dynamic_cast<RectTransform*>(&transform().GetChild(i));
        if (r && r->gameObject().activeInHierarchy() && !Ignored(*r)) out.push_back(r);
    }
    if (reverseArrangement) std::reverse(out.begin(), out.end());
    return out;
}

void HorizontalOrVerticalLayoutGroup::SetDirty()
{
    if (auto* rt = dynamic_cast<RectTransform*>(&transform())) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void HorizontalOrVerticalLayoutGroup::OnEnable()
{
    SetDirty();
}

void HorizontalOrVerticalLayoutGroup::OnDisable()
{
    SetDirty();
}

void HorizontalOrVerticalLayoutGroup::OnTransformChildrenChanged()
{
    SetDirty();
}

float HorizontalOrVerticalLayoutGroup::Size(int axis, Kind kind) const
{
    bool along = (axis == 1) == vertical_;
    float pad =
        axis == 0 ? static_cast<float>(padding.left + padding.right) : static_cast<float>(padding.top + padding.bottom);
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    auto children = rectChildren();
    float total = 0.0f;
    for (size_t i = 0; i < children.size(); ++i) {
        const RectTransform& c = *children[i];
        float v;
        if (kind == Kind::Flexible) {
            v = control ? LayoutUtility::GetFlexibleSize(c, axis) : 0.0f;
            if (expand) v = Mathf::Max(v, 1.0f);
        } else if (control) {
            v = kind == Kind::Min ? LayoutUtility::GetMinSize(c, axis) : LayoutUtility::GetPreferredSize(c, axis);
        } else {
            v = axis == 0 ? c.rect().width : c.rect().height;
        }
        if (along) {
            total += v;
            if (kind != Kind::Flexible && i > 0) total += spacing;
        } else {
            total = Mathf::Max(total, v);
        }
    }
    if (kind == Kind::Flexible) return total;
    return total + pad;
}

void HorizontalOrVerticalLayoutGroup::SetChildren(int axis)
{
    auto* self = dynamic_cast<RectTransform*>(&transform());
    if (!self) return;
    bool along = (axis == 1) == vertical_;
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float size = axis == 0 ? self->rect().width : self->rect().height;
    float padStart = axis == 0 ? static_cast<float>(padding.left) : static_cast<float>(padding.top);
    float padEnd = axis == 0 ? static_cast<float>(padding.right) : static_cast<float>(padding.bottom);
    float inner = size - padStart - padEnd;
    int a = static_cast<int>(childAlignment);
    // Alignment along this axis: 0 start, 0.5 middle, 1 end (rows of TextAnchor are top to bottom).
    float align = axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
    auto children = rectChildren();
    RectTransform::Edge edge = axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top;
    auto childSize = [&](const RectTransform& c, float available) {
        if (!control) return axis == 0 ? c.rect().width : c.rect().height;
        float pref = LayoutUtility::GetPreferredSize(c, axis);
        float flex = LayoutUtility::GetFlexibleSize(c, axis);
        if (expand) flex = Mathf::Max(flex, 1.0f);
        return flex > 0.0f ? Mathf::Max(pref, available) : pref;
    };
    if (!along) {
        for (RectTransform* c : children) {
            float s = childSize(*c, inner);
            float offset = padStart + (inner - s) * align;
            c->SetInsetAndSizeFromParentEdge(edge, offset, s);
        }
        return;
    }
    float preferred = Size(axis, Kind::Preferred) - padStart - padEnd;
    float flexTotal = Size(axis, Kind::Flexible);
    float extra = Mathf::Max(0.0f, inner - preferred);
    float pos = padStart;
    if (flexTotal <= 0.0f || !control) pos += (inner - preferred) * align;
    for (RectTransform* c : children) {
        float s;
        if (control) {
            float pref = LayoutUtility::GetPreferredSize(*c, axis);
            float flex = LayoutUtility::GetFlexibleSize(*c, axis);
            if (expand) flex = Mathf::Max(flex, 1.0f);
            s = pref + (flexTotal > 0.0f ? extra * flex / flexTotal : 0.0f);
        } else {
            s = axis == 0 ? c->rect().width : c->rect().height;
        }
        c->SetInsetAndSizeFromParentEdge(edge, pos, s);
        pos += s + spacing;
    }
}

// ---- ContentSizeFitter ----

void ContentSizeFitter::Fit(int axis)
{
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    if (!rt) return;
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (mode == FitMode::Unconstrained) return;
    float s =
        mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis) : LayoutUtility::GetPreferredSize(*rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, s);
}

void ContentSizeFitter::OnEnable()
{
    if (auto* rt = dynamic_cast<RectTransform*>(&transform())) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void ContentSizeFitter::OnDisable() {}

ZANDREL_REFLECT(LayoutElement, Behaviour)
{
    setting("ignoreLayout", &LayoutElement::ignoreLayout);
    setting("minWidth", &LayoutElement::minWidthValue);
    setting("minHeight", &LayoutElement::minHeightValue);
    setting("preferredWidth", &LayoutElement::preferredWidthValue);
    setting("preferredHeight", &LayoutElement::preferredHeightValue);
    setting("flexibleWidth", &LayoutElement::flexibleWidthValue);
    setting("flexibleHeight", &LayoutElement::flexibleHeightValue);
}
ZANDREL_REFLECT_STRUCT(RectOffset)
{
    setting("left", &RectOffset::left);
    setting("right", &RectOffset::right);
    setting("top", &RectOffset::top);
    setting("bottom", &RectOffset::bottom);
}

ZANDREL_REFLECT(HorizontalOrVerticalLayoutGroup, Behaviour)
{
    setting("padding", &HorizontalOrVerticalLayoutGroup::padding);
    setting("spacing", &HorizontalOrVerticalLayoutGroup::spacing);
    setting("childAlignment", &HorizontalOrVerticalLayoutGroup::childAlignment);
    setting("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth);
    setting("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight);
    setting("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth);
    setting("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
    setting("reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement);
}
ZANDREL_REFLECT(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup) {}
ZANDREL_REFLECT(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup) {}
ZANDREL_REFLECT(ContentSizeFitter, Behaviour)
{
    setting("horizontalFit", &ContentSizeFitter::horizontalFit);
    setting("verticalFit", &ContentSizeFitter::verticalFit);
}

} // namespace Engine
