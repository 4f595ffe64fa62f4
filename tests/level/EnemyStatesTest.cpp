// The enemy car's states and movement on the shipped road, the player car held at z 0: station
// keeping, the against phase and its ends, the knocked-flying bounces, speeds and the boss entrance.
#include "engine/math/AnimationCurve.h"
#include "level/flow/LevelController.h"
#include "level/player/AttributeType.h"
#include "tests/level/EnemyFixture.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using Names = EnemyCar::EnemyState;
using Against = EnemyCar::AgainstSpeedState;

// Each test spawns a car from a template built in code, steps simulated frames and reads the car's
// state, speed and position. Random ranges are mostly given equal bounds, so a draw has one
// possible result and exact numbers can be expected.
class EnemyStatesTest : public EnemyFixture {
protected:
    // Steps frames of dt until the car is in the state (at most `limit` seconds); the seconds taken.
    static float RunUntil(EnemyCar& car, const std::string& state, float limit, float dt = Dt)
    {
        // Simulated seconds, counted in whole steps, so the result can exceed the true moment by
        // up to one dt. It is 0 if the car is in the state already. Reaching the limit is not
        // reported as a failure: callers check the state or the time themselves.
        float t = 0.0f;
        while (car.CurrentStateName() != state && t < limit) {
            Frames(1, dt);
            t += dt;
        }
        return t;
    }
};

// The window reaches 0.5 to each side of the station point, here 9.5 to 10.5. A car strictly
// inside asks for the against phase, one beyond 10.5 slows down and one short of 9.5 speeds up.
TEST_F(EnemyStatesTest, TheStationWindowIsStrict)
{
    struct Case {
        float z;
        Against correction;
    };
    // Station point 10 ahead of the player car at z 0. Exactly on a bound the car is neither inside
    // nor beyond it: no switch and no correction.
    for (const Case c : {Case{10.5f, Against::None}, Case{9.5f, Against::None}, Case{10.49f, Against::Against},
                         Case{9.51f, Against::Against}, Case{10.6f, Against::SpeedDown}, Case{9.4f, Against::SpeedUp},
                         Case{-10.0f, Against::SpeedUp}}) {
        SCOPED_TRACE(c.z);
        auto car = Spawn(Template([](EnemyCar&, EnemyCarCommonProperty& s) {
                             s.useChase = true;
                             s.chaseSpeed = {20.0f, 20.0f};
                             s.againstDistanceRange = {10.0f, 10.0f};
                         }),
                         c.z);
        ASSERT_TRUE(car);
        // One frame is enough for the correction but not for a change of state, so even the cases
        // that ask for the against phase are still in ChaseState.
        Frames(1, Dt);
        EXPECT_EQ(car->CurrentStateName(), Names::ChaseState);
        EXPECT_EQ(car->CurrentAgainstState(), c.correction);
        // A correction shifts the drawn chase speed of 20 by 2 either way. These values are exact
        // in a float, so plain equality works.
        const float speed = c.correction == Against::SpeedUp     ? 22.0f
                            : c.correction == Against::SpeedDown ? 18.0f
                                                                 : 20.0f;
        EXPECT_EQ(car->randomDefaultSpeed, speed);
        // Takes the car off the road before the next case spawns its own from a new template.
        GameElementController::Instance()->ReturnToPool(car->OwnerObj());
    }
}

// Runs a table of scenarios, each with a car and template of its own. The configure step edits the
// template before the car is spawned; the run step then drives the spawned car frame by frame.
TEST_F(EnemyStatesTest, StatesOnTheRoad)
{
    struct Scenario {
        const char* name;
        EnemyCarType kind;
        Configure configure;
        float startZ;
        std::function<void(EnemyStatesTest&, EnemyCar&)> run;
    };
    // Straight into the against phase (no station keeping) and parked there.
    const auto parked = [](EnemyCarCommonProperty& s) {
        s.useChase = true;
        // Skips station keeping, so the start position does not matter; with an against speed of 0
        // as well, what ends the phase is time, not distance.
        s.useAgainstDistance = false;
        s.againstSpeed = {0.0f, 0.0f};
    };
    // The 35 s limit lies beyond the longest against time an ordinary car draws, 30 s, so a car
    // still in the phase afterwards did not time out.
    const auto neverEscapes = [](EnemyStatesTest& t, EnemyCar& car) {
        t.RunUntil(car, Names::EscapeState, 35.0f, 0.25f);
        EXPECT_EQ(car.CurrentStateName(), Names::AgainstState);
    };
    const std::vector<Scenario> scenarios = {
        {"a chase from 20 behind ends inside the window with a fresh against speed", EnemyCarType::NomalCar,
         [](EnemyCar&, EnemyCarCommonProperty& s) {
             s.useChase = true;
             s.chaseSpeed = {10.0f, 10.0f};
             s.againstSpeed = {12.0f, 12.0f};
             s.againstDistanceRange = {10.0f, 10.0f};
         },
         -20.0f,
         [](EnemyStatesTest& t, EnemyCar& car) {
             t.Frames(1, Dt);
             EXPECT_EQ(car.randomDefaultSpeed, 12.0f) << "chase speed + 2";
             float z = 0.0f;
             // From -20 to the window's near edge at 9.5 is 29.5 units, about 2.5 s at speed 12.
             // The bound of 1000 frames is 20 s and just stops a car that does not arrive from
             // looping forever.
             for (int i = 0; i < 1000 && car.CurrentAgainstState() != Against::Against; ++i) {
                 // Taken before the step, so after the loop z is the position from which the last
                 // frame found the car inside the window.
                 z = car.transform().position().z;
                 t.Frames(1, Dt);
             }
             EXPECT_GT(z, 9.5f);
             EXPECT_LT(z, 10.5f);
             // The request was made in the loop's last frame; the state itself changes one frame
             // later.
             t.Frames(1, Dt);
             EXPECT_EQ(car.CurrentStateName(), Names::AgainstState);
             EXPECT_EQ(car.randomDefaultSpeed, 12.0f);
         }},
        {"without station keeping the first chasing frame asks for the against phase", EnemyCarType::NomalCar,
         [](EnemyCar&, EnemyCarCommonProperty& s) {
             s.useChase = true;
             s.useAgainstDistance = false;
         },
         -20.0f,
         [](EnemyStatesTest& t, EnemyCar& car) {
             t.Frames(1, Dt);
             EXPECT_EQ(car.CurrentStateName(), Names::ChaseState);
             t.Frames(1, Dt);
             EXPECT_EQ(car.CurrentStateName(), Names::AgainstState);
         }},
        {"an ordinary car escapes after its against time", EnemyCarType::NomalCar,
         [parked](EnemyCar&, EnemyCarCommonProperty& s) { parked(s); }, 10.0f,
         [](EnemyStatesTest& t, EnemyCar& car) {
             t.RunUntil(car, Names::AgainstState, 1.0f);
             // Read after the entry frame, which may already have taken one Dt off the timer,
             // hence the lower bound of 20 - Dt.
             const float drawn = car.againstTimer;
             EXPECT_GE(drawn, 20.0f - Dt);
             EXPECT_LE(drawn, 30.0f);
             // Steps of 0.25 s turn a wait of 20 to 30 s into roughly 80 to 120 frames. The
             // tolerance of 0.6 s covers two such steps.
             const float took = t.RunUntil(car, Names::EscapeState, 40.0f, 0.25f);
             EXPECT_NEAR(took, drawn, 0.6f);
             EXPECT_GE(car.randomDefaultSpeed, 15.0f);
             EXPECT_LE(car.randomDefaultSpeed, 16.0f);
         }},
        {"a boss never times out of its against phase", EnemyCarType::Boss,
         [parked](EnemyCar&, EnemyCarCommonProperty& s) {
             parked(s);
             s.carType = Corvane::Zandrel::CarType::BossCar;
         },
         10.0f, neverEscapes},
        {"a king neither", EnemyCarType::King,
         [parked](EnemyCar&, EnemyCarCommonProperty& s) {
             parked(s);
             s.carType = Corvane::Zandrel::CarType::KingCar;
         },
         10.0f, neverEscapes},
        {"every special attack restarts the time before escaping", EnemyCarType::NomalCar,
         [parked](EnemyCar& car, EnemyCarCommonProperty& s) {
             parked(s);
             s.againstDurationRange = {20.0f, 20.0f};
             car.useSpecialAttack = true;
             car.specialAttackInterval = 15.0f;
             car.specialAttackDuration = 1.0f;
         },
         10.0f,
         [](EnemyStatesTest& t, EnemyCar& car) {
             t.RunUntil(car, Names::AgainstState, 1.0f);
             // The interval of 15 s plus one 0.25 s frame for the change of state.
             EXPECT_NEAR(t.RunUntil(car, Names::SpecialAttackState, 20.0f, 0.25f), 15.25f, 0.3f);
             EXPECT_TRUE(car.ValidSpecialShootState());
             EXPECT_FALSE(car.ValidShootState());
             t.RunUntil(car, Names::AgainstState, 2.0f, 0.25f);
             // Had the first draw of 20 s simply run on, less than 5 s would be left here, since
             // the special attack came after about 15.
             EXPECT_NEAR(car.againstTimer, 20.0f, 0.3f) << "drawn again";
             EXPECT_TRUE(car.ValidShootState());
             // 25 s after the first entry: past the first draw, not past the second.
             t.RunUntil(car, Names::EscapeState, 9.0f, 0.25f);
             EXPECT_NE(car.CurrentStateName(), Names::EscapeState);
         }},
        {"a special attack beats an escape due in the same frame", EnemyCarType::NomalCar,
         [](EnemyCar& car, EnemyCarCommonProperty& s) {
             s.useChase = true;
             s.useAgainstDistance = false;
             s.againstDurationRange = {1.0f, 1.0f};
             car.useSpecialAttack = true;
             car.specialAttackInterval = 0.9f;
             car.specialAttackDuration = 1.0f;
         },
         10.0f,
         [](EnemyStatesTest& t, EnemyCar& car) {
             t.RunUntil(car, Names::AgainstState, 1.0f, 0.25f);
             // In steps of 0.25 s the count goes from 0.75 to 1.0, so the attack interval of 0.9
             // and the against time of 1.0 fall due in the same frame. With a step of 0.02 the
             // attack would be due earlier and the two would not compete.
             t.Frames(3, 0.25f);
             EXPECT_EQ(car.CurrentStateName(), Names::AgainstState);
             t.Frames(1, 0.25f);
             EXPECT_EQ(car.CurrentStateName(), Names::SpecialAttackState);
         }},
        {"a negative drawn speed is driven as 0", EnemyCarType::NomalCar,
         [](EnemyCar&, EnemyCarCommonProperty& s) {
             s.escapeSpeed = {-5.0f, -5.0f};
         },
         10.0f,
         [](EnemyStatesTest& t, EnemyCar& car) {
             t.Frames(10, Dt);
             EXPECT_EQ(car.CurrentStateName(), Names::DefaultState);
             EXPECT_EQ(car.validMoveSpeed, 5.0f);
             car.Escape();
             t.Frames(1, Dt);
             EXPECT_EQ(car.CurrentStateName(), Names::EscapeState);
             t.Frames(10, Dt);
             // The draw itself stays negative; the limit at 0 shows in the two speeds below, which
             // are derived from it.
             EXPECT_EQ(car.randomDefaultSpeed, -5.0f);
             EXPECT_EQ(car.moveSpeedBackup, 0.0f);
             EXPECT_EQ(car.validMoveSpeed, 0.0f);
             // With a driven speed of exactly 0 nothing is added to the position, so z can be
             // compared without a tolerance.
             const float z = car.transform().position().z;
             t.Frames(5, Dt);
             EXPECT_EQ(car.transform().position().z, z);
         }},
        {"the boss entrance keeps battleBossSpeed and grows the car along its curve", EnemyCarType::Boss,
         [](EnemyCar&, EnemyCarCommonProperty& s) {
             s.carType = Corvane::Zandrel::CarType::BossCar;
             s.useChase = true;
             s.useGrowModel = true;
             s.growModelTargetValueCurve = Engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 2.0f);
         },
         30.0f,
         [](EnemyStatesTest& t, EnemyCar& car) {
             const float boss = LevelController::Instance()->battleBossSpeed;
             t.Frames(2, Dt);
             car.ChangeEnemyCarState(Names::ShowBossEnterState);
             // The curve rises from 1 to 2 over 1 s and the entry frame counts: 0.25 s gives scale
             // 1.25, and the second frame, at 0.5 s, gives 1.5.
             t.Frames(1, 0.25f);
             EXPECT_EQ(car.CurrentStateName(), Names::ShowBossEnterState);
             EXPECT_EQ(car.validMoveSpeed, boss) << "set on entry";
             EXPECT_NEAR(car.transform().localScale().x, 1.25f, 1e-4f);
             t.Frames(1, 0.25f);
             EXPECT_EQ(car.validMoveSpeed, boss);
             EXPECT_EQ(car.moveSpeedBackup, boss);
             EXPECT_NEAR(car.transform().localScale().x, 1.5f, 1e-4f);
             EXPECT_FALSE(car.NavEnable());
             // Leaving the entrance must turn navigation and the automatic refresh of the backup
             // speed on again, or the boss would go on with its entrance settings.
             car.ChangeEnemyCarState(Names::AgainstState);
             t.Frames(1, Dt);
             EXPECT_TRUE(car.autoRefreshMoveSpeedBackUp);
             EXPECT_TRUE(car.NavEnable());
         }},
    };
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.name);
        auto car = Spawn(Template([&](EnemyCar& c, EnemyCarCommonProperty& p) {
                             c.enemyCarType = s.kind;
                             s.configure(c, p);
                         }),
                         s.startZ);
        ASSERT_TRUE(car);
        s.run(*this, *car);
        // A scenario may end with its car already inactive; such a car is not handed back here.
        if (car->gameObject().activeSelf()) GameElementController::Instance()->ReturnToPool(car->OwnerObj());
    }
}

// Follows one car from the hit to its wreck: about a second of flight, a fall, one bounce for each
// listed speed, then rest. Ground contacts are reported by direct calls, so the test decides when
// each landing happens.
TEST_F(EnemyStatesTest, AKnockedFlyingCarFliesASecondThenBouncesAt6And3)
{
    auto car = Spawn(Template([](EnemyCar&, EnemyCarCommonProperty& s) {
                         s.agravicWeight = 1.0f;
                         s.agravicOnGroundBounceUpSpeeds = {6.0f, 3.0f};
                         s.defaultSpeed = {0.0f, 0.0f};
                     }),
                     12.0f);
    ASSERT_TRUE(car);
    auto ground = Engine::GameObject::Create("Ground");
    ground->SetTag("Ground");
    // 100 units to the side, so this box does not touch the car by itself.
    ground->transform().SetPosition(Engine::Vector3(100.0f, 0.0f, 0.0f));
    auto groundCollider = ground->AddComponent<Engine::BoxCollider>();
    Frames(2, Dt);
    int deaths = 0;
    auto onDead = car->OnEnemyDead.Subscribe([&](EnemyCar&) { ++deaths; });
    ASSERT_TRUE(car->Damage(Hit(GenericAttackType::BulletAttack, 500, PlayerObject())));
    Frames(1, Dt);
    ASSERT_EQ(car->CurrentStateName(), Names::AgraviceState);
    EXPECT_FALSE(car->NavEnable());
    // With the frame above this makes 49 frames, 0.98 s, just short of the flight's second. Four
    // more reach 1.06 s.
    Frames(48, Dt);
    EXPECT_FALSE(car->inAgraviceDropDownState) << "still flying";
    Frames(4, Dt);
    ASSERT_TRUE(car->inAgraviceDropDownState) << "falling after the flight";

    // Plays one landing, from the contact to the start of the next fall. It must be called while
    // the car is falling. An ASSERT in here leaves the lambda, not the test.
    auto bounce = [&](float speed) {
        car->CountGroundContact(*groundCollider);
        car->CountGroundContact(*groundCollider);
        EXPECT_EQ(car->agravicOnGroundBounceTimes, speed == 6.0f ? 1 : 2) << "one contact per fall";
        Frames(1, Dt);
        const float y = car->transform().position().y;
        Frames(1, Dt);
        // Gravity of 20 takes 0.4 off the speed per frame, so the second frame of a bounce at 6
        // rises (6 - 0.4) * 0.02 = 0.112, and at 3 it rises 0.052.
        EXPECT_NEAR(car->transform().position().y - y, (speed - 20.0f * Dt) * Dt, 1e-4f);
        EXPECT_FALSE(car->inAgraviceDropDownState);
        // A rise at 6 is used up after 6 / 20 = 0.3 s, about 15 frames, so 200 is ample.
        for (int i = 0; i < 200 && !car->inAgraviceDropDownState; ++i) Frames(1, Dt);
        ASSERT_TRUE(car->inAgraviceDropDownState);
    };
    bounce(6.0f);
    bounce(3.0f);
    // Both bounce speeds are used up, so this third landing ends the flight instead of starting
    // another bounce.
    car->CountGroundContact(*groundCollider);
    Frames(2, Dt);
    EXPECT_EQ(car->CurrentStateName(), Names::NoneState);
    EXPECT_FALSE(car->IsDead()) << "a wreck, not dead";
    EXPECT_EQ(deaths, 0);
    EXPECT_TRUE(car->gameObject().activeSelf());
}
