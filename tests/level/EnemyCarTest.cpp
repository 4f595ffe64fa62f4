// Enemy cars on the shipped "GameScene": the damage rules, a kill through the HUD and the KPI
// container, the attribute model on each enable and the clean state of a reused car.
#include "level/enemies/EnemyCar.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "level/enemies/EnemyCarAppearance.h"
#include "level/enemies/EnemyEscapeTrigger.h"
#include "level/flow/LevelController.h"
#include "level/hud/GameGUIInstance.h"
#include "level/hud/GameMenuViewModel.h"
#include "level/hud/InGameMissionViewModel.h"
#include "level/items/ShieldEffect.h"
#include "level/player/AttributeType.h"
#include "tests/level/EnemyFixture.h"

#include <optional>
#include <string>
#include <vector>

using Corvane::Zandrel::AttributeType;
using Corvane::Zandrel::CarType;
using Corvane::Zandrel::KPIType;

namespace {

// Who is passed to Hit as the sender: the player's object, the object of the car being hit, or a
// separate "CarBomb" object.
enum class From { Player, Self, Other };

// One hit and the answer expected for it. Rows fill it by position, so the field order matters; a
// row that leaves out the last value lands its hit in the same frame as whatever came before.
struct Blow {
    GenericAttackType type;
    float damage;
    From sender;
    // The expected return value of EnemyCar::Damage. False does not mean the hit had no effect:
    // the refused ram on a rival 2 ahead still restarts the hit interval.
    bool taken;
    // Seconds stepped before the hit.
    float after = 0.0f;
};

// One row of the damage table: the car's set-up, the hits in order, then the expected outcome.
// Rows use designated initializers, which must follow the declaration order here, so a new field
// has to be placed where its initializers will stand. The defaults describe an ordinary car with
// 100 base HP, 10 ahead of a living, unshielded player.
struct DamageCase {
    const char* name;
    EnemyCarType kind = EnemyCarType::NomalCar;
    CarType carType = CarType::EnemyCar;
    float ahead = 10.0f;
    int32_t baseHp = 100;
    float collisionDamage = 0.0f;
    float agravicWeight = 0.0f;
    float killMasterRatio = 0.0f;
    bool shield = false;
    bool bossEntrance = false;
    bool playerDead = false;
    std::vector<Blow> blows = {};
    bool dead = false;
    // Compared only when the car survives. A surviving row has to set it, as the default of 0
    // would otherwise be the expected HP.
    int32_t hp = 0;
    // Player HP before the hits minus HP after them. The default of 0 therefore also catches a hit
    // that heals the player, as the row with a collision damage of -5 needs.
    int32_t playerHpLost = 0;
    // The exact sequence of KPI posts: order and repeats count, so the specific kill comes before
    // KillAnyCar and a double credit needs two entries.
    std::vector<KPIType> kpis = {};
    // The amounts reported by OnEnemyDamaged, meaning HP really lost after scaling and capping.
    // Rows where a hit kills at once expect no entry for it.
    std::vector<float> damaged = {};
};

} // namespace

class EnemyCarTest : public EnemyFixture {};

// Plays the rows one after another against a single player and level. Each row spawns a car from
// its own template, lets it settle, applies the hits and compares the totals. Since player and
// level outlive a row, whatever a row changes on them must be overwritten or undone before the
// next.
TEST_F(EnemyCarTest, DamageRules)
{
    using A = GenericAttackType;
    // The delays bracket the hit interval: hits 0.01 s and 0.02 s after the last one are refused,
    // those after 0.04 s are taken. Worked amounts: the boss falls from 100 to 70 by the ram, so
    // the missile of 80 reports just 70; the king's 40 grows by half to 60 and leaves 40 HP; a
    // collision damage of 7.9 costs the player 7.
    const std::vector<DamageCase> cases = {
        {.name = "a second hit within the interval is refused, an instant kill too",
         .blows = {{A::BulletAttack, 10, From::Player, true}, {A::ImpactAttack, 0, From::Player, false, 0.01f}},
         .hp = 90,
         .damaged = {10}},
        {.name = "a ram on a rival 2 ahead does nothing but restarts the interval",
         .kind = EnemyCarType::LeaderboardCar,
         .ahead = 2.0f,
         .blows = {{A::ImpactAttack, 0, From::Player, false}, {A::BulletAttack, 10, From::Player, false, 0.02f}},
         .hp = 100},
        {.name = "a ram on a rival 3 ahead kills it",
         .kind = EnemyCarType::LeaderboardCar,
         .ahead = 3.0f,
         .collisionDamage = 7.9f,
         .blows = {{A::ImpactAttack, 0, From::Player, true}},
         .dead = true,
         .playerHpLost = 7,
         .kpis = {KPIType::KillLeaderboardCar, KPIType::KillAnyCar}},
        {.name = "a player missile kills at once and costs the player nothing",
         .collisionDamage = 7.0f,
         .blows = {{A::MissileAttack, 1, From::Player, true}},
         .dead = true,
         .kpis = {KPIType::KillAnyCar}},
        {.name = "a knock-out blast kills at once and costs the player nothing",
         .kind = EnemyCarType::ShootingCar,
         .collisionDamage = 7.0f,
         .blows = {{A::KnockOutBlast, 0, From::Player, true}},
         .dead = true,
         .kpis = {KPIType::KillShootCar, KPIType::KillAnyCar}},
        {.name = "a ram never gives the player HP back",
         .collisionDamage = -5.0f,
         .blows = {{A::ImpactAttack, 0, From::Player, true}},
         .dead = true,
         .kpis = {KPIType::KillAnyCar}},
        {.name = "a shield takes the ram's cost",
         .collisionDamage = 7.0f,
         .shield = true,
         .blows = {{A::ImpactAttack, 0, From::Player, true}},
         .dead = true,
         .kpis = {KPIType::KillAnyCar}},
        {.name = "a car bomb kills another car and credits its KPIs",
         .kind = EnemyCarType::RubleCar,
         .blows = {{A::BlastCarBomb, 0, From::Other, true}},
         .dead = true,
         .kpis = {KPIType::KillRubleCar, KPIType::KillAnyCar}},
        {.name = "a car bomb spares its own car", .blows = {{A::BlastCarBomb, 0, From::Self, false}}, .hp = 100},
        {.name = "a boss takes a ram as ordinary damage",
         .kind = EnemyCarType::Boss,
         .carType = CarType::BossCar,
         .collisionDamage = 7.0f,
         .blows = {{A::ImpactAttack, 30, From::Player, true}, {A::MissileAttack, 80, From::Player, true, 0.04f}},
         .dead = true,
         .kpis = {KPIType::KillBoss, KPIType::KillAnyCar},
         .damaged = {30, 70}},
        {.name = "a king's ordinary hits grow by the player's KillMasterDamageRatio",
         .kind = EnemyCarType::King,
         .carType = CarType::KingCar,
         .killMasterRatio = 0.5f,
         .blows = {{A::MissileAttack, 40, From::Player, true}},
         .hp = 40,
         .damaged = {60}},
        {.name = "a wreck knocked flying refuses ordinary hits; a ram blasts it and credits again",
         .agravicWeight = 1.0f,
         .blows = {{A::BulletAttack, 100, From::Player, true},
                   {A::BulletAttack, 10, From::Player, false, 0.04f},
                   {A::ImpactAttack, 0, From::Player, true, 0.04f}},
         .dead = true,
         .kpis = {KPIType::KillAnyCar, KPIType::KillAnyCar},
         .damaged = {100}},
        {.name = "the HP lost is what the car had",
         .baseHp = 30,
         .blows = {{A::BulletAttack, 50, From::Player, true}},
         .dead = true,
         .kpis = {KPIType::KillAnyCar},
         .damaged = {30}},
        {.name = "a boss is unhurt during the boss entrance",
         .kind = EnemyCarType::Boss,
         .carType = CarType::BossCar,
         .bossEntrance = true,
         .blows = {{A::BulletAttack, 10, From::Player, false}},
         .hp = 100},
        // Last: the player car stays dead.
        {.name = "a boss is unhurt while the player car is dead",
         .kind = EnemyCarType::Boss,
         .carType = CarType::BossCar,
         .playerDead = true,
         .blows = {{A::BulletAttack, 10, From::Player, false}},
         .hp = 100},
    };
    auto level = LevelController::Instance();
    ASSERT_TRUE(level);
    auto bomb = Engine::GameObject::Create("CarBomb");
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Written for each row, including those with 0, because the value stays in the player's
        // store and the king's ratio would otherwise scale later hits.
        player->attributeController->SetAttributeValue(AttributeType::KillMasterDamageRatio, c.killMasterRatio);
        auto templateObject = Template([&](EnemyCar& car, EnemyCarCommonProperty& setting) {
            car.enemyCarType = c.kind;
            car.baseHealthPoint = c.baseHp;
            setting.carType = c.carType;
            setting.agravicWeight = c.agravicWeight;
        });
        auto car = Spawn(templateObject, PlayerZ() + c.ahead);
        ASSERT_TRUE(car);
        // Set after the spawn, since spawning fills the car's attribute store and would overwrite
        // an earlier value.
        car->attributeController->SetAttributeValue(AttributeType::CollisionDamage, c.collisionDamage);
        // The counters are declared before the subscriptions that capture them by reference, so
        // they are destroyed after those handles.
        std::vector<float> damaged;
        int deaths = 0;
        auto onDamaged = car->OnEnemyDamaged.Subscribe([&](float lost) { damaged.push_back(lost); });
        auto onDead = car->OnEnemyDead.Subscribe([&](EnemyCar&) { ++deaths; });
        // The store's HealthPoint reaches the car's HP a frame after enabling, so the car has to
        // settle before HP is measured.
        Frames(2, Dt);
        // Held in place: the car's own drive would move it off the rival's edge.
        car->transform().SetPosition(Engine::Vector3(0.0f, 0.5f, PlayerZ() + c.ahead));
        if (c.shield) player->shieldEffect = Engine::GameObject::Create("Shield")->AddComponent<ShieldEffect>();
        // The assertion makes sure the level really is in a state without injuries; otherwise a
        // refused hit could have some other cause.
        if (c.bossEntrance) {
            level->HSM()->ForceChangeState(LevelController::LevelControllerState::BossCounterState);
            level->HSM()->ForceChangeState(LevelController::LevelControllerState::BossCounter_AmendState);
            ASSERT_TRUE(level->InNotInjuredState());
        }
        if (c.playerDead) player->SetHP(0);
        // Read after the player may have been set to 0 HP, so that the set-up itself does not
        // count as HP lost to the hits.
        const int32_t playerHp = player->HP();
        // Drops posts from spawning and settling, and from the row before, leaving those caused by
        // the hits.
        posts.added.clear();
        for (const Blow& blow : c.blows) {
            // The whole delay passes as a single frame of that length. With 0 no frame runs
            // between two hits.
            if (blow.after > 0.0f) Frames(1, blow.after);
            const Engine::Ref<Engine::GameObject> sender = blow.sender == From::Player ? PlayerObject()
                                                           : blow.sender == From::Self
                                                               ? car->OwnerObj()
                                                               : Engine::Ref<Engine::GameObject>(bomb);
            EXPECT_EQ(car->Damage(Hit(blow.type, blow.damage, sender)), blow.taken);
        }
        EXPECT_EQ(car->IsDead(), c.dead);
        // One death even for the wreck that is blasted afterwards: its KPIs are credited twice,
        // but OnEnemyDead fires once.
        EXPECT_EQ(deaths, c.dead ? 1 : 0);
        // HP is compared for survivors only; a killed car has already gone back to the pool.
        if (!c.dead) {
            EXPECT_EQ(car->HP(), c.hp);
            EXPECT_TRUE(car->gameObject().activeSelf());
        } else {
            EXPECT_FALSE(car->gameObject().activeSelf()) << "back in the pool";
        }
        EXPECT_EQ(playerHp - player->HP(), c.playerHpLost);
        EXPECT_EQ(posts.added, c.kpis);
        EXPECT_EQ(damaged, c.damaged);
        if (c.shield) {
            EXPECT_FALSE(player->shieldEffect) << "the shield is used up";
        }
        // Leaves the boss entrance again, or the cars of later rows would be protected from damage
        // too.
        if (c.bossEntrance) level->HSM()->ForceChangeState(LevelController::LevelControllerState::GameState);
        // A killed car returned itself. A survivor is still active and would stay on the road
        // during the next rows.
        if (car->gameObject().activeSelf()) GameElementController::Instance()->ReturnToPool(car->OwnerObj());
    }
}

// Follows one kill from the hit to its results: the car's events, the score, the KPI posts, the
// mission counters and the return to the pool. It does so for two lives of the same car, so that
// anything left over from the first life shows in the second.
TEST_F(EnemyCarTest, AKillGoesThroughTheHudAndTheKpiContainerAndBackToThePool)
{
    // These player attributes could add to or multiply the score. At zero, the score is made up of
    // the template's killScore and the car's own addition.
    for (auto key : {AttributeType::Attribute_KillScoreAddValue, AttributeType::Attribute_WeaponAddScoreRatio,
                     AttributeType::DoubleScoreEffect})
        player->attributeController->SetAttributeValue(key, 0.0f);
    auto menu = GameMenuViewModel::Instance();
    auto missions = GameGUIInstance::Instance()->inGameMissionViewModel;
    AddVibration();
    ASSERT_TRUE(menu);
    ASSERT_TRUE(missions);
    auto templateObject = Template([](EnemyCar& car, EnemyCarCommonProperty& setting) {
        car.enemyCarType = EnemyCarType::OilCar;
        car.baseHealthPoint = 120;
        setting.killScore = 5;
    });
    for (int life = 0; life < 2; ++life) {
        SCOPED_TRACE(life);
        auto car = Spawn(templateObject, PlayerZ() + 15.0f);
        ASSERT_TRUE(car);
        // The spawner fills the store in the enabling frame.
        car->attributeController->SetAttributeValue(AttributeType::HealthPoint, 30.0f);
        // The fraction is dropped when the score is counted: 3.9 adds 3, giving 5 + 3 = 8 below.
        car->attributeController->SetAttributeValue(AttributeType::Attribute_KillScoreAddValue, 3.9f);
        EXPECT_EQ(car->HP(), 120) << "baseHealthPoint at once";
        EXPECT_EQ(car->attributeModel->EnemyCarType(), CarType::EnemyCar);
        Frames(1, Dt);
        // 120 from baseHealthPoint plus 30 from the store.
        EXPECT_EQ(car->HP(), 150) << "and the store's HealthPoint one frame later";
        EXPECT_EQ(car->attributeModel->MaxHp(), 150.0f);
        Frames(1, Dt);
        // The score and the mission counters carry on from the first life into the second, so the
        // checks below compare differences with these starting values.
        const float score = menu->TotalDamageScore();
        const int32_t oil = missions->kpiValueDic[KPIType::KillOilCar];
        const int32_t any = missions->kpiValueDic[KPIType::KillAnyCar];
        int deaths = 0, credits = 0;
        auto onDead = car->OnEnemyDead.Subscribe([&](EnemyCar&) { ++deaths; });
        auto onCredit = car->OnEnemyAttributeDead.Subscribe([&](EnemyCar&) { ++credits; });
        posts.added.clear();
        const size_t shocks = Shocks();
        // 500 is well above the car's 150 HP, so a single bullet hit kills it.
        EXPECT_TRUE(car->Damage(Hit(GenericAttackType::BulletAttack, 500, PlayerObject())));
        EXPECT_EQ(Shocks(), shocks + 1) << "\"ThunderClap\" for an oil car";
        EXPECT_EQ(deaths, 1);
        EXPECT_EQ(credits, 1);
        EXPECT_EQ(menu->TotalDamageScore() - score, 8.0f) << "killScore 5 and the car's 3";
        EXPECT_EQ(posts.added, (std::vector<KPIType>{KPIType::KillOilCar, KPIType::KillAnyCar}));
        EXPECT_EQ(missions->kpiValueDic[KPIType::KillOilCar], oil + 1);
        EXPECT_EQ(missions->kpiValueDic[KPIType::KillAnyCar], any + 1);
        EXPECT_FALSE(car->gameObject().activeSelf());
        // A further frame would reveal a death reported a second time.
        Frames(1, Dt);
        EXPECT_EQ(deaths, 1) << "once";
        // The inactive car does not carry out the change, so the request is still pending when the
        // car is reused. AReusedCarStartsClean checks that the start state then takes precedence.
        EXPECT_EQ(car->HSM()->PendingStateChange(), std::optional<std::string>(EnemyCar::EnemyState::NoneState))
            << "asked for while the car rests in the pool";
        // The next car of the template is this one again.
        auto again = GameElementController::Instance()->CreatFromPool(templateObject);
        EXPECT_EQ(again.Get(), &car->gameObject());
        // Handed back so that the next pass can spawn this same car again.
        GameElementController::Instance()->ReturnToPool(again);
    }
}

// Dirties a car's state in several places, blasts it, spawns it again from the same template and
// checks that the leftovers are gone and the state sequence starts over.
TEST_F(EnemyCarTest, AReusedCarStartsClean)
{
    auto templateObject = Template([](EnemyCar& car, EnemyCarCommonProperty& setting) {
        setting.useChase = true;
        setting.useAgainstDistance = false;
        car.baseHealthPoint = 50;
    });
    auto car = Spawn(templateObject, PlayerZ() + 15.0f);
    ASSERT_TRUE(car);
    Frames(3, Dt);
    // These two assertions give the later checks their meaning: the car has to have left its start
    // state and be in Against before a reset to None can show.
    ASSERT_EQ(car->CurrentStateName(), EnemyCar::EnemyState::AgainstState);
    ASSERT_EQ(car->CurrentAgainstState(), EnemyCar::AgainstSpeedState::Against);
    auto group = std::make_shared<LauncherNameGroupConfig>();
    group->launcherGroup.push_back({Corvane::Zandrel::AppearanceLocation::Center, "EnemyGun"});
    car->SetLauncherNameGroup(group);
    car->damageProtect = EnemyCarDamageProtect::NinjaProtect;
    car->SetTraceFlaged(true);
    // Confirms that the launcher group took effect, so its absence after the respawn is due to the
    // reset.
    ASSERT_EQ(car->GetDefaultLauncher(Corvane::Zandrel::AppearanceLocation::Center), "EnemyGun");
    car->CarBlast();
    Frames(1, Dt);

    auto again = Spawn(templateObject, PlayerZ() + 15.0f)->GetComponent<EnemyCar>();
    // Everything below is about reuse, so it must be the same component. With a new car the checks
    // would pass without proving anything.
    ASSERT_EQ(again.Get(), car.Get());
    EXPECT_FALSE(car->IsDead());
    EXPECT_FALSE(car->LauncherNameGroup());
    EXPECT_FALSE(car->GetDefaultLauncher(Corvane::Zandrel::AppearanceLocation::Center));
    EXPECT_EQ(car->damageProtect, EnemyCarDamageProtect::None);
    EXPECT_FALSE(car->TraceFlaged());
    // Checked before any frame has run in the new life: the reset belongs to the spawn and does
    // not wait for the state machine's first update.
    EXPECT_EQ(car->CurrentAgainstState(), EnemyCar::AgainstSpeedState::None);
    EXPECT_EQ(car->HP(), 50);
    Frames(1, Dt);
    EXPECT_EQ(car->CurrentStateName(), EnemyCar::EnemyState::ChaseState) << "the start state wins over NoneState";
    Frames(1, Dt);
    EXPECT_EQ(car->CurrentStateName(), EnemyCar::EnemyState::AgainstState)
        << "without station keeping the chase ends at once, in this life too";
}

// Covers two causes of escape: touching an EnemyEscapeTrigger, and the level entering the boss
// section. Each has a counterexample that must stay.
TEST_F(EnemyCarTest, EscapeTriggersAndTheBossSectionSendCarsAway)
{
    struct Case {
        const char* name;
        float ahead;
        CarType carType;
        bool escapeOnTrigger;
        bool escapes;
    };
    // The first row is the one that escapes. Each of the others differs from it in a single
    // condition: distance, car type or the escapeOnTrigger setting.
    for (const Case c : {Case{"10 or more ahead", 15.0f, CarType::EnemyCar, true, true},
                         Case{"too close", 5.0f, CarType::EnemyCar, true, false},
                         Case{"a boss car", 15.0f, CarType::BossCar, true, false},
                         Case{"a car that ignores triggers", 15.0f, CarType::EnemyCar, false, false}}) {
        SCOPED_TRACE(c.name);
        auto car = Spawn(Template([&](EnemyCar&, EnemyCarCommonProperty& s) {
                             s.carType = c.carType;
                             s.escapeOnTrigger = c.escapeOnTrigger;
                             // Without speed of its own the car stays near the distance its row is
                             // about.
                             s.defaultSpeed = {0.0f, 0.0f};
                         }),
                         c.ahead);
        ASSERT_TRUE(car);
        Frames(2, Dt);
        auto trigger = Engine::GameObject::Create("EscapeTrigger");
        // Placed right on the car, so that the 4 x 4 x 4 box overlaps it without either having to
        // move.
        trigger->transform().SetPosition(car->transform().position());
        auto box = trigger->AddComponent<Engine::BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize(Engine::Vector3(4.0f, 4.0f, 4.0f));
        trigger->AddComponent<EnemyEscapeTrigger>();
        Frames(3, Dt);
        // Compares both ways: a car that should stay fails the row if it escapes.
        EXPECT_EQ(car->CurrentStateName() == EnemyCar::EnemyState::EscapeState, c.escapes);
        // Trigger and car are both removed, and a frame is run, so that neither can meet the next
        // row's car.
        Engine::Object::Destroy(trigger);
        GameElementController::Instance()->ReturnToPool(car->OwnerObj());
        Frames(1, Dt);
    }

    auto leaving = Spawn(Template(), 20.0f);
    // Differs from the other car in escapeOnSpecialState, which is on by default, as that car's
    // escape shows.
    auto staying = Spawn(Template([](EnemyCar&, EnemyCarCommonProperty& s) { s.escapeOnSpecialState = false; }), 30.0f);
    Frames(2, Dt);
    LevelController::Instance()->HSM()->ForceChangeState(LevelController::LevelControllerState::BossCounterState);
    Frames(1, Dt);
    EXPECT_EQ(leaving->CurrentStateName(), EnemyCar::EnemyState::EscapeState);
    EXPECT_EQ(staying->CurrentStateName(), EnemyCar::EnemyState::DefaultState);
}

TEST_F(EnemyCarTest, AppearancesFollowThePlayersCarOrADraw)
{
    auto red = std::make_shared<Engine::Material>();
    auto blue = std::make_shared<Engine::Material>();
    auto templateObject = Template([&](EnemyCar& car, EnemyCarCommonProperty&) {
        auto body = Engine::GameObject::Create("Body");
        body->transform().SetParent(&car.transform(), false);
        car.appearanceRenderer = body->AddComponent<Engine::MeshRenderer>();
        auto dress = car.gameObject().AddComponent<EnemyCarAppearanceWithCharacter>();
        // C2 is listed twice on purpose: blue comes first and must win over the later red.
        dress->materialConfig = {{"C1", red}, {"C2", blue}, {"C2", red}};
    });
    auto car = Spawn(templateObject, 20.0f);
    Frames(1, Dt);
    EXPECT_EQ(car->AppearanceRenderer()->sharedMaterial(), blue) << "the first entry of the selected car C2";

    auto randomObject = Engine::GameObject::Create("Random");
    // Inactive while it is being set up, so the first activation in the loop already finds the
    // renderer and both materials.
    randomObject->SetActive(false);
    auto random = randomObject->AddComponent<RandomAppearanceCar>();
    random->appearanceRenderer = randomObject->AddComponent<Engine::MeshRenderer>();
    random->appearanceMaterials = {red, blue};
    bool sawRed = false, sawBlue = false;
    // A material is drawn on each activation, hence the switching on and off. If both are equally
    // likely, the chance that 40 draws miss one of them is 2 x 0.5^40, about 2 in 10^12.
    for (int i = 0; i < 40; ++i) {
        randomObject->SetActive(true);
        const auto chosen = random->appearanceRenderer->sharedMaterial();
        EXPECT_TRUE(chosen == red || chosen == blue);
        sawRed = sawRed || chosen == red;
        sawBlue = sawBlue || chosen == blue;
        randomObject->SetActive(false);
    }
    EXPECT_TRUE(sawRed && sawBlue);
}

TEST_F(EnemyCarTest, TheBossEntranceHidesTheSkinAWhileAndTheCameraKeepsToTheRoadCentre)
{
    auto car = Spawn(Template([](EnemyCar& car, EnemyCarCommonProperty&) {
                         auto body = Engine::GameObject::Create("Body");
                         body->transform().SetParent(&car.transform(), false);
                         car.carRenderers = {body->AddComponent<Engine::MeshRenderer>()};
                         car.focusOffset = Engine::Vector3(0.0f, 1.0f, 2.0f);
                     }),
                     20.0f);
    ASSERT_TRUE(car);
    Frames(1, Dt);
    // Off centre on purpose. The focus adds the offset (0, 1, 2) to y and z, giving 0.5 + 1 = 1.5
    // and 20 + 2 = 22, while x is 0 instead of the car's 1.5.
    car->transform().SetPosition(Engine::Vector3(1.5f, 0.5f, 20.0f));
    const Engine::Vector3 focus = car->TargetPosition();
    EXPECT_EQ(focus.x, 0.0f);
    EXPECT_NEAR(focus.y, 1.5f, 1e-5f);
    EXPECT_NEAR(focus.z, 22.0f, 1e-5f);
    EXPECT_EQ(car->TargetState(), EnemyCar::EnemyState::DefaultState);

    auto skin = car->carRenderers.at(0);
    car->HideCarSkinOnBossEnter(0.3f);
    EXPECT_FALSE(skin->enabled());
    // 0.2 s in total, still short of 0.3; the next step reaches 0.4 s and passes it.
    Frames(1, 0.2f);
    EXPECT_FALSE(skin->enabled());
    Frames(1, 0.2f);
    EXPECT_TRUE(skin->enabled()) << "shown again after 0.3 s of game time";
}
