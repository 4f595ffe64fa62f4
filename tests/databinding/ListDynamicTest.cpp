// Virtualised lists and grids in a scroll view: visible entries, content size, placement, reuse.
#include "ViewTestSupport.h"

#include <functional>
#include <optional>

#include "databinding/views/ListDynamicBinder.h"
#include "databinding/views/ListDynamicBinding.h"
#include "databinding/views/ListDynamicGridLayoutBinder.h"
#include "databinding/views/ViewPool.h"
#include "databinding/views/ViewPoolManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

using namespace Corvane::DataBinding;
using namespace viewtest;

namespace {

// Each name tells its element's position, "r0" first. Shown relies on this when it checks that the
// view at an index holds that element.
std::vector<std::string> Names(int count)
{
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) {
        std::string name = "r";
        name += std::to_string(i);
        out.push_back(std::move(name));
    }
    return out;
}

// A screen with a view model on its data context and a 500 x 500 scroll view under it; the
// content follows the view's width (vertical lists) or height (horizontal ones) and starts at
// the top-left.
template <class Binder> struct DynamicScreen {
    std::shared_ptr<RewardScreen> vm = std::make_shared<RewardScreen>();
    std::shared_ptr<RewardList> list;
    Engine::Ref<Engine::GameObject> itemTemplate = MakeTemplate("Reward", true);
    Engine::Ref<DataContext> context;
    Engine::Ref<Engine::ScrollRect> scroll;
    Engine::Ref<Engine::RectTransform> content;
    Engine::Ref<Binder> binder;

    // Leaves the entry size and view type unset. Callers set them on the binder before Start steps
    // the first frames, so the binding is made with them in place.
    DynamicScreen(int count, bool horizontal)
    {
        list = MakeList(Names(count));
        vm->rewards = Engine::Value(list);
        auto root = Engine::GameObject::Create("Screen");
        context = root->AddComponent<DataContext>();
        auto view = Engine::GameObject::Create("Scroll");
        auto viewRect = view->AddComponent<Engine::RectTransform>();
        viewRect->SetParent(&root->transform(), false);
        viewRect->SetSizeDelta(Engine::Vector2(500, 500));
        scroll = view->AddComponent<Engine::ScrollRect>();
        // Unrestricted movement leaves the content wherever a test puts it, even past its start as
        // in the row pulled to 80, and without inertia it does not drift on before the window is
        // checked.
        scroll->movementType = Engine::ScrollRect::MovementType::Unrestricted;
        scroll->inertia = false;
        auto contentObject = Engine::GameObject::Create("Content");
        content = contentObject->AddComponent<Engine::RectTransform>();
        content->SetParent(viewRect.Get(), false);
        content->SetAnchorMin(Engine::Vector2(0, 1));
        // A vertical list is stretched across the view, so a size delta of 0 in x means 500 wide
        // while y is the true height. For a horizontal list the next line moves the minimum to (0,
        // 0), which turns this round: 500 high, with x the true width.
        content->SetAnchorMax(horizontal ? Engine::Vector2(0, 1) : Engine::Vector2(1, 1));
        if (horizontal) content->SetAnchorMin(Engine::Vector2(0, 0));
        content->SetPivot(Engine::Vector2(0, 1));
        content->SetSizeDelta(Engine::Vector2(0, 0));
        content->SetAnchoredPosition(Engine::Vector2(0, 0));
        scroll->content = content;
        binder = view->AddComponent<Binder>();
        binder->path = "Rewards";
        binder->itemTemplate = itemTemplate;
        context->SetSource(Engine::Value(vm));
    }

    // Steps until the binder has made its binding (one frame after it starts).
    void Start()
    {
        // Bounded, so a binder that never binds fails the assertion instead of hanging the run.
        // ASSERT_TRUE leaves only this method; the calling test carries on.
        for (int i = 0; i < 5 && !(binder->Binding() && binder->Binding()->IsBound()); ++i) Engine::Step(1.0f / 60);
        ASSERT_TRUE(binder->Binding() && binder->Binding()->IsBound());
    }
    // Entries follow the content in the frame's late update, so the step is part of the scroll.
    // Forward is positive y for a vertical list and negative x for a horizontal one.
    void ScrollTo(Engine::Vector2 position)
    {
        content->SetAnchoredPosition(position);
        Engine::Step(1.0f / 60);
    }
    // The shown indexes, ascending; each entry's view shows its element and carries its name.
    std::vector<int32_t> Shown() const
    {
        std::vector<int32_t> out;
        for (const auto& [index, item] : binder->Binding()->BindingDictionary()) {
            out.push_back(index);
            EXPECT_TRUE(item.view && item.view->activeSelf()) << index;
            if (!item.view) continue;
            EXPECT_EQ(SourceName(*item.view), "r" + std::to_string(index));
            EXPECT_EQ(item.view->name(), "Reward " + std::to_string(index));
            EXPECT_EQ(&item.view->transform().parent()->gameObject(), &content->gameObject());
        }
        return out;
    }
    // Only shown indexes may be asked for: at throws for an index outside the window, and the cast
    // throws if the view's transform is not a RectTransform.
    Engine::RectTransform& EntryRect(int32_t index) const
    {
        const auto& map = binder->Binding()->BindingDictionary();
        return dynamic_cast<Engine::RectTransform&>(map.at(index).view->transform());
    }
};

// Both ends are included, so Range(10, 15) holds six indexes.
std::vector<int32_t> Range(int32_t first, int32_t last)
{
    std::vector<int32_t> out;
    for (int32_t i = first; i <= last; ++i) out.push_back(i);
    return out;
}

} // namespace

class ListDynamicTest : public ViewFixture {};

// The window runs from the entry at the viewport's start to the one at its end: at 1050 with
// entries of 100 that is 1050 / 100 = 10 to (1050 + 500) / 100 = 15. A row pulled 80 past its
// start shows 0 to 5, the same as an unscrolled one, and a short list stops at its last index.
TEST_F(ListDynamicTest, ListsShowTheVisibleEntriesAndSizeTheirContent)
{
    struct Case {
        const char* name;
        ListDynamicBinder::ScrollViewType type;
        int count;
        Engine::Vector2 position;
        std::vector<int32_t> shown;
        // Compared with the content's size delta. A long list is expected to get its full length
        // less the viewport plus the end padding, 100 * 100 - 500 + 20 = 9520, while lists shorter
        // than the viewport get 500 + 20.
        Engine::Vector2 contentSize;
    };
    using Type = ListDynamicBinder::ScrollViewType;
    const std::vector<Case> cases = {
        {"100 entries scrolled to 1050", Type::Vertical, 100, {0, 1050}, Range(10, 15), {0, 9500 + 20}},
        {"3 entries", Type::Vertical, 3, {0, 0}, Range(0, 2), {0, 500 + 20}},
        {"an empty list", Type::Vertical, 0, {0, 0}, {}, {0, 500 + 20}},
        {"a row scrolled to 1050", Type::Horizontal, 100, {-1050, 0}, Range(10, 15), {9500 + 20, 0}},
        {"a row pulled past its start", Type::Horizontal, 100, {80, 0}, Range(0, 5), {9500 + 20, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::EngineLoop::Reset();
        const bool horizontal = c.type == Type::Horizontal;
        DynamicScreen<ListDynamicBinder> s(c.count, horizontal);
        s.binder->itemSize = 100;
        s.binder->paddingEnd = 20;
        s.binder->viewType = c.type;
        s.Start();
        s.ScrollTo(c.position);
        EXPECT_EQ(s.Shown(), c.shown);
        EXPECT_EQ(s.content->sizeDelta(), c.contentSize);
        if (c.shown.empty()) continue;
        const int32_t i = c.shown.front();
        const Engine::RectTransform& entry = s.EntryRect(i);
        const Engine::Rect area = s.content->rect();
        if (horizontal) {
            // An entry stands half its size past its start: index 10 of a row is at x = 100 * 10 +
            // 50 = 1050, in the middle of the content's height.
            EXPECT_EQ(entry.anchoredPosition(), Engine::Vector2(100.0f * i + 50, area.height * 0.5f));
            EXPECT_EQ(entry.sizeDelta(), Engine::Vector2(100, area.height));
        } else {
            // Going down, y is negative: index 10 is at -50 - 1000 = -1050, and x is half the 500
            // width.
            EXPECT_EQ(entry.anchoredPosition(), Engine::Vector2(250, -50.0f - 100.0f * i));
            EXPECT_EQ(entry.sizeDelta(), Engine::Vector2(500, 100));
        }
    }
}

// Seven entries in threes need three rows or columns, so the content runs 80 * 3 + 10 = 250 down
// or 120 * 3 + 10 = 370 to the right. Index 4 is in row 1 and column 1 whichever way the grid
// fills, hence the same position of (180, -120) in both cases.
TEST_F(ListDynamicTest, GridsPlaceCellsInRowsOrColumns)
{
    struct Case {
        const char* name;
        ListDynamicGridLayoutBinder::ScrollViewType type;
        std::vector<int32_t> shown;
        Engine::Vector2 contentSize;
        Engine::Vector2 cell4; // where index 4 goes
    };
    using Type = ListDynamicGridLayoutBinder::ScrollViewType;
    const std::vector<Case> cases = {
        {"rows of 3 going down", Type::VerticalU2D, Range(0, 6), {0, 80 * 3 + 10}, {120 * 1.5f, -80 * 1.5f}},
        {"columns of 3 going right", Type::HorizontalL2R, Range(0, 6), {120 * 3 + 10, 0}, {120 * 1.5f, -80 * 1.5f}},
        {"no layout from right to left", Type::HorizontalR2L, {0}, {0, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::EngineLoop::Reset();
        DynamicScreen<ListDynamicGridLayoutBinder> s(7, c.type == Type::HorizontalL2R);
        s.binder->itemWidth = 120;
        s.binder->itemHeight = 80;
        s.binder->padding = 10;
        s.binder->flexibleCount = 3;
        s.binder->viewType = c.type;
        s.Start();
        EXPECT_EQ(s.Shown(), c.shown);
        EXPECT_EQ(s.content->sizeDelta(), c.contentSize);
        // The right-to-left case shows only index 0, so there is no entry 4 to look up. Its one
        // view is expected at the origin, and the content at the zero size it was built with.
        if (c.shown.size() > 4) {
            EXPECT_EQ(s.EntryRect(4).anchoredPosition(), c.cell4);
        } else {
            EXPECT_EQ(s.EntryRect(0).anchoredPosition(), Engine::Vector2(0, 0));
        }
    }

    // Scrolled down two rows, the grid shows rows 2 to 8 of a long list; an empty one shows none.
    DynamicScreen<ListDynamicGridLayoutBinder> tall(100, false);
    tall.binder->itemWidth = 120;
    tall.binder->itemHeight = 80;
    tall.binder->flexibleCount = 3;
    tall.binder->viewType = Type::VerticalU2D;
    tall.Start();
    tall.ScrollTo({0, 170});
    EXPECT_EQ(tall.Shown(), Range(6, 3 * 9 - 1)); // rows 2 to 8: the last is (170 + 500) / 80 + 1 - 1
    tall.list->Clear();
    Engine::Step(1.0f / 60);
    EXPECT_TRUE(tall.Shown().empty());
    // An empty grid shrinks its content to nothing, while the empty list above keeps the
    // viewport's length plus the padding.
    EXPECT_EQ(tall.content->sizeDelta(), Engine::Vector2(0, 0));
}

TEST_F(ListDynamicTest, ScrollsUpdateOnceAFrameAndChangesRebuildTheShownEntries)
{
    DynamicScreen<ListDynamicBinder> s(100, false);
    s.binder->itemSize = 100;
    s.binder->viewType = ListDynamicBinder::ScrollViewType::Vertical;
    s.Start();
    EXPECT_EQ(s.Shown(), Range(0, 5));

    // Three scroll events in one frame: one update, from where the content is at the end.
    EnableCounter::Enables() = 0;
    for (float y : {1000.0f, 2000.0f, 3050.0f}) {
        s.content->SetAnchoredPosition(Engine::Vector2(0, y));
        // Each event carries the same argument, so the window that follows can come only from the
        // content's position. An update per event would pass through 10 to 15, 20 to 25 and 30 to
        // 35 and enable 18 views, not six.
        s.scroll->onValueChanged(Engine::Vector2(0, 0.5f));
    }
    EXPECT_EQ(s.Shown(), Range(0, 5)) << "nothing before the frame's late update";
    Engine::Step(1.0f / 60);
    EXPECT_EQ(s.Shown(), Range(30, 35));
    EXPECT_EQ(EnableCounter::Enables(), 6) << "six cached views reused once";

    // An announcement of all properties, or of the list property with the same list: no rebuild.
    const Engine::Ref<Engine::GameObject> first = s.binder->Binding()->BindingDictionary().at(30).view;
    EnableCounter::Enables() = 0;
    s.vm->Announce(std::nullopt);
    s.vm->Announce("Rewards");
    EXPECT_EQ(EnableCounter::Enables(), 0);
    EXPECT_EQ(s.binder->Binding()->BindingDictionary().at(30).view, first);

    // Adding an element rebuilds every shown entry.
    s.list->Add(MakeReward("r100"));
    // No frame is stepped after the Add, so the rebuild happens inside the list's notification.
    // All six views are enabled again although the new element, index 100, lies outside the
    // window.
    EXPECT_EQ(EnableCounter::Enables(), 6);
    EXPECT_EQ(s.Shown(), Range(30, 35));
    EXPECT_EQ(s.content->sizeDelta(), Engine::Vector2(0, 10100 - 500));

    // A new list object rebuilds from it.
    s.list = MakeList(Names(40));
    s.list->Set(31, MakeReward("r31"));
    s.vm->SetRewards(Engine::Value(s.list));
    EXPECT_EQ(s.Shown(), Range(30, 35));
    EXPECT_EQ(s.binder->Binding()->Count(), 40);

    // Unbinding releases the entries to the binder's cache; the content keeps the last list's size.
    s.context->SetSource(Engine::Value());
    EXPECT_TRUE(s.binder->Binding()->BindingDictionary().empty());
    EXPECT_EQ(s.binder->CachedViewCount(), 6);
    EXPECT_EQ(s.content->sizeDelta(), Engine::Vector2(0, 4000 - 500));
}

TEST_F(ListDynamicTest, ScrollingEndToEndReusesAScreenfulOfViews)
{
    for (const bool pooled : {false, true}) {
        SCOPED_TRACE(pooled ? "with a pool" : "with the binder's cache");
        Engine::EngineLoop::Reset();
        EnableCounter::Awakes() = 0;
        DynamicScreen<ListDynamicBinder> s(1000, false);
        if (pooled) {
            auto poolObject = Engine::GameObject::Create("Pool");
            // The pool object stays inactive while its components are filled in, so they wake with
            // the template, capacity and pool list already set.
            poolObject->SetActive(false);
            auto pool = poolObject->AddComponent<ViewPool>();
            pool->itemTemplate = s.itemTemplate;
            pool->poolCapacity = 10;
            poolObject->AddComponent<ViewPoolManager>()->pools = {pool};
            poolObject->SetActive(true);
            s.binder->usePool = true;
        }
        s.binder->itemSize = 100;
        s.binder->viewType = ListDynamicBinder::ScrollViewType::Vertical;
        s.Start();
        size_t most = 0;
        auto scrollTo = [&](float y) {
            s.ScrollTo(Engine::Vector2(0, y));
            most = std::max(most, s.binder->Binding()->BindingDictionary().size());
        };
        // Steps of 130 over entries of 100 move the window by one or two indexes, so neighbouring
        // windows overlap. The last step forward is at 765 * 130 = 99450, which shows 994 to 999;
        // the last one back is at 50, which still shows 0 to 5.
        for (float y = 0; y <= 99500; y += 130) scrollTo(y);
        EXPECT_EQ(s.Shown(), Range(994, 999));
        for (float y = 99500; y >= 0; y -= 130) scrollTo(y);
        EXPECT_EQ(s.Shown(), Range(0, 5));
        EXPECT_EQ(most, 6u) << "the viewport's 5 entries plus one";
        EXPECT_EQ(EnableCounter::Awakes(), 6) << "no view made after the first screenful";
    }
}

TEST_F(ListDynamicTest, SetupErrorsAreLogged)
{
    Engine::LogCapture log;
    auto lonely = Engine::GameObject::Create("NoScroll")->AddComponent<ListDynamicBinder>();
    Engine::Step(1.0f / 60);
    Engine::Step(1.0f / 60);
    EXPECT_TRUE(log.Contains("Require ScrollRect Component"));
    EXPECT_FALSE(lonely->Binding());

    DynamicScreen<ListDynamicBinder> s(3, false);
    s.vm->rewards = Engine::Value(int32_t(7));
    s.binder->itemSize = 100;
    s.binder->viewType = ListDynamicBinder::ScrollViewType::Vertical;
    // Start is not used here because it asserts a bound binding, which a source that is not a list
    // never gives.
    for (int i = 0; i < 3; ++i) Engine::Step(1.0f / 60);
    EXPECT_TRUE(log.Contains("Source 7 is not IList object."));
    ASSERT_TRUE(s.binder->Binding());
    EXPECT_FALSE(s.binder->Binding()->IsBound());

    // A binding of the list object itself ignores the source's notices.
    auto list = MakeList(Names(2));
    s.binder->itemSize = 0; // a zero entry size cannot make the visible range run wild
    // With no path the binding takes the value it is given as the list itself, which is why
    // BindToProperty is false. It is a local apart from the binder's own binding, so the test
    // unbinds it by hand.
    ListDynamicBinding self(std::nullopt, s.binder.Get());
    self.Bind(Engine::Value(list));
    EXPECT_TRUE(self.IsBound());
    EXPECT_FALSE(self.BindToProperty());
    EXPECT_EQ(self.Count(), 2);
    self.Unbind();
}
