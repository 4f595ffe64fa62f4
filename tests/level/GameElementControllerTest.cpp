// The road element spawner: points consumed once each (spawned, dropped or skipped), one spawn
// per frame, tracked road objects handed back by distance, effects lent to road decorations, and
// the triggered elements it fires.
#include "LevelFixture.h"

#include "core/pools/ObjectPool.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "level/enemies/FeverEnemyGroup.h"
#include "level/flow/LevelController.h"
#include "level/player/PlayerController.h"
#include "level/render/AmbientManager.h"
#include "level/render/GfxController.h"
#include "level/road/AutoRecycleObjectByDistance.h"
#include "level/road/GameElementController.h"
#include "level/road/GameElementPoint.h"
#include "level/road/GeneralTrigger.h"
#include "level/road/Obstacle.h"
#include "tests/support/TestSupport.h"
#include "ui/audio/AudioName.h"
#include "ui/audio/GameAudioContent.h"
#include "ui/audio/GameAudioManager.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Engine::GameObject;
using Engine::Ref;
using Engine::Vector3;
using PointType = GameElementPoint::PointType;

// An empty marker. Tests count spawned objects by searching the scene for it, independently of the
// spawner's own lists.
class Spawned : public Engine::Cloneable<Spawned, Engine::MonoBehaviour> {};

// Sets up a level, a player at the origin and a spawner with its pool. Tests feed points to the
// spawner, run frames and look at the scene and at the queues.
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
        // The object stays off until the spawner has its pool, so it does not become active with
        // that reference still unset.
        go->SetActive(false);
        spawner = go->AddComponent<GameElementController>();
        spawner->pool = go->AddComponent<ObjectPool>();
        go->SetActive(true);
        // The default template for points. Being a prefab, it does not count as a spawned object
        // itself.
        prefab = GameObject::CreatePrefab("Thing");
        prefab->AddComponent<Spawned>();
    }

    // Makes a point without handing it to the spawner, so a test can still change its fields
    // before AddGameElementPoint.
    Ref<GameElementPoint> Point(PointType type, float distanceToStart, bool active = true)
    {
        auto go = GameObject::Create("Point");
        go->transform().SetPosition(Vector3(0, 0, distanceToStart));
        auto p = go->AddComponent<GameElementPoint>();
        p->pointType = type;
        p->template_ = prefab;
        // The player's travelled distance is zero unless a test changes it, so this value is also
        // the distance ahead of the car.
        p->distanceToStart = distanceToStart;
        go->SetActive(active);
        return p;
    }

    static size_t SpawnedCount() { return Engine::Object::FindObjectsOfType<Spawned>().size(); }
    // Adds up the three queues, so a waiting point is found whichever kind it is and zero means
    // that it was consumed.
    size_t Queued() const
    {
        return spawner->nomalElementQueue.size() + spawner->enemySpawnQueue.size() +
               spawner->triggeredSpawnQueue.size();
    }
};

TEST_F(GameElementControllerTest, EachPointIsConsumedOnceAsItsKindAndDistanceSay)
{
    // The two results are separate because a point can be consumed without spawning. They have no
    // default, so each row states them in full.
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
    // The pairs mark the limits: a normal point spawns at 99 but waits at 100; an enemy spawns at
    // 74, waits at 80 and is dropped at 9. An override replaces the enemy limit both ways: 95 lets
    // one at 90 through, 40 holds back one at 50.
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
        // Each case gets a fresh scene. GoogleTest has already called SetUp once and will call
        // TearDown at the end, so tearing down first keeps the calls paired.
        TearDown();
        SetUp();
        spawner->disableSpawn = c.disableSpawn;
        auto p = Point(c.type, c.distance, c.active);
        p->overrideSpawnDistance = c.overrideSpawn;
        p->spawnDistance = c.spawnDistance;
        // The empty reference must be ignored: a waiting case expects exactly one entry in the
        // queues.
        spawner->AddGameElementPoint({p, Ref<GameElementPoint>()});
        Frames(3); // one turn of Enemy, GPE, TriggerGPE
        EXPECT_EQ(SpawnedCount(), c.spawned ? 1u : 0u);
        EXPECT_EQ(Queued(), c.consumed ? 0u : 1u);
        // Another full turn of the queues would bring a second object if the point had been left
        // behind.
        Frames(3);
        EXPECT_EQ(SpawnedCount(), c.spawned ? 1u : 0u) << "a point is consumed once";
    }
}

// Runs three enemy points through the same steps. They differ in their component and replacement
// template, which decide what is spawned, if anything.
TEST_F(GameElementControllerTest, EnemyPointKindsSpawnTheirTemplates)
{
    auto level = LevelController::Instance();
    // The parent expected for spawned enemies, checked at the end of each case.
    level->dynamicGroup = Ref<Engine::Transform>(&GameObject::Create("Enemies")->transform());
    auto other = GameObject::CreatePrefab("Other");
    other->AddComponent<Spawned>();
    struct Case {
        const char* what;
        // Adds the concrete point component and returns it as the base type, so the loop can fill
        // in the shared fields without knowing the kind.
        std::function<Ref<GameElementPoint>(GameObject&)> make;
        // Null means that nothing may be spawned.
        const GameObject* spawned;
    };
    const std::vector<Case> cases = {
        {"a campaign point spawns its own template",
         [&](GameObject& go) {
             auto p = go.AddComponent<CampaignElementPoint>();
             // A replacement is set here too, so the case shows that it is not used when the
             // point's own template applies.
             p->nonCampaignReplaceTemplate = other;
             return Ref<GameElementPoint>(p.Get());
         },
         prefab.Get()},
        {"a level-experience point spawns its replacement",
         [&](GameObject& go) {
             auto p = go.AddComponent<LevelExpElementPoint>();
             p->noLevelExpPackageReplaceTemplate = other;
             return Ref<GameElementPoint>(p.Get());
         },
         other.Get()},
        {"a level-experience point without a replacement spawns nothing",
         [&](GameObject& go) { return Ref<GameElementPoint>(go.AddComponent<LevelExpElementPoint>().Get()); }, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto go = GameObject::Create("Point");
        // Thirty ahead lies between the distance that drops an enemy and the one that makes it
        // wait. The sideways 1.5 shows that the whole position is carried over.
        go->transform().SetPosition(Vector3(1.5f, 0, 30));
        auto p = c.make(*go);
        p->pointType = PointType::EnemyElement;
        p->template_ = prefab;
        p->distanceToStart = 30.0f;
        // Forgets the enemy of the previous case, so the size of one below refers to this case
        // alone.
        spawner->roadObjectList.clear();
        spawner->AddGameElementPoint({p});
        Frames(3);
        // A point that spawns nothing is still consumed and does not stay in the queue.
        EXPECT_TRUE(spawner->enemySpawnQueue.empty());
        if (!c.spawned) {
            EXPECT_TRUE(spawner->roadObjectList.empty());
            continue;
        }
        ASSERT_EQ(spawner->roadObjectList.size(), 1u) << "an enemy is tracked";
        const auto& enemy = spawner->roadObjectList.front();
        // Finding the name at position 0 tests for a prefix, so a spawned copy may carry a suffix
        // after the template's name.
        EXPECT_EQ(enemy->name().rfind(c.spawned->name(), 0), 0u) << enemy->name();
        EXPECT_EQ(enemy->transform().parent(), level->dynamicGroup.Get());
        EXPECT_EQ(enemy->transform().position(), Vector3(1.5f, 0, 30));
    }
}

// One point creates a group and a car for each valid member position. The cars go on the tracked
// list, while the group manages itself.
TEST_F(GameElementControllerTest, AFeverGroupPointBringsAllItsMembersAtOnce)
{
    auto level = LevelController::Instance();
    level->dynamicGroup = Ref<Engine::Transform>(&GameObject::Create("Enemies")->transform());
    auto member = GameObject::CreatePrefab("FeverCar");
    member->AddComponent<Spawned>();
    auto groupPrefab = GameObject::CreatePrefab("FeverGroup");
    groupPrefab->AddComponent<FeverEnemyGroup>()->enemyTemplate = member;

    auto go = GameObject::Create("FeverPoint");
    go->transform().SetPosition(Vector3(0, 0, 40));
    auto p = go->AddComponent<FeverEnemyGroupPoint>();
    p->pointType = PointType::EnemyElement;
    p->template_ = groupPrefab;
    p->distanceToStart = 40.0f;
    // Must arrive on the spawned group, where it is read back below.
    p->shootIntervalFactor = 0.25f;
    // World positions; the point itself stands at z = 40, so the members lie 2, 5 and 8 beyond it.
    const std::vector<Vector3> at = {{-1.575f, 0, 42}, {0, 0, 45}, {1.575f, 0, 48}};
    for (const auto& position : at) {
        auto node = GameObject::Create("Member");
        // The nodes hang under the point, so their local and world positions differ. The cars must
        // take the world ones: 42, not 2.
        node->transform().SetParent(&go->transform(), true);
        node->transform().SetPosition(position);
        // An unusual scale, to show that the cars take the node's scale as well as its position.
        node->transform().SetLocalScale(Vector3(2, 2, 2));
        p->feverEnemyPoints.push_back(Ref<Engine::Transform>(&node->transform()));
    }
    p->feverEnemyPoints.push_back({}); // a missing member position is skipped
    spawner->AddGameElementPoint({p});
    // One frame brings all three cars, so the limit of one spawn per frame applies to the point
    // and not to its members.
    Frames(1); // the Enemy turn
    ASSERT_EQ(SpawnedCount(), at.size());
    ASSERT_EQ(spawner->roadObjectList.size(), at.size()) << "the members are tracked, the group is not";
    for (size_t i = 0; i < at.size(); ++i) {
        const auto& car = spawner->roadObjectList[i];
        EXPECT_EQ(car->transform().position(), at[i]);
        EXPECT_EQ(car->transform().localScale(), Vector3(2, 2, 2));
        EXPECT_EQ(car->transform().parent(), level->dynamicGroup.Get());
    }
    // Searched for in the scene, since the tracked list does not hold the group.
    auto group = Engine::Object::FindObjectOfType<FeverEnemyGroup>();
    ASSERT_TRUE(group);
    // Three and not four: the empty entry is left out of the count as well.
    EXPECT_EQ(group->feverItemCount, 3);
    EXPECT_FLOAT_EQ(group->shootIntervalFactor, 0.25f);
    EXPECT_EQ(group->transform().parent(), level->dynamicGroup.Get());
    EXPECT_EQ(group->transform().position(), Vector3(0, 0, 40));
}

TEST_F(GameElementControllerTest, OneSpawnPerFrameAndQueuesServedInTurn)
{
    // These points and the enemies below are all within spawning range from the start, so the turn
    // order alone decides when each appears.
    for (int i = 0; i < 3; ++i) spawner->AddGameElementPoint({Point(PointType::NormalElement, 10.0f + i)});
    for (int i = 0; i < 3; ++i) spawner->AddGameElementPoint({Point(PointType::EnemyElement, 20.0f + i)});
    std::vector<size_t> counts;
    // Enemies come in frames 1, 4 and 7, normal elements in 2, 5 and 8. Frames 3, 6 and 9 belong
    // to the empty triggered queue and add nothing, as its turn is not passed on.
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
    // With the player at the origin, the rows sit on both sides of the limits: between 39.5 and
    // 40.5 behind, 299.5 and 300.5 ahead, and 4.9 and 5.5 to the side.
    const std::vector<Case> cases = {{{0, 0, -40.5f}, true},  {{0, 0, -39.5f}, false}, {{0, 0, 300.5f}, true},
                                     {{0, 0, 299.5f}, false}, {{5.5f, 0, 0}, true},    {{-5.5f, 0, 0}, true},
                                     {{4.9f, 0, 0}, false}};
    std::vector<Ref<GameObject>> objects;
    for (const auto& c : cases) {
        // Objects made this way go on the tracked list, which the distance check works through.
        auto o = spawner->CreatFromPool(prefab);
        o->transform().SetPosition(c.at);
        objects.push_back(o);
    }
    Frames(2);
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(!objects[i]->activeInHierarchy(), cases[i].returned) << i;
    // Four of the seven were handed back; those at 39.5 behind, 299.5 ahead and 4.9 to the side
    // remain.
    EXPECT_EQ(spawner->roadObjectList.size(), 3u);
    // Returned elsewhere (inactive): only forgotten.
    objects[1]->SetActive(false);
    Frames(2);
    // An object that is already inactive just leaves the list, which goes from three to two.
    EXPECT_EQ(spawner->roadObjectList.size(), 2u);
}

TEST_F(GameElementControllerTest, AtMost21TrackedObjectsAreExaminedPerFrame)
{
    // Thirty objects 100 behind are all due to go back, so the size of the list shows how many
    // were examined in each frame.
    for (int i = 0; i < 30; ++i) spawner->CreatFromPool(prefab)->transform().SetPosition(Vector3(0, 0, -100));
    // The pass starts at index 0, then continues from the end of the list, 21 entries a frame.
    Frames(1);
    // The first frame looks at index 0 alone, so just one object goes: 30 to 29.
    EXPECT_EQ(spawner->roadObjectList.size(), 29u);
    Frames(1);
    // A full pass of 21 leaves 8 of the 29, and the next frame clears those.
    EXPECT_EQ(spawner->roadObjectList.size(), 8u);
    Frames(1);
    EXPECT_EQ(spawner->roadObjectList.size(), 0u);
}

TEST_F(GameElementControllerTest, ADecorationIsLentAnEffectAndHandsItBack)
{
    // The order matters: content folder, clip form, then the manager, all ahead of the decoration
    // whose sound is expected in this manager.
    Engine::Resources::SetContentFolder(TestSupport::ContentDir().string());
    GameAudioContent::RegisterClipForm();
    auto audio = GameAudioContent::CreateManager()->GetComponent<GameAudioManager>();
    auto fxPrefab = GameObject::CreatePrefab("Spark");
    fxPrefab->AddComponent<Engine::ParticleSystem>();
    auto deco = Make<GfxController>("Decoration", [&](GfxController& g) {
        g.transform().SetPosition(Vector3(0, 0, 30));
        // The effect is borrowed from the spawner instead of belonging to the decoration, which is
        // why it has to be given back later.
        g.useParticlePool = true;
        g.template_ = fxPrefab;
        g.fxParent = Ref<Engine::Transform>(&g.transform());
        g.audioName = AudioName::Explode;
    });
    Frames(6); // the decoration's check (1 s), then the spawner's effect step
    ASSERT_TRUE(deco->fxInstance);
    EXPECT_TRUE(deco->fxInstance->activeInHierarchy());
    EXPECT_EQ(deco->fxInstance->transform().parent(), &deco->transform());
    // The decoration's sound plays with the lent effect, owned by the decoration.
    const auto* units = audio->Units(AudioName::Explode);
    // Checked before use, because the lookup returns a pointer that is read in the lines below.
    ASSERT_TRUE(units);
    ASSERT_EQ(units->size(), 1u);
    EXPECT_TRUE(units->front().audio->isPlaying());
    EXPECT_EQ(units->front().owner, deco.Get());
    // Holds the effect itself, so it can still be checked once the decoration has given it up.
    auto lent = deco->fxInstance;
    // Puts the player 51 past the decoration, which stands at z = 30.
    player->transform().SetPosition(Vector3(0, 0, 30.0f + 51.0f));
    Frames(4);
    // Handed back once the car is past it (by the spawner's effect recycling or the decoration).
    EXPECT_FALSE(lent->activeInHierarchy());
    // Being switched off is not enough: the effect must also be detached, or it would stay tied to
    // this decoration.
    EXPECT_NE(lent->transform().parent(), &deco->transform());
}

TEST_F(GameElementControllerTest, GeneralTriggerFiresOnceAndReArms)
{
    auto ambient = GameObject::Create("Ambient")->AddComponent<AmbientManager>();
    // The single style that the trigger can switch to, found by the name given in skyBoxName.
    ambient->ambientSetting = {{"Night", Engine::Color::black(), nullptr}};
    auto triggerPrefab = GameObject::CreatePrefab("SkyZone");
    auto gt = triggerPrefab->AddComponent<GeneralTrigger>();
    gt->triggerType = GeneralTrigger::TriggerType::ChangeSkyBox;
    gt->skyBoxName = "Night";
    auto p = Point(PointType::TriggeredElement, 50.0f);
    // Replaces the template set by Point, so that the spawned object carries the trigger.
    p->template_ = triggerPrefab;
    p->triggerDistance = 10.0f;
    spawner->AddGameElementPoint({p});
    Frames(3);
    // Spawned at 50 but not fired: it waits in this list until the car is within triggerDistance.
    ASSERT_EQ(spawner->triggerItemList.size(), 1u);
    EXPECT_EQ(ambient->CurrentStyle(), "");
    // The distance left is 50 - 41 = 9, which is below the trigger distance of 10.
    player->calculatedDistance = 41.0f; // 9 ahead
    Frames(3);
    EXPECT_EQ(ambient->CurrentStyle(), "Night");
    // Leaving the list is part of firing, so later frames do not come back to this trigger.
    EXPECT_TRUE(spawner->triggerItemList.empty());
    auto spawned = Engine::Object::FindObjectOfType<GeneralTrigger>();
    ASSERT_TRUE(spawned);
    EXPECT_TRUE(spawned->triggered);
    // Clears the style that was applied, so a second firing in the next six frames would show.
    ambient->currentSetting.reset();
    Frames(6);
    EXPECT_EQ(ambient->CurrentStyle(), "") << "fires once";
    // Re-arms the trigger by clearing its triggered flag, so that a reused trigger can fire again.
    spawned->ActiveInstance();
    EXPECT_FALSE(spawned->triggered);
    // Called directly, because the trigger is no longer in the spawner's list.
    spawned->OnTriggered();
    EXPECT_EQ(ambient->CurrentStyle(), "Night");
}

TEST_F(GameElementControllerTest, ObstacleKillAndAutoRecycle)
{
    auto o = spawner->CreatFromPool(prefab);
    auto obstacle = o->AddComponent<Obstacle>();
    // With this set, Kill leaves the object on the road; the same call hands it back once the flag
    // is cleared.
    obstacle->ignoreKillEvent = true;
    obstacle->Kill();
    EXPECT_TRUE(o->activeInHierarchy());
    obstacle->ignoreKillEvent = false;
    obstacle->Kill();
    EXPECT_FALSE(o->activeInHierarchy());
    // The object left the tracked list within Kill itself, with no frame run in between.
    EXPECT_TRUE(spawner->roadObjectList.empty());

    auto near = spawner->GetFreeObject(prefab);
    near->transform().SetPosition(Vector3(0, 0, 0));
    near->AddComponent<AutoRecycleObjectByDistance>();
    Frames(2);
    EXPECT_TRUE(near->activeInHierarchy()) << "the car is not 20 past it";
    // At 20.5 behind the car the object is still inside the spawner's own limit of about 40, so it
    // is the component that sends it back.
    player->transform().SetPosition(Vector3(0, 0, 20.5f));
    Frames(2);
    EXPECT_FALSE(near->activeInHierarchy());
}

} // namespace
