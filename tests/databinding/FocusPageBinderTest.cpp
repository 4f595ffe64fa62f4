// The focus glide to a bound index, a page-snapping view coupled to page numbers both ways, and a
// nested panel that binds to its screen's selection.
#include "ViewTestSupport.h"

#include <optional>

#include "databinding/binders/CustomDataContextBinder.h"
#include "databinding/binders/FocusIndexedItemBinder.h"
#include "databinding/binders/HorizontalScrollSnapBinder.h"
#include "databinding/widgets/NonDrawingGraphic.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalScrollSnap.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIDriver.h"

using namespace Corvane::DataBinding;
using namespace viewtest;

namespace pagetest {

// The screen's view model. Selected, Page and Pick announce each assignment, even of an equal
// value, so a test can send the same number again and see how a binder takes it. Dragging and
// Settled just record what the snap binder writes.
class PageScreen : public BindableObject {
public:
    ZANDREL_OBJECT(PageScreen)
    int32_t Selected() const { return selected; }
    void SetSelected(int32_t v)
    {
        selected = v;
        NotifyPropertyChanged("Selected");
    }
    int32_t Page() const { return page; }
    void SetPage(int32_t v)
    {
        page = v;
        NotifyPropertyChanged("Page");
    }
    int32_t Dragging() const { return dragging; }
    void SetDragging(int32_t v) { dragging = v; }
    int32_t Settled() const { return settled; }
    void SetSettled(int32_t v) { settled = v; }
    Engine::Value Pick() const { return pick; }
    void SetPick(const Engine::Value& v)
    {
        pick = v;
        NotifyPropertyChanged("Pick");
    }
    // Sends a notice without changing a value. An empty name stands for all properties at once.
    void Announce(PropertyName name) { NotifyPropertyChanged(name); }
    // -1 means no index yet: the focus binder ignores it, and in dragging and settled it shows
    // that nothing has been written. Page starts at 0, a real page.
    int32_t selected = -1, page = 0, dragging = -1, settled = -1;
    Engine::Value pick;
};

} // namespace pagetest

ZANDREL_REFLECT(pagetest::PageScreen, Corvane::DataBinding::BindableObject)
{
    prop("Selected", &pagetest::PageScreen::Selected, &pagetest::PageScreen::SetSelected);
    prop("Page", &pagetest::PageScreen::Page, &pagetest::PageScreen::SetPage);
    prop("Dragging", &pagetest::PageScreen::Dragging, &pagetest::PageScreen::SetDragging);
    prop("Settled", &pagetest::PageScreen::Settled, &pagetest::PageScreen::SetSettled);
    prop("Pick", &pagetest::PageScreen::Pick, &pagetest::PageScreen::SetPick);
}

namespace {

using pagetest::PageScreen;

// Puts a canvas with a context over the view model, so that binders placed anywhere below it find
// vm by walking up their parents.
class FocusPageBinderTest : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        // Fixes the screen size, so touch positions do not depend on the machine running the test.
        Engine::Screen::SetResolution(1000, 500);
        auto go = Engine::GameObject::Create("Canvas");
        go->AddComponent<Engine::RectTransform>();
        canvas = go->AddComponent<Engine::Canvas>();
        canvas->gameObject().AddComponent<DataContext>()->SetSource(Engine::Value(vm));
    }
    Engine::Ref<Engine::RectTransform> Rect(Engine::Transform& parent, const std::string& name, Engine::Vector2 size)
    {
        auto go = Engine::GameObject::Create(name);
        auto rect = go->AddComponent<Engine::RectTransform>();
        rect->SetParent(&parent, false);
        rect->SetSizeDelta(size);
        return rect;
    }
    static void Frames(int n)
    {
        // Each frame lasts 0.05 s, so the glide of 0.2 s used below takes four frames.
        for (int i = 0; i < n; ++i) Engine::Step(0.05f);
    }
    std::shared_ptr<PageScreen> vm = std::make_shared<PageScreen>();
    Engine::Ref<Engine::Canvas> canvas;
};

} // namespace

TEST_F(FocusPageBinderTest, TheFocusGlidesToTheBoundIndex)
{
    struct Case {
        const char* name;
        bool vertical;
        int32_t fixedCount;
        float topOffset;
        Engine::Vector2 contentSize;
        int32_t index;
        Engine::Vector2 target;
    };
    // Vertical targets are row x 100 - topOffset, held between 0 and the content height. Index 4
    // in a grid of 3 is in the second row: 100 - 20 = 80. Index 2 is in the first: -20 becomes 0.
    // A fixedCount of 0 acts as one item per row when vertical: 500 - 50 = 450, or 300 when the
    // content is just 300 high. Horizontal targets are negative because the content moves left.
    const std::vector<Case> cases = {
        {"grid of 3, index 4 in row 2", true, 3, 20, {0, 1000}, 4, {0, 80}},
        {"grid of 3, index 2 in row 1", true, 3, 20, {0, 1000}, 2, {0, 0}},
        {"list, index 5", true, 0, 50, {0, 1000}, 5, {0, 450}},
        {"list, index 5 near the end", true, 0, 50, {0, 300}, 5, {0, 300}},
        {"list, index 0", true, 0, 50, {0, 1000}, 0, {0, 0}},
        {"row of columns, index 5", false, 1, 0, {2000, 0}, 5, {-300, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto view = Rect(canvas->rectTransform(), "List", {400, 400});
        auto scroll = view->gameObject().AddComponent<Engine::ScrollRect>();
        scroll->vertical = c.vertical;
        scroll->horizontal = !c.vertical;
        // Keeps the scroll view from pulling the content back inside its edges, which would
        // disturb the exact positions checked here.
        scroll->movementType = Engine::ScrollRect::MovementType::Unrestricted;
        scroll->content = Rect(*view, "Content", c.contentSize);
        auto shield = Rect(*view, "Shield", {400, 400})->gameObject().AddComponent<NonDrawingGraphic>();
        auto binder = view->gameObject().AddComponent<FocusIndexedItemBinder>();
        binder->path = "Selected";
        binder->fixedCount = c.fixedCount;
        binder->topOffset = c.topOffset;
        binder->itemSize = Engine::Vector2(100, 100);
        binder->lerpDuration = 0.2f;
        // The binder switches this graphic's raycastTarget on for the length of the glide, so it
        // catches touches meant for the list.
        binder->protectGroup = shield;
        // The view model is shared by the cases and still holds the last index. Without this, the
        // new binder would start gliding as soon as it bound.
        vm->SetSelected(-1);
        Frames(1);
        EXPECT_FALSE(shield->raycastTarget());
        EXPECT_EQ(scroll->content->anchoredPosition(), Engine::Vector2(0, 0)) << "-1 leaves the view alone";

        // The glide starts inside the setter's notice, so the checks that follow need no frame.
        // Index 0 also counts as gliding, though its target is where the content already is.
        vm->SetSelected(c.index);
        EXPECT_TRUE(binder->Gliding());
        EXPECT_TRUE(shield->raycastTarget()) << "touches blocked while gliding";
        EXPECT_EQ(binder->TargetPosition(), c.target);
        // Two frames are 0.1 s of 0.2 s, half the way.
        Frames(2);
        const Engine::Vector2 halfway = scroll->content->anchoredPosition();
        EXPECT_EQ(halfway, c.target * 0.5f) << "linear on game time";
        // Four more frames bring the time to 0.3 s, past the end. The content must stop exactly on
        // the target and not overshoot.
        Frames(4);
        EXPECT_FALSE(binder->Gliding());
        EXPECT_FALSE(shield->raycastTarget());
        EXPECT_EQ(scroll->content->anchoredPosition(), c.target);

        // Moves the content by hand, as a user's scroll would, so that a restarted glide would
        // show as a changed position.
        scroll->content->SetAnchoredPosition(Engine::Vector2(7, 7));
        vm->Announce(std::nullopt);
        Frames(1);
        EXPECT_FALSE(binder->Gliding()) << "a notice of all properties does not restart it";
        EXPECT_EQ(scroll->content->anchoredPosition(), Engine::Vector2(7, 7));
        // Removes the binder as well, so it does not answer the next case's selections.
        Engine::Object::DestroyImmediate(&view->gameObject());
    }
}

// A horizontal list has to know how many items share a column. Here fixedCount keeps its default
// of 0, which the vertical cases above accept; the binder logs the bad count and starts no glide.
TEST_F(FocusPageBinderTest, AHorizontalFocusWithoutColumnsStaysWhereItIs)
{
    auto view = Rect(canvas->rectTransform(), "Row", {400, 400});
    auto scroll = view->gameObject().AddComponent<Engine::ScrollRect>();
    scroll->vertical = false;
    scroll->content = Rect(*view, "Content", {2000, 0});
    auto binder = view->gameObject().AddComponent<FocusIndexedItemBinder>();
    binder->path = "Selected";
    binder->itemSize = Engine::Vector2(100, 100);
    binder->lerpDuration = 0.2f;
    Frames(1);
    Engine::LogCapture log;
    vm->SetSelected(3);
    EXPECT_TRUE(log.Contains("FocusIndexedItemBinder needs a fixedCount of at least 1, not 0"));
    EXPECT_FALSE(binder->Gliding());
    Frames(3);
    EXPECT_EQ(scroll->content->anchoredPosition(), Engine::Vector2(0, 0));
}

TEST_F(FocusPageBinderTest, PagesFollowTheSourceAndTheDragBothWays)
{
    Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    auto view = Rect(canvas->rectTransform(), "Pages", {200, 200});
    view->gameObject().AddComponent<Engine::Image>();
    auto scroll = view->gameObject().AddComponent<Engine::ScrollRect>();
    auto content = Rect(*view, "Content", {0, 0});
    // Four children make pages 0 to 3; they are in place before the snap component is added.
    for (int i = 0; i < 4; ++i) Rect(*content, "Page" + std::to_string(i), {10, 10});
    scroll->content = content;
    auto snap = view->gameObject().AddComponent<Engine::HorizontalScrollSnap>();
    snap->UseFastSwipe = false;
    auto binder = view->gameObject().AddComponent<HorizontalScrollSnapBinder>();
    binder->sourcePath = "Page";
    binder->changeSourcePath = "Dragging";
    binder->changeEndSourcePath = "Settled";
    // Assigned without a notice, before the first frame: the binder has to pick up page 2 when it
    // binds.
    vm->page = 2;
    Frames(1);
    // Waits for the right page as well as for rest, since the snap may not have begun to move yet.
    // The limit of 200 frames turns a snap that does not arrive into a failed check instead of an
    // endless loop.
    for (int i = 0; i < 200 && (snap->isMoving() || snap->CurrentPage() != 2); ++i) Frames(1);
    EXPECT_EQ(snap->CurrentPage(), 2) << "the source's page shown";
    // A move asked for by the source is reported back as well, so both change paths hold 2 before
    // any touch.
    EXPECT_EQ(vm->dragging, 2);
    EXPECT_EQ(vm->settled, 2);

    // A drag from page 2 towards page 3: the change source follows during the drag, the end
    // source when the snap has settled.
    Engine::Vector2 at;
    // Fills in the point to touch. Without it the drag below would start at a meaningless place,
    // so the test stops here on failure.
    ASSERT_TRUE(Engine::UIDriver::ScreenPointOf("Pages", at));
    Engine::Input::BeginTouch(0, at);
    Frames(1);
    for (int i = 1; i <= 4; ++i) {
        // Offsets count from the first point: 35, 70, 105, then 140 to the left. On a view 200
        // wide that is well past half a page, so the nearest page is 3 before the finger lifts.
        Engine::Input::MoveTouch(0, at + Engine::Vector2(-35.0f * i, 0));
        Frames(1);
    }
    EXPECT_EQ(vm->dragging, 3) << "during the drag";
    EXPECT_EQ(vm->settled, 2);
    Engine::Input::EndTouch(0);
    Frames(1);
    // Letting go leaves the snap to finish its move; Settled is checked after that.
    for (int i = 0; i < 200 && snap->isMoving(); ++i) Frames(1);
    EXPECT_EQ(snap->CurrentPage(), 3);
    EXPECT_EQ(vm->settled, 3);

    // The page already shown: nothing moves.
    vm->SetPage(3);
    EXPECT_FALSE(snap->isMoving());
}

TEST_F(FocusPageBinderTest, ANestedPanelShowsTheNewestSelectionWhenShownAgain)
{
    auto panel = Engine::GameObject::Create("Panel");
    panel->transform().SetParent(&canvas->transform(), false);
    // The panel has a context of its own, with no source at first. The binder reads Pick from the
    // canvas's context and makes that object the panel's source, which the label below then shows.
    panel->AddComponent<DataContext>();
    auto label = Engine::GameObject::Create("Label");
    label->transform().SetParent(&panel->transform(), false);
    auto text = label->AddComponent<NameLabel>();
    auto binder = panel->AddComponent<Corvane::Mirovet::CustomDataContextBinder>();
    binder->path = "Pick";
    // With this set, hiding the panel clears its source at once, so the label is reset without a
    // frame in between.
    binder->unregister = true;
    auto a = MakeReward("a"), b = MakeReward("b");
    vm->SetPick(Engine::Value(a));
    Frames(1);
    EXPECT_EQ(text->text, "a");

    panel->SetActive(false);
    EXPECT_EQ(text->text, "") << "let go while hidden";
    vm->SetPick(Engine::Value(b));
    EXPECT_EQ(text->text, "");
    // The binder itself keeps following Pick while hidden; it just does not pass b on to the
    // panel's context until the panel is active again.
    EXPECT_EQ(binder->Source().AsReflectable(), b.get());
    panel->SetActive(true);
    EXPECT_EQ(text->text, "b");

    Engine::LogCapture log;
    auto orphan = Engine::GameObject::Create("Orphan");
    // The search for the outer context starts above the binder's own object, since the context
    // there is the one it feeds. Orphan has no parent, so nothing is found.
    orphan->AddComponent<DataContext>();
    orphan->AddComponent<Corvane::Mirovet::CustomDataContextBinder>()->path = "Pick";
    Frames(1);
    EXPECT_TRUE(log.Contains("Failed to find DataContext")) << "its own context does not count";
}
