// The launcher core: the firing clock, the trigger distance of hostile weapons, the damage record
// built at mounting, the double-damage switch and the durations of timed mounts.
#include "level/player/AttributeType.h"
#include "level/weapons/BulletLauncher_Combiner.h"
#include "level/weapons/BulletLauncher_Nomal.h"
#include "level/weapons/LauncherStand.h"
#include "tests/level/WeaponFixture.h"

#include <cmath>

using Corvane::Zandrel::AttributeType;
using Corvane::Zandrel::CarType;
using Corvane::Zandrel::StartLevelType;
using Engine::Vector3;

namespace {

// A weapon that records the frame time of each shot.
class CountingLauncher : public Engine::Cloneable<CountingLauncher, BulletLauncher> {
public:
    // Entries build up over the whole life of the weapon, so a test that fires in several phases
    // has to compare counts before and after a phase.
    std::vector<float> shots;
    void Fire() override
    {
        BulletLauncher::Fire();
        shots.push_back(Engine::Time::time());
    }
};

class LauncherCoreTest : public WeaponFixture {
protected:
    // The weapon comes back without an owner. Each test mounts it with InitLauncher when it wants
    // the clock to run.
    Engine::Ref<CountingLauncher> Counting(BulletLauncher::LauncherType type, float firstDelay, float interval,
                                           Vector3 at = Vector3::zero())
    {
        return Make<CountingLauncher>("Gun", [&](CountingLauncher& l) {
            l.launcherType = type;
            l.firstShootDelayTime = firstDelay;
            l.shootInterval = interval;
            l.transform().SetPosition(at);
        });
    }
};

TEST_F(LauncherCoreTest, TheClockFiresWhileTheOwnerMayShoot)
{
    // Auto, first shot 0.5 s after the enable, then every second; a second in which the owner may
    // not shoot does not count.
    auto gun = Counting(BulletLauncher::LauncherType::Auto, 0.5f, 1.0f);
    gun->InitLauncher(owner, nullptr);
    // Read before a frame is stepped after mounting, so the delays below count from the moment of
    // the mount.
    const float start = Engine::Time::time();
    Step(32); // 1 s: one shot at about 0.5
    // The pause begins about 0.47 s into the second cycle. That progress has to survive the pause,
    // which is why the second shot is expected at about 2.5 s and not 1.5 s.
    owner->canShoot = false;
    Step(32); // paused
    owner->canShoot = true;
    Step(64); // 2 s more: shots at about 1.5 + 1 and 2.5 + 1 of available time
    // This has to be an assertion: the loop below indexes three entries and would read past the
    // end of a shorter vector.
    ASSERT_EQ(gun->shots.size(), 3u);
    // A shot comes in the first frame below 0 and the overshoot is dropped: each cycle ends one
    // frame late.
    const float expected[] = {0.5f + Frame, 2.5f + 2 * Frame, 3.5f + 3 * Frame};
    // A frame is 1/32 s, about 0.031, so the tolerance of 1e-4 also catches a shot that comes a
    // single frame early or late. The expected offsets are 0.53125, 2.5625 and 3.59375.
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(gun->shots[i] - start, expected[i], 1e-4f) << i;

    // Without an owner nothing fires.
    auto idle = Counting(BulletLauncher::LauncherType::Auto, 0.0f, 0.1f);
    Step(32);
    EXPECT_TRUE(idle->shots.empty());
    EXPECT_FALSE(idle->CheckLauncherAvailable());
}

TEST_F(LauncherCoreTest, AHostileTriggerWeaponSwitchesOnWithinItsDistanceAndStopsOncePassed)
{
    // The enemy owner is what makes the weapon hostile and subject to the distance rule. The last
    // part of the test mounts the same kind of weapon on the player's owner for contrast.
    auto enemy = MakeOwner("Enemy", CarType::EnemyCar);
    auto gun = Counting(BulletLauncher::LauncherType::Trigger, 0.0f, 0.25f, Vector3(0, 0, 20));
    gun->InitLauncher(enemy, nullptr);
    struct Row {
        float carZ;
        bool on, stopped, fires;
    };
    // The rows are one continuous sequence on the same gun and their order matters. The gun stands
    // at z 20, so the car is 11 and 9.5 behind it, then 0.5 past it, then 5 behind it again. The
    // last row stays silent only because the row before it has already stopped the weapon.
    const Row rows[] = {
        {9.0f, false, false, false}, // 11 behind: off
        {10.5f, true, false, true},  // within 10: on, fires
        {20.5f, true, true, false},  // passed: silent for good
        {15.0f, true, true, false},  // even back within reach
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.carZ);
        car->transform().SetPosition(Vector3(0, 0, row.carZ));
        const size_t before = gun->shots.size();
        // Half a second covers two intervals of 0.25 s, enough for at least one shot when the
        // weapon is on.
        Step(16);
        EXPECT_EQ(gun->EnableBulletLauncher(), row.on);
        EXPECT_EQ(gun->StopShooting(), row.stopped);
        EXPECT_EQ(gun->shots.size() > before, row.fires);
    }
    // Re-enabled (a pooled weapon used again): off until the distance is met again.
    gun->gameObject().SetActive(false);
    // The car moves 15 away while the weapon is inactive. If it were still within 10, the weapon
    // could switch on again at once and the cleared state could not be seen.
    car->transform().SetPosition(Vector3(0, 0, 5));
    gun->gameObject().SetActive(true);
    Step(4);
    EXPECT_FALSE(gun->EnableBulletLauncher());
    EXPECT_FALSE(gun->StopShooting());
    // The same position as in the last row, where the weapon was silent. Firing now shows that the
    // re-enable cleared the stop as well as the switch.
    car->transform().SetPosition(Vector3(0, 0, 15));
    const size_t before = gun->shots.size();
    Step(16);
    EXPECT_GT(gun->shots.size(), before);

    // The player car's own Trigger weapon is never switched on by distance.
    auto own = Counting(BulletLauncher::LauncherType::Trigger, 0.0f, 0.25f, Vector3(0, 0, 16));
    // The car is at z 15 and this weapon at z 16, so it is well within 10 and only its owner keeps
    // it off.
    own->InitLauncher(owner, nullptr);
    Step(16);
    EXPECT_FALSE(own->EnableBulletLauncher());
    EXPECT_TRUE(own->shots.empty());
}

TEST_F(LauncherCoreTest, MountingBuildsTheRecordFromAbilityAndAttribute)
{
    owner->store->SetAttributeValue(AttributeType::DamagePoint, 30.0f);
    auto ability = std::make_shared<WeaponInternalAbility>();
    // Added to the owner's attribute, not put in its place: 30 + 20 = 50 in the record.
    ability->AddAbilityValue(std::string(AttributeType::DamagePoint), 20.0f);
    // The expected values are the same for both level types, so the type must not change the
    // record.
    for (const StartLevelType type : {StartLevelType::Normal, StartLevelType::Endless}) {
        SCOPED_TRACE(static_cast<int>(type));
        level->levelType = type;
        auto gun = Counting(BulletLauncher::LauncherType::Auto, 1.0f, 1.0f);
        gun->InitLauncher(owner, ability);
        EXPECT_FLOAT_EQ(car->PerWeaponMaxDamagePoint(), 2147483648.0f);
        EXPECT_FLOAT_EQ(gun->DamageArgs()->damagePoint, 50.0f);
        EXPECT_EQ(gun->DamageArgs()->sender.Get(), &owner->gameObject());
        EXPECT_EQ(gun->DamageArgs()->attackType, GenericAttackType::None);
        // Mounted again for another owner: a fresh record.
        const auto first = gun->DamageArgs();
        auto enemy = MakeOwner("Enemy", CarType::EnemyCar);
        // This mount has no ability, and the enemy was given no DamagePoint. The expected 0 shows
        // that nothing of the earlier 50 is carried over.
        gun->InitLauncher(enemy, nullptr);
        EXPECT_NE(gun->DamageArgs(), first);
        EXPECT_FLOAT_EQ(gun->DamageArgs()->damagePoint, 0.0f);
        EXPECT_EQ(gun->DamageArgs()->sender.Get(), &enemy->gameObject());
    }
}

TEST_F(LauncherCoreTest, DoubleDamageSwitchesToTheEnhancedPivotsAndBack)
{
    auto bullet = BulletTemplate("Bullet", 0.0f);
    auto enemy = MakeOwner("Enemy", CarType::EnemyCar);
    struct Row {
        Engine::Ref<TestOwner> who;
        bool effect;
        bool enhancedPivots;
        size_t bullets;
        float damage;
    };
    owner->store->SetAttributeValue(AttributeType::DamagePoint, 10.0f);
    enemy->store->SetAttributeValue(AttributeType::DamagePoint, 10.0f);
    // The effect needs both the player's owner and enhanced pivots: then 4 bullets of 20 replace 2
    // bullets of 10. The third row checks the way back, the fourth that an enemy gains nothing,
    // and the fifth that without enhanced pivots the damage is not doubled either.
    const Row rows[] = {
        {owner, false, true, 2, 10.0f}, {owner, true, true, 4, 20.0f},  {owner, false, true, 2, 10.0f},
        {enemy, true, true, 2, 10.0f},  {owner, true, false, 2, 10.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.effect << " " << row.enhancedPivots << " " << row.bullets);
        auto gun = Make<BulletLauncher_Nomal>("Gun", [&](BulletLauncher_Nomal& l) {
            l.bulletConfig = {Pivot(l, bullet), Pivot(l, bullet)};
            if (row.enhancedPivots)
                l.propEnhanceBulletConfig = {Pivot(l, bullet), Pivot(l, bullet), Pivot(l, bullet), Pivot(l, bullet)};
        });
        gun->InitLauncher(row.who, nullptr);
        // Set after mounting, so pivots and damage must follow the attribute as it changes and not
        // a value kept from InitLauncher. Both states are written out because the owner's store
        // lives on from row to row.
        row.who->store->SetAttributeValue(AttributeType::DoubleDamageEffect, row.effect ? 1.0f : 0.0f);
        EXPECT_EQ(gun->ValidBulletShootPivotConfig().size(), row.bullets);
        EXPECT_FLOAT_EQ(gun->DamageArgs()->damagePoint, row.damage);
        // Bullets of earlier rows may still be active, so only the difference belongs to this
        // volley. Fire is called directly and no frame passes in between.
        const int before = ActiveBullets();
        gun->Fire();
        EXPECT_EQ(ActiveBullets() - before, static_cast<int>(row.bullets));
        Engine::Object::Destroy(Engine::Ref<Engine::GameObject>(&gun->gameObject()));
    }
}

TEST_F(LauncherCoreTest, TimedMountsLastTheirDuration)
{
    auto wingman = Make<BulletLauncher>("Wingman", [](BulletLauncher& l) { l.duration = 10.0f; });
    EXPECT_FLOAT_EQ(wingman->Duration(), 10.0f);
    auto ability = std::make_shared<WeaponInternalAbility>();
    ability->AddAbilityValue(std::string(AttributeType::WingmanTime), 5.0f);
    wingman->InitLauncher(owner, ability);
    // The mount time from the ability is added to the weapon's own: 10 + 5 = 15.
    EXPECT_FLOAT_EQ(wingman->Duration(), 15.0f);

    auto a = Make<BulletLauncher>("A", [](BulletLauncher& l) { l.duration = 8.0f; });
    auto b = Make<BulletLauncher>("B", [](BulletLauncher& l) { l.duration = 12.0f; });
    auto combiner = Make<BulletLauncher_Combiner>("Combiner", [&](BulletLauncher_Combiner& c) {
        c.childLauncher = {a, b};
    });
    // The longest child counts, not the sum: of 8 and 12 the result is 12.
    EXPECT_FLOAT_EQ(combiner->Duration(), 12.0f);
    // Mounting the combiner hands the owner and the ability on to its children. With the 5 s of
    // WingmanTime the longer child would reach 17, yet the combiner stays at 12.
    combiner->InitLauncher(owner, ability);
    EXPECT_EQ(a->Owner().Get(), static_cast<IBulletLauncherOwner*>(owner.Get()));
    EXPECT_EQ(b->InternalAbility(), ability);
    EXPECT_FLOAT_EQ(combiner->Duration(), 12.0f) << "the children's WingmanTime is not counted";
    auto empty = Make<BulletLauncher_Combiner>("Empty");
    EXPECT_FLOAT_EQ(empty->Duration(), 0.0f);
}

TEST_F(LauncherCoreTest, AStandWeaponMountsItselfAndFiresOnlyInTheNormalGame)
{
    auto stand = Make<LauncherStand>("Stand");
    auto gun = Make<CountingLauncher>("StandGun", [&](CountingLauncher& l) {
        l.launcherType = BulletLauncher::LauncherType::Auto;
        l.shootInterval = 0.25f;
        l.useFixableLauncher = true;
        l.fixableLauncherOwner = Engine::Ref<Engine::GameObject>(&stand->gameObject());
    });
    // InitLauncher is not called here: the weapon has to find the stand through
    // fixableLauncherOwner and mount itself within these two frames.
    Step(2);
    ASSERT_TRUE(gun->Owner());
    EXPECT_EQ(gun->Owner()->CarType(), CarType::EnemyCar);
    EXPECT_EQ(gun->DamageArgs()->sender.Get(), &stand->gameObject());
    Step(16);
    EXPECT_FALSE(gun->shots.empty());
    // Only the level's state changes. The weapon keeps its owner and its interval of 0.25 s, so
    // the 16 frames below would otherwise bring new shots.
    level->SetLevelProcessState(LevelController::LevelProcess::Variant);
    const size_t before = gun->shots.size();
    Step(16);
    EXPECT_EQ(gun->shots.size(), before);

    // A fixed owner without the owner interface leaves the weapon unmounted and silent.
    auto plain = Engine::GameObject::Create("Plain");
    auto orphan = Make<CountingLauncher>("Orphan", [&](CountingLauncher& l) {
        l.launcherType = BulletLauncher::LauncherType::Auto;
        l.useFixableLauncher = true;
        l.fixableLauncherOwner = plain;
    });
    Step(8);
    EXPECT_FALSE(orphan->Owner());
    EXPECT_TRUE(orphan->shots.empty());
}

} // namespace
