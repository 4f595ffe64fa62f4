// Pointer routing: which widget a touch reaches, the events it gets, drags and their threshold.
#include "UiTestSupport.h"

#include "engine/Input.h"
#include "engine/MonoBehaviour.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIDriver.h"

using namespace Engine;
using UiTest::AddRect;
using UiTest::MakeCanvas;

namespace {
// Checks which widget a simulated touch reaches and which pointer events come out of it. Each test
// lays out images on a canvas, feeds touches in through Input or UIDriver, and steps the engine so
// that the EventSystem turns them into handler calls. Recorder components append those calls to
// this one shared list in the order they arrive, while the Button tests count clicks in a local
// variable. The list outlives a single test, so it has to be emptied before each new sequence, or
// earlier events would count as part of the next one.
std::vector<std::string> g_events;

// Logs "<object>:<event>" for every pointer event it gets.
class Recorder : public Cloneable<Recorder, MonoBehaviour>,
                 public IPointerClickHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    void OnPointerClick(PointerEventData&) override { Log("click"); }
    void OnPointerDown(PointerEventData&) override { Log("down"); }
    void OnPointerUp(PointerEventData&) override { Log("up"); }
    void OnPointerEnter(PointerEventData&) override { Log("enter"); }
    void OnPointerExit(PointerEventData&) override { Log("exit"); }
    void OnBeginDrag(PointerEventData&) override { Log("begin-drag"); }
    void OnDrag(PointerEventData&) override { Log("drag"); }
    void OnEndDrag(PointerEventData&) override { Log("end-drag"); }

private:
    void Log(const char* what) { g_events.push_back(name() + ":" + what); }
};

class PointerRoutingTest : public EngineFixture {
public:
    void SetUp() override
    {
        EngineFixture::SetUp();
        g_events.clear();
        // Without an event system no touch is delivered. The reference is kept because some tests
        // disable this component or deactivate its object.
        eventSystem = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }
    // A 100 x 100 image at the screen's centre (500, 250), listening for events.
    Ref<Image> Target(Transform& parent, const std::string& name, bool listen = true)
    {
        auto rt = AddRect(parent, name, {100, 100});
        auto img = rt->gameObject().AddComponent<Image>();
        // With listen false the image can still be hit but has no handler of its own, so it can
        // stand for a label or a cover that takes the hit without logging anything.
        if (listen) rt->gameObject().AddComponent<Recorder>();
        return img;
    }
    std::vector<std::string> Clicks() const
    {
        std::vector<std::string> out;
        // The suffix ":click" is 6 characters long, so "Front:click" (11 characters) becomes
        // "Front". Other events such as "A:up" are skipped, and the order of the clicks is kept.
        for (auto& e : g_events)
            if (e.ends_with(":click")) out.push_back(e.substr(0, e.size() - 6));
        return out;
    }
    void Tap(Vector2 at = {500, 250})
    {
        // The step between the two calls puts the press and the release in separate frames. Both
        // have been handled when this returns, so callers can look at the results at once.
        Input::BeginTouch(0, at);
        Step(0.016f);
        Input::EndTouch(0, at);
        Step(0.016f);
    }
    Ref<EventSystem> eventSystem;
};
} // namespace

TEST_F(PointerRoutingTest, AClickReachesTheTopMostRaycastTarget)
{
    // Each row builds its own scene, taps the centre of the screen and names the objects that
    // should log a click, in order. The rects made by Target are centred there, so they overlap
    // and only the rule under test decides between them.
    struct Case {
        const char* name;
        std::function<void(PointerRoutingTest&)> build;
        std::vector<std::string> clicked;
    } cases[] = {
        {"the higher sorting order is on top",
         [](PointerRoutingTest& t) {
             // The front canvas is created first on purpose: creation order cannot explain the
             // result, only the sorting orders 5 and 1 can.
             auto front = MakeCanvas("Front canvas", 5);
             auto back = MakeCanvas("Back canvas", 1);
             t.Target(front->rectTransform(), "Front");
             t.Target(back->rectTransform(), "Back");
         },
         {"Front"}},
        {"the later sibling is on top",
         [](PointerRoutingTest& t) {
             auto c = MakeCanvas();
             t.Target(c->rectTransform(), "First");
             t.Target(c->rectTransform(), "Second");
         },
         {"Second"}},
        {"a group that does not block lets the touch through",
         [](PointerRoutingTest& t) {
             auto c = MakeCanvas();
             t.Target(c->rectTransform(), "First");
             // As the later sibling, "Second" would win as in the row above. The group takes it
             // out of the raycast, so the touch falls to "First".
             auto second = t.Target(c->rectTransform(), "Second");
             second->gameObject().AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
         },
         {"First"}},
        {"a transparent pixel under the alpha threshold lets it through",
         [](PointerRoutingTest& t) {
             auto c = MakeCanvas();
             t.Target(c->rectTransform(), "First");
             auto second = t.Target(c->rectTransform(), "Second");
             // Stretched over 100 x 100 pixels, each of the 4 x 4 texels covers 25 pixels. The
             // opaque one spans 450..475 by 200..225 on screen, so the tap at (500, 250) lands on
             // a transparent texel, below the 0.1 threshold.
             auto tex = std::make_shared<Texture2D>(4, 4);
             tex->SetPixel(0, 0, Color::white()); // only the bottom-left corner is opaque
             second->SetSprite(Sprite::Create(tex, Rect(0, 0, 4, 4), Vector2(0.5f, 0.5f)));
             second->SetAlphaHitTestMinimumThreshold(0.1f);
         },
         {"First"}},
        {"a graphic that is not a raycast target is skipped",
         [](PointerRoutingTest& t) {
             auto c = MakeCanvas();
             t.Target(c->rectTransform(), "First");
             t.Target(c->rectTransform(), "Second")->SetRaycastTarget(false);
         },
         {"First"}},
        {"the click goes to the first handler up the parents",
         [](PointerRoutingTest& t) {
             auto c = MakeCanvas();
             auto button = t.Target(c->rectTransform(), "Button");
             // The label is a child at the same place, so it is hit before the button. It has no
             // Recorder, and the click climbs to its parent.
             t.Target(button->transform(), "Label", false);
         },
         {"Button"}},
        {"nothing under the point",
         [](PointerRoutingTest&) {
             auto c = MakeCanvas();
             // A rect with no graphic offers nothing to hit, so the expected list is empty.
             AddRect(c->rectTransform(), "Empty", {100, 100});
         },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole table, so each row resets the engine itself, clears the
        // log and then makes a new event system for the scene it builds.
        EngineLoop::Reset();
        g_events.clear();
        eventSystem = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        c.build(*this);
        Tap();
        EXPECT_EQ(Clicks(), c.clicked);
    }
}

TEST_F(PointerRoutingTest, EventsOfAPressEnterAndClick)
{
    auto c = MakeCanvas();
    auto a = Target(c->rectTransform(), "A");
    auto b = Target(c->rectTransform(), "B");
    // A now covers 350..450 and B 550..650 across the screen, so x = 400 and x = 600 each hit
    // exactly one of them.
    a->rectTransform().SetAnchoredPosition(Vector2(-100, 0));
    b->rectTransform().SetAnchoredPosition(Vector2(100, 0));
    Input::BeginTouch(0, Vector2(400, 250));
    Step(0.016f);
    Input::EndTouch(0, Vector2(400, 250));
    Step(0.016f);
    // The exit comes with the release: a lifted finger no longer hovers over anything.
    EXPECT_EQ(g_events, (std::vector<std::string>{"A:enter", "A:down", "A:up", "A:click", "A:exit"}));

    // Down on A, up on B: no click for either.
    g_events.clear();
    Input::BeginTouch(1, Vector2(400, 250));
    Step(0.016f);
    Input::EndTouch(1, Vector2(600, 250));
    Step(0.016f);
    // Only the missing click and the first event are checked here; the order of the remaining
    // events of A and B is left open.
    EXPECT_TRUE(Clicks().empty());
    EXPECT_EQ(g_events.front(), "A:enter");

    // A cancelled touch releases without clicking.
    g_events.clear();
    Input::BeginTouch(2, Vector2(400, 250));
    Step(0.016f);
    // The up event is still sent, so a pressed widget gets to leave its pressed state even though
    // no click follows.
    Input::CancelTouch(2);
    Step(0.016f);
    EXPECT_EQ(g_events, (std::vector<std::string>{"A:enter", "A:down", "A:up", "A:exit"}));
}

TEST_F(PointerRoutingTest, DragsBeginPastTheThreshold)
{
    auto c = MakeCanvas();
    auto a = Target(c->rectTransform(), "A");
    // A now covers 300..700 by 50..450, so the finger stays well inside it for the whole gesture
    // and the release counts as being over A.
    a->rectTransform().SetSizeDelta(Vector2(400, 400));
    Input::BeginTouch(0, Vector2(500, 250));
    Step(0.016f);
    Input::MoveTouch(0, Vector2(505, 250));
    Step(0.016f);
    EXPECT_EQ(g_events, (std::vector<std::string>{"A:enter", "A:down"})) << "5 pixels: no drag yet";
    // The finger is now 30 pixels from where it went down, which passes the threshold. The begin
    // and the first drag event both come out of this one move.
    Input::MoveTouch(0, Vector2(530, 250));
    Step(0.016f);
    Input::EndTouch(0, Vector2(530, 250));
    Step(0.016f);
    // Pressed and dragged by the same object, released over it: that still clicks.
    EXPECT_EQ(g_events, (std::vector<std::string>{"A:enter", "A:down", "A:begin-drag", "A:drag", "A:up", "A:click",
                                                  "A:end-drag", "A:exit"}));
}

TEST_F(PointerRoutingTest, DisabledEventSystemDeliversNothingAndTheDriverTaps)
{
    auto c = MakeCanvas();
    auto go = AddRect(c->rectTransform(), "Play", {100, 100})->gameObject().AddComponent<Image>();
    auto button = go->gameObject().AddComponent<Button>();
    int clicks = 0;
    auto sub = button->onClick.Subscribe([&] { ++clicks; });
    // Both halves of the tap happen while the event system is disabled, so the touch is lost and
    // is not delivered later when it is enabled again.
    eventSystem->SetEnabled(false);
    Tap();
    EXPECT_EQ(clicks, 0);
    eventSystem->SetEnabled(true);
    EXPECT_TRUE(UIDriver::Tap("Play"));
    // The test makes no step of its own after the driver's tap, so the driver must have carried it
    // through to the click before returning.
    EXPECT_EQ(clicks, 1);

    // A widget under another one cannot be pressed by the driver.
    Target(c->rectTransform(), "Cover", false);
    // The capture has to exist before the tap whose message it checks.
    LogCapture log;
    EXPECT_FALSE(UIDriver::Tap("Play"));
    EXPECT_TRUE(log.Contains("'Play' is covered"));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(UIDriver::Tap("Missing"));
}

TEST_F(PointerRoutingTest, AClickThatSwitchesTheEventSystemOffEndsItsPointerSafely)
{
    auto c = MakeCanvas();
    auto go = AddRect(c->rectTransform(), "Start", {100, 100})->gameObject().AddComponent<Image>();
    auto button = go->gameObject().AddComponent<Button>();
    int clicks = 0;
    // A screen that blocks touch from its click handler deactivates the event system's object.
    auto sub = button->onClick.Subscribe([&] {
        ++clicks;
        // This runs in the middle of the release, while the event system is still working on the
        // very pointer that caused the click. Ending that pointer must therefore cope with the
        // system going inactive under it.
        eventSystem->gameObject().SetActive(false);
    });
    Tap();
    EXPECT_EQ(clicks, 1);
    // The second tap uses finger 0 again, so a pointer left over from the first one would get in
    // its way. Its click handler switches the object off once more.
    eventSystem->gameObject().SetActive(true);
    Tap();
    EXPECT_EQ(clicks, 2) << "the next touch starts afresh";
}
