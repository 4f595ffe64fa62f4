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
//   ContentSizeFitter  sizes its own rect to its min or preferred size, per axis.
// LayoutRebuilder::MarkLayoutForRebuild queues the outermost layout parent of a rect; the canvas
// pass rebuilds the queue: widths top-down, then heights top-down. Graphics mark their layout when
// their size-giving values change, groups when their children change.
#include "engine/MonoBehaviour.h"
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
};

class HorizontalOrVerticalLayoutGroup : public Cloneable<HorizontalOrVerticalLayoutGroup, MonoBehaviour>,
                                        public ILayoutElement,
                                        public ILayoutController {
public:
    ZANDREL_OBJECT(HorizontalOrVerticalLayoutGroup)
    explicit HorizontalOrVerticalLayoutGroup(bool vertical = false) : vertical_(vertical) {}
    RectOffset padding;
    float spacing = 0.0f;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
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
    void SetLayoutVertical() override { SetChildren(1); }
    // The children it lays out, in order.
    std::vector<RectTransform*> rectChildren() const;
    void SetDirty();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformChildrenChanged() override;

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
