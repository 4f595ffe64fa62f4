#pragma once
// HorizontalScrollSnap: a horizontal ScrollRect (on the same object) whose content's children are
// pages one viewport wide, laid side by side from the left (rebuilt when the number of children
// changes). CurrentPage is the page nearest to the view. Letting go of a drag glides (on real
// time, by transitionSpeed) to the nearest page, or after a fast swipe (more than
// fastSwipeThreshold pixels from the press in less than fastSwipeTime seconds) to the page next to
// the one the drag began on, in the swipe's direction. GoToScreen glides to a page
// (StartingScreen is shown at once when it starts).
// Events: OnSelectionChangeStartEvent when a drag or a GoToScreen starts a change,
// OnSelectionPageChangedEvent(page) whenever CurrentPage changes, OnSelectionChangeEndEvent(page)
// when the glide has settled on a page.
#include "engine/ui/ScrollRect.h"

namespace Engine {

class HorizontalScrollSnap : public Cloneable<HorizontalScrollSnap, MonoBehaviour>,
                             public IBeginDragHandler,
                             public IEndDragHandler,
                             public IDragHandler {
public:
    ZANDREL_OBJECT(HorizontalScrollSnap)
    HorizontalScrollSnap() = default;
    HorizontalScrollSnap(const HorizontalScrollSnap& o)
        : Cloneable(o), StartingScreen(o.StartingScreen), transitionSpeed(o.transitionSpeed),
          UseFastSwipe(o.UseFastSwipe), fastSwipeThreshold(o.fastSwipeThreshold), fastSwipeTime(o.fastSwipeTime)
    {
    }

    int32_t StartingScreen = 0;
    float transitionSpeed = 7.5f;
    bool UseFastSwipe = true;
    float fastSwipeThreshold = 100.0f;
    float fastSwipeTime = 0.3f;

    int32_t CurrentPage() const;
    int32_t pageCount() const;
    // Glides to the page (out of range: nothing).
    void GoToScreen(int32_t page);
    // Shows the page at once, with the change events.
    void SnapToScreen(int32_t page);
    void NextScreen() { GoToScreen(CurrentPage() + 1); }
    void PreviousScreen() { GoToScreen(CurrentPage() - 1); }
    bool isMoving() const { return lerping_; }
    // Lays the pages out again (after adding or removing children).
    void DistributePages();

    Event<> OnSelectionChangeStartEvent;
    Event<int32_t> OnSelectionPageChangedEvent;
    Event<int32_t> OnSelectionChangeEndEvent;

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

protected:
    void Start() override;
    void Update() override;

private:
    Ref<ScrollRect> Scroll() const;
    float PageWidth() const;
    float PagePosition(int32_t page) const { return -PageWidth() * static_cast<float>(page); }
    void CheckPageChanged();
    int32_t lastPage_ = -1;
    int32_t laidOutCount_ = -1;
    bool lerping_ = false;
    float lerpTarget_ = 0.0f;
    int32_t targetPage_ = 0;
    bool dragging_ = false;
    float dragStartTime_ = 0.0f;
    Vector2 dragStart_;
};

} // namespace Engine
