// Homing missiles and landmines in a scene of their own (no level, no car, so a missile flies at
// its default speed and mines are laid at the selector's x): targets, flight times, re-targeting,
// the weighted mine count and the mines laid.
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/reflection/Type.h"
#include "level/combat/AttackBox.h"
#include "level/combat/DamageArgs.h"
#include "level/weapons/ITraceTarget.h"
#include "level/weapons/Landmine.h"
#include "level/weapons/TraditionalTraceMissile.h"
#include "tests/level/StoryLevelFixture.h"

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace missiletest {

// An enemy the missiles may choose: alive until told otherwise.
class Target : public Engine::Cloneable<Target, Engine::MonoBehaviour>, public ITraceTarget {
public:
    ZANDREL_OBJECT(Target)
    bool alive = true;
    // Set through SetTraceFlaged when a missile picks this target. It decides whether an impact
    // missile may still take it.
    bool flagged = false;
    Engine::Ref<Engine::Transform> TargetTF() const override { return Engine::Ref<Engine::Transform>(&transform()); }
    bool TraceFlaged() const override { return flagged; }
    void SetTraceFlaged(bool value) override { flagged = value; }
    bool AliveState() const override { return alive; }
};

} // namespace missiletest

ZANDREL_REFLECT(missiletest::Target, Engine::MonoBehaviour)
{
    // Has to be stated besides the C++ base class, as the language gives the reflection data no
    // list of bases.
    implements<ITraceTarget>();
}

namespace {

using missiletest::Target;
// Fifty frames a second, so a missile at 30 moves 0.6 units in a frame.
constexpr float Dt = 0.02f;

class MissilesTest : public StoryLevelFixture {
protected:
    static Engine::Ref<Target> MakeTarget(float z)
    {
        auto go = Engine::GameObject::Create("Target");
        go->SetTag("Enemy");
        go->SetLayer(Engine::LayerMask::NameToLayer("Enemy"));
        go->transform().SetPosition(Engine::Vector3(0.0f, 0.0f, z));
        go->AddComponent<Engine::BoxCollider>()->SetSize(Engine::Vector3(1.5f, 1.5f, 3.0f));
        return go->AddComponent<Target>();
    }
    // A missile at the origin, of 30 units a second, fired without a launcher.
    static Engine::Ref<TraditionalTraceMissile> Fire(GenericAttackType attackType, bool closest)
    {
        auto go = Engine::GameObject::Create("Missile");
        // Kept inactive until the fields are set, so the components don't start with default
        // values. The target is chosen by the time Fire returns, and the tests read it without a
        // frame in between.
        go->SetActive(false);
        go->transform().SetPosition(Engine::Vector3(0.0f, 1.0f, 0.0f));
        auto box = go->AddComponent<AttackBox>();
        // Each missile has its own arguments, so the attack type of one doesn't change those
        // already in flight.
        box->damage = std::make_shared<DamageArgs>();
        box->damage->attackType = attackType;
        auto missile = go->AddComponent<TraditionalTraceMissile>();
        missile->attackBox = box;
        missile->tranceDefaultSpeed = 30.0f;
        // Longer than the flights to a target in these tests, so the lifetime doesn't cut them
        // short. It is also the flight time of a missile without a target.
        missile->lifeDuration = 10.0f;
        missile->findClosestTarget = closest;
        go->SetActive(true);
        missile->InitBullet();
        return missile;
    }
};

TEST_F(MissilesTest, MissilesFindFollowAndChangeTheirTargets)
{
    using Row = std::pair<const char*, std::function<void()>>;
    const std::vector<Row> rows = {
        {"a missile at 30 reaches an enemy 45 ahead in 1.5 s",
         [] {
             auto enemy = MakeTarget(45.0f);
             auto missile = Fire(GenericAttackType::MissileAttack, true);
             // ITraceTarget is the second base of Target, so the cast gives the address of that
             // part of the object, the one the missile holds.
             EXPECT_EQ(missile->target.Get(), static_cast<ITraceTarget*>(enemy.Get()));
             EXPECT_TRUE(enemy->flagged);
             EXPECT_NEAR(missile->realTraceTime, 1.5f, 1e-4f);
             // 37 frames are 0.74 s, or 22.2 units. The next 38 bring the total to 75 frames, the
             // full 1.5 s. The check half way rules out a missile that jumps to its target.
             Frames(37, Dt);
             EXPECT_LT(missile->transform().position().z, 44.0f) << "not there before its time";
             Frames(38, Dt);
             EXPECT_NEAR(missile->transform().position().z, 45.0f, 1e-3f);
             // The target stands at height 0 and the missile starts at 1, so the flight must not
             // dip towards it.
             EXPECT_NEAR(missile->transform().position().y, 1.0f, 1e-4f) << "it keeps its height";
         }},
        {"two impact missiles take one target each; two bullet missiles may share",
         [] {
             auto near = MakeTarget(30.0f);
             auto far = MakeTarget(50.0f);
             // The first missile flags the near enemy, so the second passes it over and takes the
             // one at 50. The bullet missiles further down take the near one even though it is
             // flagged.
             auto first = Fire(GenericAttackType::ImpactAttack, true);
             auto second = Fire(GenericAttackType::ImpactAttack, true);
             EXPECT_EQ(first->target.Get(), static_cast<ITraceTarget*>(near.Get()));
             EXPECT_EQ(second->target.Get(), static_cast<ITraceTarget*>(far.Get()));
             auto third = Fire(GenericAttackType::BulletAttack, true);
             auto fourth = Fire(GenericAttackType::BulletAttack, true);
             EXPECT_EQ(third->target.Get(), static_cast<ITraceTarget*>(near.Get()));
             EXPECT_EQ(fourth->target.Get(), static_cast<ITraceTarget*>(near.Get()));
         }},
        {"a target dying mid-flight makes the missile fly on to a new one",
         [] {
             auto near = MakeTarget(45.0f);
             auto far = MakeTarget(60.0f);
             auto missile = Fire(GenericAttackType::MissileAttack, true);
             ASSERT_EQ(missile->target.Get(), static_cast<ITraceTarget*>(near.Get()));
             Frames(37, Dt); // 0.74 s: 22.2 along
             near->alive = false;
             // The change happens in the next update and starts from the spot reached so far, z
             // 22.2. The remaining 37.8 units at 30 a second give a new flight time of 1.26 s,
             // which is 63 frames.
             Frames(1, Dt);
             EXPECT_EQ(missile->target.Get(), static_cast<ITraceTarget*>(far.Get()));
             EXPECT_NEAR(missile->initPosation.z, 22.2f, 1e-3f) << "from where it was";
             EXPECT_NEAR(missile->realTraceTime, (60.0f - 22.2f) / 30.0f, 1e-4f);
             EXPECT_TRUE(near->flagged) << "the old target keeps its flag";
             Frames(63, Dt); // 1.26 s
             EXPECT_NEAR(missile->transform().position().z, 60.0f, 1e-3f);
         }},
        {"no enemy in the box: straight ahead for its whole life",
         [] {
             // One enemy is behind the missile and one too far ahead, so the search must reject
             // both and leave the target empty.
             auto behind = MakeTarget(-10.0f);
             auto beyond = MakeTarget(200.0f);
             auto missile = Fire(GenericAttackType::MissileAttack, false);
             EXPECT_FALSE(missile->target);
             EXPECT_NEAR(missile->realTraceTime, 10.0f, 1e-4f);
             // One second at the default speed makes 30 units, the same pace as with a target.
             Frames(50, Dt);
             EXPECT_NEAR(missile->transform().position().z, 30.0f, 1e-3f);
             EXPECT_NEAR(missile->transform().position().x, 0.0f, 1e-4f);
         }},
    };
    for (const auto& [name, run] : rows) {
        SCOPED_TRACE(name);
        run();
        // Leftovers would change the next row: the enemy at 30 from the second row would be closer
        // than the one at 45 in the third. Objects are found through their transforms and picked
        // by name, so the names here must match those given in MakeTarget and Fire.
        for (auto& go : Engine::Object::FindObjectsOfType<Engine::Transform>())
            if (go->gameObject().name() == "Target" || go->gameObject().name() == "Missile")
                Engine::Object::Destroy(Engine::Ref<Engine::GameObject>(&go->gameObject()));
        // Destroy takes effect with the frame, so one must pass before the next row looks for
        // targets.
        Frames(1, Dt);
    }
}

TEST_F(MissilesTest, LandmineCountsFollowTheirWeightsAndAreLaid)
{
    // A fixed seed makes the draws the same in each run, so the shares below can't fail by chance
    // now and then.
    Engine::Random::InitState(62);
    auto selectorGo = Engine::GameObject::Create("Selector");
    auto selector = selectorGo->AddComponent<LandMineSpawnSelector>();
    // Pairs of count and weight. The weights add up to 4, so 1 and 5 should each come up in a
    // quarter of the draws and 3 in half.
    selector->landmineCountConfig = {{1, 1.0f}, {3, 2.0f}, {5, 1.0f}};
    std::map<int32_t, int32_t> counts;
    constexpr int32_t Draws = 4000;
    for (int32_t i = 0; i < Draws; ++i) ++counts[selector->GetLandmineCount()];
    // Checked before the lookups below, because indexing the map adds a missing key and would hide
    // a count that was not drawn.
    EXPECT_EQ(counts.size(), 3u);
    // About 1000 of 4000 draws, give or take 120, which is roughly four standard deviations.
    EXPECT_NEAR(counts[1] / static_cast<double>(Draws), 0.25, 0.03);
    EXPECT_NEAR(counts[3] / static_cast<double>(Draws), 0.50, 0.03);
    EXPECT_NEAR(counts[5] / static_cast<double>(Draws), 0.25, 0.03);

    // Seven asked for lays five, on the ground, and the selector is gone.
    auto mineTemplate = Engine::GameObject::Create("Mine");
    // Placed away from the layer in height and in z, so a mine that kept the template's position
    // would fail both checks below.
    mineTemplate->transform().SetPosition(Engine::Vector3(0.0f, 5.0f, -100.0f));
    mineTemplate->AddComponent<Landmine>()->lifeDuration = 100.0f;
    auto layer = Engine::GameObject::Create("Layer");
    layer->transform().SetPosition(Engine::Vector3(0.0f, 2.0f, 30.0f));
    auto seven = layer->AddComponent<LandMineSpawnSelector>();
    // A single entry is certain to be drawn, so the request is for seven whatever the random
    // state.
    seven->landmineCountConfig = {{7, 1.0f}};
    seven->landmineTemplate = mineTemplate;
    seven->InitBullet();
    Frames(1, Dt);
    int32_t laid = 0;
    for (const auto& mine : Engine::Object::FindObjectsOfType<Landmine>()) {
        // The template was made as an ordinary scene object, so the search returns it along with
        // the mines laid from it.
        if (&mine->gameObject() == mineTemplate.Get()) continue;
        ++laid;
        EXPECT_NEAR(mine->transform().position().y, 0.0f, 1e-5f);
        EXPECT_NEAR(mine->transform().position().z, 30.0f, 1e-5f);
    }
    EXPECT_EQ(laid, 5);
    // The one left is the selector used for the draws above, which was not asked to lay mines.
    EXPECT_EQ(Engine::Object::FindObjectsOfType<LandMineSpawnSelector>().size(), 1u)
        << "the laying selector went back at once";
}

} // namespace

namespace {

// The other tests wire their objects by hand, so this one looks at the links inside the shipped
// templates. They are only loaded and read, not put into the scene.
TEST_F(MissilesTest, TheShippedMissileAndMineTemplates)
{
    auto missile = Engine::Resources::LoadPrefab("Weapons/Bullets/PlayerTraceMissile");
    ASSERT_TRUE(missile);
    auto trace = missile->GetComponent<TraditionalTraceMissile>();
    ASSERT_TRUE(trace);
    EXPECT_TRUE(trace->attackBox);
    EXPECT_TRUE(trace->findClosestTarget);
    auto layer = Engine::Resources::LoadPrefab("Weapons/Bullets/LandmineLayer");
    ASSERT_TRUE(layer);
    auto selector = layer->GetComponent<LandMineSpawnSelector>();
    // Asserted, not just expected, because the next line goes through the mine template.
    ASSERT_TRUE(selector && selector->landmineTemplate);
    EXPECT_TRUE(selector->landmineTemplate->GetComponent<Landmine>());
    EXPECT_EQ(selector->landmineCountConfig.size(), 3u);
}

} // namespace
