// The player car on a stepped scene: driving and steering, HP and damage.
#include "core/state/HierarchicalStateMachine.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/reflection/Type.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "level/camera/RunnerCamera.h"
#include "level/combat/DamageArgs.h"
#include "level/combat/KnockOutController.h"
#include "level/hud/ComboController.h"
#include "level/items/ItemEffectManager.h"
#include "level/items/ShieldEffect.h"
#include "tests/level/EffectTemplates.h"
#include "tests/level/PlayerCarFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace playertest {

// Stands in for the real knock-out and only writes down each call, so a test can check who asked
// for it and with which type.
class RecordingKnockOut : public Engine::Cloneable<RecordingKnockOut, KnockOutController> {
public:
    ZANDREL_OBJECT(RecordingKnockOut)
    void DoKnockOut(const Engine::Ref<Engine::GameObject>& sender, KnockOutEffectType effectType,
                    const Engine::Ref<KnockOutEffect>&) override
    {
        senders.push_back(sender);
        types.push_back(effectType);
    }
    // Filled together with types: the same index in both lists belongs to the same call.
    std::vector<Engine::Ref<Engine::GameObject>> senders;
    std::vector<KnockOutEffectType> types;
};

// Replaces the shield's reaction to a hit with a counter. What happens to the car's shieldEffect
// afterwards is therefore the work of the car.
class CountingShield : public Engine::Cloneable<CountingShield, ShieldEffect> {
public:
    ZANDREL_OBJECT(CountingShield)
    void HandleDamage() override { ++hits; }
    int hits = 0;
};

} // namespace playertest

ZANDREL_REFLECT(playertest::RecordingKnockOut, KnockOutController) {}
ZANDREL_REFLECT(playertest::CountingShield, ShieldEffect) {}

namespace {

using Corvane::Zandrel::KPIType;
using Engine::Vector3;
using playertest::CountingShield;
using playertest::RecordingKnockOut;

// Builds the record that Damage takes. Without a sender the hit comes from nobody, which is enough
// for cases that do not knock anything out.
std::shared_ptr<DamageArgs> Hit(GenericAttackType type, float points = 0.0f,
                                Engine::Ref<Engine::GameObject> sender = {})
{
    auto args = std::make_shared<DamageArgs>();
    args->attackType = type;
    args->damagePoint = points;
    args->sender = sender;
    return args;
}

class PlayerControllerTest : public PlayerCarFixture {};

// One run through the car's life, in which each part starts from the state the part before it
// left: standing, speeding up, steering to the road's edge, stopping at a wall, and dead.
TEST_F(PlayerControllerTest, DrivingAndSteering)
{
    Build();
    std::vector<float> deltas;
    std::vector<int32_t> seconds;
    Engine::SubscriptionSet subs;
    subs += car->OnPlayerDeltaMove.Subscribe([&](float d) { deltas.push_back(d); });
    subs += car->OnNomalGameMoving.Subscribe([&](int32_t s) { seconds.push_back(s); });

    // NoneState for prepareDuration: the car stands, drags are ignored.
    Frames(1, Dt);
    EXPECT_EQ(State(), "NoneState");
    car->HorizontalMove(1.0f);
    EXPECT_FLOAT_EQ(car->m_steeringTarget, 0.0f);
    // With the frame above this makes 50 frames of 0.02 s, exactly 1.0 s, and the state must still
    // hold at that point.
    Frames(49, Dt); // 1.0 s: not yet past it
    EXPECT_EQ(State(), "NoneState");
    EXPECT_FLOAT_EQ(car->transform().position().z, 0.0f);
    EXPECT_TRUE(deltas.empty());
    Frames(2, Dt); // past 1 s: requested, then applied
    EXPECT_EQ(State(), "OnGroundMovingState");

    // Easing toward the target at forwardAcceleration (100 per s: 2 per frame of 0.02 s).
    EXPECT_FLOAT_EQ(car->MoveSpeed(), 10.0f);
    // Sets the speed to reach. The car's own speed stays at 10 and climbs to it frame by frame.
    model->SetMoveSpeed(15.0f);
    const float z0 = car->transform().position().z;
    const float distance0 = car->calculatedDistance;
    // Drops the moves posted so far, so that the four entries below belong to the four measured
    // frames.
    deltas.clear();
    // From 10 in steps of 2: 12, then 14, then 15 and not 16, because the step is cut at the
    // target, where the speed stays.
    const float expected[] = {12.0f, 14.0f, 15.0f, 15.0f};
    for (float speed : expected) {
        Frames(1, Dt);
        EXPECT_FLOAT_EQ(car->MoveSpeed(), speed);
    }
    ASSERT_EQ(deltas.size(), 4u);
    float sum = 0.0f;
    for (size_t i = 0; i < deltas.size(); ++i) {
        // Each move uses the speed after that frame's easing: 12 x 0.02 = 0.24, then 0.28, 0.30
        // and 0.30. The sum of 1.12 must match both the distance counter and the change in z.
        EXPECT_NEAR(deltas[i], expected[i] * Dt, 1e-5f) << i;
        sum += deltas[i];
    }
    EXPECT_NEAR(car->calculatedDistance - distance0, sum, 1e-4f);
    EXPECT_NEAR(car->transform().position().z - z0, sum, 1e-3f);

    // Scored driving time: whole seconds as they grow, 2 for a frame crossing two.
    seconds.clear();
    const int32_t before = car->nomalGameMovingIntTime;
    Frames(1, 2.0f);
    ASSERT_EQ(seconds.size(), 1u);
    EXPECT_EQ(seconds[0], 2);
    EXPECT_EQ(car->nomalGameMovingIntTime, before + 2);

    // Road limits: 0.45 + (6.3 - 2.1) / 2 without a wall; a wall stops the target 0.63 short.
    EXPECT_FLOAT_EQ(car->RoadOffset(), 2.55f);
    // Drags add up on the target, at 5 units of road per 1.0 of drag as the step of 0.2 further
    // down shows. Both big drags therefore overshoot and are cut at the limit of their side, and a
    // drag of 0 keeps the target.
    car->HorizontalMove(5.0f);
    EXPECT_FLOAT_EQ(car->m_steeringTarget, 2.55f);
    car->HorizontalMove(-10.0f);
    EXPECT_FLOAT_EQ(car->m_steeringTarget, -2.55f);
    car->HorizontalMove(0.0f);
    EXPECT_FLOAT_EQ(car->m_steeringTarget, -2.55f);
    Wall(2.0f);
    Frames(1, Dt);             // the wall joins the physics world at the next step
    car->HorizontalMove(0.2f); // -2.55 + 1: clear of the wall
    EXPECT_FLOAT_EQ(car->m_steeringTarget, -1.55f);
    // Would carry the target from -1.55 to 3.45, past the wall at 2.0, so it ends at 2.0 - 0.63 =
    // 1.37.
    car->HorizontalMove(1.0f);
    EXPECT_NEAR(car->m_steeringTarget, 2.0f - PlayerController::WallMargin, 1e-4f);
    // HorizontalMove sets only the target; the car's x follows over the frames, and 2 s are enough
    // for it to arrive.
    for (int i = 0; i < 100; ++i) Frames(1, Dt);
    EXPECT_NEAR(car->transform().position().x, 1.37f, 1e-3f);

    // Drags outside the moving states change nothing.
    car->DoTestDead();
    Frames(1, Dt);
    EXPECT_EQ(State(), "DeadState");
    car->HorizontalMove(-1.0f);
    EXPECT_NEAR(car->m_steeringTarget, 1.37f, 1e-4f);
}

TEST_F(PlayerControllerTest, TheVariantRoadIsWider)
{
    Build();
    StartDriving();
    // Set before the change of state, since it is the value expected in moveSpeedBackup
    // afterwards.
    level->variantSpeed = 20.0f;
    car->ChangeToVariantState();
    // Two frames, as a change of state is requested in one and applied in the next.
    Frames(2, Dt);
    ASSERT_EQ(State(), "VariantState");
    EXPECT_FLOAT_EQ(car->RoadOffset(), 2.7f);
    // With no wall in the way the blocker limit equals the road offset, 2.7 here against 2.55 on
    // the normal road.
    EXPECT_FLOAT_EQ(car->m_blockerMaxX, 2.7f);
    car->HorizontalMove(3.0f);
    EXPECT_FLOAT_EQ(car->m_steeringTarget, 2.7f);
    EXPECT_FLOAT_EQ(car->moveSpeedBackup, 20.0f);
}

TEST_F(PlayerControllerTest, LaneStayTimeIsPostedInTheOuterLanesOnly)
{
    // With no car width the limit is 0.45 + 6.3 / 2 = 3.6. The default width would stop the car at
    // 2.55, short of the positions at 3.4 that the outer lanes need.
    Build([](PlayerController& c) { c.nomalCarConfig.carWidth = 0.0f; }); // a road offset of 3.6
    StartDriving();
    const struct {
        float x;
        int left;
        int right;
    } cases[] = {{0.0f, 0, 0}, {-1.0f, 0, 0}, {1.5f, 0, 0}, {-3.4f, 1, 0}, {3.4f, 0, 1}};
    for (const auto& c : cases) {
        // Target, current value and the transform are set to the same x. If one were left behind,
        // steering would pull the car out of the lane being measured.
        car->m_steeringTarget = car->m_steeringCurrent = c.x;
        auto p = car->transform().position();
        car->transform().SetPosition(Vector3(c.x, p.y, p.z));
        Frames(1, Dt); // entering the lane
        // Clears what the last lane and the entry into this one posted, so only the stay itself is
        // counted.
        kpi.posts.clear();
        Frames(60, Dt); // 1.2 s in the lane
        EXPECT_EQ(kpi.Count(KPIType::StayLeftWayTime) > 0, c.left == 1) << c.x;
        EXPECT_EQ(kpi.Count(KPIType::StayRightWayTime) > 0, c.right == 1) << c.x;
        if (!kpi.posts.empty() && (c.left || c.right)) {
            int32_t last = 0;
            for (const auto& [type, value] : kpi.posts)
                if (type == KPIType::StayLeftWayTime || type == KPIType::StayRightWayTime) last = value;
            // The posts carry whole seconds, so a stay of 1.2 s ends with 1.
            EXPECT_EQ(last, 1) << c.x;
        }
    }
}

// In the boss battle VerticalMove changes the speed by the drag times AddSpeed or ReduceSpeed,
// within MinSpeed and MaxSpeed, and only while the camera's view leaves room in that direction.
TEST_F(PlayerControllerTest, BossBattleSpeedStaysInTheVisibleBand)
{
    Build([](PlayerController& c) {
        c.moveConfig.speedChangeData.AddSpeed = 4.0f;
        c.moveConfig.speedChangeData.ReduceSpeed = 3.0f;
        c.moveConfig.speedChangeData.MinSpeed = 5.0f;
        c.moveConfig.speedChangeData.MaxSpeed = 12.0f;
    });
    // A rig 10 above the car looking straight down: at the car's height it sees z from
    // camera z - 10 tan 30 to camera z + 10 tan 30.
    auto rigGo = Engine::GameObject::Create("Rig");
    // Kept inactive while it is put together, so that RunnerCamera wakes with the pivot and the
    // camera already below it.
    rigGo->SetActive(false);
    auto pivot = Engine::GameObject::Create("Pivot");
    pivot->transform().SetParent(&rigGo->transform(), false);
    auto cameraGo = Engine::GameObject::Create("MainCamera");
    cameraGo->transform().SetParent(&pivot->transform(), false);
    auto camera = cameraGo->AddComponent<Engine::Camera>();
    camera->SetFieldOfView(60.0f);
    camera->SetAspect(1.0f);
    rigGo->AddComponent<RunnerCamera>();
    rigGo->SetActive(true);
    cameraGo->transform().SetRotation(Engine::Quaternion::Euler(90, 0, 0));
    StartDriving();
    // The drag has an effect in this state; the end of the test shows that it has none in
    // GameState.
    level->HSM()->ForceChangeState(LevelController::LevelControllerState::BossCounter_GameState);

    // About 5.77, half the length of road the camera sees at the car's height.
    const float half = 10.0f * std::tan(30.0f * 3.14159265f / 180.0f);
    struct Case {
        float cameraZOffset; // camera z minus car z
        float move;
        float speedBefore;
        float speedAfter;
    };
    // Forward, 10 + 1 x 4 = 14 is cut to 12. Back, 10 - 1 x 3 = 7, while 10 - 3 x 3 = 1 is raised
    // to 5. In the last case the near edge lies 5.77 behind the camera and the camera 4.77 ahead
    // of the car, which leaves the car only 1 inside the band.
    const Case cases[] = {
        {1.0f, 1.0f, 10.0f, 12.0f},         // behind the middle: forward, capped at MaxSpeed
        {1.0f, 0.25f, 10.0f, 11.0f},        // 0.25 x AddSpeed
        {-1.0f, 1.0f, 10.0f, 10.0f},        // past the middle: no forward
        {0.0f, -1.0f, 10.0f, 7.0f},         // back: more than 2 inside the band
        {0.0f, -3.0f, 10.0f, 5.0f},         // down to MinSpeed
        {half - 1.0f, -1.0f, 10.0f, 10.0f}, // within 2 of the near edge: no back
    };
    for (const auto& c : cases) {
        const auto p = car->transform().position();
        // Placed anew from the car's position for each case. No frame runs between this and the
        // check, so neither the rig nor the easing of the speed can disturb the numbers.
        cameraGo->transform().SetPosition(Vector3(0, p.y + 10.0f, p.z + c.cameraZOffset));
        car->SetMoveSpeed(c.speedBefore);
        car->VerticalMove(c.move);
        EXPECT_NEAR(car->MoveSpeed(), c.speedAfter, 1e-4f) << c.cameraZOffset << " " << c.move;
    }
    level->HSM()->ForceChangeState(LevelController::LevelControllerState::GameState);
    car->SetMoveSpeed(10.0f);
    car->VerticalMove(1.0f);
    EXPECT_FLOAT_EQ(car->MoveSpeed(), 10.0f);
}

TEST_F(PlayerControllerTest, HpSetter)
{
    Build([](PlayerController& c) { c.baseHealthPoint = 300; });
    auto fxGo = Engine::GameObject::Create("RecoverFx");
    auto fx = fxGo->AddComponent<Engine::ParticleSystem>();
    fx->SetPlayOnAwake(false);
    // Starts switched off, so that activeSelf tells whether the setter played the effect.
    fxGo->SetActive(false);
    car->recoverHpFx = fx;
    StartDriving();
    ASSERT_EQ(model->MaxHpInt(), 300);
    int injuries = 0;
    auto sub = car->OnPlayerBeInjured.Subscribe([&] { ++injuries; });

    // The fatal case comes last, because the earlier ones expect a car that still drives. Its -5
    // is stored as 0, and the loss still counts as one injury.
    const struct {
        int32_t from;
        int32_t value;
        int32_t hp;
        bool fxPlays;
        int injured;
        bool dead;
    } cases[] = {
        {100, 500, 300, true, 0, false},  // capped at MaxHpInt, with the HP gain effect
        {300, 300, 300, false, 0, false}, // the same value: nothing
        {300, 120, 120, false, 1, false},
        {120, -5, 0, false, 1, true},
    };
    for (const auto& c : cases) {
        // The starting HP goes into the model directly. The effect and the injury count are reset
        // after it, so only the car's setter below is measured.
        model->SetHP(c.from);
        fxGo->SetActive(false);
        injuries = 0;
        car->SetHP(c.value);
        EXPECT_EQ(car->HP(), c.hp) << c.value;
        EXPECT_EQ(fxGo->activeSelf(), c.fxPlays) << c.value;
        EXPECT_EQ(injuries, c.injured) << c.value;
        // The HP changes at once, but the state follows with the next frame.
        Frames(1, Dt);
        EXPECT_EQ(State(), c.dead ? "DeadState" : "OnGroundMovingState") << c.value;
    }
}

TEST_F(PlayerControllerTest, DamageByAttackType)
{
    Build([](PlayerController& c) { c.baseHealthPoint = 200; });
    StartDriving();
    struct Case {
        GenericAttackType type;
        float points;
        int32_t hpAfter;
    };
    // An impact or a missile takes all HP whatever its points. The ratio attack takes 0.25 x 200 =
    // 50, and the bullet's 7.9 is cut to 7, leaving 193.
    const Case cases[] = {
        {GenericAttackType::ImpactAttack, 1.0f, 0},
        {GenericAttackType::MissileAttack, 1.0f, 0},
        {GenericAttackType::FixedHpRatioAttack, 0.25f, 150},
        {GenericAttackType::BulletAttack, 7.9f, 193},
    };
    for (const auto& c : cases) {
        // Refilled for every case. No frame runs inside the loop, so the two hits that take all HP
        // do not bring the car into DeadState before the next case.
        model->SetHP(200);
        EXPECT_TRUE(car->Damage(Hit(c.type, c.points))) << static_cast<int>(c.type);
        EXPECT_EQ(car->HP(), c.hpAfter) << static_cast<int>(c.type);
    }
}

// Goes through the reasons for which Damage returns false and leaves the HP alone: not yet
// driving, sprinting, shielded, or under the invincible effect. The HP runs on from part to part,
// 200 and then 190 after the one hit that counts.
TEST_F(PlayerControllerTest, HitsThatCostNoHp)
{
    Build([](PlayerController& c) { c.baseHealthPoint = 200; });
    auto effects = Engine::GameObject::Create("Effects")->AddComponent<ItemEffectManager>();
    AddEffectTemplate(*effects, "InvincibleSpeedUp");
    car->playerEffectManager = effects;
    auto knockOutVolume = Engine::GameObject::Create("ReviveKnockOut")->AddComponent<KnockOutEffect>();
    // This is the type the block's controller is expected to receive when the shielded car rams
    // it.
    knockOutVolume->effectType = KnockOutEffectType::SprintKnockOut;
    car->reviveKnockOutEffect = knockOutVolume;

    // Before driving (NoneState) the car can not be injured.
    Frames(1, Dt);
    EXPECT_FALSE(car->Damage(Hit(GenericAttackType::BulletAttack, 10)));
    StartDriving();
    EXPECT_EQ(car->HP(), 200);

    // The invincible sprint: no HP, but the non-damage time starts again.
    car->SetCurrentSprintType(PlayerController::SprintSpeedUpType::PowerUpSprint);
    Frames(2, Dt);
    ASSERT_EQ(State(), "InvincibleSprintState");
    // The time must have grown first, or the return to 0 after the refused hit would prove
    // nothing.
    EXPECT_GT(car->PersistNonDamageDuration(), 0.0f);
    EXPECT_FALSE(car->Damage(Hit(GenericAttackType::ImpactAttack)));
    EXPECT_EQ(car->HP(), 200);
    EXPECT_FLOAT_EQ(car->PersistNonDamageDuration(), 0.0f);
    car->SetCurrentSprintType(PlayerController::SprintSpeedUpType::None);
    Frames(2, Dt);
    ASSERT_EQ(State(), "OnGroundMovingState");

    // A shield takes one hit, then the next one hurts.
    auto shield = Engine::GameObject::Create("Shield")->AddComponent<CountingShield>();
    car->shieldEffect = shield;
    EXPECT_FALSE(car->Damage(Hit(GenericAttackType::BulletAttack, 10)));
    EXPECT_EQ(car->HP(), 200);
    EXPECT_EQ(shield->hits, 1);
    // The car lets go of the shield after one hit, which is why the same bullet costs 10 HP next.
    EXPECT_EQ(car->shieldEffect, nullptr);
    EXPECT_TRUE(car->Damage(Hit(GenericAttackType::BulletAttack, 10)));
    EXPECT_EQ(car->HP(), 190);

    // A shielded ram by a "Block" with a knock-out controller knocks the block out.
    auto block = Engine::GameObject::Create("Block");
    block->SetTag("Block");
    auto knockOut = block->AddComponent<RecordingKnockOut>();
    // A new shield, as the first one is used up.
    car->shieldEffect = Engine::GameObject::Create("Shield2")->AddComponent<CountingShield>();
    EXPECT_FALSE(car->Damage(Hit(GenericAttackType::ImpactAttack, 0, block)));
    ASSERT_EQ(knockOut->senders.size(), 1u);
    // The roles swap: the block is the sender of the damage, but the car is the sender of the
    // knock-out.
    EXPECT_EQ(knockOut->senders[0].Get(), &car->gameObject());
    EXPECT_EQ(knockOut->types[0], KnockOutEffectType::SprintKnockOut);
    EXPECT_EQ(car->HP(), 190);

    // While the effect "InvincibleSpeedUp" runs, hits are refused.
    effects->AddEffect("InvincibleSpeedUp", EffectDisplayType::None, false);
    EXPECT_FALSE(car->Damage(Hit(GenericAttackType::ImpactAttack, 0, block)));
    EXPECT_EQ(car->HP(), 190);
}

TEST_F(PlayerControllerTest, AnInjuryOfTheCarResetsTheCombo)
{
    Build([](PlayerController& c) { c.baseHealthPoint = 200; });
    auto combo = Make<Corvane::Zandrel::ComboController>("Combo");
    StartDriving();
    for (int i = 0; i < 3; ++i) combo->AddComboNumber();
    EXPECT_EQ(combo->ValidComboNumber(), 3);
    EXPECT_TRUE(car->Damage(Hit(GenericAttackType::BulletAttack, 10)));
    EXPECT_EQ(combo->ValidComboNumber(), 0);
    // Raised to 1 again, so that a wrong reset by the gain below would show.
    combo->AddComboNumber();
    car->SetHP(car->HP() + 5); // a gain is no injury
    EXPECT_EQ(combo->ValidComboNumber(), 1);
}

TEST_F(PlayerControllerTest, InstanceAndInterfaces)
{
    Build([](PlayerController& c) { c.focusOffset = Vector3(0, 2, -3); });
    EXPECT_EQ(PlayerController::Instance(), car);
    // The state has its name only once the car has run a frame.
    Frames(1, Dt);
    EXPECT_EQ(car->gameObject().GetComponent<ICameraTarget>()->TargetState(), "NoneState");
    const auto p = car->transform().position();
    EXPECT_TRUE(car->TargetPosition() == p + Vector3(0, 2, -3));
    EXPECT_FLOAT_EQ(car->PerWeaponMaxDamagePoint(), 2147483648.0f);
    EXPECT_EQ(car->AvoidObjType(), AvoidItemType::Player);
    // An inactive car is not found. The log is emptied first, so the one message counted belongs
    // to the lookup that follows.
    car->gameObject().SetActive(false);
    logs.clear();
    EXPECT_FALSE(PlayerController::Instance());
    EXPECT_EQ(CountLogs("Can not find PlayerController instance"), 1u);
}

} // namespace
