// The item effect manager and the item effects on a stepped level with the player car.
#include "databinding/AnimatorTrigger.h"
#include "databinding/ObservableList.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "level/combat/DamageArgs.h"
#include "level/flow/LevelStateMachine.h"
#include "level/items/Collectables.h"
#include "level/items/ItemEffectModel.h"
#include "level/items/ItemEffects.h"
#include "level/items/ShieldEffect.h"
#include "tests/level/EffectTemplates.h"
#include "tests/level/PlayerCarFixture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Corvane::DataBinding::PropertyChangedHandler;

// Runs table rows against one car and one level per test. Only the manager is new for each row, so
// damage, level state and time scale carry over from one row to the next.
class ItemEffectsTest : public PlayerCarFixture {
protected:
    // A manager with the effects the cases use, set on the car and started.
    Engine::Ref<ItemEffectManager> Effects()
    {
        // The last number of each template is its duration in seconds; 0 means it runs until
        // removed. The names are the keys that AddEffect looks up, so several names can share one
        // effect class and differ only in duration or flags.
        auto effects = Make<ItemEffectManager>("Effects", [](ItemEffectManager& m) {
            AddEffectTemplate<MagnetEffect>(m, "MagnetEffect", 10.0f);
            AddEffectTemplate<ReviveSprintEffect>(m, "ReviveInvincibleEffect", 3.0f);
            AddEffectTemplate<ReviveSprintEffect>(m, "Plain", 2.0f);
            AddEffectTemplate<ReviveSprintEffect>(m, "A", 10.0f);
            AddEffectTemplate<ReviveSprintEffect>(m, "B", 2.0f);
            AddEffectTemplate<ReviveSprintEffect>(m, "Four", 4.0f);
            AddEffectTemplate<ReviveSprintEffect>(m, "Unlimited", 0.0f);
            AddEffectTemplate<ReviveSprintEffect>(m, "DeadGone", 5.0f,
                                                  [](ReviveSprintEffect& e) { e.isDeadRemove = true; });
            AddEffectTemplate<ReviveSprintEffect>(m, "Cancelable", 5.0f,
                                                  [](ReviveSprintEffect& e) { e.willCancelOnSpecailState = true; });
            AddEffectTemplate<SprintEffect>(m, "InvincibleSpeedUp", 8.0f);
            AddEffectTemplate<ShieldEffect>(m, "ShieldEffect", 10.0f, [](ShieldEffect& e) {
                // The two times are apart so that a hit can be tested in three phases: invincible
                // up to 0.2 s, broken but still running up to 0.5 s, then gone.
                e.invicinbleTime = 0.2f;
                e.delayBrokenTime = 0.5f;
                e.glowFx = Engine::GameObject::Create("Glow");
            });
            // Two of these add up to 1980 s, well past the cap that the shield row checks.
            AddEffectTemplate<ShieldEffect>(m, "BigShield", 990.0f);
            // Both names write the same attribute under the same fixed type but last 5 s and 8 s,
            // so one can end while the other still holds the value.
            for (const char* name : {"DoubleScoreEffect", "ScoreDoubler"})
                AddEffectTemplate<AttributeModifierEffect>(m, name, name[0] == 'D' ? 5.0f : 8.0f,
                                                           [](AttributeModifierEffect& e) {
                                                               e.atributeID = "DoubleScoreEffect";
                                                               e.effectFixedType = "DoubleScore";
                                                           });
        });
        car->playerEffectManager = effects;
        // One frame lets the new manager start before a row adds effects to it.
        Frames(1, Dt);
        return effects;
    }
    using Row = std::pair<const char*, std::function<void(ItemEffectManager&)>>;
    // Each row on a manager of its own.
    void RunRows(const std::vector<Row>& rows)
    {
        for (const auto& [name, body] : rows) {
            SCOPED_TRACE(name);
            auto effects = Effects();
            body(*effects);
            // Destroy takes effect with the frame stepped below, so the old manager is gone before
            // the next row makes its own.
            Engine::Object::Destroy(Engine::Ref<Engine::GameObject>(&effects->gameObject()));
            Frames(1, Dt);
        }
    }
    bool PowerUpSprint() const
    {
        return (car->CurrentSprintType() & PlayerController::SprintSpeedUpType::PowerUpSprint) !=
               PlayerController::SprintSpeedUpType::None;
    }
    // Adding 0.5 before the cast rounds to the nearest whole frame. Without it a quotient that
    // lands just under a whole number would lose a frame.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / Dt + 0.5f), Dt); }
    static std::shared_ptr<DamageArgs> Hit(float points)
    {
        auto args = std::make_shared<DamageArgs>();
        args->attackType = GenericAttackType::BulletAttack;
        args->damagePoint = points;
        return args;
    }
};

TEST_F(ItemEffectsTest, TheManagerStartsMergesShowsAndRemovesEffects)
{
    Build([](PlayerController& c) { c.baseHealthPoint = 200; });
    StartDriving();
    const std::vector<Row> rows = {
        {"a second magnet merges into the first",
         [&](ItemEffectManager& m) {
             // After 3 s the first magnet has 7 s left and the second brings 10 s. The longer time
             // wins, they are not summed as shields are. The caller gets the running effect back,
             // never the spare, so its reference stays valid for the merged one.
             auto first = m.AddEffect("MagnetEffect", EffectDisplayType::Collected, false);
             Seconds(3.0f);
             auto second = m.AddEffect("MagnetEffect", EffectDisplayType::Collected, false);
             ASSERT_TRUE(first);
             EXPECT_EQ(second, first);
             EXPECT_EQ(m.RunningEffects("MagnetEffect").size(), 1u);
             EXPECT_EQ(m.FreeCount("MagnetEffect"), 1u) << "the spare instance is back";
             EXPECT_NEAR(first->CurrentTimer(), 10.0f, 1e-4f) << "the longer of 7 s left and 10 s";
             EXPECT_EQ(m.CurrentEffectList()->Count(), 1);
             EXPECT_EQ(m.CurrentDisplayEffect()->SourceModel(), first->Model());
         }},
        {"a kind that cannot merge runs twice",
         [&](ItemEffectManager& m) {
             // The first ends at 2.0 s and the second, added at 1.0 s, at 3.0 s. The checks at 2.1
             // s and 3.1 s fall just after each end, and both instances then wait in the free list
             // for reuse.
             auto first = m.AddEffect("Plain", EffectDisplayType::Collected, false);
             Seconds(1.0f);
             auto second = m.AddEffect("Plain", EffectDisplayType::Collected, false);
             EXPECT_NE(first, second);
             EXPECT_EQ(m.RunningEffects("Plain").size(), 2u);
             Seconds(1.1f);
             EXPECT_EQ(m.RunningEffects("Plain").size(), 1u);
             EXPECT_TRUE(m.CheckEffectActived("Plain"));
             Seconds(1.0f);
             EXPECT_FALSE(m.CheckEffectActived("Plain"));
             EXPECT_EQ(m.FreeCount("Plain"), 2u);
         }},
        {"display rules",
         [&](ItemEffectManager& m) {
             // All three run but none is listed. For A the display type decides, since the same
             // name is listed when it is bought below; Unlimited is left out because it has no
             // duration to count down.
             EXPECT_TRUE(m.AddEffect("ReviveInvincibleEffect", EffectDisplayType::FixableProp, false));
             EXPECT_TRUE(m.AddEffect("A", EffectDisplayType::Wingman, false));
             EXPECT_TRUE(m.AddEffect("Unlimited", EffectDisplayType::Collected, false));
             EXPECT_EQ(m.CurrentEffectList()->Count(), 0);
             EXPECT_FALSE(m.CurrentDisplayEffect()->ValidSource());
             // Long enough for the 10 s of A to run out as well, so adding it again below starts a
             // new run and the list goes from 0 to 1.
             Seconds(20.0f);
             EXPECT_TRUE(m.CheckEffectActived("Unlimited")) << "no duration: runs until removed";
             // The result tells whether the name has ever been started on this manager, not
             // whether something was stopped by this call.
             EXPECT_TRUE(m.RemoveEffect("Unlimited"));
             EXPECT_TRUE(m.RemoveEffect("Unlimited")) << "nothing runs, but the name was started";
             EXPECT_FALSE(m.RemoveEffect("Never"));
             EXPECT_FALSE(m.AddEffect("Never", EffectDisplayType::Collected, false));
             EXPECT_TRUE(m.AddEffect("A", EffectDisplayType::Bought, false));
             EXPECT_EQ(m.CurrentEffectList()->Count(), 1);
         }},
        {"the slot after B ends while A shows",
         [&](ItemEffectManager& m) {
             // The display slot follows the latest effect, so B takes it from A. When B ends after
             // 2 s the slot becomes empty and does not fall back to A, which stays in the list
             // with about 7.9 s left.
             auto a = m.AddEffect("A", EffectDisplayType::Collected, false);
             auto b = m.AddEffect("B", EffectDisplayType::Collected, false);
             EXPECT_EQ(m.CurrentDisplayEffect()->SourceModel(), b->Model());
             ASSERT_EQ(m.CurrentEffectList()->Count(), 2);
             Seconds(2.1f);
             EXPECT_FALSE(m.CurrentDisplayEffect()->ValidSource());
             ASSERT_EQ(m.CurrentEffectList()->Count(), 1);
             EXPECT_EQ((*m.CurrentEffectList())[0], a->Model());
         }},
        {"death removes the effects marked for it",
         [&](ItemEffectManager& m) {
             m.AddEffect("DeadGone", EffectDisplayType::Collected, false);
             m.AddEffect("A", EffectDisplayType::Collected, false);
             // Raises the event alone, without taking health, so the car is still alive for the
             // later rows.
             car->OnPlayerDead.Raise();
             EXPECT_FALSE(m.CheckEffectActived("DeadGone"));
             EXPECT_TRUE(m.CheckEffectActived("A"));
         }},
        {"an effect destroyed elsewhere is dropped",
         [&](ItemEffectManager& m) {
             auto a = m.AddEffect("A", EffectDisplayType::Collected, false);
             m.AddEffect("B", EffectDisplayType::Collected, false);
             // The object goes away without RemoveEffect, so the manager has to notice the dead
             // reference by itself. It must drop it from both the update list and the running
             // effects, and must not hand it out again for the next A.
             Engine::Object::Destroy(Engine::Ref<Engine::GameObject>(&a->gameObject()));
             Frames(2, Dt);
             EXPECT_EQ(m.UpdateList().size(), 1u);
             EXPECT_FALSE(m.CheckEffectActived("A"));
             EXPECT_TRUE(m.AddEffect("A", EffectDisplayType::Collected, false)) << "a new instance is made";
         }},
        {"two ends in one frame",
         [&](ItemEffectManager& m) {
             // A is added before the two B effects, which start together and so run out together.
             // Removing entries in the middle of an update must neither skip the second B nor
             // update A twice.
             auto a = m.AddEffect("A", EffectDisplayType::Collected, false);
             m.AddEffect("B", EffectDisplayType::Collected, false);
             m.AddEffect("B", EffectDisplayType::Collected, false);
             int frames = 0;
             // Stops at the first frame in which the count changes; the limit of 200 frames keeps
             // a timer that never ends from hanging the test.
             while (m.RunningEffects("B").size() == 2u && frames < 200) {
                 Frames(1, Dt);
                 ++frames;
             }
             EXPECT_EQ(m.RunningEffects("B").size(), 0u) << "both went in the same frame";
             EXPECT_NEAR(frames * Dt, 2.0f, 0.03f);
             EXPECT_EQ(m.UpdateList().size(), 1u);
             // A second update of A in the frame of the removals would leave its timer one Dt
             // short of this value.
             EXPECT_NEAR(a->CurrentTimer(), 10.0f - frames * Dt, 1e-4f) << "advanced once per frame";
         }},
        {"the last seconds count 3, 2, 1, 0 with a hint each",
         [&](ItemEffectManager& m) {
             auto e = m.AddEffect("Four", EffectDisplayType::Collected, false);
             std::vector<int32_t> counts;
             int hints = 0;
             // Kept in a named variable because the same handler is passed again to
             // RemovePropertyChanged. It captures locals of this row, so it has to be removed
             // before the row returns.
             const PropertyChangedHandler handler([&](Corvane::DataBinding::INotifyPropertyChanged*,
                                                      Corvane::DataBinding::PropertyName name) {
                 if (name && *name == "DownCount") counts.push_back(e->Model()->DownCount());
             });
             e->Model()->AddPropertyChanged(handler);
             auto sub = e->Model()->HintAnimation()->SetEvent.Subscribe([&] { ++hints; });
             // The count already stands at 4 when the handler is attached, so the recorded changes
             // begin with 3. The last change, to 0, comes with the end of the effect and is
             // included in the four hints.
             EXPECT_EQ(e->Model()->DownCount(), 4);
             Seconds(4.1f);
             EXPECT_EQ(counts, (std::vector<int32_t>{3, 2, 1, 0}));
             EXPECT_EQ(hints, 4);
             e->Model()->RemovePropertyChanged(handler);
         }},
        {"the amend state cancels, no-effect phases refuse",
         [&](ItemEffectManager& m) {
             m.AddEffect("Cancelable", EffectDisplayType::Collected, false);
             m.AddEffect("A", EffectDisplayType::Collected, false);
             // Only effects with willCancelOnSpecailState go; A lacks the flag and keeps running.
             m.CancelEffect();
             EXPECT_FALSE(m.CheckEffectActived("Cancelable"));
             EXPECT_TRUE(m.CheckEffectActived("A"));
             m.AddEffect("Cancelable", EffectDisplayType::Collected, false);
             // The level keeps this process after the row. A row placed behind this one would have
             // its unforced effects refused, so this one has to stay last.
             level->ChangeGameProcessState(LevelController::GameProcess::End);
             EXPECT_FALSE(m.CheckEffectActived("Cancelable")) << "the process end removes it";
             EXPECT_TRUE(level->NonEffectState());
             EXPECT_FALSE(m.AddEffect("A", EffectDisplayType::Collected, false));
             // The third argument of AddEffect is what gets past the refusal; name and display
             // type are the same as in the refused call.
             EXPECT_TRUE(m.AddEffect("A", EffectDisplayType::Collected, true)) << "forced";
         }},
    };
    RunRows(rows);
}

TEST_F(ItemEffectsTest, TheKindsOfEffect)
{
    Build([](PlayerController& c) { c.baseHealthPoint = 200; });
    auto machine = Make<LevelStateMachine>("LevelStateMachine");
    StartDriving();
    const std::vector<Row> rows = {
        {"sprint cues at 2 s and 1.4 s, again after a second pickup",
         [&](ItemEffectManager& m) {
             auto sprint = m.AddEffect("InvincibleSpeedUp", EffectDisplayType::Collected, false).As<SprintEffect>();
             ASSERT_TRUE(sprint);
             EXPECT_TRUE(PowerUpSprint());
             // 8 - 5 = 3 s are left, still above the first cue at 2 s.
             Seconds(5.0f); // 3 s left
             EXPECT_FALSE(sprint->sprintEffectFlag);
             // The pickup sets the timer back to 8 s, so both cues count again from there. The
             // spare instance that is merged away must not clear the car's sprint flag on its way
             // out, as the running sprint still needs it.
             m.AddEffect("InvincibleSpeedUp", EffectDisplayType::Collected, false);
             EXPECT_NEAR(sprint->CurrentTimer(), 8.0f, 1e-4f);
             EXPECT_TRUE(PowerUpSprint()) << "the merged spare leaves the flag alone";
             Seconds(5.9f); // 2.1 s left
             EXPECT_FALSE(sprint->sprintEffectFlag);
             // 1.9 s are left: below 2 s, so the first cue has fired, but above 1.4 s, so the
             // flicker has not begun and the car's timer is still negative.
             Seconds(0.2f);
             EXPECT_TRUE(sprint->sprintEffectFlag);
             EXPECT_FALSE(sprint->sprintFlickFlag);
             EXPECT_LT(car->flickTimer, 0.0f);
             Seconds(0.6f); // 1.3 s left
             EXPECT_TRUE(sprint->sprintFlickFlag);
             EXPECT_GT(car->flickTimer, 1.3f) << "the flicker invincibility started once";
             // Runs 0.1 s past the end, when the sprint has to give its flag back to the car.
             Seconds(1.4f);
             EXPECT_FALSE(m.CheckEffectActived("InvincibleSpeedUp"));
             EXPECT_FALSE(PowerUpSprint());
         }},
        {"shields add up to 14 s, at most 999 s",
         [&](ItemEffectManager& m) {
             auto shield = m.AddEffect("ShieldEffect", EffectDisplayType::Collected, false);
             // 4 s are left of the first shield, and the second adds its full 10 s. The duration
             // becomes 14 s along with the timer; if it stayed at 10 s, the ratio of the ring
             // would no longer start from zero.
             Seconds(6.0f);
             m.AddEffect("ShieldEffect", EffectDisplayType::Collected, false);
             EXPECT_NEAR(shield->CurrentTimer(), 14.0f, 1e-3f);
             EXPECT_NEAR(shield->EffectDuration(), 14.0f, 1e-3f);
             EXPECT_NEAR(shield->Model()->DownCountRatio(), 0.0f, 1e-4f) << "the ring is full again";
             auto big = m.AddEffect("BigShield", EffectDisplayType::Collected, false);
             m.AddEffect("BigShield", EffectDisplayType::Collected, false);
             // 990 s left plus 990 s more is cut to 999 s.
             EXPECT_FLOAT_EQ(big->CurrentTimer(), 999.0f);
         }},
        {"a shield hit",
         [&](ItemEffectManager& m) {
             auto shield = m.AddEffect("ShieldEffect", EffectDisplayType::Collected, false).As<ShieldEffect>();
             ASSERT_EQ(car->shieldEffect, shield);
             EXPECT_TRUE(shield->glowFx->activeSelf());
             // The shield takes the whole hit: Damage returns false and no health is lost. The car
             // lets go of the shield in the same call, so a later hit can't be absorbed twice,
             // while the effect itself runs on until delayBrokenTime is over.
             EXPECT_FALSE(car->Damage(Hit(10)));
             EXPECT_EQ(car->HP(), 200);
             EXPECT_FALSE(shield->glowFx->activeSelf());
             EXPECT_FALSE(car->shieldEffect);
             Seconds(0.1f);
             EXPECT_FALSE(car->Damage(Hit(10))) << "invincible for invicinbleTime";
             // Now 0.3 s after the first hit: the 0.2 s of invincibility are over, the 0.5 s of
             // the broken shield are not. The next hit costs 200 - 10 = 190.
             Seconds(0.2f);
             EXPECT_TRUE(m.CheckEffectActived("ShieldEffect")) << "the broken shield lingers";
             EXPECT_TRUE(car->Damage(Hit(10))) << "and absorbs nothing";
             EXPECT_EQ(car->HP(), 190);
             // At 0.6 s the delay has passed and the manager has removed the effect, long before
             // its 10 s timer.
             Seconds(0.3f);
             EXPECT_FALSE(m.CheckEffectActived("ShieldEffect"));
         }},
        {"two doublers of one fixed type count 0, 1, 1, 0",
         [&](ItemEffectManager& m) {
             // The attribute acts as a switch for the fixed type, not as a sum. The second doubler
             // leaves it at 1, and it returns to 0 only when the last effect of that type ends.
             const auto value = [&] { return store->GetAttributeValue("DoubleScoreEffect"); };
             EXPECT_EQ(value(), 0.0f);
             m.AddEffect("DoubleScoreEffect", EffectDisplayType::Collected, false);
             EXPECT_EQ(value(), 1.0f);
             m.AddEffect("ScoreDoubler", EffectDisplayType::Collected, false);
             // Ends the 5 s effect and leaves the 8 s one about 2.9 s, so its end must not be
             // needed to keep the value at 1.
             Seconds(5.1f);
             EXPECT_FALSE(m.CheckEffectActived("DoubleScoreEffect"));
             EXPECT_EQ(value(), 1.0f);
             Seconds(3.0f);
             EXPECT_FALSE(m.CheckEffectActived("ScoreDoubler"));
             EXPECT_EQ(value(), 0.0f);
         }},
        {"an overridden duration lasts its full time",
         [&](ItemEffectManager& m) {
             auto e = m.AddEffect("Unlimited", EffectDisplayType::Collected, false);
             // Turns an effect without a time limit into a limited one while it runs. At 2.9 s the
             // count still shows 1 because the remaining 0.1 s is rounded up.
             e->ModifyDuration(3.0f);
             Seconds(2.9f);
             EXPECT_TRUE(m.CheckEffectActived("Unlimited"));
             EXPECT_EQ(e->Model()->DownCount(), 1);
             Seconds(0.2f);
             EXPECT_FALSE(m.CheckEffectActived("Unlimited"));
         }},
        {"a pause freezes timers",
         [&](ItemEffectManager& m) {
             auto e = m.AddEffect("A", EffectDisplayType::Collected, false);
             Engine::Time::SetTimeScale(0.0f);
             const float before = e->CurrentTimer();
             // Frames are still stepped here; only the scaled time stands still, and the effect
             // timers follow that.
             Seconds(1.0f);
             EXPECT_FLOAT_EQ(e->CurrentTimer(), before);
             // The time scale is global and would freeze every row after this one.
             Engine::Time::SetTimeScale(1.0f);
         }},
    };
    RunRows(rows);
    (void)machine;
}

// A pickup waiting on the road: a trigger tagged "Collectable".
Engine::Ref<CoinItem> Coin(const std::string& name, Engine::Vector3 position)
{
    // The coin has no rigidbody of its own and reacts only through its trigger. The tag and the
    // trigger are both in place before CoinItem is added.
    auto go = Engine::GameObject::Create(name);
    go->SetTag("Collectable");
    go->transform().SetPosition(position);
    auto collider = go->AddComponent<Engine::SphereCollider>();
    collider->SetIsTrigger(true);
    collider->SetRadius(0.5f);
    return go->AddComponent<CoinItem>();
}

TEST_F(ItemEffectsTest, TheMagnetPullsPickupsToTheCarAndStopsWhilePaused)
{
    Build();
    auto machine = Make<LevelStateMachine>("LevelStateMachine");
    StartDriving();
    auto effects = Make<ItemEffectManager>("Effects", [](ItemEffectManager& m) {
        // The magnet's reach comes from this 12 unit trigger on the template, which started
        // effects take over. The kinematic body lets it take part in trigger contacts without
        // being moved by forces.
        auto magnet = AddEffectTemplate<MagnetEffect>(m, "MagnetEffect", 10.0f);
        auto collider = magnet->gameObject().AddComponent<Engine::SphereCollider>();
        collider->SetIsTrigger(true);
        collider->SetRadius(12.0f);
        magnet->gameObject().AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
    });
    car->playerEffectManager = effects;
    car->gameObject().AddComponent<Engine::CharacterController>();
    const Engine::Vector3 carAt = car->transform().position();
    // Both coins sit at the same distance, sqrt(9 + 64) or about 8.5, well within the reach of 12.
    // Only splineMove sets them apart, so a difference in the result can't come from range.
    auto pulled = Coin("Pulled", carAt + Engine::Vector3(3, 0, 8));
    auto flying = Coin("Flying", carAt + Engine::Vector3(-3, 0, 8));
    flying->splineMove = true;
    const Engine::Vector3 flyingAt = flying->transform().position();
    Frames(1, Dt);
    auto magnet = effects->AddEffect("MagnetEffect", EffectDisplayType::Collected, false).As<MagnetEffect>();
    ASSERT_TRUE(magnet);
    // Gives physics time to report the contacts and the magnet time to pick its targets, but ends
    // before the pulled coin arrives.
    Frames(2, Dt);
    ASSERT_EQ(magnet->movingTargets.size(), 1u);
    EXPECT_TRUE(pulled->markedAsMagnetEffected);
    EXPECT_FALSE(flying->markedAsMagnetEffected);

    // Paused: the pull stands still.
    Engine::Time::SetTimeScale(0.0f);
    // Taken after the scale is set to 0, so the comparison covers only paused frames.
    const Engine::Vector3 pausedAt = pulled->transform().position();
    Frames(10, Dt);
    EXPECT_EQ(pulled->transform().position(), pausedAt);
    Engine::Time::SetTimeScale(1.0f);

    int frames = 0;
    // Counts only frames after the pause. The limit of 200 ends the loop if the coin never
    // arrives, and the check after it then fails.
    while (!pulled->collected && frames < 200) {
        Frames(1, Dt);
        ++frames;
    }
    EXPECT_TRUE(pulled->collected);
    EXPECT_LE(frames * Dt, magnet->maxMoveTime + 0.1f);
    EXPECT_EQ(flying->transform().position(), flyingAt) << "a coin flying to the HUD is left alone";
    // The target may stay in the list for a while after it was collected, provided its object is
    // already inactive.
    EXPECT_TRUE(magnet->movingTargets.empty() || !pulled->gameObject().activeSelf());
    (void)machine;
}

} // namespace
