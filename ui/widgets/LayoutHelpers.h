#pragma once
// Layout helpers:
//   ContentSizeWithChild      sizes its rect, one frame after its children change (or a layout
//                             pass of the axis), to the preferred size of the layout element on
//                             its object, on the axes chosen by horizontal / vertical;
//   DelaySetHorizontalLayout  a horizontal layout group that marks itself for a rebuild two
//                             frames after each enabling (for children that settle late);
//   SetCanvasBounds           fits its panels into the screen's safe area (notches, rounded
//                             corners): every frame in which the safe area differs from the last
//                             one applied, each panel's anchors become the safe area in screen
//                             fractions.
#include <vector>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Rect.h"
#include "engine/ui/Layout.h"

class ContentSizeWithChild : public Engine::Cloneable<ContentSizeWithChild, Engine::MonoBehaviour>,
                             public Engine::ILayoutController {
public:
    ZANDREL_OBJECT(ContentSizeWithChild)
    ContentSizeWithChild() = default;
    ContentSizeWithChild(const ContentSizeWithChild& other);

    // A layout element found on the object the first time it is needed.
    Engine::Ref<Engine::ILayoutElement> ui_Content;
    bool horizontal = false;
    bool vertical = false;

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

protected:
    void OnTransformChildrenChanged() override;

private:
    Engine::Routine Fit(int axis);
    bool contentLooked = false;
};

class DelaySetHorizontalLayout : public Engine::Cloneable<DelaySetHorizontalLayout, Engine::HorizontalLayoutGroup> {
public:
    ZANDREL_OBJECT(DelaySetHorizontalLayout)
protected:
    void OnEnable() override;

private:
    Engine::Routine DelaySetLayout();
};

class SetCanvasBounds : public Engine::Cloneable<SetCanvasBounds, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(SetCanvasBounds)
    std::vector<Engine::Ref<Engine::RectTransform>> panels;
    Engine::Rect lastSafeArea;

protected:
    void Update() override;
};
