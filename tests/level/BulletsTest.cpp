// Bullets: life and flight, the owner's speed, the damage set up from the launcher, freeing, the arc
// wave's band, the wingman rewards and a pooled bullet used again.
#include "engine/Random.h"
#include "level/items/ItemEffectManager.h"
#include "tests/level/EffectTemplates.h"
#include "level/player/AttributeType.h"
#include "level/weapons/BulletLauncher_Nomal.h"
#include "level/weapons/Bullet_ArcWave.h"
#include "level/weapons/Bullet_StraightLineEffect.h"
#include "tests/level/WeaponFixture.h"

#include <cmath>

using Corvane::Zandrel::AttributeType;
using Corvane::Zandrel::CarType;
using Engine::Vector3;

namespace {

// Fires bullets by hand from a one-pivot launcher, steps the simulated clock and checks where the
// bullets are, what damage they deliver and when they return to the pool. A test first sets up a
// bullet template, then builds a gun around it for some owner, then spawns from that gun; the
// template has to be complete before the shot. The owner's attribute store feeds the damage, and
// the car's reward clock is shared by the two wingman bullet kinds. Pooling matters throughout,
// since a spawned bullet may be one that an earlier shot has used.
class BulletsTest : public WeaponFixture {
protected:
    // A plain gun of the owner with one pivot at the origin facing +z and the given damage.
    Engine::Ref<BulletLauncher_Nomal> Gun(const Engine::Ref<Engine::GameObject>& bullet,
                                          const Engine::Ref<TestOwner>& who, float attribute)
    {
        // The attribute is kept in the owner's store, not in the gun, so a later call for the same
        // owner overwrites it.
        who->store->SetAttributeValue(AttributeType::DamagePoint, attribute);
        auto gun =
            Make<BulletLauncher_Nomal>("Gun", [&](BulletLauncher_Nomal& l) { l.bulletConfig = {Pivot(l, bullet)}; });
        gun->InitLauncher(who, nullptr);
        gun->SetStopShooting(true); // the tests fire by hand
        return gun;
    }
    // Gives a null reference when nothing was spawned, so tests can assert on the result before
    // they use it. It reads the first pivot entry, which must therefore exist.
    static Engine::Ref<BulletBase> Fired(const Engine::Ref<BulletLauncher>& gun)
    {
        auto go = gun->SpawnBullet(gun->bulletConfig[0]);
        return go ? go->GetComponent<BulletBase>() : Engine::Ref<BulletBase>();
    }
};

TEST_F(BulletsTest, ABulletFliesItsLifeAtItsSpeedPlusTheOwnersWhenItsRuleSaysSo)
{
    struct Row {
        std::vector<FollowSenderSpeedData> rules;
        float speed;
    };
    // A bullet flies at 20 by itself and the owner drives at 30, so a rule that applies gives 20 +
    // 30 = 50. In the last row the player car has two contradictory entries, and the expected 20
    // shows that the later one is not consulted.
    const Row rows[] = {
        {{}, 20.0f},
        {{{CarType::PlayerCar, true}}, 50.0f},
        {{{CarType::EnemyCar, true}}, 20.0f},
        {{{CarType::PlayerCar, false}, {CarType::PlayerCar, true}}, 20.0f}, // the first entry decides
    };
    owner->speed = 30.0f;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.speed);
        auto t = BulletTemplate("Bullet", 5.0f);
        t->GetComponent<BulletBase>()->followSenderSpeedDatas = row.rules;
        auto gun = Gun(t, owner, 0.0f);
        auto bullet = Fired(gun);
        ASSERT_TRUE(bullet);
        Step(32); // 1 s
        EXPECT_NEAR(bullet->transform().position().z, row.speed, 1e-3f);
    }
    // Life 3 s: 60 units at 20, then back in the pool.
    auto gun = Gun(BulletTemplate("Plain", 5.0f), owner, 0.0f);
    auto bullet = Fired(gun);
    // 95 frames of 1/32 s are 2.97 s, just short of the 3 s life, with the bullet at z = 59.375.
    Step(95);
    EXPECT_TRUE(bullet->gameObject().activeSelf());
    EXPECT_NEAR(bullet->transform().position().z, 20.0f * 95 * Frame, 1e-3f);
    // Two frames pass the 3 s mark (97/32 = 3.03 s), so the check does not hang on the frame that
    // lands on it exactly.
    Step(2);
    EXPECT_FALSE(bullet->gameObject().activeSelf());
    EXPECT_NE(bullet->transform().parent(), level->dynamicGroup.Get()) << "handed back to the pool";
}

TEST_F(BulletsTest, TheHitBoxCarriesTheBulletsDamagePlusTheLaunchersShare)
{
    auto enemy = MakeOwner("Enemy", CarType::EnemyCar);
    auto ratio = BulletTemplate("Ratio", 5.0f);
    ratio->GetComponent<BulletBase>()->damageRatio = 0.5f;
    auto fixed = BulletTemplate("Fixed", 5.0f);
    fixed->GetComponent<BulletBase>()->damageRatio = 0.5f;
    fixed->GetComponent<AttackBox>()->damage->useFixedDamage = true;
    struct Row {
        Engine::Ref<Engine::GameObject> bullet;
        Engine::Ref<TestOwner> who;
        float launcher, expected;
    };
    // Expected damage is the template's 5 plus the owner's attribute times the ratio of 0.5: 5 +
    // 40 x 0.5 = 25 and 5 + 10 x 0.5 = 10. Fixed damage ignores the owner's share and stays 5.
    const Row rows[] = {{ratio, owner, 40.0f, 25.0f}, {fixed, owner, 40.0f, 5.0f}, {ratio, enemy, 10.0f, 10.0f}};
    Engine::Ref<BulletBase> first;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.expected);
        auto gun = Gun(row.bullet, row.who, row.launcher);
        auto bullet = Fired(gun);
        ASSERT_TRUE(bullet);
        // Remembers only the first row's bullet, to compare with the one the pool gives out later.
        if (row.bullet == ratio && !first) first = bullet;
        const auto& record = *bullet->attackBox->damage;
        EXPECT_FLOAT_EQ(record.damagePoint, row.expected);
        EXPECT_EQ(record.sender.Get(), &row.who->gameObject());
        EXPECT_EQ(record.attackType, GenericAttackType::BulletAttack) << "the template's attack type stays";
        EXPECT_EQ(bullet->ownerLauncher.Get(), static_cast<BulletLauncher*>(gun.Get()));
        // Delivered to a target in its way, the bullet is freed.
        auto target = Target("Target", bullet->transform().position() + Vector3(0, 0, 1));
        // The target stands 1 unit ahead and the bullet covers 20/32 = 0.625 units a frame, so
        // three frames carry it into the target.
        Step(3);
        ASSERT_EQ(target->damages.size(), 1u);
        EXPECT_FLOAT_EQ(target->damages[0], row.expected);
        EXPECT_FALSE(bullet->gameObject().activeSelf());
        // The next row fires along the same line, so this target has to go first or it would take
        // that bullet too. The extra frame lets the deferred destruction happen.
        Engine::Object::Destroy(Engine::Ref<Engine::GameObject>(&target->gameObject()));
        Step(1);
    }
    // The third row took the first row's pooled bullet again: rebuilt, not accumulated, clean.
    // (Its hit box was enabled afresh: no protected targets, full life.)
    auto gun = Gun(ratio, enemy, 10.0f);
    // Had the share been added to the record left by the first shot, the damage would have grown
    // to 25 + 5 = 30 instead of being 10 again.
    auto again = Fired(gun);
    EXPECT_EQ(again.Get(), first.Get());
    EXPECT_FLOAT_EQ(again->attackBox->damage->damagePoint, 10.0f);
    EXPECT_TRUE(again->attackBox->enemyCheckList.empty());
    EXPECT_FALSE(again->attackBox->hasAttacked);
    EXPECT_FLOAT_EQ(again->timer, 3.0f);
}

TEST_F(BulletsTest, SetTimeZeroFreesAtTheNextFrameThatMovesTime)
{
    auto gun = Gun(BulletTemplate("Bullet", 5.0f), owner, 0.0f);
    auto bullet = Fired(gun);
    Step(2);
    Engine::Time::SetTimeScale(0.0f);
    // Only two frames of the 3 s life have passed, so a release in this test cannot come from age.
    bullet->SetTimeZero();
    Step(3);
    EXPECT_TRUE(bullet->gameObject().activeSelf()) << "waits while paused";
    Engine::Time::SetTimeScale(1.0f);
    Step(1);
    EXPECT_FALSE(bullet->gameObject().activeSelf());
}

TEST_F(BulletsTest, TheArcWaveHitsInsideItsBandOnly)
{
    auto t = BulletTemplate<Bullet_ArcWave>("Wave", 8.0f);
    auto wave = t->GetComponent<Bullet_ArcWave>();
    // The wave stands still and outlives the test, so the distances to the targets stay fixed
    // while it may hit them repeatedly.
    wave->speed = 0.0f;
    wave->damageOnce = false;
    wave->lifeDuration = 10.0f;
    wave->damageAngle = 70.0f;
    wave->baseRadius = 6.0f;
    wave->damageMaxWidth = 2.0f;
    // Constant curves take the wave's age out of the result: the radius stays 6, the centre is not
    // shifted and the damage is 8 x 0.5 = 4.
    wave->damageAreaRadiusRatioCurve = Engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    wave->damageRatioCurve = Engine::AnimationCurve::Constant(0.0f, 1.0f, 0.5f);
    wave->centerPointOffsetCurve = Engine::AnimationCurve::Constant(0.0f, 1.0f, 0.0f);
    wave->attackBox->GetComponent<Engine::Collider>()->SetEnabled(false); // the band alone hits
    struct Row {
        const char* name;
        Vector3 at;
        bool hit;
    };
    const float a = 40.0f * 3.14159265f / 180.0f;
    // The 70 degree arc reaches 35 degrees to either side, so 30 is in and 40 is out. With radius
    // 6 and width 2 the band runs from 4 to 6 units: 5 is hit, 3 is too near and 6.2 too far, even
    // with the target's own 0.1.
    const Row rows[] = {{"ahead5", Vector3(0, 0, 5), true},
                        {"ahead3", Vector3(0, 0, 3), false},
                        {"off40", Vector3(5 * std::sin(a), 0, 5 * std::cos(a)), false},
                        {"off30", Vector3(5 * std::sin(a * 0.75f), 0, 5 * std::cos(a * 0.75f)), true},
                        {"ahead6", Vector3(0, 0, 6.2f), false}};
    std::vector<Engine::Ref<WeaponTarget>> targets;
    // Wave and targets are moved 50 units along z together, so a band measured from the world
    // origin would reach none of them.
    for (const Row& row : rows) targets.push_back(Target(row.name, row.at + Vector3(0, 0, 50), 0.1f));
    auto gun = Gun(t, owner, 0.0f);
    gun->transform().SetPosition(Vector3(0, 0, 50));
    auto bullet = Fired(gun);
    Step(3);
    for (size_t i = 0; i < targets.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(!targets[i]->damages.empty(), rows[i].hit);
        if (rows[i].hit) {
            EXPECT_GE(targets[i]->damages.size(), 3u) << "offered a hit every frame";
            EXPECT_FLOAT_EQ(targets[i]->damages.back(), 4.0f) << "template damage times the curve";
        }
    }
}

TEST_F(BulletsTest, WingmanRewardsComeByChanceAndNeverTwiceWithinTheInterval)
{
    car->playerEffectManager = car->gameObject().AddComponent<ItemEffectManager>();
    AddEffectTemplate(*car->playerEffectManager, "SprintEffect");
    auto effectT = BulletTemplate<Bullet_StraightLineEffect>("EffectBullet", 1.0f);
    effectT->GetComponent<Bullet_StraightLineEffect>()->effectType = "SprintEffect";
    auto hpT = BulletTemplate<Bullet_StraightLineRecorveryHp>("RepairBullet", 1.0f);
    auto ability = std::make_shared<WeaponInternalAbility>();
    ability->AddAbilityValue(std::string(AttributeType::Prop_HpAddValue), 3.7f);
    auto effectGun = Gun(effectT, owner, 0.0f);
    auto hpGun =
        Make<BulletLauncher_Nomal>("HpGun", [&](BulletLauncher_Nomal& l) { l.bulletConfig = {Pivot(l, hpT)}; });
    // Built without the Gun helper, which passes no ability; this launcher needs one to carry the
    // repair value.
    hpGun->InitLauncher(owner, ability);
    hpGun->SetStopShooting(true);

    auto run = [&](int seed) {
        Engine::Random::InitState(seed);
        std::vector<int> rewards;
        // Clock and random seed are both reset, so two runs with one seed start alike.
        car->SetWingmanAttackAddEffectDuration(0.0f);
        auto hit = Engine::GameObject::Create("Hit");
        for (int i = 0; i < 400; ++i) { // a hit every 0.1 s of scored driving, alternating bullets
            car->SetWingmanAttackAddEffectDuration(car->WingmanAttackAddEffectDuration() + 0.1f);
            auto bullet = Fired(i % 2 ? hpGun.As<BulletLauncher>() : effectGun.As<BulletLauncher>());
            const float before = car->WingmanAttackAddEffectDuration();
            // The hit is reported directly, without physics or a frame step, and the bullet has to
            // be freed within the call.
            bullet->OnTargetAttacked(*hit);
            EXPECT_FALSE(bullet->gameObject().activeSelf());
            // A granted reward shows itself by setting the shared clock back to zero.
            if (car->WingmanAttackAddEffectDuration() == 0.0f && before > 0.0f) rewards.push_back(i);
            if (auto repair = bullet.As<Bullet_StraightLineRecorveryHp>()) {
                EXPECT_EQ(repair->validRecorveryValue, 13);
            }
        }
        return rewards;
    };
    const auto rewards = run(7);
    ASSERT_GE(rewards.size(), 6u);
    // Hits come 0.1 s apart, so the 2 s interval is 20 hits, counted across both bullet kinds.
    for (size_t i = 1; i < rewards.size(); ++i) EXPECT_GE(rewards[i] - rewards[i - 1], 20) << "2 s apart at least";
    EXPECT_TRUE(car->playerEffectManager->CheckEffectActived("SprintEffect"));
    EXPECT_EQ(run(7), rewards) << "a seeded run repeats";
}

} // namespace
