// Fever enemy groups and scripted movers on the level scene (holding fire, intervals by losses, the reward at the last,
// going back to the pool, reused members reporting once) and the ninja car's dash, rest and heal.
#include "EnemyFixture.h"
#include "RoadTestSupport.h"

#include "engine/Random.h"
#include "engine/reflection/Type.h"
#include "level/enemies/FeverEnemyGroup.h"
#include "level/enemies/NinjaEnemyControl.h"
#include "level/enemies/ScriptedMovers.h"
#include "level/items/DropController.h"
#include "level/render/MaterialComponents.h"
#include "level/road/GameElementPoint.h"
#include "level/road/LaneLocomotion.h"

#include <cmath>

namespace fevertest {
// Replaces the real reward: Drop() just counts its calls, so a test can tell none from one and one
// from two.
class CountingDrop : public Engine::Cloneable<CountingDrop, DropController> {
public:
    ZANDREL_OBJECT(CountingDrop)
    int drops = 0;
    void Drop() override { ++drops; }
};
} // namespace fevertest
ZANDREL_REFLECT(fevertest::CountingDrop, DropController) {}

using Engine::GameObject;
using Engine::Ref;
using fevertest::CountingDrop;

// Builds one member template and one group template. Tests take groups from the pool through Place
// and remove members through Kill, so a loss reaches the group by way of damage to the car.
class FeverGroupTest : public EnemyFixture {
protected:
    void SetUp() override
    {
        EnemyFixture::SetUp();
        drop = GameObject::Create("FeverDrop")->AddComponent<CountingDrop>();
        player->battleWinFeverDrop = drop;
        // A default speed range of zero to zero keeps the spawned cars from driving off under
        // their own speed while the test counts shots and losses.
        member = Template([](EnemyCar&, EnemyCarCommonProperty& s) { s.defaultSpeed = {0.0f, 0.0f}; });
        auto item = member->AddComponent<FeverEnemyItem>();
        // Set on the template, yet in a spawned member it names that member's own car. Kill and
        // the state checks reach the car through this reference.
        item->ownerEnemy = member->GetComponent<EnemyCar>();
        item->changeColorTrigger = member->AddComponent<MaterialColorTrigger>();
        auto groupTemplate = GameObject::Create("FeverGroupTemplate");
        // Switched off before the group component is added, so the template is not itself a
        // running group in the scene.
        groupTemplate->SetActive(false);
        groupTemplate->AddComponent<FeverEnemyGroup>()->enemyTemplate = member;
        groupObject = groupTemplate;
    }

    // A group of n members placed 15 ahead of the player car, one per lane.
    Ref<FeverEnemyGroup> Place(int n)
    {
        auto pointObject = GameObject::Create("FeverPoint");
        auto point = pointObject->AddComponent<FeverEnemyGroupPoint>();
        for (int i = 0; i < n; ++i) {
            auto node = GameObject::Create("Member" + std::to_string(i));
            // The lanes are 1.575 apart, starting at -3.15: members 0 to 3 stand at x = -3.15,
            // -1.575, 0 and 1.575.
            node->transform().SetPosition({-3.15f + 1.575f * static_cast<float>(i), 0.5f, PlayerZ() + 15.0f});
            point->feverEnemyPoints.push_back(Ref<Engine::Transform>(&node->transform()));
        }
        // May hand out a group that an earlier placement returned. The test of reused members
        // depends on getting the same object back.
        auto object = GameElementController::Instance()->GetFreeObject(groupObject);
        object->transform().SetPosition({0.0f, 0.0f, PlayerZ() + 15.0f});
        auto group = object->GetComponent<FeverEnemyGroup>();
        // The point's list of positions must be complete by now, since the group makes its members
        // from it in this call.
        group->InitFeverGroupOnSpawnChunk(*point);
        Frames(2, Dt); // the members take their HP from the store
        return group;
    }
    // Damage of 1e6 is meant to kill in one hit. Callers often pass the front entry of
    // activeFeverItems by reference and the kill removes that entry, so item must not be used
    // after the hit. A failed ASSERT here leaves this helper, not the calling test.
    void Kill(const Ref<FeverEnemyItem>& item)
    {
        ASSERT_TRUE(item->ownerEnemy->Damage(Hit(GenericAttackType::BulletAttack, 1e6f, PlayerObject())));
    }

    // The same object as the player's battleWinFeverDrop, so its count rises when a group gives
    // its reward.
    Ref<CountingDrop> drop;
    Ref<GameObject> member;
    Ref<GameObject> groupObject;
};

// Takes a group of four apart one by one: the interval goes from 999 to 3, 2 and 1.5 seconds, and
// the fourth loss brings the reward and returns the group.
TEST_F(FeverGroupTest, HoldsFireUntilTheFirstLossThenShootsFasterAndDropsAtTheLast)
{
    auto group = Place(4);
    ASSERT_EQ(group->feverItemCount, 4);
    ASSERT_EQ(group->activeFeverItems.size(), 4u);
    EXPECT_FLOAT_EQ(group->shootIntervalFactor, 0.5f);
    EXPECT_FLOAT_EQ(group->shootInterval, 999.0f);

    // The frames at which shots go off over a span.
    auto shotsOver = [&](float seconds) {
        std::vector<int> shots;
        // Rounds to the nearest frame, because plain truncation could lose a frame when the
        // division lands just under a whole number.
        const int frames = static_cast<int>(std::lround(seconds / Dt));
        for (int f = 0; f < frames; ++f) {
            const float before = group->shootTimer;
            Frames(1, Dt);
            // The timer counts down, so a higher value after a frame means it was reloaded by a
            // shot.
            if (group->shootTimer > before) {
                shots.push_back(f);
                bool flashed = false;
                // The shooter can be any active member, so a flash on one of them is enough.
                for (const auto& m : group->activeFeverItems)
                    flashed = flashed || m->changeColorTrigger->currentSpecialState;
                EXPECT_TRUE(flashed) << "a shot flashes its shooter";
                // Clears the flags so that the next shot has to set one again. Without this, the
                // first flash would satisfy the check for the later shots too.
                for (const auto& m : group->activeFeverItems) m->changeColorTrigger->currentSpecialState = false;
            }
        }
        return shots;
    };
    EXPECT_TRUE(shotsOver(5.0f).empty()) << "quiet before the first loss";

    // The interval follows the number of losses, not the number left: one member left of four
    // gives 1.5, while one left of two gives 3 in the tests below.
    const struct {
        float interval;
    } steps[] = {{3.0f}, {2.0f}, {1.5f}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.interval);
        Kill(group->activeFeverItems.front());
        EXPECT_FLOAT_EQ(group->shootInterval, step.interval);
        // A timer already run out fires in the next frame; then one shot per interval.
        group->shootTimer = 0.0f;
        // For an interval of 3 seconds the span is just over 9, with shots near 0, 3 and 6. A
        // fourth near 9 may or may not fall inside, so at least three are required.
        const auto shots = shotsOver(3.0f * step.interval + Dt / 2);
        ASSERT_GE(shots.size(), 3u);
        EXPECT_EQ(shots[0], 0);
        // Shots can only fall on whole frames, so a gap may be one frame off. The extra hundredth
        // of a frame absorbs float rounding.
        for (size_t i = 1; i < shots.size(); ++i)
            EXPECT_NEAR((shots[i] - shots[i - 1]) * Dt, step.interval, Dt * 1.01f);
    }
    // Three of four are gone and there is still no reward; it depends on the last member, not on
    // each kill.
    EXPECT_EQ(drop->drops, 0);
    Kill(group->activeFeverItems.front());
    EXPECT_EQ(drop->drops, 1) << "the reward at the last";
    EXPECT_TRUE(group->activeFeverItems.empty());
    EXPECT_FALSE(group->gameObject().activeSelf()) << "the group back in the pool";
    // Asking the pool for the template again yields the same object, which shows that the group
    // was really handed back and not just switched off.
    EXPECT_EQ(GameElementController::Instance()->GetFreeObject(groupObject), Ref<GameObject>(&group->gameObject()));
}

TEST_F(FeverGroupTest, HoldsFireWhileThePlayerMayNotShoot)
{
    auto group = Place(2);
    // The first loss comes first because a complete group holds fire anyway, and the test would
    // then prove nothing about the player's state.
    Kill(group->activeFeverItems.front());
    // Far enough from zero that ten running frames would visibly lower it without reaching a shot.
    group->shootTimer = 1.0f;
    player->SetHP(0);
    ASSERT_FALSE(player->ValidShootState());
    Frames(10, Dt);
    EXPECT_FLOAT_EQ(group->shootTimer, 1.0f) << "the timer does not run";
}

TEST_F(FeverGroupTest, AKnockedFlyingMemberCounts)
{
    // Set on the template before Place, because the members are made from it.
    member->GetComponent<EnemyCar>()->enemySetting->agravicWeight = 1.0f;
    auto group = Place(2);
    // Keeps its own reference, as the kill takes the entry out of the list and the item is still
    // needed below.
    auto flying = group->activeFeverItems.front();
    Kill(flying);
    Frames(1, Dt);
    ASSERT_EQ(flying->ownerEnemy->CurrentStateName(), std::string(EnemyCar::EnemyState::AgraviceState));
    // The loss is counted while the car is still in its flying state, without waiting for it to
    // leave the road.
    EXPECT_EQ(group->activeFeverItems.size(), 1u);
    EXPECT_FLOAT_EQ(group->shootInterval, 3.0f);
}

TEST_F(FeverGroupTest, LeavingMembersAndFallingBehindReturnTheGroupAndReusedMembersReportOnce)
{
    auto group = Place(2);
    // Both items are held separately from the list, because they are examined after the group has
    // let them go.
    auto first = group->activeFeverItems[0];
    auto second = group->activeFeverItems[1];
    // A member recycled without a kill is forgotten and stops listening.
    GameElementController::Instance()->ReturnToPool(Ref<GameObject>(&first->gameObject()));
    EXPECT_EQ(group->activeFeverItems.size(), 1u);
    // With the link to the group cleared, a later kill of this car has no group to report to.
    EXPECT_FALSE(first->ownerGroup);
    // Its car, handed out again outside any group, is killed: nobody hears of it.
    auto again = Spawn(member, PlayerZ() + 20.0f);
    // Confirms that the pool gave back the very same car. With a different one, the kill below
    // would say nothing about leftover listeners.
    ASSERT_EQ(again, first->ownerEnemy);
    Kill(first);
    EXPECT_EQ(group->activeFeverItems.size(), 1u);
    // Neither the recycling nor the later kill counted as a loss, since one loss would have set 3.
    EXPECT_FLOAT_EQ(group->shootInterval, 999.0f);

    // The group falls behind the tracking limit: back to the pool, its members let go.
    group->transform().SetPosition({0.0f, 0.0f, PlayerZ() - 41.0f});
    Frames(1, Dt);
    EXPECT_FALSE(group->gameObject().activeSelf());
    EXPECT_FALSE(second->ownerGroup);
    Kill(second);
    // This was the group's last member, so a group still listening would have given its reward
    // here.
    EXPECT_EQ(drop->drops, 0);

    // The pooled group and a reused member in a new placement: one report per kill.
    auto reused = Place(2);
    // The same group object is used again, so anything left over from its first placement would
    // show in the checks that follow.
    EXPECT_EQ(reused, group);
    EXPECT_FLOAT_EQ(reused->shootInterval, 999.0f);
    ASSERT_EQ(reused->activeFeverItems.size(), 2u);
    Kill(reused->activeFeverItems.front());
    EXPECT_EQ(reused->activeFeverItems.size(), 1u);
    // A kill reported twice would count as two losses and set 2 instead of 3.
    EXPECT_FLOAT_EQ(reused->shootInterval, 3.0f);
    Kill(reused->activeFeverItems.front());
    EXPECT_EQ(drop->drops, 1);
}

// Drives the ninja car through Against, SpeedUp, Rest, SpeedDown and back to Against. Cars are
// moved by hand to the distances that end a phase, so no test has to wait for the drive.
class NinjaTest : public EnemyFixture {
protected:
    // Also sets the ninja field, so it must run before DashToRest or BackToAgainst, which both use
    // it.
    Ref<EnemyCar> Ninja(int32_t maxHp)
    {
        auto templateObject = Template([maxHp](EnemyCar& car, EnemyCarCommonProperty& s) {
            s.defaultSpeed = {0.0f, 0.0f};
            car.baseHealthPoint = maxHp;
        });
        templateObject->AddComponent<NinjaEnemyControl>();
        auto car = Spawn(templateObject, PlayerZ() + 10.0f);
        Frames(2, Dt);
        // The heal checks are shares of this maximum. It is an EXPECT because ASSERT cannot be
        // used in a function that returns a value.
        EXPECT_FLOAT_EQ(car->attributeModel->MaxHp(), static_cast<float>(maxHp));
        ninja = car->GetComponent<NinjaEnemyControl>();
        return car;
    }
    // A hit, then the car placed beyond the dash end: the rest begins.
    void DashToRest(const Ref<EnemyCar>& car)
    {
        // The hit starts the dash and costs one point, which matters where the exact HP is checked
        // afterwards.
        ASSERT_TRUE(car->Damage(Hit(GenericAttackType::BulletAttack, 1.0f, PlayerObject())));
        ASSERT_EQ(ninja->curMoveState, NinjaEnemyControl::MoveState::SpeedUp);
        car->transform().SetPosition({0.0f, 0.5f, PlayerZ() + 26.0f});
        Frames(1, Dt);
        ASSERT_EQ(ninja->curMoveState, NinjaEnemyControl::MoveState::Rest);
    }
    // Expects a resting car and leaves it ready for another DashToRest: the timer is forced below
    // zero to end the rest, then the car is put back 10 ahead to end the fall back.
    void BackToAgainst(const Ref<EnemyCar>& car)
    {
        ninja->restTimer = -1.0f;
        Frames(1, Dt);
        ASSERT_EQ(ninja->curMoveState, NinjaEnemyControl::MoveState::SpeedDown);
        car->transform().SetPosition({0.0f, 0.5f, PlayerZ() + 10.0f});
        Frames(1, Dt);
        ASSERT_EQ(ninja->curMoveState, NinjaEnemyControl::MoveState::Against);
    }
    Ref<NinjaEnemyControl> ninja;
};

// The target shrinks by a factor of 0.7 with each rest: 1000 gives 700, then 490, then 343.
TEST_F(NinjaTest, DashesRestsAndHealsToSevenTenthsPerDash)
{
    auto car = Ninja(1000);
    EXPECT_FLOAT_EQ(ninja->againstDefaultSpeed, player->moveConfig.defaultMoveSpeed);
    // Low enough that the heal shows. The hit leaves 99 and the rest brings exactly 700, so HP is
    // raised to the target, not increased by it.
    car->SetHP(100);
    DashToRest(car);
    EXPECT_TRUE(ninja->InvinceState());
    EXPECT_TRUE(car->IsProtected());
    EXPECT_EQ(car->HP(), 700) << "first rest: 70 %";
    EXPECT_FLOAT_EQ(car->randomDefaultSpeed, ninja->againstDefaultSpeed);
    BackToAgainst(car);
    // The protection belongs to the rest and has ended by the time the car is back in Against.
    EXPECT_FALSE(car->IsProtected());
    car->SetHP(100);
    DashToRest(car);
    EXPECT_EQ(car->HP(), 490);
    BackToAgainst(car);
    car->SetHP(100);
    DashToRest(car);
    EXPECT_EQ(ninja->restCount, 3);
    EXPECT_EQ(car->HP(), 343) << "third rest: 34.3 %";
    BackToAgainst(car);
    // A car above the target keeps its HP.
    car->SetHP(900);
    // The fourth target would be about 240, well below the 899 left after the hit, so the rest
    // must not pull HP down to it.
    DashToRest(car);
    EXPECT_EQ(car->HP(), 899) << "only the hit's point lost";
}

TEST_F(NinjaTest, ARestOfNoTimeFallsBackNextFrameAndAHitDuringSpeedDownIsOnlyDamage)
{
    auto car = Ninja(1000);
    // Both ends of the range are zero, so the rest timer starts at zero. It must be set before the
    // dash, as the timer is taken when the rest begins.
    ninja->restTime = {0.0f, 0.0f};
    // Above the first target of 700, so the heal does not interfere with the HP compared below.
    car->SetHP(800);
    DashToRest(car);
    // Even a rest of zero length is entered and lasts until the next frame; the state does not
    // skip straight to SpeedDown.
    EXPECT_FLOAT_EQ(ninja->restTimer, 0.0f);
    Frames(1, Dt);
    ASSERT_EQ(ninja->curMoveState, NinjaEnemyControl::MoveState::SpeedDown);
    EXPECT_FALSE(car->IsProtected());
    // Ten below the player's configured speed, so the car drops back towards a player driving at
    // that speed.
    EXPECT_FLOAT_EQ(car->randomDefaultSpeed, ninja->againstDefaultSpeed - 10.0f);
    const int32_t hp = car->HP();
    Frames(2, Dt); // past the hit interval
    ASSERT_TRUE(car->Damage(Hit(GenericAttackType::BulletAttack, 5.0f, PlayerObject())));
    EXPECT_EQ(ninja->curMoveState, NinjaEnemyControl::MoveState::SpeedDown);
    // The hit started neither a new dash nor a second rest.
    EXPECT_EQ(ninja->restCount, 1);
    EXPECT_LT(car->HP(), hp);
}

class MoveableCarTest : public EnemyFixture {};

TEST_F(MoveableCarTest, TriggeredOnceHaltedWhileThePlayerIsDeadDefaultSpeedFirst)
{
    // The road runs from z = 500 to 600, so the car at 505 has plenty of lane ahead of it.
    const RoadTest::TestChunk road = RoadTest::MakeChunk("Parking", 500.0f, 100.0f);
    auto go = GameObject::Create("ParkedCar");
    go->transform().SetPosition({0.0f, 0.0f, 505.0f});
    auto car = go->AddComponent<MoveableCar>();
    auto locomotionObject = GameObject::Create("ParkedCarLocomotion");
    car->locomotion = locomotionObject->AddComponent<LaneLocomotion>();
    car->carFlickerFx = GameObject::CreatePrefab("Flicker");
    // Both speed sources are switched on to show which one wins; the speed of 3 read later is
    // defaultSpeed.
    car->useDefaultSpeed = true;
    car->followPlayerSpeed = true;
    car->defaultSpeed = 3.0f;
    car->SetSpline(road.Spline(2));
    Frames(2, Dt);
    EXPECT_NEAR(go->transform().position().z, 505.0f, 1e-3f) << "parked until triggered";

    car->OnTriggered();
    car->OnTriggered();
    EXPECT_TRUE(car->startMove);
    EXPECT_EQ(car->flickerCount, 1) << "a second trigger changes nothing";
    Frames(2, Dt);
    EXPECT_FLOAT_EQ(car->locomotion->Speed(), 3.0f) << "defaultSpeed wins over the player's speed";
    Frames(10, Dt);
    const float moving = go->transform().position().z;
    // Twelve frames of 0.02 s at speed 3 make about 0.72, which takes the car from 505 to about
    // 505.72.
    EXPECT_GT(moving, 505.5f);

    player->HSM()->ForceChangeState(PlayerController::PlayerState::DeadState);
    // One frame lets the dead state take effect before the halted position is read.
    Frames(1, Dt);
    ASSERT_TRUE(player->InDeadState());
    const float halted = go->transform().position().z;
    Frames(10, Dt);
    EXPECT_FLOAT_EQ(go->transform().position().z, halted) << "stands still while the player is dead";
    player->HSM()->ForceChangeState(PlayerController::PlayerState::NoneState);
    Frames(10, Dt);
    // Ten frames at speed 3 cover about 0.6, so the limit of 0.5 leaves a small margin.
    EXPECT_GT(go->transform().position().z, halted + 0.5f) << "and goes on after";

    car->followPlayerSpeed = true;
    // With the default speed off, the player's speed, hidden until now, takes over.
    car->useDefaultSpeed = false;
    Frames(1, Dt);
    EXPECT_FLOAT_EQ(car->locomotion->Speed(), player->MoveSpeed());

    // Parked again in its first pose.
    car->Kill();
    EXPECT_FALSE(go->activeSelf());
    EXPECT_FALSE(car->startMove);
    // Kill also undoes the distance driven, so the car can be triggered again from its starting
    // place.
    EXPECT_NEAR(go->transform().position().z, 505.0f, 1e-3f);
}

TEST_F(MoveableCarTest, ACarAtTheEndOfItsLaneWaitsForTheRoadWithoutAnErrorEachFrame)
{
    const RoadTest::TestChunk road = RoadTest::MakeChunk("LastChunk", 500.0f, 10.0f);
    auto go = GameObject::Create("DrivingCar");
    // Two metres before the end of a road that runs from 500 to 510.
    go->transform().SetPosition({0.0f, 0.0f, 508.0f});
    auto car = go->AddComponent<MoveableCar>();
    car->locomotion = GameObject::Create("DrivingCarLocomotion")->AddComponent<LaneLocomotion>();
    car->useDefaultSpeed = true;
    car->defaultSpeed = 10.0f;
    car->SetSpline(road.Spline(2));
    Frames(1, Dt);
    car->OnTriggered();
    // Opened after the trigger, so the count covers the frames of driving and waiting.
    Engine::LogCapture log;
    Frames(30, Dt); // 0.2 m a frame: at the end after ten
    EXPECT_TRUE(go->activeSelf());
    EXPECT_TRUE(car->startMove);
    // Thirty frames would carry a free car 6 m, to 514; it is held at 510 for about twenty of
    // them.
    EXPECT_NEAR(go->transform().position().z, 510.0f, 1e-3f) << "waits at the end of the road";
    EXPECT_EQ(log.Count("Current spline is ended"), 0u) << "waiting for the road is no fault";

    // The next piece of road is joined: it drives on.
    const RoadTest::TestChunk next = RoadTest::MakeChunk("NextChunk", 510.0f, 10.0f);
    RoadTest::ConnectChunks(road, next);
    Frames(10, Dt);
    // Ten frames make about 2 m, to 512, so passing 511 proves that the car crossed the joint.
    EXPECT_GT(go->transform().position().z, 511.0f);
}
