// Lane grid navigation: the occupancy grid and its search, the brain's lane changes and easing, the
// keep-out from the player car, template steering, and a reused car allocating nothing.
#include "LevelFixture.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "level/enemies/AiNavBrain.h"
#include "level/flow/LevelController.h"
#include "level/player/PlayerController.h"
#include "level/road/AvoidItems.h"
#include "level/road/RoadHelper.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using Engine::GameObject;
using Engine::Ref;

namespace {
constexpr float Feet = RoadHelper::FeetToMeters;
constexpr float Dt = 0.02f;

// Writes the path as one digit per entry, start cell first, so a whole route compares as a string.
// This works because the lanes run from 0 to 4. A sideways step is an entry of its own:
// "22233333333" is lane 2 in rows 0 to 2, then lane 3 in rows 2 to 9, which makes 11 entries for
// 10 rows.
std::string PathLanes(const AiNavGrid& grid)
{
    std::string s;
    for (int32_t i = 0; i < grid.GetPathStackDepth(); ++i) s += static_cast<char>('0' + grid.getPathX(i));
    return s;
}
} // namespace

class AiNavBrainTest : public LevelFixture {
protected:
    // The base fixture sets up first, so the manager is created in the scene it has prepared.
    void SetUp() override
    {
        LevelFixture::SetUp();
        manager = GameObject::Create("Fodder")->AddComponent<FodderSpawnerManager>();
    }

    // An avoid item at (x, z metres), tagged.
    Ref<GameObject> Item(float x, float z, const std::string& tag = "Block", AvoidItemType type = AvoidItemType::Block)
    {
        auto go = GameObject::Create(tag);
        go->SetTag(tag);
        go->transform().SetPosition({x, 0.0f, z});
        go->AddComponent<NavAIAvoidItem>()->avoidObjType = type;
        return go;
    }
    // The player car carries no avoid item here, so a cell it marks can only come from the grid's
    // own handling of the player.
    Ref<PlayerController> Player(float x, float z)
    {
        auto car = GameObject::Create("Player")->AddComponent<PlayerController>();
        car->transform().SetPosition({x, 0.0f, z});
        return car;
    }
    // A brain on a car at (x, z) that avoids blocks and enemies, with one coverage for Against.
    Ref<AiNavBrain> Car(float x, float z, RoadCoverage coverage = RoadCoverage::Fixable, float buzziness = 0.0f)
    {
        // The object stays inactive until the fields are filled in, because the brain reads its
        // coverage sets and lane band when it is enabled. Activating it before that would start it
        // on the default settings.
        auto go = GameObject::Create("Car");
        go->SetActive(false);
        go->transform().SetPosition({x, 0.0f, z});
        auto brain = go->AddComponent<AiNavBrain>();
        brain->avoidItemTypes = AvoidItemType::Block | AvoidItemType::Enemy;
        brain->m_buzziness = buzziness;
        brain->roadCoverageConfigs = {RoadCoverageConfig{RoadCoverageConfigEnum::Against, {coverage}}};
        go->SetActive(true);
        return brain;
    }
    static float X(const Ref<AiNavBrain>& brain) { return brain->transform().position().x; }

    Ref<FodderSpawnerManager> manager;
};

// One table: where marks fall, which way the search goes, and what the brain reads from a path.
TEST_F(AiNavBrainTest, GridMarksAndPaths)
{
    struct Mark {
        float x;
        float zFeet;
        const char* tag = "Block";
    };
    // Each case is filled in by position, so the order of the fields matters. The trailing ones
    // may be left out.
    struct Case {
        const char* name;
        std::vector<Mark> marks;
        RoadCoverage coverage = RoadCoverage::Fixable;
        // This list must be complete: the loop also compares its length with the number of blocked
        // cells in the whole grid, so a stray mark fails the case.
        std::vector<std::pair<int32_t, int32_t>> blocked; // expected blocked cells (lane, row)
        // An empty string and no value differ: "" demands that no path exists, while nullopt
        // leaves the path unchecked.
        std::optional<std::string> path;                   // lanes of the main path
        std::optional<bool> steerLeft = std::nullopt;      // needToSteerLeft(main, 2) with look-ahead 5
        bool player = false;                               // a player car in the car's lane, 60 feet ahead
    };
    // Rows are 20 feet deep, so 60 feet is row 3 and 199 feet is row 9. Row 0 also takes items a
    // little behind the car, as the -10 feet case shows. Lane centres lie 1.575 m apart around x =
    // 0, and a detour leaves the lane in the row before the block: with row 4 shut, the path holds
    // lane 2 for rows 0 to 3 and enters lane 1 in row 3.
    const std::vector<Case> cases = {
        {"free road", {}, RoadCoverage::Fixable, {}, "2222222222", false},
        {"10 feet behind: row 0, start cell blocked", {{0.0f, -10.0f}}, RoadCoverage::Fixable, {{2, 0}}, ""},
        {"21 feet behind: ignored", {{0.0f, -21.0f}}, RoadCoverage::Fixable, {}, "2222222222"},
        {"199 feet ahead: row 9", {{0.0f, 199.0f}}, RoadCoverage::Fixable, {{2, 9}}, "22222222211"},
        {"200 feet ahead: ignored", {{0.0f, 200.0f}}, RoadCoverage::Fixable, {}, "2222222222"},
        {"x = -10: lane 0", {{-10.0f, 30.0f}}, RoadCoverage::Fixable, {{0, 1}}, "2222222222"},
        {"lane bounds", {{-1.0f, 20.0f}, {-1.01f, 40.0f}, {0.58f, 60.0f}, {-2.58f, 80.0f}, {2.16f, 100.0f}},
         RoadCoverage::Fixable, {{2, 1}, {1, 2}, {3, 3}, {0, 4}, {4, 5}}, std::nullopt},
        {"row 3 FavorRight", {{0.0f, 60.0f}}, RoadCoverage::FavorRight, {{2, 3}}, "22233333333"},
        {"row 3 FavorLeft", {{0.0f, 60.0f}}, RoadCoverage::FavorLeft, {{2, 3}}, "22211111111"},
        {"row 3 Fixable", {{0.0f, 60.0f}}, RoadCoverage::Fixable, {{2, 3}}, "22211111111"},
        {"row 3 Template", {{0.0f, 60.0f}}, RoadCoverage::Template, {{2, 3}}, "22211111111"},
        {"row 3 FavorRight, right lane shut", {{0.0f, 60.0f}, {1.575f, 60.0f}, {1.575f, 40.0f}},
         RoadCoverage::FavorRight, {{2, 3}, {3, 3}, {3, 2}}, "22211111111"},
        {"row 4: the detour is the fifth entry", {{0.0f, 80.0f}}, RoadCoverage::Fixable, {{2, 4}}, "22221111111", true},
        {"row 5: the detour is not yet read", {{0.0f, 100.0f}}, RoadCoverage::Fixable, {{2, 5}}, "22222111111",
         false},
        {"the player car marks a cell", {}, RoadCoverage::Fixable, {{2, 3}}, "22211111111", std::nullopt, true},
        {"road shut in row 2", {{-3.15f, 40.0f}, {-1.575f, 40.0f}, {0.0f, 40.0f}, {1.575f, 40.0f}, {3.15f, 40.0f}},
         RoadCoverage::Random, {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Ref<GameObject>> made;
        for (const Mark& m : c.marks) made.push_back(Item(m.x, m.zFeet * Feet, m.tag));
        Ref<PlayerController> player;
        // 60 feet puts the player in row 3, so the expected path is the same as for a block in
        // that row under Fixable.
        if (c.player) player = Player(0.0f, 60.0f * Feet);
        auto car = GameObject::Create("Car");
        car->transform().SetPosition({0.0f, 0.0f, 0.0f});

        // The calls build on each other: init sets the lane band and clears old results,
        // populateGrid marks the cells and picks the start node, and findPath fills the path stack
        // from that node.
        AiNavGrid grid;
        grid.SetAiRoadCoverage(c.coverage);
        grid.init(0, 4);
        // The player car is marked whatever the types say.
        grid.populateGrid(car.Get(), 2, c.player ? static_cast<AvoidItemType>(0) : AvoidItemType::Block, false,
                          false);
        grid.findPath();
        for (const auto& [lane, row] : c.blocked) EXPECT_TRUE(grid.getNode(lane, row)->getBlocked()) << lane << "," << row;
        int32_t blockedCount = 0;
        for (int32_t lane = 0; lane < 5; ++lane)
            for (int32_t row = 0; row < 10; ++row) blockedCount += grid.getNode(lane, row)->getBlocked() ? 1 : 0;
        // Catches marks in cells that the case does not list, which the loop above would miss.
        EXPECT_EQ(blockedCount, static_cast<int32_t>(c.blocked.size()));
        if (c.path) {
            EXPECT_EQ(PathLanes(grid), *c.path);
        }
        if (c.steerLeft) {
            // The reader only supplies the look-ahead and judges the grid it is handed, not its
            // own. With a look-ahead of 5 it sees entries 0 to 4: a block in row 4 puts lane 1 at
            // entry 4 and is acted on, while a block in row 5 puts it at entry 5 and is not.
            auto brainObject = GameObject::Create("Reader");
            auto reader = brainObject->AddComponent<AiNavBrain>();
            EXPECT_EQ(reader->needToSteerLeft(grid, 2), *c.steerLeft);
            EXPECT_FALSE(reader->needToSteerRight(grid, 2));
            GameObject::Destroy(brainObject.Get());
        }
        // Marks left alive would block cells in the next case, so all objects of this case are
        // destroyed and a frame is run before the next grid is populated.
        for (auto& m : made) GameObject::Destroy(m.Get());
        if (player) GameObject::Destroy(&player->gameObject());
        GameObject::Destroy(car.Get());
        Frames(1, Dt);
    }
}

// Covers reuse of one grid: init must drop the path and start node of the previous search, and a
// start lane off the road must leave no start node instead of indexing outside the grid.
TEST_F(AiNavBrainTest, AResetGridHasNoPathAndABlockInTheStartCellGivesNone)
{
    auto car = GameObject::Create("Car");
    AiNavGrid grid;
    grid.init(0, 4);
    grid.populateGrid(car.Get(), 2, AvoidItemType::Block, false, false);
    grid.findPath();
    ASSERT_EQ(grid.GetPathStackDepth(), 10);
    // Narrowing the band to lanes 1 to 3 closes the links that lead out of it: left from lane 1
    // and right from lane 3.
    grid.init(1, 3);
    EXPECT_EQ(grid.GetPathStackDepth(), 0);
    EXPECT_EQ(grid.getStartNode(), nullptr);
    EXPECT_EQ(grid.popPathNode(), nullptr);
    // A lane outside the band still links toward it, but not away from it.
    EXPECT_TRUE(grid.getNode(0, 0)->m_rightOpen);
    EXPECT_FALSE(grid.getNode(1, 0)->m_leftOpen);
    EXPECT_FALSE(grid.getNode(3, 0)->m_rightOpen);
    // Side grids start beside the target lane, and not off the road.
    grid.init(0, 4);
    // The last two flags ask for the left or the right side grid, which starts one lane beside the
    // given one. Left of lane 0 and right of lane 4 there is no lane, whereas right of lane 2 is
    // lane 3.
    grid.populateGrid(car.Get(), 0, AvoidItemType::Block, true, false);
    EXPECT_EQ(grid.getStartNode(), nullptr);
    grid.populateGrid(car.Get(), 4, AvoidItemType::Block, false, true);
    EXPECT_EQ(grid.getStartNode(), nullptr);
    grid.populateGrid(car.Get(), 2, AvoidItemType::Block, false, true);
    ASSERT_NE(grid.getStartNode(), nullptr);
    EXPECT_EQ(grid.getStartNode()->getX(), 3);
}

// Follows one lane change frame by frame, since the order inside a frame matters: the first frame
// fills the grids, the second picks the lane, and the third is the first to move the car.
TEST_F(AiNavBrainTest, AvoidsABlockAndEasesIntoTheNextLane)
{
    Item(0.0f, 60.0f * Feet); // row 3 of lane 2
    auto brain = Car(0.0f, 0.0f);
    Frames(1, Dt); // first refresh; no decision yet
    EXPECT_EQ(brain->targetLane, 2);
    Frames(1, Dt);
    EXPECT_EQ(brain->targetLane, 1) << "Fixable turns left first";
    EXPECT_FLOAT_EQ(brain->steeringTarget, -1.575f);
    // The first step: lerp(0, -0.2, 0.075) with nothing blocked in rows 0..2 of lane 2.
    EXPECT_NEAR(X(brain), 0.0f, 1e-6f) << "the change starts after this frame's easing";
    Frames(1, Dt);
    EXPECT_NEAR(brain->smoothedSteeringDelta, -0.015f, 1e-6f);
    EXPECT_NEAR(X(brain), -0.015f, 1e-6f);
    // 200 frames are 4 seconds, enough for the eased change to end. The car must then stand on the
    // lane centre exactly, not just close to it, and keep that lane as its target.
    Frames(200, Dt);
    EXPECT_FLOAT_EQ(X(brain), -1.575f);
    EXPECT_EQ(brain->currentLane, 1);
    EXPECT_EQ(brain->targetLane, 1);
}

// Urgency is 3 minus the row of the block for rows 0 to 2, and 0 from row 3 on. For example, 25
// feet falls in row 1 and gives 2.
TEST_F(AiNavBrainTest, UrgencyGrowsTheStepWithABlockNearTheFront)
{
    auto brain = Car(0.0f, 0.0f);
    Frames(1, Dt);
    struct Case {
        float zFeet;
        int32_t urgency;
    };
    for (const Case c : {Case{5.0f, 3}, Case{25.0f, 2}, Case{45.0f, 1}, Case{65.0f, 0}}) {
        auto block = Item(0.0f, c.zFeet * Feet);
        // Refreshing by hand fills the grids without running a frame, so the car is still at its
        // starting place when the scalar is read.
        brain->RefreshGrids();
        EXPECT_EQ(brain->CalculateBlockerScalar(), c.urgency) << c.zFeet;
        GameObject::Destroy(block.Get());
        Frames(1, Dt);
    }
}

// The second argument is a depth in rows. Both items stand at 20 feet, in row 1, so a depth of 2
// covers rows 0 and 1 and reaches them, while a depth of 1 looks at row 0 alone.
TEST_F(AiNavBrainTest, ClearToASideIgnoresStaticBlocksAndGoneBlockers)
{
    auto brain = Car(0.0f, 0.0f);
    auto block = Item(-1.575f, 20.0f * Feet, "Block");
    auto enemy = Item(1.575f, 20.0f * Feet, "Enemy", AvoidItemType::Enemy);
    brain->RefreshGrids();
    EXPECT_TRUE(brain->clearToLeft(2, 2)) << "a static block";
    EXPECT_FALSE(brain->clearToRight(2, 2)) << "a car";
    EXPECT_TRUE(brain->clearToRight(2, 1)) << "beyond the depth";
    // A stopped brain keeps its grids: the mark stays, but its blocker is gone.
    brain->SetEnabled(false);
    GameObject::Destroy(enemy.Get());
    Frames(1, Dt);
    EXPECT_TRUE(brain->navGrid->getNode(3, 1)->getBlocked());
    EXPECT_TRUE(brain->clearToRight(2, 2));
    // The band's edges.
    brain->leftmostLane = 1;
    brain->rightmostLane = 3;
    EXPECT_FALSE(brain->clearToLeft(1, 2));
    EXPECT_FALSE(brain->clearToRight(3, 2));
}

// Voluntary changes: never with buzziness 0 or with Fixable; random and template ones otherwise.
TEST_F(AiNavBrainTest, VoluntaryChangesFollowBuzzinessAndCoverage)
{
    struct Case {
        const char* name;
        RoadCoverage coverage;
        float buzziness;
        float startX;
        bool changes;
    };
    for (const Case c : {Case{"buzziness 0", RoadCoverage::Random, 0.0f, 0.0f, false},
                         Case{"Fixable", RoadCoverage::Fixable, 1.0f, 0.0f, false},
                         Case{"random", RoadCoverage::Random, 1.0f, 0.0f, true}}) {
        SCOPED_TRACE(c.name);
        // A fixed seed repeats the same draws on each run, so whether the random case changes lane
        // within its 100 frames does not vary.
        Engine::Random::InitState(7);
        auto brain = Car(c.startX, 0.0f, c.coverage, c.buzziness);
        bool changed = false;
        // The loop ends at the first change, since a later change could bring the target back to
        // lane 2 and hide it.
        for (int i = 0; i < 100 && !changed; ++i) {
            Frames(1, Dt);
            changed = brain->targetLane != 2;
        }
        EXPECT_EQ(changed, c.changes);
        GameObject::Destroy(&brain->gameObject());
        Frames(1, Dt);
    }
}

// The template names a road number, but no marker for it stands in the scene, so the car has to
// fall back to lane 2. It starts two lanes away in lane 0, and 450 frames, or 9 seconds, leave
// time to pick the template and cross both lanes.
TEST_F(AiNavBrainTest, TemplateStepWithoutAMarkerSteersToTheMiddleLane)
{
    auto go = GameObject::Create("Car");
    go->SetActive(false);
    go->transform().SetPosition({-3.15f, 0.0f, 0.0f});
    auto brain = go->AddComponent<AiNavBrain>();
    brain->m_buzziness = 1.0f;
    brain->roadCoverageConfigs = {RoadCoverageConfig{RoadCoverageConfigEnum::Against, {RoadCoverage::Template}}};
    // This local hides the fixture's spawner manager of the same name for the rest of the test.
    auto manager = go->AddComponent<AiNavTemplateManager>();
    auto pattern = std::make_shared<AiNavTemplate>();
    pattern->config = {{RoadNumberID::Road5, 1.0f}};
    manager->templates = {pattern};
    go->SetActive(true);
    Frames(450, Dt);
    EXPECT_EQ(brain->curRoadCoverage, RoadCoverage::Template);
    EXPECT_EQ(brain->templateManager, manager);
    EXPECT_EQ(manager->roadID, RoadNumberID::Road5);
    EXPECT_EQ(brain->currentLane, 2);
    EXPECT_FLOAT_EQ(X(brain), 0.0f);
}

// Lane 0 has nothing to its left, so the left grid stays as it was made, without a path or an
// owner. The side check must still answer, and says that the side is not clear.
TEST_F(AiNavBrainTest, ACarInLaneZeroNeverRefreshesItsLeftGrid)
{
    auto brain = Car(-3.15f, 0.0f);
    Frames(20, Dt);
    ASSERT_EQ(brain->currentLane, 0);
    EXPECT_EQ(brain->navGridLeft->GetPathStackDepth(), 0);
    EXPECT_EQ(brain->navGridLeft->GetSmartAI(), nullptr);
    EXPECT_FALSE(brain->clearToLeft(0, 6));
    EXPECT_GT(brain->navGridRight->GetPathStackDepth(), 0);
}

// The car is pushed sideways to 2 m from the player, on the side where it already is, but only
// while it is nearer than 2 m both along and across the road. At x = -0.5, z = 1 it goes to x =
// -2, while at z = 2 it stays. With equal x there is no side to choose, so it is not moved.
TEST_F(AiNavBrainTest, KeepsTwoMetresFromThePlayerCar)
{
    auto player = Player(0.0f, 0.0f);
    struct Case {
        float carX;
        float carZ;
        float expectedX;
    };
    for (const Case c : {Case{-0.5f, 1.0f, -2.0f}, Case{1.0f, -1.9f, 2.0f}, Case{0.0f, 0.0f, 0.0f},
                         Case{-0.5f, 2.0f, -0.5f}, Case{2.5f, 0.0f, 2.5f}}) {
        auto brain = Car(c.carX, c.carZ);
        player->transform().SetPosition({0.0f, 0.0f, 0.0f});
        brain->UpdateStayOutOfPlayerSpaceLogic();
        EXPECT_FLOAT_EQ(X(brain), c.expectedX) << c.carX << "," << c.carZ;
        // Current and target steering move along with the car. If they kept the old values, the
        // next easing would pull the car back into the player.
        EXPECT_FLOAT_EQ(brain->steeringCurrent, c.expectedX);
        EXPECT_FLOAT_EQ(brain->steeringTarget, c.expectedX);
        GameObject::Destroy(&brain->gameObject());
    }
    // Pushed out of its lane: once the target is reached, the car's lane becomes its target.
    auto brain = Car(-0.5f, 0.0f);
    brain->targetLane = 2;
    brain->UpdateStayOutOfPlayerSpaceLogic();
    EXPECT_FLOAT_EQ(X(brain), -2.0f);
    brain->currentLane = RoadHelper::calculateLane(X(brain));
    brain->UpdateSteeringDeltas();
    EXPECT_EQ(brain->targetLane, 1);
}

// A push request stays set until the car arrives in the lane next to its own, here from lane 2 to
// lane 1. A forced lane can be further away: from 1 to 4 the car crosses three lanes, hence the
// 600 frames.
TEST_F(AiNavBrainTest, PushRequestsAndForcedLane)
{
    auto brain = Car(0.0f, 0.0f);
    Frames(1, Dt);
    brain->BumpPlayerToLeft();
    EXPECT_TRUE(brain->bumpPlayerLeft);
    EXPECT_EQ(brain->bumpPlayerTargetLane, 1);
    Frames(1, Dt);
    EXPECT_EQ(brain->targetLane, 1);
    Frames(200, Dt);
    EXPECT_FALSE(brain->bumpPlayerLeft) << "cleared on arrival";
    EXPECT_EQ(brain->currentLane, 1);
    brain->forceToLane = 4;
    Frames(600, Dt);
    EXPECT_EQ(brain->currentLane, 4);
    EXPECT_FLOAT_EQ(X(brain), 3.15f);
}

// Separates three cases: a set with entries picks one of them, an empty set falls back to Random,
// and a missing set changes the current set's name but leaves the coverage as it was. Each choice
// must also reach the grids, since their search depends on it.
TEST_F(AiNavBrainTest, CoverageSetsAndTheNarrowBand)
{
    auto go = GameObject::Create("Car");
    go->SetActive(false);
    auto brain = go->AddComponent<AiNavBrain>();
    brain->center3LanesOnly = true;
    brain->roadCoverageConfigs = {RoadCoverageConfig{RoadCoverageConfigEnum::Against, {RoadCoverage::FavorLeft}},
                                  RoadCoverageConfig{RoadCoverageConfigEnum::SpecialAttack, {}}};
    EXPECT_EQ(RoadCoverageConfig{}.coverageConfigs, std::vector<RoadCoverage>{RoadCoverage::Fixable});
    go->SetActive(true);
    EXPECT_EQ(brain->curRoadCoverage, RoadCoverage::FavorLeft);
    EXPECT_EQ(brain->navGrid->AiRoadCoverage(), RoadCoverage::FavorLeft);
    EXPECT_EQ(brain->leftmostLane, 1);
    EXPECT_EQ(brain->rightmostLane, 3);
    brain->UpdateRoadCoverageFavoring(RoadCoverageConfigEnum::SpecialAttack);
    EXPECT_EQ(brain->curRoadCoverage, RoadCoverage::Random) << "an empty set";
    EXPECT_EQ(brain->navGridRight->AiRoadCoverage(), RoadCoverage::Random);
    // Removes the SpecialAttack set, so the same request now finds nothing to choose from.
    brain->roadCoverageConfigs.pop_back();
    brain->UpdateRoadCoverageFavoring(RoadCoverageConfigEnum::SpecialAttack);
    EXPECT_EQ(brain->curRoadCoverageConfigEnum, RoadCoverageConfigEnum::SpecialAttack);
    EXPECT_EQ(brain->curRoadCoverage, RoadCoverage::Random) << "no set: unchanged";
}

// Compares the cost of re-enabling a car with that of a plain object, then demands no allocation
// at all for refreshing and steering. The grids must survive being disabled and be reset in place,
// which the pointer taken before the pool trips proves.
TEST_F(AiNavBrainTest, AReusedCarsBrainAllocatesNothing)
{
    Item(0.0f, 60.0f * Feet);
    Item(1.575f, 120.0f * Feet, "Enemy", AvoidItemType::Enemy);
    Player(0.0f, -50.0f); // behind the grids
    auto brain = Car(0.0f, 0.0f, RoadCoverage::Random, 0.5f);
    Frames(30, Dt);
    auto* grid = brain->navGrid.get();
    // One round trip through the pool as warm-up.
    brain->gameObject().SetActive(false);
    brain->gameObject().SetActive(true);
    Frames(1, Dt);
    brain->gameObject().SetActive(false);
    brain->transform().SetPosition({1.575f, 0.0f, 0.0f});
    // What the engine itself spends on re-activating an object with one behaviour.
    auto plain = GameObject::Create("Plain");
    plain->AddComponent<NavAIAvoidItem>()->SetEnabled(false);
    plain->AddComponent<AiNavTemplateManager>();
    Frames(1, Dt);
    plain->SetActive(false);
    int64_t engineCost = 0, onEnable = 0;
    {
        // The count is read into a variable before any check runs, so that allocations made by the
        // test framework do not enter it. The block ends this counter before the next one starts.
        TestSupport::AllocationCount count;
        plain->SetActive(true);
        engineCost = count.Made();
    }
    {
        TestSupport::AllocationCount count;
        brain->gameObject().SetActive(true);
        onEnable = count.Made();
    }
    EXPECT_LE(onEnable, engineCost) << "re-enabling makes no grids";
    EXPECT_EQ(brain->navGrid->GetPathStackDepth(), 0) << "reset like a new grid";
    TestSupport::AllocationCount count;
    // The three steps are called directly instead of through frames, so allocations of the engine
    // loop are not charged to the brain.
    for (int i = 0; i < 30; ++i) {
        brain->RefreshGrids();
        brain->UpdateSteeringDeltas();
        brain->UpdateStayOutOfPlayerSpaceLogic();
    }
    EXPECT_EQ(count.Made(), 0) << "refreshing and steering";
    EXPECT_EQ(brain->navGrid.get(), grid);
    // The car was moved to x = 1.575 while inactive, so lane 3 shows that the brain took up its
    // new place.
    EXPECT_EQ(brain->currentLane, 3);
}

// A pooled car is enabled first and placed after: the brain steers from where it was placed, not
// from where it stood when enabled.
TEST_F(AiNavBrainTest, ACarPlacedAfterItWasEnabledKeepsItsPlace)
{
    Player(0.0f, -50.0f);
    auto brain = Car(0.0f, 0.0f);
    Frames(2, Dt);
    brain->gameObject().SetActive(false);
    brain->gameObject().SetActive(true);
    brain->transform().SetPosition({3.15f, 0.0f, 10.0f});
    // Had the brain kept the steering values from x = 0, it would have drawn the car back toward
    // lane 2 in these frames.
    Frames(3, Dt);
    EXPECT_NEAR(X(brain), 3.15f, 1e-4f);
    EXPECT_EQ(brain->currentLane, 4);
    EXPECT_EQ(brain->targetLane, 4);
}
