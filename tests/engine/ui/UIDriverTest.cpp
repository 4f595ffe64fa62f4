// The UI driver: paths with indices, presses by shown text, presses a finger could not make,
// stepping until a condition holds, and the back key.
#include "UiTestSupport.h"

#include "engine/Input.h"
#include "engine/MonoBehaviour.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDriver.h"

#include <functional>

using namespace Engine;
using UiTest::AddRect;

namespace {
// Each test builds its widgets under the fixture's canvas. With AddRect's default placement a rect
// sits at its parent's centre and `at` shifts it from there; the screen is 1000x500, so a canvas
// child at (x, y) has its centre at screen point (500 + x, 250 + y).
class UIDriverTest : public UiTest::CanvasFixture {
protected:
    // An image with a button that counts its clicks in `clicks[name]`.
    Ref<Button> AddButton(Transform& parent, const std::string& name, Vector2 size = {100, 40}, Vector2 at = {})
    {
        auto rt = AddRect(parent, name, size, at);
        // The image is what a touch hits; with its raycast target off the button cannot be
        // pressed, as the cases further down show.
        rt->gameObject().AddComponent<Image>();
        auto button = rt->gameObject().AddComponent<Button>();
        // The name is captured by value because the handler runs long after this call's reference
        // parameter is gone. Buttons added under the same name add up in one counter.
        subs.push_back(button->onClick.Subscribe([this, name] { ++clicks[name]; }));
        return button;
    }
    static Ref<Text> AddLabel(Transform& parent, const std::string& name, const std::string& text)
    {
        auto rt = AddRect(parent, name, {80, 20});
        auto label = rt->gameObject().AddComponent<Text>(text);
        // The label lies over its button's image, so it must not take the touch meant for the
        // button.
        label->SetRaycastTarget(false);
        return label;
    }
    std::string PathOf(const Ref<GameObject>& go) const
    {
        // A failed lookup becomes a readable string, so a comparison fails with a message instead
        // of dereferencing null.
        if (!go) return "<none>";
        std::string path = go->name();
        // Walks up to the root and prepends each name: Price, Buy/Price, Shop/Buy/Price,
        // Canvas/Shop/Buy/Price. Inactive objects and same-named siblings are not told apart.
        for (Transform* t = go->transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
        return path;
    }
    // Reading a name that was not clicked yet inserts it with 0, so a test can compare a count
    // without setting it up.
    std::map<std::string, int> clicks;
    std::vector<Subscription> subs;
};
} // namespace

TEST_F(UIDriverTest, PathsTakeIndicesOfActiveChildrenAndSearchPastSameNamedOnes)
{
    auto list = AddRect(canvas->rectTransform(), "List", {400, 400});
    // Four copies of one template; the first has no button, the second is hidden.
    std::vector<Ref<RectTransform>> items;
    for (int i = 0; i < 4; ++i) {
        items.push_back(AddRect(*list, "Item(Clone)", {100, 40}));
        if (i > 0) AddButton(*items.back(), "BuyButton");
    }
    // The active children are now items 0, 2 and 3, which the driver counts as #0, #1 and #2.
    items[1]->gameObject().SetActive(false);
    // Takes the position in `items`, not the driver's index. Item 0 has no child, so it must not
    // be asked for.
    auto buttonOf = [&](int i) { return Ref<GameObject>(&items[static_cast<size_t>(i)]->GetChild(0).gameObject()); };

    // Item 0 matches the middle segment but has no BuyButton, and item 1 is hidden, so the search
    // has to go on to item 2 instead of stopping at the first name match.
    EXPECT_EQ(UIDriver::Find("List/Item(Clone)/BuyButton"), buttonOf(2)) << "the first copy the path goes through";
    EXPECT_EQ(UIDriver::Find("List/#0"), Ref<GameObject>(&items[0]->gameObject()));
    EXPECT_EQ(UIDriver::Find("List/#1"), Ref<GameObject>(&items[2]->gameObject())) << "hidden children do not count";
    EXPECT_EQ(UIDriver::Find("List/#2/BuyButton"), buttonOf(3));
    EXPECT_EQ(UIDriver::Find("Canvas/List/#2/#0"), buttonOf(3));
    // A leading slash ties the path to a root object, which is why '/List' is among the paths
    // below that find nothing, while plain 'List' resolves.
    EXPECT_EQ(UIDriver::Find("/Canvas/List"), Ref<GameObject>(&list->gameObject()));
    for (const char* none : {"List/#3", "List/#0/BuyButton", "/List", "#0/Item(Clone)", "List//#0", "", "List/#x"}) {
        SCOPED_TRACE(none);
        EXPECT_FALSE(UIDriver::Find(none));
    }

    // A path that does not resolve names the segment that failed.
    struct Case {
        const char* path;
        const char* failure;
    };
    const Case cases[] = {
        {"List/#3/BuyButton", "nothing at 'List/#3/BuyButton': no active '#3' under 'List'"},
        {"Canvas/List/#0/BuyButton",
         "nothing at 'Canvas/List/#0/BuyButton': no active 'BuyButton' under 'Canvas/List/#0'"},
        {"Shop/List", "no active object named 'Shop' (path 'Shop/List')"},
        {"#1/BuyButton", "'#1/BuyButton' starts with an index, not a name"},
        {"List//BuyButton", "'List//BuyButton' is not a path"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A new capture for each case, so a message logged by an earlier one cannot satisfy the
        // check.
        LogCapture log;
        EXPECT_FALSE(UIDriver::Tap(c.path));
        EXPECT_EQ(UIDriver::lastFailure(), c.failure);
        EXPECT_TRUE(log.Contains(std::string("UIDriver: ") + c.failure));
    }
    ASSERT_TRUE(UIDriver::Tap("List/#2/BuyButton"));
    // Three buttons share this counter, so 1 also means that neither of the other two was clicked.
    EXPECT_EQ(clicks["BuyButton"], 1);
}

TEST_F(UIDriverTest, ShownTextPressesTheClickableAtOrAboveIt)
{
    // The two rows are 200 high and centred 100 above and below the middle, so they meet at the
    // centre line without overlapping and neither covers the other's buttons.
    auto shop = AddRect(canvas->rectTransform(), "Shop", {1000, 200}, {0, 100});
    auto other = AddRect(canvas->rectTransform(), "Other", {1000, 200}, {0, -100});
    AddLabel(*shop, "Title", "Shop");
    AddLabel(AddButton(*shop, "Buy", {100, 40}, {-200, 0})->transform(), "Price", "600");
    AddLabel(AddButton(*other, "Sell", {100, 40}, {200, 0})->transform(), "Price", "600");
    auto fieldRect = AddRect(*other, "Name", {200, 40}, {-200, 0});
    fieldRect->gameObject().AddComponent<Image>();
    auto field = fieldRect->gameObject().AddComponent<InputField>();
    // The field has no label child here; its own text is what FindText matches, so the field's
    // object itself is returned.
    field->SetText("Bob");

    EXPECT_EQ(PathOf(UIDriver::FindText("600")), "Canvas/Shop/Buy/Price") << "the first in hierarchy order";
    EXPECT_EQ(PathOf(UIDriver::FindText("600", "Other")), "Canvas/Other/Sell/Price");
    EXPECT_EQ(PathOf(UIDriver::FindText("Bob")), "Canvas/Other/Name");
    // The whole text has to match: '60' is just the start of '600'.
    EXPECT_FALSE(UIDriver::FindText("60"));

    ASSERT_TRUE(UIDriver::TapText("600"));
    EXPECT_EQ(clicks["Buy"], 1);
    ASSERT_TRUE(UIDriver::TapText("600", "Other"));
    EXPECT_EQ(clicks["Sell"], 1);
    ASSERT_TRUE(UIDriver::TapText("Bob"));
    EXPECT_TRUE(field->isFocused());

    // The title does show this text, but neither it nor its ancestors Shop and Canvas carry a
    // button, so the failure differs from that of a text that is not found.
    EXPECT_FALSE(UIDriver::TapText("Shop"));
    EXPECT_EQ(UIDriver::lastFailure(), "nothing clickable at or above the text 'Shop'");
    EXPECT_FALSE(UIDriver::TapText("700"));
    EXPECT_EQ(UIDriver::lastFailure(), "nothing shows the text '700'");
    EXPECT_FALSE(UIDriver::TapText("Bob", "Shop"));
    EXPECT_EQ(UIDriver::lastFailure(), "nothing shows the text 'Bob' under 'Shop'");
    // The lookup stays with its first match: the failure names Buy, although Sell shows '600' too
    // and could be pressed.
    UIDriver::Find("Shop/Buy")->GetComponent<Button>()->SetInteractable(false);
    EXPECT_FALSE(UIDriver::TapText("600"));
    EXPECT_EQ(UIDriver::lastFailure(), "'Buy' (showing '600') is not interactable");
    EXPECT_EQ(clicks["Buy"], 1);
}

TEST_F(UIDriverTest, APressAFingerCouldNotMakeFailsAndInjectsNothing)
{
    // Canvas > Panel > Viewport (200 x 200 at the centre) > Target (a 50 x 50 button), each case
    // changes one thing.
    struct Case {
        const char* what;
        std::function<void(GameObject& panel, GameObject& viewport, Button& target)> arrange;
        const char* failure;
        // Reachability asks whether the touch would arrive, not whether it would do anything. A
        // button in a non-interactable group still gets the touch, yet Press refuses it.
        bool reachable = false; // by a touch, whatever it then does
    };
    const Case cases[] = {
        {"outside a stencil mask",
         [](GameObject&, GameObject& viewport, Button& target) {
             viewport.AddComponent<Image>();
             viewport.AddComponent<Mask>()->SetShowMaskGraphic(false);
             // The viewport reaches 100 up from its centre and the target now spans 125 to 175, so
             // no part of it is left to press.
             dynamic_cast<RectTransform&>(target.transform()).SetAnchoredPosition(Vector2(0, 150));
         },
         "'Target' is clipped by the mask on 'Viewport'"},
        {"outside a RectMask2D",
         [](GameObject&, GameObject& viewport, Button& target) {
             viewport.AddComponent<RectMask2D>();
             // The target spans -175 to -125 across, wholly left of the viewport's edge at -100.
             dynamic_cast<RectTransform&>(target.transform()).SetAnchoredPosition(Vector2(-150, 0));
         },
         "'Target' is clipped by the mask on 'Viewport'"},
        {"under a mask whose graphic is off",
         [](GameObject&, GameObject& viewport, Button&) {
             // The target stays at the centre, inside the mask's rect; turning the graphic off is
             // enough to clip it.
             viewport.AddComponent<Image>()->SetEnabled(false);
             viewport.AddComponent<Mask>();
         },
         "'Target' is clipped by the mask on 'Viewport'"},
        {"off the screen (scrolled away below its bottom edge)",
         [](GameObject&, GameObject&, Button& target) {
             // The centre lands at 250 - 400 = -150, so the target's top is at -125, below the
             // screen's bottom edge at 0. No mask is involved, so the failure gives screen
             // coordinates.
             dynamic_cast<RectTransform&>(target.transform()).SetAnchoredPosition(Vector2(0, -400));
         },
         "'Target' is off screen (at 500,-150, 50x50; the screen is 1000x500)"},
        {"covered by another raycast target",
         [](GameObject& panel, GameObject&, Button&) {
             // Added after Viewport, the cover is the later sibling and lies on top, and at
             // 300x300 it hides the whole target.
             AddRect(panel.transform(), "Cover", {300, 300})->gameObject().AddComponent<Image>();
         },
         "'Target' is covered by 'Cover'"},
        {"in a group that blocks no raycasts",
         [](GameObject& panel, GameObject&, Button&) { panel.AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); },
         "'Target' is in the canvas group on 'Panel', which blocks no raycasts"},
        {"in a group that is not interactable",
         [](GameObject& panel, GameObject&, Button&) { panel.AddComponent<CanvasGroup>()->SetInteractable(false); },
         "'Target' is not interactable (the canvas group on 'Panel' is not)", true},
        {"not a raycast target, nothing below",
         [](GameObject&, GameObject&, Button& target) { target.GetComponent<Image>()->SetRaycastTarget(false); },
         "'Target' is not a raycast target at its point"},
        {"not a raycast target, something below",
         [](GameObject&, GameObject& viewport, Button& target) {
             viewport.AddComponent<Image>();
             target.GetComponent<Image>()->SetRaycastTarget(false);
         },
         "'Target' is not a raycast target at its point ('Viewport' would get the touch)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Subscriptions and counts of the previous case go before its scene does; the reset and
        // the new scene then keep one case's components out of the next.
        subs.clear();
        clicks.clear();
        EngineLoop::Reset();
        MakeScene();
        auto panel = AddRect(canvas->rectTransform(), "Panel", {400, 400});
        auto viewport = AddRect(*panel, "Viewport", {200, 200});
        auto target = AddButton(*viewport, "Target", {50, 50});
        Step(0.016f);
        // The untouched scene must be pressable, otherwise a failure after `arrange` would prove
        // nothing about the one thing it changed.
        ASSERT_TRUE(UIDriver::IsReachable("Panel/Viewport/Target"));
        c.arrange(panel->gameObject(), viewport->gameObject(), *target);
        Step(0.016f);
        LogCapture log;
        EXPECT_EQ(UIDriver::IsReachable("Target"), c.reachable);
        EXPECT_FALSE(UIDriver::Press("Target"));
        EXPECT_EQ(UIDriver::lastFailure(), c.failure);
        EXPECT_TRUE(log.Contains(std::string("UIDriver: ") + c.failure));
        // An injected touch would show up in the input of a following frame, so one has to run
        // before the count is read.
        Step(0.016f);
        EXPECT_EQ(Input::touchCount(), 0) << "nothing injected";
        EXPECT_FALSE(UIDriver::Tap("Target"));
        EXPECT_EQ(clicks["Target"], 0);
    }
}

TEST_F(UIDriverTest, APartlyClippedWidgetIsPressedWhereItShows)
{
    auto viewport = AddRect(canvas->rectTransform(), "Viewport", {100, 100});
    viewport->gameObject().AddComponent<Image>();
    viewport->gameObject().AddComponent<Mask>();
    // 100 wide from x = 30 to 130 in the viewport's space; only 30..50 shows.
    AddButton(*viewport, "Wide", {100, 40}, {80, 0});
    Step(0.016f);
    Vector2 p;
    ASSERT_TRUE(UIDriver::ScreenPointOf("Wide", p));
    // The point is the middle of the visible strip, (30 + 50) / 2 = 40 right of the centre. The
    // widget's own centre, at 80, is clipped.
    ExpectNear(p, Vector2(500 + 40, 250));
    ASSERT_TRUE(UIDriver::Tap("Wide"));
    EXPECT_EQ(clicks["Wide"], 1);

    // Across the screen's right edge (x = 930 to 1030 of 1000): pressed in the part on the screen.
    AddButton(canvas->rectTransform(), "Edge", {100, 40}, {480, 0});
    Step(0.016f);
    ASSERT_TRUE(UIDriver::ScreenPointOf("Edge", p));
    // The part on the screen runs from 930 to 1000, with its middle at 965. The widget's own
    // centre, 980, is on the screen as well, so this tells the two choices apart.
    ExpectNear(p, Vector2(965, 250));
    ASSERT_TRUE(UIDriver::Tap("Edge"));
    EXPECT_EQ(clicks["Edge"], 1);
}

TEST_F(UIDriverTest, StepUntilStepsOneFrameAtATimeUpToItsLimit)
{
    const int32_t start = Time::frameCount();
    // Three frames are enough, well within the limit of 10, so the count below shows that stepping
    // ends early.
    EXPECT_TRUE(UIDriver::StepUntil([&] { return Time::frameCount() >= start + 3; }, 10));
    EXPECT_EQ(Time::frameCount(), start + 3) << "stops on the frame the condition holds";
    EXPECT_NEAR(Time::unscaledDeltaTime(), UIDriver::kFrame, 1e-6f);
    EXPECT_TRUE(UIDriver::StepUntil([] { return true; }, 10));
    EXPECT_EQ(Time::frameCount(), start + 3) << "no frame for a condition that holds already";
    // The condition does not come true, so all 4 frames are used up: 3 + 4 = 7 since the start,
    // each with the given 0.5 s step.
    EXPECT_FALSE(UIDriver::StepUntil([] { return false; }, 4, 0.5f));
    EXPECT_EQ(Time::frameCount(), start + 7);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.5f);
}

namespace {
// Records, each Update, whether the back key went down and up; presses it itself when asked.
class BackKeyProbe : public MonoBehaviour {
public:
    std::vector<std::string> frames;
    bool pressInUpdate = false;

protected:
    void Update() override
    {
        std::string s = Input::GetKeyDown(UIDriver::kBackKey) ? "down" : "-";
        if (Input::GetKeyUp(UIDriver::kBackKey)) s += "+up";
        // A press that goes down and up within one frame does not read as held, so the test
        // expects 'down+up' without this suffix.
        if (Input::GetKey(UIDriver::kBackKey)) s += "+held";
        frames.push_back(s);
        // The press comes after this frame's entry is recorded, and the flag is cleared first so
        // that one request gives one press. The key shows in the next Update.
        if (pressInUpdate) {
            pressInUpdate = false;
            UIDriver::PressBack();
        }
    }
};
} // namespace

TEST_F(UIDriverTest, TheBackKeyIsDownForExactlyTheNextFrame)
{
    EXPECT_EQ(UIDriver::kBackKey, KeyCode::Escape);
    auto probe = GameObject::Create("Probe")->AddComponent<BackKeyProbe>();
    Step(0.016f);
    UIDriver::PressBack();
    Step(0.016f);
    Step(0.016f);
    probe->pressInUpdate = true;
    Step(0.016f);
    Step(0.016f);
    Step(0.016f);
    // One entry per Step: idle, the press made between frames, idle, the frame whose Update makes
    // the press, the frame that sees it, idle. A press from either place lasts a single frame.
    EXPECT_EQ(probe->frames, (std::vector<std::string>{"-", "down+up", "-", "-", "down+up", "-"}));
}
