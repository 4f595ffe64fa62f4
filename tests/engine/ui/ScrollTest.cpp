// Scroll views and page snapping: drags, clamping and springing back, normalized positions with
// their events, and a drag that starts on a button.
#include "UiTestSupport.h"

#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalScrollSnap.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIDriver.h"

#include <cmath>

using namespace Engine;
using UiTest::AddRect;
using UiTest::MakeCanvas;

namespace {
// Drives scroll views and a page snapper with simulated drags and checks where the content comes
// to rest and which events are raised. A test builds a 200 x 200 view, steps once so that the
// layout is in place, then drags through UIDriver or Input, or sets a position or velocity
// directly, and reads the content's anchored position. With the content aligned to the top left,
// scrolling down raises y from 0 and scrolling right lowers x from 0. Waiting loops have a frame
// limit, so a movement that never ends fails a check instead of hanging the run.
class ScrollTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        canvas = MakeCanvas();
    }
    // A 200 x 200 view at the screen's centre over a content of the given size, top-left aligned.
    Ref<ScrollRect> MakeScroll(Vector2 contentSize, ScrollRect::MovementType type)
    {
        auto view = AddRect(canvas->rectTransform(), "View", {200, 200});
        // The image gives the view something a touch can hit, so drags can start on its empty
        // area.
        view->gameObject().AddComponent<Image>();
        auto scroll = view->gameObject().AddComponent<ScrollRect>();
        auto content = AddRect(*view, "Content", contentSize);
        content->SetAnchorMin(Vector2(0, 1));
        content->SetAnchorMax(Vector2(0, 1));
        content->SetPivot(Vector2(0, 1));
        // Set after the anchors and the pivot, this puts the content's top-left corner on the
        // view's. The scrollable range is the content size less 200, so 600 gives 400.
        content->SetAnchoredPosition(Vector2(0, 0));
        scroll->content = content;
        scroll->movementType = type;
        // Without inertia a clamped view stays exactly where the drag left it. The test about
        // slowing down switches it on.
        scroll->inertia = false;
        return scroll;
    }
    void StepFrames(int n)
    {
        for (int i = 0; i < n; ++i) Step(1.0f / 60.0f);
    }
    Ref<Canvas> canvas;
};
} // namespace

TEST_F(ScrollTest, DraggedPastItsEndAClampedViewStopsAndAnElasticOneSpringsBack)
{
    auto scroll = MakeScroll({200, 600}, ScrollRect::MovementType::Clamped);
    scroll->horizontal = false;
    StepFrames(1);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f) << "the top of the content at the top of the view";
    ASSERT_TRUE(UIDriver::Drag("View", Vector2(0, 100), 4));
    // 100 of the 400 units are scrolled, and the position counts down from 1 at the top: 1 - 100 /
    // 400 = 0.75.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.75f, 1e-4f);
    // This asks for 1000 in total, far beyond the range, so the content stops at 400.
    UIDriver::Drag("View", Vector2(0, 900), 4);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);
    EXPECT_NEAR(scroll->content->anchoredPosition().y, 400.0f, 1e-3f) << "clamped at the bottom end";

    auto elastic = MakeScroll({200, 600}, ScrollRect::MovementType::Elastic);
    // Both views are created as "View" in the same place. Renaming this one and hiding the first
    // makes sure that the lookup by name and the touch both reach the elastic view.
    elastic->gameObject().SetName("Elastic");
    scroll->gameObject().SetActive(false);
    elastic->horizontal = false;
    StepFrames(1);
    Vector2 p;
    ASSERT_TRUE(UIDriver::ScreenPointOf("Elastic", p));
    Input::BeginTouch(0, p);
    StepFrames(1);
    Input::MoveTouch(0, p + Vector2(0, -100));
    StepFrames(1);
    float pulled = elastic->content->anchoredPosition().y;
    EXPECT_LT(pulled, 0.0f) << "pulled past the top";
    EXPECT_GT(pulled, -100.0f) << "with resistance";
    Input::EndTouch(0);
    // At most 120 frames, or two seconds. Inertia is off, so the way back comes from the elastic
    // movement alone.
    for (int i = 0; i < 120 && elastic->content->anchoredPosition().y < -0.01f; ++i) StepFrames(1);
    EXPECT_NEAR(elastic->content->anchoredPosition().y, 0.0f, 0.01f);
}

TEST_F(ScrollTest, NormalizedPositionOnBothAxesWithItsEvent)
{
    auto scroll = MakeScroll({600, 600}, ScrollRect::MovementType::Clamped);
    std::vector<Vector2> events;
    auto sub = scroll->onValueChanged.Subscribe([&](Vector2 v) { events.push_back(v); });
    StepFrames(1);
    EXPECT_EQ(scroll->normalizedPosition(), Vector2(0, 1));
    // The first layout puts the view at (0, 1) but does not count as a change.
    EXPECT_TRUE(events.empty());
    scroll->SetNormalizedPosition(Vector2(0.5f, 0.25f));
    // Each axis has a range of 400. For x that is -0.5 * 400 = -200; y is measured from the
    // bottom, so it is (1 - 0.25) * 400 = 300.
    EXPECT_NEAR(scroll->content->anchoredPosition().x, -200.0f, 1e-3f);
    EXPECT_NEAR(scroll->content->anchoredPosition().y, 300.0f, 1e-3f);
    StepFrames(1);
    // Both axes changed, yet they are reported together in one event.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NEAR(events[0].x, 0.5f, 1e-4f);
    EXPECT_NEAR(events[0].y, 0.25f, 1e-4f);
    scroll->SetNormalizedPosition(Vector2(0.5f, 0.25f));
    scroll->SetHorizontalNormalizedPosition(0.5f);
    StepFrames(2);
    EXPECT_EQ(events.size(), 1u) << "no event for an unchanged value";
    scroll->SetVerticalNormalizedPosition(1.0f);
    StepFrames(1);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f, 1e-4f);
}

TEST_F(ScrollTest, ADragStartingOnAButtonMovesTheViewAndClicksNothing)
{
    auto scroll = MakeScroll({200, 600}, ScrollRect::MovementType::Clamped);
    auto item = AddRect(*scroll->content, "Item", {200, 100});
    item->SetAnchorMin(Vector2(0.5f, 1));
    item->SetAnchorMax(Vector2(0.5f, 1));
    // The item covers 50 to 150 units below the top of the content, so its centre is inside the
    // view and can be pressed.
    item->SetAnchoredPosition(Vector2(0, -100));
    item->gameObject().AddComponent<Image>();
    auto button = item->gameObject().AddComponent<Button>();
    int clicks = 0;
    auto sub = button->onClick.Subscribe([&] { ++clicks; });
    StepFrames(1);
    // The button moves along with the finger, so the release is still over it. The click has to be
    // dropped because the view took over the drag, not because the finger left the button.
    ASSERT_TRUE(UIDriver::Drag("Item", Vector2(0, 80), 4));
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(scroll->content->anchoredPosition().y, 80.0f, 1e-3f);
    // After scrolling by 80 the item's centre is 20 units below the top of the view, still visible
    // and free to be tapped.
    ASSERT_TRUE(UIDriver::Tap("Item"));
    EXPECT_EQ(clicks, 1) << "a tap still clicks it";
}

TEST_F(ScrollTest, PagesSnapOnADragAndOnGoToScreen)
{
    auto view = AddRect(canvas->rectTransform(), "Pages", {200, 200});
    view->gameObject().AddComponent<Image>();
    auto scroll = view->gameObject().AddComponent<ScrollRect>();
    // The content starts with no size. The width of 600 checked below comes from the snapping
    // component: three pages, each as wide as the 200 unit view.
    auto content = AddRect(*view, "Content", {0, 0});
    for (int i = 0; i < 3; ++i) AddRect(*content, "Page" + std::to_string(i), {10, 10});
    scroll->content = content;
    auto snap = view->gameObject().AddComponent<HorizontalScrollSnap>();
    // With fast swipes off, only the distance dragged decides whether the page turns.
    snap->UseFastSwipe = false;
    std::vector<std::string> events;
    auto s1 = snap->OnSelectionChangeStartEvent.Subscribe([&] { events.push_back("start"); });
    auto s2 =
        snap->OnSelectionPageChangedEvent.Subscribe([&](int32_t p) { events.push_back("page " + std::to_string(p)); });
    auto s3 =
        snap->OnSelectionChangeEndEvent.Subscribe([&](int32_t p) { events.push_back("end " + std::to_string(p)); });
    StepFrames(1);
    EXPECT_EQ(snap->pageCount(), 3);
    EXPECT_EQ(snap->CurrentPage(), 0);
    EXPECT_FLOAT_EQ(content->rect().width, 600.0f);

    // A drag of 70% of a page to the left settles on the next page.
    UIDriver::Drag("Pages", Vector2(-140, 0), 4);
    for (int i = 0; i < 200 && snap->isMoving(); ++i) StepFrames(1);
    EXPECT_EQ(snap->CurrentPage(), 1);
    // Page n rests at x = -200 * n, so page 1 is at -200 and page 2 at -400.
    EXPECT_NEAR(content->anchoredPosition().x, -200.0f, 1e-3f);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "page 1", "end 1"}));

    // Less than half a page springs back to the same page.
    events.clear();
    // 60 of 200 units is 30% of a page. The selection still starts and ends, but no page event
    // comes between.
    UIDriver::Drag("Pages", Vector2(60, 0), 4);
    for (int i = 0; i < 200 && snap->isMoving(); ++i) StepFrames(1);
    EXPECT_EQ(snap->CurrentPage(), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "end 1"}));

    events.clear();
    snap->GoToScreen(2);
    for (int i = 0; i < 200 && snap->isMoving(); ++i) StepFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "page 2", "end 2"}));
    EXPECT_NEAR(content->anchoredPosition().x, -400.0f, 1e-3f);
    events.clear();
    // Valid pages are 0 to 2, so this request is ignored without even a start event.
    snap->GoToScreen(3);
    StepFrames(2);
    EXPECT_TRUE(events.empty()) << "no such page";

    // A quick swipe turns a page even when short.
    snap->UseFastSwipe = true;
    snap->fastSwipeThreshold = 30;
    // Coming from page 2, 40 units are only 20% of a page and would spring back by distance alone.
    // They exceed the swipe threshold of 30 within a single move, so the view goes back to page 1.
    UIDriver::Drag("Pages", Vector2(40, 0), 1);
    for (int i = 0; i < 200 && snap->isMoving(); ++i) StepFrames(1);
    EXPECT_EQ(snap->CurrentPage(), 1);
}

TEST_F(ScrollTest, InertiaSlowsByTheDecelerationRateForEachSecondOfRealTime)
{
    // The tall content and the unrestricted movement keep any end of the range from disturbing the
    // speeds measured below.
    auto scroll = MakeScroll({200, 20000}, ScrollRect::MovementType::Unrestricted);
    scroll->horizontal = false;
    scroll->inertia = true;
    scroll->decelerationRate = 0.5f;
    StepFrames(1);
    auto y = [&] { return scroll->content->anchoredPosition().y; };

    scroll->SetVelocity(Vector2(0, 400));
    float start = y();
    // 60 frames of 1/60 s make one second, so a rate of 0.5 takes 400 down to 200.
    StepFrames(60);
    EXPECT_NEAR(scroll->velocity().y, 200.0f, 0.5f) << "halved in one second";
    // The distance is the integral of 400 * 0.5^t over the second: 400 * 0.5 / ln 2.
    EXPECT_NEAR(y() - start, 400.0f * 0.5f / std::log(2.0f), 3.0f);
    // Half a second multiplies the speed by the square root of 0.5, to about 141. The paused half
    // second after it brings that to 100.
    StepFrames(30);
    EXPECT_NEAR(scroll->velocity().y, 200.0f * std::sqrt(0.5f), 0.5f);
    Time::SetTimeScale(0.0f);
    StepFrames(30);
    EXPECT_NEAR(scroll->velocity().y, 100.0f, 0.5f) << "on real time: a paused game still decelerates";
    Time::SetTimeScale(1.0f);
    // Halving alone never gives zero: 20 seconds would still leave about 0.0001. The exact zero
    // checked next needs a cut-off at low speed.
    for (int i = 0; i < 60 * 20 && scroll->velocity().y != 0.0f; ++i) StepFrames(1);
    EXPECT_EQ(scroll->velocity().y, 0.0f) << "it comes to rest";
    float rest = y();
    StepFrames(10);
    EXPECT_EQ(y(), rest);

    // A fling keeps the content moving after the finger lifts; without inertia it stops there.
    ASSERT_TRUE(UIDriver::Drag("View", Vector2(0, 150), 3));
    float released = y();
    EXPECT_GT(scroll->velocity().y, 100.0f);
    // Ten frames are a sixth of a second. Even at a speed of just 100, slowing at this rate, the
    // content covers about 15 units, more than the 10 asked for.
    StepFrames(10);
    EXPECT_GT(y(), released + 10.0f);
    scroll->inertia = false;
    ASSERT_TRUE(UIDriver::Drag("View", Vector2(0, 150), 3));
    released = y();
    StepFrames(10);
    EXPECT_EQ(y(), released);
    EXPECT_EQ(scroll->velocity(), Vector2::zero());
}
