// The headless immediate-mode GUI: the pass after LateUpdate, the recorded windows, presses by
// caption in the next pass, drags, typed text and gizmo lines.
#include "engine/imgui/GUI.h"
#include "EngineTestFixture.h"
#include "engine/GameObject.h"

using namespace Engine;

namespace {
// A behaviour that draws one window in each GUI pass and stores what the pass hands back, so a
// test can read the effect of its input from the fields after a Step.
class Panel : public Cloneable<Panel, GUIBehaviour> {
public:
    Rect rect{10, 10, 200, 100};
    bool keepRect = true;
    int presses = 0;
    int lateUpdates = 0;
    // Copy of lateUpdates taken inside OnGUI: 1 after the first frame proves that LateUpdate ran
    // before it, 0 would mean the reverse order, and -1 that OnGUI did not run.
    int lateUpdatesSeenByGUI = -1;
    std::string text = "start";

protected:
    void LateUpdate() override { ++lateUpdates; }
    void OnGUI() override
    {
        lateUpdatesSeenByGUI = lateUpdates;
        const Rect r = GUI::Window(
            3, rect,
            [this](int32_t) {
                GUILayout::Label("Title row");
                GUILayout::BeginHorizontal();
                // The count goes up before the label below builds its text, so a press already
                // shows in the row of the pass that answers it.
                if (GUILayout::Button("Go", 50, 30)) ++presses;
                GUI::SetContentColor(Color::red());
                GUILayout::Label("Count = " + std::to_string(presses));
                GUILayout::EndHorizontal();
                // The field hands back the text it holds after this pass; without storing it,
                // typed text would be lost at the next draw.
                text = GUILayout::TextField(text);
                GUI::DragWindow();
            },
            "Panel");
        // A drag arrives through the returned rect, which has to become the input of the next pass
        // for the window to stay where it was moved.
        if (keepRect) rect = r;
    }
};

class GUITest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        GUI::Reset();
    }
    void TearDown() override
    {
        EngineFixture::TearDown();
        GUI::Reset();
    }
};
} // namespace

TEST_F(GUITest, PassRecordsWindowRowsAfterLateUpdate)
{
    auto go = GameObject::Create("ui");
    auto panel = go->AddComponent<Panel>();
    Step(0.1f);
    EXPECT_EQ(panel->lateUpdatesSeenByGUI, 1);
    const GUIWindow* w = GUI::LastPass().FindWindow("Panel");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->id, 3);
    EXPECT_EQ(w->Rows(), (std::vector<std::string>{"Title row", "[Go] | Count = 0", "<start>"}));
    EXPECT_TRUE(w->HasButton("Go"));
    // controls is a flat list in drawing order, so index 1 is the button and index 2 the label
    // beside it, although both share one row.
    EXPECT_EQ(w->controls[1].rect.width, 50);
    EXPECT_EQ(w->controls[1].rect.height, 30);
    EXPECT_EQ(w->controls[2].color, Color::red());
    // The content colour is the window's own: the next control drawn outside starts white again.
    EXPECT_EQ(GUI::contentColor(), Color::white());

    // LastPass holds the latest pass alone, so a window that is no longer drawn disappears from
    // it.
    go->SetActive(false);
    Step(0.1f);
    EXPECT_EQ(GUI::LastPass().FindWindow("Panel"), nullptr);
}

TEST_F(GUITest, PressAnswersOnceInNextPassAndUnknownCaptionIsReported)
{
    auto panel = GameObject::Create("ui")->AddComponent<Panel>();
    Step(0.1f);
    // Presses are queued, not run here, which is why the count is still 0 before the Step.
    GUI::Press("Panel", "Go");
    GUI::Press("Panel", "Nope");
    GUI::Press("Other", "Go");
    EXPECT_EQ(panel->presses, 0);
    Step(0.1f);
    EXPECT_EQ(panel->presses, 1);
    // "Go" was answered by the pass; the wrong caption and the wrong window are left, in the order
    // they were queued.
    const auto unanswered = GUI::TakeUnansweredPresses();
    ASSERT_EQ(unanswered.size(), 2u);
    EXPECT_EQ(unanswered[0].caption, "Nope");
    EXPECT_EQ(unanswered[1].window, "Other");
    Step(0.1f);
    EXPECT_EQ(panel->presses, 1);
    EXPECT_EQ(GUI::LastPass().FindWindow("Panel")->Rows()[1], "[Go] | Count = 1");
    EXPECT_TRUE(GUI::TakeUnansweredPresses().empty());
}

TEST_F(GUITest, DragReturnsNewRectAndTypedTextReachesField)
{
    auto panel = GameObject::Create("ui")->AddComponent<Panel>();
    Step(0.1f);
    GUI::Drag("Panel", Rect(40, 50, 200, 100));
    GUI::TypeText("Panel", "hello");
    Step(0.1f);
    EXPECT_EQ(panel->rect.x, 40);
    EXPECT_EQ(panel->text, "hello");
    EXPECT_EQ(GUI::LastPass().FindWindow("Panel")->rect.y, 50);
    // A pass without new input must keep the dragged place and the typed text, since Panel fed
    // both back.
    Step(0.1f);
    EXPECT_EQ(panel->rect.x, 40);
    EXPECT_EQ(panel->text, "hello");
}

TEST_F(GUITest, GizmoLinesRecordColour)
{
    Gizmos::SetColor(Color::cyan());
    Gizmos::DrawLine(Vector3(0, 0, 0), Vector3(1, 2, 3));
    ASSERT_EQ(Gizmos::Lines().size(), 1u);
    EXPECT_EQ(Gizmos::Lines()[0].color, Color::cyan());
    EXPECT_EQ(Gizmos::Lines()[0].to, Vector3(1, 2, 3));
    Gizmos::Clear();
    EXPECT_TRUE(Gizmos::Lines().empty());
}
