// The drawn maps through the real menu: a level's stage canvas binding its node views as they scroll
// into view (metadata read once per text, decorations and unreadable texts left unbound, released
// views cleared) and its scroll target; the master map entered from the hint box's quick-attack
// button, its selection, the protect start into the level loader, and the hints shown one by one.
#include "tests/meta/MenuTestBed.h"

#include <algorithm>

#include "client/models/LevelItemModels.h"
#include "client/startup/GameGlobalManager.h"
#include "databinding/DataContext.h"
#include "databinding/ICommand.h"
#include "engine/PrefabJson.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/ui/HorizontalScrollSnap.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "gamedata/model/State.h"
#include "level/LevelScenes.h"
#include "meta/levelmap/BattleRewardNodeMetadata.h"
#include "meta/levelmap/LevelViewModel.h"
#include "meta/levelmap/MasterMapViewModel.h"
#include "meta/levelmap/SubLevelMapCanvas.h"
#include "ui/shell/ScreenPanelsContainer.h"

using namespace Corvane::Zandrel;

namespace {

using Strings = std::vector<std::string>;
using Hint = MasterMapViewModel::DefenseHintType;

// 400 x 1000 in four rows of 250, two nodes a row: stage 1 and a copy of it; a line into stage 3
// and a decoration; stage 2 and a text that is not JSON; stage 3 and a text naming another type.
const char* const StageMap = R"({
  "width": 400, "height": 1000, "sectionWidth": 400, "sectionHeight": 250, "horizontalSectionCount": 1,
  "nodeList": [
    {"index": 0, "template": "Test/Stage", "anchoredPosition": [100, -100], "sizeDelta": [50, 50], "metadata": "{\"requireID\":1,\"isLine\":false}"},
    {"index": 1, "template": "Test/Stage", "anchoredPosition": [300, -100], "sizeDelta": [50, 50], "metadata": "{\"requireID\":1,\"isLine\":false}"},
    {"index": 2, "template": "Test/Stage", "anchoredPosition": [100, -350], "sizeDelta": [50, 50], "metadata": "{\"requireID\":3,\"isLine\":true}"},
    {"index": 3, "template": "Test/Stage", "anchoredPosition": [300, -350], "sizeDelta": [50, 50]},
    {"index": 4, "template": "Test/Stage", "anchoredPosition": [100, -600], "sizeDelta": [50, 50], "metadata": "{\"requireID\":2,\"isLine\":false}"},
    {"index": 5, "template": "Test/Stage", "anchoredPosition": [300, -600], "sizeDelta": [50, 50], "metadata": "stage 2"},
    {"index": 6, "template": "Test/Stage", "anchoredPosition": [100, -850], "sizeDelta": [50, 50], "metadata": "{\"requireID\":3}"},
    {"index": 7, "template": "Test/Stage", "anchoredPosition": [300, -870], "sizeDelta": [50, 50], "metadata": "{\"$type\":\"Zandrel.LevelNodeMetadata.Metadata\",\"requireID\":3}"}
  ],
  "sectionList": [
    {"rect": [0, 0, 400, 250], "nodeIndexList": [0, 1]},
    {"rect": [0, 250, 400, 250], "nodeIndexList": [2, 3]},
    {"rect": [0, 500, 400, 250], "nodeIndexList": [4, 5]},
    {"rect": [0, 750, 400, 250], "nodeIndexList": [6, 7]}
  ]})";

// The helpers change state on the server and read it back through the client models, build a small
// stage map by hand, and find node views by index or by UI path. SetUp asserts that the registry
// and the master map's view model exist, which is why the helpers and tests dereference both
// without a check.
class MasterMapTest : public MenuTestBed {
protected:
    void SetUp() override
    {
        MenuTestBed::SetUp();
        RegisterLevelScenes();
        // An empty scene is enough: the protect start test waits for this name to come up and
        // looks at nothing inside it.
        Engine::SceneManager::RegisterScene("GameScene", [] {});
        // The template the nodes of StageMap name. SourceOf reads its DataContext, so without that
        // component a bound view would look the same as an unbound one.
        Engine::Resources::RegisterPrefab("Test/Stage", [] {
            auto go = Engine::GameObject::CreatePrefab("Stage");
            go->AddComponent<Engine::RectTransform>();
            go->AddComponent<Corvane::DataBinding::DataContext>();
            return go;
        });
        // A reply becomes one text of result, start type and stage id, such as "Success Normal
        // 201", so a single comparison of the list checks what was started and how many times.
        startReplies = ClientService::Instance().ReplyStartStoryLevelEvent.Subscribe(
            [this](LevelResult r, StartLevelType t, int32_t id) {
                replies.push_back(Engine::EnumToString(r) + " " + Engine::EnumToString(t) + " " + std::to_string(id));
            });
        // A fatal failure in SetUp keeps the test body from running, so a menu that does not free
        // touch within 60 steps stops here and not at a null view model later.
        ASSERT_TRUE(StepUntil([] { return Registry() && Registry()->TouchEnabled(); }, 60));
        ASSERT_TRUE(MasterMapViewModel::Instance());
    }
    void TearDown() override
    {
        // The callback writes into replies through this, so the subscription ends before the bed
        // is taken down.
        startReplies.Reset();
        MenuTestBed::TearDown();
    }
    static MasterMapViewModel& Master() { return *MasterMapViewModel::Instance(); }
    static std::shared_ptr<LevelItemModel> Level(int32_t id)
    {
        return GameStateManager::Instance().LevelNodeDic().at(id);
    }
    static std::shared_ptr<SubLevelItemModel> Sub(int32_t id)
    {
        return GameStateManager::Instance().GetSubLevelItemModel(id);
    }
    // Level 1 finished, level 2 open with its first two stages finished and the third open.
    void OpenThirdStageOfLevel2()
    {
        // The states are written into the server's copy; SyncState and Settle then bring them to
        // the client models that Level and Sub return, so both must come after the last change.
        auto& state = *server->GetState();
        state.GetLevelState(1)->SetUnlockState(LevelUnlockState::Finish);
        // A stage id is the level times 100 plus the stage's order in it: 101 to 104 belong to
        // level 1, 201 and 202 open level 2. The requireID in a node's text holds the order alone,
        // so 3 on the map of level 2 means stage 203.
        for (int32_t sub : {101, 102, 103, 104, 201, 202})
            state.GetSubLevelState(sub)->SetUnlockState(LevelUnlockState::Finish);
        state.GetLevelState(2)->SetUnlockState(LevelUnlockState::Unlock);
        state.GetSubLevelState(203)->SetUnlockState(LevelUnlockState::Unlock);
        server->SyncState();
        Settle();
    }
    // A 400 x 300 view over the map with the level's stage controller, set up and refreshed.
    Engine::Ref<SubLevelMapCanvasController> MakeStageMap(int32_t levelID)
    {
        auto go = Engine::GameObject::Create("StageMap");
        // The object stays inactive until the content, the map data, the printer and the level are
        // in place, so the components start with their fields set. Activating it earlier would let
        // them run on a half-wired map.
        go->SetActive(false);
        auto view = go->AddComponent<Engine::RectTransform>();
        view->SetSizeDelta(Engine::Vector2(400, 300));
        auto scroll = go->AddComponent<Engine::ScrollRect>();
        auto contentObject = Engine::GameObject::Create("Content");
        auto content = contentObject->AddComponent<Engine::RectTransform>();
        content->SetParent(view.Get(), false);
        // Anchored and pivoted at the top left, the content's y is the distance scrolled down the
        // map: at y 600 the 300 high view shows 600 to 900.
        content->SetAnchorMin(Engine::Vector2(0, 1));
        content->SetAnchorMax(Engine::Vector2(0, 1));
        content->SetPivot(Engine::Vector2(0, 1));
        scroll->content = content;
        scroll->horizontal = false;
        // Unrestricted movement without inertia leaves the content exactly where ScrollTo puts it;
        // an elastic or clamped scroll rect could move it again before the views are checked.
        scroll->movementType = Engine::ScrollRect::MovementType::Unrestricted;
        scroll->inertia = false;
        auto printer = go->AddComponent<CanvasPrinter>();
        printer->data = CanvasData::FromJson(StageMap);
        auto controller = go->AddComponent<SubLevelMapCanvasController>();
        controller->canvasPrinter = printer;
        controller->levelID = levelID;
        // Kept in the fixture because the controller is the return value. A second MakeStageMap
        // replaces it, so target belongs to the map made last.
        target = go->AddComponent<SubLevelMapTargetNode>();
        target->controller = controller;
        go->SetActive(true);
        // The views are made and bound while frames run, so the map is handed back only after a
        // few of them.
        Frames(3);
        return controller;
    }
    static void ScrollTo(SubLevelMapCanvasController& map, float y)
    {
        // Moves the content itself, with no drag and no scroll event; the frame after it is when
        // the printer makes the views now needed and releases those left behind.
        map.canvasPrinter->content->SetAnchoredPosition(Engine::Vector2(0, y));
        Frames(1);
    }
    // The view of the node with that index, when it has one now.
    static Engine::Ref<Engine::GameObject> ViewOf(const SubLevelMapCanvasController& map, int32_t index)
    {
        // widgetList holds the nodes that have a view at the moment, so an index scrolled out of
        // view gives an empty reference. The object found may go back to the pool later, and a
        // reference kept from before a scroll then shows its released state.
        for (const auto& w : map.canvasPrinter->widgetList)
            if (w->node->index == index) return Engine::Ref<Engine::GameObject>(&w->transform->gameObject());
        return {};
    }
    static std::shared_ptr<Engine::IReflectable> SourceOf(const Engine::Ref<Engine::GameObject>& view)
    {
        // Null comes back for a missing view, for one without a context and for one with no
        // source, so a null result alone does not tell an unbound view from an absent one.
        const auto context = view ? view->GetComponent<Corvane::DataBinding::DataContext>() : nullptr;
        return context ? context->Source().AsObject() : nullptr;
    }
    size_t WarningsWith(const std::string& text) const
    {
        // Matches a part of the warning, so the wording around it may change. count_if gives a
        // signed number; the cast lets it be compared with literals such as 2u without mixing
        // signs.
        return static_cast<size_t>(std::count_if(
            warnings.begin(), warnings.end(), [&](const std::string& w) { return w.find(text) != std::string::npos; }));
    }
    static const char* MapPanel() { return MasterMapViewModel::MapPanelState; }
    // Views on the master map are found by the level number they are named after, so Node(3) ends
    // in "/Content/3". The path leads to an object only while that node has a view.
    static std::string Node(int32_t level)
    {
        return std::string(MasterMapViewModel::MapPanelState) + "/Map/Viewport/Content/" + std::to_string(level);
    }
    void OpenHintBox() { Boxes()->Open(MasterMapViewModel::HintMessageBox, ScreenPanelsContainer::DummyMsgBoxArgs()); }

    // Set by MakeStageMap; empty in tests that use the menu's own maps.
    Engine::Ref<SubLevelMapTargetNode> target;
    Strings replies;
    // Declared after replies, so it is destroyed first and the callback cannot reach a list that
    // is already gone.
    Engine::Subscription startReplies;
};

// A plain TEST without the menu: it needs just the content folder and the registered component
// types, and so reports a broken content file apart from any menu behaviour.
TEST(MasterMapContentTest, TheMapScreensTemplatesAndMapsRead)
{
    Engine::Resources::SetContentFolder(TestSupport::ContentDir().string());
    RegisterMetaScenes();
    for (const char* file :
         {"UI/MainMenu/MasterDefenseMapPanel.json", "UI/MainMenu/MasterDefense.json",
          "UI/MainMenu/MasterDefenseHintMessageBox.json", "UI/Maps/MasterNode.json", "UI/Maps/SubLevelNode.json",
          "UI/Maps/MapLine.json", "UI/Maps/MapDecor.json", "UI/Maps/MapBackground.json"}) {
        const auto text = Engine::Resources::LoadText(file);
        ASSERT_TRUE(text) << file;
        std::string error;
        EXPECT_TRUE(Engine::PrefabJson::Read(*text, file, &error)) << error;
    }
    // Every stage node of a level's map names a stage of that level; the master map one node a level.
    for (const char* map :
         {"UI/Maps/SubLevelMap1", "UI/Maps/SubLevelMap2", "UI/Maps/SubLevelMap3", "UI/Maps/MasterMap"}) {
        // Named without the extension, unlike the prefab files above, which are read as raw text.
        const auto data = CanvasData::Load(map);
        ASSERT_TRUE(data) << map;
        int32_t bound = 0;
        for (const auto& node : data->nodeList) {
            if (node->metadata.empty()) continue;
            // Read as bare JSON and not as a record type, so the same loop serves the stage maps
            // and the master map, whose records differ.
            const auto record = Corvane::JsonExtension::FromJsonWithTypeName<nlohmann::json>(node->metadata);
            // A missing requireID reads as 0 and fails here, just like an order below 1.
            EXPECT_GE(record.value("requireID", 0), 1) << map << " " << node->metadata;
            ++bound;
        }
        EXPECT_GE(bound, 3) << map;
    }
}

TEST_F(MasterMapTest, StageNodesBindTheirSubLevelAsTheyScrollIntoViewAndReleasedViewsLoseIt)
{
    OpenThirdStageOfLevel2();
    auto map = MakeStageMap(2);
    // Of eight nodes one has no text and two share one, which leaves six. They are already there
    // with rows 2 and 3 still out of view, so the texts are read for the whole map at the start
    // and not as nodes appear.
    EXPECT_EQ(map->MetadataDictionary.size(), 6u) << "the copied stage text is read once";
    // A text that does not read keeps an entry holding null. That entry is what marks it as tried;
    // dropping it would mean reading the text, and warning, again.
    EXPECT_EQ(map->MetadataDictionary.at("stage 2"), nullptr);
    EXPECT_EQ(WarningsWith("does not read"), 2u) << "the text that is not JSON and the one naming another type";

    // Rows 0 and 1: both copies of stage 1 show the same model; the line shows stage 3; the
    // decoration is never bound.
    const auto first = ViewOf(*map, 0), copy = ViewOf(*map, 1);
    // At scroll 0 the view covers 0 to 300, which touches row 0 (0 to 250) and row 1 (250 to 500).
    // The views are asserted first because SourceOf gives null for a missing view too.
    ASSERT_TRUE(first && copy && ViewOf(*map, 2) && ViewOf(*map, 3));
    EXPECT_EQ(SourceOf(first), Sub(201));
    EXPECT_EQ(SourceOf(copy), Sub(201));
    EXPECT_EQ(SourceOf(ViewOf(*map, 2)), Sub(203));
    // A line takes the prefix "Line" before its order, so it can stand beside the stage of the
    // same order without sharing its name.
    EXPECT_EQ(ViewOf(*map, 2)->name(), "Line3");
    EXPECT_EQ(SourceOf(ViewOf(*map, 3)), nullptr);

    // Rows 2 and 3 (the content moved): stage 2 bound, the unreadable texts left unbound, and the
    // views of row 0 back in their pool without a source.
    ScrollTo(*map, 600);
    EXPECT_EQ(SourceOf(ViewOf(*map, 4)), Sub(202));
    EXPECT_EQ(ViewOf(*map, 4)->name(), "2");
    EXPECT_EQ(SourceOf(ViewOf(*map, 5)), nullptr);
    EXPECT_EQ(SourceOf(ViewOf(*map, 6)), Sub(203));
    EXPECT_EQ(SourceOf(ViewOf(*map, 7)), nullptr) << "a type name of another record is refused";
    // The references were taken before the scroll, so these are the released objects themselves. A
    // source left on them would keep a pooled view tied to stage 1.
    EXPECT_EQ(SourceOf(first), nullptr);
    EXPECT_EQ(SourceOf(copy), nullptr);
    // Going up and down again brings nodes 5 and 7 into view a second time, which would raise the
    // count if showing a node read its text anew.
    ScrollTo(*map, 0);
    ScrollTo(*map, 600);
    EXPECT_EQ(WarningsWith("does not read"), 2u) << "logged once however often the node shows";
}

TEST_F(MasterMapTest, TheStageScrollTargetIsTheOpenStageOrTheLastNode)
{
    OpenThirdStageOfLevel2();
    // The expected position is the anchoredPosition of the chosen node. For level 2 the open stage
    // has order 3: node 2 has that order but is a line, node 7 has it in a text that is refused,
    // so node 6 at (100, -850) is left. Level 9 falls back to node 7, the end of the list, though
    // its text does not read.
    struct Case {
        int32_t level;
        Engine::Vector3 position;
    } cases[] = {
        {2, {100, -850, 0}}, // the open third stage, past the line into it
        {9, {300, -870, 0}}, // no such level: no node of the wanted order, the last node
    };
    for (const auto& c : cases) {
        auto map = MakeStageMap(c.level);
        // Reads the target of the map just made, since MakeStageMap replaced the one of the
        // previous case.
        const Engine::Vector3 p = target->GetTargetPosition();
        EXPECT_EQ(p.x, c.position.x) << c.level;
        EXPECT_EQ(p.y, c.position.y) << c.level;
        EXPECT_EQ(p.z, 0.0f);
    }
}

TEST_F(MasterMapTest, NodeMetadataTextsRoundTripAndAreReadOnlyAsTheirOwnRecord)
{
    SubLevelMapNodeMetadata stage;
    stage.requireID = 4;
    stage.isLine = true;
    const std::string text = stage.GetJson();
    // The record type must be named by the reader: the written text carries no type name of its
    // own, as the exact texts below show for the other records.
    const auto back =
        Corvane::JsonExtension::FromJsonWithTypeName<std::shared_ptr<SubLevelMapNodeMetadata::Metadata>>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->requireID, 4);
    EXPECT_TRUE(back->isLine);
    LevelNodeMetadata level;
    level.requireID = 2;
    EXPECT_EQ(level.GetJson(), R"({"requireID":2})");
    BattleRewardNodeMetadata reward;
    reward.nodeType = BattleRewardNodeMetadata::NodeType::LevelNode;
    reward.requireID = 7;
    // Fields left at their default are written too, the enum goes out as its number, and the keys
    // stand in alphabetical order, so the comparison does not depend on the order of declaration.
    EXPECT_EQ(reward.GetJson(), R"({"isLine":false,"nodeType":1,"requireID":7})");

    // Four ways to fail: the type name of another record, an unknown type name, valid JSON that is
    // not an object, and JSON that breaks off.
    for (const char* refused : {R"({"$type":"Zandrel.LevelNodeMetadata.Metadata","requireID":1})",
                                R"({"$type":"Zandrel.Unknown","requireID":1})", "[1]", "{"}) {
        EXPECT_ANY_THROW(
            Corvane::JsonExtension::FromJsonWithTypeName<std::shared_ptr<SubLevelMapNodeMetadata::Metadata>>(refused))
            << refused;
    }
    // A type name is optional but must match when given: the same field reads under the record's
    // own name and is refused under another's.
    EXPECT_NO_THROW(Corvane::JsonExtension::FromJsonWithTypeName<std::shared_ptr<SubLevelMapNodeMetadata::Metadata>>(
        R"({"$type":"Zandrel.SubLevelMapNodeMetadata.Metadata","requireID":1})"));
}

TEST_F(MasterMapTest, ALevelPageOpensItsStageMapOnTheStageToPlayAndAStageNodeStartsIt)
{
    OpenThirdStageOfLevel2();
    server->GetPlayer()->PlayerHeart()->SetAmount(50);
    server->SyncPlayer();
    Settle();
    auto& levels = *Registry()->levelViewModel;
    Press("MainMenuBar/MapCommand");
    ASSERT_TRUE(StepUntil([&] { return Registry()->TouchEnabled() && !levels.ShowingMainMenuAnim(); }, 120));
    // Screens count from 0, so screen 1 is the page of level 2, as the selection checked below
    // confirms.
    levels.ScrollSnap()->GoToScreen(1);
    ASSERT_TRUE(StepUntil([&] { return !levels.ScrollSnap()->isMoving(); }, 300));
    ASSERT_EQ(levels.SelectLevelModel(), Level(2));
    Press("LevelMapMenu/LevelPages/Viewport/Pages/2/SelectCommand");
    Frames(2);
    ASSERT_EQ(Screens()->GetPeekStateName(), ScreenPanelsContainer::StoryMessageBox);

    // Only the selected level's map shows; it settles centred on the open third stage.
    const std::string map = "StoryMessageBox/Maps/SubLevelMap2";
    const std::string content = map + "/Viewport/Content/";
    EXPECT_FALSE(IsShown("StoryMessageBox/Maps/SubLevelMap1"));
    // The node's view exists once the map has scrolled to it, so waiting for the view also waits
    // for the scroll. A timeout prints the UI tree.
    ASSERT_TRUE(StepUntil([&] { return Engine::UIDriver::Find(content + "3") != nullptr; }, 30))
        << Engine::UITreeDump::Capture();
    Frames(3);
    const auto controller = Engine::UIDriver::Find(map)->GetComponent<SubLevelMapCanvasController>();
    ASSERT_TRUE(controller);
    auto& printer = *controller->canvasPrinter;
    // The content's y is the top edge of the view, so centring takes off half the view's height:
    // in a view 600 high the content would stand at 900 - 300 = 600.
    EXPECT_FLOAT_EQ(printer.content->anchoredPosition().y, 900.0f - printer.viewRect.height * 0.5f)
        << "the third stage (900 down the map) in the middle of the view";
    EXPECT_EQ(SourceOf(Engine::UIDriver::Find(content + "3")), Sub(203));
    EXPECT_EQ(SourceOf(Engine::UIDriver::Find(content + "Line3")), Sub(203));
    EXPECT_EQ(Engine::UIDriver::Find(content + "1"), nullptr) << "the first stage lies below the view";

    // Dragged to the bottom of the map, the first stage is made and bound.
    auto scroll = Engine::UIDriver::Find(map)->GetComponent<Engine::ScrollRect>();
    // A normalized position of 0 is the bottom of the content and 1 the top. This map runs
    // upwards, with stage 1 at the bottom.
    scroll->SetVerticalNormalizedPosition(0.0f);
    ASSERT_TRUE(StepUntil([&] { return Engine::UIDriver::Find(content + "1") != nullptr; }, 10));
    EXPECT_EQ(SourceOf(Engine::UIDriver::Find(content + "1")), Sub(201));

    // A finished stage can be chosen again; the start plays the chosen stage.
    Press(content + "1");
    // The open stage was the choice until now; the press must move both the selection and the flag
    // on the models, or the start would play 203.
    EXPECT_EQ(levels.SelectSubLevelModel(), Sub(201));
    EXPECT_TRUE(Sub(201)->IsSelected());
    EXPECT_FALSE(Sub(203)->IsSelected());
    Press("StoryMessageBox/StartGameCommand");
    ASSERT_TRUE(StepUntil([this] { return !replies.empty(); }, 120));
    EXPECT_EQ(replies, Strings{"Success Normal 201"});
}

TEST_F(MasterMapTest, QuickAttackOpensTheMapOnTheAttackedLevelAndASecondSelectionClearsTheFirst)
{
    // The attacked level is set before the box opens, because the quick attack takes its selection
    // from it.
    Master().SetBeAttackedModel(Level(2));
    OpenHintBox();
    Frames(2);
    ASSERT_EQ(OpenBox(), MasterMapViewModel::HintMessageBox);
    Press(std::string(MasterMapViewModel::HintMessageBox) + "/Frame/QuickAttackCommand");
    Frames(3);
    EXPECT_NE(OpenBox(), MasterMapViewModel::HintMessageBox) << "the box closed";
    ASSERT_EQ(Screens()->GetPeekStateName(), MapPanel());
    // Tells a map opened by a quick attack from one opened by the map command; leaving the map
    // clears it, as the end of this test checks.
    EXPECT_TRUE(Master().RobbedByOther());
    EXPECT_EQ(Master().MasterSelectItemModel(), Level(2));
    EXPECT_TRUE(Level(2)->IsSelectedOnMap());
    // The panel shows the selected master.
    const std::string info = std::string(MapPanel()) + "/Selected/Info/";
    ASSERT_TRUE(IsShown(info + "MasterName"));
    EXPECT_EQ(TextAt(info + "MasterName"), Level(2)->MasterName());
    EXPECT_EQ(TextAt(info + "LevelName"), Level(2)->LevelNameFormat());
    EXPECT_EQ(TextAt(info + "MasterElapse"), Level(2)->MasterElapse());

    // No level finished and none held: the map settles on the first level, at the bottom of the map.
    const auto map = Engine::UIDriver::Find(std::string(MapPanel()) + "/Map");
    ASSERT_TRUE(map);
    const auto content = map->GetComponent<CanvasPrinter>()->content;
    // The content starts at y 0, the top of the map, so a position above 0 means that the first
    // scroll has happened. The exact value is 2200 - 1200 = 1000, the furthest it can go.
    ASSERT_TRUE(StepUntil([&] { return content->anchoredPosition().y > 0.0f; }, 30));
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 1000.0f) << "2200 of map in a 1200 view";
    EXPECT_TRUE(Engine::UIDriver::Find(Node(1)));
    // The third level is near the top: scrolled there, its node is made and can be pressed.
    map->GetComponent<Engine::ScrollRect>()->SetVerticalNormalizedPosition(1.0f);
    ASSERT_TRUE(StepUntil([] { return Engine::UIDriver::Find(Node(3)) != nullptr; }, 30))
        << Engine::UITreeDump::Capture();
    Press(Node(3));
    EXPECT_EQ(Master().MasterSelectItemModel(), Level(3));
    EXPECT_TRUE(Level(3)->IsSelectedOnMap());
    // The flag lives on the level model and not in the selection, so the old model has to be
    // cleared when another is chosen; otherwise two nodes would show as selected.
    EXPECT_FALSE(Level(2)->IsSelectedOnMap()) << "the first selection's flag is cleared";
    EXPECT_EQ(TextAt(info + "MasterName"), Level(3)->MasterName());
    EXPECT_TRUE(Master().CanAttack());

    Press(std::string(MapPanel()) + "/ExitCommand");
    Frames(2);
    EXPECT_NE(Screens()->GetPeekStateName(), MapPanel());
    EXPECT_FALSE(Master().RobbedByOther());
}

TEST_F(MasterMapTest, AProtectStartSendsTheLastStageAsAMasterStartAndTheLevelMapLoadsIt)
{
    auto& state = *server->GetState();
    state.GetLevelState(1)->SetUnlockState(LevelUnlockState::Finish);
    for (int32_t sub : {101, 102, 103, 104}) state.GetSubLevelState(sub)->SetUnlockState(LevelUnlockState::Finish);
    server->SyncState();
    Settle();
    // Run through the command and not from the hint box, so the map opens without an attacked
    // level to select.
    Master().MasterMapCommand()->Execute();
    Frames(2);
    ASSERT_EQ(Screens()->GetPeekStateName(), MapPanel());
    EXPECT_EQ(Master().MasterSelectItemModel(), nullptr) << "no own master level: nothing selected";
    EXPECT_FALSE(IsShown(std::string(MapPanel()) + "/Selected/Info")) << "no master to show";
    ASSERT_TRUE(StepUntil([] { return Engine::UIDriver::Find(Node(1)) != nullptr; }, 30));
    Press(Node(1));
    ASSERT_EQ(Master().MasterSelectItemModel(), Level(1));
    EXPECT_TRUE(IsShown(std::string(MapPanel()) + "/Selected/Info"));

    // Puts up the block that the heart's flight would hold, so that the next call has something to
    // clear.
    Registry()->SetInputBlockState(InstanceManager::IgnoreTouchType::StartGameHeartFly);
    // Stands for the ticket's landing, which both frees touch and sends the start; no start button
    // is pressed in this test.
    Master().SetProtectTicketFlyDown(true);
    EXPECT_TRUE(Registry()->TouchEnabled()) << "the heart-fly block is cleared";
    ASSERT_TRUE(StepUntil([this] { return !replies.empty(); }, 60));
    // The id sent is the level's master stage, 104, the last of the four stages of level 1, and
    // not the level's own number.
    EXPECT_EQ(replies, Strings{"Success OnlyMaster " + std::to_string(Level(1)->MasterLevelID())});
    EXPECT_EQ(Level(1)->MasterLevelID(), 104);
    // The level and start type that the loading scene works from, so they must match what the
    // server accepted.
    const auto& info = GameGlobalManager::Instance()->GlobalLevelInfo();
    EXPECT_EQ(info.curLevelID, 104);
    EXPECT_EQ(info.curStartLevelType, StartLevelType::OnlyMaster);
    ASSERT_TRUE(StepUntil([this] { return !scenes.empty() && scenes.back() == "GameScene"; }, 600));
    // GameScene is the last entry by now, so a LevelLoader found anywhere in the list came before
    // it.
    EXPECT_NE(std::find(scenes.begin(), scenes.end(), "LevelLoader"), scenes.end());
}

TEST_F(MasterMapTest, TheHintBoxShowsTheQueuedHintsOneAfterAnotherAndARobHintGrantsNothing)
{
    auto manager = GameGlobalManager::Instance();
    ASSERT_TRUE(manager);
    GameGlobalManager::GlobalLevelMessage last;
    // The hints carry no level of their own: stage 102 played last is what makes MainMenuHintModel
    // give level 1 at the end.
    last.curLevelID = 102; // a stage of level 1
    manager->SetGlobalLevelInfo(last);
    Master().EnqueueDefenseHint(Hint::RobSuccess);
    Master().EnqueueDefenseHint(Hint::AttackSuccess);
    Master().EnqueueDefenseHint(Hint::DefenseSuccess);
    // The loot is recorded apart from the hint and has to be there before the hint is shown, or
    // its text would have no "X50" to give.
    Master().AddBeRobbedByOtherCurrency(Reward(ItemType::Currency, "Gold_One", 50));
    Master().EnqueueDefenseHint(Hint::BeRobbedByOther);
    // A reward the server decided and keeps pending: the hint must not ask for it.
    server->GetState()->SetPendingGrants({Reward(ItemType::Currency, "Gold_One", 400)});
    // Taken after the grant is made pending, so a claim by the hint would show as 400 more gold.
    const int64_t gold = PlayerMirror().Gold();

    OpenHintBox();
    Frames(2);
    EXPECT_EQ(Master().CurHintDefenseType(), Hint::RobSuccess);
    // Either factor may come up, so both amounts pass, and the text is then checked against the
    // amount really chosen.
    const int32_t amount = Master().LastRobAmount();
    EXPECT_TRUE(amount == 200 || amount == 400) << amount << ": the reward times a whole factor of 1 or 2";
    EXPECT_NE(Master().RobRewardCountDesc().find("X" + std::to_string(amount)), std::string::npos)
        << Master().RobRewardCountDesc();
    // Gives a request the hint might have sent time to be answered; comparing the gold at once
    // could miss it.
    Settle();
    EXPECT_EQ(PlayerMirror().Gold(), gold) << "the hint grants nothing";
    EXPECT_EQ(server->GetState()->PendingGrants().size(), 1u) << "and asks for nothing";
    EXPECT_EQ(WarningsWith("AddInventoryData"), 0u);

    // Opening the box has already taken RobSuccess from the queue, so three hints remain, in the
    // order they were queued, with one press of Back for each.
    const Hint expected[] = {Hint::AttackSuccess, Hint::DefenseSuccess, Hint::BeRobbedByOther};
    for (const Hint hint : expected) {
        Press(std::string(MasterMapViewModel::HintMessageBox) + "/Frame/BackCommand");
        ASSERT_TRUE(StepUntil([] { return OpenBox() == MasterMapViewModel::HintMessageBox; }, 10))
            << "the box opens again for the next hint";
        EXPECT_EQ(Master().CurHintDefenseType(), hint);
    }
    EXPECT_EQ(Master().MainMenuHintModel(), Level(1));
    EXPECT_FALSE(Master().VirtualProtectSuccessName().empty());
    EXPECT_NE(Master().BeRobbedCurrencyDesc().find("X50"), std::string::npos) << Master().BeRobbedCurrencyDesc();
    // The last hint is still on screen: a hint leaves the queue when it is shown and not when it
    // is closed, so nothing is pending.
    EXPECT_FALSE(Master().HasPendingDefenseHint());
    Press(std::string(MasterMapViewModel::HintMessageBox) + "/Frame/BackCommand");
    Frames(3);
    EXPECT_NE(OpenBox(), MasterMapViewModel::HintMessageBox) << "an empty queue ends the sequence";
    EXPECT_EQ(PlayerMirror().Gold(), gold);
}

} // namespace
