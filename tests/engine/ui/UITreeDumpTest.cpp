// The UI tree dump: what a screen shows as text, the paths that find its widgets, and the dump a
// failed press logs.
#include "UiSampleScreen.h"

#include "engine/Log.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIDriver.h"
#include "engine/ui/UITreeDump.h"

#include <sstream>

using namespace Engine;

namespace {
// Compares the text dump of the live canvases with one sample screen, built anew before each test
// of this fixture. SetUp prepares the engine, builds the screen and runs one frame. The tests then
// change widgets through the references in `screen` and read back either the whole capture or,
// through LineOf, the line of one path. A capture reads the state of the moment, so edits show up
// without another Step. The last test stands outside the fixture because it needs a scene with no
// canvas, and so resets the engine itself.
class UITreeDumpTest : public EngineFixture {
protected:
    void SetUp() override
    {
        // The engine is prepared before the sample screen creates its objects in it.
        EngineFixture::SetUp();
        screen = UiTest::MakeSampleScreen();
        Step(0.016f);
    }
    // The dump's line for a path ("" when it has none).
    std::string LineOf(const std::string& path) const
    {
        // Captures afresh on each call, so a line kept from before an edit would be out of date.
        std::istringstream in(UITreeDump::Capture());
        // Searching backwards from position 0 tests only the start of the line. The added space
        // ends the path: "Canvas/Panel/Shop " does not match the line of "Canvas/Panel/Shop/Buy".
        for (std::string line; std::getline(in, line);)
            if (line.rfind(path + " ", 0) == 0) return line;
        return "";
    }
    UiTest::SampleScreen screen;
};
} // namespace

// Compares the whole text, so an extra line, a missing one or a changed order fails as well as a
// wrong value.
TEST_F(UITreeDumpTest, ListsWhatIsShownInDrawingOrder)
{
    // Left out: an inactive object, and what lies below a canvas component that is switched off.
    auto hidden = UiTest::AddRect(screen.canvas->rectTransform(), "Hidden", {10, 10});
    hidden->gameObject().SetActive(false);
    auto off = UiTest::AddRect(screen.canvas->rectTransform(), "Off", {10, 10});
    // The object stays active and only its canvas component is off, yet "Off" gets no line of its
    // own either.
    off->gameObject().AddComponent<Canvas>()->SetEnabled(false);
    UiTest::AddImage(*off, "Inside", {10, 10}, {}, Color::white());
    // Rects are left, bottom, width and height in screen pixels. Play is 120x40 with its centre 50
    // below the middle of 400x300, at (200,100), hence 140,80; Popup has the same centre and is
    // drawn later, so it covers Play. Bar keeps its full width of 120 although Clip shows only 60
    // of it. Colour channels are scaled to 255: 0.2 gives 51, written 33.
    EXPECT_EQ(UITreeDump::Capture(),
              "Background rect=0,0,400,300 Canvas order=-1\n"
              "Background/Fill rect=0,0,400,300 Image sprite=none color=#1A1A1AFF\n"
              "Canvas rect=0,0,400,300 Canvas order=0\n"
              "Canvas/Panel rect=20,20,360,260 Image sprite=none color=#3366CCFF\n"
              "Canvas/Panel/Title rect=50,230,300,40 Text text=\"Garage\"\n"
              "Canvas/Panel/Fuel rect=100,200,200,20 Image sprite=bar color=#FF8000FF fill=0.25\n"
              "Canvas/Panel/Sound rect=70,145,60,30 Image sprite=none color=#FFFFFFFF Toggle isOn=false "
              "interactable=true\n"
              "Canvas/Panel/Play rect=140,80,120,40 Image sprite=none color=#00FF00FF Button interactable=true "
              "covered=Canvas/Popup\n"
              "Canvas/Panel/Shop rect=260,145,100,30 CanvasGroup alpha=1 interactable=false blocksRaycasts=true\n"
              "Canvas/Panel/Shop/Buy rect=260,145,100,30 Image sprite=none color=#FFFFFFFF Button "
              "interactable=false\n"
              "Canvas/Panel/Slots rect=40,40,100,20\n"
              "Canvas/Panel/Slots/#0 rect=40,40,40,20 Image sprite=none color=#FFFFFFFF\n"
              "Canvas/Panel/Slots/#1 rect=100,40,40,20 Image sprite=none color=#FFEB04FF\n"
              "Canvas/Panel/Clip rect=280,40,60,20 RectMask2D\n"
              "Canvas/Panel/Clip/Bar rect=280,40,120,20 Image sprite=none color=#FF0000FF\n"
              "Canvas/Popup rect=130,70,140,60 Image sprite=none color=#00000080\n");

    // A canvas sorted above the others comes last, whatever its place among the roots.
    screen.canvas->SetSortingOrder(-2);
    // Order -2 is now below Background's -1, so the lines of Canvas move ahead as a block: even
    // Popup, its last line, comes before Background.
    std::string dump = UITreeDump::Capture();
    EXPECT_EQ(dump.rfind("Canvas rect=", 0), 0u) << dump;
    EXPECT_LT(dump.find("Canvas/Popup "), dump.find("Background rect=")) << dump;
}

// PathOf and GameObject::Find have to agree: a path made from an object must lead back to that
// same object, compared by address.
TEST_F(UITreeDumpTest, PathsFindTheirObjects)
{
    for (const Transform* t : {&screen.title->transform(), &screen.buy->transform(), &screen.popup->transform()}) {
        std::string path = UITreeDump::PathOf(t->gameObject());
        EXPECT_EQ(GameObject::Find(path).Get(), &t->gameObject()) << path;
    }
    // Namesakes take their place among the active children, and an inactive namesake still counts
    // (a plain name would find it first).
    auto slots = GameObject::Find("Canvas/Panel/Slots");
    ASSERT_TRUE(slots);
    // The reference stays on the same object through the steps below, while its path changes with
    // its sibling.
    Transform& second = slots->transform().GetChild(1);
    EXPECT_EQ(UITreeDump::PathOf(second.gameObject()), "Canvas/Panel/Slots/#1");
    slots->transform().GetChild(0).gameObject().SetActive(false);
    // The number counts active children only, so the second slot moves from #1 to #0; the number
    // form stays because the name is still shared.
    EXPECT_EQ(UITreeDump::PathOf(second.gameObject()), "Canvas/Panel/Slots/#0");
    slots->transform().GetChild(0).gameObject().SetName("Spare");
    // With the sibling renamed the name is unique again, and the path goes back to the plain name.
    EXPECT_EQ(UITreeDump::PathOf(second.gameObject()), "Canvas/Panel/Slots/Slot");
}

// Takes the raycast targets away from front to back, so that the tap at Play's centre lands on
// something else each time.
TEST_F(UITreeDumpTest, CoveredFollowsTheRaycastAtTheCentre)
{
    EXPECT_NE(LineOf("Canvas/Panel/Play").find(" covered=Canvas/Popup"), std::string::npos);
    // Widgets under the tap point (the label of a button) do not cover it.
    auto label = UiTest::AddRect(screen.buy->transform(), "Label", {50, 20})->gameObject().AddComponent<Text>("Buy");
    // The label lies over Buy's centre and is drawn after it, but as Buy's own child it is not
    // reported.
    EXPECT_EQ(LineOf("Canvas/Panel/Shop/Buy").find("covered"), std::string::npos);

    screen.popup->SetRaycastTarget(false);
    EXPECT_EQ(LineOf("Canvas/Panel/Play").find("covered"), std::string::npos) << "the popup lets taps through";
    // Play's own image was what caught the tap; without it the ray goes on to the Panel behind.
    screen.play->gameObject().GetComponent<Image>()->SetRaycastTarget(false);
    EXPECT_TRUE(LineOf("Canvas/Panel/Play").ends_with(" covered=Canvas/Panel")) << "the panel behind takes it";
    // The first image found below Canvas is Panel's. Background's image was made without a raycast
    // target, so nothing is left to hit and the mark carries no path.
    screen.canvas->GetComponentInChildren<Image>()->SetRaycastTarget(false);
    EXPECT_TRUE(LineOf("Canvas/Panel/Play").ends_with(" covered")) << "nothing takes it";

    // Without an event system no tap reaches anything: nothing is marked.
    Object::DestroyImmediate(&EventSystem::current()->gameObject());
    EXPECT_EQ(UITreeDump::Capture().find("covered"), std::string::npos);
}

TEST_F(UITreeDumpTest, InteractableCountsTheGroupsAbove)
{
    // Buy now has a group of its own below Shop's, which is not interactable; ignoring parents
    // cuts it off from Shop and Canvas alike.
    auto buyGroup = screen.buy->gameObject().AddComponent<CanvasGroup>();
    struct Case {
        bool canvasGroupInteractable;
        bool buyIgnoresParents;
        const char* sound;
        const char* buy;
    } cases[] = {
        {true, false, " Toggle isOn=false interactable=true", " Button interactable=false"},
        {true, true, " Toggle isOn=false interactable=true", " Button interactable=true"},
        {false, true, " Toggle isOn=false interactable=false", " Button interactable=true"},
        {false, false, " Toggle isOn=false interactable=false", " Button interactable=false"},
    };
    // Sound has only this group above it, so its flag follows the Canvas group in all four cases,
    // whatever Buy's group does.
    auto top = screen.canvas->gameObject().AddComponent<CanvasGroup>();
    for (const auto& c : cases) {
        top->SetInteractable(c.canvasGroupInteractable);
        buyGroup->SetIgnoreParentGroups(c.buyIgnoresParents);
        SCOPED_TRACE(::testing::Message() << c.canvasGroupInteractable << " " << c.buyIgnoresParents);
        EXPECT_NE(LineOf("Canvas/Panel/Sound").find(c.sound), std::string::npos) << LineOf("Canvas/Panel/Sound");
        EXPECT_NE(LineOf("Canvas/Panel/Shop/Buy").find(c.buy), std::string::npos) << LineOf("Canvas/Panel/Shop/Buy");
    }
    // The last case left this false. With the parents ignored again, the button's own flag is the
    // only thing that can switch it off.
    buyGroup->SetIgnoreParentGroups(true);
    screen.buy->SetInteractable(false);
    // The group still reads interactable=true, since it prints its own flag and not the button's
    // result. Components come in the order they were added.
    EXPECT_TRUE(LineOf("Canvas/Panel/Shop/Buy")
                    .ends_with(" Button interactable=false CanvasGroup alpha=1 interactable=true blocksRaycasts=true "
                               "ignoreParentGroups=true"))
        << "its own flag: " << LineOf("Canvas/Panel/Shop/Buy");
}

TEST_F(UITreeDumpTest, ShowsTheValuesOfWidgets)
{
    Transform& panel = *screen.title->transform().parent();
    auto slider = UiTest::AddRect(panel, "Volume", {100, 10})->gameObject().AddComponent<Slider>();
    // The range is widened before the value is set, because a slider clamps its value to the
    // range.
    slider->SetMaxValue(10.0f);
    slider->SetValue(2.5f);
    auto bar = UiTest::AddRect(panel, "Scroll", {10, 100})->gameObject().AddComponent<Scrollbar>();
    bar->SetValue(1.0f / 3.0f);
    auto dropdown = UiTest::AddRect(panel, "Quality", {100, 20})->gameObject().AddComponent<Dropdown>();
    dropdown->SetOptions({Dropdown::OptionData{"Low", nullptr}, Dropdown::OptionData{"High", nullptr}});
    dropdown->SetValue(1);
    auto input = UiTest::AddRect(panel, "Name", {100, 20})->gameObject().AddComponent<InputField>();
    input->SetText("Ann");
    // Holds a quote, a backslash, a newline, a tab and a control character. Each must come out
    // escaped: a raw newline would split the widget's entry over two lines and LineOf would return
    // only the first.
    screen.title->SetText("Say \"hi\"\\\n\tnow\x01");
    screen.sound->SetIsOn(true);
    screen.fuel->SetFillAmount(0.0f);
    screen.popup->gameObject().AddComponent<CanvasGroup>()->SetAlpha(0.125f);
    // Wholly outside its mask: culled.
    screen.clipped->rectTransform().SetAnchoredPosition({200, 0});

    // These widgets share one spot and have no image, so a covered mark may follow the values; the
    // checks look for the value part instead of the line's end.
    EXPECT_TRUE(LineOf("Canvas/Panel/Volume").find(" Slider value=2.5 interactable=true") != std::string::npos)
        << LineOf("Canvas/Panel/Volume");
    EXPECT_TRUE(LineOf("Canvas/Panel/Scroll").find(" Scrollbar value=0.333 interactable=true") != std::string::npos)
        << LineOf("Canvas/Panel/Scroll");
    // The dump gives the index of the chosen option, not its label "High".
    EXPECT_TRUE(LineOf("Canvas/Panel/Quality").find(" Dropdown value=1 interactable=true") != std::string::npos)
        << LineOf("Canvas/Panel/Quality");
    EXPECT_TRUE(LineOf("Canvas/Panel/Name").find(" InputField text=\"Ann\" interactable=true") != std::string::npos)
        << LineOf("Canvas/Panel/Name");
    EXPECT_TRUE(LineOf("Canvas/Panel/Title").ends_with(" Text text=\"Say \\\"hi\\\"\\\\\\n\\tnow\\x01\""))
        << LineOf("Canvas/Panel/Title");
    EXPECT_NE(LineOf("Canvas/Panel/Sound").find(" Toggle isOn=true "), std::string::npos);
    // An empty fill is still printed, so 0 can be told from an image that is not filled.
    EXPECT_TRUE(LineOf("Canvas/Panel/Fuel").ends_with(" fill=0")) << LineOf("Canvas/Panel/Fuel");
    EXPECT_NE(LineOf("Canvas/Popup").find(" CanvasGroup alpha=0.125 "), std::string::npos) << LineOf("Canvas/Popup");
    // The bar's centre is now 200 right of Clip's centre at 310, so it spans 450 to 570, past the
    // mask's right edge at 340.
    EXPECT_TRUE(LineOf("Canvas/Panel/Clip/Bar").ends_with(" color=#FF0000FF culled"))
        << LineOf("Canvas/Panel/Clip/Bar");
}

TEST_F(UITreeDumpTest, AFailedPressLogsTheScreen)
{
    // The capture is made before the press whose messages it has to hold.
    LogCapture log;
    EXPECT_FALSE(UIDriver::Press("Canvas/Panel/Play"));
    // The dump follows its heading directly, starting with the canvas drawn first.
    EXPECT_TRUE(log.Contains("UIDriver: the screen when 'Canvas/Panel/Play' could not be pressed:\nBackground rect="));
    EXPECT_TRUE(log.Contains("\nCanvas/Panel/Play rect=140,80,120,40 Image sprite=none color=#00FF00FF Button "
                             "interactable=true covered=Canvas/Popup\n"));
    // Cleared between presses, so that text from an earlier failure cannot satisfy a later check.
    log.Clear();
    EXPECT_FALSE(UIDriver::Press("Canvas/Panel/Nowhere"));
    // A path that finds nothing gets a different heading from a widget that was found but is
    // covered.
    EXPECT_TRUE(log.Contains("UIDriver: the screen when 'Canvas/Panel/Nowhere' was not found:\n"));
    log.Clear();
    EXPECT_TRUE(UIDriver::Press("Canvas/Panel/Sound"));
    EXPECT_FALSE(log.Contains("the screen when")) << "a press that lands logs nothing";
}

TEST(UITreeDumpEmptyTest, NoCanvasNoLines)
{
    // Drops whatever earlier tests left in the scene; a leftover canvas would put lines in the
    // dump.
    EngineLoop::Reset();
    GameObject::Create("Plain");
    EXPECT_EQ(UITreeDump::Capture(), "");
    LogCapture log;
    // An empty capture is replaced by a note, so the heading is not logged with nothing below it.
    UITreeDump::LogWarning("heading:");
    EXPECT_TRUE(log.Contains("heading:\n(no canvas)"));
    EngineLoop::Reset();
}
