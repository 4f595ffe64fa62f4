// The launcher kinds: volleys, aiming series, the laser beam, the saw's throw, the road missile
// strike and the lane-tracking missile.
#include "level/player/AttributeType.h"
#include "level/road/RoadHelper.h"
#include "level/weapons/BulletLauncher_Aim.h"
#include "level/weapons/BulletLauncher_Fretsaw.h"
#include "level/weapons/BulletLauncher_Laser.h"
#include "level/weapons/BulletLauncher_Missile.h"
#include "level/weapons/BulletLauncher_Nomal.h"
#include "level/weapons/Bullet_Saw.h"
#include "tests/level/WeaponFixture.h"

#include <algorithm>
#include <cmath>
#include <set>

using Corvane::Zandrel::AttributeType;
using Corvane::Zandrel::CarType;
using Engine::Vector3;

namespace {

class LauncherKindsTest : public WeaponFixture {
protected:
    // An Auto weapon that fires in its first available frame and then not for a long time.
    template <typename T, typename F> Engine::Ref<T> Weapon(const std::string& name, F configure)
    {
        // The defaults are set before configure runs, so a test can override them, as the saw does
        // with its interval of 1.5 s.
        return Make<T>(name, [&](T& l) {
            l.launcherType = BulletLauncher::LauncherType::Auto;
            l.shootInterval = 100.0f;
            configure(l);
        });
    }
    // The level controller again, with a warning marker at the centre of each of the given lanes.
    void LevelWithMarkers(std::initializer_list<RoadNumberID> roads)
    {
        // The old controller is destroyed at once, before its replacement is made, so that the two
        // do not exist side by side. Anything that kept a reference to the old one must be set up
        // again, which is why the tests create their launchers after this call.
        Engine::Object::DestroyImmediate(Engine::Ref<Engine::GameObject>(&level->gameObject()));
        level = Make<LevelController>("LevelController", [&](LevelController& l) {
            l.runTestMode = true;
            l.dynamicGroup = Engine::Ref<Engine::Transform>(&Engine::GameObject::Create("Dynamic")->transform());
            for (const RoadNumberID road : roads) {
                auto marker = Engine::GameObject::Create("Marker");
                marker->transform().SetPosition(
                    Vector3(RoadHelper::calcuateXFromLane(static_cast<int32_t>(road)), 0, 0));
                // Markers start inactive because Warned takes an active marker as a warned lane.
                marker->SetActive(false);
                l.onGroundMissileHintConfig.push_back({road, marker, -1.0f});
            }
        });
        Step(1);
    }
    // Lanes are returned as the numeric value of RoadNumberID, the same numbering that RoadHelper
    // uses, so the set can be compared directly with lanes worked out from positions.
    std::set<int> Warned() const
    {
        std::set<int> lanes;
        for (const auto& hint : level->onGroundMissileHintConfig)
            if (hint.effect->activeSelf()) lanes.insert(static_cast<int>(hint.roadID));
        return lanes;
    }
    // Active tracked objects named like the template's copies.
    std::vector<Engine::Ref<Engine::GameObject>> Spawned(const std::string& name) const
    {
        std::vector<Engine::Ref<Engine::GameObject>> found;
        // The null test comes first because the later conditions dereference the entry. A result
        // of 0 from rfind with start 0 means that the name begins with the given text, so a suffix
        // on a copy's name does no harm.
        for (const auto& o : spawner->roadObjectList)
            if (o && o->activeSelf() && o->name().rfind(name, 0) == 0) found.push_back(o);
        return found;
    }
};

TEST_F(LauncherKindsTest, AVolleyReleasesItsGroupsOnTime)
{
    auto bullet = BulletTemplate("VolleyBullet", 1.0f);
    auto volley = Weapon<BulletLauncher_NomalGroup>("Volley", [&](BulletLauncher_NomalGroup& l) {
        // Given out of order: sorted by time when created.
        l.groupConfig = {{0.5f, {Pivot(l, bullet)}}, {0.0f, {Pivot(l, bullet)}}, {0.5f, {Pivot(l, bullet)}}};
    });
    // Checked before mounting: the order must already be right once the weapon is created.
    EXPECT_FLOAT_EQ(volley->groupConfig[0].generateTime, 0.0f);
    volley->InitLauncher(owner, nullptr);
    Step(1);
    EXPECT_EQ(ActiveBullets(), 1) << "the first group in the frame of the shot";
    Step(8);
    // Nine frames of the volley have run. The 32 paused frames add nothing, the next 6 bring it to
    // 15, or about 0.47 s, and one more reaches 0.5 s.
    owner->canShoot = false; // time without shooting does not count
    Step(32);
    owner->canShoot = true;
    Step(6);
    EXPECT_EQ(ActiveBullets(), 1);
    Step(1); // 16 frames = 0.5 s of available time
    EXPECT_EQ(ActiveBullets(), 3) << "both later groups together";
    Step(4);
    EXPECT_FALSE(volley->startGenerate);
}

TEST_F(LauncherKindsTest, AnAimingGunFiresSeriesAndAimsAtThePlayer)
{
    auto enemy = MakeOwner("Enemy", CarType::EnemyCar);
    auto bullet = BulletTemplate("AimBullet", 1.0f, TagManager::Player);
    // Bullets without speed stay where they were released, so their positions later tell which
    // pivot fired them.
    bullet->GetComponent<BulletBase_StraightLine>()->speed = 0.0f;
    // Three volleys 0.2 s apart.
    auto series = Weapon<BulletLauncher_Aim>("Series", [&](BulletLauncher_Aim& l) {
        l.transform().SetPosition(Vector3(3, 0, 20));
        l.useQueueShoot = true;
        // One shot of the clock starts the whole series. With the interval of 100 s from Weapon,
        // no second series can mix into the count.
        l.shootTimes = 3;
        l.cellInterval = 0.2f;
        l.useAimTarget = true;
        l.aimPivot = Engine::Ref<Engine::Transform>(&Engine::GameObject::Create("Aim")->transform());
        l.aimPivot->SetParent(&l.transform(), false);
        l.bulletConfig = {Pivot(l, bullet)};
    });
    series->InitLauncher(enemy, nullptr);
    // Mounting on an enemy picks the player's car as the target, without a frame having run.
    EXPECT_EQ(series->targetTrans.Get(), &car->transform());
    std::vector<int> volleys;
    for (int frame = 1; frame <= 32; ++frame) {
        const int before = ActiveBullets();
        Step(1);
        if (ActiveBullets() > before) volleys.push_back(frame);
    }
    ASSERT_EQ(volleys.size(), 3u);
    // The first volley falls in frame 1, hence the subtraction. An interval of 0.2 s is 6.4 frames
    // and cannot be met exactly, so two frames of tolerance are allowed.
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR((volleys[i] - 1) * Frame, 0.2f * static_cast<float>(i), 2 * Frame) << i;
    const Vector3 aim = series->aimPivot->forward();
    // From the gun at (3, 0, 20) to the car at the origin.
    const Vector3 expected = Vector3(-3, 0, -20).normalized();
    EXPECT_NEAR(aim.x, expected.x, 1e-3f);
    EXPECT_NEAR(aim.z, expected.z, 1e-3f);
    EXPECT_NEAR(aim.y, 0.0f, 1e-4f);

    // Each of four pivots once, one bullet at a time, in random order.
    auto singles = Weapon<BulletLauncher_Aim>("Singles", [&](BulletLauncher_Aim& l) {
        l.transform().SetPosition(Vector3(0, 0, 40));
        l.useQueueShoot = true;
        l.useRandomShootInConfig = true;
        l.cellInterval = 0.1f;
        // The four pivots differ only in x, from 0 to 3, which makes x the mark of a pivot.
        for (int i = 0; i < 4; ++i) l.bulletConfig.push_back(Pivot(l, bullet, Vector3(static_cast<float>(i), 0, 0)));
    });
    singles->InitLauncher(enemy, nullptr);
    std::set<float> xs;
    int shots = 0;
    for (int frame = 0; frame < 32; ++frame) {
        // The bullets of the first gun are still active, so new ones are counted as a difference
        // in each frame.
        const int before = ActiveBullets();
        Step(1);
        const int added = ActiveBullets() - before;
        EXPECT_LE(added, 1);
        shots += added;
    }
    for (auto* child : level->dynamicGroup->children())
        if (child->position().z == 40.0f) xs.insert(child->position().x);
    // Four shots and four different x values together prove that each pivot fired exactly once.
    // Either check alone would let a repeat or an extra shot through.
    EXPECT_EQ(shots, 4);
    EXPECT_EQ(xs, (std::set<float>{0, 1, 2, 3}));
}

TEST_F(LauncherKindsTest, TheLaserBeamReachesTheFirstObstacleAndRunsItsTime)
{
    auto MakeLaser = [&](const std::string& name, float x) {
        auto beam = Engine::GameObject::Create(name + "Beam");
        auto collider = beam->AddComponent<Engine::BoxCollider>();
        collider->SetIsTrigger(true);
        auto box = beam->AddComponent<AttackBox>();
        box->targetTags = {TagManager::Enemy};
        box->damage->damagePoint = 7.0f;
        auto laser = Weapon<BulletLauncher_Laser>(name, [&](BulletLauncher_Laser& l) {
            l.transform().SetPosition(Vector3(x, 0, 0));
            // The beam is a child of the launcher, so its local scale is its length relative to
            // the launcher and can be compared between the two lasers.
            beam->transform().SetParent(&l.transform(), false);
            l.laserAttackBox = box;
        });
        return laser;
    };
    auto obstacle = Engine::GameObject::Create("Obstacle");
    obstacle->SetLayer(Engine::LayerMask::NameToLayer(LayerManager::GPE));
    obstacle->transform().SetPosition(Vector3(0, 0, 10));
    // A depth of 0.2 around z 10 puts the near face at 9.9. The obstacle is 1 wide at x 0, so the
    // laser at x 20 passes well clear of it.
    obstacle->AddComponent<Engine::BoxCollider>()->SetSize(Vector3(1, 1, 0.2f));
    owner->store->SetAttributeValue(AttributeType::DamagePoint, 3.0f);
    auto blocked = MakeLaser("Blocked", 0.0f);
    auto open = MakeLaser("Open", 20.0f);
    blocked->InitLauncher(owner, nullptr);
    open->InitLauncher(owner, nullptr);
    // The attack box brings 7 and the owner's attribute 3. The sum is in place right after
    // mounting, before the first shot.
    EXPECT_FLOAT_EQ(blocked->laserAttackBox->damage->damagePoint, 10.0f) << "template plus launcher";
    EXPECT_FALSE(blocked->BeamOn());
    Step(1);
    EXPECT_TRUE(blocked->BeamOn());
    EXPECT_NEAR(blocked->laserAttackBox->transform().localScale().z, 1.98f, 1e-3f);
    // Twice the scale of the blocked beam, since nothing stands in the way of this one.
    EXPECT_NEAR(open->laserAttackBox->transform().localScale().z, 3.96f, 1e-3f);

    // Frame 1 fired the shot, so 32 frames have now run. After the pause, 1 + 31 more bring the
    // count to 64 with the beam still on. The last two frames pass the 2 s, and the 16 paused
    // frames do not count.
    Step(31); // 1 s on
    owner->canShoot = false;
    Step(16);
    EXPECT_FALSE(blocked->BeamOn()) << "off while shooting is not allowed";
    owner->canShoot = true;
    Step(1);
    EXPECT_TRUE(blocked->BeamOn()) << "back with its remaining time";
    Step(31);
    EXPECT_TRUE(blocked->BeamOn());
    Step(2);
    EXPECT_FALSE(blocked->BeamOn()) << "2 s of available time after the shot";
}

TEST_F(LauncherKindsTest, TheSawComesBackAndEveryThrowCanHit)
{
    auto target = Target("Target", Vector3(0, 0, 4));
    auto saw = Weapon<BulletLauncher_Fretsaw>("Saw", [&](BulletLauncher_Fretsaw& l) {
        // Overrides the 100 s from Weapon, as the test needs repeated throws. A flight lasts 1 s,
        // so the blade is back before the next one.
        l.shootInterval = 1.5f;
        l.flySwitchTime = 0.5f;
        l.centerAmendPointDistance = 2.0f;
        l.rotateSpeed = 360.0f;
        // The distance rises from 0 to 8 at 0.5 and returns to 0 at 1.0. The target at z 4 lies
        // between the mount and the far end, yet the test expects one hit per throw and not one
        // for each direction.
        l.verticleDistanceCurve =
            Engine::AnimationCurve({{0.0f, 0.0f, 16.0f, 16.0f}, {0.5f, 8.0f, 16.0f, 16.0f}, {1.0f, 0.0f}});
        auto blade = Engine::GameObject::Create("Blade");
        blade->transform().SetParent(&l.transform(), false);
        auto collider = blade->AddComponent<Engine::SphereCollider>();
        collider->SetRadius(0.5f);
        collider->SetIsTrigger(true);
        blade->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
        auto box = blade->AddComponent<AttackBox>();
        box->targetTags = {TagManager::Enemy};
        l.fretsaw = blade->AddComponent<Bullet_Saw>();
        l.fretsaw->attackBox = box;
        l.fretsaw->lifeDuration = 0.8f; // shorter than the time between throws
        l.fretsaw->saw = Engine::Ref<Engine::Transform>(&blade->transform());
    });
    saw->InitLauncher(owner, nullptr);
    Step(1);
    EXPECT_EQ(saw->CurFretsawFlyStatus(), FretsawFlyStatus::FlyTo);
    EXPECT_FLOAT_EQ(saw->CenterAmendPos.x, -2.0f) << "the player car in lane 2: the left side";
    // With the first frame this makes 17 frames, just past the switch time of 0.5 s.
    Step(16);
    EXPECT_EQ(saw->CurFretsawFlyStatus(), FretsawFlyStatus::BackTo);
    Step(15); // 1.0 s after the shot
    EXPECT_EQ(saw->CurFretsawFlyStatus(), FretsawFlyStatus::Idle);
    EXPECT_NEAR(saw->fretsaw->transform().localPosition().magnitude(), 0.0f, 1e-4f) << "back at its mount";
    EXPECT_EQ(target->damages.size(), 1u);

    // By the end 4 s have passed, with throws near 0, 1.5 and 3 s. The third is then about 0.9 s
    // into its flight and has already met the target.
    Step(32 * 3); // two more throws, long after the blade's life first ran out
    EXPECT_EQ(target->damages.size(), 3u) << "each throw restarts the blade's life";

    car->transform().SetPosition(Vector3(RoadHelper::calcuateXFromLane(3), 0, 0));
    // Fires outside the clock, so the side can be checked at once. It is chosen anew from the
    // car's lane at each throw, which is why the car is moved first.
    saw->ExtraFire();
    EXPECT_FLOAT_EQ(saw->CenterAmendPos.x, 2.0f) << "the player car in lane 3: the right side";
}

TEST_F(LauncherKindsTest, ARoadMissileStrikeWarnsDistinctLanesAndDropsOnThem)
{
    auto missile = BulletTemplate("Missile", 100.0f, TagManager::Player);
    missile->SetTag(TagManager::Missile);
    // Without speed a dropped missile stays at its release point, so its lane, height and distance
    // can still be read afterwards.
    missile->GetComponent<BulletBase_StraightLine>()->speed = 0.0f;
    struct Row {
        std::initializer_list<RoadNumberID> markers;
        size_t warned;
    };
    // The attribute of 1.7 counts as 1, giving 2 + 1 = 3 missiles, and lanes without a marker
    // cannot be used. So 5 markers still give 3, one marker gives 1 and none gives 0.
    const Row rows[] = {
        {{RoadNumberID::Road1, RoadNumberID::Road3, RoadNumberID::Road5}, 3},
        {{RoadNumberID::Road1, RoadNumberID::Road2, RoadNumberID::Road3, RoadNumberID::Road4, RoadNumberID::Road5}, 3},
        {{RoadNumberID::Road2}, 1},
        {{}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.warned);
        LevelWithMarkers(row.markers);
        auto enemy = MakeOwner("Enemy", CarType::EnemyCar);
        // Set before mounting, because the number of missiles is already checked right after
        // InitLauncher.
        enemy->store->SetAttributeValue(AttributeType::LauncherMissileCount, 1.7f);
        auto strike = Weapon<BulletLauncher_Missile>("Strike", [&](BulletLauncher_Missile& l) {
            l.missileCount = 2;
            l.randomMissileRoads = {RoadNumberID::Road1, RoadNumberID::Road2, RoadNumberID::Road3, RoadNumberID::Road4,
                                    RoadNumberID::Road5};
            l.bulletConfig = {Pivot(l, missile, Vector3(0, 5, 30))};
        });
        strike->InitLauncher(enemy, nullptr);
        EXPECT_EQ(strike->validMissileCount, static_cast<int32_t>(row.warned));
        Step(1);
        // Kept from the first frame, so that the drops can be compared with the lanes that were
        // warned and not with the markers' state at the end.
        const auto warned = Warned();
        EXPECT_EQ(warned.size(), row.warned);
        owner->canShoot = false;
        enemy->canShoot = false; // the countdown runs on regardless
        // Three seconds of countdown and one frame to spare.
        Step(32 * 3 + 1);
        const auto dropped = Spawned("Missile");
        ASSERT_EQ(dropped.size(), row.warned);
        std::set<int> lanes;
        for (const auto& m : dropped) {
            // Distinct lanes make this set as large as the number of missiles. Two drops in one
            // lane would leave it short of the warned set.
            lanes.insert(RoadHelper::calculateLane(m->transform().position().x));
            // Height and distance come from the pivot at (0, 5, 30), while x comes from the warned
            // lane.
            EXPECT_FLOAT_EQ(m->transform().position().y, 5.0f);
            EXPECT_FLOAT_EQ(m->transform().position().z, 30.0f);
            EXPECT_NEAR(m->transform().forward().z, -1.0f, 1e-4f);
            EXPECT_FLOAT_EQ(m->GetComponent<AttackBox>()->damage->damagePoint, 100.0f) << "its own damage";
        }
        EXPECT_EQ(lanes, warned);
        // Returned so that the next row does not count these missiles as its own.
        for (const auto& m : dropped) spawner->ReturnToPool(m);
        Engine::Object::DestroyImmediate(Engine::Ref<Engine::GameObject>(&strike->gameObject()));
    }
}

TEST_F(LauncherKindsTest, ALaneTrackingMissileFollowsALaneChange)
{
    auto missile = BulletTemplate("Trace", 100.0f, TagManager::Player);
    missile->GetComponent<BulletBase_StraightLine>()->speed = 0.0f;
    LevelWithMarkers(
        {RoadNumberID::Road1, RoadNumberID::Road2, RoadNumberID::Road3, RoadNumberID::Road4, RoadNumberID::Road5});
    auto enemy = MakeOwner("Enemy", CarType::EnemyCar);
    for (const bool moves : {false, true}) {
        SCOPED_TRACE(moves);
        // Each pass starts from x 0, which is lane 2 or Road3, so the first warning falls there in
        // both.
        car->transform().SetPosition(Vector3(0, 0, 0));
        car->m_steeringTarget = car->m_steeringCurrent = 0.0f;
        auto trace = Weapon<BulletLauncher_TraceMissile>("TraceLauncher", [&](BulletLauncher_TraceMissile& l) {
            l.bulletConfig = {Pivot(l, missile, Vector3(0, 5, 30))};
        });
        trace->InitLauncher(enemy, nullptr);
        Step(1);
        EXPECT_EQ(trace->preRoadID, RoadNumberID::Road3);
        if (moves) {
            const float x = RoadHelper::calcuateXFromLane(3);
            car->transform().SetPosition(Vector3(x, 0, 0));
            // Both steering values are set with the position. Otherwise the car could steer back
            // towards its old target before the check.
            car->m_steeringTarget = car->m_steeringCurrent = x; // the car stays in that lane
        }
        // 35 frames have run, about 1.09 s, so the check at 1 s is over. If the car has moved, the
        // warning has moved with it and the countdown has started again.
        Step(34); // the check at 1 s
        EXPECT_EQ(trace->preRoadID, moves ? RoadNumberID::Road4 : RoadNumberID::Road3);
        Step(32 * 2);
        // 99 frames, about 3.09 s. The unmoved car's missile is down, while the other one is due
        // three seconds after the new warning, at about 4 s.
        const size_t atThree = Spawned("Trace").size();
        EXPECT_EQ(atThree, moves ? 0u : 1u) << "three seconds after the last warning";
        Step(32);
        const auto dropped = Spawned("Trace");
        // At about 4.09 s both passes have exactly one missile: the late one has come down, and
        // the early one was not followed by a second.
        ASSERT_EQ(dropped.size(), 1u);
        EXPECT_EQ(RoadHelper::calculateLane(dropped[0]->transform().position().x), moves ? 3 : 2);
        spawner->ReturnToPool(dropped[0]);
        Engine::Object::DestroyImmediate(Engine::Ref<Engine::GameObject>(&trace->gameObject()));
    }
}

} // namespace
