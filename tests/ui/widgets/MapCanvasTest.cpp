// The map canvas driven by the content's position: widgets only for the visible sections, counted
// per section, pooled per template; the scroll assist's roll-back and its bound trigger.
#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "databinding/AnimatorTrigger.h"
#include "databinding/BindableObject.h"
#include "databinding/DataContext.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/reflection/Type.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "tests/ui/widgets/WidgetFixture.h"
#include "ui/widgets/CanvasData.h"
#include "ui/widgets/CanvasPrinter.h"
#include "ui/widgets/UIScrollRectAssist.h"

namespace maptest {
// Puts CanvasPrinter over JSON maps, moves the content and reads back which nodes have widgets, in
// what order, and how many objects were made. MakePrinter builds the view and connects the
// counters before the first activation; ScrollTo then places the content and runs a frame, so the
// printer has had its update before the lists are read. Content y is the depth of the view's top
// edge below the map's top, while node y is negative downwards. Tests that use UIScrollRectAssist
// switch the view off, attach Target and the assist, and switch it on again. MapModel supplies the
// trigger that the last test reaches through a binding path.
class MapModel : public Corvane::DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(MapModel)
    const std::shared_ptr<Corvane::DataBinding::AnimatorTrigger>& Focus() const { return focus; }
    // Created with the model and not replaced here, so the object a test fires through
    // model->focus is the one a binding finds through Focus().
    std::shared_ptr<Corvane::DataBinding::AnimatorTrigger> focus =
        std::make_shared<Corvane::DataBinding::AnimatorTrigger>();
};
} // namespace maptest

ZANDREL_REFLECT(maptest::MapModel, Corvane::DataBinding::BindableObject)
{
    // Makes the getter reachable by name. The roll-back test's binder asks for it as sourcePath
    // "Focus", so the two strings must stay equal.
    prop("Focus", &maptest::MapModel::Focus);
}

namespace {
using Engine::Vector2;

// 400 x 1000 in four rows of 250: node 0 in row 0, 1 in row 1, 2 in row 2, 3 in row 3, node 4
// straddles rows 1 and 2, node 5 (a low-depth decoration) sits in row 0.
const char* const FixtureMap = R"({
  "width": 400, "height": 1000, "sectionWidth": 400, "sectionHeight": 250, "horizontalSectionCount": 1,
  "backGroundInfo": {"template": "Test/MapBackground", "anchoredPosition": [200, -500], "sizeDelta": [400, 1000]},
  "nodeList": [
    {"index": 0, "template": "Test/MapNode", "anchoredPosition": [100, -100], "sizeDelta": [50, 50], "metadata": "1-1"},
    {"index": 1, "template": "Test/MapNode", "anchoredPosition": [100, -350], "sizeDelta": [50, 50], "metadata": "1-2"},
    {"index": 2, "template": "Test/MapNode", "anchoredPosition": [100, -600], "sizeDelta": [50, 50]},
    {"index": 3, "template": "Test/MapNode", "anchoredPosition": [100, -850], "sizeDelta": [50, 50]},
    {"index": 4, "template": "Test/MapNode", "anchoredPosition": [300, -500], "sizeDelta": [50, 120],
     "localRotation": [0, 0, 0.70710677, 0.70710677]},
    {"index": 5, "lowDepth": true, "template": "Test/MapDecor", "anchoredPosition": [300, -100], "sizeDelta": [80, 80]}
  ],
  "sectionList": [
    {"rect": [0, 0, 400, 250], "nodeIndexList": [0, 5]},
    {"rect": [0, 250, 400, 250], "nodeIndexList": [1, 4]},
    {"rect": [0, 500, 400, 250], "nodeIndexList": [2, 4]},
    {"rect": [0, 750, 400, 250], "nodeIndexList": [3]}
  ]})";

class MapCanvasTest : public WidgetFixture {
protected:
    // FixtureMap names these three templates, so they have to be registered before a printer is
    // switched on and starts making objects from them.
    void SetUp() override
    {
        WidgetFixture::SetUp();
        for (const char* path : {"Test/MapNode", "Test/MapDecor", "Test/MapBackground"})
            Engine::Resources::RegisterPrefab(path, [path] {
                // substr(5) drops the five characters of "Test/", so "Test/MapDecor" yields
                // MapDecor, seen later as "MapDecor(Clone)"; a prefix of another length would give
                // a wrong name. path points at a string literal, so the captured pointer stays
                // valid whenever the factory runs.
                auto go = Engine::GameObject::CreatePrefab(std::string(path).substr(5));
                go->AddComponent<Engine::RectTransform>();
                return go;
            });
    }
    // A 400 x 300 view whose content hangs from its top-left corner; the printer set up and
    // refreshed once.
    Engine::Ref<CanvasPrinter> MakePrinter(std::shared_ptr<CanvasData> data)
    {
        // Built inactive and switched on at the end, so the scroll view and the printer have their
        // fields before they are enabled.
        auto view = AddRect("Map", {400, 300}, nullptr, false);
        auto scroll = view->gameObject().AddComponent<Engine::ScrollRect>();
        auto contentRect = AddRect("Content", {10, 10}, view.Get());
        // With anchors and pivot at the top-left, anchoredPosition.y equals the height scrolled
        // past: at y 300 the 300-high view covers map depths 300 to 600.
        contentRect->SetAnchorMin(Vector2(0, 1));
        contentRect->SetAnchorMax(Vector2(0, 1));
        contentRect->SetPivot(Vector2(0, 1));
        contentRect->SetAnchoredPosition(Vector2(0, 0));
        scroll->content = contentRect;
        scroll->horizontal = false;
        // Without limits or glide the content stays exactly where a test puts it, even at -500 or
        // 5000, well outside the map.
        scroll->movementType = Engine::ScrollRect::MovementType::Unrestricted;
        scroll->inertia = false;
        auto printer = view->gameObject().AddComponent<CanvasPrinter>();
        printer->data = std::move(data);
        // Reset here so that a test building a second printer counts from zero again.
        created = destroyed = 0;
        // Subscribed before activation, because the first widgets appear once the view is active
        // and would otherwise be missing from the count.
        createdSub = printer->ObjectCreated.Subscribe([this](const CanvasPrinter::ObjectEventArgs& e) {
            ++created;
            lastCreated = e;
        });
        destroyedSub = printer->ObjectDestroyed.Subscribe([this](const CanvasPrinter::ObjectEventArgs& e) {
            ++destroyed;
            EXPECT_FALSE(e.instance->activeSelf()) << "back in its pool";
        });
        view->gameObject().SetActive(true);
        Frames(3);
        return printer;
    }
    // Needs a printer whose content is already set, as MakePrinter leaves it.
    void ScrollTo(CanvasPrinter& printer, float y)
    {
        printer.content->SetAnchoredPosition(Vector2(0, y));
        Frames(1);
    }
    // Null means that the node has no widget at the moment. The returned shared_ptr keeps the
    // widget object alive after the printer drops it, so a test can compare identity across
    // scrolls.
    static std::shared_ptr<CanvasPrinter::Widget> WidgetOf(const CanvasPrinter& printer, int32_t index)
    {
        for (const auto& w : printer.widgetList)
            if (w->node->index == index) return w;
        return nullptr;
    }
    // Keeps the order of widgetList, so a comparison also checks the sorting: the low-depth node
    // comes first, the others follow by index and not by section.
    static std::vector<int32_t> Indexes(const CanvasPrinter& printer)
    {
        std::vector<int32_t> out;
        for (const auto& w : printer.widgetList) out.push_back(w->node->index);
        return out;
    }
    int created = 0, destroyed = 0;
    CanvasPrinter::ObjectEventArgs lastCreated;
    Engine::Subscription createdSub, destroyedSub;
};
} // namespace

TEST_F(MapCanvasTest, TheMapAssetReadsItsNodesAndSectionsAndRefusesBadData)
{
    auto data = CanvasData::FromJson(FixtureMap);
    ASSERT_EQ(data->nodeList.size(), 6u);
    EXPECT_EQ(data->nodeList[4]->ToString(), "(Node: Test/MapNode_4)");
    EXPECT_EQ(data->nodeList[0]->metadata, "1-1");
    ASSERT_EQ(data->sectionList[1].children.size(), 2u);
    // Pointer equality: the section refers to the very node object held in nodeList, which is what
    // lets node 4, listed by two sections, count as one node.
    EXPECT_EQ(data->sectionList[1].children[1], data->nodeList[4]);
    ASSERT_TRUE(data->backGroundInfo);
    EXPECT_EQ(data->backGroundInfo->template_, "Test/MapBackground");

    // In turn: a root that is not an object, text for a number, a fraction for a count, a node
    // index past an empty nodeList, a vector with one component, and cut-off JSON. rfind with
    // position 0 can match just at the start, so a result of 0 means the message opens with the
    // prefix.
    for (const char* bad : {"[]", R"({"width": "wide"})", R"({"horizontalSectionCount": 1.5})",
                            R"({"nodeList": [], "sectionList": [{"nodeIndexList": [0]}]})",
                            R"({"nodeList": [{"anchoredPosition": [1]}]})", "{"})
        EXPECT_EQ(TestSupport::ThrownMessage([&] { CanvasData::FromJson(bad); }).rfind("CanvasData: ", 0), 0u) << bad;
    // A missing asset is not treated as bad data: Load answers null where FromJson throws for a
    // malformed map.
    EXPECT_EQ(CanvasData::Load("UI/Maps/NoSuchMap"), nullptr);
}

TEST_F(MapCanvasTest, ANodeInTwoVisibleSectionsHasOneWidgetReleasedWhenBothLeft)
{
    auto printer = MakePrinter(CanvasData::FromJson(FixtureMap));
    // MakePrinter made the content 10 x 10; the printer has resized it to the map.
    EXPECT_EQ(printer->content->rect().size(), Vector2(400, 1000));
    ASSERT_TRUE(printer->Background());
    EXPECT_EQ(printer->Background()->transform().GetSiblingIndex(), 0);
    // The view covers depths 0 to 300 and so touches row 0 (0 to 250) and row 1 (250 to 500).
    EXPECT_EQ(Indexes(*printer), (std::vector<int32_t>{5, 0, 1, 4})) << "rows 0 and 1; low depth first";
    EXPECT_EQ(created, 4);
    EXPECT_EQ(WidgetOf(*printer, 5)->transform->GetSiblingIndex(), 1);

    ScrollTo(*printer, 300); // rows 1 and 2
    // Depths 300 to 600 touch rows 1 and 2. Both list node 4, so its one widget is counted twice.
    EXPECT_EQ(WidgetOf(*printer, 4)->referencedCount, 2);
    EXPECT_EQ(Indexes(*printer), (std::vector<int32_t>{1, 2, 4}));
    auto shared = WidgetOf(*printer, 4);
    EXPECT_EQ(shared->transform->anchoredPosition(), Vector2(300, -500));
    EXPECT_EQ(shared->transform->sizeDelta(), Vector2(50, 120));
    EXPECT_EQ(shared->transform->localRotation(), Engine::Quaternion(0, 0, 0.70710677f, 0.70710677f));

    ScrollTo(*printer, 600); // rows 2 and 3
    EXPECT_EQ(WidgetOf(*printer, 4), shared) << "still needed by row 2";
    // Row 1 has left and given up its share; row 2 (500 to 750) still holds the other, so the
    // widget must not go back to the pool yet.
    EXPECT_EQ(shared->referencedCount, 1);
    ScrollTo(*printer, 750); // row 3 only
    EXPECT_EQ(WidgetOf(*printer, 4), nullptr);
    EXPECT_EQ(Indexes(*printer), std::vector<int32_t>{3});
    // Made: 5, 0, 1 and 4 at the start, 2 at y 300, 3 at y 600. Released: 0 and 5, then 1, then 2
    // and 4, which leaves node 3.
    EXPECT_EQ(created, 6);
    EXPECT_EQ(destroyed, 5);

    const int before = created;
    ScrollTo(*printer, 760); // the same row
    EXPECT_EQ(created, before);
}

TEST_F(MapCanvasTest, ScrollingBackAndForthReusesPooledObjectsOldestFirst)
{
    auto printer = MakePrinter(CanvasData::FromJson(FixtureMap));
    auto first0 = WidgetOf(*printer, 0)->transform->gameObject().GetInstanceID();
    auto first1 = WidgetOf(*printer, 1)->transform->gameObject().GetInstanceID();
    ScrollTo(*printer, 600); // rows 2 and 3: nodes 0 and 1 go back to the pool, in that order
    // Nodes 2 and 3 got new objects before 0 and 1 were released, so both old ones are still free.
    // Node 4 stays in use through row 2, and node 5's object belongs to the MapDecor pool.
    EXPECT_EQ(printer->viewPool["Test/MapNode"].size(), 2u);
    ScrollTo(*printer, 300); // rows 1 and 2: node 1 takes the oldest free object
    // First in, first out: node 1 does not get its own former object back but the one freed
    // earliest, node 0's.
    EXPECT_EQ(WidgetOf(*printer, 1)->transform->gameObject().GetInstanceID(), first0);
    ScrollTo(*printer, 0); // rows 0 and 1
    // Node 1's former object is now at the front, since node 3's was freed after it.
    EXPECT_EQ(WidgetOf(*printer, 0)->transform->gameObject().GetInstanceID(), first1);
    // Row 0 lists node 0 before node 5, so the decoration is made last although it stands first in
    // widgetList.
    EXPECT_EQ(lastCreated.node->index, 5);
    EXPECT_EQ(lastCreated.instance->name(), "MapDecor(Clone)");

    // Seven by now: the background, one MapDecor and five MapNode objects. Released objects stay
    // children of the content, so the free ones are included.
    int objects = 0;
    for (int32_t i = 0; i < printer->content->childCount(); ++i) ++objects;
    for (int round = 0; round < 5; ++round) {
        ScrollTo(*printer, 600);
        ScrollTo(*printer, 0);
    }
    EXPECT_EQ(printer->content->childCount(), objects) << "no object made after the first round trip";
}

TEST_F(MapCanvasTest, AViewOutsideTheMapClampsToTheFirstOrLastRowAndReEnablingResetsThePosition)
{
    auto printer = MakePrinter(CanvasData::FromJson(FixtureMap));
    ScrollTo(*printer, -500); // above the top
    // The view's depths run from -500 to -200 and touch no row; the row is held at the first one,
    // so the map does not go blank.
    EXPECT_EQ(Indexes(*printer), (std::vector<int32_t>{5, 0}));
    ScrollTo(*printer, 5000); // far below the bottom
    EXPECT_EQ(Indexes(*printer), std::vector<int32_t>{3});

    printer->gameObject().SetActive(false);
    printer->gameObject().SetActive(true);
    // Checked before a frame runs: enabling itself puts the content back, while the widgets are
    // read after the next frame.
    EXPECT_EQ(printer->content->anchoredPosition(), Vector2(0, 0));
    Frames(1);
    EXPECT_EQ(Indexes(*printer), (std::vector<int32_t>{5, 0, 1, 4}));
}

TEST_F(MapCanvasTest, OnlyTheVisibleSectionsOfALargeMapHaveWidgetsAndAMapWithoutSectionsShowsNothing)
{
    std::string nodes, sections;
    for (int row = 0; row < 50; ++row) {
        std::string list;
        for (int k = 0; k < 10; ++k) {
            const int i = row * 10 + k;
            nodes +=
                fmt::format("{0}{{\"index\": {1}, \"template\": \"Test/MapNode\", \"anchoredPosition\": [{2}, {3}]}}",
                            i ? "," : "", i, 20 + 36 * k, -(row * 100 + 50));
            list += fmt::format("{0}{1}", k ? "," : "", i);
        }
        // Row r holds indexes 10r to 10r + 9 at depth 100r + 50, the middle of its section. The
        // sections carry no rect, so the printer must find the rows from the section size.
        sections += fmt::format("{0}{{\"nodeIndexList\": [{1}]}}", row ? "," : "", list);
    }
    auto data = CanvasData::FromJson(fmt::format(
        R"({{"width": 400, "height": 5000, "sectionWidth": 400, "sectionHeight": 100, "horizontalSectionCount": 1,
            "nodeList": [{0}], "sectionList": [{1}]}})",
        nodes, sections));
    ASSERT_EQ(data->nodeList.size(), 500u);
    auto printer = MakePrinter(data);
    // Pooled objects remain children but are inactive, so counting the active ones separates shown
    // widgets from free objects.
    auto activeChildren = [&] {
        int n = 0;
        for (int32_t i = 0; i < printer->content->childCount(); ++i)
            n += printer->content->GetChild(i).gameObject().activeSelf() ? 1 : 0;
        return n;
    };
    // The bottom edge counts as well: 300 / 100 gives row 3, which the view merely touches, hence
    // four rows of ten and not three.
    EXPECT_EQ(printer->widgetList.size(), 40u) << "rows 0 to 3";
    EXPECT_EQ(printer->content->childCount(), 40);
    ScrollTo(*printer, 2450); // rows 24 to 27: made before the old rows are released
    EXPECT_EQ(printer->widgetList.size(), 40u);
    // 2450 / 100 falls in row 24, whose first node is 24 * 10 = 240; the lower edge at 2750 falls
    // in row 27.
    EXPECT_EQ(printer->widgetList.front()->node->index, 240);
    EXPECT_EQ(activeChildren(), 40);
    EXPECT_EQ(printer->content->childCount(), 80);
    ScrollTo(*printer, 0);
    ScrollTo(*printer, 2450);
    EXPECT_EQ(activeChildren(), 40);
    EXPECT_EQ(printer->content->childCount(), 80) << "the pooled objects are taken again";

    auto empty = CanvasData::FromJson(R"({"width": 400, "height": 1000, "sectionWidth": 400, "sectionHeight": 250,
        "horizontalSectionCount": 1, "nodeList": [{"template": "Test/MapNode"}]})");
    auto nothing = MakePrinter(empty);
    // The map has a node, but no section lists it, so nothing ever calls for its widget.
    EXPECT_TRUE(nothing->widgetList.empty());
    EXPECT_EQ(created, 0);
}

namespace {
// A map point as the nodes are placed: from the map's top-left corner, y negative downwards.
class Target : public Engine::Cloneable<Target, Engine::MonoBehaviour>, public IUIScrollRectAssistTarget {
public:
    Engine::Vector3 GetTargetPosition() override { return position; }
    // A depth of 600, which the roll-back test uses as it stands; the test before it sets its own
    // positions.
    Engine::Vector3 position{0, -600, 0};
};
} // namespace

TEST_F(MapCanvasTest, OnAMapTallerThanItsViewTheScrollViewsBottomAndTheAssistBothShowTheLowestNode)
{
    auto printer = MakePrinter(CanvasData::FromJson(FixtureMap));
    auto scroll = printer->gameObject().GetComponent<Engine::ScrollRect>();
    // Clamped holds the content between 0 and 700, the map's 1000 less the view's 300, so both
    // ends are real stops.
    scroll->movementType = Engine::ScrollRect::MovementType::Clamped;
    ASSERT_EQ(WidgetOf(*printer, 3), nullptr) << "the lowest node starts out of view";

    // The scroll view's own bottom: the content moves up by the hidden 700.
    scroll->SetVerticalNormalizedPosition(0.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(printer->content->anchoredPosition().y, 700.0f);
    // Depths 700 to 1000 still touch the last 50 of row 2, which brings nodes 2 and 4 along.
    EXPECT_EQ(Indexes(*printer), (std::vector<int32_t>{2, 3, 4})) << "rows 2 and 3";
    ASSERT_TRUE(WidgetOf(*printer, 3));
    EXPECT_EQ(WidgetOf(*printer, 3)->transform->anchoredPosition(), Vector2(100, -850));
    scroll->SetVerticalNormalizedPosition(1.0f);
    Frames(1);
    EXPECT_EQ(Indexes(*printer), (std::vector<int32_t>{5, 0, 1, 4})) << "back at the top";

    // The assist centring the lowest node stops at the same bottom, and the node is made.
    auto& go = printer->gameObject();
    // Off while the parts are attached, so the assist is first enabled with its target and
    // scrollRect in place. Switching on also sends the content back to y 0, so reaching 700 again
    // is the assist's work.
    go.SetActive(false);
    go.AddComponent<Target>()->position = Engine::Vector3(100, -850, 0);
    auto assist = go.AddComponent<UIScrollRectAssist>();
    assist->scrollRect = scroll;
    go.SetActive(true);
    Frames(4);
    // A point at depth 850 is in view from 850 - 300 = 550, where it lies on the lower edge, to
    // 850, where it lies on the upper one. Centred is 850 - 150 = 700, which is also the end of
    // the travel.
    EXPECT_FLOAT_EQ(assist->visibleMinValue, 550.0f);
    EXPECT_FLOAT_EQ(assist->visibleMaxValue, 850.0f);
    EXPECT_FLOAT_EQ(assist->verticalNormalizedPositionEnd, 700.0f) << "centred would be 700 as well";
    EXPECT_FLOAT_EQ(printer->content->anchoredPosition().y, 700.0f);
    EXPECT_TRUE(WidgetOf(*printer, 3));

    // A target near the top is kept within the content's travel: the top edge stays at the view's.
    go.GetComponent<Target>()->position = Engine::Vector3(100, -100, 0);
    // The end value is worked out ahead of the move, so a changed target needs this call before
    // MoveToTarget. Here 100 - 150 = -50 is raised to 0.
    assist->CaculateTargetAnchoredPosition();
    assist->MoveToTarget();
    Frames(1);
    EXPECT_FLOAT_EQ(assist->verticalNormalizedPositionEnd, 0.0f);
    EXPECT_EQ(Indexes(*printer), (std::vector<int32_t>{5, 0, 1, 4}));
}

TEST_F(MapCanvasTest, ARollBackEndsAtTheTargetAndReportsOnceAndTheBoundTriggerCanWait)
{
    auto printer = MakePrinter(CanvasData::FromJson(FixtureMap));
    auto& go = printer->gameObject();
    go.SetActive(false);
    go.AddComponent<Target>();
    auto topButton = AddRect("Top", {10, 10})->gameObject().AddComponent<Engine::Button>();
    auto bottomButton = AddRect("Bottom", {10, 10})->gameObject().AddComponent<Engine::Button>();
    auto assist = go.AddComponent<UIScrollRectAssist>();
    assist->scrollRect = go.GetComponent<Engine::ScrollRect>();
    // Two frames of 0.125 s, so the roll has one halfway position to check.
    assist->duration = 0.25f;
    assist->topRollBackButton = topButton;
    assist->bottomRollBackButton = bottomButton;
    auto binder = go.AddComponent<UIScrollRectAssistRollingBinder>();
    binder->sourcePath = "Focus";
    binder->useDelayTime = true;
    binder->delayTime = 0.5f;
    auto dc = go.AddComponent<Corvane::DataBinding::DataContext>();
    go.SetActive(true);
    auto model = std::make_shared<maptest::MapModel>();
    // The source arrives after the view is enabled, so the binder has to pick up Focus at that
    // point and not just at its start.
    dc->SetSource(Engine::Value(model));
    Frames(3, 0.125f);
    // C 1000, V 300, target 200: in view between 300 and 600, centred at 450.
    EXPECT_FLOAT_EQ(assist->visibleMinValue, 300.0f);
    EXPECT_FLOAT_EQ(assist->visibleMaxValue, 600.0f);
    EXPECT_FLOAT_EQ(assist->verticalNormalizedPositionEnd, 450.0f);
    EXPECT_FLOAT_EQ(printer->content->anchoredPosition().y, 450.0f);
    EXPECT_FALSE(topButton->gameObject().activeSelf());
    EXPECT_FALSE(bottomButton->gameObject().activeSelf());

    printer->content->SetAnchoredPosition(Vector2(0, 100));
    Frames(1, 0.125f);
    // Content y 100 is under the visible minimum of 300, so the way to the target is down. Past
    // the maximum of 600, as at y 900 further on, the top button appears instead.
    EXPECT_TRUE(bottomButton->gameObject().activeSelf()) << "the target is below the view";
    int done = 0;
    auto sub = assist->RollDoneEvent().Subscribe([&] { ++done; });
    bottomButton->Click();
    Frames(1, 0.125f);
    // Halfway in a straight line: 100 + (450 - 100) * 0.125 / 0.25 = 275.
    EXPECT_FLOAT_EQ(printer->content->anchoredPosition().y, 275.0f);
    Frames(1, 0.125f);
    EXPECT_FLOAT_EQ(printer->content->anchoredPosition().y, 450.0f) << "exactly the end value";
    Frames(1, 0.125f);
    // Arriving and reporting are separate steps: the position is right after the second frame, the
    // event comes in the fourth.
    EXPECT_EQ(done, 0);
    Frames(1, 0.125f);
    EXPECT_EQ(done, 1) << "on the first frame after the time passed";
    Frames(4, 0.125f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(assist->isRollBacking);

    printer->content->SetAnchoredPosition(Vector2(0, 900));
    Frames(1, 0.125f);
    EXPECT_TRUE(topButton->gameObject().activeSelf());
    Engine::Time::SetTimeScale(0.0f); // the delay is real time
    model->focus->SetTrigger();
    Frames(2, 0.125f);
    model->focus->SetTrigger(); // restarts the delay
    Frames(3, 0.125f);
    // Five frames (0.625 s) after the first trigger its delay of 0.5 s would be over, so standing
    // still proves that the second one began the wait again. The fourth frame after the second
    // trigger ends it.
    EXPECT_FALSE(assist->isRollBacking);
    Frames(1, 0.125f);
    EXPECT_TRUE(assist->isRollBacking);
}
