// The shipped player car, bodies, equipment and camera rig, in "GameScene" on the road of a story
// level.
#include "client/mirrors/PlayerCharacter.h"
#include "client/startup/GameGlobalManager.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "gamedata/model/PlayerMessage.h"
#include "gamedata/tables/CharacterDataContainer.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/tables/WeaponDataContainer.h"
#include "level/LevelScenes.h"
#include "level/camera/RunnerCamera.h"
#include "level/carvisual/CarAppearanceConfigs.h"
#include "level/combat/AttackBox.h"
#include "level/combat/DamageArgs.h"
#include "level/combat/IDamageable.h"
#include "level/combat/KnockOutController.h"
#include "level/flow/LevelController.h"
#include "level/player/PlayerController.h"
#include "level/player/PlayerModelCustomConfig.h"
#include "tests/level/StoryLevelFixture.h"
#include "tests/support/TestSupport.h"

#include <memory>
#include <string>

namespace {

// A car in the ram box's way: counts the hits it receives and keeps the last record.
class RamTarget : public Engine::Cloneable<RamTarget, Engine::MonoBehaviour>, public IDamageable {
public:
    // Returns true for every hit, so the target refuses none and the count depends only on what
    // the ram box reports.
    bool Damage(std::shared_ptr<DamageArgs> args) override
    {
        ++hits;
        last = std::move(args);
        return true;
    }
    int hits = 0;
    // Shares ownership of the record, so it can still be read after the frames that delivered it.
    std::shared_ptr<DamageArgs> last;
};

using Corvane::Zandrel::GameDataSet;
using Corvane::Zandrel::GameGlobalManager;

class PlayerContentTest : public StoryLevelFixture {
protected:
    // A run started and its car driving where it can be hit; null (with a failure) otherwise.
    Engine::Ref<PlayerController> DrivingCar()
    {
        LoadGameScene();
        Frames(2, 0.02f);
        StartRun();
        auto car = PlayerController::Instance();
        if (!car) return car;
        // Waits at most 500 frames of 0.02 s, 10 s in all, and leaves at the first frame in which
        // the car can be hit. A car that never gets there fails the test instead of hanging it.
        for (int guard = 0; guard < 500 && !car->InCanBeInjuredState(); ++guard) Frames(1, 0.02f);
        // An ASSERT needs a function returning void, so this helper records the failure with
        // EXPECT and returns null. Callers must check the result with ASSERT_TRUE before using it.
        EXPECT_TRUE(car->InCanBeInjuredState()) << car->TargetState();
        return car->InCanBeInjuredState() ? car : Engine::Ref<PlayerController>();
    }
};

// Follows the names in the tables to the prefabs they build a path for, so a renamed or missing
// asset shows up with the id or name of its row.
TEST_F(PlayerContentTest, EveryCarHasABodyAndEveryRunNameAnEquipment)
{
    const GameDataSet& data = GameDataSet::Instance();
    ASSERT_TRUE(data.Initialized());
    for (const auto& [id, car] : data.characterDataDictionary) {
        auto body = Engine::Resources::LoadPrefab("Player/Bodies/" + car->InGameAssetName);
        // Fatal, because the next line dereferences the prefab.
        ASSERT_TRUE(body) << id;
        EXPECT_TRUE(body->GetComponent<PlayerModelCustomConfig>()) << id;
    }
    // Counted so that the loops can not pass by finding no equipment name at all.
    int names = 0;
    for (const auto& [id, weapon] : data.weaponDataDictionary) {
        const auto upgrade = data.GetWeaponItemUpgradeData(id);
        ASSERT_TRUE(upgrade) << id;
        for (const auto& name : upgrade->InGameAssetNames.valueList) {
            ASSERT_TRUE(name);
            EXPECT_TRUE(Engine::Resources::LoadPrefab("Player/Equipment/" + *name)) << *name;
            ++names;
        }
    }
    EXPECT_GT(names, 0);
}

TEST_F(PlayerContentTest, TheRamBoxHitsEnemyCarsOnly)
{
    auto car = DrivingCar();
    ASSERT_TRUE(car);
    ASSERT_TRUE(car->rushAttackBox);
    // An inactive box would hit nothing, and the four cases that expect no hit would then pass for
    // the wrong reason.
    ASSERT_TRUE(car->rushAttackBox->gameObject().activeInHierarchy());

    struct Case {
        const char* tag;
        bool hit;
    };
    for (const Case& c : {Case{"Enemy", true}, Case{"Block", false}, Case{"Collectable", false}, Case{"Missile", false},
                          Case{"Untagged", false}}) {
        SCOPED_TRACE(c.tag);
        auto other = Engine::GameObject::Create(std::string("Other") + c.tag);
        other->SetTag(c.tag);
        // Kinematic, so neither gravity nor the contact with the car moves it out of the box.
        other->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
        other->AddComponent<Engine::BoxCollider>()->SetSize(Engine::Vector3(1, 1, 1));
        auto target = other->AddComponent<RamTarget>();
        // Placed on the box's present position, just before the frames run, because the car keeps
        // driving from case to case.
        other->transform().SetPosition(car->rushAttackBox->transform().position());
        Frames(3, 0.02f);
        // Compares "hit at all" and not a count, as three frames of overlap may report more than
        // one hit.
        EXPECT_EQ(target->hits > 0, c.hit);
        if (c.hit) {
            // The template's record: a ram is an impact, credited to this car.
            ASSERT_TRUE(target->last);
            EXPECT_EQ(target->last->attackType, GenericAttackType::ImpactAttack);
            EXPECT_EQ(target->last->sender.Get(), &car->gameObject());
        }
        // Removed at once, so that this object is not still in the way when the next tag is tried.
        Engine::Object::DestroyImmediate(other);
    }
}

// A shipped block is an impact: the car that meets one in its line is destroyed (a shield's knock-out
// throws a block away instead, through its knock-out controller).
TEST_F(PlayerContentTest, ABlockInTheCarsLineDestroysIt)
{
    auto prefab = Engine::Resources::LoadPrefab("Road/Elements/Block");
    ASSERT_TRUE(prefab);
    EXPECT_TRUE(prefab->GetComponent<KnockOutController>());
    auto car = DrivingCar();
    ASSERT_TRUE(car);
    auto block = Engine::Object::Instantiate(prefab);
    const auto at = car->transform().position();
    // Takes the car's own x, so no steering is needed to meet the block. The loop below allows 100
    // frames of 0.02 s, so covering the 8 units within those 2 s takes about 4 units per second.
    block->transform().SetPosition(Engine::Vector3(at.x, 0.0f, at.z + 8.0f));
    for (int i = 0; i < 100 && !car->IsDead(); ++i) Frames(1, 0.02f);
    EXPECT_TRUE(car->IsDead());
    EXPECT_LT(car->transform().position().z, block->transform().position().z) << "stopped at the block";
}

TEST_F(PlayerContentTest, TheCarDrivesTheShippedRoadFollowedByTheRig)
{
    LoadGameScene();
    Frames(2, 0.02f);
    StartRun();

    auto car = PlayerController::Instance();
    ASSERT_TRUE(car);
    EXPECT_TRUE(car->gameObject().CompareTag("Player"));
    ASSERT_TRUE(car->CustomModelConfig()) << "the selected car's body under the model pivot";
    EXPECT_EQ(car->CustomModelConfig()->transform().parent(), car->modelPivot.Get());
    EXPECT_GT(car->HP(), 0);
    ASSERT_TRUE(car->Locomotion()) << "the lane mover of the car's template";
    EXPECT_EQ(car->Locomotion()->gameObject().name(), "PlayerLocomotion");
    auto rig = RunnerCamera::Instance();
    ASSERT_TRUE(rig);
    // The rig must hold this very car, which the z comparison at the end of the test relies on.
    EXPECT_EQ(rig->target.Get(), &car->gameObject());
    ASSERT_TRUE(rig->gameCamera);
    EXPECT_EQ(rig->cameraNode->name(), "MainCamera");

    float driven = 0.0f;
    // The handler writes to driven by reference, so driven is declared first and outlives the
    // subscription.
    auto sub = car->OnPlayerDeltaMove.Subscribe([&](float d) { driven += d; });
    for (int i = 0; i < 200; ++i) Frames(1, 0.02f); // 4 s
    EXPECT_TRUE(car->InMovingState()) << car->TargetState();
    // More than 20 units in 4 s means an average above 5 units per second, summed from the
    // per-frame moves.
    EXPECT_GT(driven, 20.0f); // (calculatedDistance restarts at every chunk entry)
    // Measured against TargetPosition, the point the car offers to the camera, which can differ
    // from the car's own position by its focus offset.
    EXPECT_NEAR(rig->transform().position().z, car->TargetPosition().z, 1e-3f);
}

} // namespace
