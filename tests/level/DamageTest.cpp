/*
 * Checks how a trigger box turns contacts into damage records, how long a collider it has hit
 * stays protected, and how the records and ability values behave on their own. The fixture builds
 * a box at a fixed place with a filled-in damage template, and the tests put targets inside it and
 * step the engine. A contact with a wanted tag delivers a clone of the template to a damageable
 * found from the collider, or else to a message receiver, and then raises an event. Frames and
 * physics steps have the same length here, so expected hits can be given as exact frame numbers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/scene/TagManager.h"
#include "engine/EngineLoop.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Type.h"
#include "engine/reflection/Value.h"
#include "level/combat/AttackBox.h"
#include "level/combat/DamageArgs.h"
#include "level/combat/IDamageable.h"
#include "level/combat/WeaponInternalAbility.h"

using Engine::GameObject;
using Engine::Ref;
using Engine::Vector3;

namespace DamageTest {

// A hit target that records what it receives and answers as told.
class Target : public Engine::Cloneable<Target, Engine::MonoBehaviour>, public IDamageable {
public:
    // Returned from Damage; false stands for a target that refuses the hit, though the hit is
    // recorded either way.
    bool answer = true;
    std::vector<std::shared_ptr<DamageArgs>> hits;
    // Absolute engine frame counts, parallel to hits; a test subtracts the frame count at its
    // start to get 1-based frames.
    std::vector<int32_t> hitFrames;

    bool Damage(std::shared_ptr<DamageArgs> args) override
    {
        hits.push_back(std::move(args));
        hitFrames.push_back(Engine::Time::frameCount());
        return answer;
    }
};

// An object without IDamageable that answers the named message.
class MessageReceiver : public Engine::Cloneable<MessageReceiver, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(MessageReceiver)
    std::vector<std::shared_ptr<DamageArgs>> received;
    // Not an override, as this class does not implement IDamageable. It is found by its registered
    // name, and it returns nothing, so it cannot refuse a hit.
    void Damage(std::shared_ptr<DamageArgs> args) { received.push_back(std::move(args)); }
};

} // namespace DamageTest

ZANDREL_REFLECT(DamageTest::MessageReceiver, Engine::MonoBehaviour)
{
    // The string is the message name the box sends; a receiver registered under another name would
    // not be reached.
    method("Damage", &DamageTest::MessageReceiver::Damage);
}

namespace DamageTest {

constexpr float Frame = 1.0f / 32.0f; // exact in binary: timers add up without rounding

class AttackBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::EngineLoop::Reset();
        // Message and context are pushed together, so equal indexes in the two lists belong to one
        // entry. MakeBox resets the engine after this line, so the tests that read the log rely on
        // the sink outliving a reset.
        sink = Engine::Debug::AddSink([this](const Engine::LogEntry& e) {
            log.push_back(e.message);
            contexts.push_back(e.context);
        });
        MakeBox();
    }
    // A fresh world with a kinematic trigger box at (1, 2, 3) against players and enemies.
    void MakeBox()
    {
        Engine::EngineLoop::Reset();
        // Equal to the frame length, so that each Engine::Step runs one physics step. Another
        // value would shift the frame numbers the tests expect.
        Engine::Time::SetFixedDeltaTime(Frame);
        // MakeBox can run several times in one test, and hits on an earlier box must not be
        // counted for the new one.
        hitObjects.clear();
        boxObject = GameObject::Create("HitBox");
        boxObject->transform().SetPosition(Vector3(1, 2, 3));
        auto trigger = boxObject->AddComponent<Engine::BoxCollider>();
        // With the centre at (1, 2, 3) and a size of 2, the box spans x 0 to 2, y 1 to 3 and z 2
        // to 4. Targets created at (1, 2, 3) sit in its middle, and (50, 0, 0) is far outside.
        trigger->SetSize(Vector3::one() * 2.0f);
        trigger->SetIsTrigger(true);
        boxObject->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
        // Added after the collider, which the box picks up from its own object; the defaults test
        // shows that a box without one keeps an empty reference.
        box = boxObject->AddComponent<AttackBox>();
        box->targetTags = {TagManager::Player, TagManager::Enemy};
        // This record is the template: hits deliver clones of it, so the tests can compare a
        // delivered record with the values set here.
        box->damage->damagePoint = 25;
        box->damage->attackType = GenericAttackType::BulletAttack;
        box->damage->additionalEffect = AdditionalEffect::Bomb;
        box->damage->sender = GameObject::Create("Shooter");
        // Records the name of the object that carries the collider, such as "Enemy1Body", and not
        // the root that receives the damage.
        events = box->DamageEvent.Subscribe([this](GameObject& hit) { hitObjects.push_back(hit.name()); });
    }
    void TearDown() override
    {
        Engine::Debug::RemoveSink(sink);
        Engine::EngineLoop::Reset();
    }
    // A car: the body with the target on the root, its collider on a child (as the real cars).
    Ref<Target> Car(const std::string& name, const char* tag, Vector3 at)
    {
        Ref<GameObject> root = GameObject::Create(name);
        root->transform().SetPosition(at);
        root->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
        Ref<Target> target = root->AddComponent<Target>();
        // The tag goes on the child, because the box judges the collider it touches; the
        // damageable is then found on the parent.
        AddCollider(root, name + "Body", tag);
        return target;
    }
    static Ref<Engine::Collider> AddCollider(Ref<GameObject> parent, const std::string& name, const char* tag)
    {
        Ref<GameObject> child = GameObject::Create(name);
        child->SetTag(tag);
        // With false the child keeps its local position, which is zero for a new object, so the
        // collider sits exactly on its parent.
        child->transform().SetParent(&parent->transform(), false);
        return child->AddComponent<Engine::SphereCollider>();
    }
    static void Frames(int n)
    {
        for (int i = 0; i < n; ++i) Engine::Step(Frame);
    }
    // Matches a whole message, not a part of one.
    bool Logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }

    int sink = 0;
    std::vector<std::string> log;
    std::vector<std::string> contexts;
    std::vector<std::string> hitObjects;
    Engine::Subscription events;
    Ref<GameObject> boxObject;
    Ref<AttackBox> box;
};

TEST(DamageArgsTest, NewRecordIsZeroAndCloneCopiesEveryFieldSharingTheObjects)
{
    // These plain tests have no fixture, so the engine is reset here before objects are created,
    // and again at the end to leave none behind.
    Engine::EngineLoop::Reset();
    const DamageArgs empty;
    EXPECT_FALSE(empty.useFixedDamage);
    EXPECT_EQ(empty.damagePoint, 0.0f);
    EXPECT_FALSE(empty.sender);
    EXPECT_FALSE(empty.owerObject);
    EXPECT_EQ(empty.attackType, GenericAttackType::None);
    EXPECT_EQ(empty.additionalEffect, AdditionalEffect::None);
    EXPECT_EQ(empty.damageBoxPosition, Vector3::zero());

    DamageArgs args;
    args.useFixedDamage = true;
    args.damagePoint = 0.25f;
    args.sender = GameObject::Create("Sender");
    args.owerObject = GameObject::Create("Missile");
    args.attackType = GenericAttackType::FixedHpRatioAttack;
    args.additionalEffect = AdditionalEffect::Bomb;
    args.damageBoxPosition = Vector3(4, 5, 6);
    std::shared_ptr<DamageArgs> copy = args.Clone();
    ASSERT_NE(copy.get(), &args);
    EXPECT_TRUE(copy->useFixedDamage);
    EXPECT_EQ(copy->damagePoint, 0.25f);
    // Clone copies the references, so both records name the same sender and missile objects; plain
    // values such as damagePoint are independent afterwards.
    EXPECT_EQ(copy->sender.Get(), args.sender.Get());
    EXPECT_EQ(copy->owerObject.Get(), args.owerObject.Get());
    EXPECT_EQ(copy->attackType, GenericAttackType::FixedHpRatioAttack);
    EXPECT_EQ(copy->additionalEffect, AdditionalEffect::Bomb);
    EXPECT_EQ(copy->damageBoxPosition, Vector3(4, 5, 6));
    copy->damagePoint = 9;
    EXPECT_EQ(args.damagePoint, 0.25f);
    Engine::EngineLoop::Reset();
}

TEST(DamageArgsTest, EnumerationsKeepTheirNamesAndValues)
{
    const std::vector<std::pair<GenericAttackType, std::string>> attacks = {
        {GenericAttackType::None, "None"},
        {GenericAttackType::ImpactAttack, "ImpactAttack"},
        {GenericAttackType::EnemyBombAttack, "EnemyBombAttack"},
        {GenericAttackType::BulletAttack, "BulletAttack"},
        {GenericAttackType::MissileAttack, "MissileAttack"},
        {GenericAttackType::FixedHpRatioAttack, "FixedHpRatioAttack"},
        {GenericAttackType::BlastCarBomb, "BlastCarBomb"},
        {GenericAttackType::KnockOutBlast, "KnockOutBlast"},
    };
    // The index is the expected value, so the table must stay in the order of the enumeration:
    // MissileAttack is the fifth row and has to be 4.
    for (size_t i = 0; i < attacks.size(); ++i) {
        EXPECT_EQ(static_cast<int32_t>(attacks[i].first), static_cast<int32_t>(i));
        EXPECT_EQ(Engine::EnumName(attacks[i].first), attacks[i].second);
    }
    EXPECT_EQ(static_cast<int32_t>(AdditionalEffect::Bomb), 1);
    EXPECT_EQ(Engine::EnumName(AdditionalEffect::None), "None");
}

TEST(WeaponInternalAbilityTest, MissingIdsReadZeroAndAddsSum)
{
    WeaponInternalAbility ability;
    EXPECT_EQ(ability.GetAbilityValue("DamagePoint"), 0.0f);
    // Reading an unknown id gives 0 without creating an entry.
    EXPECT_TRUE(ability.abilityDic.empty());
    ability.AddAbilityValue("DamagePoint", 3);
    ability.AddAbilityValue("DamagePoint", 4);
    // Adding 0 still creates an entry, which is why the dictionary holds two ids although one of
    // them reads the same as a missing one.
    ability.AddAbilityValue("WingmanTime", 0);
    EXPECT_EQ(ability.GetAbilityValue("DamagePoint"), 7.0f);
    EXPECT_EQ(ability.GetAbilityValue("WingmanTime"), 0.0f);
    EXPECT_EQ(ability.abilityDic.size(), 2u);
    EXPECT_EQ(ability.GetAbilityValue("LauncherMissileCount"), 0.0f);
}

TEST_F(AttackBoxTest, DefaultsAreThoseOfAFreshBox)
{
    Ref<AttackBox> fresh = GameObject::Create("Fresh")->AddComponent<AttackBox>();
    EXPECT_TRUE(fresh->targetTags.empty());
    ASSERT_TRUE(fresh->damage);
    EXPECT_EQ(fresh->damage->attackType, GenericAttackType::None);
    EXPECT_FALSE(fresh->effectOnce);
    EXPECT_TRUE(fresh->enableTargetCheck);
    EXPECT_EQ(fresh->persistentProtectTime, 0.1f);
    EXPECT_FALSE(fresh->showGizmos);
    EXPECT_FALSE(fresh->enableDebug);
    EXPECT_FALSE(fresh->collider);
    EXPECT_EQ(box->collider.Get(), boxObject->GetComponent<Engine::Collider>().Get());
}

TEST_F(AttackBoxTest, ATaggedContactGetsACloneStampedWithTheBoxPosition)
{
    box->enableDebug = true;
    Ref<Target> enemy = Car("Enemy1", TagManager::Enemy, Vector3(1, 2, 3));
    Ref<Target> crate = Car("Crate", "Untagged", Vector3(1, 2, 3));
    // One frame is enough: both cars already overlap the box, and the first physics step reports
    // the contacts.
    Frames(1);

    ASSERT_EQ(enemy->hits.size(), 1u);
    EXPECT_TRUE(crate->hits.empty());
    const std::shared_ptr<DamageArgs>& got = enemy->hits[0];
    // A separate record per hit is what lets the template be changed later without altering damage
    // already delivered.
    EXPECT_NE(got.get(), box->damage.get());
    EXPECT_EQ(got->damagePoint, 25.0f);
    EXPECT_EQ(got->attackType, GenericAttackType::BulletAttack);
    EXPECT_EQ(got->additionalEffect, AdditionalEffect::Bomb);
    EXPECT_EQ(got->sender.Get(), box->damage->sender.Get());
    EXPECT_EQ(got->damageBoxPosition, Vector3(1, 2, 3));
    EXPECT_EQ(box->damage->damageBoxPosition, Vector3::zero()); // the template is left as it was
    EXPECT_EQ(hitObjects, (std::vector<std::string>{"Enemy1Body"}));
    EXPECT_TRUE(box->hasAttacked);

    // Every contact is logged, the untagged one too, with the collider's object as context.
    EXPECT_TRUE(Logged("AttackBox collide with Enemy1Body"));
    EXPECT_TRUE(Logged("AttackBox collide with CrateBody"));
    EXPECT_NE(std::find(contexts.begin(), contexts.end(), "Enemy1Body"), contexts.end());

    // A bullet fired again with another damage does not change a record already delivered.
    box->damage->damagePoint = 99;
    EXPECT_EQ(got->damagePoint, 25.0f);
}

TEST_F(AttackBoxTest, WithoutADamageableTheMessageGoesToTheColliderObject)
{
    Ref<GameObject> listener = GameObject::Create("Listener");
    listener->SetTag(TagManager::Player);
    listener->transform().SetPosition(Vector3(1, 2, 3));
    listener->AddComponent<Engine::SphereCollider>();
    Ref<MessageReceiver> receiver = listener->AddComponent<MessageReceiver>();
    Ref<GameObject> silent = GameObject::Create("Silent");
    silent->SetTag(TagManager::Enemy);
    silent->transform().SetPosition(Vector3(1, 2, 3));
    silent->AddComponent<Engine::SphereCollider>();
    Frames(1);

    ASSERT_EQ(receiver->received.size(), 1u);
    EXPECT_EQ(receiver->received[0]->damagePoint, 25.0f);
    EXPECT_EQ(receiver->received[0]->damageBoxPosition, Vector3(1, 2, 3));
    // Nobody answers on the silent object: nothing is logged, the contact still counts.
    EXPECT_FALSE(Logged("SendMessage Damage has no receiver!"));
    // The object without a receiver still raises the event and takes an entry in the protection
    // list, just like one that was hit.
    EXPECT_EQ(hitObjects, (std::vector<std::string>{"Listener", "Silent"}));
    EXPECT_EQ(box->enemyCheckList.size(), 2u);
}

TEST_F(AttackBoxTest, ARefusedHitCountsLikeATakenOne)
{
    box->effectOnce = true;
    Ref<Target> enemy = Car("Enemy1", TagManager::Enemy, Vector3(1, 2, 3));
    enemy->answer = false;
    // Ten frames last 0.3125 s, past the default protection of 0.1 s. Without effectOnce the
    // target would be hit again in frames 5 and 9, so a single hit shows that the refused one used
    // up the delivery.
    Frames(10);
    EXPECT_EQ(enemy->hits.size(), 1u);
    EXPECT_EQ(hitObjects.size(), 1u);
    EXPECT_TRUE(box->hasAttacked);
}

// Frames (1-based) in which a target standing in the box is hit, over 12 frames of 1/32 s.
struct ProtectionCase {
    const char* name;
    bool enableTargetCheck;
    float persistentProtectTime;
    std::vector<int32_t> hitFrames;
};

TEST_F(AttackBoxTest, AStandingTargetIsHitOncePerExpiredEntry)
{
    // Within a frame the physics step comes first and the entries age afterwards, so an entry made
    // in frame 1 already stands at 1/32 s when that frame ends. An entry goes once its timer is
    // above the protection time, not equal to it: with 0.125 it is equal at frame 4, goes at frame
    // 5 with 0.15625, and frame 6 hits.
    const std::vector<ProtectionCase> cases = {
        // Hit on entry; the entry passes 0.1 s at its 4th frame (0.125) and the next step hits.
        {"default protection", true, 0.1f, {1, 5, 9}},
        {"check off: every physics step", false, 0.1f, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"no protection time: every frame", true, 0.0f, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"protection of exactly four frames", true, 0.125f, {1, 6, 11}},
    };
    for (const ProtectionCase& c : cases) {
        // A new world per row, so that no protection entry, target or timer carries over.
        MakeBox();
        box->enableTargetCheck = c.enableTargetCheck;
        box->persistentProtectTime = c.persistentProtectTime;
        // Taken before the target exists, which makes the first stepped frame number 1 after the
        // subtraction.
        const int32_t start = Engine::Time::frameCount();
        Ref<Target> enemy = Car("Enemy1", TagManager::Enemy, Vector3(1, 2, 3));
        Frames(12);
        std::vector<int32_t> frames;
        for (int32_t f : enemy->hitFrames) frames.push_back(f - start);
        EXPECT_EQ(frames, c.hitFrames) << c.name;
    }
}

TEST_F(AttackBoxTest, ProtectionDoesNotAgeWhileTheGameIsPaused)
{
    Ref<Target> enemy = Car("Enemy1", TagManager::Enemy, Vector3(1, 2, 3));
    Frames(2); // hit, then one more frame of protection
    ASSERT_EQ(enemy->hits.size(), 1u);
    Engine::Time::SetTimeScale(0);
    // Twenty running frames would be 0.625 s and would expire the entry several times over.
    Frames(20);
    EXPECT_EQ(enemy->hits.size(), 1u);
    ASSERT_EQ(box->enemyCheckList.size(), 1u);
    // Exact equality is possible because the frame length is a power of two.
    EXPECT_EQ(box->enemyCheckList[0].timer, 2 * Frame);
    Engine::Time::SetTimeScale(1);
    // The timer goes from 0.0625 to 0.09375 and then to 0.125, which passes 0.1 at the end of the
    // second frame, too late for that frame's physics step.
    Frames(2);
    EXPECT_EQ(enemy->hits.size(), 1u);
    Frames(1); // the entry expired in the previous frame
    EXPECT_EQ(enemy->hits.size(), 2u);
}

TEST_F(AttackBoxTest, EffectOnceDeliversOneHitPerEnable)
{
    box->effectOnce = true;
    Ref<Target> first = Car("Enemy1", TagManager::Enemy, Vector3(1, 2, 3));
    Ref<Target> second = Car("Enemy2", TagManager::Enemy, Vector3(1, 2, 3));
    // Eight frames outlast the protection, so effectOnce alone keeps both the second target and a
    // repeated hit out.
    Frames(8);
    EXPECT_EQ(first->hits.size() + second->hits.size(), 1u);
    EXPECT_EQ(first->hits.size(), 1u); // the earlier-created collider comes first

    // Enabling again (a box taken out of its pool) forgets both the delivery and the protection.
    boxObject->SendMessage("SetEnable", Engine::Value(false)); // as an animation event does
    EXPECT_FALSE(boxObject->activeSelf());
    box->SetEnable(true);
    EXPECT_TRUE(boxObject->activeSelf());
    EXPECT_FALSE(box->hasAttacked);
    EXPECT_TRUE(box->enemyCheckList.empty());
    Frames(1);
    // Only the sum is checked, since either of the two targets may take the one delivery of the
    // new enabling.
    EXPECT_EQ(first->hits.size() + second->hits.size(), 2u);
}

TEST_F(AttackBoxTest, ProtectionIsPerColliderAndSurvivesALeaveButNotADeactivation)
{
    // Two tagged colliders of one car: hit through each of them.
    Ref<Target> enemy = Car("Enemy1", TagManager::Enemy, Vector3(1, 2, 3));
    AddCollider(Ref<GameObject>(&enemy->gameObject()), "Enemy1Roof", TagManager::Enemy);
    Frames(1);
    EXPECT_EQ(enemy->hits.size(), 2u);
    EXPECT_EQ(hitObjects, (std::vector<std::string>{"Enemy1Body", "Enemy1Roof"}));

    // Leaving and coming back within the protection time: not hit again before the entries expire.
    enemy->transform().SetPosition(Vector3(50, 0, 0));
    Frames(1);
    enemy->transform().SetPosition(Vector3(1, 2, 3));
    Frames(1);
    EXPECT_EQ(enemy->hits.size(), 2u);
    Frames(2);
    EXPECT_EQ(enemy->hits.size(), 4u);

    // Back to the pool for one frame, out again well within the protection time: hit at once.
    enemy->gameObject().SetActive(false);
    Frames(1);
    EXPECT_TRUE(box->enemyCheckList.empty());
    enemy->gameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(enemy->hits.size(), 6u);

    // A destroyed target is dropped at the next frame without a word.
    Engine::Object::Destroy(Ref<GameObject>(&enemy->gameObject()));
    Frames(2);
    EXPECT_TRUE(box->enemyCheckList.empty());
}

TEST_F(AttackBoxTest, ACopyOfTheTemplateHasItsOwnRecord)
{
    box->effectOnce = true;
    box->persistentProtectTime = 0.5f;
    box->damage->useFixedDamage = true;
    Ref<GameObject> copyObject = Engine::Object::Instantiate(boxObject);
    Ref<AttackBox> copy = copyObject->GetComponent<AttackBox>();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->targetTags, box->targetTags);
    EXPECT_TRUE(copy->effectOnce);
    EXPECT_EQ(copy->persistentProtectTime, 0.5f);
    ASSERT_TRUE(copy->damage);
    // If the copy shared the record, changing the damage of one box would change the other as
    // well.
    EXPECT_NE(copy->damage.get(), box->damage.get());
    EXPECT_TRUE(copy->damage->useFixedDamage);
    EXPECT_EQ(copy->damage->damagePoint, 25.0f);
    EXPECT_EQ(copy->damage->sender.Get(), box->damage->sender.Get());
    // The copy must watch its own collider, not the one of the box it was made from.
    EXPECT_EQ(copy->collider.Get(), copyObject->GetComponent<Engine::Collider>().Get());
}

} // namespace DamageTest
