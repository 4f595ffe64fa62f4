// The road's chunks: the initial stretch, appends and recycling on entries, re-based marker
// distances, and the style scheduling over pools, change distances, the additive switch, the boss
// process and endless zones.
#include "RoadTestSupport.h"

#include "core/pools/ObjectPool.h"
#include "core/pools/ParticlePool.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "gamedata/tables/LevelDataContainer.h"
#include "level/flow/LevelController.h"
#include "level/hud/GameMenuViewModel.h"
#include "level/player/PlayerController.h"
#include "level/road/ChunkManager.h"
#include "level/road/ChunkMetaData.h"
#include "level/road/GameElementController.h"
#include "level/road/GameElementPoint.h"
#include "level/road/LevelConfig.h"

#include <map>
#include <memory>
#include <set>

namespace {

using namespace RoadTest;
using Corvane::Zandrel::ChunkModelGroupData;
using Corvane::Zandrel::ChunkPoolData;
using Corvane::Zandrel::EndlessPlayData;
using Corvane::Zandrel::LevelChunkData;
using Corvane::Zandrel::StartLevelType;

// Shared by the level and its chunk data. The table lookup compares the two ids, so a test can
// make the data disappear by changing one of them.
constexpr int32_t kLevel = 7;

// Styles and change distances are matched by index: a style is left once the road built in it
// exceeds its distance, and a distance of 0 keeps it for good. The default group needs no setup,
// because the model table answers any group id.
struct PoolSpec {
    std::string id;
    std::vector<std::string> styles;
    std::vector<float> change;
    std::vector<std::string> groups{"G"};
};

// The members are public because the case tables call them through a ChunkManagerTest reference
// from inside a derived test class, where protected access would not compile.
class ChunkManagerTest : public RoadFixture {
public:
    std::map<std::string, std::shared_ptr<ChunkPoolData>> pools;
    std::shared_ptr<LevelChunkData> levelData = std::make_shared<LevelChunkData>();
    std::shared_ptr<EndlessPlayData> endless = std::make_shared<EndlessPlayData>();
    std::shared_ptr<LevelConfig> config = std::make_shared<LevelConfig>();
    std::shared_ptr<LevelConfig> models = std::make_shared<LevelConfig>();
    Ref<LevelController> level;
    Ref<PlayerController> player;
    Ref<ChunkManager> manager;
    Ref<ObjectPool> pool;
    // Numbers the templates so that several of one style get distinct names, such as A#0 and A#1,
    // by which their clones can be told apart.
    int templateCount = 0;

    void SetUp() override
    {
        RoadFixture::SetUp();
        // A fixed seed makes the random choice among templates repeat from run to run.
        Engine::Random::InitState(1234);
        auto levelGo = GameObject::Create("Level");
        level = levelGo->AddComponent<LevelController>();
        level->runTestMode = true;
        level->levelType = StartLevelType::Normal;
        level->levelID = kLevel;
        player = GameObject::Create("Player")->AddComponent<PlayerController>();
        levelData->LevelID = kLevel;
        // Far beyond any road built here, so the additive switch stays out of play unless a test
        // lowers it.
        levelData->AddtiveDistance = 1e9f;
        // One model style for every pool.
        auto model = GameObject::Create("Model");
        model->SetActive(false);
        model->AddComponent<ChunkModel>();
        // The style "M" has to match the one named by the model group in Tables, or no chunk would
        // find a model.
        models->LoadFileName("Models", model, "M", false);
    }

    // Adding an id again replaces the earlier pool. The scheduling table depends on this, since
    // its rows reuse the ids N, X and Boss within one fixture object.
    void AddPool(const PoolSpec& spec)
    {
        auto p = std::make_shared<ChunkPoolData>();
        p->ItemID = spec.id;
        p->ElementStyles = spec.styles;
        p->ChangeDistance = spec.change;
        p->ModelGroups = spec.groups;
        pools[spec.id] = p;
    }

    // An inactive chunk template of the style, `length` long, with one element point half way.
    Ref<Chunk> AddTemplate(const std::string& style, float length)
    {
        const std::string name = style + "#" + std::to_string(templateCount++);
        auto c = MakeChunk(name, 0.0f, length);
        // The nodes and the element point are attached before InitChunk, so that initialisation
        // finds the chunk complete. The template is switched off afterwards and serves as a source
        // for copies, not as a piece of road.
        Prepare(c, length);
        auto point = GameObject::Create(name + ".Point");
        point->transform().SetParent(&c.chunk->transform(), false);
        point->transform().SetLocalPosition(Vector3(0, 0, length / 2));
        // The distance repeats the local z of the point: a 30 m chunk has its point at 15 in both.
        // The marker check in the first road test compares the two measures.
        point->AddComponent<GameElementPoint>()->totalDistance = length / 2;
        c.chunk->InitChunk();
        c.chunk->gameObject().SetActive(false);
        config->LoadFileName("Chunks", Ref<GameObject>(&c.chunk->gameObject()), style, true);
        return c.chunk;
    }

    static void Prepare(const TestChunk& c, float length)
    {
        auto& root = c.chunk->transform();
        auto node = [&](const char* n, float z) {
            // Nodes are placed in the chunk's local space, so they move along when the chunk is
            // laid down further up the road.
            auto go = GameObject::Create(n);
            go->transform().SetParent(&root, false);
            go->transform().SetLocalPosition(Vector3(0, 0, z));
            return Ref<Engine::Transform>(&go->transform());
        };
        c.chunk->startNode = node("start", 0.0f);
        c.chunk->endNode = node("end", length);
        // The trigger sits on the start node, so a chunk counts as reached at its very beginning.
        c.chunk->trigger = node("trigger", 0.0f);
        c.chunk->chunkModelNode = node("model", 0.0f);
        // Called last, once both ends are in place, because the length comes from them.
        c.chunk->CalculateDistance();
    }

    // The lookups read the fixture when they are called, not when they are made, so a test may
    // still change its data after Build. They capture this, and the manager must not use them
    // after the fixture is gone.
    ChunkManager::Tables Tables()
    {
        ChunkManager::Tables t;
        t.levelChunk = [this](int32_t id) {
            // An id other than the data's own gives null, which is how the case without level data
            // is produced.
            return id == levelData->LevelID ? std::shared_ptr<const LevelChunkData>(levelData) : nullptr;
        };
        t.chunkPool = [this](const std::string& id) {
            auto it = pools.find(id);
            return it == pools.end() ? nullptr : std::shared_ptr<const ChunkPoolData>(it->second);
        };
        // Any id gets a group with one style of weight 1, so the choice of model has a single
        // outcome. The weight list is built after the weights are filled in, as it is derived from
        // them.
        t.modelGroup = [](const std::string& id) {
            auto g = std::make_shared<ChunkModelGroupData>();
            g->ItemID = id;
            g->ModelStyles = {"M"};
            g->StyleRandomWeight = {1.0f};
            g->BuildValidWeightList();
            return std::shared_ptr<const ChunkModelGroupData>(g);
        };
        t.endless = [this] { return std::shared_ptr<const EndlessPlayData>(endless); };
        return t;
    }

    // The manager with an initial chunk of `initialLength` at z 0; the road is built at the next frame.
    void Build(float maxDistance = 120.0f, float initialLength = 20.0f, bool withPool = true)
    {
        auto initial = MakeChunk("Initial", 0.0f, initialLength);
        Prepare(initial, initialLength);
        initial.chunk->InitChunk();
        auto go = GameObject::Create("Road");
        // The manager is wired while its object is inactive, so that its start already sees the
        // tables, configs and nodes. Activating it and running one frame then lays the initial
        // road.
        go->SetActive(false);
        // Without a pool the member stays empty in a fresh fixture, and usePool tells the manager
        // to do without one.
        if (withPool) pool = go->AddComponent<ObjectPool>();
        manager = go->AddComponent<ChunkManager>();
        manager->usePool = withPool;
        manager->pool = pool;
        manager->tables = Tables();
        manager->levelConfig = config;
        manager->levelModelConfig = models;
        // The road grows from the end of this chunk, so the first placed chunk starts at
        // initialLength.
        manager->lastChunk = initial.chunk;
        manager->maxDistance = maxDistance;
        auto node = [](const char* n) { return Ref<Engine::Transform>(&GameObject::Create(n)->transform()); };
        manager->freeNode = node("Free");
        manager->generatedNode = node("Generated");
        manager->sceneStartNode = node("Anchor");
        go->SetActive(true);
        Frames(1);
    }

    // The player car enters the next chunk ahead.
    void Enter()
    {
        // A failed ASSERT leaves this helper but not the test that called it. It is here so that
        // front is not called on an empty queue, which would be undefined.
        ASSERT_FALSE(manager->currentChunkQueue.empty());
        // The front of the queue is the nearest chunk ahead. The entry is reported directly,
        // without moving the player or touching a trigger.
        manager->currentChunkQueue.front()->OnPlayerEnter();
    }

    std::vector<std::string> QueuedStyles() const
    {
        std::vector<std::string> out;
        for (const auto& c : manager->currentChunkQueue) out.push_back(c->style);
        return out;
    }
};

// ---- the road ----

TEST_F(ChunkManagerTest, InitialRoadCoversMaxDistanceAndEntriesKeepTwoAheadAndBoundedBehind)
{
    // A single style with distance 0 never changes, which keeps scheduling out of the tests that
    // look at placement.
    AddPool({"P", {"A"}, {0.0f}});
    levelData->NomalChunkPools = {"P"};
    for (int i = 0; i < 3; ++i) AddTemplate("A", 30.0f);
    Build(120.0f, 20.0f);
    // 100 m beyond the 20 m initial chunk: four 30 m chunks.
    ASSERT_EQ(manager->currentChunkQueue.size(), 4u);
    // The expected starts are 20, 50, 80 and 110: the first lies at the end of the initial chunk
    // and each next one 30 further.
    float z = 20.0f;
    for (const auto& c : manager->currentChunkQueue) {
        EXPECT_NEAR(c->transform().position().z, z, 1e-3f);
        EXPECT_TRUE(c->markInUse);
        z += 30.0f;
    }
    // Collects the log during the entries, so that the messages can be printed if the road ahead
    // ever falls below two chunks.
    Engine::LogCapture log;
    for (int i = 0; i < 20; ++i) {
        Enter();
        if (manager->currentChunkQueue.size() < 2)
            for (auto& m : log.Messages()) ADD_FAILURE() << m;
        Frames(1);
        EXPECT_GE(manager->currentChunkQueue.size(), 2u);
        EXPECT_LE(manager->pendingQueue.size(), 3u);
        // Every marker ahead is its road distance ahead of the re-based car.
        for (const auto& c : manager->currentChunkQueue)
            for (const auto& p : c->elementsPoints) {
                // Measured from the chunk the car is in. A point in the next 30 m chunk is 30 + 15
                // = 45 ahead, and its stored distance minus the player's must come to the same
                // number, even after the distances have been re-based.
                const float zAhead = p->transform().position().z - manager->currentChunk->transform().position().z;
                EXPECT_NEAR(p->distanceToStart - player->calculatedDistance, zAhead, 1e-3f);
            }
    }
    // Instances stay bounded: three templates, each pooled to at most queue + pending copies.
    size_t live = Engine::Object::FindObjectsOfType<Chunk>().size();
    // The 1 stands for the chunk the car is in, next to those queued ahead and those waiting
    // behind. A leak in recycling would push the count past this sum over the 20 entries.
    EXPECT_LE(live, 1u + manager->currentChunkQueue.size() + manager->pendingQueue.size());
}

TEST_F(ChunkManagerTest, ACarThatJumpsPastTriggersEntersTheFarthestChunkItPassed)
{
    AddPool({"P", {"A"}, {0.0f}});
    levelData->NomalChunkPools = {"P"};
    for (int i = 0; i < 3; ++i) AddTemplate("A", 30.0f);
    Build(120.0f, 20.0f);
    ASSERT_EQ(manager->currentChunkQueue.size(), 4u);
    // The second queued chunk covers z 50 to 80, and the jump to 60 lands inside it. The reference
    // is taken beforehand because the entry removes the chunk from the queue.
    const Ref<Chunk> second = manager->currentChunkQueue[1];
    // Past the triggers of the first two chunks (at 20 and 50) in one move, no trigger contact.
    player->transform().SetPosition(Vector3(0, 0, 60.0f));
    Frames(1);
    EXPECT_EQ(manager->currentChunk, second);
    EXPECT_GE(manager->currentChunkQueue.size(), 2u);
    // The road keeps growing ahead of a car that never touches a trigger.
    for (int i = 0; i < 10; ++i) {
        // Read before the move, so that the comparison shows growth caused by this one step.
        // Standing 1 past the front trigger passes a single chunk each time.
        const float end = manager->currentChunkQueue.back()->endNode->position().z;
        player->transform().SetPosition(
            Vector3(0, 0, manager->currentChunkQueue.front()->trigger->position().z + 1.0f));
        Frames(1);
        EXPECT_GT(manager->currentChunkQueue.back()->endNode->position().z, end) << i;
        EXPECT_GE(manager->currentChunkQueue.size(), 2u);
    }
}

TEST_F(ChunkManagerTest, CentreLanesAreJoinedSoAMoverCrossesEveryJoin)
{
    AddPool({"P", {"A"}, {0.0f}});
    levelData->NomalChunkPools = {"P"};
    AddTemplate("A", 30.0f);
    AddTemplate("A", 30.0f);
    Build(120.0f, 20.0f);
    Frames(1); // joins on the first frame with initialised splines
    // At 40 per second and 0.05 per frame the mover covers 2 units a frame, so 40 frames make
    // about 80. Getting past 70 takes it over the joins at 20 and 50; a missing join would stop it
    // short.
    auto mover = MakeMover("Car", 40.0f);
    mover->Init(manager->currentChunk->centerLane->spline(), Vector3(0, 0, 0.1f));
    float lastZ = mover->WorldPosition().z;
    for (int i = 0; i < 40; ++i) {
        Frames(1, 0.05f);
        const float zNow = mover->WorldPosition().z;
        // Moving backwards would show that a join led the mover to the wrong end of a lane.
        EXPECT_GE(zNow, lastZ - 1e-3f);
        lastZ = zNow;
        // The mover is not the player, so the test reports the entry itself as soon as the mover
        // reaches the start of the next chunk.
        if (!manager->currentChunkQueue.empty() && zNow >= manager->currentChunkQueue.front()->transform().position().z)
            Enter();
    }
    EXPECT_GT(lastZ, 70.0f);
}

TEST_F(ChunkManagerTest, EachTemplateOnceBeforeRepeats)
{
    AddPool({"P", {"A"}, {0.0f}});
    levelData->NomalChunkPools = {"P"};
    std::set<std::string> names;
    for (int i = 0; i < 4; ++i) names.insert(AddTemplate("A", 10.0f)->gameObject().name());
    // The road must reach 59, which is 39 beyond the initial chunk: three chunks of 10 fall short
    // and the fourth covers it. Taking 1 off keeps a fifth from being needed.
    Build(20.0f + 4 * 10.0f - 1.0f, 20.0f, false);
    std::vector<std::string> order;
    for (const auto& c : manager->currentChunkQueue) order.push_back(c->gameObject().name());
    ASSERT_EQ(order.size(), 4u);
    std::set<std::string> seen;
    // Cuts the suffix that copying adds, so that A#2(Clone) becomes A#2. Four chunks with four
    // different names mean that each template was used exactly once.
    for (auto n : order) seen.insert(n.substr(0, n.find("(Clone)")));
    EXPECT_EQ(seen, names);
}

TEST_F(ChunkManagerTest, NoStyleToTakeLogsOnceAndPlacesNothing)
{
    struct Case {
        const char* what;
        std::function<void(ChunkManagerTest&)> setup;
    };
    const std::vector<Case> cases = {
        {"empty ElementStyles",
         [](ChunkManagerTest& t) {
             t.AddPool({"P", {}, {}});
             t.levelData->NomalChunkPools = {"P"};
         }},
        {"no LevelChunkData", [](ChunkManagerTest& t) { t.levelData->LevelID = kLevel + 1; }},
        {"unknown pool id", [](ChunkManagerTest& t) { t.levelData->NomalChunkPools = {"Missing"}; }},
        {"master-only start type", [](ChunkManagerTest& t) { t.level->levelType = StartLevelType::OnlyMaster; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Rebuilds the scene between rows, since the test framework calls this pair just once
        // around the whole test. Members that SetUp does not assign keep their values from the row
        // before.
        TearDown();
        SetUp();
        c.setup(*this);
        Engine::LogCapture log;
        Build();
        // The extra frames give the manager further chances to fail, so a count of 1 shows that
        // the message is not repeated every frame.
        Frames(3);
        EXPECT_EQ(log.Count("The road has no style to take"), 1u);
        EXPECT_TRUE(manager->currentChunkQueue.empty());
        manager->currentChunk = {};
    }
}

TEST_F(ChunkManagerTest, WithoutStartTemplateAndMaxDistanceNotAboveInitialNothingGrows)
{
    AddPool({"P", {"A"}, {0.0f}});
    levelData->NomalChunkPools = {"P"};
    AddTemplate("A", 30.0f);
    // The wanted distance equals the length of the initial chunk. A style and a template are
    // available, so the empty queue is due to the distance alone.
    Build(20.0f, 20.0f);
    EXPECT_TRUE(manager->currentChunkQueue.empty());
}

TEST_F(ChunkManagerTest, DynamicGroupOfTheCurrentChunkIsLentToTheParticlePool)
{
    AddPool({"P", {"A"}, {0.0f}});
    levelData->NomalChunkPools = {"P"};
    AddTemplate("A", 30.0f);
    Build(120.0f, 20.0f);
    // Makes a placed chunk the current one, whose dynamic group the particle pool is then expected
    // to use.
    Enter();
    auto fxGo = GameObject::Create("Fx");
    auto fxPool = fxGo->AddComponent<ParticlePool>();
    fxPool->fxPool = fxGo->AddComponent<ObjectPool>();
    auto fx = GameObject::Create("Effect");
    fx->SetActive(false);
    auto made = fxPool->CreateFxDynamic(fx, Vector3(0, 0, 30), Engine::Quaternion::identity());
    ASSERT_TRUE(made);
    // Checked first because two null parents would compare equal below and let the test pass
    // without any group.
    ASSERT_NE(made->transform().parent(), nullptr);
    EXPECT_EQ(made->transform().parent(), manager->currentChunk->dynamicGroup.Get());
}

TEST_F(ChunkManagerTest, PlacedChunksHandTheirPointsToTheSpawnerAndPassedOnesNeedIt)
{
    AddPool({"P", {"A"}, {0.0f}});
    levelData->NomalChunkPools = {"P"};
    AddTemplate("A", 30.0f);
    {
        Engine::LogCapture log;
        Build(120.0f, 20.0f);
        Enter();
        Enter();
        // No spawner exists yet, so both entries report it missing, once for each chunk passed.
        EXPECT_EQ(log.Count("GameElementController null"), 2u) << "each passed chunk, without a spawner";
    }
    // Created after the initial road, so its queue holds none of those points. The next entry
    // appends one chunk with one point, which gives the single element expected below.
    auto spawner = GameObject::Create("Spawner")->AddComponent<GameElementController>();
    const size_t placed = manager->currentChunkQueue.size();
    Enter();
    // The entry takes one chunk from the front and appends one at the back, so the size stays the
    // same.
    EXPECT_EQ(manager->currentChunkQueue.size(), placed);
    ASSERT_EQ(spawner->nomalElementQueue.size(), 1u) << "the appended chunk's point";
    EXPECT_EQ(spawner->nomalElementQueue.front()->owner, manager->lastChunk);
}

// ---- style scheduling ----

struct ScheduleCase {
    const char* what;
    // Each row has to define X and Boss beside its normal pool, because the test points the
    // additive, boss and master settings at those ids.
    std::vector<PoolSpec> pools;
    std::vector<std::string> normal;
    float additiveDistance;
    float chunkLength;
    // Entries after which the level process changes (entry index, process).
    std::vector<std::pair<int, LevelController::LevelProcess>> processChanges;
    // The style of each appended chunk after the initial road.
    std::vector<std::string> expected;
};

TEST_F(ChunkManagerTest, StyleSchedulingTable)
{
    using LP = LevelController::LevelProcess;
    // In the last row the one distance of 30 serves all three styles: two chunks of B make 40,
    // which is above 30, so C follows, and after two of C the styles start again at A. In the boss
    // row the return to the normal pool starts at A with its distance counted afresh.
    const std::vector<ScheduleCase> cases = {
        {"a change only past ChangeDistance, 0 keeping the style",
         {{"N", {"A", "B"}, {60.0f, 0.0f}}, {"X", {"X"}, {0.0f}}, {"Boss", {"Z"}, {0.0f}}},
         {"N"},
         1e9f,
         20.0f,
         {},
         // initial road: 100 m = five A chunks (100 > 60: change pending); then B forever.
         {"B", "B", "B", "B", "B"}},
        {"exactly ChangeDistance keeps the style",
         {{"N", {"A", "B"}, {120.0f, 0.0f}}, {"X", {"X"}, {0.0f}}, {"Boss", {"Z"}, {0.0f}}},
         {"N"},
         1e9f,
         20.0f,
         {},
         // 100 m then +20 = 120: not above; the next +20 = 140 changes.
         {"A", "A", "B", "B"}},
        {"the additive switch once, from index 0",
         {{"N", {"A"}, {0.0f}}, {"X", {"X1", "X2"}, {40.0f, 0.0f}}, {"Boss", {"Z"}, {0.0f}}},
         {"N"},
         130.0f,
         20.0f,
         {},
         // generated 100, 120, 140 > 130: switch pending; X1 for 40 m+; then X2.
         {"A", "A", "X1", "X1", "X1", "X2", "X2"}},
        {"the Boss pool from index 0 and back to index 0",
         {{"N", {"A", "B"}, {30.0f, 0.0f}}, {"X", {"X"}, {0.0f}}, {"Boss", {"Z1", "Z2"}, {30.0f, 0.0f}}},
         {"N"},
         1e9f,
         20.0f,
         {{1, LP::Boss}, {9, LP::Nomal}},
         // appends start at entry 3: the boss pool from Z1; back to A from entry 9.
         {"Z1", "Z1", "Z2", "Z2", "Z2", "Z2", "A", "A", "B"}},
        {"indices past the arrays use the last entries",
         {{"N", {"A", "B", "C"}, {30.0f}}, {"X", {"X"}, {0.0f}}, {"Boss", {"Z"}, {0.0f}}},
         {"N"},
         1e9f,
         20.0f,
         {},
         {"B", "B", "C", "C", "A", "A"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        for (const auto& p : c.pools) {
            AddPool(p);
            // One template per style, so the style of a placed chunk follows from the schedule
            // alone and not from a random pick.
            for (const auto& s : p.styles) AddTemplate(s, c.chunkLength);
        }
        levelData->NomalChunkPools = c.normal;
        levelData->AddtiveChunkPool = "X";
        levelData->BossChunkPool = "Boss";
        levelData->MasterChunkPool = "Boss";
        levelData->AddtiveDistance = c.additiveDistance;
        Build(120.0f, 20.0f);
        const size_t initial = manager->currentChunkQueue.size();
        std::vector<std::string> appended;
        // Entries are counted from the first one, including those that append nothing, so the
        // indices of the process changes are not positions in the expected list. The loop ends
        // when enough chunks have been appended.
        for (int entry = 0; appended.size() < c.expected.size(); ++entry) {
            // Applied before the entry of the same index, so that this entry already runs under
            // the new process.
            for (const auto& [at, process] : c.processChanges)
                if (at == entry) level->SetLevelProcessState(process);
            const size_t before = manager->currentChunkQueue.size();
            Enter();
            // An entry removes one chunk from the front. If nothing is appended the size drops by
            // one and the test is false; with an append it is back at the old size and the test is
            // true. For 5 before, that is 4 + 1 against 5, or 5 + 1 against 5.
            if (manager->currentChunkQueue.size() + 1 > before)
                appended.push_back(manager->currentChunkQueue.back()->style);
        }
        // The initial road adds 100 m in chunks of 20. The expected lists start after these five.
        EXPECT_EQ(initial, 5u);
        EXPECT_EQ(appended, c.expected);
    }
}

TEST_F(ChunkManagerTest, EndlessZonesTakeTheirStyleAndTheLastPastTheList)
{
    level->levelType = StartLevelType::Endless;
    // In endless mode the zone index picks the style from this list, so no chunk pool is added
    // here.
    endless->ElementGroupData = {"E0", "E1"};
    endless->ModelGroupData = {"G"};
    AddTemplate("E0", 20.0f);
    AddTemplate("E1", 20.0f);
    auto menu = GameObject::Create("Menu")->AddComponent<GameMenuViewModel>();
    Build(120.0f, 20.0f);
    for (const auto& s : QueuedStyles()) EXPECT_EQ(s, "E0");
    // Zone 5 lies past the two entries and takes the last one, E1. Going back to 0 shows that the
    // zone is read anew and not just counted up.
    const std::vector<std::pair<int, std::string>> zones = {{1, "E1"}, {5, "E1"}, {0, "E0"}};
    for (const auto& [zone, style] : zones) {
        menu->CurEndlessZone = zone;
        // A process change in endless mode is dropped.
        level->SetLevelProcessState(LevelController::LevelProcess::Boss);
        // An entry may consume a chunk without appending one, so the test keeps entering until the
        // last chunk is a different one, which was then placed under the new zone.
        const Ref<Chunk> last = manager->lastChunk;
        while (manager->lastChunk == last) Enter();
        EXPECT_EQ(manager->lastChunk->style, style);
        EXPECT_EQ(manager->PendingEvent(), ChunkManager::ActionEvent::None);
        // Returns to the normal process, so that the next round's switch to Boss is a change
        // again.
        level->SetLevelProcessState(LevelController::LevelProcess::Nomal);
    }
}

} // namespace
