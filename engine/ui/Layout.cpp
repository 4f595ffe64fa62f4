/*
 * Computes sizes and positions for rects under layout groups and content size fitters. Changes
 * queue a root through LayoutRebuilder::MarkLayoutForRebuild; RunQueue, registered as the layout
 * pass in the UI registry, adds groups whose children or size changed and then applies the
 * controllers of every queued tree. Apply goes from parent to child, the whole tree horizontally
 * first and then vertically, because a height may depend on a finished width. Groups and fitters
 * ask LayoutUtility for sizes, which Query gathers from the components of one object. The list of
 * enabled groups and the queue are shared by the whole program.
 */
#include "engine/ui/Layout.h"

#include "engine/GameObject.h"
#include "engine/reflection/Type.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/detail/UIRegistry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

namespace {
// A Behaviour must be enabled as well as active; other components have no such switch here, so the
// state of their object decides.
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
    // Negative stands for "no value", which Query skips.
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
        // An element without a value leaves the choice to lower priorities: -1 at priority 1 and
        // 50 at priority 0 give 50, while 10 at priority 1 would win over that 50.
        if (v < 0.0f) return;
        if (priority > bestPriority) {
            best = v;
            bestPriority = priority;
        } else if (priority == bestPriority) {
            // Among equal priorities the larger value wins, so the order of the components does
            // not matter.
            best = Mathf::Max(best, v);
        }
    };
    for (size_t i = 0; i < go.componentCount(); ++i) {
        Component* c = go.GetComponentAtIndex(i);
        if (!c || !Live(*c)) continue;
        // Tested before Graphic, so a graphic that is itself a layout element is counted once,
        // with its own priority.
        if (auto* e = dynamic_cast<ILayoutElement*>(c)) {
            consider(ElementValue(*e, axis, kind), e->layoutPriority());
        } else if (auto* g = dynamic_cast<Graphic*>(c); g && kind == Kind::Preferred) {
            consider(axis == 0 ? g->preferredWidth() : g->preferredHeight(), 0);
        }
    }
    // Callers get 0 when no component has a value, so they can add up results without checking for
    // negatives.
    return best < 0.0f ? 0.0f : best;
}

// A disabled LayoutElement does not take its object out of the layout, even with ignoreLayout set.
bool Ignored(const RectTransform& rect)
{
    for (auto& e : rect.gameObject().GetComponents<LayoutElement>())
        if (e->isActiveAndEnabled() && e->ignoreLayout) return true;
    return false;
}

// Wider than IsGroup: any live component that implements ILayoutController counts, a fitter
// included.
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
    for (auto& g : go.GetComponents<LayoutGroup>())
        if (g->isActiveAndEnabled()) return true;
    return false;
}

// The enabled groups, checked at every pass for changed children or size.
detail::RefList<LayoutGroup>& Groups()
{
    // Created on first use and not freed, so the list still exists when groups are disabled during
    // program exit. The queue below is kept the same way.
    static auto* groups = new detail::RefList<LayoutGroup>();
    return *groups;
}

// Rects whose trees the next pass lays out. MarkLayoutForRebuild keeps the entries distinct;
// RunQueue empties the list.
struct LayoutQueue {
    std::vector<Ref<RectTransform>> roots;
};
LayoutQueue& Q()
{
    static auto* q = new LayoutQueue();
    return *q;
}

// Lays out one axis for a whole tree, parent first, so a child's controllers work with the size
// its parent has just given it. An inactive object ends the descent for everything below it.
void Apply(RectTransform& rect, int axis)
{
    GameObject& go = rect.gameObject();
    if (!go.activeInHierarchy()) return;
    // Collected before any of them runs, so that layout calls do not act on the component list
    // while it is being walked.
    std::vector<Ref<Component>> controllers;
    for (size_t i = 0; i < go.componentCount(); ++i) {
        Component* c = go.GetComponentAtIndex(i);
        if (c && dynamic_cast<ILayoutController*>(c) && Live(*c)) controllers.emplace_back(c);
    }
    // Fitters size the rect before groups place its children.
    std::stable_sort(controllers.begin(), controllers.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
        // The sort is stable: fitters move to the front, and controllers of the same sort keep
        // their component order.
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
    // Children that are not RectTransforms are passed over together with everything below them.
    for (int32_t i = 0; i < rect.childCount(); ++i)
        if (auto* child = dynamic_cast<RectTransform*>(&rect.GetChild(i))) Apply(*child, axis);
}

void RunQueue()
{
    // Catches changes that nobody marked, such as a group resized from outside. SetDirty just
    // queues, so this must come before the queue is taken.
    for (auto& g : Groups().Live())
        if (g && g->isActiveAndEnabled() && g->LayoutInputsChanged()) g->SetDirty();
    // The queue is taken out first, so roots marked while the layout runs land in a fresh list and
    // wait for the next pass instead of growing the one being walked.
    auto roots = std::move(Q().roots);
    Q().roots.clear();
    for (auto& r : roots) {
        if (!r) continue;
        // The full horizontal run ends before the vertical one starts; a flexible grid, for
        // example, derives its rows from its width.
        Apply(*r, 0);
        Apply(*r, 1);
    }
}

// Can be called repeatedly: a layoutPass that is already set ends it at once, which also leaves a
// pass registered by someone else in place.
void Install()
{
    auto& reg = detail::UIRegistry();
    if (reg.layoutPass) return;
    reg.layoutPass = RunQueue;
    reg.markLayout = [](RectTransform& rect) { LayoutRebuilder::MarkLayoutForRebuild(rect); };
}

// The comma expression runs Install during static initialization. MarkLayoutForRebuild calls it
// too, so a mark made before this initializer still finds the hooks in place.
[[maybe_unused]] const bool installed = (Install(), true);
} // namespace

// In all these queries axis 0 is horizontal and 1 is vertical.
float LayoutUtility::GetMinSize(const RectTransform& rect, int axis)
{
    return Query(rect, axis, Kind::Min);
}
float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis)
{
    // The preferred size is not allowed below the minimum: min 100 with preferred 60 gives 100.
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

// Queues the rect from which a rebuild must start, since a changed child can alter the size of
// every group above it.
void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect)
{
    Install();
    // The outermost parent in an unbroken chain of layout groups, or the rect itself.
    RectTransform* root = &rect;
    // Climbs while the direct parent holds an enabled group; the first parent without one ends the
    // chain, even if there are more groups further up.
    for (Transform* t = rect.parent(); t; t = t->parent()) {
        auto* r = dynamic_cast<RectTransform*>(t);
        if (!r || !IsGroup(r->gameObject())) break;
        root = r;
    }
    // A root with no controller of its own would have nothing to run, so one more step up is taken
    // when the parent has a controller, such as a fitter.
    if (!IsController(root->gameObject()) && root->parent()) {
        if (auto* p = dynamic_cast<RectTransform*>(root->parent()); p && IsController(p->gameObject())) root = p;
    }
    // The same root is queued once per pass, however many of its descendants are marked.
    for (auto& r : Q().roots)
        if (r.Get() == root) return;
    Q().roots.emplace_back(root);
}

// Works at once and beside the queue: parents are not included, and a root that is already queued
// stays there for the next pass.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect)
{
    Apply(rect, 0);
    Apply(rect, 1);
}

// ---- LayoutElement ----

void LayoutElement::OnEnable()
{
    // The element's values count just while it is live, so enabling it changes what Query answers.
    // OnDisable marks the rect for the same reason.
    if (auto* rt = dynamic_cast<RectTransform*>(&transform())) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void LayoutElement::OnDisable()
{
    if (auto* rt = dynamic_cast<RectTransform*>(&transform())) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

// ---- groups ----

std::vector<RectTransform*> LayoutGroup::rectChildren() const
{
    std::vector<RectTransform*> out;
    for (int32_t i = 0; i < transform().childCount(); ++i) {
        auto* r = dynamic_cast<RectTransform*>(&transform().GetChild(i));
        // Inactive and ignored children take no space and are not moved; the rest keep their
        // sibling order.
        if (r && r->gameObject().activeInHierarchy() && !Ignored(*r)) out.push_back(r);
    }
    return out;
}

// Null when the object has a plain Transform; callers then skip the work or use a size of zero.
RectTransform* LayoutGroup::selfRect() const
{
    return dynamic_cast<RectTransform*>(&transform());
}

void LayoutGroup::SetDirty()
{
    if (auto* rt = selfRect()) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void LayoutGroup::OnEnable()
{
    Groups().Add(this);
    // Forgets the last layout, so LayoutInputsChanged answers true until RememberLayoutInputs has
    // run again.
    laidOut_ = false;
    SetDirty();
}

// Leaves the list of checked groups, but still marks the rect, since groups above may need to
// place it anew.
void LayoutGroup::OnDisable()
{
    Groups().Remove(this);
    SetDirty();
}

void LayoutGroup::OnTransformChildrenChanged()
{
    SetDirty();
}

// Stores what LayoutInputsChanged compares later. Children are kept as instance IDs and not as
// pointers, so one that has since been destroyed is not touched by the comparison.
void LayoutGroup::RememberLayoutInputs()
{
    laidOutChildren_.clear();
    for (RectTransform* c : rectChildren()) laidOutChildren_.push_back(c->GetInstanceID());
    auto* self = selfRect();
    laidOutSize_ = self ? self->rect().size() : Vector2();
    laidOut_ = true;
}

// Compares the group's own size and the identity and order of its children. Other inputs, such as
// padding, are not looked at, so changing them needs a SetDirty.
bool LayoutGroup::LayoutInputsChanged() const
{
    if (!laidOut_) return true;
    auto* self = selfRect();
    if (self && self->rect().size() != laidOutSize_) return true;
    auto children = rectChildren();
    if (children.size() != laidOutChildren_.size()) return true;
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i]->GetInstanceID() != laidOutChildren_[i]) return true;
    return false;
}

// Distance from the left or top edge to the first item. With width 200, padding 10 on both sides,
// 100 of content and middle alignment: 10 + (200 - 120) * 0.5 = 50. Content larger than the space
// makes the difference negative, so middle and end alignment move the start back towards or past
// the edge.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const
{
    auto* self = selfRect();
    float available = self ? (axis == 0 ? self->rect().width : self->rect().height) : 0.0f;
    float required =
        requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    // The anchor value is read as a 3 by 3 table: 5 is column 2 and row 1, so it aligns to the
    // right (1.0) and the vertical middle (0.5).
    int a = static_cast<int>(childAlignment);
    // 0 start, 0.5 middle, 1 end (rows of TextAnchor run top to bottom).
    float align = axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
    return static_cast<float>(axis == 0 ? padding.left : padding.top) + (available - required) * align;
}

std::vector<RectTransform*> HorizontalOrVerticalLayoutGroup::rectChildren() const
{
    auto out = LayoutGroup::rectChildren();
    // Reversed here and not when placing, so that measuring and placing walk the children in the
    // same order.
    if (reverseArrangement) std::reverse(out.begin(), out.end());
    return out;
}

// Total size the group asks for on one axis. Along its direction the children add up, across it
// the largest one decides. Widths 50 and 30 with spacing 5 and padding 10 on both sides give 80 +
// 5 + 20 = 105 in a row.
float HorizontalOrVerticalLayoutGroup::Size(int axis, Kind kind) const
{
    // True when the axis is the one the children are lined up on: axis 1 for a vertical group,
    // axis 0 for a horizontal one.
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
            // A child whose size is not controlled has no flexible share of its own; forced
            // expansion still raises it to at least 1.
            v = control ? LayoutUtility::GetFlexibleSize(c, axis) : 0.0f;
            if (expand) v = Mathf::Max(v, 1.0f);
        } else if (control) {
            v = kind == Kind::Min ? LayoutUtility::GetMinSize(c, axis) : LayoutUtility::GetPreferredSize(c, axis);
        } else {
            // The group does not resize such a child, so its present size serves as both minimum
            // and preferred.
            v = axis == 0 ? c.rect().width : c.rect().height;
        }
        if (along) {
            total += v;
            if (kind != Kind::Flexible && i > 0) total += spacing;
        } else {
            total = Mathf::Max(total, v);
        }
    }
    // Flexible values are weights and not lengths, so neither spacing nor padding is added to
    // them.
    if (kind == Kind::Flexible) return total;
    return total + pad;
}

// Gives the children their place and size on one axis. Across the group's direction every child is
// handled alone; along it, leftover space is shared out or used for alignment.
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
        // A child with a flexible share fills the space across the group, but is not squeezed
        // below its preferred size.
        return flex > 0.0f ? Mathf::Max(pref, available) : pref;
    };
    if (!along) {
        for (RectTransform* c : children) {
            float s = childSize(*c, inner);
            // With 100 inside, a child of 40, middle alignment and a start padding of 10, the
            // offset is 10 + 60 * 0.5 = 40.
            float offset = padStart + (inner - s) * align;
            c->SetInsetAndSizeFromParentEdge(edge, offset, s);
        }
        return;
    }
    // Size includes the padding; taking it off leaves the children and the spacing between them,
    // which compares directly with inner.
    float preferred = Size(axis, Kind::Preferred) - padStart - padEnd;
    float flexTotal = Size(axis, Kind::Flexible);
    // Not below zero: when space is short, controlled children keep their preferred sizes and run
    // past the end instead of shrinking.
    float extra = Mathf::Max(0.0f, inner - preferred);
    float pos = padStart;
    // Alignment applies just when the children do not take up the leftover themselves; otherwise
    // both would use the same space.
    if (flexTotal <= 0.0f || !control) pos += (inner - preferred) * align;
    for (RectTransform* c : children) {
        float s;
        if (control) {
            float pref = LayoutUtility::GetPreferredSize(*c, axis);
            float flex = LayoutUtility::GetFlexibleSize(*c, axis);
            if (expand) flex = Mathf::Max(flex, 1.0f);
            // Leftover is split by weight: with 300 inside, 200 preferred and weights 1 and 3, the
            // children gain 25 and 75.
            s = pref + (flexTotal > 0.0f ? extra * flex / flexTotal : 0.0f);
        } else {
            s = axis == 0 ? c->rect().width : c->rect().height;
        }
        c->SetInsetAndSizeFromParentEdge(edge, pos, s);
        pos += s + spacing;
    }
}

// ---- GridLayoutGroup ----

void GridLayoutGroup::SetStartCorner(Corner c)
{
    SetAndDirty(startCorner_, c);
}

void GridLayoutGroup::SetStartAxis(Axis a)
{
    SetAndDirty(startAxis_, a);
}

void GridLayoutGroup::SetCellSize(Vector2 s)
{
    SetAndDirty(cellSize_, s);
}

void GridLayoutGroup::SetSpacing(Vector2 s)
{
    SetAndDirty(spacing_, s);
}

void GridLayoutGroup::SetConstraint(Constraint c)
{
    SetAndDirty(constraint_, c);
}

// Held at 1 or more, because CellPositions uses the count as a divisor.
void GridLayoutGroup::SetConstraintCount(int32_t n)
{
    SetAndDirty(constraintCount_, std::max(1, n));
}

namespace {
// Division rounded up, for lines needed by a number of cells: 7 cells in lines of 3 need (7 + 2) /
// 3 = 3.
int32_t CeilDiv(int32_t a, int32_t b)
{
    return b <= 0 ? 0 : (a + b - 1) / b;
}

// How many cells of a size fit along a length (at least one; without limit for cells of no size).
int32_t CellsThatFit(float length, float cell, float spacing)
{
    // Without a positive step from cell to cell the division below would have no usable result.
    if (cell + spacing <= 0.0f) return std::numeric_limits<int32_t>::max();
    // n cells need n - 1 gaps, so one extra spacing is added to the length first: 320 with cells
    // of 100 and gaps of 10 gives 330 / 110 = 3. The small addition keeps an exact fit from losing
    // a cell to rounding.
    float n = std::floor((length + spacing + 0.001f) / (cell + spacing));
    // Written as a negation so that a NaN also ends up as 1.
    if (!(n >= 1.0f)) return 1;
    // Converting a float beyond the int range is undefined, so large counts are capped before the
    // cast.
    if (n >= static_cast<float>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(n);
}
} // namespace

int32_t GridLayoutGroup::Columns(bool preferred) const
{
    auto count = static_cast<int32_t>(rectChildren().size());
    switch (constraint_) {
    case Constraint::FixedColumnCount:
        return constraintCount_;
    case Constraint::FixedRowCount:
        return CeilDiv(count, constraintCount_);
    case Constraint::Flexible:
        break;
    }
    // A flexible grid can shrink to a single column, so that is its minimum; as preferred it aims
    // at a square, for example 4 columns for 10 children.
    if (!preferred) return 1;
    return static_cast<int32_t>(std::ceil(std::sqrt(static_cast<double>(count))));
}

float GridLayoutGroup::minWidth() const
{
    int32_t columns = Columns(false);
    // Every column brings its spacing and the last one is taken off again: 3 columns of 100 with
    // spacing 10 need 330 - 10 = 320, plus padding.
    return static_cast<float>(padding.horizontal()) + (cellSize_.x + spacing_.x) * static_cast<float>(columns) -
           spacing_.x;
}

float GridLayoutGroup::preferredWidth() const
{
    int32_t columns = Columns(true);
    return static_cast<float>(padding.horizontal()) + (cellSize_.x + spacing_.x) * static_cast<float>(columns) -
           spacing_.x;
}

// Serves as both minimum and preferred height. Without a fixed count the rows follow from the
// present width, so the result holds only once the horizontal run has set that width.
float GridLayoutGroup::HeightForRows() const
{
    auto count = static_cast<int32_t>(rectChildren().size());
    int32_t rows = 0;
    switch (constraint_) {
    case Constraint::FixedColumnCount:
        rows = CeilDiv(count, constraintCount_);
        break;
    case Constraint::FixedRowCount:
        rows = constraintCount_;
        break;
    case Constraint::Flexible: {
        auto* self = selfRect();
        float width = self ? self->rect().width : 0.0f;
        int32_t columns = CellsThatFit(width - static_cast<float>(padding.horizontal()), cellSize_.x, spacing_.x);
        rows = CeilDiv(count, columns);
        break;
    }
    }
    return static_cast<float>(padding.vertical()) + (cellSize_.y + spacing_.y) * static_cast<float>(rows) - spacing_.y;
}

float GridLayoutGroup::minHeight() const
{
    return HeightForRows();
}

float GridLayoutGroup::preferredHeight() const
{
    return HeightForRows();
}

// Gives the column and row of every child, in the order of rectChildren, with row 0 at the top.
// SetCellsAlongAxis relies on that shared order.
std::vector<Vector2Int> GridLayoutGroup::CellPositions() const
{
    auto children = rectChildren();
    auto count = static_cast<int32_t>(children.size());
    std::vector<Vector2Int> out;
    if (count == 0) return out;
    auto* self = selfRect();
    Vector2 size = self ? self->rect().size() : Vector2();
    int32_t countX = 1, countY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        countX = constraintCount_;
        // When the children do not fill one line, the other count stays at its initial 1.
        if (count > countX) countY = CeilDiv(count, countX);
    } else if (constraint_ == Constraint::FixedRowCount) {
        countY = constraintCount_;
        if (count > countY) countX = CeilDiv(count, countY);
    } else {
        countX = CellsThatFit(size.x - static_cast<float>(padding.horizontal()), cellSize_.x, spacing_.x);
        countY = CellsThatFit(size.y - static_cast<float>(padding.vertical()), cellSize_.y, spacing_.y);
    }
    bool horizontalFirst = startAxis_ == Axis::Horizontal;
    // Number of children placed before the next line starts, along whichever axis is filled first.
    int32_t perLine = horizontalFirst ? countX : countY;
    int32_t usedX, usedY;
    if (horizontalFirst) {
        // The grid may have room for more cells than there are children; the used counts keep
        // mirrored corners from starting in empty cells. The empty case has returned above, so the
        // upper bound is at least 1.
        usedX = std::clamp(countX, 1, count);
        usedY = std::clamp(countY, 1, CeilDiv(count, perLine));
    } else {
        usedY = std::clamp(countY, 1, count);
        usedX = std::clamp(countX, 1, CeilDiv(count, perLine));
    }
    bool fromRight = startCorner_ == Corner::UpperRight || startCorner_ == Corner::LowerRight;
    bool fromBottom = startCorner_ == Corner::LowerLeft || startCorner_ == Corner::LowerRight;
    out.reserve(children.size());
    for (int32_t i = 0; i < count; ++i) {
        int32_t x = horizontalFirst ? i % perLine : i / perLine;
        int32_t y = horizontalFirst ? i / perLine : i % perLine;
        // Mirrors the column: child 3 in lines of 3 is at x = 0, y = 1, and from the right it gets
        // x = 3 - 1 - 0 = 2.
        if (fromRight) x = usedX - 1 - x;
        if (fromBottom) y = usedY - 1 - y;
        out.emplace_back(x, y);
    }
    return out;
}

void GridLayoutGroup::SetCellsAlongAxis(int axis)
{
    auto children = rectChildren();
    auto cells = CellPositions();
    if (cells.empty()) return;
    int32_t usedX = 0, usedY = 0;
    // The extent comes from the cells really occupied, so alignment centres the filled block and
    // not the room for further cells.
    for (const auto& c : cells) {
        usedX = std::max(usedX, c.x + 1);
        usedY = std::max(usedY, c.y + 1);
    }
    float cell = axis == 0 ? cellSize_.x : cellSize_.y;
    float gap = axis == 0 ? spacing_.x : spacing_.y;
    int32_t used = axis == 0 ? usedX : usedY;
    // Gaps lie between cells: 3 cells of 100 with gaps of 10 take 320. GetStartOffset adds the
    // padding itself.
    float required = static_cast<float>(used) * cell + static_cast<float>(used - 1) * gap;
    float start = GetStartOffset(axis, required);
    RectTransform::Edge edge = axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top;
    for (size_t i = 0; i < children.size(); ++i) {
        int32_t index = axis == 0 ? cells[i].x : cells[i].y;
        // The child's own size is overwritten by the cell size, and layout values on the child are
        // not consulted.
        children[i]->SetInsetAndSizeFromParentEdge(edge, start + (cell + gap) * static_cast<float>(index), cell);
    }
}

// ---- ContentSizeFitter ----

void ContentSizeFitter::Fit(int axis)
{
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    if (!rt) return;
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    // The rect keeps its size on this axis, so the two axes can be fitted independently.
    if (mode == FitMode::Unconstrained) return;
    // Asks about the fitter's own object, so the size comes from the other components on it, such
    // as a graphic or a group.
    float s =
        mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis) : LayoutUtility::GetPreferredSize(*rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, s);
}

void ContentSizeFitter::OnEnable()
{
    if (auto* rt = dynamic_cast<RectTransform*>(&transform())) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

// The rect keeps its last fitted size, and no rebuild is queued.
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
ZANDREL_REFLECT(LayoutGroup, Behaviour)
{
    // Goes through SetDirty because LayoutInputsChanged does not compare padding or alignment; a
    // plain field write would not queue a rebuild.
    setting(
        "padding", [](const LayoutGroup& g) { return g.padding; },
        [](LayoutGroup& g, RectOffset p) {
            g.padding = p;
            g.SetDirty();
        });
    setting(
        "childAlignment", [](const LayoutGroup& g) { return g.childAlignment; },
        [](LayoutGroup& g, TextAnchor a) {
            g.childAlignment = a;
            g.SetDirty();
        });
}
ZANDREL_REFLECT(HorizontalOrVerticalLayoutGroup, LayoutGroup)
{
    setting("spacing", &HorizontalOrVerticalLayoutGroup::spacing);
    setting("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth);
    setting("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight);
    setting("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth);
    setting("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
    setting("reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement);
}
ZANDREL_REFLECT(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup) {}
ZANDREL_REFLECT(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup) {}
ZANDREL_REFLECT(GridLayoutGroup, LayoutGroup)
{
    setting("startCorner", &GridLayoutGroup::startCorner, &GridLayoutGroup::SetStartCorner);
    setting("startAxis", &GridLayoutGroup::startAxis, &GridLayoutGroup::SetStartAxis);
    setting("cellSize", &GridLayoutGroup::cellSize, &GridLayoutGroup::SetCellSize);
    setting("spacing", &GridLayoutGroup::spacing, &GridLayoutGroup::SetSpacing);
    setting("constraint", &GridLayoutGroup::constraint, &GridLayoutGroup::SetConstraint);
    // Bound to the setter, so values set by reflection are raised to at least 1 as well.
    setting("constraintCount", &GridLayoutGroup::constraintCount, &GridLayoutGroup::SetConstraintCount);
}
ZANDREL_REFLECT(ContentSizeFitter, Behaviour)
{
    setting("horizontalFit", &ContentSizeFitter::horizontalFit);
    setting("verticalFit", &ContentSizeFitter::verticalFit);
}

} // namespace Engine
