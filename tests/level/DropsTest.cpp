// Drops on the shipped "GameScene" of level 101: the counts and draws of a drop controller, the
// scene-wide limits of the drop manager, the drop motion, and a shipped enemy's drops collected by
// the car and flown to the HUD counter.
#include "client/startup/GameGlobalManager.h"
#include "core/state/HierarchicalStateMachine.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "level/combat/DamageArgs.h"
#include "level/enemies/EnemyCar.h"
#include "level/flow/LevelController.h"
#include "level/flow/LevelStateMachine.h"
#include "level/hud/GameMenuViewModel.h"
#include "level/items/CollectableItem.h"
#include "level/items/Collectables.h"
#include "level/items/DropController.h"
#include "level/items/DropManager.h"
#include "level/items/GameElementSplineMove.h"
#include "level/items/ItemDropping.h"
#include "level/player/PlayerController.h"
#include "level/player/PlayerModelCustomConfig.h"
#include "level/road/GameElementController.h"
#include "level/weapons/BulletLauncherManager.h"
#include "level/weapons/BulletLauncher_Extra.h"
#include "level/weapons/Landmine.h"
#include "level/weapons/LauncherEffectToPlayer.h"
#include "level/weapons/TraditionalTraceMissile.h"
#include "tests/level/StoryLevelFixture.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using Corvane::Zandrel::StartLevelType;
// Seconds per frame in most of these tests; 50 frames make 1 s.
constexpr float Dt = 0.02f;

// Calls the trigger entries the way the physics step does.
struct PickupAccess : CollectableItem {
    // C++ lets a derived class name a protected member through itself, and the resulting pointer
    // has the type of the class that declares the member. It can therefore be applied with ->* to
    // pickups that are not PickupAccess objects.
    static auto Enter() { return &PickupAccess::OnTriggerEnter; }
};
struct DroppingAccess : ItemDropping {
    static auto Enter() { return &DroppingAccess::OnTriggerEnter; }
};

// Loads the game scene, starts a run and holds the car still, so that a test decides which pickups
// exist and when they are touched.
class DropsTest : public StoryLevelFixture {
protected:
    void SetUp() override
    {
        StoryLevelFixture::SetUp();
        LoadGameScene();
        // The scene gets two frames to start its objects before the run begins, and one more
        // follows before the car is looked up.
        Frames(2, Dt);
        StartRun();
        Frames(1, Dt);
        car = PlayerController::Instance();
        ASSERT_TRUE(car);
        // The car stays put in its NoneState, so that nothing on the road is hit or killed.
        car->prepareDuration = 1e9f;
        // Forced after the long prepare time is set, so that the state machine does not move the
        // car on during a test.
        car->HSM()->ForceChangeState(PlayerController::PlayerState::NoneState);
        level = LevelController::Instance();
        ASSERT_TRUE(level && level->dynamicGroup);
    }

    static Engine::Ref<Engine::GameObject> Item(const std::string& name)
    {
        // This is the prefab itself, not an instance. A missing prefab is reported here and still
        // returned as an empty reference, so the calling test goes on.
        auto item = Engine::Resources::LoadPrefab("Items/" + name);
        EXPECT_TRUE(item) << name;
        return item;
    }
    // A shipped wingman pickup ahead of the car that grants the named wingman.
    Engine::Ref<WingmanItem> WingmanPickup(const std::string& wingman)
    {
        auto pickupObject = GameElementController::Instance()->CreatFromPool(Item("DropItem_Wingman"));
        if (!pickupObject) return {};
        // Off to the side and 20 ahead, so the pickup is not touched until a test calls its
        // trigger.
        pickupObject->transform().SetPosition(car->transform().position() + Engine::Vector3(-3.0f, 0.0f, 20.0f));
        auto pickup = pickupObject->GetComponent<WingmanItem>();
        if (!pickup) return {};
        // These two fields must be set before the trigger is called, since that is when the pickup
        // grants its wingman. With the flag on it grants the one named below.
        pickup->useTestWingman = true;
        pickup->testWingmanName = wingman;
        return pickup;
    }
    // A drop controller 30 ahead of the car and off its lane.
    Engine::Ref<DropController> Controller()
    {
        auto go = Engine::GameObject::Create("TestDrop");
        go->transform().SetPosition(car->transform().position() + Engine::Vector3(-3.0f, 0.5f, 30.0f));
        return go->AddComponent<DropController>();
    }
    // The dropped pickups lying under the dynamic group, by name.
    std::map<std::string, int32_t> Dropped() const
    {
        std::map<std::string, int32_t> out;
        for (int32_t i = 0; i < level->dynamicGroup->childCount(); ++i) {
            auto& go = level->dynamicGroup->GetChild(i).gameObject();
            // Inactive children are skipped, since a pickup handed back to the pool no longer
            // counts as lying on the road. The keys are plain prefab names such as "DropItem_HP".
            if (go.activeSelf() && go.GetComponent<CollectableItem>()) ++out[go.name()];
        }
        return out;
    }
    // Hands every dropped pickup back.
    void Clear() const
    {
        // The pickups are gathered first and handed back afterwards, because returning one can
        // change the list of children that is being walked by index.
        std::vector<Engine::Ref<Engine::GameObject>> drops;
        for (int32_t i = 0; i < level->dynamicGroup->childCount(); ++i) {
            auto& go = level->dynamicGroup->GetChild(i).gameObject();
            if (go.activeSelf() && go.GetComponent<CollectableItem>()) drops.emplace_back(&go);
        }
        for (const auto& go : drops) GameElementController::Instance()->ReturnToPool(go);
    }
    // A drop manager of its own with these limits (it becomes the scene's).
    static Engine::Ref<DropManager> Limits(std::vector<DropManager::DropConfig> configs)
    {
        auto go = Engine::GameObject::Create("TestDropManager");
        // Inactive until the limits are in place, so that the manager starts with them when it is
        // switched on.
        go->SetActive(false);
        auto manager = go->AddComponent<DropManager>();
        manager->configs = std::move(configs);
        go->SetActive(true);
        return manager;
    }

    Engine::Ref<PlayerController> car;
    Engine::Ref<LevelController> level;
};

TEST_F(DropsTest, CountsDrawsLimitsAndTheDropMotion)
{
    // A fixed seed makes the random draws repeat from run to run, which the tolerances below count
    // on.
    Engine::Random::InitState(62);
    using Row = std::pair<const char*, std::function<void()>>;
    // The rows run in this order in one scene. Pickups are cleared after each row, but
    // controllers, drop managers and level settings stay, so a row can affect those after it.
    const std::vector<Row> rows = {
        {"number 2 with numberRandom 1 drops 1 or 2; numberRandom 0 exactly number",
         [&] {
             // The upper end is the number itself and numberRandom reaches downwards: 2 with 1
             // gives 1 or 2, never 3. Over 200 draws both values are practically certain to turn
             // up.
             DropController::DropData two{Item("DropItem_HP"), 2, 1};
             std::set<int32_t> seen;
             for (int i = 0; i < 200; ++i) seen.insert(two.DrawCount());
             EXPECT_EQ(seen, (std::set<int32_t>{1, 2}));
             auto drop = Controller();
             drop->drops = {{Item("DropItem_HP"), 3, 0}};
             drop->Drop();
             EXPECT_EQ(Dropped()["DropItem_HP"], 3);
         }},
        {"weights 1, 1, 2: one entry chosen by weight, then dropped with its probability",
         [&] {
             auto drop = Controller();
             // The values are prefab, number, numberRandom, probability and weight. The third
             // entry has twice the weight of the others but drops in half of the cases when it is
             // chosen.
             drop->randomDrops = {{Item("DropItem_Magnet"), 1, 0, 1.0f, 1.0f},
                                  {Item("DropItem_Shield"), 1, 0, 1.0f, 1.0f},
                                  {Item("DropItem_DoubleScore"), 1, 0, 0.5f, 2.0f}};
             drop->NormalizeWeights();
             // The normalized weights are running sums over the total of 4: 1/4, then 2/4, then
             // 4/4. One random number between 0 and 1 can then be compared with them in order.
             EXPECT_FLOAT_EQ(drop->randomDrops[0].normalizedWeight, 0.25f);
             EXPECT_FLOAT_EQ(drop->randomDrops[1].normalizedWeight, 0.5f);
             EXPECT_FLOAT_EQ(drop->randomDrops[2].normalizedWeight, 1.0f);
             std::map<std::string, int32_t> total;
             constexpr int32_t Drops = 400;
             for (int32_t i = 0; i < Drops; ++i) {
                 // Counts what the previous pass dropped before clearing it, so the last drop has
                 // to be counted once more after the loop.
                 for (const auto& [name, count] : Dropped()) total[name] += count;
                 Clear();
                 drop->Drop();
             }
             for (const auto& [name, count] : Dropped()) total[name] += count;
             // Of 400 drops a quarter is 100. The third entry is chosen about 200 times and drops
             // in half of them, which also gives 100; the other 100 or so passes drop nothing.
             EXPECT_NEAR(total["DropItem_Magnet"], Drops / 4, 30);
             EXPECT_NEAR(total["DropItem_Shield"], Drops / 4, 30);
             EXPECT_NEAR(total["DropItem_DoubleScore"], Drops / 4, 30) << "half of its half";
             EXPECT_EQ(total.size(), 3u);
         }},
        {"all weights 0: an error, and the weights stay",
         [&] {
             auto drop = Controller();
             // The sixth value presets the normalized weight to 0.7, so that a change would be
             // noticed. The weights sum to 0 here, which leaves nothing to divide by.
             drop->randomDrops = {{Item("DropItem_HP"), 1, 0, 1.0f, 0.0f, 0.7f}};
             // Compared as a difference, since the log may already hold such lines.
             const size_t before = CountLogs("Invalid weight");
             drop->NormalizeWeights();
             EXPECT_EQ(CountLogs("Invalid weight"), before + 1);
             EXPECT_FLOAT_EQ(drop->randomDrops[0].normalizedWeight, 0.7f);
         }},
        {"dropTimeSpan 10: none within 10 s of the last collection; lying drops do not count",
         [&] {
             auto hp = Item("DropItem_HP");
             // The values are prefab, dropTimeSpan and dropMaxCount. A maximum of 0 means no limit
             // on the count, which is why two can lie on the road below.
             auto manager = Limits({{hp, 10.0f, 0}});
             auto drop = Controller();
             drop->drops = {{hp, 1, 0}};
             drop->Drop();
             drop->Drop();
             EXPECT_EQ(Dropped()["DropItem_HP"], 2) << "nothing collected yet";
             Clear();
             // The instance suffix "(Clone)" is accepted: the collection counts for the prefab's
             // limit. The next case passes the plain name and that counts too.
             manager->CollectDropItem("DropItem_HP(Clone)");
             Frames(250, Dt); // 5 s
             drop->Drop();
             EXPECT_EQ(Dropped()["DropItem_HP"], 0);
             Frames(260, Dt); // 10.2 s
             drop->Drop();
             EXPECT_EQ(Dropped()["DropItem_HP"], 1);
         }},
        {"dropMaxCount 1: no second while one lies on the road or once one was collected",
         [&] {
             auto shield = Item("DropItem_Shield");
             auto manager = Limits({{shield, 0.0f, 1}});
             auto drop = Controller();
             // Asks for two in one drop while the limit is one, so the limit has to be checked per
             // pickup and not per drop.
             drop->drops = {{shield, 2, 0}};
             drop->Drop();
             EXPECT_EQ(Dropped()["DropItem_Shield"], 1);
             EXPECT_EQ(manager->CollectableList().size(), 1u);
             drop->Drop();
             EXPECT_EQ(Dropped()["DropItem_Shield"], 1);
             Clear();
             EXPECT_TRUE(manager->CollectableList().empty()) << "a disabled pickup leaves the live list";
             // The live list is empty by now, so the refusal that follows comes from the collected
             // count alone.
             manager->CollectDropItem("DropItem_Shield");
             drop->Drop();
             EXPECT_EQ(Dropped()["DropItem_Shield"], 0);
         }},
        {"a thrown pickup stops at x 3 with no sideways speed",
         [&] {
             auto drop = Controller();
             drop->transform().SetPosition(Engine::Vector3(2.5f, 0.5f, car->transform().position().z + 30.0f));
             drop->drops = {{Item("DropItem_HP"), 1, 0}};
             drop->Drop();
             // The road was cleared after the previous case, so the one active ItemDropping found
             // here is the pickup just thrown.
             Engine::Ref<ItemDropping> thrown;
             for (int32_t i = 0; i < level->dynamicGroup->childCount(); ++i)
                 if (auto d = level->dynamicGroup->GetChild(i).gameObject().GetComponent<ItemDropping>();
                     d && d->gameObject().activeSelf())
                     thrown = d;
             ASSERT_TRUE(thrown);
             EXPECT_EQ(thrown->State, ItemDropping::MoveState::Explode);
             // At 10 per second a frame moves it 0.2 sideways, so it gets from 2.5 to the edge at
             // 3 within three frames; the ten frames below would otherwise carry it to 4.5.
             thrown->currentVelocity.x = 10.0f;
             Frames(10, Dt);
             EXPECT_FLOAT_EQ(thrown->transform().position().x, 3.0f);
             EXPECT_EQ(thrown->currentVelocity.x, 0.0f);
             EXPECT_LT(thrown->currentVelocity.y, 7.5f) << "falling";
         }},
        {"two bounces, then still; after 4 s still anyway",
         [&] {
             auto ground = Engine::GameObject::Create("Road");
             ground->SetTag(ItemDropping::GroundTag);
             auto groundCollider = ground->AddComponent<Engine::BoxCollider>();
             auto go = Engine::GameObject::Create("Bouncer");
             go->SetActive(false);
             auto bouncer = go->AddComponent<ItemDropping>();
             // One entry per bounce, scaling the upward speed: 1.0 gives 5.0 and 0.5 gives 2.5
             // below. The third ground contact finds no entry left and stops the pickup.
             bouncer->upSpeed = {1.0f, 0.5f};
             go->SetActive(true);
             EXPECT_EQ(bouncer->State, ItemDropping::MoveState::Droped) << "laid, it lies still";
             // Activation leaves the pickup lying; Init is the call that throws it, and calling it
             // again starts a new throw with a new 4 s limit.
             bouncer->Init();
             EXPECT_EQ(bouncer->State, ItemDropping::MoveState::Explode);
             EXPECT_GT(bouncer->currentVelocity.z, 0.0f) << "forward with the car";
             // The ground contact is called directly, so the bounces do not depend on the pickup
             // really falling onto the collider.
             const auto bounce = DroppingAccess::Enter();
             (bouncer.Get()->*bounce)(*groundCollider);
             EXPECT_EQ(bouncer->State, ItemDropping::MoveState::Bounce);
             EXPECT_EQ(bouncer->currentVelocity.z, 0.0f);
             EXPECT_FLOAT_EQ(bouncer->currentVelocity.y, 5.0f);
             (bouncer.Get()->*bounce)(*groundCollider);
             EXPECT_FLOAT_EQ(bouncer->currentVelocity.y, 2.5f);
             (bouncer.Get()->*bounce)(*groundCollider);
             EXPECT_EQ(bouncer->State, ItemDropping::MoveState::Droped);
             EXPECT_EQ(bouncer->currentVelocity.y, 0.0f);

             // No ground contact is reported this time, so the time limit alone must stop it: 195
             // frames are 3.9 s, and ten more make 4.1 s.
             bouncer->Init();
             Frames(195, Dt); // 3.9 s
             EXPECT_EQ(bouncer->State, ItemDropping::MoveState::Explode);
             Frames(10, Dt);
             EXPECT_EQ(bouncer->State, ItemDropping::MoveState::Droped);
             const auto still = bouncer->transform().position();
             Frames(10, Dt);
             EXPECT_EQ(bouncer->transform().position(), still);
             // The tagged ground is removed, so that pickups thrown by later cases cannot meet it.
             Engine::Object::Destroy(go);
             Engine::Object::Destroy(ground);
         }},
        {"an endless level uses its own list, and drops nothing without one",
         [&] {
             auto drop = Controller();
             drop->drops = {{Item("DropItem_HP"), 1, 0}};
             drop->levelTypeDropDatas = {{StartLevelType::OnlyMaster, {{Item("DropItem_Shield"), 1, 0}}, {}}};
             auto global = Engine::Object::FindObjectOfType<Corvane::Zandrel::GameGlobalManager>();
             ASSERT_TRUE(global);
             // This is a copy, so the changed level type has to be written back with the setter.
             // It is not restored, and a case added after this one would run as an endless level.
             auto info = global->GlobalLevelInfo();
             info.curStartLevelType = StartLevelType::Endless;
             global->SetGlobalLevelInfo(info);
             // Created after the level type is set, so that the new menu reports Endless; the
             // assertion below makes sure of it before anything is dropped.
             auto menu = Engine::GameObject::Create("EndlessMenu")->AddComponent<GameMenuViewModel>();
             ASSERT_EQ(GameMenuViewModel::Instance()->CurStartLevelType(), StartLevelType::Endless);
             drop->Drop();
             // Neither the general list nor the list of another level type is used as a fallback.
             EXPECT_TRUE(Dropped().empty());
             drop->levelTypeDropDatas.push_back({StartLevelType::Endless, {{Item("DropItem_Magnet"), 2, 0}}, {}});
             drop->Drop();
             EXPECT_EQ(Dropped(), (std::map<std::string, int32_t>{{"DropItem_Magnet", 2}}));
         }},
    };
    for (const auto& [name, run] : rows) {
        SCOPED_TRACE(name);
        // An ASSERT that fails inside a case returns from its lambda only; the remaining cases
        // still run, with the name traced above shown for the failure.
        run();
        Clear();
    }
}

TEST_F(DropsTest, AKilledShippedEnemyDropsCoinsTheCarCollectsAndFliesToTheCounter)
{
    auto menu = GameMenuViewModel::Instance();
    ASSERT_TRUE(menu);
    auto enemyTemplate = Engine::Resources::LoadPrefab("Enemies/Enemy_Normal");
    ASSERT_TRUE(enemyTemplate);
    auto enemyObject = GameElementController::Instance()->CreatFromPool(enemyTemplate);
    ASSERT_TRUE(enemyObject);
    enemyObject->transform().SetPosition(car->transform().position() + Engine::Vector3(0.0f, 0.5f, 25.0f));
    auto enemy = enemyObject->GetComponent<EnemyCar>();
    ASSERT_TRUE(enemy && enemy->deadDropController);
    // Gives the pooled enemy a few frames to start up before it is hit, and the next line makes
    // sure it is alive.
    Frames(5, Dt);
    ASSERT_FALSE(enemy->HPExhausted());

    auto hit = std::make_shared<DamageArgs>();
    hit->attackType = GenericAttackType::BulletAttack;
    // Far above what the enemy can take, so that this single hit kills it and sets off its death
    // drops.
    hit->damagePoint = 1.0e5f;
    hit->sender = car->OwnerObj();
    ASSERT_TRUE(enemy->Damage(hit));
    auto dropped = Dropped();
    EXPECT_GE(dropped["Coin_Ruble"], 1);
    EXPECT_LE(dropped["Coin_Ruble"], 2);

    // The coins are kept by reference, because their state is read again after they have left the
    // road.
    std::vector<Engine::Ref<CoinItem>> coins;
    for (int32_t i = 0; i < level->dynamicGroup->childCount(); ++i)
        if (auto coin = level->dynamicGroup->GetChild(i).gameObject().GetComponent<CoinItem>();
            coin && coin->gameObject().activeSelf())
            coins.push_back(coin);
    ASSERT_FALSE(coins.empty());
    auto mover = GameElementSplineMove::Find();
    ASSERT_TRUE(mover);
    const int32_t before = menu->CollectRuble();
    auto body = car->gameObject().GetComponent<Engine::CharacterController>();
    ASSERT_TRUE(body);
    // The car's character controller is passed as the touching collider, which collects the coins
    // without moving the car to them.
    for (const auto& coin : coins) (coin.Get()->*PickupAccess::Enter())(*body);
    EXPECT_GT(menu->CollectRuble(), before);
    for (const auto& coin : coins) EXPECT_TRUE(coin->splineMove) << "flying to the ruble counter";
    // One second is longer than the 0.8 s a flight takes, so each coin has landed by then.
    Frames(50, Dt);
    for (const auto& coin : coins) EXPECT_FALSE(coin->splineMove) << "landed and back in the pool";
}

TEST_F(DropsTest, AShippedWingmanPickedUpFliesInTrailsAndLeavesWhenItsTimeIsUp)
{
    auto activeWingmen = [] {
        size_t n = 0;
        // Adds 1 for each wingman active in the scene. Pooled ones that are switched off are found
        // as well but add 0.
        for (const auto& w : Engine::Object::FindObjectsOfType<BulletLauncher_Extra>())
            n += w->gameObject().activeInHierarchy();
        return n;
    };
    // A baseline, because the scene may already hold wingmen; the later checks are relative to it.
    const size_t before = activeWingmen();
    auto pickup = WingmanPickup("W3_Left");
    ASSERT_TRUE(pickup);
    auto slots = car->CustomModelConfig()->bulletLauncherController;
    ASSERT_TRUE(slots);
    auto body = car->gameObject().GetComponent<Engine::CharacterController>();
    ASSERT_TRUE(body);
    (pickup.Get()->*PickupAccess::Enter())(*body);
    const auto* left = slots->Slot(Corvane::Zandrel::AppearanceLocation::ExternalLeft);
    const auto* right = slots->Slot(Corvane::Zandrel::AppearanceLocation::ExternalRight);
    ASSERT_TRUE(left && right);
    // The pickup may fill either outer slot, so the slot is told by the launcher's name and not by
    // its side.
    const auto* slot = left->launcherName == "W3_Left" ? left : right;
    ASSERT_EQ(slot->launcherName, "W3_Left");
    auto wingman = slot->ownerLauncher.As<BulletLauncher_Extra>();
    ASSERT_TRUE(wingman) << "the shipped wingman is a wingman launcher";
    EXPECT_EQ(activeWingmen(), before + 1);
    EXPECT_FALSE(wingman->enableFollow);
    // 101 frames are 2.02 s, just past the end of the 2 s fly-in.
    Frames(101, Dt);
    EXPECT_TRUE(wingman->enableFollow) << "flown in after 2 s";
    EXPECT_EQ(wingman->transform().parent(), &level->wingmanGroupNode->transform());
    int guard = 0;
    // The slot loses its launcher when the time is up. Steps of 0.1 s allow up to 40 s, so a
    // wingman that stays fails the check below instead of hanging the test.
    for (; guard < 400 && slot->ownerLauncher; ++guard) Frames(1, 0.1f);
    EXPECT_LT(guard, 400) << "its time runs out";
    EXPECT_GT(guard, 120) << "after its 15 s";
    // The slot is free before the wingman is gone: it stays active while flying out, and the 2.5 s
    // stepped next cover that.
    EXPECT_EQ(activeWingmen(), before + 1) << "still flying out";
    Frames(25, 0.1f);
    EXPECT_EQ(activeWingmen(), before) << "gone after its fly-out";
}

TEST_F(DropsTest, AShippedWingmansIconsReachTheCarAndPlayItsArrivalEffect)
{
    const auto flyTo = car->wingmanEffectConfig.wingmanFlyToTF;
    ASSERT_TRUE(flyTo) << "the car names where icons fly to";
    Engine::Ref<Engine::ParticleSystem> arrival;
    // Effects are matched by object name, which is the wingman's name without the side: "W3" for
    // the pickup's "W3_Left". The icon carries the same short name.
    for (const auto& fx : car->wingmanEffectConfig.wingmanEffects)
        if (fx && fx->gameObject().name() == "W3") arrival = fx;
    ASSERT_TRUE(arrival) << "an arrival effect per shipped wingman";
    // Inactive at the start, so that finding it active later proves the icon's arrival.
    EXPECT_FALSE(arrival->gameObject().activeSelf());

    auto pickup = WingmanPickup("W3_Left");
    ASSERT_TRUE(pickup);
    auto body = car->gameObject().GetComponent<Engine::CharacterController>();
    ASSERT_TRUE(body);
    (pickup.Get()->*PickupAccess::Enter())(*body);

    // Icons are sent before the shots; each flies to the car's point and plays the effect there.
    Engine::Ref<LauncherEffectToPlayer> icon;
    // Steps one frame at a time, for at most 8 s, to catch an icon while it is in flight.
    for (int frame = 0; frame < 400 && !icon; ++frame) {
        Frames(1, Dt);
        for (const auto& i : Engine::Object::FindObjectsOfType<LauncherEffectToPlayer>())
            if (i->Flying()) icon = i;
    }
    ASSERT_TRUE(icon) << "the wingman sends its icon";
    EXPECT_EQ(icon->targetTF, flyTo);
    EXPECT_EQ(icon->ownerWingmanName, "W3");
    // A world-space icon is gone when it arrives.
    for (int frame = 0; frame < 200 && !arrival->gameObject().activeSelf(); ++frame) Frames(1, Dt);
    EXPECT_TRUE(arrival->gameObject().activeSelf()) << "the icon arrives";
    EXPECT_TRUE(arrival->isPlaying()) << "the car shows the wingman's arrival";
}

TEST_F(DropsTest, ACoinFlightShrinksFreezesWhilePausedAndEndsPastItsTime)
{
    constexpr float Step = 1.0f / 16.0f; // sums exactly
    auto mover = GameElementSplineMove::Find();
    auto machine = LevelStateMachine::GetInstance();
    ASSERT_TRUE(mover && machine);
    ASSERT_FLOAT_EQ(mover->lerpTime, 0.8f);
    Frames(1, Step);
    auto coin = Engine::GameObject::Create("FlyingCoin");
    coin->transform().SetPosition(car->transform().position() + Engine::Vector3(0.0f, 1.0f, 10.0f));
    const Engine::Vector3 target = coin->transform().position() + Engine::Vector3(4.0f, 8.0f, 0.0f);
    int landed = 0;
    // Read before the flight starts, since the mover is shared with the scene; the count must be
    // back at this value after the landing.
    const int32_t flying = mover->currentSplineMoveItemCount;
    mover->OnCollectItem(
        Engine::Ref<Engine::Transform>(&coin->transform()), [&] { ++landed; }, target, false);
    EXPECT_EQ(mover->currentSplineMoveItemCount, flying + 1);
    // Six steps of 1/16 s make 0.375 s, not quite half of the 0.8 s flight.
    Frames(6, Step); // 0.375 s
    const Engine::Vector3 halfway = coin->transform().position();
    const float scale = coin->transform().localScale().x;
    EXPECT_LT(scale, 1.0f);
    EXPECT_GT(scale, 0.2f);
    machine->PauseGame();
    ASSERT_TRUE(machine->IsPaused());
    // Ten steps are 0.625 s. Had the flight gone on, it would stand at 1.0 s and have landed.
    Frames(10, Step);
    EXPECT_EQ(coin->transform().position(), halfway) << "frozen while paused";
    EXPECT_EQ(landed, 0);
    machine->ResetPauseGame();
    Frames(6, Step); // 0.75 s of flight
    EXPECT_EQ(landed, 0);
    // The scale runs evenly from 1 to 0.2 over the flight: 0.75 / 0.8 is 0.9375, and 1 - 0.8 *
    // 0.9375 gives 0.25.
    EXPECT_NEAR(coin->transform().localScale().x, 1.0f + (0.2f - 1.0f) * 0.75f / 0.8f, 1e-4f);
    Frames(1, Step); // 0.8125 s: past its time
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(coin->transform().localScale(), Engine::Vector3::one()) << "scale one again when it lands";
    EXPECT_EQ(mover->currentSplineMoveItemCount, flying);
}

TEST_F(DropsTest, ShippedWingmenFireHomingMissilesAndLayMines)
{
    struct Case {
        std::string wingman;
        std::function<size_t()> fired; // the wingman's bullets now out on the road
    };
    // The argument is a typed null pointer that is not read; it only tells the lambda which bullet
    // class to look for.
    auto active = [](auto* kind) {
        using T = std::remove_pointer_t<decltype(kind)>;
        size_t n = 0;
        for (const auto& bullet : Engine::Object::FindObjectsOfType<T>()) n += bullet->gameObject().activeInHierarchy();
        return n;
    };
    const Case cases[] = {
        {"W2_Left", [&] { return active(static_cast<TraditionalTraceMissile*>(nullptr)); }},
        {"W3_Left", [&] { return active(static_cast<Landmine*>(nullptr)); }},
    };
    auto body = car->gameObject().GetComponent<Engine::CharacterController>();
    ASSERT_TRUE(body);
    // Both cases share the scene, so the first wingman may still be flying when the second is
    // picked up. They are told apart by the kind of bullet.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wingman);
        auto pickup = WingmanPickup(c.wingman);
        ASSERT_TRUE(pickup);
        (pickup.Get()->*PickupAccess::Enter())(*body);
        size_t most = 0;
        for (int frame = 0; frame < 250; ++frame) { // 5 s: flown in, then shooting
            Frames(1, Dt);
            // The highest count over all frames is kept, because a bullet may already be gone
            // again by the last one.
            most = std::max(most, c.fired());
        }
        EXPECT_GT(most, 0u) << "the shipped launcher fires its bullets";
    }
}

} // namespace
