// Blasts (blast bullets and car bombs through the one-per-frame queue) and knock-outs (the player
// car's volumes blowing up or blasting enemy cars and obstacles) on the shipped "GameScene".
#include "core/scene/SensorController.h"
#include "engine/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/reflection/Type.h"
#include "level/combat/AttackBox.h"
#include "level/combat/IDamageable.h"
#include "level/combat/KnockOutController.h"
#include "level/enemies/BlastManager.h"
#include "level/hud/GameMenuViewModel.h"
#include "level/weapons/BulletBase.h"
#include "tests/level/EnemyFixture.h"

#include <memory>
#include <vector>

using Corvane::Zandrel::CarType;
using Corvane::Zandrel::KPIType;

namespace blasttest {

// A target that counts the records it receives.
class CountingTarget : public Engine::Cloneable<CountingTarget, Engine::MonoBehaviour>, public IDamageable {
public:
    ZANDREL_OBJECT(CountingTarget)
    bool Damage(std::shared_ptr<DamageArgs>) override
    {
        // Each record is counted and accepted whatever its type, sender or points, so hits is the
        // number of deliveries.
        ++hits;
        return true;
    }
    int hits = 0;
};

} // namespace blasttest

ZANDREL_REFLECT(blasttest::CountingTarget, Engine::MonoBehaviour) {}

using blasttest::CountingTarget;

// Adds a blast area, a car bomb and a way to fill areas to what EnemyFixture offers. The tests
// fill the areas by hand and then run single frames, because the frame in which a blast arrives is
// part of what they check.
class BlastKnockOutTest : public EnemyFixture {
protected:
    // A sensor under the object that reports "Enemy"-tagged colliders.
    static Engine::Ref<SensorController> AddSensor(Engine::GameObject& owner)
    {
        auto node = Engine::GameObject::Create("BlastArea");
        node->transform().SetParent(&owner.transform(), false);
        auto sensor = node->AddComponent<SensorController>();
        sensor->targetTags = {"Enemy"};
        return sensor;
    }
    // A car bomb template: its death blasts its area with a car-bomb record of its own object.
    static Engine::Ref<Engine::GameObject> BombTemplate()
    {
        auto templateObject = Template();
        auto bomb = templateObject->AddComponent<BlastCarBombControl>();
        // These links point into the template. The chain test asks each spawned car for its own
        // sensor, so spawning has to carry them over to the copy; with one shared sensor the first
        // bomb would hit the second bomb's target too.
        bomb->ownerCar = templateObject->GetComponent<EnemyCar>();
        bomb->blastDamage->attackType = GenericAttackType::BlastCarBomb;
        // A plain car is left with 80 after losing 20 in the splash test, so 30 points would not
        // empty it. The kills in the chain test rest on the attack type.
        bomb->blastDamage->damagePoint = 30.0f;
        bomb->blastDamage->sender = templateObject;
        bomb->blastSensor = AddSensor(*templateObject);
        return templateObject;
    }
    static void Enter(const Engine::Ref<SensorController>& sensor, EnemyCar& car)
    {
        // Calls the sensor's handler directly, so a car counts as inside the area whatever its
        // position. The car must have a collider, as the result is dereferenced unchecked.
        sensor->HandleTriggerEnter(*car.gameObject().GetComponent<Engine::Collider>());
    }
};

TEST_F(BlastKnockOutTest, ABlastBulletSplashesHalfItsHitOverItsArea)
{
    auto bulletObject = Engine::GameObject::Create("BlastBullet");
    auto bullet = bulletObject->AddComponent<BulletBase>();
    bullet->attackBox = bulletObject->AddComponent<AttackBox>();
    bullet->timer = 100.0f; // alive through the test
    bullet->attackBox->damage->damagePoint = 40.0f;
    auto splash = bulletObject->AddComponent<BlastBulletControl>();
    // No points are set on this record: they come from the bullet's hit box when it hits, here 40
    // / 2 = 20.
    splash->blastDamage->attackType = GenericAttackType::BulletAttack;
    splash->blastDamage->sender = PlayerObject();
    splash->blastSensor = AddSensor(*bulletObject);
    auto templateObject = Template();
    std::vector<Engine::Ref<EnemyCar>> cars;
    // Three different distances, and each car still loses the same 20 points: the splash does not
    // fall off with distance.
    for (float z : {20.0f, 22.0f, 24.0f}) cars.push_back(Spawn(templateObject, z));
    Frames(2, Dt);
    std::vector<float> lost;
    std::vector<Engine::Subscription> subs;
    for (auto& car : cars) {
        Enter(splash->blastSensor, *car);
        // The subscriptions are kept in a vector declared outside the loop, so they last until the
        // damage arrives in a later frame.
        subs.push_back(car->OnEnemyDamaged.Subscribe([&](float value) { lost.push_back(value); }));
    }
    Enter(splash->blastSensor, *cars[0]);
    EXPECT_EQ(splash->InBlastRangeList().size(), 3u) << "each object once";
    bullet->OnTargetAttackedAction.Raise(*bullet);
    // Changed after the hit but before the delivery. Points read only at delivery would give 100 /
    // 2 = 50, so the 20 below shows that the amount is fixed at the moment of the hit.
    bullet->attackBox->damage->damagePoint = 100.0f;
    EXPECT_TRUE(lost.empty()) << "delivered in the next frame";
    Frames(1, Dt);
    EXPECT_EQ(lost, (std::vector<float>{20, 20, 20}));
    for (auto& car : cars) EXPECT_EQ(car->HP(), 80);
}

TEST_F(BlastKnockOutTest, CarBombsBlastOnePerFrameInChainsAndSkipWhatWentAway)
{
    auto bombTemplate = BombTemplate();
    // Police cars, because their death posts KillPoliceCar and then KillAnyCar, while a bomb car
    // posts KillAnyCar alone. That tells the victims apart in the list of posts.
    auto targetTemplate =
        Template([](EnemyCar& car, EnemyCarCommonProperty&) { car.enemyCarType = EnemyCarType::PoliceCar; });
    auto first = Spawn(bombTemplate, 20.0f);
    auto second = Spawn(bombTemplate, 40.0f);
    auto chained = Spawn(bombTemplate, 60.0f);
    auto firstTarget = Spawn(targetTemplate, 22.0f);
    auto secondTarget = Spawn(targetTemplate, 42.0f);
    auto chainTarget = Spawn(targetTemplate, 62.0f);
    // A bare object instead of a car. It needs the "Enemy" tag, or the sensor would not report it,
    // and a collider to be handed to the sensor.
    auto gone = Engine::GameObject::Create("Gone");
    gone->SetTag("Enemy");
    auto goneTarget = gone->AddComponent<CountingTarget>();
    auto goneCollider = gone->AddComponent<Engine::BoxCollider>();
    Frames(2, Dt);
    auto area = [](const Engine::Ref<EnemyCar>& car) {
        return car->gameObject().GetComponent<BlastCarBombControl>()->blastSensor;
    };
    Enter(area(first), *firstTarget);
    Enter(area(first), *first); // its own car: refused
    area(first)->HandleTriggerEnter(*goneCollider);
    Enter(area(second), *secondTarget);
    // The link of the chain: a bomb car lies in the area of the second bomb and has a target of
    // its own.
    Enter(area(second), *chained);
    Enter(area(chained), *chainTarget);

    posts.added.clear();
    // Both bombs go off before a frame has run, so both wait in the queue: the first is delivered
    // in frame one, the second in frame two, and the chained bomb, queued by its death in frame
    // two, in frame three.
    first->CarBlast();
    second->CarBlast();
    // Still active when the bomb went off, inactive when the blast is delivered. The check
    // therefore has to be made at delivery and not when the blast is queued.
    gone->SetActive(false);
    Frames(1, Dt);
    EXPECT_TRUE(firstTarget->IsDead()) << "the first bomb in the next frame";
    EXPECT_FALSE(secondTarget->IsDead());
    EXPECT_EQ(goneTarget->hits, 0) << "deactivated since the explosion";
    Frames(1, Dt);
    EXPECT_TRUE(secondTarget->IsDead()) << "the second in the frame after";
    EXPECT_TRUE(chained->IsDead()) << "a bomb in the area is killed at once";
    EXPECT_FALSE(chainTarget->IsDead());
    Frames(1, Dt);
    EXPECT_TRUE(chainTarget->IsDead()) << "its own blast queued behind";
    // Read by frames: two posts for the first target; two for the second target and one for the
    // chained bomb; two for the chain target. The direct CarBlast calls on the first two bombs
    // post nothing.
    EXPECT_EQ(posts.added, (std::vector<KPIType>{KPIType::KillPoliceCar, KPIType::KillAnyCar, KPIType::KillPoliceCar,
                                                 KPIType::KillAnyCar, KPIType::KillAnyCar, KPIType::KillPoliceCar,
                                                 KPIType::KillAnyCar}))
        << "bomb kills are credited although the sender is no player";
    // Further frames, in case a skipped target were only put off instead of dropped.
    Frames(3, Dt);
    EXPECT_EQ(goneTarget->hits, 0);
}

TEST_F(BlastKnockOutTest, ASlopeLandingVolumeBlowsAnOilCarAwayAsAKillOnce)
{
    auto menu = GameMenuViewModel::Instance();
    ASSERT_TRUE(menu);
    auto car = Spawn(Template([](EnemyCar& car, EnemyCarCommonProperty& s) {
                         car.enemyCarType = EnemyCarType::OilCar;
                         // Zero speed, so the car is still where the volume is put after the
                         // frames in between.
                         s.defaultSpeed = {0.0f, 0.0f};
                         // The controller finds its car through this field. It is set on the
                         // template, so the spawned car has to get a link to itself.
                         car.gameObject().AddComponent<KnockOutController>()->enemyCar = Engine::Ref<EnemyCar>(&car);
                     }),
                     10.0f);
    ASSERT_TRUE(car);
    Frames(2, Dt);
    auto makeVolume = [&](KnockOutEffectType type) {
        auto volume = Engine::GameObject::Create("KnockOutVolume");
        // Inactive while it is built: the effect starts with its fields set, and the box first
        // becomes active at the car's position and not where the object was created.
        volume->SetActive(false);
        auto box = volume->AddComponent<Engine::BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize(Engine::Vector3(4.0f, 4.0f, 4.0f));
        auto effect = volume->AddComponent<KnockOutEffect>();
        effect->effectType = type;
        effect->knockOutType = KnockOutEffect::KnockOutType::BlowUp;
        effect->duration = 5.0f;
        volume->transform().SetPosition(car->transform().position());
        volume->SetActive(true);
        return volume;
    };
    // Taken before the volume appears, so the comparison further down covers the knock-out alone.
    const float score = menu->TotalDamageScore();
    AddVibration();
    posts.added.clear();
    makeVolume(KnockOutEffectType::SlopOnGroundKnockOut);
    Frames(2, Dt);
    EXPECT_EQ(Shocks(), 0u) << "no vibration";
    // The cause is posted first, then the car's type, then the general kill.
    EXPECT_EQ(posts.added,
              (std::vector<KPIType>{KPIType::SlopeOnGroundKillCar, KPIType::KillOilCar, KPIType::KillAnyCar}));
    EXPECT_EQ(menu->TotalDamageScore(), score) << "no kill score";
    EXPECT_FALSE(car->IsDead()) << "not killed";
    // The kill exists in the posts only. The car keeps its life and goes into the knock-out
    // flight, which this flag marks.
    EXPECT_TRUE(car->gameObject().GetComponent<KnockOutController>()->enableKnockOut);
    posts.added.clear();
    // A different effect type on purpose: while the car is in flight, even another cause must not
    // be counted.
    makeVolume(KnockOutEffectType::SprintKnockOut);
    Frames(2, Dt);
    EXPECT_TRUE(posts.added.empty()) << "a second touch during the flight posts nothing";
}

TEST_F(BlastKnockOutTest, ABlownUpObstacleFliesAwayFromThePlayerCarAndReturnsAfterItsDuration)
{
    auto obstacleTemplate = Engine::GameObject::Create("Obstacle");
    obstacleTemplate->SetActive(false);
    obstacleTemplate->SetTag("Block");
    obstacleTemplate->AddComponent<KnockOutController>();
    auto obstacle = GameElementController::Instance()->CreatFromPool(obstacleTemplate);
    ASSERT_TRUE(obstacle);
    const Engine::Vector3 playerAt = player->transform().position();
    // Off to the side and higher than the road, so the expected direction has an x and a z part
    // and the height has to be left out. The offset (0.3, 4) gives about (0.075, 0.997) as the
    // unit direction.
    obstacle->transform().SetPosition(Engine::Vector3(playerAt.x + 0.3f, 0.5f, playerAt.z + 4.0f));
    auto effectObject = Engine::GameObject::Create("Volume");
    auto effect = effectObject->AddComponent<KnockOutEffect>();
    effect->knockOutType = KnockOutEffect::KnockOutType::Blast; // obstacles are blown up all the same
    effect->duration = 1.0f;
    effect->blowUpSpeed = 5.0f;
    // Rises by 2 over a time of 1. With a duration of 1 the curve reads the same in seconds as in
    // parts of the duration.
    effect->blowUpYAxisCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f);
    auto controller = obstacle->GetComponent<KnockOutController>();
    // The flight speed is the volume's own plus the car's at the moment of the knock-out, so the
    // car's speed is read just before the call.
    const float speed = 5.0f + player->MoveSpeed();
    controller->DoKnockOut(PlayerObject(), KnockOutEffectType::None, effect);
    ASSERT_TRUE(controller->enableKnockOut);
    const Engine::Vector3 start = obstacle->transform().position();
    Engine::Vector3 away = start - playerAt;
    away.y = 0.0f;
    away = away.normalized();
    // A quarter has an exact binary form, so the steps add up without rounding and the timer can
    // be compared with EXPECT_EQ.
    constexpr float Step = 0.25f;
    Frames(2, Step);
    const Engine::Vector3 at = obstacle->transform().position();
    // After two steps t is 0.5, so the obstacle has risen by 2 * 0.5 = 1.
    const float t = 2 * Step;
    EXPECT_NEAR(at.x, start.x + away.x * speed * t, 1e-3f);
    EXPECT_NEAR(at.z, start.z + away.z * speed * t, 1e-3f);
    EXPECT_NEAR(at.y, start.y + 2.0f * t, 1e-3f);
    // A second call in mid-flight must leave the timer at 0.5; a restart would put it back to 0
    // and lengthen the flight.
    controller->DoKnockOut(PlayerObject(), KnockOutEffectType::None, effect);
    EXPECT_EQ(controller->timer, t) << "once per life";
    // Now the timer stands at 1.0, equal to the duration, and the flight goes on; the next step to
    // 1.25 ends it.
    Frames(2, Step);
    EXPECT_TRUE(obstacle->activeSelf()) << "still flying at its duration";
    Frames(1, Step);
    EXPECT_FALSE(obstacle->activeSelf()) << "back in the pool";
    // Asking with the same template hands back the same object. Its knock-out flag must have been
    // cleared on the way, or the obstacle could not be knocked out in its next life.
    auto again = GameElementController::Instance()->CreatFromPool(obstacleTemplate);
    EXPECT_EQ(again.Get(), obstacle.Get());
    EXPECT_FALSE(again->GetComponent<KnockOutController>()->enableKnockOut);
}

TEST_F(BlastKnockOutTest, ABlastVolumeSwitchesOnItsHitBoxInThePlayersName)
{
    auto car = Spawn(Template([](EnemyCar& car, EnemyCarCommonProperty&) {
                         car.gameObject().AddComponent<KnockOutController>()->enemyCar = Engine::Ref<EnemyCar>(&car);
                     }),
                     10.0f);
    auto volume = Engine::GameObject::Create("Volume");
    auto boxObject = Engine::GameObject::Create("BlastBox");
    boxObject->transform().SetParent(&volume->transform(), false);
    // Off until the knock-out switches it on, which is the effect the test looks for.
    boxObject->SetActive(false);
    auto box = boxObject->AddComponent<AttackBox>();
    box->damage->attackType = GenericAttackType::KnockOutBlast;
    auto effect = volume->AddComponent<KnockOutEffect>();
    effect->effectType = KnockOutEffectType::SlopOnGroundKnockOut;
    effect->knockOutType = KnockOutEffect::KnockOutType::Blast;
    effect->blastAttackBox = box;
    // The sender is left empty above; the effect fills it in during these frames.
    Frames(2, Dt);
    EXPECT_EQ(box->damage->sender.Get(), PlayerObject().Get()) << "a box without sender credits the player car";
    posts.added.clear();
    // The type passed in is None, yet the slope kill is posted below: the cause comes from the
    // effect's own effectType.
    car->gameObject().GetComponent<KnockOutController>()->DoKnockOut(PlayerObject(), KnockOutEffectType::None, effect);
    EXPECT_TRUE(boxObject->activeSelf());
    // Only the cause is posted. Unlike BlowUp, this type neither posts the kill nor starts a
    // flight, but leaves the kill to the hit box.
    EXPECT_EQ(posts.added, (std::vector<KPIType>{KPIType::SlopeOnGroundKillCar}));
    EXPECT_FALSE(car->gameObject().GetComponent<KnockOutController>()->enableKnockOut);
    // Hands a copy of the box's record straight to the car, in place of a physical touch.
    EXPECT_TRUE(car->Damage(box->damage->Clone())) << "the box's record kills through the damage rules";
    EXPECT_TRUE(car->IsDead());
}
