// The road element spawner: points consumed once each (spawned, dropped or skipped), one spawn
// per frame, tracked road objects handed back by distance, effects lent to road decorations, and
// the triggered elements it fires.
#include "LevelFixture.h"

#include "core/pools/ObjectPool.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "level/flow/LevelController.h"
#include "level/player/PlayerController.h"
#include "level/render/AmbientManager.h"
#include "level/render/GfxController.h"
#include "level/road/AutoRecycleObjectByDistance.h"
#include "level/road/GameElementController.h"
#include "level/road/GameElementPoint.h"
#include "level/road/GeneralTrigger.h"
#include "level/road/Obstacle.h"

#include <gtest/gtest.h>

namespace {

using Engine::GameObject;
using Engine::Ref;
using Engine::Vector3;
using PointType = GameElementPoint::PointType;

class Spawned : public Engine::Cloneable<Spawned, Engine::MonoBehaviour> {};

class GameElementControllerTest : public LevelFixture {
protected:
    Ref<GameElementController> spawner;
    Ref<PlayerController> player;
    Ref<GameObject> prefab;

    void SetUp() override
    {
        LevelFixture::SetUp();
        GameObject::Create("Level")->AddComponent<LevelController>();
        player = GameObject::Create("Player")->AddComponent<PlayerController>();
        auto go = GameObject::Create("Spawner");
        go->SetActive(false);
        spawner = go->AddComponent<GameElementController>();
        spawner->pool = go->AddComponent<ObjectPool>();
        go->SetActive(true);
        prefab = GameObject::CreatePrefab("Thing");
        prefab->AddComponent<Spawned>();
    }
    void TearDown() override
    {
        GfxController::Road() = {};
        LevelFixture::TearDown();
    }

    Ref<GameElementPoint> Point(PointType type, float distanceToStart, bool active = true)
    {
        auto go = GameObject::Create("Point");
        go->transform().SetPosition(Vector3(0, 0, distanceToStart));
        auto p = go->AddComponent<GameElementPoint>();
        p->pointType = type;
        p->template_ = prefab;
        p->distanceToStart = distanceToStart;
        go->SetActive(active);
        return p;
    }

    static size_t SpawnedCount() { return Engine::Object::FindObjectsOfType<Spawned>().size(); }
    size_t Queued() const
    {
        return spawner->nomalElementQueue.size() + spawner->enemySpawnQueue.size() +
               spawner->triggeredSpawnQueue.size();
    }
};

TEST_F(GameElementControllerTest, EachPointIsConsumedOnceAsItsKindAndDistanceSay)
{
    struct Case {
        const char* what;
        PointType type;
        float distance;
        bool active = true;
        bool overrideSpawn = false;
        float spawnDistance = 0.0f;
        bool disableSpawn = false;
        bool spawned;
        bool consumed;
    };
    const std::vector<Case> cases = {
        {"normal within visibleDistance", PointType::NormalElement, 99.0f, true, false, 0, false, true, true},
        {"normal at visibleDistance waits", PointType::NormalElement, 100.0f, true, false, 0, false, false, false},
        {"a passed normal point still spawns", PointType::NormalElement, -5.0f, true, false, 0, false, true, true},
        {"an inactive point is consumed", PointType::NormalElement, 10.0f, false, false, 0, false, false, true},
        {"disableSpawn consumes without spawning", PointType::NormalElement, 10.0f, true, false, 0, true, false, true},
        {"enemy within enemyVisibleDistance", PointType::EnemyElement, 74.0f, true, false, 0, false, true, true},
        {"enemy beyond enemyVisibleDistance waits", PointType::EnemyElement, 80.0f, true, false, 0, false, false,
         false},
        {"enemy under abandonEnemyDistance is dropped", PointType::EnemyElement, 9.0f, true, false, 0, false, false,
         true},
        {"a passed enemy is dropped", PointType::EnemyElement, -20.0f, true, false, 0, false, false, true},
        {"overrideSpawnDistance larger", PointType::EnemyElement, 90.0f, true, true, 95.0f, false, true, true},
        {"overrideSpawnDistance smaller waits", PointType::EnemyElement, 50.0f, true, true, 40.0f, false, false, false},
        {"triggered within visibleDistance", PointType::TriggeredElement, 50.0f, true, false, 0, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        spawner->disableSpawn = c.disableSpawn;
        auto p = Point(c.type, c.distance, c.active);
        p->overrideSpawnDistance = c.overrideSpawn;
        p->spawnDistance = c.spawnDistance;
        spawner->AddGameElementPoint({p, Ref<GameElementPoint>()});
        Frames(3); // one turn of Enemy, GPE, TriggerGPE
        EXPECT_EQ(SpawnedCount(), c.spawned ? 1u : 0u);
        EXPECT_EQ(Queued(), c.consumed ? 0u : 1u);
        Frames(3);
        EXPECT_EQ(SpawnedCount(), c.spawned ? 1u : 0u) << "a point is consumed once";
    }
}

TEST_F(GameElementControllerTest, OneSpawnPerFrameAndQueuesServedInTurn)
{
    for (int i = 0; i < 3; ++i) spawner->AddGameElementPoint({Point(PointType::NormalElement, 10.0f + i)});
    for (int i = 0; i < 3; ++i) spawner->AddGameElementPoint({Point(PointType::EnemyElement, 20.0f + i)});
    std::vector<size_t> counts;
    for (int f = 0; f < 9; ++f) {
        Frames(1);
        counts.push_back(SpawnedCount());
    }
    // Enemy, GPE, TriggerGPE (empty) in turn: one more object on two frames of every three.
    EXPECT_EQ(counts, (std::vector<size_t>{1, 2, 2, 3, 4, 4, 5, 6, 6}));
}

TEST_F(GameElementControllerTest, TrackedObjectsFarFromTheCarAreHandedBack)
{
    struct Case {
        Vector3 at;
        bool returned;
    };
    const std::vector<Case> cases = {{{0, 0, -40.5f}, true},  {{0, 0, -39.5f}, false}, {{0, 0, 300.5f}, true},
                                     {{0, 0, 299.5f}, false}, {{5.5f, 0, 0}, true},    {{-5.5f, 0, 0}, true},
                                     {{4.9f, 0, 0}, false}};
    std::vector<Ref<GameObject>> objects;
    for (const auto& c : cases) {
        auto o = spawner->CreatFromPool(prefab);
        o->transform().SetPosition(c.at);
        objects.push_back(o);
    }
    Frames(2);
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(!objects[i]->activeInHierarchy(), cases[i].returned) << i;
    EXPECT_EQ(spawner->roadObjectList.size(), 3u);
    // Returned elsewhere (inactive): only forgotten.
    objects[1]->SetActive(false);
    Frames(2);
    EXPECT_EQ(spawner->roadObjectList.size(), 2u);
}

TEST_F(GameElementControllerTest, AtMost21TrackedObjectsAreExaminedPerFrame)
{
    for (int i = 0; i < 30; ++i) spawner->CreatFromPool(prefab)->transform().SetPosition(Vector3(0, 0, -100));
    // The pass starts at index 0, then continues from the end of the list, 21 entries a frame.
    Frames(1);
    EXPECT_EQ(spawner->roadObjectList.size(), 29u);
    Frames(1);
    EXPECT_EQ(spawner->roadObjectList.size(), 8u);
    Frames(1);
    EXPECT_EQ(spawner->roadObjectList.size(), 0u);
}

TEST_F(GameElementControllerTest, ADecorationIsLentAnEffectAndHandsItBack)
{
    float carZ = 0.0f;
    GfxController::Road().playerCarZ = [&carZ] { return std::optional<float>(carZ); };
    auto fxPrefab = GameObject::CreatePrefab("Spark");
    fxPrefab->AddComponent<Engine::ParticleSystem>();
    auto deco = Make<GfxController>("Decoration", [&](GfxController& g) {
        g.transform().SetPosition(Vector3(0, 0, 30));
        g.useParticlePool = true;
        g.template_ = fxPrefab;
        g.fxParent = Ref<Engine::Transform>(&g.transform());
    });
    Frames(6); // the decoration's check (1 s), then the spawner's effect step
    ASSERT_TRUE(deco->fxInstance);
    EXPECT_TRUE(deco->fxInstance->activeInHierarchy());
    EXPECT_EQ(deco->fxInstance->transform().parent(), &deco->transform());
    auto lent = deco->fxInstance;
    carZ = 30.0f + 51.0f;
    player->transform().SetPosition(Vector3(0, 0, carZ));
    Frames(4);
    // Handed back once the car is past it (by the spawner's effect recycling or the decoration).
    EXPECT_FALSE(lent->activeInHierarchy());
    EXPECT_NE(lent->transform().parent(), &deco->transform());
}

TEST_F(GameElementControllerTest, GeneralTriggerFiresOnceAndReArms)
{
    auto ambient = GameObject::Create("Ambient")->AddComponent<AmbientManager>();
    ambient->settings = {"Night"};
    auto triggerPrefab = GameObject::CreatePrefab("SkyZone");
    auto gt = triggerPrefab->AddComponent<GeneralTrigger>();
    gt->triggerType = GeneralTrigger::TriggerType::ChangeSkyBox;
    gt->skyBoxName = "Night";
    auto p = Point(PointType::TriggeredElement, 50.0f);
    p->template_ = triggerPrefab;
    p->triggerDistance = 10.0f;
    spawner->AddGameElementPoint({p});
    Frames(3);
    ASSERT_EQ(spawner->triggerItemList.size(), 1u);
    EXPECT_EQ(ambient->currentSetting, "");
    player->calculatedDistance = 41.0f; // 9 ahead
    Frames(3);
    EXPECT_EQ(ambient->currentSetting, "Night");
    EXPECT_TRUE(spawner->triggerItemList.empty());
    auto spawned = Engine::Object::FindObjectOfType<GeneralTrigger>();
    ASSERT_TRUE(spawned);
    EXPECT_TRUE(spawned->triggered);
    ambient->currentSetting.clear();
    Frames(6);
    EXPECT_EQ(ambient->currentSetting, "") << "fires once";
    spawned->ActiveInstance();
    EXPECT_FALSE(spawned->triggered);
    spawned->OnTriggered();
    EXPECT_EQ(ambient->currentSetting, "Night");
}

TEST_F(GameElementControllerTest, ObstacleKillAndAutoRecycle)
{
    auto o = spawner->CreatFromPool(prefab);
    auto obstacle = o->AddComponent<Obstacle>();
    obstacle->ignoreKillEvent = true;
    obstacle->Kill();
    EXPECT_TRUE(o->activeInHierarchy());
    obstacle->ignoreKillEvent = false;
    obstacle->Kill();
    EXPECT_FALSE(o->activeInHierarchy());
    EXPECT_TRUE(spawner->roadObjectList.empty());

    auto near = spawner->GetFreeObject(prefab);
    near->transform().SetPosition(Vector3(0, 0, 0));
    near->AddComponent<AutoRecycleObjectByDistance>();
    Frames(2);
    EXPECT_TRUE(near->activeInHierarchy()) << "the car is not 20 past it";
    player->transform().SetPosition(Vector3(0, 0, 20.5f));
    Frames(2);
    EXPECT_FALSE(near->activeInHierarchy());
}

} // namespace
