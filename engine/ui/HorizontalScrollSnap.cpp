/*
 * Moves a scroll rect's content so that it comes to rest on whole pages, and reports page changes
 * as events. Everything is expressed as the content's anchored x: page n sits at minus n page
 * widths, and the current page is read back from that offset instead of being stored. GoToScreen
 * and OnEndDrag only set a target and the lerping_ flag; Update does the gliding and holds off
 * while dragging_ is set. Start must run first, because it gives the content the left anchor and
 * pivot that this arithmetic relies on.
 */
#include "engine/ui/HorizontalScrollSnap.h"

#include "engine/Time.h"
#include "engine/reflection/Type.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Ref<ScrollRect> HorizontalScrollSnap::Scroll() const
{
    return GetComponent<ScrollRect>();
}

float HorizontalScrollSnap::PageWidth() const
{
    auto scroll = Scroll();
    return scroll ? scroll->viewRect().rect().width : 0.0f;
}

int32_t HorizontalScrollSnap::pageCount() const
{
    auto scroll = Scroll();
    return scroll && scroll->content ? scroll->content->childCount() : 0;
}

int32_t HorizontalScrollSnap::CurrentPage() const
{
    auto scroll = Scroll();
    float w = PageWidth();
    int32_t n = pageCount();
    if (!scroll || !scroll->content || w <= 0.0f || n == 0) return 0;
    // The content moves left as pages advance, hence the minus sign. With pages 800 wide and x at
    // -1250, 1250 / 800 = 1.56 rounds to page 2. The clamp covers content pulled past either end.
    auto page = static_cast<int32_t>(std::lround(-scroll->content->anchoredPosition().x / w));
    return std::clamp(page, 0, n - 1);
}

void HorizontalScrollSnap::DistributePages()
{
    auto scroll = Scroll();
    if (!scroll || !scroll->content) return;
    RectTransform& content = *scroll->content;
    Vector2 viewSize = scroll->viewRect().rect().size();
    int32_t n = content.childCount();
    // x is read before the anchors, pivot and size change and written back at the end, so a new
    // layout keeps the scroll position.
    float x = content.anchoredPosition().x;
    content.SetAnchorMin(Vector2(0, 0));
    content.SetAnchorMax(Vector2(0, 1));
    content.SetPivot(Vector2(0, 0.5f));
    content.SetSizeDelta(Vector2(viewSize.x * static_cast<float>(n), 0));
    for (int32_t i = 0; i < n; ++i) {
        auto* page = dynamic_cast<RectTransform*>(&content.GetChild(i));
        // A child without a RectTransform is skipped but still uses up its slot, which keeps slot
        // i equal to the child index that pageCount counts.
        if (!page) continue;
        page->SetAnchorMin(Vector2(0, 0.5f));
        page->SetAnchorMax(Vector2(0, 0.5f));
        page->SetPivot(Vector2(0.5f, 0.5f));
        page->SetSizeDelta(viewSize);
        // Pages are placed by their centre: with a view 800 wide, page 1 lies at 1200.
        page->SetAnchoredPosition(Vector2(viewSize.x * (static_cast<float>(i) + 0.5f), 0));
    }
    content.SetAnchoredPosition(Vector2(x, 0));
    laidOutCount_ = n;
}

void HorizontalScrollSnap::Start()
{
    auto scroll = Scroll();
    if (!scroll) return;
    // With inertia on, the scroll rect would keep moving the content after a release, against the
    // glide.
    scroll->inertia = false;
    scroll->vertical = false;
    scroll->horizontal = true;
    DistributePages();
    int32_t n = pageCount();
    if (n > 0) {
        int32_t start = std::clamp(StartingScreen, 0, n - 1);
        scroll->content->SetAnchoredPosition(Vector2(PagePosition(start), 0));
    }
    // Set directly, so showing the starting page raises no change event.
    lastPage_ = CurrentPage();
}

void HorizontalScrollSnap::CheckPageChanged()
{
    int32_t page = CurrentPage();
    if (page == lastPage_) return;
    // Stored before the event is raised, so a handler that leads back here does not raise it again
    // for the same page.
    lastPage_ = page;
    OnSelectionPageChangedEvent.Raise(page);
}

void HorizontalScrollSnap::GoToScreen(int32_t page)
{
    auto scroll = Scroll();
    if (!scroll || !scroll->content || page < 0 || page >= pageCount()) return;
    // Handlers run before the new target is set. A call during a drag does not glide, and the
    // release then replaces its target.
    OnSelectionChangeStartEvent.Raise();
    targetPage_ = page;
    lerpTarget_ = PagePosition(page);
    lerping_ = true;
}

void HorizontalScrollSnap::SnapToScreen(int32_t page)
{
    auto scroll = Scroll();
    if (!scroll || !scroll->content || page < 0 || page >= pageCount()) return;
    OnSelectionChangeStartEvent.Raise();
    scroll->content->SetAnchoredPosition(Vector2(PagePosition(page), scroll->content->anchoredPosition().y));
    // Stops a running glide, which would otherwise pull the content back towards its old target in
    // the next Update.
    lerping_ = false;
    CheckPageChanged();
    OnSelectionChangeEndEvent.Raise(CurrentPage());
}

void HorizontalScrollSnap::Update()
{
    auto scroll = Scroll();
    if (!scroll || !scroll->content) return;
    if (pageCount() != laidOutCount_) DistributePages();
    if (lerping_ && !dragging_) {
        RectTransform& content = *scroll->content;
        Vector2 p = content.anchoredPosition();
        // Each frame covers a share of the remaining distance: at speed 7.5 and 1/60 s that is
        // 0.125. The clamp keeps a long frame from overshooting.
        float t = Mathf::Clamp01(transitionSpeed * Time::unscaledDeltaTime());
        p.x = Mathf::Lerp(p.x, lerpTarget_, t);
        // Such easing only creeps closer to its target, so the last quarter unit is jumped.
        bool settled = Mathf::Abs(p.x - lerpTarget_) < 0.25f;
        if (settled) p.x = lerpTarget_;
        content.SetAnchoredPosition(p);
        scroll->StopMovement();
        CheckPageChanged();
        if (settled) {
            // Cleared before the end event, so a handler can start the next glide with GoToScreen.
            lerping_ = false;
            OnSelectionChangeEndEvent.Raise(CurrentPage());
        }
        return;
    }
    CheckPageChanged();
}

void HorizontalScrollSnap::OnBeginDrag(PointerEventData& eventData)
{
    dragging_ = true;
    lerping_ = false;
    dragStart_ = eventData.pressPosition;
    dragStartTime_ = Time::unscaledTime();
    // During a drag this holds the page the drag began on, which OnEndDrag needs to turn exactly
    // one page.
    targetPage_ = CurrentPage();
    OnSelectionChangeStartEvent.Raise();
}

void HorizontalScrollSnap::OnDrag(PointerEventData&)
{
    CheckPageChanged();
}

void HorizontalScrollSnap::OnEndDrag(PointerEventData& eventData)
{
    if (!dragging_) return;
    dragging_ = false;
    int32_t page = CurrentPage();
    float moved = eventData.position.x - dragStart_.x;
    bool fast =
        UseFastSwipe && Time::unscaledTime() - dragStartTime_ < fastSwipeTime && Mathf::Abs(moved) > fastSwipeThreshold;
    if (fast) {
        // A quick swipe turns one page from where the drag began, in its direction.
        page = std::clamp(moved < 0 ? targetPage_ + 1 : targetPage_ - 1, 0, std::max(0, pageCount() - 1));
    }
    targetPage_ = page;
    lerpTarget_ = PagePosition(page);
    // Set even when the page is already in place; Update then settles at once and raises the end
    // event that closes the drag's start event.
    lerping_ = true;
}

ZANDREL_REFLECT(HorizontalScrollSnap, Behaviour)
{
    setting("StartingScreen", &HorizontalScrollSnap::StartingScreen);
    setting("transitionSpeed", &HorizontalScrollSnap::transitionSpeed);
    setting("UseFastSwipe", &HorizontalScrollSnap::UseFastSwipe);
    setting("fastSwipeThreshold", &HorizontalScrollSnap::fastSwipeThreshold);
    setting("fastSwipeTime", &HorizontalScrollSnap::fastSwipeTime);
    prop("CurrentPage", &HorizontalScrollSnap::CurrentPage);
    method("GoToScreen", &HorizontalScrollSnap::GoToScreen);
}

} // namespace Engine
