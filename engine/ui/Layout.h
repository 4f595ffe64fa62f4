#pragma once
// Layout: sizes and places rects from what their content prefers.
//   ILayoutElement   min / preferred / flexible width and height (-1: no opinion); graphics answer
//                    their natural size (Text: its preferred size, Image: its sprite's);
//                    LayoutElement overrides them (and ignoreLayout takes a child out of groups).
//   HorizontalLayoutGroup, VerticalLayoutGroup  place the active, not ignored children one after
//                    another from the top-left inside the padding, spacing apart; with
//                    childControlWidth/Height they size them (preferred plus a share of the room
//                    left by flexible weights; childForceExpand counts every child as flexible),
//                    and childAlignment places the row when it is smaller than the rect. A group
//                    prefers padding plus its children's preferred sizes and spacing.
//   GridLayoutGroup  places them in equal cells (see the class).
//   ContentSizeFitter  sizes its own rect to its min or preferred size, per axis.
// LayoutRebuilder::MarkLayoutForRebuild queues the outermost layout parent of a rect; the canvas
// pass rebuilds the queue: widths top-down, then heights top-down. Graphics mark their layout when
// their size-giving values change, groups when their children change (also a child turned active
// or inactive) or their own size changed since they last laid out.
#include "engine/MonoBehaviour.h"
#include "engine/math/Vector2Int.h"
#include "engine/reflection/Enum.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Engine {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual float minWidth() const { return -1.0f; }
    virtual float preferredWidth() const { return -1.0f; }
    virtual float flexibleWidth() const { return -1.0f; }
    virtual float minHeight() const { return -1.0f; }
    virtual float preferredHeight() const { return -1.0f; }
    virtual float flexibleHeight() const { return -1.0f; }
    virtual int32_t layoutPriority() const { return 0; }
};

// A component that sets rect sizes in the layout pass (groups and fitters).
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

class LayoutElement : public Cloneable<LayoutElement, MonoBehaviour>, public ILayoutElement {
public:
    ZANDREL_OBJECT(LayoutElement)
    bool ignoreLayout = false;
    float minWidthValue = -1.0f, preferredWidthValue = -1.0f, flexibleWidthValue = -1.0f;
    float minHeightValue = -1.0f, preferredHeightValue = -1.0f, flexibleHeightValue = -1.0f;
    float minWidth() const override { return minWidthValue; }
    float preferredWidth() const override { return preferredWidthValue; }
    float flexibleWidth() const override { return flexibleWidthValue; }
    float minHeight() const override { return minHeightValue; }
    float preferredHeight() const override { return preferredHeightValue; }
    float flexibleHeight() const override { return flexibleHeightValue; }
    int32_t layoutPriority() const override { return 1; }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

struct RectOffset {
    ZANDREL_TYPE(RectOffset)
    int32_t left = 0, right = 0, top = 0, bottom = 0;
    int32_t horizontal() const { return left + right; }
    int32_t vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};

// The base of the groups: padding, child alignment, the children it lays out, and its rebuild
// marking. A group is also marked when the set of children it lays out or its own size changed
// since it last laid them out (a child activated or deactivated, a pooled item added), which the
// next canvas pass notices.
class LayoutGroup : public MonoBehaviour, public ILayoutElement, public ILayoutController {
public:
    ZANDREL_OBJECT(LayoutGroup)
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup& o) : MonoBehaviour(o), padding(o.padding), childAlignment(o.childAlignment) {}
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // The children it lays out, in order: active, with a RectTransform, not ignoring layout.
    virtual std::vector<RectTransform*> rectChildren() const;
    void SetDirty();
    // Engine side: whether the children or the own size differ from the last layout.
    bool LayoutInputsChanged() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformChildrenChanged() override;
    // Groups call it at the end of their vertical pass.
    void RememberLayoutInputs();
    // Where a block of the given size (without padding) starts along an axis (0: x from the left,
    // 1: y down from the top), from the padding and childAlignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    RectTransform* selfRect() const;
    // Sets a setting and marks the layout when it changed.
    template <class T> void SetAndDirty(T& field, T value)
    {
        if (field == value) return;
        field = value;
        SetDirty();
    }

private:
    std::vector<int32_t> laidOutChildren_;
    Vector2 laidOutSize_;
    bool laidOut_ = false;
};

class HorizontalOrVerticalLayoutGroup : public Cloneable<HorizontalOrVerticalLayoutGroup, LayoutGroup> {
public:
    ZANDREL_OBJECT(HorizontalOrVerticalLayoutGroup)
    explicit HorizontalOrVerticalLayoutGroup(bool vertical = false) : vertical_(vertical) {}
    float spacing = 0.0f;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool reverseArrangement = false;

    float minWidth() const override { return Size(0, Kind::Min); }
    float preferredWidth() const override { return Size(0, Kind::Preferred); }
    float flexibleWidth() const override { return Size(0, Kind::Flexible); }
    float minHeight() const override { return Size(1, Kind::Min); }
    float preferredHeight() const override { return Size(1, Kind::Preferred); }
    float flexibleHeight() const override { return Size(1, Kind::Flexible); }
    void SetLayoutHorizontal() override { SetChildren(0); }
    void SetLayoutVertical() override
    {
        SetChildren(1);
        RememberLayoutInputs();
    }
    std::vector<RectTransform*> rectChildren() const override;
    bool vertical() const { return vertical_; }

private:
    enum class Kind { Min, Preferred, Flexible };
    float Size(int axis, Kind kind) const;
    void SetChildren(int axis);
    bool vertical_ = false;
};

class HorizontalLayoutGroup : public Cloneable<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    ZANDREL_OBJECT(HorizontalLayoutGroup)
    HorizontalLayoutGroup() : Cloneable(false) {}
};

class VerticalLayoutGroup : public Cloneable<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    ZANDREL_OBJECT(VerticalLayoutGroup)
    VerticalLayoutGroup() : Cloneable(true) {}
};

// Places its children in a grid of equal cells, cellSize apart by spacing, inside the padding.
//   startCorner      the corner the first cell sits in;
//   startAxis        the axis that fills first (Horizontal: rows are filled one after another);
//   constraint       Flexible: as many columns as the width holds (at least one);
//                    FixedColumnCount / FixedRowCount: constraintCount columns / rows, the other
//                    count grows with the children;
//   childAlignment   places the block of used cells when it is smaller than the rect.
// Every child is sized to cellSize and anchored to the top-left. It prefers padding plus the cells
// it needs: min and preferred width from the column count (Flexible: min 1 column, preferred the
// square root of the child count, rounded up), height from the rows the children then take.
class GridLayoutGroup : public Cloneable<GridLayoutGroup, LayoutGroup> {
public:
    ZANDREL_OBJECT(GridLayoutGroup)
    ZANDREL_NESTED_ENUM(Corner, int32_t, (UpperLeft, 0)(UpperRight, 1)(LowerLeft, 2)(LowerRight, 3))
    ZANDREL_NESTED_ENUM(Axis, int32_t, (Horizontal, 0)(Vertical, 1))
    ZANDREL_NESTED_ENUM(Constraint, int32_t, (Flexible, 0)(FixedColumnCount, 1)(FixedRowCount, 2))

    Corner startCorner() const { return startCorner_; }
    void SetStartCorner(Corner c);
    Axis startAxis() const { return startAxis_; }
    void SetStartAxis(Axis a);
    Vector2 cellSize() const { return cellSize_; }
    void SetCellSize(Vector2 s);
    Vector2 spacing() const { return spacing_; }
    void SetSpacing(Vector2 s);
    Constraint constraint() const { return constraint_; }
    void SetConstraint(Constraint c);
    // Columns or rows of a fixed constraint (at least 1).
    int32_t constraintCount() const { return constraintCount_; }
    void SetConstraintCount(int32_t n);

    float minWidth() const override;
    float preferredWidth() const override;
    float minHeight() const override;
    float preferredHeight() const override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override
    {
        SetCellsAlongAxis(1);
        RememberLayoutInputs();
    }
    // The cell (column from the left, row from the top) of each laid-out child, in child order,
    // for the current rect.
    std::vector<Vector2Int> CellPositions() const;

private:
    int32_t Columns(bool preferred) const;
    float HeightForRows() const;
    void SetCellsAlongAxis(int axis);
    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    Vector2 cellSize_ = Vector2(100.0f, 100.0f);
    Vector2 spacing_;
    Constraint constraint_ = Constraint::Flexible;
    int32_t constraintCount_ = 2;
};

class ContentSizeFitter : public Cloneable<ContentSizeFitter, MonoBehaviour>, public ILayoutController {
public:
    ZANDREL_OBJECT(ContentSizeFitter)
    ZANDREL_NESTED_ENUM(FitMode, int32_t, (Unconstrained, 0)(MinSize, 1)(PreferredSize, 2))
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Fit(int axis);
};

class LayoutUtility {
public:
    // The value of the highest-priority element on the rect's object that has one (0 when none;
    // flexible: 0 when none).
    static float GetMinWidth(const RectTransform& rect);
    static float GetPreferredWidth(const RectTransform& rect);
    static float GetFlexibleWidth(const RectTransform& rect);
    static float GetMinHeight(const RectTransform& rect);
    static float GetPreferredHeight(const RectTransform& rect);
    static float GetFlexibleHeight(const RectTransform& rect);
    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
};

class LayoutRebuilder {
public:
    static void MarkLayoutForRebuild(RectTransform& rect);
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
};

} // namespace Engine
